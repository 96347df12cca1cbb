// Real clicks on a real X server, with the program's real modal boxes: after
// "Update Changes?" is answered Yes and the save is refused at its check,
// the entry highlighted, the record in the fields and what the next Save
// stores (read back from the database file) all belong to one record, in the
// record picker, the add frame's procedure list, the group's procedure list
// and a trainer tree.
#include "realxfixture.h"

#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "panels/company/companylistconfig.h"
#include "panels/company/companylistpanel.h"
#include "panels/company/companytab.h"
#include "panels/procedures/proceduretab.h"
#include "panels/procedures/procedurespanel.h"
#include "platform/maskededit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class RealClicks : public RealXFixture {
protected:
    void prepare() override
    {
        seedTraining();
        exec(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES "
                            "('D1', 'Accounting', 0), ('D2', 'Building', 0), ('D3', 'Catering', 0)"));
        exec(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyId, CompanyName) VALUES (1, 'Acme Training'), "
                            "(2, 'Beta Media')"));
        exec(QStringLiteral("UPDATE tblTrainersExternal SET CompanyId = 1"));
        companyShared.setConnection(conn);
    }

    static QStringList selectedTexts(QAbstractItemView *view)
    {
        QStringList out;
        for (const QModelIndex &i : view->selectionModel()->selectedIndexes()) out << i.data().toString().trimmed();
        return out;
    }
    static QString currentText(QAbstractItemView *view) { return view->currentIndex().data().toString().trimmed(); }

    // The company panels a test makes alone work through this module.
    kit::SharedModule companyShared{company::CompanyTab::kBoxTitle};
};

TEST_F(RealClicks, RecordPickerKeepsTheRecordShownHighlighted)
{
    company::CompanyListPanel panel(companyShared, company::CompanyListConfig::department());
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {900, 600}));
    ASSERT_EQ(panel.codeField()->text(), QStringLiteral("D1"));
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    panel.nameField()->clear();
    ASSERT_TRUE(panel.getChanged());

    boxes.answer(platform::vbYes);
    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Catering")));
    EXPECT_EQ(boxes.prompts(), (QStringList{"Update Changes?", company::CompanyListConfig::department().requiredMessage}));
    EXPECT_EQ(currentText(panel.list()), QStringLiteral("Accounting"));
    EXPECT_EQ(selectedTexts(panel.list()), QStringList{"Accounting"});
    EXPECT_EQ(panel.codeField()->text(), QStringLiteral("D1"));
    EXPECT_TRUE(panel.getChanged());

    panel.nameField()->setText(QStringLiteral("Accounts"));
    boxes.clear();
    ASSERT_TRUE(clickButton(panel.saveButton()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT DepartmentID, DepartmentName FROM tblDepartment WHERE DepartmentID LIKE 'D%' ORDER BY 1")),
              (QStringList{"D1|Accounts", "D2|Building", "D3|Catering"}));

    // No: the edit goes, and the entry clicked is highlighted and shown.
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    panel.nameField()->setText(QStringLiteral("Dropped"));
    boxes.answer(platform::vbNo);
    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Building")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Update Changes?"});
    EXPECT_EQ(currentText(panel.list()), QStringLiteral("Building"));
    EXPECT_EQ(selectedTexts(panel.list()), QStringList{"Building"});
    EXPECT_EQ(panel.codeField()->text(), QStringLiteral("D2"));
    EXPECT_EQ(panel.nameField()->text(), QStringLiteral("Building"));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT DepartmentName FROM tblDepartment WHERE DepartmentID = 'D1'")),
              QStringList{"Accounts"});

    // A key that would move the highlight asks in the same way; refused, the
    // highlight stays with Building and its edit.
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    panel.nameField()->clear();
    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Building")));   // the entry shown: the list takes the keys
    ASSERT_TRUE(panel.list()->hasFocus());
    boxes.clear();
    boxes.answer(platform::vbYes);
    ASSERT_TRUE(xtest::key(QStringLiteral("Down")));
    EXPECT_EQ(boxes.prompts(), (QStringList{"Update Changes?", company::CompanyListConfig::department().requiredMessage}));
    EXPECT_EQ(currentText(panel.list()), QStringLiteral("Building"));
    EXPECT_EQ(selectedTexts(panel.list()), QStringList{"Building"});
    EXPECT_EQ(panel.codeField()->text(), QStringLiteral("D2"));
    panel.nameField()->setText(QStringLiteral("Buildings"));
    boxes.clear();
    ASSERT_TRUE(clickButton(panel.saveButton()));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT DepartmentID, DepartmentName FROM tblDepartment WHERE DepartmentID LIKE 'D%' "
                                      "ORDER BY 1")),
              (QStringList{"D1|Accounts", "D2|Buildings", "D3|Catering"}));
}

