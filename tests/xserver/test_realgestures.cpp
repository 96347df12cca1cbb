// The mouse wheel and Ctrl+click as the window system delivers them (real X,
// xdotool): a wheel notch over a drop-down the user is not in neither takes
// the focus nor changes it, and scrolls what holds it; in the drop-down the
// user is in, it chooses. Ctrl+click on the highlighted entry of a guarded
// list keeps the highlight on the record the fields show.
#include "realxfixture.h"

#include "kit/keyedlist.h"
#include "kit/keyedlistview.h"
#include "panels/company/companylistconfig.h"
#include "panels/company/companylistpanel.h"
#include "panels/company/companytab.h"
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeetab.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

class RealGestures : public RealXFixture {
protected:
    void prepare() override
    {
        seedTraining();
        exec(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES "
                            "('D1', 'Plant', 0), ('D2', 'Sales', 0)"));
        exec(QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)"));
        exec(QStringLiteral("UPDATE tblEmployeePublic SET DepartmentID = 'D1', JobTitleID = 'J1'"));
        companyShared.setConnection(conn);
        employeesShared.setConnection(conn);
    }
    static QPoint middle(QWidget *w) { return w->rect().center(); }

    // The company and employee panels a test makes alone work through these.
    kit::SharedModule companyShared{company::CompanyTab::kBoxTitle};
    kit::SharedModule employeesShared{employees::EmployeeTab::kBoxTitle};
};

// A record of the training tree open for editing: Certified reads No.
TEST_F(RealGestures, AWheelOverCertifiedWithTheFocusElsewhereIsNoEdit)
{
    training::EmpTrain panel(module);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i) panel.fillEmployee(panel.tree()->topLevelItem(i));
    QTreeWidgetItem *record = nullptr;
    for (QTreeWidgetItemIterator it(panel.tree()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("_2")) record = *it;
    ASSERT_TRUE(record);
    panel.tree()->setCurrentItem(record);
    xtest::settle();
    boxes.answer(platform::vbYes);   // "You're about to edit, are you sure?"
    ASSERT_TRUE(clickButton(panel.editButton()));
    ASSERT_TRUE(panel.isEditing());
    QComboBox *certified = panel.certified();
    ASSERT_EQ(certified->currentText(), QStringLiteral("No"));
    ASSERT_TRUE(xtest::click(panel.infoComment(), middle(panel.infoComment())));
    ASSERT_TRUE(panel.infoComment()->hasFocus());

    ASSERT_TRUE(xtest::wheel(certified, middle(certified), 1));
    EXPECT_EQ(certified->currentText(), QStringLiteral("No"));
    EXPECT_TRUE(panel.infoComment()->hasFocus()) << "the wheel took the focus";
    boxes.clear();
    boxes.answer(platform::vbYes);
    ASSERT_TRUE(clickButton(panel.infoSave()));
    EXPECT_EQ(fileRows(QStringLiteral("SELECT Certified, typeof(Certified) FROM tblTrainingDetail WHERE TrainingDetailID = 2")),
              QStringList{"0|integer"});

    // In the drop-down, the wheel chooses.
    if (!panel.isEditing()) {
        boxes.answer(platform::vbYes);
        ASSERT_TRUE(clickButton(panel.editButton()));
    }
    ASSERT_TRUE(xtest::click(panel.infoComment(), middle(panel.infoComment())));
    ASSERT_TRUE(xtest::key(QStringLiteral("shift+Tab")));
    ASSERT_TRUE(certified->hasFocus());
    ASSERT_TRUE(xtest::wheel(certified, middle(certified), 1));
    EXPECT_EQ(certified->currentText(), QStringLiteral("Yes"));
}

