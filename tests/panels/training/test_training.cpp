// The training container: the access pass over its six screens with whole
// main tabs switched off, a main tab coming back as it was left, and the fixed
// order of setAppDir and SaveChanges. The reload between the trainer panels
// that show the trainer companies is driven with the real panels in
// trainers/test_trainertree.cpp.
#include "trainingfixture.h"

#include "panels/training/trainingpanes.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "panels/training/trainerfactory.h"
#include "panels/training/training.h"
#include "platform/registry.h"
#include "tests/support/clicks.h"
#include "tests/support/openasshell.h"
#include "tests/support/scriptedseam.h"
#include "kit/boundwrite.h"
#include "kit/keyedlist.h"
#include "platform/maskededit.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

// Every call the container makes on a trainer panel, in order.
QStringList callLog;

// A trainer panel on the kit's contract; reset() is the panel's Initialized = false.
class RecordingTrainer : public kit::PanelBase {
public:
    RecordingTrainer(kit::SharedModule &module, training::TrainerKind kind, QWidget *parent)
        : PanelBase(module, parent), name(training::trainerCaption(kind))
    {
    }
    void connection(const db::ConnectionPtr &) override {}
    void setAppDir(const QString &) override { log("setAppDir"); }
    void setPermissions(const QVariant &v) override { perms = v.toString(); }
    QVariant setControl() override { log("setControl"); return {}; }
    bool getChanged() const override { callLog << name + QStringLiteral(".getChanged"); return changed; }
    void SaveChanges() override { log("SaveChanges"); }
    void reset() override { log("setInitialized(false)"); }

    void log(const char *what) { callLog << name + QLatin1Char('.') + QLatin1String(what); }
    QString name;
    QString perms;
    bool changed = false;

protected:
    void load() override {}
};

class TrainingTest : public TrainingFixture {
protected:
    void SetUp() override
    {
        TrainingFixture::SetUp();
        seedTraining();
        training::setTrainerPanelFactory(
            [](kit::SharedModule &module, training::TrainerKind kind, QWidget *parent) -> kit::PanelBase * {
                return new RecordingTrainer(module, kind, parent);
            });
        callLog.clear();
    }
    void TearDown() override
    {
        training::setTrainerPanelFactory(nullptr);
        TrainingFixture::TearDown();
    }

    // Created and driven as the shell does it.
    std::unique_ptr<training::Training> open()
    {
        registerTrainingPanes();
        return testing_support::openAsShell<training::Training>(QStringLiteral("coachlib.training"), conn,
                                                             QStringLiteral("ann"));
    }

    static RecordingTrainer *rec(training::Training &t, training::TrainerKind k)
    {
        return static_cast<RecordingTrainer *>(t.trainer(k));
    }
    static QStringList only(const QString &suffix)
    {
        QStringList out;
        for (const QString &c : callLog)
            if (c.contains(suffix)) out << c;
        return out;
    }
};

