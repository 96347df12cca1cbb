// Every editing panel of the employee, procedure, organisation and user
// modules: an edit made with the keyboard (or the mouse where the panel edits
// by moving entries) is left by each way out a person has, and the
// "Update Changes?" question is answered. Yes stores exactly the edit, No
// stores nothing, and a Yes whose save is refused keeps the edit on screen;
// the entry highlighted is the record shown.
#include "e2efixture.h"

#include "kit/keyedlist.h"
#include "platform/registry.h"
#include "tests/support/clicks.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace {

enum class Way { OtherRecord, OtherTab, New, OtherModule, Exit };
enum class Answer { Yes, No, YesRefused };

// How a panel is edited and read back.
struct Panel {
    const char *name;
    const char *module;       // its menu item
    int tab;                  // its page in the container's MainTab
    const char *list;         // the record list ("" none)
    const char *other;        // the start of another entry of it
    const char *newButton;    // "" none
    const char *field;        // the field typed into ("" the panel edits by moving entries)
    const char *idField;      // shows the key of the record shown ("" none)
    const char *stored;       // reads the edited value
    const char *before;       // ... as seeded
    const char *after;        // ... once the edit is stored
    const char *refused;      // a field whose text a save refuses ("" the typed field)
    const char *refusedText;  // ... typed over it ("" blanked)
};

const Panel kPanels[] = {
    {"Employee", "mEmployee", 0, "EmpList", "Brook", "NewEmployee", "FirstName", "EmployeeId",
     "SELECT FirstName FROM tblEmployeePublic WHERE EmployeeID = 'E1'", "Amy", "AmyQ", "", ""},
    {"Private", "mEmployee", 1, "", "", "", "City", "", "SELECT City FROM tblEmployeePrivate WHERE EmployeeId = 'E1'",
     "Springfield", "SpringfieldQ", "BirthDate", "13/45/2020"},
    {"Procedures", "mProcedures", 0, "ProcedureList", "Ladder", "NewProcedure", "ProcedureTitle", "ProcedureId",
     "SELECT ProcedureTitle FROM tblProcedure WHERE ProcedureID = 'P2'", "First Aid", "First AidQ", "", ""},
    {"JobSkills", "mProcedures", 1, "JobTitleList", "Welder", "", "", "JobTitleId",
     "SELECT group_concat(ProcedureID) FROM tblJobRequirements WHERE JobTitleID = 'J2'", "<null>", "P2", "", ""},
    {"Company", "mCompany", 0, "", "", "", "CoName", "", "SELECT CompanyName FROM tblCompany", "My Organisation",
     "My OrganisationQ", "", ""},
    {"Departments", "mCompany", 1, "DeptList", "Shipping", "NewDept", "DepartmentName", "DepartmentId",
     "SELECT DepartmentName FROM tblDepartment WHERE DepartmentID = 'D1'", "Assembly", "AssemblyQ", "", ""},
    {"JobTitles", "mCompany", 2, "JobTitleList", "Welder", "NewJobTitle", "JobTitle", "JobTitleId",
     "SELECT JobTitle FROM tblJobTitle WHERE JobTitleID = 'J2'", "Painter", "PainterQ", "", ""},
    // A box that stays open while the record is only viewed: ticked without Edit.
    {"ProcedureInactive", "mProcedures", 0, "ProcedureList", "Ladder", "NewProcedure", "InActive", "ProcedureId",
     "SELECT Inactive FROM tblProcedure WHERE ProcedureID = 'P2'", "0", "1", "", ""},
    {"DepartmentInactive", "mCompany", 1, "DeptList", "Shipping", "NewDept", "Inactive", "DepartmentId",
     "SELECT Inactive FROM tblDepartment WHERE DepartmentID = 'D1'", "0", "1", "", ""},
    {"JobTitleInactive", "mCompany", 2, "JobTitleList", "Welder", "NewJobTitle", "Inactive", "JobTitleId",
     "SELECT Inactive FROM tblJobTitle WHERE JobTitleID = 'J2'", "0", "1", "", ""},
    {"Users", "mUserAdmin", 0, "UsernameList", "dbo", "NewUser", "", "Username",
     "SELECT group_concat(Access) FROM tblUserAccess WHERE Username = 'alice' ORDER BY Screen", "", "", "", ""},
};

struct Case {
    const Panel *panel;
    Way way;
    Answer answer;
    std::string name;
};

class WaysOut : public e2e::EndToEnd, public ::testing::WithParamInterface<Case> {
protected:
    const Panel &p() const { return *GetParam().panel; }

