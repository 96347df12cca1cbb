// Employees and their private rows as the sqlite3 client or a Windows-encoded
// import stores them: an amount the private screen cannot read, a key that is
// not UTF-8. Each case drives the real Employee container with clicks and
// keys, saves an edit of one field and reads every column of both employee
// tables back, to the byte.
#include "storedforms.h"
#include "tests/support/casename.h"

#include "data/sqlitestatement.h"
#include "kit/keyedlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

using employees::EmployeeTab;
using testing_support::StoredCells;

// ---------------------------------------------------------------------------
// An amount the private screen cannot read as money: shown as stored, kept by
// a save of another field, and replaced or cleared when the user does so.

struct UnreadableAmount {
    const char *name;
    const char *column;    // CurrentSalary or BillingRate
    const char *literal;   // as the sqlite3 client writes it
    const char *shown;     // what the box shows
};

// Each literal is spliced unquoted into the INSERT, so quoted ones are stored as TEXT and bare
// ones as numbers; shown is the text the box displays, e.g. 1e308 appears as "1e+308".
const UnreadableAmount kAmounts[] = {
    {"SalaryWithACurrencyCode", "CurrentSalary", "'1,000.50 EUR'", "1,000.50 EUR"},
    {"BillingRateOfTheLargestReal", "BillingRate", "1e308", "1e+308"},
    {"SalaryBeyondTheAmountRange", "CurrentSalary", "9007199254740993", "9007199254740993"},
    {"BillingRateAsWords", "BillingRate", "'by the hour'", "by the hour"},
};

// Names the case in gtest output by its name field alone.
void PrintTo(const UnreadableAmount &c, std::ostream *os) { *os << c.name; }

// Order matters: amountName indexes its suffix table by this enum's value.
enum class AmountEdit { AnotherField, Cleared, Replaced };

// Each stored form with each edit.
struct AmountCase {
    UnreadableAmount stored;
    AmountEdit edit;
};

using AmountParam = std::tuple<UnreadableAmount, AmountEdit>;

// Joins the stored form's name and the edit, e.g. "BillingRateAsWordsCleared"; the suffixes must
// stay in AmountEdit's order.
std::string amountName(const ::testing::TestParamInfo<AmountParam> &info)
{
    static const char *const edits[] = {"AnotherFieldEdited", "Cleared", "Replaced"};
    return std::string(std::get<0>(info.param).name) + edits[int(std::get<1>(info.param))];
}

class UnreadableAmounts : public StoredForms, public ::testing::WithParamInterface<AmountParam> {};

TEST_P(UnreadableAmounts, ShownAsStoredKeptUntouchedAndReplacedOrClearedWhenTyped)
{
    const AmountCase c{std::get<0>(GetParam()), std::get<1>(GetParam())};
    // Country is stored NULL so that typing into it in the AnotherField case is a real change.
    exec(QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, City, Country, %1) VALUES ('E1', 'Oak', NULL, %2)")
             .arg(QString::fromLatin1(c.stored.column), QString::fromLatin1(c.stored.literal)));
    // Snapshots of both tables taken before the screen opens, compared cell by cell after the
    // save.
    const StoredCells publicBefore = cells("tblEmployeePublic"), before = cells("tblEmployeePrivate");
    const qint64 row = rowOf("tblEmployeePrivate", "EmployeeId = 'E1'");
    auto t = open();
    ASSERT_TRUE(t);
    // The container is expected to open on E1 first, so no list click is needed.
    ASSERT_EQ(pub(t.get(), "EmployeeId")->text(), QStringLiteral("E1"));
    toTab(t.get(), 1);
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    QLineEdit *amount = priv(t.get(), c.stored.column);
    EXPECT_EQ(amount->text(), QString::fromLatin1(c.stored.shown));

    auto *p = t->employeePrivate();
    // The first click turns the screen to editing; the same button then reads Save.
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    ASSERT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    // The column whose cell may change; every other cell of the row must be left as it was.
    const char *changed = c.stored.column;
    switch (c.edit) {
    case AmountEdit::AnotherField:
        typeAtEnd(priv(t.get(), "Country"), QStringLiteral("Peru"));
        changed = "Country";
        break;
    case AmountEdit::Cleared:
        QTest::mouseClick(amount, Qt::LeftButton);
        // Select-all then Delete empties the box, which must store NULL rather than zero.
        QTest::keySequence(amount, QKeySequence::SelectAll);
        QTest::keyClick(amount, Qt::Key_Delete);
        break;
    case AmountEdit::Replaced:
        QTest::mouseClick(amount, Qt::LeftButton);
        QTest::keySequence(amount, QKeySequence::SelectAll);
        // Typing over the selection replaces the stored text with a readable amount.
        QTest::keyClicks(amount, QStringLiteral("$12.50"));
        break;
    }
    // Cleared so that only messages raised by this save are counted.
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));

    const StoredCells after = cells("tblEmployeePrivate");
    // Only the edited cell of E1's private row may differ; the public table must not change at
    // all.
    EXPECT_EQ(without(after, row, changed), without(before, row, changed));
    EXPECT_EQ(cells("tblEmployeePublic"), publicBefore);
    // quote() shows the storage class: 'Peru' is text, NULL is null, and an unquoted 12.5 is a
    // number parsed from "$12.50".
    const QString stored = value(QStringLiteral("SELECT quote(%1) FROM tblEmployeePrivate WHERE EmployeeId = 'E1'")
                                     .arg(QString::fromLatin1(changed)))
                               .toString();
    switch (c.edit) {
    case AmountEdit::AnotherField:
        EXPECT_EQ(stored, QStringLiteral("'Peru'"));
        // Saving another field leaves the unreadable amount displayed exactly as it was read.
        EXPECT_EQ(amount->text(), QString::fromLatin1(c.stored.shown));
        break;
    case AmountEdit::Cleared:
        EXPECT_EQ(stored, QStringLiteral("NULL"));
        // A cleared amount is stored NULL but shown as zero dollars.
        EXPECT_EQ(amount->text(), QStringLiteral("$0.00"));
        break;
    case AmountEdit::Replaced:
        EXPECT_EQ(stored, QStringLiteral("12.5"));
        EXPECT_EQ(amount->text(), QStringLiteral("$12.50"));
        break;
    }
}

