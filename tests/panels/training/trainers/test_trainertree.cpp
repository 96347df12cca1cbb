// The trainer trees of the four panels, what a first showing selects and
// shows, access 1, Cancel, and the container's reload rule between the
// panels that list the trainer companies.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainingpanes.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/qualificationsection.h"
#include "panels/training/trainerfactory.h"
#include "panels/training/training.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>


namespace {

using training::PanelKind;

struct TreeCase {
    const char *name;
    PanelKind kind;
    const char *media;
    QStringList tree;
    const char *selected;   // key of the node first shown
    const char *frame;      // the one frame shown
    const char *title;
};

class TrainerTreeTest : public TrainerFixture, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TrainerTreeTest, ListsItsRecordsAndShowsTheFirst)
{
    const TreeCase &c = GetParam();
    auto p = open(c.kind, QString::fromLatin1(c.media));
    EXPECT_EQ(dump(p->tree()), c.tree);
    EXPECT_EQ(selectedKey(*p), QString::fromLatin1(c.selected));
    QStringList visible;
    for (QGroupBox *f : p->findChildren<QGroupBox *>())
        if (!f->isHidden()) visible << f->objectName();
    EXPECT_EQ(visible, QStringList(QString::fromLatin1(c.frame)));
    EXPECT_EQ(p->titleLabel()->text(), QString::fromLatin1(c.title));
    EXPECT_FALSE(p->getChanged());
}

const TreeCase kTrees[] = {
    // A company without trainers is a childless root; a qualification whose
    // procedure is gone is not shown; a missing middle name adds nothing.
    {"External", PanelKind::External, "",
     {"Acme Training [c1]", "  Brown, Amy  [xext_2]", "  Smith, John A [xext_1]", "    Forklift", "    Welding",
      "Beta Media [c2]", "Zeta Empty [c3]"},
     "c1", "CompanyFrame", "External Trainers"},
    // Each media panel shows only its own products.
    {"Video", PanelKind::Media, "Video",
     {"Acme Training [c1]", "Beta Media [c2]", "  Safety Film [xVid_1]", "    Safety Video", "Zeta Empty [c3]"},
     "c1", "CompanyFrame", "Video Training"},
    {"Computer", PanelKind::Media, "Computer",
     {"Acme Training [c1]", "Beta Media [c2]", "  Excel Basics [xCom_1]", "    Excel Course", "Zeta Empty [c3]"},
     "c1", "CompanyFrame", "Computer Training"},
    // Trainers of active employees only, whatever their own Inactive flag.
    {"Internal", PanelKind::Internal, "", {"Kim, Sue  [xE4]", "  CPR", "Lee, Ann B [xE1]", "  First Aid"}, "xE4",
     "EmpFrame", "Internal Trainers"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TrainerTreeTest, ::testing::ValuesIn(kTrees),
                         testsupport::CaseName{});

// Each procedure a trainer holds is a node of its own, also when two
// procedures share a title (older files); a procedure without a title shows
// no node.
TEST_P(TrainerTreeTest, EachProcedureShowsOnceUnderItsTrainer)
{
    const TreeCase &c = GetParam();
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('P8', 'Welding', 'E', 1, 0), ('P9', 'First Aid', 'I', 12, 0), "
                        "('P10', 'Safety Video', 'V', 0, 0), ('P11', 'Excel Course', 'O', 0, 0), "
                        "('P12', '   ', 'E', 0, 0), ('P13', 'CPR', 'I', 12, 0)"));
    exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification) VALUES "
                        "('ext_1', 'P8', 'Again'), ('ext_1', 'P12', 'Blank'), ('E1', 'P9', 'Again'), "
                        "('E1', 'P12', 'Blank'), ('E4', 'P13', 'Again'), ('Vid_1', 'P10', 'Again'), "
                        "('Vid_1', 'P12', 'Blank'), ('Com_1', 'P11', 'Again')"));
    // Every qualification node of the plain tree now comes twice (the title
    // of a second procedure), the last one of a title aside.
    QStringList expected;
    for (const QString &line : c.tree) {
        expected << line;
        if (!line.contains(QLatin1Char('[')) && line.trimmed() != QLatin1String("Forklift")) expected << line;
    }
    auto p = open(c.kind, QString::fromLatin1(c.media));
    EXPECT_EQ(dump(p->tree()), expected);
}