    void seed()
    {
        runOnDemo({
            "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES "
            "('D1', 'Assembly', 0), ('D2', 'Shipping', 0)",
            "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Welder', 0), ('J2', 'Painter', 0)",
            "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, JobTitleID, DepartmentID, "
            "Inactive) VALUES ('E1', 'Archer', 'Amy', 'L', 'J1', 'D2', 0), ('E2', 'Brook', 'Ben', 'K', 'J1', 'D2', 0)",
            "INSERT INTO tblEmployeePrivate (EmployeeId, City) VALUES ('E1', 'Springfield'), ('E2', 'Shelbyville')",
            "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
            "('P1', 'Ladder Safety', 'E', 12, 0), ('P2', 'First Aid', 'E', 36, 0)",
            "INSERT INTO tblUsers (Username, Password) VALUES ('alice', 'x')",
            "INSERT INTO tblUserAccess (Username, Screen, Access) SELECT 'alice', Screen, 0 FROM tblScreens",
        });
    }

    QWidget *container() const { return qobject_cast<QWidget *>(desktop->canvas()->container()); }
    QTabWidget *tabs() const { return container()->findChild<QTabWidget *>(QStringLiteral("MainTab")); }
    QWidget *page() const { return tabs()->widget(p().tab); }
    template <class T> T *in(const char *name) const { return page()->findChild<T *>(QString::fromLatin1(name)); }
    // The record list: the private page follows the employee list of the first page.
    QAbstractItemView *list() const
    {
        return *p().list ? in<QAbstractItemView>(p().list) : nullptr;
    }

    void clickTab(int index)
    {
        QTabBar *bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }

    // The edit, made as a person makes it.
    void edit()
    {
        const Answer answer = GetParam().answer;
        auto *save = in<QPushButton>("Save");
        ASSERT_TRUE(save);
        auto *box = *p().field ? in<QCheckBox>(p().field) : nullptr;
        if (box) {
            ASSERT_TRUE(box->isEnabled());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else if (save->text() == QLatin1String("Edit")) {
            seam.answer(platform::vbYes);   // a panel that asks before editing
            QTest::mouseClick(save, Qt::LeftButton);
        }
        if (box) {
        } else if (*p().field) {
            auto *field = in<QLineEdit>(p().field);
            ASSERT_TRUE(field);
            ASSERT_FALSE(field->isReadOnly());
            QTest::mouseClick(field, Qt::LeftButton);
            if (answer == Answer::YesRefused && !*p().refused) {
                // A name the record needs taken away.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(field, Qt::Key_Delete);
            } else {
                QTest::keyClick(field, Qt::Key_End);
                QTest::keyClicks(field, QStringLiteral("Q"));
            }
            if (answer == Answer::YesRefused && *p().refused) {
                // Beside the typed change, a value the save cannot take.
                auto *bad = in<QLineEdit>(p().refused);
                ASSERT_TRUE(bad);
                QTest::mouseClick(bad, Qt::LeftButton);
                QTest::keyClick(bad, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(bad, QString::fromLatin1(p().refusedText));
            }
        } else if (QString::fromLatin1(p().name) == QLatin1String("JobSkills")) {
            auto *notIn = in<QListWidget>("NotInList");
            ASSERT_TRUE(notIn);
            const auto found = notIn->findItems(QStringLiteral("First Aid"), Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty());
            const QPoint at = notIn->visualItemRect(found.first()).center();
            QTest::mouseClick(notIn->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(notIn->viewport(), Qt::LeftButton, {}, at);
        } else {
            auto *grid = in<QTableWidget>("AccessGrid");
            ASSERT_TRUE(grid);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
            QTest::keyClick(grid, Qt::Key_Space);
        }
        QApplication::processEvents();
        ASSERT_TRUE(platform::late::get(container(), "getChanged").toBool()) << p().name;
        ASSERT_NE(stored(), QString::fromLatin1(p().after)) << "stored before leaving";
    }

    // The way out; true when the program ended.
    bool leave()
    {
        seam.clear();
        seam.answer(GetParam().answer == Answer::No ? platform::vbNo : platform::vbYes);
        switch (GetParam().way) {
        case Way::OtherRecord: {
            QAbstractItemView *v = list();
            for (int r = 0; v && r < v->model()->rowCount(); ++r)
                if (v->model()->index(r, 0).data().toString().startsWith(QLatin1String(p().other))) {
                    testing_support::clickRow(v, r);
                    return false;
                }
            ADD_FAILURE() << "no entry " << p().other;
            return false;
        }
        case Way::OtherTab:
            clickTab(p().tab == 0 ? 1 : 0);
            return false;
        case Way::New:
            QTest::mouseClick(in<QPushButton>(p().newButton), Qt::LeftButton);
            QApplication::processEvents();
            return false;
        case Way::OtherModule:
            return choose(QString::fromLatin1(p().module) == QLatin1String("mProcedures") ? "mCompany" : "mProcedures");
        case Way::Exit:
            return choose("mExit");
        }
        return false;
    }

    QString stored() { return storedRows(QString::fromLatin1(p().stored)).value(0); }
};

TEST_P(WaysOut, YesStoresTheEditNoStoresNothingARefusedSaveKeepsIt)
{
    install();
    seed();
    const QString before = stored();
    if (*p().before) {
        ASSERT_EQ(before, QString::fromLatin1(p().before));
    }
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    desktop->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.get()));
    choose(p().module);
    ASSERT_TRUE(container());
    if (p().tab != 0) clickTab(p().tab);
    ASSERT_EQ(tabs()->currentIndex(), p().tab);
    QLineEdit *field = *p().field ? in<QLineEdit>(p().field) : nullptr;
    auto *box = *p().field ? in<QCheckBox>(p().field) : nullptr;
    ASSERT_NO_FATAL_FAILURE(edit());
    const QString edited = field ? field->text() : QString();
    QObject *hosted = desktop->canvas()->container();

    const bool ended = leave();
    const QStringList prompts = seam.prompts();
    const QString now = stored();
    const bool stillHere = !ended && desktop->canvas()->container() == hosted;
    if (prompts.value(0) != QLatin1String("Update Changes?")) {
        // Not asked: the edit must still be there to go back to, nothing stored.
        EXPECT_TRUE(stillHere) << "left without asking: " << shown(prompts).toStdString();
        EXPECT_EQ(now, before);
        // New is there to press only when it does not drop the edit.
        if (GetParam().way == Way::New) {
            EXPECT_FALSE(in<QPushButton>(p().newButton)->isEnabled());
        }
        if (stillHere) {
            if (tabs()->currentIndex() != p().tab) clickTab(p().tab);
            EXPECT_EQ(tabs()->currentIndex(), p().tab);
            if (field) {
                EXPECT_EQ(field->text(), edited);
            }
            if (box) {
                EXPECT_TRUE(box->isChecked());
            }
            EXPECT_TRUE(platform::late::get(container(), "getChanged").toBool());
        }
        return;
    }
    switch (GetParam().answer) {
    case Answer::Yes:
        if (*p().after) EXPECT_EQ(now, QString::fromLatin1(p().after)) << shown(prompts).toStdString() << " / " << seam.boxes.value(0).title.toStdString();
        else EXPECT_NE(now, before) << shown(prompts).toStdString();
        break;
    case Answer::No:
        EXPECT_EQ(now, before) << shown(prompts).toStdString();
        break;
    case Answer::YesRefused:
        // The refusal said why; the record being edited stays, as typed.
        EXPECT_GE(prompts.size(), 2) << shown(prompts).toStdString();
        EXPECT_EQ(now, before) << shown(prompts).toStdString();
        EXPECT_TRUE(stillHere);
        if (stillHere) {
            EXPECT_EQ(tabs()->currentIndex(), p().tab);
            if (field) {
                EXPECT_EQ(field->text(), edited);
            }
            EXPECT_TRUE(platform::late::get(container(), "getChanged").toBool());
        }
        break;
    }
    // Still in the panel: the entry highlighted is the record shown.
    if (stillHere && tabs()->currentIndex() == p().tab && list() && *p().idField && GetParam().way != Way::New) {
        auto *id = in<QLineEdit>(p().idField);
        ASSERT_TRUE(id);
        EXPECT_EQ(keyed::currentKey(list()).toString().trimmed(), id->text().trimmed()) << shown(prompts).toStdString();
    }
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    const struct { Way way; const char *name; } ways[] = {
        {Way::OtherRecord, "OtherRecord"}, {Way::OtherTab, "OtherTab"}, {Way::New, "New"},
        {Way::OtherModule, "OtherModule"}, {Way::Exit, "Exit"}};
    const struct { Answer answer; const char *name; } answers[] = {
        {Answer::Yes, "Yes"}, {Answer::No, "No"}, {Answer::YesRefused, "YesRefused"}};
    for (const Panel &p : kPanels)
        for (const auto &w : ways) {
            if (w.way == Way::OtherRecord && !*p.list) continue;
            if (w.way == Way::New && !*p.newButton) continue;
            if (w.way == Way::OtherTab && QString::fromLatin1(p.module) == QLatin1String("mUserAdmin")) continue;
            for (const auto &a : answers) {
                // A save is refused only over a typed name it needs.
                if (a.answer == Answer::YesRefused && (!*p.field || QByteArray(p.name).endsWith("Inactive"))) continue;
                out.push_back({&p, w.way, a.answer, std::string(p.name) + "_" + w.name + "_" + a.name});
            }
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Panels, WaysOut, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
