// A save of a stored record writes only the columns the user changed, and
// never over a change made elsewhere since the record was read: the field
// table gives the changes, writeChanges writes them by the stored key.
#include "kit/boundwrite.h"
#include "kit/fieldtable.h"
#include "kit/shared.h"
#include "tests/support/casename.h"
#include "tests/support/otherprogram.h"
#include "tests/support/queryrows.h"
#include "tests/support/scriptedseam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using kit::FieldKind;
using kit::FieldSpec;

// Stored values a save must not touch unless the user edits them: blanks
// around a name, a null, an empty text, a date, a flag.
const char *const kRow = "INSERT INTO items (code, name, note, phone, since, inactive) "
                         "VALUES ('A1', ' Ann ', NULL, '', '2004-01-05', 0), ('B2', 'Bob', 'b', 'b', NULL, 0)";

struct Record {
    // The temporary directory is declared before path because path is built from it, and members
    // are set up in the order they are declared.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("items.db"));
    // Collects the prompts shown while the test runs; the tests clear it before a save and compare
    // what it holds with the changed-elsewhere message or with nothing.
    testing_support::ScriptedSeam seam;
    kit::SharedModule module{"Velmora"};
    // Declared before fields, which is given &owner, so it exists first and is destroyed after the
    // field table.
    QWidget owner;
    // Six fields over six columns: code as the key, name stored trimmed, a multiline note, phone,
    // a date and a check box, so each case can touch one kind of box.
    kit::FieldTable fields{{FieldSpec("Code", "&Code", "code", 10).keyField(),
                               FieldSpec("Name", "&Name", "name", 50).storeAs([](const QString &t) { return t.trimmed(); }),
                               FieldSpec("Note", "N&ote", "note").as(FieldKind::Multiline),
                               FieldSpec("Phone", "&Phone", "phone", 30),
                               FieldSpec("Since", "&Since", "since", 10).date(),
                               FieldSpec("Inactive", "&Inactive", "inactive").as(FieldKind::Check)},
                              &owner};

    // Each Record builds a new file, so no case sees another's edits or statements.
    Record()
    {
        {
            // The inner block ends the other program's writer before the module opens the same
            // file with its own connection.
            testing_support::OtherProgram maker(path);
            // Name collates without case. ACaseOnlyChangeElsewhereRefuses still expects a refusal
            // when ' Ann ' becomes ' ANN ' elsewhere, a change this collation would count as
            // equal.
            EXPECT_TRUE(maker.write(QStringLiteral("CREATE TABLE items (code TEXT COLLATE NOCASE PRIMARY KEY, "
                                                   "name TEXT COLLATE NOCASE, note TEXT, phone TEXT, since TEXT, "
                                                   "inactive INTEGER NOT NULL DEFAULT 0)")));
            EXPECT_TRUE(maker.write(QString::fromLatin1(kRow)));
        }
        db::ErrorList errors;
        // Success is judged only by the module holding a connection afterwards.
        module.setConnection(db::Connection::open(path, &errors));
        EXPECT_TRUE(module.connection());
    }
    // Drops the connection in the destructor body, before any member, the temporary directory
    // included, is destroyed.
    ~Record() { module.setConnection(nullptr); }

    // Reads A1 by column name, as a panel shows its record.
    void show()
    {
        // The values shown here are the ones changes() later gives as read, and a save compares
        // them with the row as it is stored then.
        db::RecordsetPtr rs = kit::open(module, db::selectWhere(QStringLiteral("items"), fields.columns(),
                                                              {{QStringLiteral("code"), QStringLiteral("A1")}}));
        // A fatal failure here only returns from show; callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test.
        ASSERT_TRUE(db::hasRow(rs));
        fields.show(*rs);
    }
    // Returns false when the save is refused. The key is always A1, so any other row must stay as
    // it was.
    bool save() { return kit::writeChanges(module, QStringLiteral("items"), fields.changes(), {{QStringLiteral("code"), QStringLiteral("A1")}}); }
    // Returns the row as "column=quoted value" entries; when the row is gone the list is empty,
    // which is what the "<gone>" case compares against.
    QStringList row(const char *code = "A1")
    {
        return testing_support::quotedRow(*module.connection(), QStringLiteral("items"), QStringLiteral("code = ?"),
                                          {QString::fromLatin1(code)});
    }
    QString cell(const char *column)
    {
        const QString c = QString::fromLatin1(column);
        // Finds the entry by its "column=" prefix and returns only the quoted value, for example
        // "'1'" for phone after the first save below.
        for (const QString &entry : row())
            if (entry.startsWith(c + QLatin1Char('='))) return entry.mid(c.size() + 1);
        // Returned both when the row is gone and when the column is missing from it.
        return QStringLiteral("<no row>");
    }
};

