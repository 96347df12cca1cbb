/*
 * Each test gets a database file built from the schema in its own temporary directory, seeded with
 * job titles, departments and one employee, and set as the org module's connection. TearDown
 * clears that connection. value and dump read back through the same connection.
 */
#pragma once
// A seeded database file with a few departments, job titles and one active
// employee, wired into OrgPanes' shared module, and the scripted seam.
#include "common/connection.h"
#include "common/recordset.h"
#include "common/schema.h"
#include "common/shared.h"
#include "panels/org/orgmodule.h"
#include "tests/support/scriptedseam.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class OrgFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("org.mde"));
        QString why;
        // On failure, why holds the reason and is streamed into the assertion message.
        ASSERT_TRUE(schema::createDatabase(path, QStringLiteral("pw"), &why)) << why.toStdString();
        conn = db::Connection::open(path, nullptr);
        ASSERT_TRUE(conn);
        for (const char *sql : {
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J2', 'Manager', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive, ActiveToDate) VALUES ('J3', ' Padded ', 0, '2020-01-01')",
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D2', 'Accounting', 0)",
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0)",
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveToDate) VALUES ('D3', ' Padded ', 0, '2020-01-01')",
                 "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, Inactive) "
                 "VALUES ('E1', 'Ann', 'B', 'Lee', 'J2', 'D1', 0)",
             })
            exec(QString::fromLatin1(sql));
        org::orgModule().setConnection(conn);
    }

    void TearDown() override { org::orgModule().setConnection(nullptr); }

    void exec(const QString &sql) { ASSERT_TRUE(conn->execute(sql)) << sql.toStdString(); }

    QVariant value(const QString &sql)
    {
        db::Recordset rs;
        // A failed open and an empty result both give an invalid QVariant, so a test cannot tell
        // the two apart.
        if (!rs.open(sql, *conn) || rs.isEOF()) return {};
        return rs.field(0);
    }

    // The whole table as text, to show that a refused save wrote nothing.
    QString dump(const QString &table)
    {
        db::Recordset rs;
        // ORDER BY 1 sorts on the first column, so two dumps of unchanged rows come out as equal
        // text.
        rs.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"), *conn);
        QString out;
        for (const QVariantList &row : rs.rows()) {
            // Each field ends in '|' and nulls print as "<null>|", so a null is told apart from an
            // empty string; a row 'D9', NULL becomes "D9|<null>|".
            for (const QVariant &v : row) out += v.isNull() ? QStringLiteral("<null>|") : v.toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr conn;
    testing_support::ScriptedSeam seam;
};
