// The rules the field table keeps for every screen: checks judge only what
// the user changed, a refusal keeps the text typed (selected), a date that
// goes with a flag is emptied only when the user touched either, and a pick
// list holds the stored entry of the record shown. Rows are stored as the
// sqlite3 client or an import stores them; every column is read back.
#include "kit/kit.h"
#include "data/storedreadings.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"
#include "tests/support/otherprogram.h"
#include "tests/support/queryrows.h"
#include "tests/support/scriptedseam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using kit::FieldKind;
using kit::FieldSpec;

// Prompts are compared with these texts exactly. The order message is the same whichever date was
// typed out of order.
const QString kOrder = QStringLiteral("Active To Date occurs before the Active From Date");
const QString kRequired = QStringLiteral("A name is required.");
const QString kDeptRequired = QStringLiteral("A department is required.");

// A screen of one record: a name, a department pick, a Yes/No, a flag and
// the date that goes with it.
class RulesPanel : public kit::PanelBase {
public:
    // One screen with the checks, the flag-bound date and the pick that every test below works
    // through.
    explicit RulesPanel(kit::SharedModule &m) : PanelBase(m)
    {
        // Name keeps its blanks on screen but is stored trimmed. Dept is described by describe(),
        // and To goes with the Inactive flag, enabled only while it is ticked, as FlagDates
        // asserts.
        fields = new kit::FieldTable(
            {FieldSpec("Code", "&Code *", "code", 10).keyField(),
             FieldSpec("Name", "&Name *", "name", 50).keepBlanks().storeAs([](const QString &t) { return t.trimmed(); }),
             FieldSpec("Dept", "&Department *", "dept").pick([this](const QVariant &key) { return describe(key); }),
             FieldSpec("Certified", "C&ertified", "certified").yesNo(),
             FieldSpec("Inactive", "&Inactive", "inactive").as(FieldKind::Check).stayOpen(),
             FieldSpec("From", "Active &From", "activefrom", 10).date(),
             FieldSpec("To", "Active &To", "activeto", 10).date().goesWith("Inactive").openWithFlag()},
            this);
        // The save button drives the section: the first click starts editing and the next one
        // validates and writes.
        section = addSection(save);
        section->setNewButton(add);
        // Without this the section would not see the fields' edits.
        fields->attach(*section);
        fields->requireText("Name", kRequired);
        fields->requirePick("Dept", kDeptRequired);
        fields->checkDate("From", "Active From Date");
        fields->checkDate("To", "Active To Date");
        // The order check is skipped when either side is not a date, as
        // AFromAfterAStoredWordIsTaken saves with To stored as 'soon'.
        fields->checkOrder("From", "To", kOrder);
        // A false result keeps the section editing and writes nothing, as the Refusals tests
        // check.
        section->validate = [this] { return fields->checksPass(); };
        section->write = [this] {
            // A new record is inserted with all field values; any other save writes only the
            // changes, keyed by the record the picker shows.
            if (section->isInsert()) return kit::run(module(), db::insertInto("items", fields->values()));
            return kit::writeChanges(module(), "items", fields->changes(), {{"code", picker->shownKey()}});
        };
        // Reloading after a save or a cancelled new record shows the stored row again, which is
        // how PickLists finds the old entry gone.
        section->saved = [this] { reload(); };
        section->cancelNew = [this] { reload(); };
        section->prepareNew = [this] {
            fields->clear();
            // Without this, shownKey would still name the record shown before.
            picker->forget();
        };
        picker = new kit::RecordPicker(list, *section, "Item");
        // Returns whether the key still names a row, so the picker knows when nothing could be
        // shown.
        picker->show = [this](const QVariant &key) {
            auto rs = kit::open(module(), db::selectWhere("items", fields->columns(), {{"code", key}}));
            if (db::hasRow(rs)) fields->show(*rs);
            return db::hasRow(rs);
        };
        auto *page = layout::page(this, "Items", layout::requiredNote());
        auto *form = layout::form();
        fields->addRows(form);
        page->addWidget(list);
        page->addLayout(form);
        page->addLayout(layout::buttonRow({add, save}));
    }
    void load() override
    {
        // Clears the section and the fields before the lists are filled, so no state from an
        // earlier load stays.
        section->clear();
        fields->clear();
        // Only active departments are offered.
        keyed::fill(module(), fields->combo("Dept"),
                    db::selectWhere("depts", {"code", "name"}, {{"inactive", 0}}, "name"));
        // Codes sorted by code. pickFirst then shows A1, the only row the fixtures store before a
        // test adds one.
        keyed::fill(module(), list, db::selectWhere("items", {"code", "code"}, {}, "code"));
        picker->pickFirst();
    }
    // As a view marks it: a retired department by its name, else nothing.
    QString describe(const QVariant &key)
    {
        auto rs = module().OpenRecordset("SELECT name, inactive FROM depts WHERE code = ?", {key});
        if (!db::hasRow(rs)) return {};
        // A retired department reads, for example, "Retired shop (Inactive)", since only active
        // departments are in the list.
        return db::TrimNull(rs->field(0)) + (db::flagSet(rs->field(1)) ? " (Inactive)" : "");
    }
    QLineEdit *line(const char *n) const { return fields->line(n); }

