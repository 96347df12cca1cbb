#pragma once
// A database with a few departments, job titles and employees (the NONE rows
// included, made by the schema), wired into a module of the employee
// container's title, and the scripted seam. The employees cover the awkward cases: an apostrophe,
// names differing only in case, a retired department and supervisor, a
// department id that names no row.
#include "panels/employees/employeetab.h"
#include "tests/support/dbfixture.h"
#include "tests/support/pictures.h"

class EmployeesFixture : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DatabaseFixture::SetUp());
        noneId = value("SELECT EmployeeID FROM tblEmployeePublic WHERE LastName = 'NONE'").toString();
        ASSERT_FALSE(noneId.isEmpty());
        for (const char *sql : {
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0)",
                 // Two departments of the same name: the key decides which one.
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D2', 'Accounting', 0)",
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D3', 'Accounting', 0)",
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D9', 'Old Dept', 1)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J2', 'O''Neil Chair', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J9', 'Old Title', 1)",
             })
            exec(QString::fromLatin1(sql));
        addEmployee("E1", "Ann", "B", "Lee", "J1", "D1", "", 0);
        addEmployee("E2", "Bob", "", "lee", "J2", "D3", "E1", 0);
        addEmployee("E3", "Cy", "D", "O'Brien", "J9", "D9", "E4", 0);
        addEmployee("E4", "Dee", "E", "Retired", "J1", "D1", "", 1);
        addEmployee("E5", "Eve", "F", "Nowhere", "J1", "DX", "", 0);
        wire(module);
    }

    void addEmployee(const char *id, const char *first, const char *mi, const char *last, const char *job,
                     const char *dept, const char *supervisor, int inactive)
    {
        const QString sup = *supervisor ? QString::fromLatin1(supervisor) : noneId;
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, "
                                                 "LastName, JobTitleID, DepartmentID, SupervisorID, Inactive, "
                                                 "DateHired, Photograph) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                                 "'2003-01-15', X'')"),
                                  {QString::fromLatin1(id), QString::fromLatin1(first), QString::fromLatin1(mi),
                                   QString::fromLatin1(last), QString::fromLatin1(job), QString::fromLatin1(dept),
                                   sup, inactive}));
    }

    // One column of an employee's row in a table, as text.
    QString employeeCell(const char *table, const char *column, const char *id)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE EmployeeID = ?")
                         .arg(QString::fromLatin1(column), QString::fromLatin1(table)),
                     {QString::fromLatin1(id)})
            .toString();
    }

    // A picture file of the given size and format; its bytes in *bytes.
    QString pictureFile(const char *name, const char *format, QSize size, QByteArray *bytes = nullptr)
    {
        const QString file = dir.filePath(QString::fromLatin1(name));
        const QByteArray data = testing_support::pictureBytes(size, format);
        EXPECT_TRUE(testing_support::writeFile(file, data));
        if (bytes) *bytes = data;
        return file;
    }

    QString noneId;
    kit::SharedModule module{employees::EmployeeTab::kBoxTitle};
};