TEST_F(TrainingTest, AccessPassSwitchesTabsAndLoadsTheFirstAllowedPanel)
{
    struct Case {
        const char *name;
        int access[6];              // QTRTBE, QTRTBG, QTRTIN, QTRTEX, QTRTVI, QTRTCP; -1: no row
        bool mainOn[2];
        int mainCurrent;
        bool byEmployee, byGroup;   // panels loaded
        const char *trainerCalls;   // setControl calls on trainer panels (each made with its kind)
    };
    const Case cases[] = {
        {"all", {2, 2, 2, 2, 2, 2}, {true, true}, 0, true, false, ""},
        {"computer only", {0, -1, 0, 0, 0, 1}, {false, true}, 1, false, false, "Computer.setControl"},
        {"group only", {0, 2, 0, -1, 0, 0}, {true, false}, 0, false, true, ""},
        {"nothing", {0, 0, 0, 0, 0, 0}, {false, false}, 0, false, false, ""},
        {"internal and video", {0, 0, 1, 0, 1, 0}, {false, true}, 1, false, false, "Internal.setControl"},
        {"external only", {0, 0, 0, 2, 0, 0}, {false, true}, 1, false, false, "External.setControl"},
    };
    const char *screens[] = {"QTRTBE", "QTRTBG", "QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = 'ann'"));
        for (int i = 0; i < 6; ++i)
            if (c.access[i] >= 0) grant(QString::fromLatin1(screens[i]), c.access[i]);
        callLog.clear();
        auto t = open();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->mainTab()->isTabEnabled(0), c.mainOn[0]);
        EXPECT_EQ(t->mainTab()->isTabEnabled(1), c.mainOn[1]);
        if (c.mainOn[0] || c.mainOn[1]) {
            EXPECT_EQ(t->mainTab()->currentIndex(), c.mainCurrent);
        }
        for (int i = 0; i < 2; ++i) EXPECT_EQ(t->trainByTab()->isTabEnabled(i), c.access[i] > 0) << screens[i];
        for (int i = 0; i < 4; ++i) EXPECT_EQ(t->trainersTab()->isTabEnabled(i), c.access[i + 2] > 0) << screens[i + 2];
        EXPECT_EQ(t->empTrain()->isInitialized(), c.byEmployee);
        // The group and trainer panels are made only when their tab is shown.
        EXPECT_EQ(t->groupTrain() != nullptr, c.byGroup);
        if (t->groupTrain()) {
            EXPECT_TRUE(t->groupTrain()->isInitialized());
        }
        int made = 0;
        for (auto k : {training::TrainerKind::Internal, training::TrainerKind::External, training::TrainerKind::Video,
                       training::TrainerKind::Computer})
            made += rec(*t, k) != nullptr;
        EXPECT_EQ(made, QString::fromLatin1(c.trainerCalls).isEmpty() ? 0 : 1);
        // A panel may be told to load twice on the way; loading is idempotent.
        QStringList loads = only(QStringLiteral(".setControl"));
        loads.removeDuplicates();
        EXPECT_EQ(loads.join(QLatin1Char(',')), QString::fromLatin1(c.trainerCalls));
        // A panel made later gets the access value of the pass.
        if (c.access[1] > 0) {
            t->mainTab()->setCurrentIndex(0);
            t->trainByTab()->setCurrentIndex(1);
            ASSERT_TRUE(t->groupTrain());
            EXPECT_EQ(t->groupTrain()->perms(), QString::number(c.access[1]));
        }
        if (c.access[5] > 0) {
            t->mainTab()->setCurrentIndex(1);
            t->trainersTab()->setCurrentIndex(3);
            ASSERT_TRUE(rec(*t, training::TrainerKind::Computer));
            EXPECT_EQ(rec(*t, training::TrainerKind::Computer)->perms, QString::number(c.access[5]));
        }
        EXPECT_TRUE(seam.boxes.isEmpty());
    }
}

TEST_F(TrainingTest, ChangesAreReadFromAllPanelsAndSavedInTheFixedOrder)
{
    for (const char *s : {"QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP"}) grant(QString::fromLatin1(s), 2);
    auto t = open();
    ASSERT_TRUE(t);
    // The panel shown is made and told the folder; the others as they are shown.
    EXPECT_EQ(only(QStringLiteral("setAppDir")).join(QLatin1Char(',')), QStringLiteral("Internal.setAppDir"));
    callLog.clear();
    EXPECT_FALSE(platform::late::get(t.get(), "getChanged").toBool());
    EXPECT_EQ(callLog.size(), 1) << "a panel not made yet has no changes";
    for (int tab : {3, 1, 2}) t->trainersTab()->setCurrentIndex(tab);
    EXPECT_EQ(only(QStringLiteral("setAppDir")).join(QLatin1Char(',')),
              QStringLiteral("Computer.setAppDir,External.setAppDir,Video.setAppDir"));
    callLog.clear();
    EXPECT_FALSE(platform::late::get(t.get(), "getChanged").toBool());
    EXPECT_EQ(callLog.size(), 4);   // every trainer panel asked
    for (auto k : {training::TrainerKind::Computer, training::TrainerKind::Internal, training::TrainerKind::External})
        rec(*t, k)->changed = true;
    EXPECT_TRUE(platform::late::get(t.get(), "getChanged").toBool());
    callLog.clear();
    platform::late::call(t.get(), "SaveChanges");
    EXPECT_EQ(only(QStringLiteral("SaveChanges")).join(QLatin1Char(',')),
              QStringLiteral("External.SaveChanges,Internal.SaveChanges,Computer.SaveChanges"));
}

// The seam of the fixture, also noting at each box whether a panel is shown.
class WatchingSeam : public testing_support::ScriptedSeam {
public:
    int messageBox(const QString &prompt, int style, const QString &title) override
    {
        shown << (watched && watched->isVisible());
        return ScriptedSeam::messageBox(prompt, style, title);
    }
    QWidget *watched = nullptr;
    QList<bool> shown;
};

void clickTab(QTabWidget *strip, int index)
{
    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(index).center());
}