    QListWidget *list = new QListWidget;
    QPushButton *save = new QPushButton("Save"), *add = new QPushButton("New");
    kit::FieldTable *fields;
    kit::EditSection *section;
    kit::RecordPicker *picker;
};

// The same pattern as the stored-record fixture: one file per test, written first by another
// program and then opened by the module.
struct File {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("rules.db"));
    testing_support::ScriptedSeam seam;
    kit::SharedModule module{"Velmora"};

    explicit File(const QString &row)
    {
        {
            // The items columns after name have no declared type, so SQLite keeps each value as
            // given: 7 stays an integer and 'Yes' a text.
            testing_support::OtherProgram sqlite3(path);
            for (const char *sql :
                 {"CREATE TABLE depts (code TEXT PRIMARY KEY COLLATE NOCASE, name TEXT, inactive INTEGER)",
                  "INSERT INTO depts VALUES ('D1', 'Shop', 0), ('D2', 'Office', 0), ('D3', 'Retired shop', 1)",
                  "CREATE TABLE items (code TEXT PRIMARY KEY, name TEXT, dept, certified, inactive, activefrom, activeto)"})
                EXPECT_TRUE(sqlite3.write(QString::fromLatin1(sql)));
            // The caller supplies one parenthesised values list for all seven columns.
            EXPECT_TRUE(sqlite3.write(QStringLiteral("INSERT INTO items VALUES ") + row));
        }
        db::ErrorList errors;
        module.setConnection(db::Connection::open(path, &errors));
        EXPECT_TRUE(module.connection());
    }
    ~File() { module.setConnection(nullptr); }
    // Returns "column=quoted value" entries, the same form that with() edits.
    QStringList row(const QString &code = QStringLiteral("A1"))
    {
        return testing_support::quotedRow(*module.connection(), QStringLiteral("items"), QStringLiteral("code = ?"), {code});
    }
};

// The stored row with the named columns replaced ("name='Bea'").
QStringList with(QStringList row, const QStringList &changed)
{
    // Swaps entries by their "column=" prefix; a column not in the row is ignored. For example,
    // {"name='Day shift'"} replaces only the name entry.
    for (const QString &c : changed) {
        const QString column = c.section(QLatin1Char('='), 0, 0);
        for (QString &e : row)
            if (e.startsWith(column + QLatin1Char('='))) e = c;
    }
    return row;
}

