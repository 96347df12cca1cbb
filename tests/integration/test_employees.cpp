// Module > Employee through the real main window: dbo adds, edits, retires
// and finds employees with photographs and private data; a read-only user sees
// them without changing anything; a user without the private screen never
// sees private data.
#include "tests/integration/e2efixture.h"
#include "tests/support/pictures.h"

#include "kit/keyedlist.h"
#include "kit/keyedlistview.h"
#include "data/recordset.h"
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeetab.h"
#include "kit/picturefield.h"
#include "panels/employees/privatepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using employees::EmployeePanel;
using employees::EmployeeTab;

// Seeds the demo database, opens the employee module through the main window and relaunches as
// another user; both tests below call install() and seed() before the first launch.
class Employees : public e2e::EndToEnd {
protected:
    // What the organisation screens would have made, and two more users.
    void seed()
    {
        // Two departments and two job titles, so the department and job title lists have keys D1,
        // D2, J1 and J2 to select.
        runOnDemo({
            "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0)",
            "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D2', 'Works', 0)",
            "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0)",
            "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J2', 'Foreman', 0)",
        });
        // A separate connection to the demo file adds the two users, and it is closed before any
        // test launches the application.
        auto conn = db::Connection::open(demoDb(), nullptr);
        ASSERT_TRUE(conn);
        // Access levels for the public (QEMTEP) and private (QEMTEV) screens; in the test below,
        // viewer's 1 and 1 leave Save off but the private tab open, while clerk's 2 and 0 leave
        // Save on and the private tab shut.
        const struct {
            const char *user;
            int pub, priv;
        } users[] = {{"viewer", 1, 1}, {"clerk", 2, 0}};
        for (const auto &u : users) {
            const QString name = QString::fromLatin1(u.user);
            // Each password is "Pass-" plus the user name, e.g. "Pass-viewer", which is what the
            // relaunchAs calls pass.
            testing_support::addUser(*conn, name, password::hash(QStringLiteral("Pass-") + name),
                                     {{QStringLiteral("QEMTEP"), u.pub}, {QStringLiteral("QEMTEV"), u.priv}});
        }
        conn->close();
    }

    EmployeeTab *openEmployees()
    {
        return openModule<EmployeeTab>("mEmployee");
    }

    // Looks up one of the panel's line edits by its field name.
    static QLineEdit *f(EmployeePanel *p, const char *name) { return p->field(QString::fromLatin1(name)); }

    // Shuts the running session down and clears the seam before launching as the given user, so
    // message boxes recorded in the earlier session cannot satisfy or fail the later checks on
    // seam.boxes.
    void relaunchAs(const char *user, const QString &pw)
    {
        shutDown();
        seam.clear();
        launchAs(QString::fromLatin1(user), pw);
    }
};