class TrainerPanelTest : public TrainerFixture {};

TEST_F(TrainerPanelTest, DuplicateKeysKeepOneNodeAndCodeSelectionLoadsNothing)
{
    // Two companies of one name interleave by name; each keeps its own node.
    exec(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyId, CompanyName) VALUES (4, 'Acme Training')"));
    exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) "
                        "VALUES ('ext_3', 4, 'Al', 'Able')"));
    auto p = open(PanelKind::External);
    EXPECT_EQ(dump(p->tree()).mid(0, 7),
              (QStringList{"Acme Training [c1]", "  Brown, Amy  [xext_2]", "  Smith, John A [xext_1]", "    Forklift",
                           "    Welding", "Acme Training [c4]", "  Able, Al  [xext_3]"}));
    p->setTreeTo(QStringLiteral("xext_1"));   // by code: last qualification, nothing loaded
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xext_1/Welding"));
    EXPECT_TRUE(p->companySection()->frame()->isVisibleTo(p.get()));
    choose(*p, QStringLiteral("xext_1"));
    EXPECT_EQ(static_cast<training::ExternalRecord *>(p->trainerSection())->idBox()->text(), QStringLiteral("ext_1"));
}

// Stored values of every kind show as stored, node by node: names with
// blanks around them or missing, letters of any script, a title of blanks only
// (no node), one title carried by two procedures (two nodes).
TEST_F(TrainerPanelTest, StoredValuesOfEveryKindShowAsStored)
{
    for (const char *sql : {
             "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
             "('P8', '   ', 'E', 0, 0), ('P9', 'Ψ Safety', 'E', 0, 0), ('P10', 'Ψ Safety', 'V', 0, 0)",
             "INSERT INTO tblTrainerCompany (CompanyId, CompanyName) VALUES (4, '  Spaced Co  '), (5, NULL)",
             "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, MiddleName) VALUES "
             "('ext_5', 4, '  Al ', NULL, ' Q '), ('ext_6', 4, NULL, 'Ölçer', NULL), (77, 5, 'Num', 'Ber', '')",
             "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName) VALUES "
             "('Vid_2', 'Video', 5, '  Spaced Film '), ('Vid_3', 'Video', 5, NULL)",
             "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) "
             "VALUES ('E6', NULL, NULL, '  Ng  ', 'J1', 0)",
             "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E6', 0)",
             "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('ext_5', 'P1'), ('ext_5', 'P8'), "
             "('ext_5', 'P9'), ('ext_5', 'P10'), ('77', 'P2'), ('Vid_2', 'P9'), ('Vid_2', 'P10'), ('Vid_3', 'P8'), "
             "('E6', 'P9'), ('E6', 'P8')",
         })
        exec(QString::fromUtf8(sql));
    struct Case {
        PanelKind kind;
        const char *media;
        QStringList tree;
    };
    const Case cases[] = {
        {PanelKind::External, "",
         {" [c5]", "  Ber, Num  [x77]", "    Welding", "  Spaced Co   [c4]", "  , Al Q [xext_5]", "    Forklift",
          "    Ψ Safety", "    Ψ Safety", "  Ölçer,   [xext_6]", "Acme Training [c1]", "  Brown, Amy  [xext_2]",
          "  Smith, John A [xext_1]", "    Forklift", "    Welding", "Beta Media [c2]", "Zeta Empty [c3]"}},
        {PanelKind::Media, "Video",
         {" [c5]", "   [xVid_3]", "  Spaced Film [xVid_2]", "    Ψ Safety", "    Ψ Safety", "  Spaced Co   [c4]",
          "Acme Training [c1]", "Beta Media [c2]", "  Safety Film [xVid_1]", "    Safety Video", "Zeta Empty [c3]"}},
        {PanelKind::Internal, "",
         {"Ng,   [xE6]", "  Ψ Safety", "Kim, Sue  [xE4]", "  CPR", "Lee, Ann B [xE1]", "  First Aid"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.media);
        auto p = open(c.kind, QString::fromLatin1(c.media));
        EXPECT_EQ(dump(p->tree()), c.tree);
    }
}

// A trainer tab built again, as at each showing after the module opens.
class TrainerTabPaintTest : public TrainerFixture, public ::testing::WithParamInterface<PanelKind> {};

// A tab built again after the user opened nodes, chose one and scrolled
// looks and selects exactly as the tab built for the first time: every node
// closed, the first chosen, shown from the top.
TEST_P(TrainerTabPaintTest, ATabBuiltAgainLooksAsBuiltTheFirstTime)
{
    const QString media = GetParam() == PanelKind::Media ? QStringLiteral("Video") : QString();
    for (int i = 0; i < 40; ++i) {
        exec(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyName) VALUES ('Company %1')").arg(i, 2, 10, QLatin1Char('0')));
        exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) "
                            "VALUES ('more_%1', last_insert_rowid(), 'First', 'Last %1')").arg(i));
        exec(QStringLiteral("INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName) "
                            "VALUES ('vmore_%1', 'Video', (SELECT max(CompanyId) FROM tblTrainerCompany), 'Film %1')").arg(i));
        exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, LastName, JobTitleID, Inactive) "
                            "VALUES ('M%1', 'First', 'Member %1', 'J1', 0)").arg(i));
        exec(QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('M%1', 0)").arg(i));
        for (const char *trainer : {"more_%1", "vmore_%1", "M%1"})
            exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES (?, 'P1'), (?, 'P2')"),
                 {QString::fromLatin1(trainer).arg(i), QString::fromLatin1(trainer).arg(i)});
    }
    auto first = openShown(GetParam(), media);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    QApplication::processEvents();
    const QImage fresh = first->grab().toImage();
    auto again = openShown(GetParam(), media);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
    training::TrainerTree *tree = again->tree();
    for (int row : {0, 1, 2}) {
        QTreeWidgetItem *node = tree->topLevelItem(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QTest::keyClick(tree, Qt::Key_Right);
    }
    QScrollBar *bar = tree->verticalScrollBar();
    for (int i = 0; i < 3; ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
    ASSERT_GT(bar->value(), 0);
    again->setInitialized(false);
    again->setControl();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    for (QTreeWidgetItem *node : tree->allNodes()) EXPECT_FALSE(node->isExpanded()) << node->text(0).toStdString();
    EXPECT_TRUE(again->grab().toImage() == fresh);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrainerTabPaintTest,
                         ::testing::Values(PanelKind::Internal, PanelKind::External, PanelKind::Media));

// A trainer's qualifications as the user opens them: the arrow key expands
// the trainer, the next key goes to its first qualification and shows it.
struct OpenCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *trainer;   // the trainer's text
    const char *first;     // its first qualification
    const char *procedure; // that qualification's procedure id
};

