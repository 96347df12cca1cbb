/*
 * Gives each Coach test its own copy of a template database inside a temporary folder. The copy is
 * opened and set as the connection of the shared coach module, with a user ann added who has no
 * access rows yet. TearDown takes the connection back out of the module. exec, grant, value and
 * rows run SQL on that same connection, so a test can set up data and read results around the
 * panel it drives.
 */
#pragma once
// A database file wired into CoachPanes' shared module, a user "ann" whose
// access rows a test sets per screen, and the scripted seam.
#include "common/connection.h"
#include "common/recordset.h"
#include "common/schema.h"
#include "common/shared.h"
#include "panels/coach/coachmodule.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/templatedb.h"

#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class CoachFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("coach.mde"));
        ASSERT_TRUE(QFile::copy(testing_support::templateDatabase(QStringLiteral("pw")), path));
        // Owner read and write are set so the copy can be written whatever permissions the
        // template file had.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        conn = db::Connection::open(path, nullptr);
        ASSERT_TRUE(conn);
        exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('ann', 'x')"));
        coach::coachModule().setConnection(conn);
    }

    // Clears the module's connection, so no later test uses a connection into a folder removed
    // with this fixture.
    void TearDown() override { coach::coachModule().setConnection(nullptr); }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        // The ASSERT returns only from this helper, so the calling test goes on after a failed
        // statement. The failing SQL is added to the message.
        ASSERT_TRUE(conn->execute(sql, params)) << sql.toStdString();
    }

    // Ann's access on one screen (replaces any row she had).
    void grant(const QString &screen, int access)
    {
        exec(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = 'ann' AND Screen = ?"), {screen});
        exec(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('ann', ?, ?)"),
             {screen, access});
    }

    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rs;
        // Returns an empty QVariant both when the query fails and when it yields no row.
        if (!rs.open(sql, *conn, params) || rs.isEOF()) return {};
        return rs.field(0);
    }

    // Rows of a query as "a|b|c" lines, nulls as <null>.
    QStringList rows(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rs;
        // A failed open is not reported; it yields an empty list.
        rs.open(sql, *conn, params);
        QStringList out;
        for (const QVariantList &row : rs.rows()) {
            QStringList cells;
            for (const QVariant &v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr conn;
    testing_support::ScriptedSeam seam;
};