TEST_F(Employees, DboKeepsEmployeesAndOthersSeeOnlyWhatTheyMay)
{
    install();
    seed();
    // The photograph's bytes are kept so that the viewer's session can compare them with what the
    // photo field shows.
    const QString faceFile = appDir() + QStringLiteral("/face.jpg");
    const QByteArray faceBytes = testing_support::pictureBytes(QSize(60, 90), "JPG", QColor(180, 120, 90));
    ASSERT_TRUE(testing_support::writeFile(faceFile, faceBytes));

    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    EmployeeTab *tab = openEmployees();
    ASSERT_TRUE(tab);
    // Index 1 is the private page; later steps switch to it with setCurrentIndex(1).
    EXPECT_EQ(tab->tabs()->tabText(0), QStringLiteral("Employee Public"));
    EXPECT_EQ(tab->tabs()->tabText(1), QStringLiteral("Employee Private"));
    EmployeePanel *pub = tab->employee();

    // No employee yet: a new one is open at once. Ann, with a photograph.
    ASSERT_TRUE(pub->section()->isInsert());
    f(pub, "EmployeeId")->setText(QStringLiteral("E100"));
    f(pub, "FirstName")->setText(QStringLiteral("Ann"));
    f(pub, "LastName")->setText(QStringLiteral("O'Lee"));
    keyed::select(pub->departmentList(), QStringLiteral("D1"));
    keyed::select(pub->jobTitleList(), QStringLiteral("J2"));
    // The file must be queued on the seam before the add-photo click, which takes it as the
    // chooser's answer.
    seam.chooseFile(faceFile);
    pub->addPhotoButton()->click();
    pub->saveButton()->click();
    // An empty boxes list means the save raised no message; on failure the prompts are printed.
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    EXPECT_EQ(pub->getEmployeeID(), QStringLiteral("E100"));

    // Bob reports to Ann.
    pub->newButton()->click();
    f(pub, "EmployeeId")->setText(QStringLiteral("E200"));
    f(pub, "FirstName")->setText(QStringLiteral("Bob"));
    f(pub, "Mi")->setText(QStringLiteral("K"));
    f(pub, "LastName")->setText(QStringLiteral("Brown"));
    f(pub, "DateHired")->setText(QStringLiteral("01/02/2020"));
    keyed::select(pub->departmentList(), QStringLiteral("D2"));
    keyed::select(pub->jobTitleList(), QStringLiteral("J1"));
    // Supervisor E100 exists only because Ann was saved above; it later shows as "O'Lee, Ann".
    keyed::select(pub->supervisorList(), QStringLiteral("E100"));
    pub->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Ann's private data.
    keyed::select(pub->list(), QStringLiteral("E100"));
    tab->tabs()->setCurrentIndex(1);
    ASSERT_EQ(tab->tabs()->currentIndex(), 1);
    employees::PrivatePanel *priv = tab->employeePrivate();
    EXPECT_EQ(priv->employeeDisplay()->text(), QStringLiteral("Ann  O'Lee"));
    // The first Save click comes before any typing and the second follows it; the same two-click
    // pattern recurs for Bob below.
    priv->saveButton()->click();
    priv->field(QStringLiteral("txtSSAN"))->setText(QStringLiteral("123-456-789"));
    // Typed without a currency sign; the viewer later reads it back as "$52,000.50".
    priv->field(QStringLiteral("CurrentSalary"))->setText(QStringLiteral("52,000.50"));
    priv->field(QStringLiteral("BirthDate"))->setText(QStringLiteral("04/05/1980"));
    priv->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    // Back to the public page before Bob is picked from its list.
    tab->tabs()->setCurrentIndex(0);

    // Bob: edited, then retired once he supervises nobody.
    keyed::select(pub->list(), QStringLiteral("E200"));
    // Each edit here is a pair of Save clicks: 128 and 130 surround the e-mail change, 131 and 134
    // surround the retirement.
    pub->saveButton()->click();
    f(pub, "Email")->setText(QStringLiteral("bob@example.org"));
    pub->saveButton()->click();
    pub->saveButton()->click();
    pub->inactiveBox()->setChecked(true);
    f(pub, "txtDateTerminated")->setText(QStringLiteral("06/30/2024"));
    pub->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Found by the search, any case, with the apostrophe.
    pub->searchBox()->setText(QStringLiteral("o'l"));
    EXPECT_EQ(pub->getEmployeeID(), QStringLiteral("E100"));
    pub->searchBox()->setText(QStringLiteral("BROWN"));
    EXPECT_EQ(pub->getEmployeeID(), QStringLiteral("E200"));
    EXPECT_TRUE(pub->inactiveBox()->isChecked());
    EXPECT_EQ(f(pub, "txtDateTerminated")->text(), QStringLiteral("06/30/2024"));
    EXPECT_EQ(f(pub, "txtSupervisor")->text(), QStringLiteral("O'Lee, Ann"));

    // A read-only user sees everything, private data included, and changes nothing.
    relaunchAs("viewer", QStringLiteral("Pass-viewer"));
    tab = openEmployees();
    ASSERT_TRUE(tab);
    pub = tab->employee();
    // Brown sorts before O'Lee, so Bob (E200) is current when the module opens.
    EXPECT_EQ(pub->getEmployeeID(), QStringLiteral("E200"));   // first by name
    keyed::select(pub->list(), QStringLiteral("E100"));
    // The stored photograph is shown byte for byte as written to face.jpg.
    EXPECT_EQ(pub->photo()->shownBytes(), faceBytes);
    EXPECT_FALSE(pub->saveButton()->isEnabled());
    EXPECT_FALSE(pub->newButton()->isEnabled());
    // Typing into a field leaves the tab unchanged for a read-only user.
    f(pub, "FirstName")->setText(QStringLiteral("Changed"));
    EXPECT_FALSE(tab->getChanged());
    ASSERT_TRUE(tab->tabs()->isTabEnabled(1));
    tab->tabs()->setCurrentIndex(1);
    priv = tab->employeePrivate();
    EXPECT_EQ(priv->field(QStringLiteral("CurrentSalary"))->text(), QStringLiteral("$52,000.50"));
    EXPECT_EQ(priv->field(QStringLiteral("txtSSAN"))->text(), QStringLiteral("123-456-789"));
    EXPECT_FALSE(priv->saveButton()->isEnabled());

    // Without the private screen the tab stays shut and nothing private is read.
    relaunchAs("clerk", QStringLiteral("Pass-clerk"));
    tab = openEmployees();
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->employee()->saveButton()->isEnabled());
    // For clerk the private tab is disabled, so the switch to index 1 does not take and the
    // private panel keeps no employee and no SSAN.
    EXPECT_FALSE(tab->tabs()->isTabEnabled(1));
    tab->tabs()->setCurrentIndex(1);
    EXPECT_NE(tab->tabs()->currentIndex(), 1);
    EXPECT_TRUE(tab->employeePrivate()->field(QStringLiteral("txtSSAN"))->text().isEmpty());
    EXPECT_TRUE(tab->employeePrivate()->getEmployeeID().isEmpty());
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
}