class TrainerOpenTest : public TrainerFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(TrainerOpenTest, ExpandingATrainerShowsItsQualifications)
{
    const OpenCase &c = GetParam();
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    const auto found = p->tree()->findItems(QString::fromLatin1(c.trainer), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *trainer = found.first();
    if (trainer->parent()) trainer->parent()->setExpanded(true);
    p->tree()->scrollToItem(trainer);
    QTest::mouseClick(p->tree()->viewport(), Qt::LeftButton, {}, p->tree()->visualItemRect(trainer).center());
    ASSERT_EQ(p->tree()->currentItem(), trainer);
    EXPECT_FALSE(trainer->isExpanded());
    QTest::keyClick(p->tree(), Qt::Key_Right);
    EXPECT_TRUE(trainer->isExpanded());
    QTest::keyClick(p->tree(), Qt::Key_Down);
    QTreeWidgetItem *now = p->tree()->currentItem();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->parent(), trainer);
    EXPECT_EQ(now->text(0), QString::fromLatin1(c.first));
    EXPECT_TRUE(p->qualificationSection()->frame()->isVisibleTo(p.get()));
    EXPECT_EQ(p->qualificationSection()->procedureId(), QString::fromLatin1(c.procedure));
}

const OpenCase kOpens[] = {
    {"Internal", PanelKind::Internal, "", "Kim, Sue ", "CPR", "P7"},
    {"External", PanelKind::External, "", "Smith, John A", "Forklift", "P1"},
    {"Video", PanelKind::Media, "Video", "Safety Film", "Safety Video", "P4"},
    {"Computer", PanelKind::Media, "Computer", "Excel Basics", "Excel Course", "P5"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TrainerOpenTest, ::testing::ValuesIn(kOpens), testsupport::CaseName{});

TEST_F(TrainerPanelTest, EmptyTreeShowsNoSection)
{
    exec(QStringLiteral("DELETE FROM tblTrainerCompany"));
    // A trainer left without a company is listed under "(No company)".
    exec(QStringLiteral("DELETE FROM tblTrainersExternal"));
    auto p = open(PanelKind::External);
    EXPECT_EQ(p->tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(p->addCompanyButton()->isEnabled());
    EXPECT_FALSE(p->addTrainerButton()->isEnabled());
    EXPECT_FALSE(p->addProcedureButton()->isEnabled());
    EXPECT_FALSE(p->companySection()->frame()->isVisibleTo(p.get()));
}

TEST_F(TrainerPanelTest, AccessOneBrowsesButNeverWrites)
{
    auto p = open(PanelKind::External, QString(), QStringLiteral("1"));
    const QStringList before = rows(QStringLiteral("SELECT * FROM tblTrainerCompany"));
    for (QPushButton *b : {p->addCompanyButton(), p->addTrainerButton(), p->addProcedureButton(),
                           p->companySection()->button()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(p->reportsButton()->isEnabled());
    p->companySection()->field(QStringLiteral("City"))->setText(QStringLiteral("Typed"));
    EXPECT_FALSE(p->getChanged());
    p->SaveChanges();
    p->companySection()->click();   // Edit
    p->companySection()->field(QStringLiteral("City"))->setText(QStringLiteral("Typed again"));
    p->companySection()->click();   // Save: nothing changed as far as access 1 goes
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblTrainerCompany")), before);
    choose(*p, QStringLiteral("xext_1"));
    EXPECT_FALSE(p->addProcedureButton()->isEnabled());
}

TEST_F(TrainerPanelTest, EditModeLocksTheTreeAndCancelShowsTheStoredValues)
{
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("xext_1"));
    EXPECT_TRUE(p->addProcedureButton()->isEnabled()) << "trainer node";
    auto *rec = static_cast<training::ExternalRecord *>(p->trainerSection());
    rec->click();   // Edit
    EXPECT_EQ(rec->button()->text(), QStringLiteral("Save"));
    EXPECT_FALSE(p->tree()->isEnabled());
    EXPECT_FALSE(p->reportsButton()->isEnabled());
    EXPECT_FALSE(p->addTrainerButton()->isEnabled());
    EXPECT_TRUE(p->cancelButton()->isEnabled());
    rec->firstName()->setText(QStringLiteral("Jon"));
    EXPECT_TRUE(p->getChanged());
    p->cancelButton()->click();
    EXPECT_FALSE(p->getChanged());
    EXPECT_EQ(rec->firstName()->text(), QStringLiteral("John"));
    EXPECT_EQ(rec->button()->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(p->tree()->isEnabled());
    EXPECT_FALSE(p->cancelButton()->isEnabled());
}

TEST_F(TrainerPanelTest, ChangedNodeAsksAndYesSavesIntoTheShownRecord)
{
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("c1"));
    p->companySection()->click();
    p->companySection()->field(QStringLiteral("City"))->setText(QStringLiteral("Springfield"));
    // The tree is locked while a section is open; a click reaching it anyway
    // (from code) asks first and saves into the company shown.
    p->tree()->setEnabled(true);
    seam.answer(platform::vbYes);
    choose(*p, QStringLiteral("c2"));
    EXPECT_EQ(seam.boxes.value(0).prompt, QStringLiteral("Update Changes?"));
    EXPECT_EQ(seam.boxes.value(0).title, QStringLiteral("External Trainers"));
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM tblTrainerCompany WHERE CompanyId = 1")).toString(),
              QStringLiteral("Springfield"));
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM tblTrainerCompany WHERE CompanyId = 2")).toString(), QString());
    EXPECT_FALSE(p->getChanged());
}

// The container with the real panels: a company saved on one tab shows on
// the others.
TEST_F(TrainerPanelTest, CompanySavedOnOneTabReloadsTheOthers)
{
    training::setTrainerPanelFactory(nullptr);
    registerTrainingPanes();
    for (const char *screen : {"QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP"}) grant(QString::fromLatin1(screen), 2);
    training::Training t;
    t.User(QStringLiteral("ann"));
    t.connection(conn);
    t.UserControl_Show();
    t.mainTab()->setCurrentIndex(1);
    t.trainersTab()->setCurrentIndex(1);   // External
    auto *external = dynamic_cast<training::TrainerPanel *>(t.trainer(training::TrainerKind::External));
    ASSERT_TRUE(external);
    t.trainersTab()->setCurrentIndex(2);   // Video, built before the company exists
    t.trainersTab()->setCurrentIndex(1);
    QSignalSpy announced(external, &kit::PanelBase::announced);
    external->addCompanyButton()->click();
    external->companySection()->field(QStringLiteral("CoName"))->setText(QStringLiteral("New Co"));
    external->companySection()->click();
    ASSERT_EQ(announced.count(), 1) << "the other panels are told";
    for (int tab : {2, 3}) {
        t.trainersTab()->setCurrentIndex(tab);
        auto *p = dynamic_cast<training::TrainerPanel *>(t.trainer(tab == 2 ? training::TrainerKind::Video
                                                                         : training::TrainerKind::Computer));
        ASSERT_TRUE(p);
        EXPECT_TRUE(dump(p->tree()).contains(QStringLiteral("New Co [c4]"))) << tab;
        EXPECT_EQ(p->titleLabel()->text(), tab == 2 ? QStringLiteral("Video Training") : QStringLiteral("Computer Training"));
    }
    // Nothing is left pending: shown again, no panel reads its tree again.
    elsewhere(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyId, CompanyName) VALUES (9, 'Later Co')"));
    for (int tab : {1, 2, 3}) {
        t.trainersTab()->setCurrentIndex(tab);
        auto *p = dynamic_cast<training::TrainerPanel *>(t.trainer(training::TrainerKind(tab)));
        ASSERT_TRUE(p);
        EXPECT_FALSE(dump(p->tree()).join(QLatin1Char('|')).contains(QStringLiteral("Later Co"))) << tab;
    }
    EXPECT_EQ(announced.count(), 1);
    training::setTrainerPanelFactory(nullptr);
}

// A trainer company saved on one trainer tab is listed by the external, video
// and computer panels: the tab chosen next reads its tree again, the other
// one reads it at its next showing, and nothing more is read after that. The
// internal trainers list no companies; a trainer saved (not a company) asks
// no other panel to read again. Driven by clicks, as the user does.
struct ReloadCase {
    const char *name;
    int savedOn;       // the trainer tab saved on, -1: nothing saved
    bool company;      // a company saved there, else a trainer
    training::TrainerKind shown;
    bool madeBefore;   // the tab shown was shown before the save
    bool reloads;
};

const ReloadCase kReloads[] = {
    {"ExternalCompanyThenVideo", 1, true, training::TrainerKind::Video, true, true},
    {"ComputerCompanyThenVideo", 3, true, training::TrainerKind::Video, true, true},
    {"VideoCompanyThenExternal", 2, true, training::TrainerKind::External, true, true},
    {"VideoCompanyThenComputer", 2, true, training::TrainerKind::Computer, true, true},
    {"ExternalCompanyThenComputer", 1, true, training::TrainerKind::Computer, true, true},
    {"NothingSavedThenComputer", -1, false, training::TrainerKind::Computer, true, false},
    {"ExternalCompanyThenInternal", 1, true, training::TrainerKind::Internal, true, false},
    {"ExternalTrainerThenVideo", 1, false, training::TrainerKind::Video, true, false},
    {"ExternalCompanyThenComputerNotMadeBefore", 1, true, training::TrainerKind::Computer, false, true},
};

class CompanyReloadTest : public TrainerContainerFixture, public ::testing::WithParamInterface<ReloadCase> {
protected:
    // Whether the panel's tree lists what another program stored after the
    // panels were first shown (a company; an internal trainer).
    static bool listsWhatWasStoredElsewhere(training::TrainerPanel &p)
    {
        const QString tree = dump(p.tree()).join(QLatin1Char('|'));
        return tree.contains(p.kind() == PanelKind::Internal ? QStringLiteral("Young, Pat")
                                                              : QStringLiteral("Elsewhere Co"));
    }
};

TEST_P(CompanyReloadTest, ACompanySavedElsewhereReloadsTheShownPanelAndMarksTheOther)
{
    const ReloadCase &c = GetParam();
    using training::TrainerKind;
    ASSERT_EQ(training->mainTab()->currentIndex(), 1);
    // Each tab shown once (but one not made before), then back to the first.
    for (int tab : {1, 2, 3, 0})
        if (c.madeBefore || tab != int(c.shown)) clickTab(training->trainersTab(), tab);
    elsewhere(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyName) VALUES ('Elsewhere Co')"));
    elsewhere(QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E5', 0)"));

    if (c.savedOn >= 0) {
        training::TrainerPanel *x = panel(TrainerKind(c.savedOn));
        ASSERT_TRUE(x);
        QLineEdit *field = nullptr;
        if (c.company) {
            clickButton(x->addCompanyButton());
            field = x->companySection()->field(QStringLiteral("CoName"));
        } else {
            clickNode(*x, QStringLiteral("xext_1"));
            clickButton(x->trainerSection()->button());   // Edit
            field = static_cast<training::ExternalRecord *>(x->trainerSection())->firstName();
        }
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("New Co"));
        clickButton(c.company ? x->companySection()->button() : x->trainerSection()->button());
        ASSERT_EQ(seam.prompts(), QStringList());
        ASSERT_FALSE(x->getChanged()) << "saved";
    }

    training::TrainerPanel *y = panel(c.shown);
    ASSERT_TRUE(y);
    EXPECT_EQ(listsWhatWasStoredElsewhere(*y), c.reloads);
    const bool companySaved = c.savedOn >= 0 && c.company;
    for (TrainerKind other : {TrainerKind::External, TrainerKind::Video, TrainerKind::Computer}) {
        if (int(other) == c.savedOn || other == c.shown) continue;
        training::TrainerPanel *z = panel(other);
        ASSERT_TRUE(z);
        EXPECT_EQ(listsWhatWasStoredElsewhere(*z), companySaved) << "at its next showing: " << int(other);
    }

    // Nothing is left pending: shown again, no panel reads its tree again.
    elsewhere(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyName) VALUES ('Later Co')"));
    for (TrainerKind k : {TrainerKind::Internal, TrainerKind::External, TrainerKind::Video, TrainerKind::Computer}) {
        training::TrainerPanel *p = panel(k);
        ASSERT_TRUE(p);
        EXPECT_FALSE(dump(p->tree()).join(QLatin1Char('|')).contains(QStringLiteral("Later Co"))) << int(k);
    }
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanyReloadTest, ::testing::ValuesIn(kReloads), testsupport::CaseName{});

// The two media tabs hold one panel class, each made with its own media:
// with access on one of them only, that panel loads its own products under
// its own title, not the other medium's.
TEST_F(TrainerPanelTest, AMediaTabAloneLoadsItsOwnMedium)
{
    struct Case {
        const char *screen;
        training::TrainerKind kind;
        const char *title, *product, *otherProduct, *add;
    };
    const Case cases[] = {
        {"QTRTCP", training::TrainerKind::Computer, "Computer Training", "Excel Basics", "Safety Film", "Add Computer"},
        {"QTRTVI", training::TrainerKind::Video, "Video Training", "Safety Film", "Excel Basics", "Add Video"},
    };
    training::setTrainerPanelFactory(nullptr);
    registerTrainingPanes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        exec(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = 'ann'"));
        grant(QString::fromLatin1(c.screen), 1);
        training::Training t;
        t.User(QStringLiteral("ann"));
        t.connection(conn);
        t.show();
        EXPECT_EQ(t.mainTab()->currentIndex(), 1);
        auto *p = dynamic_cast<training::TrainerPanel *>(t.trainer(c.kind));
        ASSERT_TRUE(p);
        QApplication::processEvents();
        EXPECT_TRUE(p->isVisible()) << "on the tab shown";
        EXPECT_EQ(p->titleLabel()->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(p->addTrainerButton()->text(), QString::fromLatin1(c.add));
        const QString tree = dump(p->tree()).join(QLatin1Char('\n'));
        EXPECT_TRUE(tree.contains(QString::fromLatin1(c.product))) << tree.toStdString();
        EXPECT_FALSE(tree.contains(QString::fromLatin1(c.otherProduct))) << tree.toStdString();
    }
    training::setTrainerPanelFactory(nullptr);
}

} // namespace

// Each trainer tree reads a trainer's procedures from an index alone, not
// from the qualification rows themselves.
TEST_F(TrainerPanelTest, TreesReadQualificationsFromAnIndexAlone)
{
    for (PanelKind kind : {PanelKind::Internal, PanelKind::External, PanelKind::Media}) {
        const QString sql = training::TrainerPanel::treeQuery(kind);
        const QStringList plan = rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                      kind == PanelKind::Media ? QVariantList{QStringLiteral("Video")} : QVariantList{});
        EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("COVERING INDEX idxQualTrainerProcedure")))
            << plan.join(QLatin1Char('\n')).toStdString();
    }
}

