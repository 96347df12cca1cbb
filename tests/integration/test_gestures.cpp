// Gestures that are no edits, through the real main window: a mouse-wheel
// notch over a drop-down the user is not in changes nothing that a Save then
// stores, on any screen; a Ctrl+click on the highlighted entry of a guarded
// list or tree leaves it highlighted, so the highlight always names the
// record the fields show.
#include "tests/integration/trainingmodes.h"
#include "tests/support/clicks.h"
#include "tests/support/wheel.h"

#include "kit/selectionguard.h"
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeetab.h"
#include "shell/canvas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

namespace {

using e2e::EndToEnd;

class Gestures : public EndToEnd {
protected:
    // Rows as an older release left them: a department, job title and
    // training record each with another entry on either side of its own.
    void seed()
    {
        runOnDemo({
            "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES "
            "('D1', 'Plant', 0), ('D2', 'Sales', 0), ('D3', 'Works', 0)",
            "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES "
            "('J1', 'Clerk', 0), ('J2', 'Fitter', 0), ('J3', 'Welder', 0)",
            "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, JobTitleID, DepartmentID, "
            "Inactive, DateHired) VALUES ('E1', 'Archer', 'Amy', 'L', 'J2', 'D2', 0, '2003-01-15'), "
            "('E2', 'Brook', 'Ben', 'K', 'J1', 'D1', 0, '2004-02-01')",
            "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
            "('P1', 'Ladder Safety', 'E', 12, 0), ('P2', 'First Aid', 'E', 36, 0)",
            "INSERT INTO tblTrainersExternal (TrainerID, LastName, FirstName, MiddleName, Inactive) VALUES "
            "('X1', 'Grant', 'Gail', 'M', 0), ('X2', 'Hale', 'Hugo', 'N', 0)",
            "INSERT INTO tblTrainerCompany (CompanyId, CompanyName) VALUES (1, 'Acme Training')",
            "UPDATE tblTrainersExternal SET CompanyId = 1",
            "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E2', 0)",
            "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('X1', 'P1'), ('X2', 'P1'), "
            "('X1', 'P2')",
            "INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
            "Certified, Comment, RenewalDate) VALUES (1, 'P1', 'E1', 'X1', '2024-01-05', 0, 'as stored', "
            "'2025-01-05')",
        });
    }

    void start()
    {
        install();
        seed();
        launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
        desktop->resize(1200, 900);
        desktop->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.get()));
        QApplication::setActiveWindow(desktop.get());
    }
};

// ---------------------------------------------------------------- the wheel

// A record open for editing: its drop-down, a text box of the same frame
// (where the focus is) and the frame's Save.
struct Editing {
    QComboBox *box = nullptr;
    QWidget *typing = nullptr;
    QPushButton *save = nullptr;
};

class WheelOverADropDown;

struct WheelCase {
    const char *name;
    Editing (*open)(WheelOverADropDown &);
    const char *row;   // the record, read back whole
    int notch;         // towards another entry
};

class WheelOverADropDown : public Gestures, public ::testing::WithParamInterface<WheelCase> {
public:
    using Gestures::openModule;
    using Gestures::seam;
};

Editing editEmployee(WheelOverADropDown &t, bool jobTitle)
{
    auto *tab = t.openModule<employees::EmployeeTab>("mEmployee");
    if (!tab) return {};
    employees::EmployeePanel *pub = tab->employee();
    e2e::settle();
    EXPECT_TRUE(testing_support::clickKey(pub->list(), QStringLiteral("E1")));
    QTest::mouseClick(pub->saveButton(), Qt::LeftButton);   // Edit
    e2e::settle();
    return {jobTitle ? pub->jobTitleList() : pub->departmentList(), pub->field(QStringLiteral("FirstName")),
            pub->saveButton()};
}

Editing editTrainingRecord(WheelOverADropDown &t)
{
    auto *training = t.openModule<training::Training>("mTraining");
    if (!training) return {};
    training::EmpTrain *emp = training->empTrain();
    QTreeWidget *tree = emp->tree();
    QTreeWidgetItem *amy = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    if (!amy) return {};
    e2e::clickEntry(tree, tree->indexFromItem(amy));
    amy->setExpanded(true);
    e2e::settle();
    QTreeWidgetItem *record = amy->childCount() > 0 ? amy->child(0) : nullptr;
    while (record && record->childCount() > 0) {   // a procedure's node holds its records
        record->setExpanded(true);
        record = record->child(0);
    }
    if (!record) return {};
    e2e::clickEntry(tree, tree->indexFromItem(record));
    t.seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
    QTest::mouseClick(emp->editButton(), Qt::LeftButton);
    e2e::settle();
    return {emp->certified(), emp->infoComment(), emp->infoSave()};
}