// A retired department stored with Active To before Active From (another
// tool wrote it) is renamed with real keys: its dates are not judged. An
// Active To typed and refused stays on screen, focused and selected, so the
// next keys replace it, and the correction is what is stored.
TEST_F(RealClicks, ARefusedActiveToStaysSelectedForTheKeysThatCorrectIt)
{
    exec(QStringLiteral("UPDATE tblDepartment SET Inactive = 1, ActiveFromDate = '2020-01-01', "
                        "ActiveToDate = '2010-06-30' WHERE DepartmentID = 'D3'"));
    const QString sql = QStringLiteral("SELECT DepartmentName, Inactive, ActiveFromDate, ActiveToDate FROM tblDepartment "
                                       "WHERE DepartmentID = 'D3'");
    company::CompanyListPanel panel(companyShared, company::CompanyListConfig::department());
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {900, 600}));
    auto typeKeys = [](const QString &text) {
        for (QChar c : text)
            if (!xtest::key(c == QLatin1Char('/') ? QStringLiteral("slash") : QString(c))) return false;
        return true;
    };
    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Catering")));
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    ASSERT_TRUE(xtest::click(panel.nameField(), panel.nameField()->rect().center()));
    ASSERT_TRUE(xtest::key(QStringLiteral("End")));
    ASSERT_TRUE(xtest::key(QStringLiteral("s")));
    ASSERT_TRUE(clickButton(panel.saveButton()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(sql), QStringList{"Caterings|1|2020-01-01|2010-06-30"});

    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Caterings")));
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    QLineEdit *to = panel.activeToField();
    ASSERT_TRUE(to->isEnabled());
    ASSERT_TRUE(xtest::click(to, to->rect().center()));
    ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(typeKeys(QStringLiteral("13/01/2021")));
    boxes.clear();
    boxes.answer(platform::vbOK);
    ASSERT_TRUE(clickButton(panel.saveButton()));
    EXPECT_EQ(boxes.prompts(), QStringList{"Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format."});
    EXPECT_EQ(to->text(), QStringLiteral("13/01/2021"));
    EXPECT_EQ(to->selectedText(), QStringLiteral("13/01/2021"));
    EXPECT_EQ(panel.focusWidget(), to) << "the keys typed next go to Active To";
    EXPECT_EQ(fileRows(sql), QStringList{"Caterings|1|2020-01-01|2010-06-30"});
    ASSERT_TRUE(typeKeys(QStringLiteral("01/13/2021")));
    EXPECT_EQ(to->text(), QStringLiteral("01/13/2021"));
    boxes.clear();
    ASSERT_TRUE(clickButton(panel.saveButton()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(sql), QStringList{"Caterings|1|2020-01-01|2021-01-13"});
}

// A search typed with unsaved edits asks at its first letter; the letters
// typed on into the box answer nothing (the "n" of "Catering" used to answer
// No and throw the edit away), so the edit is stored by the Yes clicked.
TEST_F(RealClicks, LettersTypedOnIntoUpdateChangesAnswerNothing)
{
    company::CompanyListPanel panel(companyShared, company::CompanyListConfig::department());
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {900, 600}));
    ASSERT_EQ(panel.codeField()->text(), QStringLiteral("D1"));
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    panel.nameField()->setText(QStringLiteral("Accounts"));
    ASSERT_TRUE(panel.getChanged());

    auto *search = panel.findChild<QLineEdit *>(company::CompanyListConfig::department().searchName);
    ASSERT_TRUE(search);
    ASSERT_TRUE(xtest::click(search, search->rect().center()));
    boxes.answer(platform::vbYes);
    boxes.typedOn = QStringLiteral("atering");
    ASSERT_TRUE(xtest::key(QStringLiteral("c")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Update Changes?"});
    EXPECT_EQ(fileRows(QStringLiteral("SELECT DepartmentName FROM tblDepartment WHERE DepartmentID = 'D1'")),
              QStringList{"Accounts"});
    EXPECT_FALSE(panel.getChanged());
}

TEST_F(RealClicks, AddFrameProcedureListKeepsTheEntrysProcedureHighlighted)
{
    training::EmpTrain panel(module);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    QTreeWidgetItem *bob = nullptr;
    for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i)
        if (panel.tree()->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String("xE2"))
            bob = panel.tree()->topLevelItem(i);
    ASSERT_TRUE(bob);
    ASSERT_TRUE(xtest::click(panel.tree()->viewport(), panel.tree()->visualItemRect(bob).center()));
    ASSERT_EQ(panel.employeeId(), QStringLiteral("E2"));
    ASSERT_TRUE(clickButton(panel.addProcedureButton()));
    ASSERT_TRUE(clickEntry(panel.procedureList(), QStringLiteral("Forklift")));
    const QString forkliftType = panel.addType()->text();
    ASSERT_FALSE(forkliftType.isEmpty());
    panel.addDate()->setText(QStringLiteral("03/15/2004"));
    ASSERT_TRUE(panel.isChanged());

    // Yes, refused for want of a trainer: Forklift's entry stays, highlighted.
    boxes.clear();
    boxes.answer(platform::vbYes);
    ASSERT_TRUE(clickEntry(panel.procedureList(), QStringLiteral("Fire Safety")));
    EXPECT_EQ(boxes.prompts(), (QStringList{"Update Changes?", "You need to select a Trainer before saving."}));
    EXPECT_EQ(currentText(panel.procedureList()), QStringLiteral("Forklift"));
    EXPECT_EQ(selectedTexts(panel.procedureList()), QStringList{"Forklift"});
    EXPECT_EQ(panel.addType()->text(), forkliftType);
    EXPECT_EQ(panel.addTrainer()->itemText(0).trimmed(), QStringLiteral("Zed, Zoe Q"));
    EXPECT_TRUE(panel.isChanged());

    // The next Save stores Forklift, the procedure highlighted.
    panel.addTrainer()->setCurrentIndex(0);
    panel.addQualified()->setCurrentIndex(panel.addQualified()->findText(QStringLiteral("Yes")));
    boxes.clear();
    ASSERT_TRUE(clickButton(panel.addSave()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT ProcedureID, TrainerID, CertifiedDate FROM tblTrainingDetail "
                                      "WHERE EmployeeID = 'E2' AND ProcedureID <> 'PX'")),
              QStringList{"P2|X1|2004-03-15"});
}

