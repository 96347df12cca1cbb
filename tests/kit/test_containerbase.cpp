// The container contract: the access pass, getChanged and SaveChanges over
// panels reached through the typed interface.
#include "kit/containerbase.h"
#include "data/schema.h"
#include "kit/shared.h"
#include "kit/tabstrip.h"
#include "tests/support/paintlog.h"
#include "tests/support/printqt.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/templatedb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;
using namespace kit;
namespace {
class Recorder : public QWidget, public kit::PanelApi {
    Q_OBJECT
public:
    QStringList calls;
    void setPermissions(const QVariant &v) override { calls << "perm:" + v.toString(); }
    void setAppDir(const QString &) override {}
    void connection(const db::ConnectionPtr &) override {}
    QVariant setControl() override { calls << "load"; return {}; }
    bool getChanged() const override { return changed; }
    void SaveChanges() override { calls << "save"; changed = false; }
    void reset() override {}
    bool changed = false;
};

class TwoTabs : public kit::ContainerBase {
public:
    TwoTabs() : ContainerBase("Company", "Company 1.4.94")
    {
        addTab(a, "A", "QCOTCO");
        addTab(b, "B", "QCOTDE");
    }
    Recorder *a = new Recorder, *b = new Recorder;
};
} // namespace

TEST(ContainerContract, AccessPassSelectsFirstAllowedTab)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    const db::ConnectionPtr conn = testing_support::openTemplateCopy(dir);
    ASSERT_TRUE(conn);
    testing_support::addUser(*conn, "amy", "x", {{"QCOTDE", 1}});

    struct Case { const char *user; QStringList a, b; int current; };
    for (const Case &c : {Case{"amy", {"perm:0"}, {"perm:1", "load"}, 1}, Case{"dbo", {"perm:2", "load"}, {"perm:2"}, 0},
                          Case{"nobody", {"perm:0"}, {"perm:0"}, 0}}) {
        TwoTabs t;
        t.connection(conn);
        t.User(c.user);
        t.show();
        EXPECT_EQ(t.a->calls, c.a) << c.user;
        EXPECT_EQ(t.b->calls, c.b) << c.user;
        EXPECT_EQ(t.tabs()->currentIndex(), c.current) << c.user;
        EXPECT_EQ(t.tabs()->isTabEnabled(0), QString(c.user) == "dbo") << c.user;
    }

    TwoTabs t;
    t.connection(conn);
    t.User("dbo");
    t.show();
    t.b->changed = true;
    EXPECT_TRUE(t.getChanged());
    t.SaveChanges();
    EXPECT_EQ(t.a->calls.last(), "load");
    EXPECT_EQ(t.b->calls.last(), "save");
    EXPECT_FALSE(t.getChanged());
    EXPECT_EQ(t.gettitle(), "Company 1.4.94");
}

