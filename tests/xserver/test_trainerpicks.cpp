// Real clicks on a real X server in a trainer panel's new qualification and
// new internal trainer: a procedure or employee whose read finds nothing
// (removed by another program) is no pick once the click is over, press,
// release and focus as the window system sends them: it is no longer
// highlighted, Save stores nothing, and the entry clicked next is the one
// stored (read back from the database file).
#include "realxfixture.h"

#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/internalrecord.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "platform/maskededit.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class RealTrainerPicks : public RealXFixture {
protected:
    void prepare() override
    {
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
    training::TrainerPanel panel(module, training::PanelKind::External);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    training::TrainerTree *tree = panel.tree();
    tree->node(QStringLiteral("c1"))->setExpanded(true);
    QTreeWidgetItem *amy = tree->node(QStringLiteral("xext_2"));
    ASSERT_TRUE(amy);
    xtest::settle();
    ASSERT_TRUE(xtest::click(tree->viewport(), tree->visualItemRect(amy).center()));
    ASSERT_TRUE(clickButton(panel.addProcedureButton()));
    training::AddQualificationSection *add = panel.addQualificationSection();
    QListWidget *list = add->procedureList();
    xtest::settle();
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(add->procedureId(), QStringLiteral("P1")) << "the first entry is picked at once";

    // Another program removes Welding; the click on it reads nothing.
    {
        db::ConnectionPtr other = db::Connection::open(path, nullptr);
        ASSERT_TRUE(other && other->execute(QStringLiteral("DELETE FROM tblProcedure WHERE ProcedureID = 'P2'")));
    }
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Welding")));
    xtest::settle();
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("This procedure could not be found. It may have been removed elsewhere.")));
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "nothing is highlighted as picked";
    EXPECT_TRUE(add->procedureId().isEmpty());

    add->dateQualified()->setText(QStringLiteral("01312004"));
    add->qualification()->setPlainText(QStringLiteral("Welder"));
    boxes.clear();
    ASSERT_TRUE(clickButton(add->button()));
    EXPECT_EQ(boxes.prompts(), QStringList(QStringLiteral("You need to fill out all the fields before saving.")));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT count(*) FROM tblTrainerQualifcation")), QStringList{"0"});

    // The entry clicked next is the one picked and stored.
    boxes.clear();
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Forklift")));
    EXPECT_EQ(add->procedureId(), QStringLiteral("P1"));
    add->dateQualified()->setText(QStringLiteral("01312004"));
    add->qualification()->setPlainText(QStringLiteral("Driver"));
    ASSERT_TRUE(clickButton(add->button()));
    EXPECT_EQ(boxes.prompts(), QStringList());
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
    auto *record = static_cast<training::InternalRecord *>(panel.trainerSection());
    QListWidget *list = record->employeeList();
    xtest::settle();
    ASSERT_EQ(list->count(), 2);   // Moe, Bo; Young, Pat
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Moe")));
    ASSERT_EQ(record->idText(), QStringLiteral("E2"));
    {
        db::ConnectionPtr other = db::Connection::open(path, nullptr);
        ASSERT_TRUE(other && other->execute(QStringLiteral("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E5'")));
    }
    ASSERT_TRUE(clickEntry(list, QStringLiteral("Young")));
    xtest::settle();
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("This employee could not be found. It may have been removed elsewhere.")));
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "nothing is highlighted as picked";
    EXPECT_TRUE(record->idText().isEmpty());

    boxes.clear();
    ASSERT_TRUE(clickButton(record->button()));
    EXPECT_EQ(boxes.prompts(),
              QStringList(QStringLiteral("You need to select an Employee in order to create this Trainer.")));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT TrainerID FROM tblTrainersInternal ORDER BY 1")), QStringList{"E1"});
}

} // namespace