TEST_P(WheelOverADropDown, ChangesNothingASaveStores)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QString row = QString::fromLatin1(GetParam().row);
    const QStringList before = storedRows(row);
    ASSERT_EQ(before.size(), 1);
    const Editing e = GetParam().open(*this);
    ASSERT_TRUE(e.box && e.typing && e.save) << shown(seam.prompts()).toStdString();
    ASSERT_TRUE(e.box->isVisible() && e.box->isEnabled()) << "the drop-down is open for editing";
    e.typing->setFocus();
    e2e::settle();
    ASSERT_FALSE(e.box->hasFocus());
    const QString was = e.box->currentText();
    ASSERT_TRUE(testing_support::wheelOver(e.box, GetParam().notch));
    EXPECT_EQ(e.box->currentText(), was);
    EXPECT_TRUE(e.typing->hasFocus());
    seam.clear();
    for (int i = 0; i < 3; ++i) seam.answer(platform::vbYes);   // whatever Save asks
    QTest::mouseClick(e.save, Qt::LeftButton);
    e2e::settle();
    EXPECT_EQ(storedRows(row), before) << shown(seam.prompts()).toStdString();
}

const WheelCase kWheelCases[] = {
    {"EmployeeDepartment", [](WheelOverADropDown &t) { return editEmployee(t, false); },
     "SELECT * FROM tblEmployeePublic WHERE EmployeeID = 'E1'", 1},
    {"EmployeeJobTitle", [](WheelOverADropDown &t) { return editEmployee(t, true); },
     "SELECT * FROM tblEmployeePublic WHERE EmployeeID = 'E1'", -1},
    {"TrainingRecordCertified", [](WheelOverADropDown &t) { return editTrainingRecord(t); },
     "SELECT * FROM tblTrainingDetail WHERE TrainingDetailID = 1", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, WheelOverADropDown, ::testing::ValuesIn(kWheelCases),
                         [](const ::testing::TestParamInfo<WheelCase> &info) { return std::string(info.param.name); });

// Every screen and mode as the user reaches them, each of its drop-downs
// turned both ways with the focus elsewhere: none changes.
TEST_F(Gestures, NoDropDownOfAnyScreenTurnsWithoutTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(start());
    int turned = 0;
    forEachModule([&](const char *, QWidget *container) {
        e2e::forEveryPage(container, [&](const QString &where) {
            for (QComboBox *box : container->findChildren<QComboBox *>()) {
                if (!box->isVisible() || !box->isEnabled() || box->count() < 2) continue;
                if (box->hasFocus()) box->window()->setFocus();
                const int was = box->currentIndex();
                for (int notch : {1, -1}) {
                    ASSERT_TRUE(testing_support::wheelOver(box, notch));
                    EXPECT_EQ(box->currentIndex(), was) << where.toStdString() << ": " << box->accessibleName().toStdString();
                }
                ++turned;
            }
        });
    }, true);
    EXPECT_GT(turned, 0);
}

// ---------------------------------------------------------------- Ctrl+click

// Every guarded list and tree of every screen and mode: Ctrl+click on the
// entry highlighted leaves it highlighted.
TEST_F(Gestures, CtrlClickOnTheHighlightedEntryKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(start());
    QStringList tried;
    forEachModule([&](const char *, QWidget *container) {
        e2e::forEveryPage(container, [&](const QString &where) {
            e2e::settle();   // a page made when first shown fills its list then
            for (auto *guard : container->findChildren<kit::SelectionGuard *>()) {
                QAbstractItemView *view = guard->view();
                if (!view || !view->isVisible() || !view->isEnabled()) continue;
                QModelIndex current = view->currentIndex();
                if (!current.isValid() && view->model()->rowCount() > 0) {   // a page that opens on no entry
                    e2e::clickEntry(view, view->model()->index(0, 0));
                    current = view->currentIndex();
                }
                if (!current.isValid() || !view->selectionModel()->isSelected(current)) continue;
                const QString text = current.data().toString();
                view->scrollTo(current);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  view->visualRect(current).center());
                e2e::settle();
                EXPECT_EQ(view->currentIndex().data().toString(), text) << where.toStdString();
                EXPECT_TRUE(view->selectionModel()->isSelected(view->currentIndex()))
                    << where.toStdString() << ": " << text.toStdString() << " lost its highlight";
                tried << where + QStringLiteral(": ") + view->metaObject()->className();
            }
        });
    }, true);
    EXPECT_GE(tried.size(), 11) << tried.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