// Rights read while another program holds the file locked are unknown, not
// none: the user is told once, the tabs stay off, and the user's next click
// in the container reads them again; a read that fails again says so again.
TEST(ContainerContract, RightsThatCouldNotBeReadAreReadAgainAtTheNextClick)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    const db::ConnectionPtr conn = testing_support::openTemplateCopy(dir);
    ASSERT_TRUE(conn);
    testing_support::addUser(*conn, "amy", "x", {{"QCOTCO", 1}, {"QCOTDE", 2}});
    ASSERT_TRUE(conn->execute(QStringLiteral("PRAGMA busy_timeout = 0")));   // no wait for the lock
    const db::ConnectionPtr other = db::Connection::open(dir.filePath(QStringLiteral("test.mde")), nullptr);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->execute(QStringLiteral("BEGIN EXCLUSIVE")));

    TwoTabs t;
    t.connection(conn);
    t.User("amy");
    t.resize(400, 300);
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const QString told = kit::accessUnknownText(QStringLiteral("database is locked"));
    EXPECT_EQ(seam.prompts(), QStringList{told}) << "one box for the pass, not one per screen";
    EXPECT_TRUE(t.accessUnknown());
    EXPECT_EQ(t.accessValues(), (QStringList{"0", "0"})) << "unknown grants nothing";
    EXPECT_FALSE(t.tabs()->isTabEnabled(0));
    EXPECT_FALSE(t.tabs()->isTabEnabled(1));
    EXPECT_EQ(t.a->calls, QStringList{"perm:0"});
    EXPECT_EQ(t.b->calls, QStringList{"perm:0"});

    // Still locked: the click reads again, and says so again.
    seam.clear();
    QTabBar *bar = t.tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.prompts(), QStringList{told});
    EXPECT_FALSE(t.tabs()->isTabEnabled(1));

    // The lock has ended: the next key or click finds the rights, the first
    // allowed tab opens and its panel is told its right.
    ASSERT_TRUE(other->execute(QStringLiteral("ROLLBACK")));
    seam.clear();
    QTest::keyClick(&t, Qt::Key_Shift);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seam.prompts().isEmpty());
    EXPECT_FALSE(t.accessUnknown());
    EXPECT_EQ(t.accessValues(), (QStringList{"1", "2"}));
    EXPECT_TRUE(t.tabs()->isTabEnabled(0));
    EXPECT_TRUE(t.tabs()->isTabEnabled(1));
    EXPECT_EQ(t.tabs()->currentIndex(), 0);
    EXPECT_EQ(t.a->calls, (QStringList{"perm:0", "perm:0", "perm:1", "load"}));
    EXPECT_EQ(t.b->calls, (QStringList{"perm:0", "perm:0", "perm:2"}));

    // Known now: a click reads nothing more.
    seam.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.tabs()->currentIndex(), 1);
    EXPECT_EQ(t.a->calls.size(), 4);
    EXPECT_EQ(t.b->calls, (QStringList{"perm:0", "perm:0", "perm:2", "load"}));
}

namespace {
// What the panels of a Parted container did as it went.
struct PartingLog {
    std::function<void(SharedModule &)> atEnd;   // run by each panel's destructor
    QStringList heard;                           // record changes a panel was told of
    int lateMade = 0;                            // panels of the tab never shown
};

// A panel that still uses its module on its way out, as one whose widgets
// say something while they go would; the first one also announces a record.
class Parting : public kit::PanelBase {
public:
    Parting(SharedModule &m, PartingLog &log, bool announces, QWidget *parent = nullptr)
        : PanelBase(m, parent), log_(log), announces_(announces), edit(new QLineEdit(this)),
          save(new QPushButton(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(save);
        section_ = addSection(save);
        section_->addField(edit);
    }
    ~Parting() override
    {
        log_.atEnd(module());
        if (announces_) announce(QStringLiteral("employee"), 7);
    }
    void recordChanged(const QString &what, const QVariant &key) override
    {
        log_.heard << what + QLatin1Char('=') + key.toString();
    }
    QLineEdit *edit;
    QPushButton *save;

protected:
    void load() override
    {
        section_->beginLoad();
        edit->setText(QStringLiteral("stored"));
        section_->endLoad();
    }

private:
    PartingLog &log_;
    bool announces_;
    EditSection *section_;
};

// Two loaded panels, the second made on its tab's first showing, and a third
// tab never shown.
class Parted : public kit::ContainerBase {
public:
    explicit Parted(PartingLog &log) : ContainerBase("Company", "Company 1.4.94")
    {
        addTab(new Parting(module(), log, true), "A", "QCOTCO");
        addLazyTab(tabs(), "B", "QCOTDE", [this, &log](QWidget *page) { return new Parting(module(), log, false, page); });
        addLazyTab(tabs(), "C", "QCOTJT", [this, &log](QWidget *page) {
            ++log.lateMade;
            return new Parting(module(), log, false, page);
        });
    }
};
} // namespace

// The container owns its module and the panels it made use it to their end:
// they go while it still holds the connection and its title, no tab is made
// and no record change is passed between panels half gone on the way out,
// and afterwards nothing holds the connection.
TEST(ContainerContract, PanelsGoBeforeTheirModule)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    const db::ConnectionPtr conn = testing_support::openTemplateCopy(dir);
    ASSERT_TRUE(conn);
    struct End { long held; QString title; bool sameFile; };
    QList<End> ends;
    PartingLog log;
    log.atEnd = [&](SharedModule &m) {
        // The test's own count first: it drops when the module was gone.
        End e{conn.use_count(), QString(), false};
        if (e.held > 1) {
            e.title = m.appTitle();
            e.sameFile = m.connection() == conn;
            m.msg(QStringLiteral("Closing"));
        }
        ends << e;
    };
    auto parted = std::make_unique<Parted>(log);
    parted->User("dbo");
    parted->connection(conn);
    parted->resize(600, 400);
    parted->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parted.get()));
    parted->tabs()->setCurrentIndex(1);
    const QList<Parting *> made = parted->findChildren<Parting *>();
    ASSERT_EQ(made.size(), 2);
    for (Parting *p : made) {
        ASSERT_TRUE(p->isInitialized());
        QTest::mouseClick(p->save, Qt::LeftButton);   // Edit
        p->edit->setFocus();
        QTest::keyClicks(p->edit, QStringLiteral(" typed"));
        ASSERT_TRUE(p->getChanged());
    }
    ASSERT_TRUE(parted->getChanged());
    const long held = conn.use_count();
    ASSERT_GT(held, 1) << "the container's module holds the connection";

    log.heard.clear();
    parted.reset();
    ASSERT_EQ(ends.size(), 2);
    for (const End &e : ends) {
        EXPECT_EQ(e.held, held) << "a panel outlived its module";
        EXPECT_EQ(e.title, "Company");
        EXPECT_TRUE(e.sameFile);
    }
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_EQ(seam.boxes.at(0).title, "Company");
    EXPECT_EQ(conn.use_count(), 1) << "the connection outlived the container";
    EXPECT_EQ(log.lateMade, 0) << "a tab never shown was made on the way out";
    EXPECT_EQ(log.heard, QStringList()) << "a record change was passed on the way out";
}

