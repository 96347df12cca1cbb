// Hosting containers: the calling order, missing members, the
// "Update Changes?" rule, unavailable modules and the administration gate.
#include "shellfixture.h"
#include "tests/support/casename.h"

#include "platform/registry.h"
#include "shell/appinfo.h"
#include "shell/canvas.h"
#include "shell/panelhost.h"
#include "tests/support/paintlog.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTest>

using namespace shelltest;

namespace {

// What every fake did, in order.
QStringList calls;

// The next FakeTab copies title and changed when it is built. saveWorks is read each time
// SaveChanges runs, so tests set it after the container exists. Being global, it is reset in every
// SetUp.
struct FakeConfig {
    QString title = QStringLiteral("Employees 1.4.94");
    bool changed = false;
    bool saveWorks = true;
};
FakeConfig config;

// A container whose members are spelled in other cases than the host calls them.
class FakeTab : public QWidget {
    Q_OBJECT
public:
    explicit FakeTab(QWidget *parent) : QWidget(parent), title_(config.title), changed_(config.changed) {}
    // The host reaches these members by name whatever their case. Each one logs the host's
    // spelling, for example connection, user, gettitle and SaveChanges, so the logs compare
    // directly.
    Q_INVOKABLE void CONNECTION(const db::ConnectionPtr &c) { calls << QStringLiteral("connection"); conn = c; }
    Q_INVOKABLE void USER(const QString &u) { calls << QStringLiteral("user=") + u; }
    Q_INVOKABLE void SetAppDir(const QString &d) { calls << QStringLiteral("setAppDir=") + d; }
    Q_INVOKABLE QString GETTITLE() const { calls << QStringLiteral("gettitle"); return title_; }
    Q_INVOKABLE bool GetChanged() const { calls << QStringLiteral("getChanged"); return changed_; }
    // The changed flag clears only when saves work. A failed save therefore still reports changes,
    // which the host treats as the save not done.
    Q_INVOKABLE void saveCHANGES()
    {
        calls << QStringLiteral("SaveChanges");
        if (config.saveWorks)
            changed_ = false;
    }
    db::ConnectionPtr conn;

protected:
    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        // The size at show lets the order test check that the container already fills the canvas
        // when it first appears.
        calls << QStringLiteral("show %1x%2").arg(width()).arg(height());
    }

private:
    QString title_;
    bool changed_;
};

// The administration container has no setAppDir, getChanged or SaveChanges.
class FakeAdmin : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // FakeAdmin has no setAppDir, getChanged or SaveChanges. The host must skip those calls
    // silently, and its title is fixed.
    Q_INVOKABLE void connection(const db::ConnectionPtr &) { calls << QStringLiteral("connection"); }
    Q_INVOKABLE void User(const QString &u) { calls << QStringLiteral("user=") + u; }
    Q_INVOKABLE QString gettitle() const { calls << QStringLiteral("gettitle"); return QStringLiteral("Database Maintenance 1.4.94"); }
protected:
    void showEvent(QShowEvent *e) override { QWidget::showEvent(e); calls << QStringLiteral("show"); }
};

void registerFakes()
{
    // The registry is process-wide, so the static flag adds the factories once for the whole run.
    // The three module ids share FakeTab, and the administration id gets FakeAdmin.
    static bool done = false;
    if (done)
        return;
    done = true;
    auto &reg = platform::ClassRegistry::instance();
    for (const char *id : {"StaffLib.EmployeeTab", "MethodLib.ProcedureTab", "CoachLib.Training"})
        reg.add(QString::fromLatin1(id), [](QWidget *parent) { return new FakeTab(parent); });
    reg.add(QStringLiteral("AdminLib.DatabaseTab"), [](QWidget *parent) { return new FakeAdmin(parent); });
    // "OrgLib.CompanyTab" stays unregistered: that library is not in this build.
}