// What the user does to the boxes, as a person types.
void type(QWidget *box, const QString &text)
{
    // The box gets focus first so the key events act as a user's would.
    box->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(box)) {
        e->selectAll();
        // Typing nothing would leave the selection in place, so an empty text is typed as Delete
        // over the whole selection.
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(box)) {
        t->selectAll();
        if (text.isEmpty()) QTest::keyClick(t, Qt::Key_Delete);
    }
    // Over a selection the typed text replaces the old one; on a check box a " " toggles it, so
    // the Inactive case turns 0 into 1.
    QTest::keyClicks(box, text);
}

struct Case {
    const char *name;
    std::function<void(kit::FieldTable &)> edit;   // the user's edits
    // Tested with *elsewhere, so an empty string runs no statement.
    const char *elsewhere;                            // another program's statement meanwhile, "" none
    // Compared in order with the columns of changes(); name then since in the stored-form case.
    QStringList written;                              // the columns the UPDATE names; empty: none
    // When true, the save must return false and show the changed-elsewhere message exactly once.
    bool refused;
    // Column=quote(value) of A1 afterwards that differ from the stored row ("" none).
    QStringList after;
};

// Lets gtest print a case by its name alone.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case kCases[] = {
    {"OnlyTheTypedColumnIsWritten", [](kit::FieldTable &f) { type(f.widget("Note"), "x"); }, "",
     {"note"}, false, {"note='x'"}},
    {"UntouchedValuesKeepBlanksNullAndEmpty",
     [](kit::FieldTable &f) { type(f.widget("Inactive"), " "); }, "", {"inactive"}, false, {"inactive=1"}},
    {"ATypedValueIsStoredInItsStoredForm",
     [](kit::FieldTable &f) {
         // Stored as 'Bea' because the Name field trims the typed text before storing it.
         type(f.widget("Name"), "  Bea ");
         // Typed as month/day/year and stored as '2024-02-29'.
         type(f.widget("Since"), "2/29/2024");
     },
     "", {"name", "since"}, false, {"name='Bea'", "since='2024-02-29'"}},
    {"TypedBackToWhatItShowedIsNoChange",
     [](kit::FieldTable &f) {
         // Bob is typed and then replaced by Ann, so the box ends on text that yields no change:
         // no column is named and the stored ' Ann ' is not rewritten.
         type(f.widget("Name"), "Bob");
         type(f.widget("Name"), "Ann");
     },
     "", {}, false, {}},
    {"AColumnChangedElsewhereIsKept", [](kit::FieldTable &f) { type(f.widget("Note"), "x"); },
     "UPDATE items SET phone = '999', name = 'Anne' WHERE code = 'A1'", {"note"}, false,
     {"name='Anne'", "note='x'", "phone='999'"}},
    {"AChangedColumnChangedElsewhereRefuses", [](kit::FieldTable &f) { type(f.widget("Note"), "x"); },
     "UPDATE items SET note = 'theirs' WHERE code = 'A1'", {"note"}, true, {"note='theirs'"}},
    {"ACaseOnlyChangeElsewhereRefuses", [](kit::FieldTable &f) { type(f.widget("Name"), "Bea"); },
     "UPDATE items SET name = ' ANN ' WHERE code = 'A1'", {"name"}, true, {"name=' ANN '"}},
    {"NullBecomingEmptyElsewhereRefuses", [](kit::FieldTable &f) { type(f.widget("Note"), "x"); },
     "UPDATE items SET note = '' WHERE code = 'A1'", {"note"}, true, {"note=''"}},
    {"ADateChangedElsewhereRefuses", [](kit::FieldTable &f) { type(f.widget("Since"), ""); },
     "UPDATE items SET since = '2004-01-06' WHERE code = 'A1'", {"since"}, true, {"since='2004-01-06'"}},
    {"ARowRemovedElsewhereRefuses", [](kit::FieldTable &f) { type(f.widget("Phone"), "1"); },
     "DELETE FROM items WHERE code = 'A1'", {"phone"}, true, {"<gone>"}},
    {"NothingChangedWritesNothingWhateverHappenedElsewhere", [](kit::FieldTable &) {},
     "UPDATE items SET note = 'theirs' WHERE code = 'A1'", {}, false, {"note='theirs'"}},
    {"AKeyFieldIsNeverRewritten",
     [](kit::FieldTable &f) {
         // Z9 in the key field is not among the written columns; only phone is, and the row is
         // still found by A1.
         type(f.widget("Code"), "Z9");
         type(f.widget("Phone"), "1");
     },
     "", {"phone"}, false, {"phone='1'"}},
};

