#pragma once
// Rows most tests need before they start: users and their screen access.
#include "data/connection.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

struct ScreenAccess {
    QString screen;
    int access;   // below 0: no row for the screen
};

// Runs one statement, failing the test with the database's own error.
inline void execOrFail(db::Connection &conn, const QString &sql, const QVariantList &params = {})
{
    ASSERT_TRUE(conn.execute(sql, params))
        << sql.toStdString() << ": "
        << (conn.Errors().isEmpty() ? std::string() : conn.Errors().first().Description.toStdString());
}

// A user with the stored password text as given and one access row per screen.
inline void addUser(db::Connection &conn, const QString &user, const QString &storedPassword,
                    const QList<ScreenAccess> &rights = {})
{
    execOrFail(conn, QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES (?, ?)"), {user, storedPassword});
    for (const ScreenAccess &r : rights)
        if (r.access >= 0)
            execOrFail(conn, QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES (?, ?, ?)"),
                       {user, r.screen, r.access});
}

} // namespace testing_support