// A label's new text asks every layout above it for a pass; the strip's
// frame and tabs stay as they were and are not painted again, while a pass
// that moves the pages paints the frame anew.
TEST(TabStrip, PaintsItsFrameOnlyWhenItsPagesMove)
{
    kit::TabStrip strip;
    auto *page = new QWidget;
    auto *label = new QLabel(QStringLiteral("Smith, Ann"), page);
    (new QVBoxLayout(page))->addWidget(label);
    strip.addTab(page, QStringLiteral("Employee Public"));
    strip.resize(600, 400);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QTest::qWait(50);

    testing_support::PaintLog log;
    label->setText(QStringLiteral("Jones, Robert Allan"));
    QTest::qWait(50);
    EXPECT_TRUE(log.painted(label));
    EXPECT_FALSE(log.painted(strip.tabBar())) << "the tabs were painted again";
    EXPECT_FALSE(log.region(&strip).contains(QPoint(strip.width() - 2, strip.height() - 2)))
        << "the frame was painted again";

    log.clear();
    strip.setTabPosition(QTabWidget::South);
    QTest::qWait(50);
    EXPECT_TRUE(log.region(&strip).contains(QPoint(strip.width() - 2, strip.height() - 2)))
        << "the pages moved and the frame stayed where it was";
}

// The pages stand under the tabs with no frame drawn around them: the
// strip's edges beside and below a page show the window's own colour.
TEST(TabStrip, DrawsNoFrameAroundItsPages)
{
    kit::TabStrip strip;
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(new QLabel(QStringLiteral("Smith, Ann")));
    strip.addTab(page, QStringLiteral("Employee Public"));
    strip.resize(600, 400);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    const QImage shot = strip.grab().toImage();
    const QColor window = strip.palette().color(QPalette::Window);
    const int middle = (page->geometry().top() + page->geometry().bottom()) / 2;
    for (const QPoint &edge : {QPoint(0, middle), QPoint(strip.width() - 1, middle),
                               QPoint(strip.width() / 2, strip.height() - 1)})
        EXPECT_EQ(shot.pixelColor(edge), window) << "a frame at " << edge.x() << "," << edge.y();
}

#include "test_containerbase.moc"
