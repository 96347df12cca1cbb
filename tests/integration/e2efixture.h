#pragma once
// An application folder laid out as the installer leaves it (Velmora.ini with
// the first-start switches, Demo.mde, the report folder), every container
// library registered, and the real main window started on it. The login form
// and every box are answered through the scripted seam.
#include "data/connection.h"
#include "data/password.h"
#include "data/schema.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "printdesk/reportpreview.h"
#include "shell/allpanes.h"
#include "shell/canvas.h"
#include "shell/desktop.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "tests/support/printqt.h"
#include "tests/support/queryrows.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/startas.h"
#include "tests/support/templatedb.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <memory>

namespace e2e {

// Shows every tab of a container's MainTab in turn, and every sub-tab of a
// tab that is a strip itself; calls look with "Tab" or "Tab / Sub-tab".
inline void forEachPage(QWidget *container, const std::function<void(const QString &)> &look)
{
    auto *main = container->findChild<QTabWidget *>(QStringLiteral("MainTab"));
    ASSERT_TRUE(main) << container->objectName().toStdString();
    for (int i = 0; i < main->count(); ++i) {
        main->setCurrentIndex(i);
        auto *strip = qobject_cast<QTabWidget *>(main->widget(i));
        for (int j = 0; j < (strip ? strip->count() : 1); ++j) {
            if (strip) strip->setCurrentIndex(j);
            QApplication::processEvents();
            look(strip ? main->tabText(i) + QStringLiteral(" / ") + strip->tabText(j) : main->tabText(i));
        }
    }
}

inline const QString kDboPassword = QStringLiteral("Dbo-E2E-Secret-9");

// The menu items of the modules, in menu order.
inline const char *const kModuleItems[] = {"mCompany", "mEmployee", "mProcedures", "mTraining", "mUserAdmin"};

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // As VelmoraMain does before it builds its window.
        static const bool registered = (shell::registerAllPanes(), true);
        (void)registered;
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedCwd = QDir::currentPath();
    }

    void TearDown() override
    {
        closePreviews();
        shutDown();
        QDir::setCurrent(savedCwd);
    }

    QString appDir() const { return dir.path(); }
    QString ini() const { return appDir() + QStringLiteral("/Velmora.ini"); }
    QString demoDb() const { return appDir() + QStringLiteral("/Demo.mde"); }

    // The delivered files: an INI whose first-start switches are still 0, the
    // database made with dbo's password, and the report definitions.
    void install()
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Location Set]\nDB=0\nRep=0\n");
        f.close();
        ASSERT_TRUE(testing_support::copyTemplate(demoDb(), kDboPassword));
        QDir().mkpath(appDir() + QStringLiteral("/Reports"));
        const QDir reports(QStringLiteral(E2E_REPORTS_DIR));
        const QStringList files = reports.entryList({QStringLiteral("*.rpt")}, QDir::Files);
        ASSERT_EQ(files.size(), 23) << reports.path().toStdString();
        for (const QString &name : files)
            ASSERT_TRUE(QFile::copy(reports.filePath(name), appDir() + QStringLiteral("/Reports/") + name));
    }


    // Answers the next login form with these texts.
    void answerLogin(const QString &user, const QString &pw)
    {
        testing_support::answerLogin(seam, user, pw);
    }

    shell::StartupEnv env(const QString &commandLine = QString()) const
    {
        return testing_support::startedIn(appDir(), commandLine);
    }

    // A new main window and its start-up, as the program starts. True when
    // the start-up ended the program.
    bool launch(const QString &commandLine = QString())
    {
        // The program is started from its own folder.
        QDir::setCurrent(appDir());
        desktop = std::make_unique<shell::Desktop>();
        shell::Startup startup(*desktop, env(commandLine));
        try {
            startup.run();
        } catch (const platform::ProgramEnded &) {
            return true;
        }
        return false;
    }

    // Starts the program and logs on through the login form.
    void launchAs(const QString &user, const QString &pw)
    {
        answerLogin(user, pw);
        ASSERT_FALSE(launch());
        ASSERT_TRUE(desktop->state().LoggedOn) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    }

    // Runs a menu command; true when it ended the program.
    bool choose(const char *item)
    {
        QAction *a = desktop->action(QString::fromLatin1(item));
        EXPECT_TRUE(a) << item;
        if (!a)
            return false;
        EXPECT_TRUE(a->isEnabled()) << item << " is disabled";
        try {
            a->trigger();
        } catch (const platform::ProgramEnded &) {
            return true;
        }
        return false;
    }

    // File > Exit, then the process is gone: the window, and with it every
    // container and the connection its module kept.
    void shutDown()
    {
        if (!desktop)
            return;
        const std::weak_ptr<db::Connection> kept = desktop->state().DbConnection;
        if (desktop->action(QStringLiteral("mExit"))->isEnabled()) {
            try {
                desktop->action(QStringLiteral("mExit"))->trigger();
            } catch (const platform::ProgramEnded &) {
            }
        }
        desktop.reset();
        // Nothing keeps the file open past the window (a later test, or the
        // removal of the temporary folder, would meet it).
        EXPECT_TRUE(kept.expired()) << "the connection outlived the window";
    }

    // Statements run on the installed database outside the program, as the
    // other modules or an earlier session would have left it.
    void runOnDemo(std::initializer_list<const char *> statements)
    {
        db::ConnectionPtr c = db::Connection::open(demoDb(), nullptr);
        ASSERT_TRUE(c);
        for (const char *sql : statements) testing_support::execOrFail(*c, QString::fromLatin1(sql));
        c->close();
    }

    // Rows a seeding routine writes to the installed database outside the
    // program, before it starts.
    void seedDemo(void (*seed)(db::Connection &))
    {
        db::ConnectionPtr c = db::Connection::open(demoDb(), nullptr);
        ASSERT_TRUE(c);
        ASSERT_NO_FATAL_FAILURE(seed(*c));
        c->close();
    }

    // Rows of a query on the installed database, read outside the program, as
    // "a|b|c" lines with nulls as <null>.
    QStringList storedRows(const QString &sql)
    {
        db::ConnectionPtr c = db::Connection::open(demoDb(), nullptr);
        EXPECT_TRUE(c);
        if (!c) return {};
        const QStringList rows = testing_support::rowTexts(*c, sql);
        c->close();
        return rows;
    }

    // The boxes shown, for failure messages.
    static QString shown(const QStringList &prompts) { return prompts.join(QStringLiteral(" | ")); }

    bool enabled(const char *item) const { return desktop->action(QString::fromLatin1(item))->isEnabled(); }

    template <class T> T *hosted() const
    {
        return qobject_cast<T *>(desktop->canvas()->container());
    }

    // A module opened through its menu item; the window title names it.
    template <class T> T *openModule(const char *item)
    {
        choose(item);
        T *tab = hosted<T>();
        EXPECT_TRUE(tab) << item << ": " << shown(seam.prompts()).toStdString();
        if (tab) {
            EXPECT_EQ(desktop->windowTitle(),
                      desktop->state().AppCaption + QStringLiteral(" - [") + tab->gettitle() + QLatin1Char(']'));
        }
        return tab;
    }

    // Each module opened from its menu in turn and its container handed to
    // visit; a module whose library is not in this build opens none and is
    // left out (a failure where every module must open). How many opened.
    int forEachModule(const std::function<void(const char *item, QWidget *container)> &visit,
                      bool everyOneOpens = false)
    {
        int opened = 0;
        for (const char *item : kModuleItems) {
            SCOPED_TRACE(item);
            choose(item);
            auto *container = qobject_cast<QWidget *>(desktop->canvas()->container());
            if (!container) {
                if (everyOneOpens) ADD_FAILURE() << item << " opened no module";
                continue;
            }
            ++opened;
            visit(item, container);
        }
        return opened;
    }

    static QList<printdesk::ReportPreview *> previews()
    {
        QList<printdesk::ReportPreview *> list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<printdesk::ReportPreview *>(w))
                list << p;
        return list;
    }
    static void closePreviews() { qDeleteAll(previews()); }

    QTemporaryDir dir;
    QString savedCwd;
    testing_support::ScriptedSeam seam;
    std::unique_ptr<shell::Desktop> desktop;
};

} // namespace e2e