// Opened from the menu, the public page is laid out once, at the size it is
// shown at, and opens on the first entry: current, highlighted, in sight, the
// search box ready for typing; a click on another entry shows that one.
class Resizes : public QObject {
public:
    // Every size each watched widget was resized to, keyed by object name, in order.
    QMap<QString, QList<QSize>> sizes;

protected:
    // Records Resize events only for objects named Employee1 or EmpList; returning false lets
    // every event reach its target as usual.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && (o->objectName() == QLatin1String("Employee1")
                                            || o->objectName() == QLatin1String("EmpList")))
            sizes[o->objectName()] << static_cast<QResizeEvent *>(e)->size();
        return false;
    }
};

TEST_F(Employees, OpensLaidOutOnceOnTheFirstEntry)
{
    install();
    seed();
    // Inserted out of order: E2 Bell, E1 Ames, E3 Cole; sorted by name, Ames (E1) comes first and
    // Bell (E2) second.
    runOnDemo({
        "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, LastName, JobTitleID, DepartmentID) "
        "VALUES ('E2', 'Bo', 'Bell', 'J1', 'D1')",
        "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, LastName, JobTitleID, DepartmentID) "
        "VALUES ('E1', 'Al', 'Ames', 'J1', 'D1')",
        "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, LastName, JobTitleID, DepartmentID) "
        "VALUES ('E3', 'Cy', 'Cole', 'J2', 'D2')",
    });
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    Resizes resizes;
    // The filter is on the application only while the module opens and pending events run, so
    // later resizes are not counted.
    qApp->installEventFilter(&resizes);
    EmployeeTab *tab = openEmployees();
    QApplication::processEvents();
    qApp->removeEventFilter(&resizes);
    ASSERT_TRUE(tab);
    EmployeePanel *pub = tab->employee();
    keyed::ListView *list = pub->list();
    // Each widget must have been resized exactly once, to the size it has now; a second resize or
    // none gives a list other than the one-element list.
    for (QWidget *w : {static_cast<QWidget *>(pub), static_cast<QWidget *>(list)})
        EXPECT_EQ(resizes.sizes.value(w->objectName()), QList<QSize>{w->size()}) << w->objectName().toStdString();

    const QModelIndex first = list->model()->index(0, 0);
    EXPECT_EQ(list->currentIndex(), first);
    EXPECT_TRUE(list->selectionModel()->isSelected(first));
    // The first row's rectangle lies wholly inside the viewport, so it is in sight without
    // scrolling.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(first)));
    EXPECT_EQ(f(pub, "EmployeeId")->text(), QStringLiteral("E1"));
    EXPECT_EQ(pub->window()->focusWidget(), pub->searchBox());

    // A click at the centre of row 1, which is Bell, must load E2 and select that row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(f(pub, "EmployeeId")->text(), QStringLiteral("E2"));
    EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(1, 0)));
}

} // namespace