TEST_F(RealGestures, AWheelOverDepartmentWithTheFocusElsewhereIsNoEdit)
{
    employees::EmployeePanel panel(employeesShared);
    panel.setPermissions(QStringLiteral("2"));
    panel.connection(conn);
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1000, 700}));
    ASSERT_TRUE(keyed::select(panel.list(), QStringLiteral("E1")));
    xtest::settle();
    ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
    QComboBox *department = panel.departmentList();
    ASSERT_TRUE(department->isVisible());
    ASSERT_EQ(department->currentText().trimmed(), QStringLiteral("Plant"));
    QLineEdit *first = panel.field(QStringLiteral("FirstName"));
    ASSERT_TRUE(xtest::click(first, middle(first)));
    ASSERT_TRUE(first->hasFocus());
    ASSERT_TRUE(xtest::wheel(department, middle(department), -1));
    EXPECT_EQ(department->currentText().trimmed(), QStringLiteral("Plant"));
    EXPECT_TRUE(first->hasFocus()) << "the wheel took the focus";
    EXPECT_FALSE(panel.getChanged());
}

// Over a drop-down that is not the user's, the notch scrolls the form that
// holds it, as over any other place of the form.
TEST_F(RealGestures, AWheelOverADropDownScrollsItsForm)
{
    QScrollArea area;
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *text = new QLineEdit;
    auto *box = new QComboBox;
    box->addItems({QStringLiteral("Plant"), QStringLiteral("Sales"), QStringLiteral("Works")});
    column->addWidget(text);
    column->addWidget(box);
    column->addSpacing(2000);
    area.setWidget(page);
    area.setWidgetResizable(true);
    ASSERT_TRUE(xtest::showOnScreen(&area, {300, 300}));
    ASSERT_TRUE(xtest::click(text, middle(text)));
    ASSERT_TRUE(text->hasFocus());
    ASSERT_EQ(area.verticalScrollBar()->value(), 0);
    ASSERT_TRUE(xtest::wheel(box, middle(box), -2));
    EXPECT_EQ(box->currentText(), QStringLiteral("Plant"));
    EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the form did not scroll";
    EXPECT_TRUE(text->hasFocus());
}

// Ctrl+click on the highlighted entry of a record list, with edits waiting
// and without: the entry stays highlighted and shown, nothing is asked.
TEST_F(RealGestures, CtrlClickOnTheHighlightedEntryKeepsIt)
{
    company::CompanyListPanel panel(companyShared, company::CompanyListConfig::department());
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {900, 600}));
    ASSERT_TRUE(clickEntry(panel.list(), QStringLiteral("Sales")));
    for (bool editsWait : {false, true}) {
        SCOPED_TRACE(editsWait ? "edits wait" : "nothing changed");
        if (editsWait) {
            ASSERT_TRUE(clickButton(panel.saveButton()));   // Edit
            panel.nameField()->setText(QStringLiteral("Sales Office"));
            ASSERT_TRUE(panel.getChanged());
        }
        const auto found = panel.list()->findItems(QStringLiteral("Sales"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        boxes.clear();
        ASSERT_TRUE(xtest::clickHolding(panel.list()->viewport(), panel.list()->visualItemRect(found.first()).center(),
                                        QStringLiteral("ctrl")));
        EXPECT_EQ(boxes.prompts(), QStringList());
        EXPECT_EQ(panel.list()->currentItem(), found.first());
        EXPECT_TRUE(found.first()->isSelected()) << "the highlight left the record shown";
        EXPECT_EQ(panel.codeField()->text(), QStringLiteral("D2"));
    }

    // The group's procedure list is guarded the same way.
    training::GroupTrain group(module);
    group.setPermissions(QStringLiteral("2"));
    group.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&group, {900, 600}));
    ASSERT_TRUE(clickEntry(group.procedureList(), QStringLiteral("Forklift")));
    QListWidgetItem *forklift = group.procedureList()->currentItem();
    ASSERT_TRUE(forklift && forklift->isSelected());
    ASSERT_TRUE(xtest::clickHolding(group.procedureList()->viewport(),
                                    group.procedureList()->visualItemRect(forklift).center(), QStringLiteral("ctrl")));
    EXPECT_EQ(group.procedureList()->currentItem(), forklift);
    EXPECT_TRUE(forklift->isSelected());
}

} // namespace
