// Records stored as the sqlite3 client or an import leaves them (an Active To
// beside Inactive 0, dates in the wrong order, dates typed as MM/DD/YYYY or
// as words, nulls, a retired department that still has active employees):
// each record kind, opened through its real container with clicks and keys,
// saves an edit of its name with every other column as it was, to the byte.
// A date typed beside Inactive and then unticked is never stored.
#include "kit/progids.h"
#include "tests/integration/recordpaths.h"
#include "tests/support/casename.h"
#include "tests/support/queryrows.h"

#include <QCheckBox>
#include <QTest>

namespace {

// A record kind and its row.
struct Kind {
    const char *name;
    QString progId;
    QStringList tabs;
    const char *panel, *list, *table, *keyColumn, *key, *nameBox, *nameColumn, *storedName;
};

const Kind kKinds[] = {
    {"Department", progids::kCompany, {"Department"}, "Department1", "DeptList", "tblDepartment", "DepartmentID", "D1",
     "DepartmentName", "DepartmentName", "Sales"},
    {"JobTitle", progids::kCompany, {"Job Titles"}, "JobTitle1", "JobTitleList", "tblJobTitle", "JobTitleID", "J1",
     "JobTitle", "JobTitle", "Clerk"},
    {"Procedure", progids::kProcedures, {"Procedures"}, "Procedures1", "ProcedureList", "tblProcedure", "ProcedureID",
     "P1", "ProcedureTitle", "ProcedureTitle", "Lockout"},
};

// How the row is stored (a SET clause over it).
struct Form {
    const char *name;
    const char *set;
};

const Form kForms[] = {
    {"ActiveToBesideInactive0", "Inactive = 0, ActiveFromDate = '2020-01-01', ActiveToDate = '2030-06-30'"},
    {"RetiredWithDatesInTheWrongOrder", "Inactive = 1, ActiveFromDate = '2020-01-01', ActiveToDate = '2010-06-30'"},
    {"DatesAsTypedElsewhere", "Inactive = 0, ActiveFromDate = '06/30/2020', ActiveToDate = 'soon'"},
    {"RetiredDatesAsWords", "Inactive = -1, ActiveFromDate = 'soon', ActiveToDate = '31/12/2019'"},
    {"NullDates", "Inactive = 0, ActiveFromDate = NULL, ActiveToDate = NULL"},
    {"InactiveAsText", "Inactive = 'True', ActiveFromDate = '', ActiveToDate = '2021-02-30'"},
};

struct Case {
    std::string name;
    const Kind *kind;
    const Form *form;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const Kind &k : kKinds)
        for (const Form &f : kForms) out.push_back({std::string(k.name) + "_" + f.name, &k, &f});
    return out;
}

// Every record kind's row, and an active employee on the department and job
// title (a retired one may still have her: she is moved later).
const char *const kSeed =
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
    "VALUES ('P1', 'Lockout', 'I', 12, 0)";

class StoredForms : public e2e::RecordPaths, public ::testing::WithParamInterface<Case> {
protected:
    QStringList row(const Kind &k)
    {
        return testing_support::quotedRow(*conn, QString::fromLatin1(k.table),
                                          QString::fromLatin1(k.keyColumn) + QStringLiteral(" = ?"),
                                          {QString::fromLatin1(k.key)});
    }
    QWidget *openKind(const Case &c)
    {
        seed(QString::fromLatin1(e2e::kEmployeeSeed));
        seed(QString::fromLatin1(kSeed));
        exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = '%4'")
                 .arg(QString::fromLatin1(c.kind->table), QString::fromLatin1(c.form->set),
                      QString::fromLatin1(c.kind->keyColumn), QString::fromLatin1(c.kind->key)));
        return open(c.kind->progId, c.kind->tabs, c.kind->panel);
    }
    // The record clicked in its list, Edit clicked.
    void pickAndEdit(QWidget *panel, const Kind &k)
    {
        ASSERT_NO_FATAL_FAILURE(e2e::pickInList(k.list, k.key, "Save")(panel));
    }
    // Typed at the end of the name, as a person adds to it.
    void addToName(QWidget *panel, const Kind &k, const char *text)
    {
        auto *box = panel->findChild<QLineEdit *>(QString::fromLatin1(k.nameBox));
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    QCheckBox *inactive(QWidget *panel)
    {
        for (auto *b : panel->findChildren<QCheckBox *>())
            if (b->objectName().compare(QStringLiteral("Inactive"), Qt::CaseInsensitive) == 0) return b;
        return nullptr;
    }
};

TEST_P(StoredForms, ANameEditSavesTheNameAloneWhateverElseIsStored)
{
    const Case &c = GetParam();
    QWidget *panel = openKind(c);
    ASSERT_TRUE(panel);
    const QStringList before = row(*c.kind);
    ASSERT_FALSE(before.isEmpty());
    seam.clear();
    ASSERT_NO_FATAL_FAILURE(pickAndEdit(panel, *c.kind));
    ASSERT_NO_FATAL_FAILURE(addToName(panel, *c.kind, " 2"));
    QTest::mouseClick(e2e::button(panel, "Save"), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList());
    const QString column = QString::fromLatin1(c.kind->nameColumn);
    const QStringList after = row(*c.kind);
    EXPECT_TRUE(after.contains(column + QStringLiteral("='") + QString::fromLatin1(c.kind->storedName) + QStringLiteral(" 2'")))
        << after.join('|').toStdString();
    EXPECT_EQ(testing_support::withoutColumn(after, column), testing_support::withoutColumn(before, column));
}

// Inactive ticked, Active To typed, Inactive unticked again, the name edited:
// the date goes with Inactive and is not stored beside Inactive 0.
TEST_P(StoredForms, AnActiveToTypedThenUntickedIsNotStored)
{
    const Case &c = GetParam();
    QWidget *panel = openKind(c);
    ASSERT_TRUE(panel);
    const QStringList before = row(*c.kind);
    QCheckBox *box = inactive(panel);
    ASSERT_TRUE(box);
    seam.clear();
    ASSERT_NO_FATAL_FAILURE(pickAndEdit(panel, *c.kind));
    const bool retired = box->isChecked();
    auto *to = panel->findChild<QLineEdit *>(QStringLiteral("txtActiveTo"));
    ASSERT_TRUE(to);
    if (!retired) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    ASSERT_TRUE(to->isEnabled());
    e2e::retype(to, QStringLiteral("07/01/2031"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_FALSE(box->isChecked());
    EXPECT_FALSE(to->isEnabled());
    ASSERT_NO_FATAL_FAILURE(addToName(panel, *c.kind, " 2"));
    QTest::mouseClick(e2e::button(panel, "Save"), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList());
    const QStringList after = row(*c.kind);
    const QString name = QString::fromLatin1(c.kind->nameColumn);
    EXPECT_TRUE(after.contains(QStringLiteral("ActiveToDate=NULL"))) << after.join('|').toStdString();
    if (retired) EXPECT_TRUE(after.contains(QStringLiteral("Inactive=0"))) << after.join('|').toStdString();
    // Nothing else changed: a record stored retired is now active, with no Active To.
    QStringList changed{name};
    if (retired) changed << QStringLiteral("Inactive");
    QStringList a = after, b = before;
    for (const QString &col : changed + QStringList{QStringLiteral("ActiveToDate")}) {
        a = testing_support::withoutColumn(a, col);
        b = testing_support::withoutColumn(b, col);
    }
    EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(Paths, StoredForms, ::testing::ValuesIn(cases()), testsupport::CaseName{});

} // namespace