class Hosting : public ShellFixture {
protected:
    // The logged-on state is set by hand with an in-memory connection and no login, then the
    // desktop is shown. calls and config are reset because they are globals that outlive a test.
    void SetUp() override
    {
        ShellFixture::SetUp();
        registerFakes();
        calls.clear();
        config = FakeConfig();
        shell::ShellState &st = desktop->state();
        st.AppDir = QStringLiteral("/opt/velmora");
        st.AppCaption = shell::appinfo::caption();
        st.DbConnection = db::Connection::openMemory();
        st.CurrentUser = QStringLiteral("dbo");
        st.LoggedOn = true;
        desktop->setWindowTitle(st.AppCaption);
        desktop->show();
    }
    // This is the container on the canvas, null when there is none. Tests hold it in a QPointer to
    // tell whether it was destroyed.
    QObject *dd() const { return desktop->canvas()->container(); }
    // Opens a module as the menu does, with the given fake settings.
    void open(const QString &name, const QString &title, bool changed = false)
    {
        // The fake settings apply only to the container this call creates. They go back to
        // defaults afterwards.
        config.title = title;
        config.changed = changed;
        desktop->openModule(name);
        config = FakeConfig();
    }
};

TEST_F(Hosting, CallsInOrderThroughMembersOfAnyCase)
{
    desktop->openModule(QStringLiteral("Employee"));

    auto *tab = qobject_cast<FakeTab *>(dd());
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->objectName(), QStringLiteral("DD"));
    const QSize canvas = desktop->canvas()->size();
    // Expected order: connection, user, show at the canvas size, setAppDir, and gettitle last. The
    // title then becomes the caption, as in "Velmora v1.4 - [Employees 1.4.94]".
    EXPECT_EQ(calls, (QStringList{QStringLiteral("connection"), QStringLiteral("user=dbo"),
                                  QStringLiteral("show %1x%2").arg(canvas.width()).arg(canvas.height()),
                                  QStringLiteral("setAppDir=/opt/velmora"), QStringLiteral("gettitle")}));
    EXPECT_EQ(tab->conn, desktop->state().DbConnection);   // the same object, not a copy
    EXPECT_EQ(desktop->windowTitle(), QStringLiteral("Velmora v1.4 - [Employees 1.4.94]"));
    // The canvas picture hides while a container is shown. It returns after a disconnect, as the
    // later test checks.
    EXPECT_FALSE(desktop->canvas()->picture()->isVisible());
}

TEST_F(Hosting, MissingMembersAreSkipped)
{
    // The log holds only the four calls FakeAdmin has, and no box appears for the members it
    // lacks.
    desktop->SetObject(QStringLiteral("UserAdmin"));   // the host itself, past the menu's gate
    ASSERT_TRUE(qobject_cast<FakeAdmin *>(dd()));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("connection"), QStringLiteral("user=dbo"),
                                  QStringLiteral("show"), QStringLiteral("gettitle")}));
    EXPECT_EQ(desktop->windowTitle(), QStringLiteral("Velmora v1.4 - [Database Maintenance 1.4.94]"));
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// The box title is the container's title without its version, such as "Database Maintenance". A
// changed container with an unlisted title ("Badges") switches without asking or saving. In
// AnsweredYesSaveFails the save is called but fails, so the old container and caption stay.
struct PromptCase {
    const char *name;
    const char *title;
    bool changed;
    int answer;
    bool saveWorks;
    const char *boxTitle;   // nullptr: no box
    bool stays;
    bool saveCalled;
};

class PromptRule : public Hosting, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptRule, SwitchingModules)
{
    const PromptCase c = GetParam();
    open(QStringLiteral("Employee"), QString::fromLatin1(c.title), c.changed);
    QPointer<QObject> before = dd();
    const QString caption = desktop->windowTitle();
    calls.clear();
    // This sets the reply the next box receives. 6 is the reply of the Yes cases below and 7 of
    // the No cases.
    seam.answer(c.answer);
    config.saveWorks = c.saveWorks;

    desktop->openModule(QStringLiteral("Procedures"));