// Select all and Delete first, so the box ends holding exactly text, even in a masked date box.
void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Stored forms of one record, as other tools leave them.
struct Stored {
    const char *name;
    const char *row;
};
// Rows the screen itself would not write: -1 or 'Yes' flags, dates as typed elsewhere, a word for
// a date, a numeric or lowercase department, nulls.
const Stored kStored[] = {
    {"ActiveWithActiveToStored", "('A1', 'Night shift', 'D1', 1, 0, '2020-01-01', '2030-06-30')"},
    {"RetiredDatesInTheWrongOrder", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', '2010-06-30')"},
    {"DatesAsTypedElsewhere", "('A1', 'Night shift', 'D1', -1, 0, '01/05/2004', 'soon')"},
    {"RetiredDepartment", "('A1', 'Night shift', 'D3', 0, 0, '2020-01-01', NULL)"},
    {"DepartmentNamingNoRow", "('A1', 'Night shift', 'ZZ', 0, 0, NULL, NULL)"},
    {"DepartmentStoredAsANumber", "('A1', 'Night shift', 7, 'Yes', 0, NULL, '')"},
    {"NullsEverywhere", "('A1', 'Night shift', NULL, NULL, NULL, NULL, NULL)"},
    {"DepartmentInOtherCase", "('A1', ' Night shift ', 'd1', 'maybe', 1, '2020-01-01', '2020-01-01')"},
};

void PrintTo(const Stored &s, std::ostream *os) { *os << s.name; }

class StoredForms : public ::testing::TestWithParam<Stored> {};

// An edit of the name alone writes the name alone, whatever the other
// columns hold: nothing else is judged, emptied or written back.
TEST_P(StoredForms, ANameEditWritesTheNameAloneAndJudgesNothingElse)
{
    // Every test starts from an item whose stored name is "Night shift", so a failed load shows at
    // the name assertion rather than later.
    File f(QString::fromLatin1(GetParam().row));
    RulesPanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    const QStringList stored = f.row();
    ASSERT_EQ(p.line("Name")->text().trimmed(), "Night shift");
    // The first click starts editing, which the next assertion checks, before any key is typed.
    QTest::mouseClick(p.save, Qt::LeftButton);
    ASSERT_TRUE(p.section->isEditing());
    retype(p.line("Name"), "Day shift");
    QTest::mouseClick(p.save, Qt::LeftButton);
    // No prompt even where the stored dates are out of order or unreadable: only the name was
    // edited, so only it is judged.
    EXPECT_EQ(f.seam.prompts(), QStringList());
    EXPECT_FALSE(p.section->isEditing());
    EXPECT_EQ(f.row(), with(stored, {"name='Day shift'"}));
}

// Save with nothing typed, and Save after a pick is put back as it was:
// nothing written, nothing asked.
TEST_P(StoredForms, APickPutBackAsShownWritesNothing)
{
    File f(QString::fromLatin1(GetParam().row));
    RulesPanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    const QStringList stored = f.row();
    QComboBox *dept = p.fields->combo("Dept");
    const int shown = dept->currentIndex();
    QTest::mouseClick(p.save, Qt::LeftButton);
    // Each control is changed and put back: ticked and unticked, another department picked then
    // the shown one, a letter typed then erased.
    p.fields->check("Inactive")->click();
    p.fields->check("Inactive")->click();
    dept->setCurrentIndex(shown == 0 ? 1 : 0);
    dept->setCurrentIndex(shown);
    QTest::keyClicks(p.line("Name"), "x");
    QTest::keyClick(p.line("Name"), Qt::Key_Backspace);
    QTest::mouseClick(p.save, Qt::LeftButton);
    EXPECT_EQ(f.seam.prompts(), QStringList());
    // The row is unchanged to the last column, and no prompt was shown.
    EXPECT_EQ(f.row(), stored);
}

INSTANTIATE_TEST_SUITE_P(Rules, StoredForms, ::testing::ValuesIn(kStored), testsupport::CaseName{});

// ---------------------------------------------------------------- a date with its flag

struct FlagCase {
    const char *name;
    const char *row;
    std::function<void(RulesPanel &)> edit;
    QStringList after;   // columns that differ from the stored row
};

void PrintTo(const FlagCase &c, std::ostream *os) { *os << c.name; }

// Clicks 4 pixels in from the left edge, at the box's mid-height.
void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

// Each case names only the columns that must differ afterwards; every other column must read back
// as stored.
const FlagCase kFlagCases[] = {
    {"AnotherFieldLeavesTheStoredDate", "('A1', 'Night shift', 'D1', 1, 0, '2020-01-01', '2030-06-30')",
     [](RulesPanel &p) { retype(p.line("From"), "02/01/2020"); }, {"activefrom='2020-02-01'"}},
    {"UntickingInactiveEmptiesIt", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', '2030-06-30')",
     [](RulesPanel &p) { click(p.fields->check("Inactive")); }, {"inactive=0", "activeto=NULL"}},
    {"TypedWhileTickedThenUntickedIsNotStored", "('A1', 'Night shift', 'D1', 1, 0, '2020-01-01', NULL)",
     [](RulesPanel &p) {
         click(p.fields->check("Inactive"));
         retype(p.line("To"), "07/01/2030");
         click(p.fields->check("Inactive"));
     },
     {}},
    {"RetypedWhileTickedThenUntickedIsEmptied", "('A1', 'Night shift', 'D1', 1, 0, '2020-01-01', '2030-06-30')",
     [](RulesPanel &p) {
         click(p.fields->check("Inactive"));
         retype(p.line("To"), "07/01/2031");
         click(p.fields->check("Inactive"));
     },
     {"activeto=NULL"}},
    {"TickingKeepsTheDateTyped", "('A1', 'Night shift', 'D1', 1, 0, '2020-01-01', NULL)",
     [](RulesPanel &p) {
         click(p.fields->check("Inactive"));
         retype(p.line("To"), "07/01/2030");
     },
     {"inactive=1", "activeto='2030-07-01'"}},
    {"AWordStoredBesideAnUntickedBoxStays", "('A1', 'Night shift', 'D1', 1, '0', '2020-01-01', 'soon')",
     [](RulesPanel &p) { retype(p.line("Name"), "Day"); }, {"name='Day'"}},
};

class FlagDates : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagDates, TheDateIsEmptiedOnlyWhenTheUserTouchedItOrItsFlag)
{
    const FlagCase &c = GetParam();
    File f(QString::fromLatin1(c.row));
    RulesPanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    p.show();
    const QStringList stored = f.row();
    // To is enabled exactly while Inactive is ticked, checked both after load and after the edit.
    EXPECT_EQ(p.line("To")->isEnabled(), p.fields->check("Inactive")->isChecked()) << "open only while retired";
    QTest::mouseClick(p.save, Qt::LeftButton);
    c.edit(p);
    EXPECT_EQ(p.line("To")->isEnabled(), p.fields->check("Inactive")->isChecked());
    const QString typed = p.line("To")->text();
    QTest::mouseClick(p.save, Qt::LeftButton);
    EXPECT_EQ(f.seam.prompts(), QStringList());
    EXPECT_EQ(f.row(), with(stored, c.after));
    Q_UNUSED(typed);
}

