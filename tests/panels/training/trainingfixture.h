#pragma once
// A database file wired into a module of the training container's title, a
// user "ann" whose access rows a test sets per screen, and the scripted seam.
#include "panels/training/training.h"
#include "tests/support/dbfixture.h"

class TrainingFixture : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DatabaseFixture::SetUp());
        testing_support::addUser(*conn, QStringLiteral("ann"), QStringLiteral("x"));
        wire(module);
    }

    // Ann's access on one screen (replaces any row she had).
    void grant(const QString &screen, int access)
    {
        exec(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = 'ann' AND Screen = ?"), {screen});
        exec(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('ann', ?, ?)"),
             {screen, access});
    }

    // A few employees, procedures, trainers and training records:
    //  E1 Adams, Ann B: Fire Safety three times (one without renewal date), Forklift once
    //  E5 Adams, Ann B: the same name, Forklift once
    //  E2 Baker, Bob (no middle name, internal trainer): no records but one of a removed procedure
    //  E3 Carter, Cy D: inactive, Forklift once;  E4 Noneman, Ned: Fire Safety once
    void seedTraining()
    {
        const char *sql[] = {
            "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) VALUES "
            "('E1', 'Adams', 'Ann', 'B', 0), ('E5', 'Adams', 'Ann', 'B', 0), ('E2', 'Baker', 'Bob', '', 0), "
            "('E3', 'Carter', 'Cy', 'D', 1), ('E4', 'Noneman', 'Ned', 'N', 0)",
            "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
            "('P1', 'Fire Safety', 'I', 12, 0), ('P2', 'Forklift', 'E', 24, 0), "
            "('P3', 'O''Brien''s Video', 'V', 0, 0), ('P4', 'Retired Course', 'I', 12, 1), "
            "('P5', 'Lonely Course', 'I', 1500, 0), ('P6', 'Odd Period', 'E', 'abc', 0)",
            "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E2', 0), ('E3', 0)",
            "INSERT INTO tblTrainersExternal (TrainerID, LastName, FirstName, MiddleName, Inactive) VALUES "
            "('X1', 'Zed', 'Zoe', 'Q', 0), ('X2', 'Old', 'Otto', 'O', 1)",
            "INSERT INTO tblTrainersOther (TrainerID, MediaType, ProductName, Inactive) VALUES "
            "('V1', 'Video', 'Safety Video', 0), ('V2', 'Computer', 'Old Course', 1)",
            "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('E2', 'P1'), ('E3', 'P1'), "
            "('X1', 'P1'), ('X1', 'P2'), ('X2', 'P2'), ('V1', 'P3'), ('V2', 'P3'), ('X1', 'P6')",
            "INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
            "Certified, Comment, RenewalDate) VALUES "
            "(1, 'P1', 'E1', 'E2', '2004-03-15', 1, 'first', '2005-03-15'), "
            "(2, 'P1', 'E1', 'X1', '2003-06-15', 0, NULL, NULL), "
            "(3, 'P1', 'E1', 'E2', '2002-01-10', 1, 'old', '2003-01-10'), "
            "(4, 'P2', 'E1', 'X1', '2004-05-01', 1, NULL, '2006-05-01'), "
            "(5, 'P2', 'E5', 'X1', '2004-05-02', 1, NULL, '2006-05-02'), "
            "(6, 'PX', 'E2', 'X1', '2004-05-03', 1, NULL, NULL), "
            "(7, 'P2', 'E3', 'X1', '2001-02-03', 1, NULL, '2003-02-03'), "
            "(8, 'P1', 'E4', 'E2', '2004-01-01', 1, NULL, '2005-01-01')",
        };
        for (const char *s : sql) exec(QString::fromLatin1(s));
    }

    // The panels a test makes alone work through this module.
    kit::SharedModule module{training::Training::kBoxTitle};
};

// The fixture with the training rows seeded and one panel of type P, loaded
// by load() with an access value.
template <class P> class SeededPanelFixture : public TrainingFixture {
protected:
    void SetUp() override
    {
        TrainingFixture::SetUp();
        seedTraining();
    }
    void load(const char *perms = "2")
    {
        panel.setPermissions(QString::fromLatin1(perms));
        panel.setControl();
    }
    P panel{module};
};