    if (c.boxTitle) {
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("Update Changes?"));
        EXPECT_EQ(seam.boxes.first().title, QString::fromLatin1(c.boxTitle));
        EXPECT_EQ(seam.boxes.first().style, 4);
    } else {
        EXPECT_TRUE(seam.boxes.isEmpty());
    }
    EXPECT_EQ(calls.contains(QStringLiteral("SaveChanges")), c.saveCalled);
    if (c.stays) {
        EXPECT_EQ(dd(), before.data());
        EXPECT_EQ(desktop->windowTitle(), caption);
    } else {
        // QPointer goes null when the object is deleted, so this proves the old container was
        // destroyed, not merely hidden.
        EXPECT_TRUE(before.isNull());   // the old container is gone
        EXPECT_NE(dd(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptRule, ::testing::Values(
    PromptCase{"Unchanged", "Employees 1.4.94", false, 6, true, nullptr, false, false},
    PromptCase{"AnsweredNo", "Employees 1.4.94", true, 7, true, "Employees", false, false},
    PromptCase{"AnsweredYesSaved", "Employees 1.4.94", true, 6, true, "Employees", false, true},
    PromptCase{"AnsweredYesSaveFails", "Employees 1.4.94", true, 6, false, "Employees", true, true},
    PromptCase{"TrainingSaveFails", "Velmora 1.4.94", true, 6, false, "Velmora", true, true},
    PromptCase{"ProceduresAnsweredNo", "Procedures 1.4.94", true, 7, true, "Procedures", false, false},
    PromptCase{"CompanyAnsweredYes", "Company 1.4.94", true, 6, true, "Company", false, true},
    // User Administration is asked like the others: a changed password is not lost silently.
    PromptCase{"UserAdminSaveFails", "Database Maintenance 1.4.94", true, 6, false, "Database Maintenance", true, true},
    PromptCase{"OtherTitle", "Badges 1.4.94", true, 6, false, nullptr, false, false}),
    testsupport::CaseName());

// File > Exit and Database > Disconnect ask about unsaved edits as the close box does.
struct LeaveCase {
    const char *name;
    bool exit;          // else Disconnect
    int answer;
    bool saveWorks;
    bool leaves;
};

class LeaveRule : public Hosting, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveRule, AsksBeforeLeaving)
{
    const LeaveCase c = GetParam();
    open(QStringLiteral("Employee"), QStringLiteral("Employees 1.4.94"), true);
    QPointer<QObject> before = dd();
    seam.answer(c.answer);
    config.saveWorks = c.saveWorks;

    bool ended = false;
    try {
        if (c.exit)
            desktop->exitCommand();
        else
            desktop->disconnectCommand();
    } catch (const platform::ProgramEnded &) {
        ended = true;
    }

    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("Update Changes?"));
    EXPECT_EQ(seam.boxes.first().style, 4);
    if (c.exit) {
        // Exit ends the program only when the edits are saved or discarded. A failed save after
        // Yes keeps it running.
        EXPECT_EQ(ended, c.leaves);
    } else {
        EXPECT_FALSE(ended);
        EXPECT_EQ(desktop->state().LoggedOn, !c.leaves);
        // Leaving means logged off with the old container destroyed or replaced. A failed save
        // keeps both.
        EXPECT_EQ(before.isNull() || dd() != before.data(), c.leaves);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, LeaveRule, ::testing::Values(
    LeaveCase{"ExitSaved", true, 6, true, true},
    LeaveCase{"ExitSaveFails", true, 6, false, false},
    LeaveCase{"ExitDiscarded", true, 7, true, true},
    LeaveCase{"DisconnectSaved", false, 6, true, true},
    LeaveCase{"DisconnectSaveFails", false, 6, false, false},
    LeaveCase{"DisconnectDiscarded", false, 7, true, true}),
    testsupport::CaseName());

TEST_F(Hosting, ClosingTheWindowKeepsItOpenWhenTheSaveFails)
{
    open(QStringLiteral("Training"), QStringLiteral("Velmora 1.4.94"), true);
    config.saveWorks = false;
    seam.answer(platform::vbYes);
    // close() returns false because the close is refused while the save after Yes fails. The box
    // title "Velmora" comes from the title "Velmora 1.4.94". Answering No afterwards closes
    // without saving.
    EXPECT_FALSE(desktop->close());
    EXPECT_TRUE(desktop->isVisible());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Velmora"));

    config.saveWorks = true;
    seam.answer(platform::vbNo);
    EXPECT_TRUE(desktop->close());
}

TEST_F(Hosting, SameModuleTwiceMakesAFreshContainer)
{
    desktop->openModule(QStringLiteral("Employee"));
    QPointer<QObject> first = dd();
    desktop->openModule(QStringLiteral("Employee"));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(qobject_cast<FakeTab *>(dd()));
    // Reopening the same module destroys the first container and leaves exactly one FakeTab on the
    // canvas.
    EXPECT_EQ(desktop->canvas()->findChildren<FakeTab *>().size(), 1);
}

// A module chosen from the menu replaces the panel without painting the
// window in between (no empty canvas, no panel half built): everything is
// painted once, when the new panel is ready.
TEST_F(Hosting, ChoosingAModulePaintsOnceWhenItIsReady)
{
    desktop->openModule(QStringLiteral("Employee"));
    QApplication::processEvents();
    QPointer<QObject> before = dd();

    // The log records paints from here on. Alt+M opens the Module menu and P picks Procedures from
    // it. Right after the key press neither the canvas nor the new panel may have painted.
    testing_support::PaintLog log;
    QTest::keyClick(desktop.get(), Qt::Key_M, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "the Module menu did not open";
    QTest::keyClick(menu, Qt::Key_P);

    auto *panel = qobject_cast<QWidget *>(dd());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(before.isNull());
    EXPECT_FALSE(log.painted(desktop->canvas())) << "the window was painted while the module was changing";
    EXPECT_FALSE(log.painted(panel)) << "the panel was painted before it was ready";

    // The loop waits up to about a second for the panel's first paint, then 20 ms more so a second
    // paint would be caught. The panel must paint once and the canvas at most once.
    for (int i = 0; i < 100 && !log.painted(panel); ++i) QTest::qWait(10);
    QTest::qWait(20);
    EXPECT_EQ(log.times(panel), 1);
    EXPECT_LE(log.times(desktop->canvas()), 1);
}

TEST_F(Hosting, ModuleWithoutItsLibraryLeavesEverythingAsItWas)
{
    open(QStringLiteral("Employee"), QStringLiteral("Employees 1.4.94"), true);
    QPointer<QObject> before = dd();
    const QString caption = desktop->windowTitle();
    calls.clear();

    // Company has no registered library. The shell shows the unavailable text and keeps the old
    // container and caption. getChanged is not called, so nobody is asked about edits that would
    // not be lost.
    desktop->openModule(QStringLiteral("Company"));

    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, shell::PanelHost::notAvailableText());
    EXPECT_EQ(dd(), before.data());
    EXPECT_EQ(desktop->windowTitle(), caption);
    EXPECT_FALSE(calls.contains(QStringLiteral("getChanged")));   // nothing asked, nothing lost
}

// The container fills the client area (below the menu, above the status bar)
// at every size; a window smaller than the container's minimum scrolls.
struct FillCase {
    // An empty window size means maximised. minimum is forced on the container, and scrolls says
    // whether a scroll bar must appear.
    const char *name;
    QSize window;       // empty: maximised
    QSize minimum;      // the container's minimum size
    bool scrolls;
};

class FillRule : public Hosting, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRule, ContainerFillsTheClientArea)
{
    const FillCase c = GetParam();
    desktop->openModule(QStringLiteral("Employee"));
    auto *w = qobject_cast<QWidget *>(dd());
    ASSERT_TRUE(w);
    w->setMinimumSize(c.minimum);
    if (c.window.isEmpty()) {
        desktop->showMaximized();
    } else {
        desktop->showNormal();
        desktop->resize(c.window);
    }
    QApplication::processEvents();

