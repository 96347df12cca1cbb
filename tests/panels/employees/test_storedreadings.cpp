// Employees as an older release or the sqlite3 client stores them: a name
// part that is null, and the Inactive flag written as text. The list, the
// supervisor shown, the supervisor pick list and the Inactive box read them
// alike, and a save of another field leaves them as stored.
#include "employeesfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"
#include "tests/support/queryrows.h"

#include "kit/keyedlist.h"
#include "kit/keyedlistview.h"
#include "panels/employees/employeepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using employees::EmployeePanel;

class StoredReadingsTest : public EmployeesFixture {
protected:
    std::unique_ptr<EmployeePanel> open()
    {
        auto p = std::make_unique<EmployeePanel>(module);
        p->setPermissions(QStringLiteral("2"));
        p->connection(conn);
        p->setControl();
        return p;
    }
    static QLineEdit *f(EmployeePanel *p, const char *name) { return p->field(QString::fromLatin1(name)); }
    static QStringList keys(QWidget *list)
    {
        QStringList out;
        for (int i = 0; i < keyed::count(list); ++i) out << keyed::keyAt(list, i).toString();
        return out;
    }
    // Moves the drop-down to the key's entry by keys (Home, then Down), as
    // a person picks it.
    static bool choose(QComboBox *box, const QString &key)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < box->count() && keyed::currentKey(box).toString() != key; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        return keyed::currentKey(box).toString() == key;
    }
    // Clicks a check box on its square.
    static void tick(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    QStringList row(const char *id)
    {
        return testing_support::quotedRow(*conn, QStringLiteral("tblEmployeePublic"), QStringLiteral("EmployeeID = ?"),
                                          {QString::fromLatin1(id)});
    }
};

struct NullPartCase {
    const char *name;
    const char *first, *middle, *last;   // SQL literals, NULL among them
    const char *entry;                   // the list entry made of the rest
};

class NullNamePart : public StoredReadingsTest, public ::testing::WithParamInterface<NullPartCase> {};

// S1, with one name part null, supervises E7. Its entry, E7's Supervisor
// and the supervisor pick list all carry the rest of its name; choosing NONE
// for E7 by clicks is written.
TEST_P(NullNamePart, TheRestOfTheNameIsShownAndNoneCanReplaceIt)
{
    const NullPartCase &c = GetParam();
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                        "DepartmentID, SupervisorID, Inactive, DateHired) VALUES ('S1', %1, %2, %3, 'J1', 'D1', ?, 0, "
                        "'2003-01-15')")
             .arg(QString::fromLatin1(c.first), QString::fromLatin1(c.middle), QString::fromLatin1(c.last)),
         {noneId});
    addEmployee("E7", "Gus", "H", "Zulu", "J1", "D1", "S1", 0);
    const QString entry = QString::fromLatin1(c.entry);
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    EXPECT_EQ(p->list()->text(keyed::indexOf(p->list(), QStringLiteral("S1"))), entry + QLatin1Char(' '));

    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E7")));
    EXPECT_EQ(f(p.get(), "txtSupervisor")->text(), entry.trimmed());
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    EXPECT_EQ(keyed::currentKey(p->supervisorList()).toString(), QStringLiteral("S1"));
    EXPECT_EQ(p->supervisorList()->currentText(), entry + QLatin1Char(' '));

    const QStringList before = row("E7");
    ASSERT_TRUE(choose(p->supervisorList(), noneId));
    EXPECT_EQ(keyed::currentKey(p->supervisorList()).toString(), noneId);
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    QStringList after = row("E7");
    EXPECT_EQ(after.filter(QStringLiteral("SupervisorID=")), QStringList{QStringLiteral("SupervisorID='%1'").arg(noneId)});
    // Every other column as it was, to the byte.
    for (QStringList *r : {const_cast<QStringList *>(&before), &after})
        r->removeIf([](const QString &col) { return col.startsWith(QLatin1String("SupervisorID=")); });
    EXPECT_EQ(after, before);
    EXPECT_EQ(f(p.get(), "txtSupervisor")->text(), QStringLiteral("NONE"));
}

INSTANTIATE_TEST_SUITE_P(Parts, NullNamePart, ::testing::Values(
    NullPartCase{"Middle", "'Amy'", "NULL", "'Zed'", "Zed, Amy "},
    NullPartCase{"First", "NULL", "'Q'", "'Zed'", "Zed,  Q"},
    NullPartCase{"Last", "'Amy'", "'Q'", "NULL", ", Amy Q"}),
    testsupport::CaseName());

struct ShownNoneCase {
    const char *name;
    const char *supervisorId;   // E8's stored supervisor
    const char *shown;          // Supervisor while viewing
    bool noneSelected;          // NONE already the drop-down's entry on Edit
};

class ShownNone : public StoredReadingsTest, public ::testing::WithParamInterface<ShownNoneCase> {};

