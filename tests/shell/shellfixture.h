#pragma once
// A temporary application folder with its INI file, copies of one prepared
// database, the scripted seam and a main window to drive.
#include "data/connection.h"
#include "data/password.h"
#include "data/schema.h"
#include "platform/inifile.h"
#include "shell/appinfo.h"
#include "shell/desktop.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/startas.h"
#include "tests/support/templatedb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

inline const QString kDboPassword = QStringLiteral("Dbo-Secret-7");

using Access = testing_support::ScreenAccess;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedCwd = QDir::currentPath();
        desktop = std::make_unique<shell::Desktop>();
    }
    void TearDown() override
    {
        desktop.reset();
        QDir::setCurrent(savedCwd);
    }

    QString appDir() const { return dir.path(); }
    QString ini() const { return appDir() + QStringLiteral("/Velmora.ini"); }
    QString readIni(const char *section, const char *key) const
    {
        return platform::ReadIniValue(QString::fromLatin1(section), QString::fromLatin1(key), ini());
    }
    void writeIni(const char *section, const char *key, const QString &value) const
    {
        platform::WriteIniValue(QString::fromLatin1(section), QString::fromLatin1(key), value, ini());
    }

    // A copy of the prepared database in the application folder.
    QString makeDb(const QString &name = QStringLiteral("Demo.mde")) const
    {
        const QString path = appDir() + QLatin1Char('/') + name;
        QFile::remove(path);
        EXPECT_TRUE(testing_support::copyTemplate(path, kDboPassword));
        return path;
    }
    // Runs statements on a database file outside the shell.
    static void exec(const QString &dbPath, const QString &sql, const QVariantList &params = {})
    {
        db::ConnectionPtr c = db::Connection::open(dbPath, nullptr);
        ASSERT_TRUE(c) << dbPath.toStdString();
        testing_support::execOrFail(*c, sql, params);
        c->close();
    }
    static void addUser(const QString &dbPath, const QString &user, const QString &pw,
                        const QList<Access> &rights)
    {
        db::ConnectionPtr c = db::Connection::open(dbPath, nullptr);
        ASSERT_TRUE(c) << dbPath.toStdString();
        testing_support::addUser(*c, user, password::hash(pw), rights);
        c->close();
    }

    // A database whose location is in the INI file and whose defaults are written.
    QString prepareIniWithDb()
    {
        const QString path = makeDb();
        writeIni("Location Set", "DB", QStringLiteral("1"));
        writeIni("Location Set", "Rep", QStringLiteral("1"));
        writeIni("Database", "Location", path);
        return path;
    }

    // Answers the next login form with these texts.
    void loginWith(const QString &user, const QString &pw)
    {
        testing_support::answerLogin(seam, user, pw);
    }

    shell::StartupEnv env(const QString &commandLine = QString()) const
    {
        return testing_support::startedIn(appDir(), commandLine);
    }
    // Runs the start-up; true when it ended the program.
    bool start(const shell::StartupEnv &e)
    {
        shell::Startup s(*desktop, e);
        try {
            s.run();
        } catch (const platform::ProgramEnded &) {
            return true;
        }
        return false;
    }

    // The window shown as the program shows it, run from the application folder.
    void showInAppDir()
    {
        desktop->state().AppDir = appDir();
        desktop->state().AppCaption = shell::appinfo::caption();
        desktop->show();
    }

    bool enabled(const char *item) const { return desktop->action(QString::fromLatin1(item))->isEnabled(); }
    QString status() const { return desktop->statusText(); }

    QTemporaryDir dir;
    QString savedCwd;
    testing_support::ScriptedSeam seam;
    std::unique_ptr<shell::Desktop> desktop;
};

} // namespace shelltest
