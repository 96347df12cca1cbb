// Stored values a person would give, long enough to try every panel's room
// for its texts, for the layout tests of the real main window.
#pragma once

#include "data/connection.h"
#include "tests/support/seedrows.h"

namespace e2e {

// Stored values a person would give: long names of departments, procedures,
// people and companies, with a training record and a trainer qualification.
inline void seedLongValues(db::Connection &conn)
{
    // Each statement runs through execOrFail in list order, so the rows that others name come
    // first: the department HPM and job title SMT before the employees, the procedures before the
    // job requirements, qualifications and training details, and the trainers before their
    // qualifications. The UPDATE has no WHERE clause, so it rewrites every row of tblCompany and
    // changes nothing on an empty table. E1001 names E1002 as supervisor within the same INSERT.
    // The external trainer X1 and the video Vid_1 both give CompanyId 1.
    for (const char *sql : {
             "UPDATE tblCompany SET CompanyName = 'Northern Hydraulic Press Maintenance Company', "
             "Address1 = '1200 Industrial Parkway West', City = 'Jacksonville', State = 'FL', Zip = '32256-1234', "
             "Phone = '(904) 555-0199', URL = 'www.northernhydraulicpress.example.com'",
             "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveFromDate) VALUES "
             "('HPM', 'Hydraulic Press Maintenance', 0, '2024-01-15')",
             "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive, SalaryRange, ActiveFromDate) VALUES "
             "('SMT', 'Senior Maintenance Technician', 0, '$48,000 - $62,000', '2024-01-15')",
             "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, "
             "SupervisorID, WorkPhone, Extension, Email, OfficeLocation, DateHired, NextReviewDate, Inactive) VALUES "
             "('E1001', 'Christopher', 'J', 'Abernathy-Whitcombe', 'SMT', 'HPM', 'E1002', '(904) 555-0142', '4471', "
             "'christopher.abernathy@northernhydraulic.com', 'Building 7, Hydraulic Press Bay', '2019-08-26', "
             "'2025-08-26', 0), "
             "('E1002', 'Alexandra', 'M', 'Brown', 'SMT', 'HPM', NULL, '(904) 555-0143', '4472', "
             "'alexandra.brown@northernhydraulic.com', 'Building 7', '2015-03-02', '2025-03-02', 0)",
             "INSERT INTO tblEmployeePrivate (EmployeeId, SSAN, Address1, City, State, ZIP, Region, Country, HomePhone, "
             "Birthdate, CurrentSalary, BillingRate, SpouseName, EmrgcyContactName, EmrgcyContactPhone) VALUES "
             "('E1001', '111-22-3333', '4821 Riverside Meadows Boulevard', 'Jacksonville', 'FL', '32256-1234', "
             "'Northeast Florida', 'United States', '(904) 555-0177', '1984-11-23', 61250.75, 95.5, "
             "'Margaret Abernathy-Whitcombe', 'Margaret Abernathy-Whitcombe', '(904) 555-0178')",
             "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, CertificationDescription, Renewal, "
             "DocumentNumber, Inactive, ActiveFromDate, NextReviewDate) VALUES "
             "('HPM-001', 'Hydraulic Press Maintenance', 'E', 'Certified Hydraulic Press Maintainer', 12, "
             "'MNT-HYD-2024-017', 0, '2024-01-15', '2025-01-15'), "
             "('LOTO-02', 'Lockout Tagout for Hydraulic Systems', 'E', 'Authorised Lockout Person', 24, "
             "'SAF-LOTO-2023-004', 0, '2023-06-01', '2025-06-01')",
             "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('SMT', 'HPM-001'), ('SMT', 'LOTO-02')",
             "INSERT INTO tblTrainerCompany (CompanyName, Address1, City, State, Zip, Phone, URL) VALUES "
             "('Industrial Safety Training Associates', '77 Commerce Centre Drive', 'Jacksonville', 'FL', "
             "'32256-1234', '(904) 555-0300', 'www.industrialsafetytraining.example.com')",
             "INSERT INTO tblTrainersInternal (TrainerID, Inactive, ActiveFromDate) VALUES ('E1002', 0, '2020-02-01')",
             "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, MiddleName, TrainerTitle, "
             "Email, Inactive, ActiveFromDate) VALUES ('X1', 1, 'Elizabeth', 'Montgomery-Fairweather', 'R', "
             "'Principal Hydraulics Instructor', 'e.fairweather@industrialsafetytraining.com', 0, '2021-05-10')",
             "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, StorageLocation, RunTime, "
             "Inactive, ActiveFromDate) VALUES ('Vid_1', 'Video', 1, 'Hydraulic Press Hazard Awareness Film', "
             "'Training Library, Cabinet 4', '45 minutes', 0, '2022-09-12')",
             "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate, ExpDate) VALUES "
             "('E1002', 'HPM-001', 'Certified Hydraulic Press Maintainer', '2020-02-01', '2026-02-01'), "
             "('X1', 'LOTO-02', 'Authorised Lockout Instructor', '2021-05-10', '2027-05-10'), "
             "('Vid_1', 'HPM-001', 'Approved Hydraulic Hazard Course', '2022-09-12', '2026-09-12')",
             "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified, Comment, "
             "RenewalDate) VALUES ('HPM-001', 'E1001', 'E1002', '2024-03-15', 1, 'Practical and written', "
             "'2025-03-15'), ('LOTO-02', 'E1001', 'X1', '2024-04-02', 1, NULL, '2026-04-02')",
             "INSERT INTO tblUsers (Username, Password) VALUES ('maintenance.supervisor', 'x')",
         })
        testing_support::execOrFail(conn, QString::fromLatin1(sql));
}

} // namespace e2e