// Every stored form is run with every edit: four forms by three edits, twelve cases.
INSTANTIATE_TEST_SUITE_P(StoredForms, UnreadableAmounts,
                         ::testing::Combine(::testing::ValuesIn(kAmounts),
                                            ::testing::Values(AmountEdit::AnotherField, AmountEdit::Cleared,
                                                              AmountEdit::Replaced)),
                         amountName);

// ---------------------------------------------------------------------------
// An employee keyed with bytes that are not UTF-8: listed, shown, edited on
// both tabs by the key as read; a job title keyed so is given to employees.

struct ByteKeyCase {
    const char *name;
    const char *key;        // the employee's key as hex
    const char *privateRow; // "" none, else its City
};

void PrintTo(const ByteKeyCase &c, std::ostream *os) { *os << c.name; }

// Gives the key in the form the list uses: bytes that survive a UTF-8 decode and re-encode
// unchanged come back as a QString, and others are wrapped in db::TextBytes so the exact bytes are
// kept. A lone 0xFC byte, as in 45FC31, is not valid UTF-8 and takes the second path.
QVariant keyOf(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (QString::fromUtf8(bytes).toUtf8() == bytes) return QString::fromUtf8(bytes);
    return QVariant::fromValue(db::TextBytes{bytes});
}

class ByteKeys : public StoredForms, public ::testing::WithParamInterface<ByteKeyCase> {
protected:
    void SetUp() override
    {
        // Stops before inserting anything if the shared fixture failed to set up.
        ASSERT_NO_FATAL_FAILURE(StoredForms::SetUp());
        const QString key = QString::fromLatin1(GetParam().key);
        // CAST(X'..' AS TEXT) stores the raw bytes as TEXT with no conversion, which is how a
        // non-UTF-8 key gets into the table.
        exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                            "DepartmentID, SupervisorID, Inactive, DateHired, Photograph) VALUES (CAST(X'%1' AS TEXT), "
                            "'Gil', 'H', 'Aaron', 'J1', 'D1', 'E1', 0, '2003-01-15', X'')")
                 .arg(key));
        // An empty privateRow means the employee has no private row at all.
        if (*GetParam().privateRow)
            exec(QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, City, CurrentSalary) VALUES "
                                "(CAST(X'%1' AS TEXT), ?, 900)")
                     .arg(key),
                 {QString::fromLatin1(GetParam().privateRow)});
        // A job title whose key is itself raw non-UTF-8 bytes, used by
        // AJobTitleKeyedSoIsGivenToThem.
        exec("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES (CAST(X'4AFC' AS TEXT), 'Pruefer', 0)");
        // The row is found by comparing hex, since a bound string could not match bytes that are
        // not UTF-8.
        row = value(QStringLiteral("SELECT rowid FROM tblEmployeePublic WHERE hex(EmployeeID) = '%1'").arg(key))
                  .toLongLong();
        ASSERT_GT(row, 0);
    }
    // The employee clicked in the list, shown.
    std::unique_ptr<EmployeeTab> openOnIt()
    {
        auto t = open();
        if (!t) return nullptr;
        // Clicks the list entry whose key equals the key as keyOf builds it, so the list must
        // carry byte keys unchanged.
        if (!testing_support::clickKey(t->employee()->list(), keyOf(GetParam().key))) {
            ADD_FAILURE() << "not listed";
            return nullptr;
        }
        return t;
    }
    // The rowid of the test employee in tblEmployeePublic, set in SetUp.
    qint64 row = 0;
};