    QScrollArea *view = desktop->canvasView();
    // This is the viewport's rectangle in desktop coordinates. It must sit just below the menu bar
    // and at the left edge, and reach the status bar once a visible horizontal scroll bar is
    // counted.
    const QRect seen(view->viewport()->mapTo(desktop.get(), QPoint(0, 0)), view->viewport()->size());
    EXPECT_EQ(seen.top(), desktop->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(seen.bottom() + (view->horizontalScrollBar()->isVisible()
                                   ? view->horizontalScrollBar()->height() : 0),
              desktop->statusBar()->geometry().top() - 1);
    EXPECT_EQ(seen.left(), 0);
    // The container is the viewport's size grown to its minimum. For example, at 640×480 the
    // viewport is smaller than 760×520, so the container is 760×520 and scroll bars appear.
    EXPECT_EQ(w->size(), seen.size().expandedTo(c.minimum));
    EXPECT_EQ(view->verticalScrollBar()->isVisible() || view->horizontalScrollBar()->isVisible(), c.scrolls);
    if (c.scrolls) {
        // The container's far corner can be brought into view.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        const QPoint corner = w->mapTo(view->viewport(), QPoint(w->width() - 1, w->height() - 1));
        EXPECT_TRUE(view->viewport()->rect().contains(corner));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FillRule, ::testing::Values(
    FillCase{"Larger", QSize(1000, 750), QSize(0, 0), false},
    FillCase{"Tall", QSize(1280, 1000), QSize(0, 0), false},
    FillCase{"Maximised", QSize(), QSize(0, 0), false},
    FillCase{"SmallerThanThePanel", QSize(640, 480), QSize(760, 520), true},
    FillCase{"MaximisedPanelFits", QSize(), QSize(600, 400), false}),
    testsupport::CaseName());

TEST_F(Hosting, DisconnectRemovesAnUnchangedContainerWithoutAsking)
{
    open(QStringLiteral("Employee"), QStringLiteral("Employees 1.4.94"), false);
    const QString caption = desktop->windowTitle();
    // With no changes there is no box and the container goes at once. The caption keeps the last
    // module's name while the picture shows again.
    desktop->disconnectCommand();
    EXPECT_EQ(dd(), nullptr);
    EXPECT_TRUE(seam.boxes.isEmpty());
    EXPECT_EQ(desktop->windowTitle(), caption);
    EXPECT_TRUE(desktop->canvas()->picture()->isVisible());
}

// --- the administration container's gate ---

class AdminGate : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        registerFakes();
        calls.clear();
        showInAppDir();
        path = prepareIniWithDb();
        // A real database with user clerk holding DBAADM at access level 2. The fakes are
        // registered so an opened administration module can be seen.
        addUser(path, QStringLiteral("clerk"), QStringLiteral("pw-clerk"), {{QStringLiteral("DBAADM"), 2}});
    }
    void login(const QString &user, const QString &pw)
    {
        loginWith(user, pw);
        // The scripted answers fill the login form that connectCommand shows. The assertion stops
        // the test if the login failed.
        desktop->connectCommand();
        ASSERT_TRUE(desktop->state().LoggedOn);
    }
    QString path;
};

