// The container contract: the access pass, getChanged and SaveChanges over
// panels reached through the typed interface.
#include "kit/containerbase.h"
#include "data/schema.h"
#include "kit/shared.h"
#include "kit/tabstrip.h"
#include "tests/support/paintlog.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/templatedb.h"

#include <QLabel>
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
    TwoTabs(SharedModule &m) : ContainerBase(m, "Company 1.4.94")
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
    SharedModule m("Company");
    m.setConnection(testing_support::openTemplateCopy(dir));
    ASSERT_TRUE(m.connection());
    testing_support::addUser(*m.connection(), "amy", "x", {{"QCOTDE", 1}});

    struct Case { const char *user; QStringList a, b; int current; };
    for (const Case &c : {Case{"amy", {"perm:0"}, {"perm:1", "load"}, 1}, Case{"dbo", {"perm:2", "load"}, {"perm:2"}, 0},
                          Case{"nobody", {"perm:0"}, {"perm:0"}, 0}}) {
        TwoTabs t(m);
        t.User(c.user);
        t.show();
        EXPECT_EQ(t.a->calls, c.a) << c.user;
        EXPECT_EQ(t.b->calls, c.b) << c.user;
        EXPECT_EQ(t.tabs()->currentIndex(), c.current) << c.user;
        EXPECT_EQ(t.tabs()->isTabEnabled(0), QString(c.user) == "dbo") << c.user;
    }

    TwoTabs t(m);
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