TEST_F(RealClicks, GroupProcedureListKeepsTheGroupsProcedureHighlighted)
{
    training::GroupTrain panel(module);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1200, 750}));
    ASSERT_TRUE(clickEntry(panel.procedureList(), QStringLiteral("Forklift")));
    ASSERT_EQ(panel.procedureId(), QStringLiteral("P2"));
    keyed::ListView *employees = panel.employeeList();
    int bob = -1;
    for (int i = 0; i < employees->count(); ++i)
        if (employees->text(i).trimmed() == QLatin1String("Baker, Bob")) bob = i;
    ASSERT_GE(bob, 0);
    ASSERT_TRUE(xtest::click(employees->viewport(), employees->visualRect(employees->model()->index(bob, 0)).center()));
    ASSERT_TRUE(clickButton(panel.addEmployee()));
    ASSERT_EQ(panel.grid()->rowCount(), 1);
    ASSERT_TRUE(panel.getChanged());

    // Yes, refused for want of a trainer: the group stays with Forklift, highlighted.
    boxes.clear();
    boxes.answer(platform::vbYes);
    ASSERT_TRUE(clickEntry(panel.procedureList(), QStringLiteral("Fire Safety")));
    EXPECT_EQ(boxes.prompts(),
              (QStringList{"Update Changes?", " You need to select a trainer for the group before saving."}));
    EXPECT_EQ(currentText(panel.procedureList()), QStringLiteral("Forklift"));
    EXPECT_EQ(selectedTexts(panel.procedureList()), QStringList{"Forklift"});
    EXPECT_EQ(panel.procedureId(), QStringLiteral("P2"));
    EXPECT_EQ(panel.trainer()->itemText(0).trimmed(), QStringLiteral("Zed, Zoe Q"));
    EXPECT_EQ(panel.grid()->rowCount(), 1);

    // The next Save stores the group under Forklift.
    panel.trainer()->setCurrentIndex(0);
    boxes.clear();
    ASSERT_TRUE(clickButton(panel.saveButton()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT EmployeeID, ProcedureID, TrainerID FROM tblTrainingDetail "
                                      "WHERE TrainingDetailID > 8")),
              QStringList{"E2|P2|X1"});
}

