#pragma once
// A seeded database file with a few departments, job titles and one active
// employee, wired into a module of the company container's title, and the
// scripted seam.
#include "panels/company/companytab.h"
#include "tests/support/dbfixture.h"

class CompanyFixture : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DatabaseFixture::SetUp());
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
        wire(module);
    }

    kit::SharedModule module{company::CompanyTab::kBoxTitle};
};