// A trainer's qualifications are read when it is opened: the tree shows the
// arrow of a trainer with a qualification to show (a procedure that exists,
// with a title) before reading them, none for one without.
TEST_F(TrainerPanelTest, ATrainersQualificationsAreReadWhenItIsOpened)
{
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('PB', '   ', 'E', 12, 0)"));
    exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) VALUES "
                        "('gone_1', 1, 'Gus', 'Gone'), ('blank_1', 1, 'Bea', 'Blank')"));
    exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('gone_1', 'PX'), "
                        "('blank_1', 'PB')"));
    auto p = open(PanelKind::External);
    for (const char *key : {"xext_2", "xgone_1", "xblank_1"})
        EXPECT_NE(p->tree()->node(QString::fromLatin1(key))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator)
            << key;
    const auto found = p->tree()->findItems(QStringLiteral("Smith, John A"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *smith = found.first();
    EXPECT_EQ(smith->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(smith->childCount(), 0) << "read before it was opened";
    // A qualification stored meanwhile is among those read at the opening.
    elsewhere(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('ext_1', 'P6')"));
    smith->setExpanded(true);
    QStringList titles;
    for (int i = 0; i < smith->childCount(); ++i) titles << smith->child(i)->text(0);
    EXPECT_EQ(titles, QStringList({"First Aid", "Forklift", "Welding"}));
}

// A trainer whose qualifications could not be read (another program holds
// the file) says so, and is read again at its next opening.
TEST_F(TrainerPanelTest, AQualificationReadThatFailedIsReadAgainAtTheNextOpening)
{
    auto p = open(PanelKind::External);
    const auto found = p->tree()->findItems(QStringLiteral("Smith, John A"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *smith = found.first();
    ASSERT_NO_FATAL_FAILURE(holdLock());
    smith->setExpanded(true);
    release();
    EXPECT_FALSE(seam.boxes.isEmpty()) << "the failed read is reported";
    EXPECT_EQ(smith->childCount(), 0);
    EXPECT_EQ(smith->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    smith->setExpanded(false);
    smith->setExpanded(true);
    EXPECT_EQ(smith->childCount(), 2);
}