INSTANTIATE_TEST_SUITE_P(Rules, FlagDates, ::testing::ValuesIn(kFlagCases), testsupport::CaseName{});

TEST(FlagDates, ANewRecordStoresTheDateOnlyBesideItsFlag)
{
    // Run once with the flag left ticked and once unticked after the date was typed; only the
    // ticked run stores 2030-07-01.
    for (const bool retired : {false, true}) {
        SCOPED_TRACE(retired);
        File f(QStringLiteral("('A1', 'Night shift', 'D1', 1, 0, NULL, NULL)"));
        RulesPanel p(f.module);
        p.setPermissions("2");
        p.setControl();
        p.show();
        QTest::mouseClick(p.add, Qt::LeftButton);
        ASSERT_TRUE(p.section->isInsert());
        QTest::keyClicks(p.line("Code"), "B2");
        QTest::keyClicks(p.line("Name"), "Late");
        // Index 0 is a real department, so the required pick is met.
        p.fields->combo("Dept")->setCurrentIndex(0);
        click(p.fields->check("Inactive"));
        QTest::keyClicks(p.line("To"), "07/01/2030");
        if (!retired) click(p.fields->check("Inactive"));
        QTest::mouseClick(p.save, Qt::LeftButton);
        EXPECT_EQ(f.seam.prompts(), QStringList());
        const QStringList row = f.row("B2");
        EXPECT_TRUE(row.contains(retired ? "activeto='2030-07-01'" : "activeto=NULL")) << row.join(", ").toStdString();
    }
}

// ---------------------------------------------------------------- refusals

struct Refusal {
    const char *name;
    const char *row;
    const char *field;    // retyped
    const char *typed;
    const char *message;  // "" for none
};

void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }

// The last case has no message: a From after a stored word is saved, because a word in To is not
// checked for order.
const Refusal kRefusals[] = {
    {"AFromThatIsNoDate", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', '2030-06-30')", "From", "13/45/2020",
     "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
    {"AToThatIsNoDate", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', NULL)", "To", "02/30/2021",
     "Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
    {"AToBeforeTheStoredFrom", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', NULL)", "To", "12/31/2019",
     "Active To Date occurs before the Active From Date"},
    {"AFromAfterTheStoredTo", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', '2020-06-30')", "From", "07/01/2020",
     "Active To Date occurs before the Active From Date"},
    {"ANameOfBlanks", "('A1', 'Night shift', 'D1', 1, 1, 'soon', '2010-01-01')", "Name", "   ",
     "A name is required."},
    {"AFromAfterAStoredWordIsTaken", "('A1', 'Night shift', 'D1', 1, 1, '2020-01-01', 'soon')", "From", "07/01/2020",
     ""},
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

// A refused value stays on screen, selected, in the field the message is
// about; nothing is written; the user's correction is then stored.
TEST_P(Refusals, ARefusalKeepsTheTextTypedSelected)
{
    const Refusal &c = GetParam();
    File f(QString::fromLatin1(c.row));
    RulesPanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    // Shown for clicks, so that focus and selection can be checked on the box after a refusal.
    ASSERT_TRUE(testing_support::showForClicks(&p));
    const QStringList stored = f.row();
    QTest::mouseClick(p.save, Qt::LeftButton);
    QLineEdit *box = p.line(c.field);
    retype(box, QString::fromLatin1(c.typed));
    // Focus leaves the box for the save button, as it would when a user clicks Save.
    p.save->setFocus();
    QTest::mouseClick(p.save, Qt::LeftButton);
    // With no message expected the save must go through and the row must change.
    if (!*c.message) {
        EXPECT_EQ(f.seam.prompts(), QStringList());
        EXPECT_NE(f.row(), stored);
        return;
    }
    EXPECT_EQ(f.seam.prompts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(f.row(), stored) << "nothing written";
    EXPECT_TRUE(p.section->isEditing());
    // After a refusal the typed text stays in its box, wholly selected and with focus, so the next
    // key replaces it.
    EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the text typed stays";
    EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.typed)) << "selected for the next key";
    EXPECT_TRUE(box->hasFocus());
    // Saving again without a correction refuses again: nothing was emptied for it.
    f.seam.clear();
    // A second save with no correction gives the same message, which shows that nothing was
    // emptied to get past the check.
    QTest::mouseClick(p.save, Qt::LeftButton);
    EXPECT_EQ(f.seam.prompts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(f.row(), stored);
}

INSTANTIATE_TEST_SUITE_P(Rules, Refusals, ::testing::ValuesIn(kRefusals), testsupport::CaseName{});

// ---------------------------------------------------------------- pick lists

struct PickCase {
    const char *name;
    const char *row;
    const char *shown;   // the pick's text
};

void PrintTo(const PickCase &c, std::ostream *os) { *os << c.name; }

// "Shop " is expected with a trailing blank, and the lowercase ' d1' also shows as Shop. A key
// naming no department shows the key itself, and a null shows nothing.
const PickCase kPicks[] = {
    {"Listed", "('A1', 'N', 'D1', 1, 0, NULL, NULL)", "Shop "},
    {"ListedInOtherCase", "('A1', 'N', ' d1', 1, 0, NULL, NULL)", "Shop "},
    {"Retired", "('A1', 'N', 'D3', 1, 0, NULL, NULL)", "Retired shop (Inactive)"},
    {"NamingNoRow", "('A1', 'N', 'ZZ', 1, 0, NULL, NULL)", "ZZ"},
    {"ANumber", "('A1', 'N', 7, 1, 0, NULL, NULL)", "7"},
    {"Null", "('A1', 'N', NULL, 1, 0, NULL, NULL)", ""},
};

class PickLists : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickLists, ShowTheStoredEntryAndWriteOnlyAnotherPicked)
{
    const PickCase &c = GetParam();
    File f(QString::fromLatin1(c.row));
    RulesPanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    const QStringList stored = f.row();
    QComboBox *dept = p.fields->combo("Dept");
    EXPECT_EQ(dept->currentText(), QString::fromLatin1(c.shown));
    // The stored key as read, whatever its type.
    EXPECT_TRUE(db::sameStored(p.fields->value("Dept"), p.fields->read("Dept")));
    // Another pick is written by its key.
    QTest::mouseClick(p.save, Qt::LeftButton);
    // Office is active, so it is always in the list; picking it writes 'D2'.
    dept->setCurrentIndex(dept->findText("Office "));
    QTest::mouseClick(p.save, Qt::LeftButton);
    EXPECT_EQ(f.seam.prompts(), QStringList());
    EXPECT_EQ(f.row(), with(stored, {"dept='D2'"}));
    // Shown again: the held entry of the record before is gone.
    EXPECT_EQ(dept->findText(QString::fromLatin1(c.shown)), c.shown == QLatin1String("Shop ") ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Rules, PickLists, ::testing::ValuesIn(kPicks), testsupport::CaseName{});

// The stored row's null department is not judged, but on a new record with no department picked,
// Save refuses and stays in insert mode.
TEST(PickLists, AnEmptyPickIsRequiredOnceTouchedOrNew)
{
    File f(QStringLiteral("('A1', 'N', NULL, 1, 0, NULL, NULL)"));
    RulesPanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    QTest::mouseClick(p.add, Qt::LeftButton);
    QTest::keyClicks(p.line("Code"), "B2");
    QTest::keyClicks(p.line("Name"), "Late");
    QTest::mouseClick(p.save, Qt::LeftButton);
    EXPECT_EQ(f.seam.prompts(), QStringList{kDeptRequired});
    EXPECT_TRUE(p.section->isInsert());
}

TEST(Choices, AYesNoShowsAStoredFlagAndHoldsAnythingElse)
{
    struct Case {
        const char *stored;
        const char *shown;
    };
    // -1 and 1 show Yes; 0, NULL and 'maybe' show No, and the box holds only its two entries.
    for (const Case &c : {Case{"-1", "Yes"}, Case{"1", "Yes"}, Case{"0", "No"}, Case{"NULL", "No"},
                          Case{"'maybe'", "No"}}) {
        SCOPED_TRACE(c.stored);
        File f(QStringLiteral("('A1', 'N', 'D1', %1, 0, NULL, NULL)").arg(QString::fromLatin1(c.stored)));
        RulesPanel p(f.module);
        p.setPermissions("2");
        p.setControl();
        const QStringList stored = f.row();
        QComboBox *certified = p.fields->combo("Certified");
        EXPECT_EQ(certified->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(certified->count(), 2);
        QTest::mouseClick(p.save, Qt::LeftButton);
        certified->setCurrentIndex(certified->currentIndex() == 0 ? 1 : 0);
        QTest::mouseClick(p.save, Qt::LeftButton);
        // Flipping writes 0 when Yes was shown and 1 when No was, so 'maybe' becomes certified=1.
        EXPECT_EQ(f.row(), with(stored, {QStringLiteral("certified=%1").arg(c.shown == QLatin1String("Yes") ? 0 : 1)}));
    }
}

// The table places each label with its box, and a note after the box.
TEST(FieldPlaces, LabelsBoxesAndNotesInAFormOrAGrid)
{
    QWidget owner;
    kit::FieldTable t({FieldSpec("From", "Active &From", "f", 10).date().note("(MM/DD/YYYY)"),
                       FieldSpec("Inactive", "&Inactive", "i").as(FieldKind::Check), FieldSpec("Name", "&Name", "n", 5),
                       FieldSpec("Note", "N&ote", "o").as(FieldKind::Multiline)},
                      &owner);
    auto *grid = new QGridLayout(&owner);
    // Each label goes in the named column and its box, with the note after it in a small layout,
    // in the next column; the check box has no label and sits in the named column itself.
    t.place(grid, "From", 0, 0);
    t.place(grid, "Inactive", 0, 2);
    // With a span of 3 the Name box starts at column 1 and reaches column 3.
    t.place(grid, "Name", 1, 0, 3);
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), t.label("From"));
    QLayout *from = grid->itemAtPosition(0, 1)->layout();
    ASSERT_TRUE(from);
    EXPECT_EQ(from->itemAt(0)->widget(), t.widget("From"));
    auto *note = qobject_cast<QLabel *>(from->itemAt(1)->widget());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "(MM/DD/YYYY)");
    EXPECT_EQ(grid->itemAtPosition(0, 2)->widget(), t.widget("Inactive")) << "a check box has no label";
    EXPECT_EQ(grid->itemAtPosition(1, 3)->widget(), t.widget("Name")) << "spans its columns";

    QWidget other;
    kit::FieldTable u({FieldSpec("From", "Active &From", "f", 10).date().note("(MM/DD/YYYY)"),
                       FieldSpec("Note", "N&ote", "o").as(FieldKind::Multiline)},
                      &other);
    auto *form = new QFormLayout(&other);
    // Fields named in the list are left out, so Note gets no row and only From is added.
    u.addRows(form, {"Note"});
    ASSERT_EQ(form->rowCount(), 1) << "a field the panel places itself is left out";
    EXPECT_EQ(form->itemAt(0, QFormLayout::LabelRole)->widget(), u.label("From"));
    EXPECT_EQ(form->itemAt(0, QFormLayout::FieldRole)->layout()->itemAt(0)->widget(), u.widget("From"));
}

} // namespace
