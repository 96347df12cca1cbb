// Access 0 on a screen keeps its panel closed in every container, whatever
// tries to reach it: a mouse click on the greyed tab, the keyboard, a screen
// reader's press action on the tab, or a tab change made by code.
#include "kit/containerbase.h"
#include "kit/panel.h"
#include "kit/progids.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainerfactory.h"
#include "panels/training/training.h"
#include "panels/procedures/proceduretab.h"
#include "panels/company/companytab.h"
#include "panels/employees/employeetab.h"
#include "panels/users/databasetab.h"
#include "tests/support/casename.h"
#include "tests/support/dbfixture.h"
#include "tests/support/printqt.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

enum class Box { Company, Procedures, Employees, Admin, Training };

struct ScreenCase {
    const char *name;
    Box box;
    const char *screen;
    const char *caption;   // the screen's tab
    int others = 2;        // access on the container's other screens
};

std::vector<QString> screensOf(Box box)
{
    switch (box) {
    case Box::Company: return {screens::kCompany, screens::kDepartment, screens::kJobTitle};
    case Box::Procedures: return {screens::kProcedures, screens::kJobSkills};
    case Box::Employees: return {screens::kEmployeePublic, screens::kEmployeePrivate};
    case Box::Admin: return {screens::kUserAdmin};
    case Box::Training:
        return {screens::kByEmployee, screens::kByGroup, screens::kInternal,
                screens::kExternal,   screens::kVideo,   screens::kComputer};
    }
    return {};
}

std::unique_ptr<kit::ContainerBase> make(Box box)
{
    switch (box) {
    case Box::Company: return std::make_unique<company::CompanyTab>();
    case Box::Procedures: return std::make_unique<procedures::ProcedureTab>();
    case Box::Employees: return std::make_unique<employees::EmployeeTab>();
    case Box::Admin: return std::make_unique<users::DatabaseTab>();
    case Box::Training: return std::make_unique<training::Training>();
    }
    return nullptr;
}

// Whether the panel read its records; a page whose panel is made when the
// tab is first shown holds none before.
bool loaded(QWidget *page)
{
    if (auto *p = dynamic_cast<kit::PanelBase *>(page)) return p->isInitialized();
    if (auto *t = dynamic_cast<training::TrainerPanel *>(page)) return t->isInitialized();
    if (auto *p = page->findChild<kit::PanelBase *>()) return p->isInitialized();
    if (auto *t = page->findChild<training::TrainerPanel *>()) return t->isInitialized();
    if (page->objectName().isEmpty() && page->children().size() == 1) return false;   // its layout alone
    ADD_FAILURE() << "no loaded state known for " << qPrintable(page->objectName());
    return true;
}

// The strip and index of the tab with this caption, searched depth first.
bool findTab(QWidget *root, const QString &caption, QTabWidget **strip, int *index)
{
    for (QTabWidget *s : root->findChildren<QTabWidget *>())
        for (int i = 0; i < s->count(); ++i)
            if (s->tabText(i) == caption && !qobject_cast<QTabWidget *>(s->widget(i))) {
                *strip = s;
                *index = i;
                return true;
            }
    return false;
}

// The main strip's tab that holds this strip (itself when it is the main one).
bool holder(QWidget *root, QTabWidget *strip, QTabWidget **main, int *index)
{
    for (QTabWidget *s : root->findChildren<QTabWidget *>()) {
        const int i = s->indexOf(strip);
        if (i >= 0) {
            *main = s;
            *index = i;
            return true;
        }
    }
    return false;
}

using Way = std::function<void(QTabWidget *, int)>;

void click(QTabWidget *strip, int i)
{
    QTabBar *bar = strip->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

void keys(QTabWidget *strip, int i)
{
    QTabBar *bar = strip->tabBar();
    bar->setFocus();
    // Walk the whole strip both ways, then Ctrl+Tab through the tab widget.
    for (int n = 0; n < strip->count(); ++n) QTest::keyClick(bar, Qt::Key_Right);
    for (int n = 0; n < strip->count(); ++n) QTest::keyClick(bar, Qt::Key_Left);
    for (int n = 0; n < strip->count(); ++n) QTest::keyClick(strip, Qt::Key_Tab, Qt::ControlModifier);
    Q_UNUSED(i);
}

void screenReader(QTabWidget *strip, int i)
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(strip->tabBar());
    ASSERT_TRUE(bar);
    QAccessibleInterface *tab = bar->child(i);
    ASSERT_TRUE(tab);
    QAccessibleActionInterface *action = tab->actionInterface();
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
}

