// Real clicks on a real X server in a trainer panel's new qualification and
// new internal trainer: a procedure or employee whose read finds nothing
// (removed by another program) is no pick once the click is over, press,
// release and focus as the window system sends them: it is no longer
// highlighted, Save stores nothing, and the entry clicked next is the one
// stored (read back from the database file).
#include "realxfixture.h"

#include "panels/training/trainerfactory.h"
#include "panels/training/training.h"
#include "panels/training/trainingpanes.h"
#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/internalrecord.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainerrecord.h"
#include "panels/training/trainers/trainertree.h"
#include "platform/maskededit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Seeds the database for each test and leaves the panels to be built by the tests themselves.
class RealTrainerPicks : public RealXFixture {
protected:
    // Seeds two procedures, one trainer company (Id 1) holding external trainer ext_2, three
    // employees, and E1 as an existing internal trainer, so the new internal trainer list is
    // expected to hold only E2 and E5.
    void prepare() override
    {
        // Each statement goes through exec one at a time, in the order written.
        for (const char *sql : {
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
                 "('P1', 'Forklift', 'E', 12, 0), ('P2', 'Welding', 'E', 1, 0)",
                 "INSERT INTO tblTrainerCompany (CompanyId, CompanyName) VALUES (1, 'Acme Training')",
                 "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, Inactive) "
                 "VALUES ('ext_2', 1, 'Amy', 'Brown', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
                 "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) "
                 "VALUES ('E1', 'Ann', 'B', 'Lee', 'J1', 0), ('E2', 'Bo', NULL, 'Moe', 'J1', 0), "
                 "('E5', 'Pat', NULL, 'Young', 'J1', 0)",
                 "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E1', 0)",
             })
            exec(QString::fromLatin1(sql));
    }
};

TEST_F(RealTrainerPicks, AProcedureThatCannotBeReadIsNoPick)
{
    // Every panel here gets permission "2" before setControl, and is shown on the real X server
    // before any click.
    training::TrainerPanel panel(module, training::PanelKind::External);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    training::TrainerTree *tree = panel.tree();
    // The trainer is a child of node c1 (CompanyId 1); expanding it puts her row on screen so
    // visualItemRect gives a point the click can land on.
    tree->node(QStringLiteral("c1"))->setExpanded(true);
    QTreeWidgetItem *amy = tree->node(QStringLiteral("xext_2"));
    ASSERT_TRUE(amy);
    // Lets the expansion be laid out before the geometry of the row is read.
    xtest::settle();
    // A real click on ext_2 makes her the trainer the new qualification belongs to; the stored row
    // later reads ext_2.
    ASSERT_TRUE(xtest::click(tree->viewport(), tree->visualItemRect(amy).center()));
    ASSERT_TRUE(clickButton(panel.addProcedureButton()));
    training::AddQualificationSection *add = panel.addQualificationSection();
    QListWidget *list = add->procedureList();
    xtest::settle();
    // Both seeded procedures are listed, filled before anything is removed.
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(add->procedureId(), QStringLiteral("P1")) << "the first entry is picked at once";

    // Another program removes Welding; the click on it reads nothing.
    {
        // A second connection on the same database file stands for the other program; it goes out
        // of scope at the closing brace, before the click.
        db::ConnectionPtr other = db::Connection::open(path, nullptr);
        ASSERT_TRUE(other && other->execute(QStringLiteral("DELETE FROM tblProcedure WHERE ProcedureID = 'P2'")));
    }
    // Welding is still listed, so the click makes the panel read P2, which no longer exists.
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Welding")));
    xtest::settle();
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("This procedure could not be found. It may have been removed elsewhere.")));
    // -1 is the list's "no current row": the refused entry is neither current nor selected.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "nothing is highlighted as picked";
    EXPECT_TRUE(add->procedureId().isEmpty());

    // Every other field is filled, so the refusal on Save can come only from the missing
    // procedure.
    add->dateQualified()->setText(QStringLiteral("01312004"));
    add->qualification()->setPlainText(QStringLiteral("Welder"));
    boxes.clear();
    ASSERT_TRUE(clickButton(add->button()));
    EXPECT_EQ(boxes.prompts(), QStringList(QStringLiteral("You need to fill out all the fields before saving.")));
    // Read back from the file, not from the panel: no qualification row was written.
    EXPECT_EQ(fileRows(QStringLiteral("SELECT count(*) FROM tblTrainerQualifcation")), QStringList{"0"});

    // The entry clicked next is the one picked and stored.
    boxes.clear();
    // Clicking Forklift again picks P1 after the failed pick, showing the list still accepts
    // clicks.
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Forklift")));
    EXPECT_EQ(add->procedureId(), QStringLiteral("P1"));
    add->dateQualified()->setText(QStringLiteral("01312004"));
    add->qualification()->setPlainText(QStringLiteral("Driver"));
    ASSERT_TRUE(clickButton(add->button()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    // fileRows joins the columns with '|', one string per row.
    EXPECT_EQ(fileRows(QStringLiteral("SELECT TrainerID, ProcedureID, Qualification FROM tblTrainerQualifcation")),
              QStringList{"ext_2|P1|Driver"});
}

TEST_F(RealTrainerPicks, AnEmployeeThatCannotBeReadIsNoPick)
{
    training::TrainerPanel panel(module, training::PanelKind::Internal);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    ASSERT_TRUE(clickButton(panel.addTrainerButton()));
    // The cast holds because the panel was built as PanelKind::Internal.
    auto *record = static_cast<training::InternalRecord *>(panel.trainerSection());
    QListWidget *list = record->employeeList();
    xtest::settle();
    ASSERT_EQ(list->count(), 2);   // Moe, Bo; Young, Pat
    // Picking E2 first means the failed read must clear an earlier pick, not just leave an empty
    // one.
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Moe")));
    ASSERT_EQ(record->idText(), QStringLiteral("E2"));
    {
        db::ConnectionPtr other = db::Connection::open(path, nullptr);
        ASSERT_TRUE(other && other->execute(QStringLiteral("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E5'")));
    }
    // Young is E5, removed just before by the other connection.
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Young")));
    xtest::settle();
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("This employee could not be found. It may have been removed elsewhere.")));
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "nothing is highlighted as picked";
    EXPECT_TRUE(record->idText().isEmpty());

    boxes.clear();
    // With no employee picked, the button refuses and writes nothing.
    ASSERT_TRUE(clickButton(record->button()));
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("You need to select an Employee in order to create this Trainer.")));
    // Only the seeded E1 remains an internal trainer.
    EXPECT_EQ(fileRows(QStringLiteral("SELECT TrainerID FROM tblTrainersInternal ORDER BY 1")), QStringList{"E1"});
}

