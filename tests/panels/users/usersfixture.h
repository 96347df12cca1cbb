#pragma once
// A seeded database (dbo with access 2 everywhere) and the administration
// container opened on it the way the shell opens it.
#include "panels/users/databasetab.h"
#include "panels/users/userspanes.h"
#include "panels/users/usermaint.h"
#include "platform/registry.h"
#include "tests/support/dbfixture.h"
#include "tests/support/openasshell.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <memory>

namespace users_test {

using users::UserMaint;

inline void registerOnce()
{
    static const bool done = (registerUsersPanes(), true);
    (void)done;
}

class UsersFixture : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DatabaseFixture::SetUp());
        registerOnce();
    }

    void TearDown() override
    {
        container.reset();
        DatabaseFixture::TearDown();
    }

    // The container opened as the shell opens it; its user panel.
    UserMaint *openAs(const QString &user)
    {
        container = testing_support::openAsShell<QWidget>(QStringLiteral("adminlib.databasetab"), conn, user);
        if (!container) return nullptr;
        return container->findChild<UserMaint *>(QStringLiteral("UserMaint1"));
    }

    QString storedPassword(const QString &user)
    {
        return value(QStringLiteral("SELECT Password FROM tblUsers WHERE Username = ?"), {user}).toString();
    }

    int userCount(const QString &user)
    {
        return value(QStringLiteral("SELECT count(*) FROM tblUsers WHERE Username = ?"), {user}).toInt();
    }

    // Screen -> access of every tblUserAccess row of the user.
    QMap<QString, int> accessRows(const QString &user)
    {
        QMap<QString, int> out;
        db::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Screen, Access FROM tblUserAccess WHERE Username = ?"), *conn, {user}))
            return out;
        for (; !rs.isEOF(); rs.MoveNext())
            out.insert(rs.field(0).toString(), rs.field(1).toInt());
        return out;
    }

    // Selects the list entry of a stored name (entries end with a blank).
    static bool select(UserMaint *p, const QString &name)
    {
        for (int r = 0; r < p->userList()->count(); ++r)
            if (p->userList()->item(r)->text().trimmed() == name) {
                p->userList()->setCurrentRow(r);
                return true;
            }
        return false;
    }

    static int rowOfScreen(UserMaint *p, const QString &screen)
    {
        for (int r = 0; r < p->grid()->rowCount(); ++r)
            if (p->grid()->screenCode(r) == screen) return r;
        return -1;
    }

    static void doubleClick(UserMaint *p, int row, int column = 1, int times = 1)
    {
        for (int i = 0; i < times; ++i) emit p->grid()->cellDoubleClicked(row, column);
    }

    // A new user through the panel, with the given rights (screen -> clicks).
    static void addUser(UserMaint *p, const QString &name, const QString &pwd, const QMap<QString, int> &clicks = {})
    {
        p->newUserButton()->click();
        p->userNameBox()->setText(name);
        p->passwordBox()->setText(pwd);
        for (auto it = clicks.begin(); it != clicks.end(); ++it) doubleClick(p, rowOfScreen(p, it.key()), 0, it.value());
        p->saveButton()->click();
    }

    std::unique_ptr<QWidget> container;
    // The user panel a test makes alone works through this module.
    kit::SharedModule module{users::DatabaseTab::kBoxTitle};
};

} // namespace users_test