void byCode(QTabWidget *strip, int i) { strip->setCurrentIndex(i); }

// Something in every panel to show, on a copy of the template database.
class SeededContainers : public testing_support::DatabaseFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DatabaseFixture::SetUp());
        training::registerTrainerPanels();
        // Something in every panel to show.
        for (const char *sql : {
                 "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0)",
                 "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
                 "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
                 "VALUES ('E1', 'Adams', 'Ann', 'B', 0)",
                 "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                 "VALUES ('P1', 'Fire Safety', 'I', 12, 0)",
                 "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E1', 0)",
             })
            exec(QString::fromLatin1(sql));
    }
};

class ContainerAccess : public SeededContainers, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ContainerAccess, ScreenWithAccessZeroIsNeverLoaded)
{
    const ScreenCase &c = GetParam();
    // Full access everywhere in the container but on this screen.
    QList<testing_support::ScreenAccess> rights;
    for (const QString &s : screensOf(c.box))
        rights.append({s, s == QLatin1String(c.screen) ? 0 : c.others});
    rights.append({screens::kTrainModule, 2});
    testing_support::addUser(*conn, QStringLiteral("ann"), QStringLiteral("x"), rights);

    std::unique_ptr<kit::ContainerBase> box = make(c.box);
    box->connection(conn);
    QMetaObject::invokeMethod(box.get(), "User", Q_ARG(QString, QStringLiteral("ann")));
    box->resize(1000, 700);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));

    QTabWidget *strip = nullptr;
    int index = -1;
    ASSERT_TRUE(findTab(box.get(), QString::fromLatin1(c.caption), &strip, &index)) << c.caption;
    QWidget *page = strip->widget(index);
    EXPECT_FALSE(strip->isTabEnabled(index) && c.box != Box::Admin) << "the access pass greys the tab";
    ASSERT_FALSE(loaded(page)) << "loaded on opening";

    QTabWidget *main = nullptr;
    int mainIndex = -1;
    const bool nested = holder(box.get(), strip, &main, &mainIndex) && main != strip;
    const std::pair<const char *, Way> ways[] = {
        {"click", click}, {"keyboard", keys}, {"screen reader", screenReader}, {"code", byCode}};
    for (const auto &[how, way] : ways) {
        SCOPED_TRACE(how);
        if (nested) {
            way(main, mainIndex);   // the main tab opens its first allowed sub-tab, never this one
            EXPECT_FALSE(loaded(page));
        }
        way(strip, index);
        EXPECT_FALSE(loaded(page));
        bool anyAllowed = false;
        for (int i = 0; i < strip->count(); ++i) anyAllowed = anyAllowed || strip->isTabEnabled(i);
        if (anyAllowed) {
            EXPECT_TRUE(strip->isTabEnabled(strip->currentIndex())) << "a greyed tab is left current";
        }
    }
    // The panels still allowed work as before.
    for (int i = 0; i < strip->count(); ++i)
        if (strip->isTabEnabled(i) && i != index) {
            strip->setCurrentIndex(i);
            EXPECT_TRUE(strip->currentIndex() == i);
        }
    EXPECT_FALSE(loaded(page));
}