// The training container by real clicks: a company added on the External
// tab is listed by the Video tab chosen next, and by the Computer tab after
// the user went to the employee training and came back to the trainers
// (which open on the internal trainers again).
TEST_F(RealTrainerPicks, ACompanySavedOnOneTrainerTabIsListedByTheOthers)
{
    // The factory is cleared at the start and again at the end, so none set elsewhere reaches this
    // test and none outlives it.
    training::setTrainerPanelFactory(nullptr);
    registerTrainingPanes();
    // Each of the five screens gets access level 2 for the container's user.
    for (const char *screen : {"QTRTBE", "QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP"})
        grant(QString::fromLatin1(screen), 2);
    training::Training t;
    t.User(QStringLiteral("ann"));
    t.connection(conn);
    ASSERT_TRUE(xtest::showOnScreen(&t, {1100, 800}));
    // Clicks the centre of a tab on its tab bar, as a user would, rather than setting the index.
    const auto clickTab = [](QTabWidget *strip, int index) {
        return xtest::click(strip->tabBar(), strip->tabBar()->tabRect(index).center());
    };
    // True when the panel of that kind is a TrainerPanel whose tree has a node reading "new";
    // false if there is no such panel or no such node.
    const auto lists = [&t](training::TrainerKind kind) {
        auto *p = dynamic_cast<training::TrainerPanel *>(t.trainer(kind));
        if (!p) return false;
        for (QTreeWidgetItem *node : p->tree()->allNodes())
            if (node->text(0) == QLatin1String("new")) return true;
        return false;
    };
    ASSERT_EQ(t.mainTab()->currentIndex(), 0);
    ASSERT_TRUE(clickTab(t.mainTab(), 1));
    // Video is built while only Acme exists, so listing "new" later proves it reads again when
    // chosen.
    ASSERT_TRUE(clickTab(t.trainersTab(), 2));   // Video, shown before the company exists
    ASSERT_TRUE(clickTab(t.trainersTab(), 1));
    auto *external = dynamic_cast<training::TrainerPanel *>(t.trainer(training::TrainerKind::External));
    ASSERT_TRUE(external);
    ASSERT_TRUE(clickButton(external->addCompanyButton()));
    QLineEdit *name = external->companySection()->field(QStringLiteral("CoName"));
    ASSERT_TRUE(xtest::click(name, name->rect().center()));
    // Typed one key at a time so the field gets real key events from the window system.
    for (const char *k : {"n", "e", "w"}) ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
    ASSERT_TRUE(clickButton(external->companySection()->button()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    // The new company is stored after the seeded Acme.
    EXPECT_EQ(fileRows(QStringLiteral("SELECT CompanyName FROM tblTrainerCompany ORDER BY CompanyId")),
              (QStringList{"Acme Training", "new"}));
    EXPECT_TRUE(lists(training::TrainerKind::External));

    ASSERT_TRUE(clickTab(t.trainersTab(), 2));
    EXPECT_TRUE(lists(training::TrainerKind::Video)) << "read again when chosen";
    // Leaving for the employee training (tab 0) and coming back reopens the trainers.
    ASSERT_TRUE(clickTab(t.mainTab(), 0));
    ASSERT_TRUE(clickTab(t.mainTab(), 1));
    EXPECT_EQ(t.trainersTab()->currentIndex(), 0) << "the trainers open on the first allowed tab";
    // Computer (index 3) was never shown before, so it is built now and must list the new company.
    ASSERT_TRUE(clickTab(t.trainersTab(), 3));
    EXPECT_TRUE(lists(training::TrainerKind::Computer)) << "made now, it reads everything";
    EXPECT_EQ(boxes.prompts(), QStringList());
    training::setTrainerPanelFactory(nullptr);
}

// A trainer of no company (CompanyId NULL, as another tool leaves it) by real
// clicks and keys: listed under "(No company)", edited; a date typed that is
// none is refused with the text kept, selected, so the next keys replace it;
// the Active To stored beside the active trainer stays as stored.
TEST_F(RealTrainerPicks, ATrainerOfNoCompanyIsEditedAndARefusedDateKeepsItsText)
{
    // CompanyId is NULL and Active To is set, to check that the edit keeps both.
    exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, Inactive, "
                        "ActiveFromDate, ActiveToDate) VALUES ('ext_9', NULL, 'Nia', 'Nobody', 0, '2020-01-01', "
                        "'2030-06-30')"));
    training::TrainerPanel panel(module, training::PanelKind::External);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    training::TrainerTree *tree = panel.tree();
    // Node "n" holds the trainers of no company; the trainer is reached only after expanding it.
    QTreeWidgetItem *none = tree->node(QStringLiteral("n"));
    ASSERT_TRUE(none);
    none->setExpanded(true);
    QTreeWidgetItem *nia = tree->node(QStringLiteral("xext_9"));
    ASSERT_TRUE(nia);
    xtest::settle();
    ASSERT_TRUE(xtest::click(tree->viewport(), tree->visualItemRect(nia).center()));
    training::TrainerRecord *record = panel.trainerSection();
    // The record button reads Edit here and Save below.
    ASSERT_TRUE(clickButton(record->button()));   // Edit
    QLineEdit *from = record->activeFrom();
    ASSERT_TRUE(xtest::click(from, from->rect().center()));
    // Selects the stored date so the typed keys replace it.
    ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+a")));
    // "slash" is the key name for '/'; 13/45/2020 has no month 13 and no day 45.
    for (const char *k : {"1", "3", "slash", "4", "5", "slash", "2", "0", "2", "0"})
        ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
    ASSERT_TRUE(clickButton(record->button()));   // Save
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format.")));
    // The refused text is kept as typed, fully selected, with the focus back in the field.
    EXPECT_EQ(from->text(), QStringLiteral("13/45/2020"));
    EXPECT_EQ(from->selectedText(), QStringLiteral("13/45/2020"));
    EXPECT_EQ(from->window()->focusWidget(), from);
    boxes.clear();
    // Because the refused text is selected, these keys replace it with 01/02/2020.
    for (const char *k : {"0", "1", "slash", "0", "2", "slash", "2", "0", "2", "0"})
        ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
    ASSERT_TRUE(clickButton(record->button()));   // Save
    EXPECT_EQ(boxes.prompts(), QStringList());
    // quote() shows NULL as the text NULL; 01/02/2020 is stored as 2020-01-02 while ActiveToDate
    // keeps 2030-06-30.
    EXPECT_EQ(fileRows(QStringLiteral("SELECT quote(CompanyId), Inactive, ActiveFromDate, ActiveToDate "
                                      "FROM tblTrainersExternal WHERE TrainerID = 'ext_9'")),
              QStringList{"NULL|0|2020-01-02|2030-06-30"});
}

} // namespace