TEST_F(RealClicks, TrainerTreeKeepsTheSectionsNodeHighlighted)
{
    training::TrainerPanel panel(module, training::PanelKind::External);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    training::TrainerTree *tree = panel.tree();
    QTreeWidgetItem *acme = tree->node(QStringLiteral("c1")), *beta = tree->node(QStringLiteral("c2"));
    ASSERT_TRUE(acme && beta);
    ASSERT_EQ(tree->currentItem(), acme);
    QLineEdit *name = panel.companySection()->field(QStringLiteral("CoName"));
    ASSERT_TRUE(clickButton(panel.companySection()->button()));   // Edit
    name->clear();
    ASSERT_TRUE(panel.getChanged());

    // While the company is edited the tree takes no click.
    ASSERT_TRUE(xtest::click(tree->viewport(), tree->visualItemRect(beta).center()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(tree->currentItem(), acme);

    // A click that reaches it anyway asks; Yes, refused without a name:
    // Acme stays highlighted with its edit.
    tree->setEnabled(true);
    boxes.answer(platform::vbYes);
    ASSERT_TRUE(xtest::click(tree->viewport(), tree->visualItemRect(beta).center()));
    EXPECT_EQ(boxes.prompts(), (QStringList{"Update Changes?", "You must enter a CompanyName."}));
    EXPECT_EQ(tree->currentItem(), acme);
    EXPECT_EQ(selectedTexts(tree), QStringList{"Acme Training"});
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(panel.getChanged());

    // The next Save stores Acme, the node highlighted.
    name->setText(QStringLiteral("Acme Learning"));
    boxes.clear();
    ASSERT_TRUE(clickButton(panel.companySection()->button()));
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT CompanyId, CompanyName FROM tblTrainerCompany ORDER BY 1")),
              (QStringList{"1|Acme Learning", "2|Beta Media"}));
}

} // namespace