TEST_F(AdminGate, OpensForAccessTwo)
{
    login(QStringLiteral("clerk"), QStringLiteral("pw-clerk"));
    desktop->openModule(QStringLiteral("UserAdmin"));
    EXPECT_TRUE(qobject_cast<FakeAdmin *>(desktop->canvas()->container()));
    EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(AdminGate, RightIsCheckedAgainWhenOpening)
{
    login(QStringLiteral("clerk"), QStringLiteral("pw-clerk"));
    ASSERT_TRUE(enabled("mUserAdmin"));
    // The right is taken away while the menu still offers the item.
    exec(path, QStringLiteral("UPDATE tblUserAccess SET Access = 1 WHERE Username = 'clerk'"));
    desktop->openModule(QStringLiteral("UserAdmin"));
    EXPECT_EQ(desktop->canvas()->container(), nullptr);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes.first().prompt.startsWith(QStringLiteral("You do not have permission")));
}

TEST_F(AdminGate, NobodyLoggedOnGetsNothing)
{
    ASSERT_TRUE(desktop->ConnectToDB());
    // ConnectToDB connects without a login, so LoggedOn stays false. A user name left in the state
    // must not open anything or reach any fake member.
    desktop->state().CurrentUser = QStringLiteral("dbo");   // left over, not logged on
    desktop->openModule(QStringLiteral("UserAdmin"));
    EXPECT_EQ(desktop->canvas()->container(), nullptr);
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace

#include "test_panelhost.moc"