TEST_P(ByteKeys, ShownAndOneFieldSavedByItsKey)
{
    const StoredCells before = cells("tblEmployeePublic"), privateBefore = cells("tblEmployeePrivate");
    auto t = openOnIt();
    ASSERT_TRUE(t);
    EXPECT_EQ(pub(t.get(), "FirstName")->text(), QStringLiteral("Gil"));
    // Department and supervisor names must be looked up through the byte-keyed row's own foreign
    // keys, D1 and E1.
    EXPECT_EQ(pub(t.get(), "txtDepartment")->text(), QStringLiteral("Sales"));
    EXPECT_EQ(pub(t.get(), "txtSupervisor")->text(), QStringLiteral("Lee, Ann B"));
    ASSERT_TRUE(t->employee()->saveButton()->isEnabled());
    QTest::mouseClick(t->employee()->saveButton(), Qt::LeftButton);   // Edit
    typeAtEnd(pub(t.get(), "Email"), QStringLiteral("gil@x.org"));
    seam.clear();
    QTest::mouseClick(t->employee()->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(t->employee()->saveButton()->text(), QStringLiteral("Edit"));
    const StoredCells after = cells("tblEmployeePublic");
    // Only Email changes; comparing every other cell catches a save that rewrote the key or
    // another column.
    EXPECT_EQ(after.value(row).value(QStringLiteral("Email")), testing_support::textCell(QStringLiteral("gil@x.org")));
    EXPECT_EQ(without(after, row, "Email"), without(before, row, "Email"));
    EXPECT_EQ(cells("tblEmployeePrivate"), privateBefore);
}

TEST_P(ByteKeys, ThePrivateTabShowsAndSavesTheirRow)
{
    const ByteKeyCase &c = GetParam();
    const StoredCells publicBefore = cells("tblEmployeePublic"), before = cells("tblEmployeePrivate");
    auto t = openOnIt();
    ASSERT_TRUE(t);
    // Cleared before the tab switch, so any message raised while loading the private row fails the
    // test.
    seam.clear();
    toTab(t.get(), 1);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    auto *p = t->employeePrivate();
    // With no private row the City box is expected empty, matching the empty privateRow.
    EXPECT_EQ(priv(t.get(), "City")->text(), QString::fromLatin1(c.privateRow));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    typeAtEnd(priv(t.get(), "Country"), QStringLiteral("Peru"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(cells("tblEmployeePublic"), publicBefore);
    const StoredCells after = cells("tblEmployeePrivate");
    const QString key = QString::fromLatin1(c.key);
    // The private row must sit under the exact stored bytes with TEXT type; a key re-encoded or
    // written as a blob would find no row.
    const qint64 privateRow =
        value(QStringLiteral("SELECT rowid FROM tblEmployeePrivate WHERE hex(EmployeeId) = '%1' AND typeof(EmployeeId) = 'text'")
                  .arg(key))
            .toLongLong();
    ASSERT_GT(privateRow, 0) << "no private row under the key as stored";
    EXPECT_EQ(after.value(privateRow).value(QStringLiteral("Country")), testing_support::textCell(QStringLiteral("Peru")));
    // With a prior row only Country may change; without one, the save must add exactly one row.
    if (*c.privateRow) EXPECT_EQ(without(after, privateRow, "Country"), without(before, privateRow, "Country"));
    else EXPECT_EQ(after.size(), before.size() + 1);
}

TEST_P(ByteKeys, AJobTitleKeyedSoIsGivenToThem)
{
    const StoredCells before = cells("tblEmployeePublic");
    auto t = openOnIt();
    ASSERT_TRUE(t);
    QTest::mouseClick(t->employee()->saveButton(), Qt::LeftButton);   // Edit
    QComboBox *titles = t->employee()->jobTitleList();
    titles->setFocus();
    // Home then Down until Pruefer appears, bounded by the entry count so a missing title cannot
    // loop forever.
    QTest::keyClick(titles, Qt::Key_Home);
    for (int i = 0; i < titles->count() && titles->currentText().trimmed() != QLatin1String("Pruefer"); ++i)
        QTest::keyClick(titles, Qt::Key_Down);
    ASSERT_EQ(titles->currentText().trimmed(), QStringLiteral("Pruefer"));
    seam.clear();
    QTest::mouseClick(t->employee()->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    const StoredCells after = cells("tblEmployeePublic");
    // The stored job title key is TEXT with bytes 4AFC, the title's key copied unchanged.
    EXPECT_EQ(after.value(row).value(QStringLiteral("JobTitleID")), QStringLiteral("text:4AFC"));
    EXPECT_EQ(without(after, row, "JobTitleID"), without(before, row, "JobTitleID"));
    EXPECT_EQ(pub(t.get(), "txtJobTitle")->text(), QStringLiteral("Pruefer"));
}

// Two cases share one non-UTF-8 key, with and without a private row; the last key is valid UTF-8
// and round-trips as a QString.
INSTANTIATE_TEST_SUITE_P(StoredForms, ByteKeys, ::testing::Values(
    ByteKeyCase{"NotUtf8WithAPrivateRow", "45FC31", "Oak"},
    ByteKeyCase{"NotUtf8WithoutAPrivateRow", "45FC31", ""},
    ByteKeyCase{"Latin1Letters", "4DFC6C6C6572", "Ulm"},
    ByteKeyCase{"Utf8AsStored", "45C3BC31", "Ash"}),
    testsupport::CaseName());

} // namespace
