/*
 * The base DatabaseFixture is set up first, then this fixture seeds the procedures, job titles and
 * requirements and hands the database to module. module is built with the procedure container's
 * box title. requirements reads a job title's stored rows back in ProcedureID order.
 */
#pragma once
// A database with a few procedures of each type, job titles and their
// requirements, wired into a module of the procedure container's title, and
// the scripted seam.
#include "panels/procedures/proceduretab.h"
#include "tests/support/dbfixture.h"

class ProceduresFixture : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first. If an assertion inside it fails, only that call returns, so
        // this check stops the seeding as well.
        ASSERT_NO_FATAL_FAILURE(DatabaseFixture::SetUp());
        for (const char *sql : {
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, CertificationDescription, Renewal, "
                 "DocumentNumber, Inactive, ActiveFromDate, NextReviewDate) VALUES "
                 "('P1', 'Lockout', 'I', 'Locks and tags', 12, 'DOC-1', 0, '2020-01-15', '2025-03-01')",
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
                 "('P2', 'Forklift', 'E', 24, 0)",
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
                 "('P3', 'Hearing', 'V', 0, 0)",
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive, ActiveToDate) "
                 "VALUES ('P4', 'Asbestos', 'O', 6, 1, '2021-06-30')",
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
                 "('P5', 'Welding', 'X', 3, 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J2', 'Mechanic', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J3', 'Retired Job', 1)",
                 "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J1', 'P3')",
                 "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J1', 'P4')",
                 "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J2', 'P2')",
             })
            exec(QString::fromLatin1(sql));
        // Wiring comes after every insert, so the module's first read already finds the seeded
        // rows.
        wire(module);
    }

    QStringList requirements(const QString &jobTitle)
    {
        return rows(QStringLiteral("SELECT ProcedureID FROM tblJobRequirements WHERE JobTitleID = ? ORDER BY ProcedureID"),
                    {jobTitle});
    }

    // module exists from the fixture's construction, before SetUp runs, so wire has an object to
    // attach the database to.
    kit::SharedModule module{procedures::ProcedureTab::kBoxTitle};
};