// A renewal refused as the focus leaves it for a real click on another
// procedure: the message keeps what was typed, the click goes on to "Update
// Changes?", and Yes is refused in turn: nothing is stored, never 0 months.
TEST_F(RealClicks, ARefusedRenewalLeftByAClickIsNotSavedAsZero)
{
    kit::SharedModule proceduresShared{procedures::ProcedureTab::kBoxTitle};
    proceduresShared.setConnection(conn);
    procedures::ProceduresPanel panel(proceduresShared);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {900, 600}));
    ASSERT_EQ(panel.idField()->text(), QStringLiteral("P1"));   // Fire Safety, 12 months
    ASSERT_TRUE(clickButton(panel.saveButton()));              // Edit
    ASSERT_TRUE(xtest::click(panel.renewalField(), panel.renewalField()->rect().center()));
    ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xtest::key(QStringLiteral("minus")));
    ASSERT_TRUE(xtest::key(QStringLiteral("3")));
    ASSERT_EQ(panel.renewalField()->text(), QStringLiteral("-3"));

    boxes.answer(platform::vbOK);
    boxes.answer(platform::vbYes);
    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Forklift")));
    EXPECT_EQ(boxes.prompts(), (QStringList{"You cannot have a negative number for the renewal months",
                                            "Update Changes?",
                                            "You cannot have a negative number for the renewal months"}));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT Renewal FROM tblProcedure WHERE ProcedureID = 'P1'")), QStringList{"12"});
    EXPECT_EQ(panel.renewalField()->text(), QStringLiteral("-3"));
    EXPECT_EQ(panel.idField()->text(), QStringLiteral("P1"));
    EXPECT_EQ(currentText(panel.list()), QStringLiteral("Fire Safety"));
    EXPECT_TRUE(panel.getChanged());
}

// Renewal periods an older release stored that the rule refuses when typed
// (1500 months, a text): the focus passes through the field and leaves it
// for a real click, and a save of the Document Number stores it with no box
// and the period as stored. A period typed over it and refused stays on
// screen through a second Save, which stores nothing.
TEST_F(RealClicks, AStoredRenewalIsNeverJudgedWhenAnotherFieldIsSaved)
{
    kit::SharedModule proceduresShared{procedures::ProcedureTab::kBoxTitle};
    proceduresShared.setConnection(conn);
    procedures::ProceduresPanel panel(proceduresShared);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {900, 600}));
    const struct {
        const char *title, *id, *renewal;
    } stored[] = {{"Lonely Course", "P5", "1500|integer"}, {"Odd Period", "P6", "abc|text"}};
    for (const auto &p : stored) {
        SCOPED_TRACE(p.title);
        const QString renewalSql = QStringLiteral("SELECT Renewal, typeof(Renewal) FROM tblProcedure WHERE ProcedureID = '%1'")
                                       .arg(QLatin1String(p.id));
        boxes.clear();
        ASSERT_TRUE(clickEntry(panel.list(), QString::fromLatin1(p.title)));
        ASSERT_EQ(panel.idField()->text(), QString::fromLatin1(p.id));
        ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
        ASSERT_TRUE(xtest::click(panel.renewalField(), panel.renewalField()->rect().center()));
        ASSERT_TRUE(panel.renewalField()->hasFocus());
        ASSERT_TRUE(xtest::click(panel.documentField(), panel.documentField()->rect().center()));
        ASSERT_TRUE(xtest::key(QStringLiteral("D")));
        ASSERT_TRUE(clickButton(panel.saveButton()));
        EXPECT_EQ(boxes.prompts(), QStringList());
        EXPECT_EQ(fileRows(renewalSql), QStringList{QString::fromLatin1(p.renewal)});
        EXPECT_EQ(fileRows(QStringLiteral("SELECT DocumentNumber FROM tblProcedure WHERE ProcedureID = '%1'")
                               .arg(QLatin1String(p.id))),
                  QStringList{"D"});
        EXPECT_FALSE(panel.getChanged());
    }

    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Lonely Course")));
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    ASSERT_TRUE(xtest::click(panel.renewalField(), panel.renewalField()->rect().center()));
    ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xtest::key(QStringLiteral("x")));
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        boxes.clear();
        ASSERT_TRUE(clickButton(panel.saveButton()));
        ASSERT_FALSE(boxes.prompts().isEmpty());
        for (const QString &prompt : boxes.prompts())
            EXPECT_EQ(prompt, QStringLiteral("The number of months must be a number"));
        EXPECT_EQ(panel.renewalField()->text(), QStringLiteral("x"));
        EXPECT_EQ(fileRows(QStringLiteral("SELECT Renewal, typeof(Renewal) FROM tblProcedure WHERE ProcedureID = 'P5'")),
                  QStringList{"1500|integer"});
        EXPECT_TRUE(panel.getChanged());
    }
}