// A main tab the user comes back to shows its sub-tab as it was left: the
// employee tree is not read again (an employee stored meanwhile shows once By
// Employee is chosen anew), nor is the internal trainers' panel loaded again.
TEST_F(TrainingTest, AMainTabComesBackAsItWasLeft)
{
    for (const char *s : {"QTRTBE", "QTRTBG", "QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP"})
        grant(QString::fromLatin1(s), 2);
    auto t = open();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->mainTab()->currentIndex(), 0);
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
                        "VALUES ('E9', 'Zimmer', 'Zoe', 'Z', 0)"));
    const auto listed = [&t] {
        return !t->empTrain()->tree()->findItems(QStringLiteral("Zimmer"), Qt::MatchStartsWith).isEmpty();
    };
    ASSERT_FALSE(listed());
    clickTab(t->mainTab(), 1);
    ASSERT_TRUE(rec(*t, training::TrainerKind::Internal));
    callLog.clear();

    clickTab(t->mainTab(), 0);
    EXPECT_EQ(t->trainByTab()->currentIndex(), 0);
    EXPECT_FALSE(listed()) << "the tree as it was left";
    clickTab(t->mainTab(), 1);
    EXPECT_EQ(t->trainersTab()->currentIndex(), 0);
    EXPECT_EQ(only(QStringLiteral(".setControl")), QStringList()) << "the internal trainers as they were left";

    clickTab(t->mainTab(), 0);
    clickTab(t->trainByTab(), 1);
    clickTab(t->trainByTab(), 0);
    EXPECT_TRUE(listed()) << "By Employee chosen anew reads the tree again";
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// Without the internal trainers the access pass leaves the trainer tabs on
// the first one allowed: the Trainers tab, shown, loads that one (its page
// stayed empty before).
TEST_F(TrainingTest, TheTrainersTabLoadsItsFirstAllowedTrainerTab)
{
    for (const char *s : {"QTRTBE", "QTRTEX"}) grant(QString::fromLatin1(s), 2);
    auto t = open();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->mainTab()->currentIndex(), 0);
    ASSERT_EQ(t->trainersTab()->currentIndex(), 1) << "left there by the access pass";
    callLog.clear();
    clickTab(t->mainTab(), 1);
    EXPECT_EQ(t->trainersTab()->currentIndex(), 1);
    ASSERT_TRUE(rec(*t, training::TrainerKind::External));
    EXPECT_EQ(only(QStringLiteral(".setControl")), QStringList{QStringLiteral("External.setControl")});
    QApplication::processEvents();
    EXPECT_TRUE(rec(*t, training::TrainerKind::External)->isVisible());
}

// A user allowed none of the six screens: no panel is made or loaded, and
// the main tabs stay as the access pass left them.
TEST_F(TrainingTest, NothingAllowedLoadsNothingAndMovesNoTab)
{
    auto t = open();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->mainTab()->isTabEnabled(0));
    EXPECT_FALSE(t->mainTab()->isTabEnabled(1));
    EXPECT_EQ(t->mainTab()->currentIndex(), 1) << "where disabling the first tab moved it";
    EXPECT_FALSE(t->empTrain()->isInitialized());
    EXPECT_FALSE(t->groupTrain());
    EXPECT_EQ(callLog, QStringList());
}