// E8's supervisor is stored but not listed: one that is gone, or a retired
// one (Inactive 'True') whose middle name is null. Choosing NONE (again,
// where it is already the entry shown) writes NONE's key over the stored one.
TEST_P(ShownNone, ChoosingNoneReplacesAStoredSupervisor)
{
    const ShownNoneCase &c = GetParam();
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                        "DepartmentID, SupervisorID, Inactive, DateHired) VALUES ('S2', 'Amy', NULL, 'Zed', 'J1', 'D1', "
                        "?, 'True', '2003-01-15')"),
         {noneId});
    addEmployee("E8", "Gus", "H", "Zulu", "J1", "D1", c.supervisorId, 0);
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E8")));
    EXPECT_EQ(f(p.get(), "txtSupervisor")->text(), QString::fromLatin1(c.shown));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QComboBox *box = p->supervisorList();
    EXPECT_EQ(keyed::currentKey(box).toString() == noneId, c.noneSelected);
    if (c.noneSelected) {
        // The drop-down opened by F4 and its entry taken by Enter.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box->view()->window()));
        QTest::keyClick(box->view(), Qt::Key_Return);
        EXPECT_FALSE(box->view()->isVisible());
    } else {
        ASSERT_TRUE(choose(box, noneId));
    }
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(employeeCell("tblEmployeePublic", "SupervisorID", "E8"), noneId);
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
}

INSTANTIATE_TEST_SUITE_P(Supervisors, ShownNone, ::testing::Values(
    // Gone: the view says NONE, the pick holds the key as stored until NONE is chosen.
    ShownNoneCase{"Gone", "ZZ", "NONE", false},
    ShownNoneCase{"RetiredWithANullPart", "S2", "Zed, Amy (Inactive)", false}),
    testsupport::CaseName());

struct StoredFlagCase {
    const char *name;
    const char *literal;   // as written by the sqlite3 client
    bool inactive;
};

class StoredInactive : public StoredReadingsTest, public ::testing::WithParamInterface<StoredFlagCase> {};

// E2's Inactive as stored: the box, the supervisor pick list and the check
// of a retiring supervisor read it the one way, and an edit of the email
// leaves it as stored.
TEST_P(StoredInactive, TheBoxAndTheSupervisorListAgreeAndTheValueStays)
{
    const StoredFlagCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblEmployeePublic SET Inactive = %1 WHERE EmployeeID = 'E2'").arg(QString::fromLatin1(c.literal)));
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E2")));
    EXPECT_EQ(p->inactiveBox()->isChecked(), c.inactive);
    EXPECT_EQ(f(p.get(), "txtDateTerminated")->isEnabled(), c.inactive);

    const QStringList before = row("E2");
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    EXPECT_EQ(keys(p->supervisorList()).contains(QStringLiteral("E2")), !c.inactive);
    f(p.get(), "Email")->setFocus();
    QTest::keyClicks(f(p.get(), "Email"), QStringLiteral("bob@example.org"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    QStringList after = row("E2");
    EXPECT_EQ(after.filter(QStringLiteral("Email=")), QStringList{QStringLiteral("Email='bob@example.org'")});
    for (QStringList *r : {const_cast<QStringList *>(&before), &after})
        r->removeIf([](const QString &col) { return col.startsWith(QLatin1String("Email=")); });
    EXPECT_EQ(after, before);
    EXPECT_EQ(p->inactiveBox()->isChecked(), c.inactive);
}

// E1 supervises E2: retiring E1 is refused while E2 reads as active.
TEST_P(StoredInactive, RetiringTheSupervisorOfAnEmployeeAsksOnlyWhileThatOneIsActive)
{
    const StoredFlagCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblEmployeePublic SET Inactive = %1 WHERE EmployeeID = 'E2'").arg(QString::fromLatin1(c.literal)));
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E1")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    tick(p->inactiveBox());
    ASSERT_TRUE(p->inactiveBox()->isChecked());
    f(p.get(), "txtDateTerminated")->setText(QStringLiteral("02/01/2004"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_EQ(seam.prompts(), c.inactive ? QStringList{} : QStringList{"There are active employees assigned to this supervisor"});
}

INSTANTIATE_TEST_SUITE_P(Values, StoredInactive, ::testing::Values(
    StoredFlagCase{"TrueText", "'True'", true},
    StoredFlagCase{"FalseText", "'False'", false},
    StoredFlagCase{"YesAnyCase", "' yes '", true},
    StoredFlagCase{"NoText", "'No'", false},
    StoredFlagCase{"Blank", "''", false},
    StoredFlagCase{"MinusOne", "-1", true},
    StoredFlagCase{"Two", "2", true},
    StoredFlagCase{"Zero", "0", false}),
    testsupport::CaseName());

} // namespace