class ChangedColumns : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedColumns, WritesOnlyWhatTheUserChangedAndNeverOverAChangeElsewhere)
{
    const Case &c = GetParam();
    Record r;
    ASSERT_NO_FATAL_FAILURE(r.show());
    // Both rows are read before any edit, as the baseline for what a save may and may not touch.
    const QStringList stored = r.row();
    const QStringList other = r.row("B2");
    c.edit(r.fields);
    QStringList edits;
    // The screen text right after editing, compared at the end to show that a save, refused or
    // not, changes no box.
    for (QWidget *w : r.fields.widgets()) edits << kit::StoredValues::textOf(w);

    QStringList named;
    // The named columns are taken before the other program acts, so they come from the user's
    // edits alone.
    for (const db::ColumnChange &ch : r.fields.changes()) named << ch.column;
    EXPECT_EQ(named, c.written);

    // Runs after show, so the stored row now differs from what the fields read.
    if (*c.elsewhere) {
        testing_support::OtherProgram another(r.path);
        ASSERT_TRUE(another.write(QString::fromLatin1(c.elsewhere)));
    }
    // Starts from the stored row and swaps in each entry of after by its column. For example,
    // after {"note='x'"} replaces only the "note=" entry, and "<gone>" empties the whole list.
    QStringList expected = stored;
    for (const QString &a : c.after) {
        if (a == QLatin1String("<gone>")) {
            expected.clear();
            break;
        }
        const QString column = a.section(QLatin1Char('='), 0, 0);
        for (QString &e : expected)
            if (e.startsWith(column + QLatin1Char('='))) e = a;
    }
    // Clears earlier prompts so that only the save's prompts are compared.
    r.seam.clear();
    EXPECT_EQ(r.save(), !c.refused);
    if (c.refused)
        EXPECT_EQ(r.seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    else
        EXPECT_EQ(r.seam.prompts(), QStringList());
    EXPECT_EQ(r.row(), expected);
    // B2 left as it was shows that the UPDATE reaches only the row with the key.
    EXPECT_EQ(r.row("B2"), other) << "no other record changes";
    // Refused or not, the edits are still on screen.
    QStringList still;
    for (QWidget *w : r.fields.widgets()) still << kit::StoredValues::textOf(w);
    EXPECT_EQ(still, edits);
}

INSTANTIATE_TEST_SUITE_P(Kit, ChangedColumns, ::testing::ValuesIn(kCases), testsupport::CaseName{});

} // namespace

namespace {

// An empty text or picture read back comes from the driver as a null string
// or array; it is still held as empty, not as null, so an untouched empty
// value never reads as changed elsewhere, and a null one does.
TEST(ChangedColumns, EmptyTextAndBytesReadAreHeldAsEmptyNotNull)
{
    // Adds a BLOB column, which is not among the fields, and gives A1 an empty value in it, so the
    // read below sees empty bytes next to A1's empty phone text.
    Record r;
    r.module.connection()->execute(QStringLiteral("ALTER TABLE items ADD COLUMN pic BLOB"));
    r.module.connection()->execute(QStringLiteral("UPDATE items SET pic = X'' WHERE code = 'A1'"));
    db::RecordsetPtr rs = kit::open(r.module, db::selectWhere(QStringLiteral("items"), {QStringLiteral("pic"), QStringLiteral("phone")},
                                                            {{QStringLiteral("code"), QStringLiteral("A1")}}));
    ASSERT_TRUE(db::hasRow(rs));
    // The values as read go in as the third member of each change, the baseline that writeChanges
    // compares with the stored row.
    const QVariant pic = rs->field(QStringLiteral("pic")), phone = rs->field(QStringLiteral("phone"));
    const db::ColumnValues key{{QStringLiteral("code"), QStringLiteral("A1")}};
    // Succeeds because the stored empty bytes and empty text match what was read.
    EXPECT_TRUE(kit::writeChanges(r.module, QStringLiteral("items"),
                                 {{QStringLiteral("pic"), QByteArray("new"), pic}, {QStringLiteral("phone"), QStringLiteral("1"), phone}},
                                 key));
    // The cell holds the quoted form of the bytes written.
    EXPECT_EQ(r.cell("pic"), "X'6E6577'");
    EXPECT_EQ(r.cell("phone"), "'1'");
    r.seam.clear();
    // The change claims pic was read as null, but empty bytes are stored, so the save is refused
    // and nothing is written.
    EXPECT_FALSE(kit::writeChanges(r.module, QStringLiteral("items"), {{QStringLiteral("pic"), QByteArray("x"), QVariant()}}, key))
        << "stored bytes are no null";
    EXPECT_EQ(r.seam.prompts(), QStringList{kit::changedElsewhereMessage()});
}

} // namespace
