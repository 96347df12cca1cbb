// The about box, System Info and the upgrade notice.
#include "shellfixture.h"
#include "tests/support/casename.h"

#include "shell/aboutbox.h"
#include "shell/appinfo.h"
#include "shell/systeminfo.h"
#include "shell/updatenotice.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace shelltest;

namespace {

TEST_F(ShellFixture, AboutShowsNameAndVersion)
{
    desktop->state().AppDir = appDir();
    QString caption, version, title;
    bool okIsDefault = false;
    // The callback stands in for the dialog's own run. It reads the texts while the box is alive,
    // closes the box, and returns about.result() as the outcome, so about() returns without a
    // user.
    seam.onDialog([&](QDialog &d) {
        auto &about = dynamic_cast<shell::AboutBox &>(d);
        caption = about.windowTitle();
        version = about.version()->text();
        title = about.title()->text();
        okIsDefault = about.okButton()->isDefault();
        // Escape goes through the dialog's own key handling and closes it as a user would.
        // result() then holds the outcome that key gives.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&about, &esc);
        return about.result();
    });
    desktop->about();
    EXPECT_EQ(caption, QStringLiteral("About Velmora"));
    EXPECT_EQ(version, QStringLiteral("Version 1.4.94"));
    EXPECT_EQ(title, QStringLiteral("Velmora"));
    EXPECT_TRUE(okIsDefault);
    // Exactly one title is recorded, so about() put no other dialog through the seam.
    EXPECT_EQ(seam.dialogTitles, QList<QString>{QStringLiteral("About Velmora")});
}

// A label that shows information is read out as its text, never hidden
// behind a name of its own.
TEST_F(ShellFixture, InformationLabelsReadAsTheirText)
{
    // spokenAs gives the name an assistive tool would announce. With no accessible interface it
    // gives an empty string, which fails the comparisons below instead of crashing.
    auto spokenAs = [](QLabel *label) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label);
        return a ? a->text(QAccessible::Name) : QString();
    };
    desktop->setStatusText(QStringLiteral("Logged On to /data/Demo.mde"));
    // The status panel is found by its object name. The assertion stops the test if no label has
    // that name.
    auto *status = desktop->findChild<QLabel *>(QStringLiteral("StatusPanel1"));
    ASSERT_TRUE(status);
    EXPECT_EQ(spokenAs(status), QStringLiteral("Logged On to /data/Demo.mde"));

    // The loop counts only labels that have a buddy. With one fact it expects exactly one: the
    // name label with a colon added, whose buddy is the value label that reads out as the path.
    shell::SystemInfoDialog dlg({{QStringLiteral("Database file"), QStringLiteral("/data/Demo.mde")}});
    int values = 0;
    for (QLabel *label : dlg.findChildren<QLabel *>()) {
        if (!label->buddy()) continue;
        ++values;
        EXPECT_EQ(label->text(), QStringLiteral("Database file:"));
        EXPECT_EQ(spokenAs(qobject_cast<QLabel *>(label->buddy())), QStringLiteral("/data/Demo.mde"));
    }
    EXPECT_EQ(values, 1);
}

TEST_F(ShellFixture, SystemInfoShowsFactsOrSaysItCannot)
{
    // Only the names are checked. Values such as the Qt version depend on the machine the test
    // runs on.
    const shell::Facts facts = shell::systemFacts(appDir(), QStringLiteral("/data/Demo.mde"));
    QStringList names;
    for (const auto &f : facts)
        names << f.first;
    EXPECT_TRUE(names.contains(QStringLiteral("Qt version")));
    EXPECT_TRUE(names.contains(QStringLiteral("Application folder")));
    EXPECT_TRUE(names.contains(QStringLiteral("Database file")));

    shell::showSystemInfo(facts);
    EXPECT_EQ(seam.dialogTitles, QList<QString>{QStringLiteral("System Information")});
    EXPECT_TRUE(seam.boxes.isEmpty());

    // clear() empties the recorded titles and boxes, so the second call's record stands alone.
    seam.clear();
    // An empty fact list opens no dialog. Instead there is a single message box, with style 0,
    // saying the information is unavailable.
    shell::showSystemInfo({});
    EXPECT_TRUE(seam.dialogTitles.isEmpty());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(seam.boxes.first().style, 0);
}

// --- upgrade notice ---

struct NoticeRun {
    // upgrades counts calls of the fake upgrader and dones counts runs of the notice's done
    // callback. upgradeCallsDone makes the fake upgrader call done itself, as an upgrade that
    // finishes on its own would.
    int upgrades = 0;
    int dones = 0;
    bool upgradeCallsDone = false;
};