// Edits left open on a tab the user went away from are saved when the user
// leaves the module: the panel that saves is brought to the front first, so
// its prompts speak of what the screen shows, and edits a save refused are
// on the screen as the message says.
TEST_F(TrainingTest, ASaveOfEditsOnAnotherTabShowsThePanelThatSaves)
{
    for (const char *s : {"QTRTBE", "QTRTBG", "QTRTIN"}) grant(QString::fromLatin1(s), 2);
    auto t = open();
    ASSERT_TRUE(t);
    WatchingSeam watch;

    // A record of the employee training edited, then the trainers shown.
    training::EmpTrain *byEmployee = t->empTrain();
    const auto selectRecord = [byEmployee] {
        for (int i = 0; i < byEmployee->tree()->topLevelItemCount(); ++i)
            byEmployee->fillEmployee(byEmployee->tree()->topLevelItem(i));
        QTreeWidgetItem *record = nullptr;
        for (QTreeWidgetItemIterator it(byEmployee->tree()); *it && !record; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("_4")) record = *it;
        if (record) byEmployee->tree()->setCurrentItem(record);
        return record != nullptr;
    };
    ASSERT_TRUE(selectRecord());
    watch.answer(platform::vbYes);   // "You're about to edit"
    QTest::mouseClick(byEmployee->editButton(), Qt::LeftButton);
    ASSERT_TRUE(byEmployee->isEditing());
    byEmployee->infoComment()->setFocus();
    QTest::keyClicks(byEmployee->infoComment(), QStringLiteral("late"));
    clickTab(t->mainTab(), 1);
    ASSERT_FALSE(byEmployee->isVisible());
    exec(QStringLiteral("UPDATE tblTrainingDetail SET Comment = 'theirs' WHERE TrainingDetailID = 4"));

    watch.clear();
    watch.shown.clear();
    watch.watched = byEmployee;
    watch.answer(platform::vbYes);   // "You are about to save changes"
    platform::late::call(t.get(), "SaveChanges");
    EXPECT_EQ(watch.prompts(), (QStringList{"You are about to save changes to this training record, are you sure?",
                                            kit::changedElsewhereMessage()}));
    EXPECT_EQ(watch.shown, (QList<bool>{true, true}));
    EXPECT_TRUE(byEmployee->isVisible());
    EXPECT_TRUE(byEmployee->isEditing());
    EXPECT_EQ(byEmployee->infoComment()->toPlainText(), QStringLiteral("late"));
    QTest::mouseClick(byEmployee->deleteButton(), Qt::LeftButton);   // Cancel

    // A group put together on the second sub-tab, then the trainers shown:
    // the group comes back on its own sub-tab, not the first one.
    clickTab(t->mainTab(), 0);
    clickTab(t->trainByTab(), 1);
    training::GroupTrain *group = t->groupTrain();
    ASSERT_TRUE(group);
    const auto found = group->procedureList()->findItems(QStringLiteral("Forklift "), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    group->procedureList()->setCurrentItem(found.first());
    group->trainer()->setCurrentIndex(0);
    group->dateQualified()->setText(QStringLiteral("03/15/2004"));
    group->dateLeft();
    testing_support::clickRow(group->employeeList(), 0);
    group->employeeClicked();
    group->moveIn();
    ASSERT_TRUE(group->getChanged());
    clickTab(t->mainTab(), 1);
    ASSERT_FALSE(group->isVisible());
    exec(QStringLiteral("DELETE FROM tblProcedure WHERE ProcedureID = 'P2'"));

    watch.clear();
    watch.shown.clear();
    watch.watched = group;
    platform::late::call(t.get(), "SaveChanges");
    EXPECT_EQ(watch.prompts(), QStringList{"This procedure was removed elsewhere, so the group was not saved."});
    EXPECT_EQ(watch.shown, QList<bool>{true});
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(group->getChanged());

    // Both: the record's save refused, the group's stored. What is left on the
    // screen is the record whose edits were kept, not the last panel saved.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal) "
                        "VALUES ('P2', 'Forklift', 'E', 24)"));
    clickTab(t->trainByTab(), 0);
    ASSERT_TRUE(byEmployee->isVisible());
    ASSERT_TRUE(selectRecord());
    watch.answer(platform::vbYes);   // "You're about to edit"
    QTest::mouseClick(byEmployee->editButton(), Qt::LeftButton);
    ASSERT_TRUE(byEmployee->isEditing());
    byEmployee->infoComment()->setFocus();
    QTest::keyClicks(byEmployee->infoComment(), QStringLiteral("later"));
    clickTab(t->mainTab(), 1);
    ASSERT_TRUE(group->getChanged());
    exec(QStringLiteral("UPDATE tblTrainingDetail SET Comment = 'theirs again' WHERE TrainingDetailID = 4"));
    watch.clear();
    watch.answer(platform::vbYes);   // "You are about to save changes"
    platform::late::call(t.get(), "SaveChanges");
    EXPECT_EQ(watch.prompts(), (QStringList{"You are about to save changes to this training record, are you sure?",
                                            kit::changedElsewhereMessage()}));
    EXPECT_FALSE(group->getChanged());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail WHERE GroupId IS NOT NULL")).toInt(), 1);
    EXPECT_TRUE(byEmployee->isVisible());
    EXPECT_TRUE(byEmployee->isEditing());
}

TEST_F(TrainingTest, TitleLetsTheShellAskAboutChanges)
{
    auto t = open();
    ASSERT_TRUE(t);
    EXPECT_TRUE(platform::late::get(t.get(), "gettitle").toString().startsWith(QLatin1String("Velmora ")));
}

TEST(TrainerFactory, StandInsUntilTheTrainerPanelsAreBuiltIn)
{
    training::setTrainerPanelFactory(nullptr);
    kit::SharedModule module{training::Training::kBoxTitle};
    std::unique_ptr<kit::PanelBase> p(training::createTrainerPanel(module, training::TrainerKind::Video, nullptr));
    ASSERT_TRUE(p);
    QSignalSpy announced(p.get(), &kit::PanelBase::announced);
    p->setPermissions(QStringLiteral("2"));
    p->setControl();
    p->SaveChanges();
    EXPECT_FALSE(p->getChanged());
    EXPECT_EQ(announced.count(), 0) << "a stand-in saves nothing the others would show";
}

} // namespace
