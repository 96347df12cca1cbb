#pragma once
// A schema-1.4.0 database made once per test run and dbo password (hashing
// the password is slow); tests copy it instead of making their own.
#include "data/connection.h"
#include "data/password.h"
#include "data/schema.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

inline QString templateDatabase(const QString &dboPassword)
{
    static QTemporaryDir holder;
    static QMap<QString, QString> made;   // dbo password -> file
    auto it = made.find(dboPassword);
    if (it == made.end()) {
        password::init();
        const QString path = holder.filePath(QStringLiteral("template%1.mde").arg(made.size()));
        QString err;
        if (!schema::createDatabase(path, dboPassword, &err)) ADD_FAILURE() << err.toStdString();
        it = made.insert(dboPassword, path);
    }
    return *it;
}

// A writable copy of the template at `target`; false when it could not be made.
inline bool copyTemplate(const QString &target, const QString &dboPassword = QStringLiteral("pw"))
{
    if (!QFile::copy(templateDatabase(dboPassword), target)) return false;
    return QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// A copy of the template in `dir`, opened; null (and the test failed) when it
// could not be made.
inline db::ConnectionPtr openTemplateCopy(const QTemporaryDir &dir, const QString &fileName = QStringLiteral("test.mde"))
{
    const QString path = dir.filePath(fileName);
    db::ConnectionPtr conn;
    if (dir.isValid() && copyTemplate(path)) conn = db::Connection::open(path, nullptr);
    if (!conn) ADD_FAILURE() << "no database at " << path.toStdString();
    return conn;
}

} // namespace testing_support
