#pragma once
// Another program holding the database file: a second connection of its own
// that takes the exclusive lock, so every read and write of the program under
// test fails with "database is locked" until release() (or the end of scope).
//
//   testing_support::OtherProgram other(path);
//   other.lock();        // the next read fails
//   other.release();
//   other.write("UPDATE tblDepartment SET InActive = 1");   // another user's change
#include "data/connection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace testing_support {

class OtherProgram {
public:
    explicit OtherProgram(const QString &path)
        : name_(QStringLiteral("other-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(path);
        d.open();
    }
    ~OtherProgram()
    {
        release();
        {
            QSqlDatabase d = QSqlDatabase::database(name_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // Takes the exclusive lock; false when it could not.
    bool lock()
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        locked_ = q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        return locked_;
    }
    void release()
    {
        if (!locked_) return;
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.exec(QStringLiteral("ROLLBACK"));
        locked_ = false;
    }

    // A statement run as another program (or a second instance) runs it:
    // on this connection, committed at once. False when it failed.
    bool write(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.prepare(sql)) return false;
        for (const QVariant &p : params) q.addBindValue(p);
        return q.exec();
    }

    // The program under test gives up at once instead of waiting for the lock.
    static void dontWait(db::Connection &conn) { conn.execute(QStringLiteral("PRAGMA busy_timeout = 0")); }

private:
    QString name_;
    bool locked_ = false;
};

} // namespace testing_support
