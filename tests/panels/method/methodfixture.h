/*
 * Each test gets its own copy of the template database in a temporary directory. SetUp copies it,
 * opens it, seeds it and points the method module's shared connection at it, and TearDown takes
 * that connection away again. value, rows and requirements all read back through the same
 * connection the panels use, so a test sees exactly what a save wrote. seam is left to the tests
 * to script and inspect.
 */
#pragma once
// A database with a few procedures of each type, job titles and their
// requirements, wired into MethodPanes' shared module, and the scripted seam.
#include "common/connection.h"
#include "common/recordset.h"
#include "common/shared.h"
#include "panels/method/methodmodule.h"
#include "tests/support/queryrows.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/templatedb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// PrintTo is declared in Qt's namespace so googletest finds it by argument lookup and prints a
// failing QString comparison as quoted text rather than raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class MethodFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("method.mde"));
        // QFile::copy refuses to overwrite an existing file; the directory is new for every test,
        // so the copy always starts from the unchanged template.
        ASSERT_TRUE(QFile::copy(testing_support::templateDatabase(QStringLiteral("pw")), path));
        // A copied file keeps the source's permissions, so owner read and write are set to let the
        // connection change a template that may be read-only.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        conn = db::Connection::open(path, nullptr);
        ASSERT_TRUE(conn);
        // In the seed data J1 requires P3 and the inactive P4, J2 requires only P2, and J3 is an
        // inactive job title, which gives tests both active and inactive rows.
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
        method::methodModule().setConnection(conn);
    }

    // Clearing the module's connection keeps the shared module from holding this test's database
    // once the temporary directory goes away.
    void TearDown() override { method::methodModule().setConnection(nullptr); }

    void exec(const QString &sql) { ASSERT_TRUE(conn->execute(sql)) << sql.toStdString(); }

    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        return testing_support::firstValue(*conn, sql, params);
    }
    QStringList rows(const QString &sql, const QVariantList &params = {})
    {
        return testing_support::rowTexts(*conn, sql, params);
    }

    // Sorting by ProcedureID lets a test compare against a fixed list; just after seeding, J1
    // gives {"P3", "P4"} and J2 gives {"P2"}.
    QStringList requirements(const QString &jobTitle)
    {
        return rows(QStringLiteral("SELECT ProcedureID FROM tblJobRequirements WHERE JobTitleID = ? ORDER BY ProcedureID"),
                    {jobTitle});
    }

    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr conn;
    testing_support::ScriptedSeam seam;
};