class Notice : public ::testing::Test {
protected:
    std::unique_ptr<shell::UpdateNotice> make(const QString &commandLine)
    {
        // The done callback ends the program through the seam, which throws
        // platform::ProgramEnded. Any test that reaches done must catch it.
        auto n = std::make_unique<shell::UpdateNotice>(commandLine, [this] {
            ++run.dones;
            platform::seam().endProgram(0);
        });
        // The real upgrade is replaced by a fake that records the command line it is given.
        n->setUpgrader([this](const QString &cl, const std::function<void()> &done) {
            ++run.upgrades;
            seenCommandLine = cl;
            if (run.upgradeCallsDone)
                done();
        });
        n->show();
        return n;
    }
    testing_support::ScriptedSeam seam;
    NoticeRun run;
    QString seenCommandLine;
};

TEST_F(Notice, TextAndButtons)
{
    auto n = make(QString());
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Update Notice"));
    EXPECT_EQ(shell::UpdateNotice::noticeText(),
              QStringLiteral("NOTICE\r\rIf you are upgrading from a previous version of Velmora, you need to "
                             "update your database to take full advantage of the features available in "
                             "the lastest version of Velmora.\r\rYou can perform this update now, by clicking "
                             "on the 'Update Database' button below.\r\rIf this is a new installation, click "
                             "'Do Not Update'"));
    EXPECT_EQ(n->updateButton()->text(), QStringLiteral("Update Database"));
    EXPECT_EQ(n->cancelButton()->text(), QStringLiteral("Do Not Update"));
    // The notice is not modal, so the main window stays usable while it shows.
    EXPECT_FALSE(n->isModal());
}

TEST_F(Notice, FromTheMenuItOnlyCloses)
{
    // With a command line of "TEST", neither button nor the title bar calls done. The notice only
    // hides and can be shown again. Update still runs the upgrader once with that command line.
    auto n = make(QStringLiteral("TEST"));
    n->clickCancel();
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(run.dones, 0);

    n->show();
    n->clickUpdate();
    EXPECT_EQ(run.upgrades, 1);
    EXPECT_EQ(seenCommandLine, QStringLiteral("TEST"));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(run.dones, 0);

    n->show();
    n->close();   // title bar
    EXPECT_EQ(run.dones, 0);
}

struct UpgradeModeCase {
    const char *name;
    const char *action;
    bool upgradeCallsDone;
    int upgrades;
};

class NoticeUpgradeMode : public Notice, public ::testing::WithParamInterface<UpgradeModeCase> {};

TEST_P(NoticeUpgradeMode, EveryWayOutEndsTheProgram)
{
    const UpgradeModeCase c = GetParam();
    run.upgradeCallsDone = c.upgradeCallsDone;
    // With "-upgradedb" on the command line, every way of leaving the notice reaches done. done
    // throws ProgramEnded out of the click or close.
    auto n = make(QStringLiteral("-upgradedb /tmp/setup/"));
    const QString action = QString::fromLatin1(c.action);
    EXPECT_THROW({
        if (action == QLatin1String("update"))
            n->clickUpdate();
        else if (action == QLatin1String("cancel"))
            n->clickCancel();
        else
            n->close();
    }, platform::ProgramEnded);
    // Only the update cases reach the upgrader. dones must be exactly 1. In UpdateEndsItself the
    // upgrader's own call to done throws, and the count still ends at 1.
    EXPECT_EQ(run.upgrades, c.upgrades);
    EXPECT_EQ(run.dones, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, NoticeUpgradeMode, ::testing::Values(
    UpgradeModeCase{"UpdateEndsItself", "update", true, 1},
    UpgradeModeCase{"Update", "update", false, 1},
    UpgradeModeCase{"Cancel", "cancel", false, 0},
    UpgradeModeCase{"TitleBar", "titlebar", false, 0}), testsupport::CaseName());

TEST_F(ShellFixture, UpgradeMenuShowsTheNoticeWithoutWaiting)
{
    desktop->show();
    // upgradeDatabase returns at once with the notice showing beside the desktop. The empty title
    // list shows the notice never went through the seam as a modal dialog.
    desktop->upgradeDatabase();
    ASSERT_TRUE(desktop->updateNotice());
    EXPECT_TRUE(desktop->updateNotice()->isVisible());
    EXPECT_TRUE(desktop->isVisible());
    EXPECT_TRUE(seam.dialogTitles.isEmpty());   // not run as a modal dialog
}

} // namespace