INSTANTIATE_TEST_SUITE_P(Screens, ContainerAccess, ::testing::Values(
    ScreenCase{"Company", Box::Company, "QCOTCO", "Company"},
    ScreenCase{"Department", Box::Company, "QCOTDE", "Department"},
    ScreenCase{"JobTitles", Box::Company, "QCOTJT", "Job Titles"},
    ScreenCase{"Procedures", Box::Procedures, "QPRTPR", "Procedures"},
    ScreenCase{"JobSkills", Box::Procedures, "QPRTJS", "Job Title Skills"},
    // Access to the private data opens the public data read-only: both closed here.
    ScreenCase{"EmployeePublic", Box::Employees, "QEMTEP", "Employee Public", 0},
    ScreenCase{"EmployeePrivate", Box::Employees, "QEMTEV", "Employee Private"},
    ScreenCase{"UserAdmin", Box::Admin, "DBAADM", "User Maintenance"},
    ScreenCase{"ByEmployee", Box::Training, "QTRTBE", "By Employee"},
    ScreenCase{"ByGroup", Box::Training, "QTRTBG", "By Group"},
    ScreenCase{"Internal", Box::Training, "QTRTIN", "Internal"},
    ScreenCase{"External", Box::Training, "QTRTEX", "External"},
    ScreenCase{"Video", Box::Training, "QTRTVI", "Video"},
    ScreenCase{"Computer", Box::Training, "QTRTCP", "Computer"}),
    testsupport::CaseName());

// A container closed with every panel loaded and edits open on the one
// shown (the shell closes it so when the user switches modules and answers
// No): nothing is said on the way out, and nothing keeps the connection.
class ContainerEnd : public SeededContainers, public ::testing::WithParamInterface<Box> {
protected:
    // Opens the record shown for editing (Edit), else a new one (Add ...),
    // and types into the first open box that takes it as an edit.
    static void typeInto(kit::PanelBase *panel)
    {
        QList<QPushButton *> opening{nullptr};   // the boxes open as they are first
        for (const char *caption : {"Edit", "Add "})
            for (QPushButton *b : panel->findChildren<QPushButton *>())
                if (b->text().remove(QLatin1Char('&')).startsWith(QLatin1String(caption))) opening << b;
        for (QPushButton *b : opening) {
            if (b && (!b->isVisible() || !b->isEnabled())) continue;
            if (b) QTest::mouseClick(b, Qt::LeftButton);
            for (QLineEdit *e : panel->findChildren<QLineEdit *>())
                if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
                    e->setFocus();
                    QTest::keyClicks(e, QStringLiteral("Z"));
                    if (panel->getChanged()) return;
                }
        }
    }
};

TEST_P(ContainerEnd, ClosedWithEditsOpenItSaysNothingAndTakesTheConnectionAlong)
{
    std::unique_ptr<kit::ContainerBase> box = make(GetParam());
    box->connection(conn);
    QMetaObject::invokeMethod(box.get(), "User", Q_ARG(QString, QStringLiteral("dbo")));
    box->resize(1000, 700);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    // Every tab and sub-tab shown once: every panel made and loaded.
    QTabWidget *main = box->tabs();
    // Last page first when `back`.
    const auto eachPage = [&](bool back, const std::function<bool()> &look) {
        for (int n = 0; n < main->count(); ++n) {
            const int i = back ? main->count() - 1 - n : n;
            main->setCurrentIndex(i);
            auto *strip = qobject_cast<QTabWidget *>(main->widget(i));
            for (int m = 0; m < (strip ? strip->count() : 1); ++m) {
                if (strip) strip->setCurrentIndex(back ? strip->count() - 1 - m : m);
                QApplication::processEvents();   // a panel made now is shown
                if (!look()) return;
            }
        }
    };
    eachPage(false, [] { return true; });
    const QList<kit::PanelBase *> panels = box->findChildren<kit::PanelBase *>();
    ASSERT_FALSE(panels.isEmpty());
    for (kit::PanelBase *p : panels) EXPECT_TRUE(p->isInitialized()) << qPrintable(p->objectName());
    // An edit open on the last page that offers one, which stays shown.
    eachPage(true, [&] {
        for (kit::PanelBase *p : panels)
            if (p->isVisible()) typeInto(p);
        return !box->getChanged();
    });
    ASSERT_TRUE(box->getChanged()) << "no edit open";
    seam.clear();
    ASSERT_GT(conn.use_count(), 1) << "the container's module holds the connection";

    box.reset();
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(conn.use_count(), 1) << "the connection outlived the container";
}

std::string boxName(const ::testing::TestParamInfo<Box> &info)
{
    const char *const names[] = {"Company", "Procedures", "Employees", "Admin", "Training"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Containers, ContainerEnd,
                         ::testing::Values(Box::Company, Box::Procedures, Box::Employees, Box::Admin, Box::Training),
                         boxName);

} // namespace
