// The panel kit: bound statements, keyed lists, edit sections with a record
// picker, field tables, the picture field and nested containers.
#include "kit/kit.h"
#include "kit/keyedlistview.h"
#include "data/schema.h"
#include "data/sqlitestatement.h"
#include "tests/support/casename.h"
#include "tests/support/dbfixture.h"
#include "tests/support/outsidefiles.h"
#include "tests/support/pictures.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/templatedb.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QGroupBox>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <numeric>
#include <gtest/gtest.h>

using namespace db;
using namespace kit;
using kit::EditSection;
using kit::FieldKind;
using kit::FieldSpec;

namespace {

// Shared fixture for the tests below: an in-memory connection on a module, one table named items
// seeded with rows A1 and B2, and a CHECK that refuses the name 'boom', so a statement can be made
// to fail in the database itself. The seam is declared before the module, so it is built before
// the module and destroyed after it. Tests read the seam's boxes, prompts and scripted answers to
// see what the module reported.
struct Db {
    testing_support::ScriptedSeam seam;
    SharedModule module{"Velmora"};
    Db()
    {
        module.setConnection(Connection::openMemory());
        module.connection()->execute("CREATE TABLE items (code TEXT PRIMARY KEY, name TEXT NOT NULL CHECK (name <> 'boom'), "
                                     "phone TEXT, inactive INTEGER NOT NULL DEFAULT 0, since TEXT, note TEXT)");
        module.connection()->execute("INSERT INTO items (code, name, phone) VALUES ('A1', 'Ann', '555'), ('B2', 'Bob', NULL)");
    }
    // Returns the whole table as one string of code:name pairs in code order, e.g. "A1:Ann,B2:Bob"
    // for the seed rows. One comparison therefore checks which rows exist and what each is called.
    QString names()
    {
        return module.OpenRecordset("SELECT group_concat(code || ':' || name, ',') FROM (SELECT * FROM items ORDER BY code)")
            ->field(0).toString();
    }
    // The column name is pasted into the SQL text and only the code is bound, so the callers pass
    // only column names written in this file. When no row has the code, the result is an invalid
    // QVariant.
    QVariant cell(const QString &code, const QString &column)
    {
        auto rs = module.OpenRecordset("SELECT " + column + " FROM items WHERE code = ?", {code});
        return hasRow(rs) ? rs->field(0) : QVariant();
    }
};

// ---------------------------------------------------------------- statements run

TEST(BoundWrite, ValuesStayValuesAndFailuresShowNoValue)
{
    Db d;
    // The code holds a quote and the name holds a complete SQL fragment. Reading the name back
    // unchanged, with the rows still there, shows that both were stored as bound values and were
    // not run as SQL text.
    ASSERT_TRUE(run(d.module, insertInto("items", {{"code", "O'B"}, {"name", "x'); DELETE FROM items; --"}})));
    EXPECT_EQ(d.cell("O'B", "name").toString(), "x'); DELETE FROM items; --");

    // The seam is cleared so that the box counts below belong to this statement alone.
    d.seam.clear();
    // The CHECK refuses 'boom', so the update fails and two boxes appear. The second carries the
    // statement with its ? placeholders, which shows the bound values are not spliced into the
    // reported text.
    EXPECT_FALSE(run(d.module, updateWhere("items", {{"name", "boom"}}, {{"code", "A1"}})));
    ASSERT_EQ(d.seam.boxes.size(), 2);
    EXPECT_EQ(d.seam.boxes.at(1).prompt, "UPDATE items SET name = ? WHERE code = ?");

    d.seam.clear();
    // A column name containing a blank fails before anything is stored. This gives a single box,
    // fewer than the two of a refused statement, and A1 keeps its name.
    EXPECT_FALSE(run(d.module, insertInto("items", {{"bad name", 1}})));
    ASSERT_EQ(d.seam.boxes.size(), 1);
    EXPECT_EQ(d.cell("A1", "name").toString(), "Ann");
}

TEST(BoundWrite, InTransactionStoresAllOrNothing)
{
    Db d;
    const BoundStatement ok = updateWhere("items", {{"name", "Anne"}}, {{"code", "A1"}});
    // Run alone, ok would succeed; bad trips the CHECK on B2. Inside one unit, the failure of bad
    // makes inTransaction return false, and the already-run rename of A1 is undone with it.
    const BoundStatement bad = updateWhere("items", {{"name", "boom"}}, {{"code", "B2"}});
    EXPECT_FALSE(inTransaction(d.module, [&] { return run(d.module, ok) && run(d.module, bad); }));
    EXPECT_EQ(d.names(), "A1:Ann,B2:Bob");
    // Nested units join the outer one.
    EXPECT_TRUE(inTransaction(d.module, [&] {
        // The inner inTransaction joins the outer one, so the rename of A1 and the delete of B2
        // are stored together when both return true.
        return run(d.module, ok) && inTransaction(d.module, [&] { return run(d.module, deleteWhere("items", {{"code", "B2"}})); });
    }));
    EXPECT_EQ(d.names(), "A1:Anne");

    // AUTOINCREMENT numbers the two inserts 1 and 2, and lastInsertId reports the later one, 2.
    d.module.connection()->execute("CREATE TABLE seq (id INTEGER PRIMARY KEY AUTOINCREMENT, t TEXT)");
    ASSERT_TRUE(run(d.module, insertInto("seq", {{"t", "a"}})));
    ASSERT_TRUE(run(d.module, insertInto("seq", {{"t", "b"}})));
    EXPECT_EQ(lastInsertId(d.module).toInt(), 2);
}

// What a unit of work has to say is said once it has let the database go:
// while the box is open, another program saves as usual instead of waiting
// on the lock and failing.
TEST(BoundWrite, ABoxWaitsUntilTheDatabaseIsLetGo)
{
    // The seam that, at each box, has another program write to the file
    // without waiting.
    struct OtherWritesAtBox : testing_support::ScriptedSeam {
        // A second connection to the same file, used only to write while a box is up. With a busy
        // timeout of 0, any lock the module still holds makes this write fail at once instead of
        // waiting.
        QSqlDatabase other;
        QList<bool> wrote;
        // Each box first tries the outside write, then answers as the plain seam does. wrote gets
        // one entry per box, true when the write went through, so a false entry marks a box shown
        // while the database was still held.
        int messageBox(const QString &prompt, int style, const QString &title) override
        {
            QSqlQuery q(other);
            wrote << q.exec(QStringLiteral("UPDATE items SET note = coalesce(note, '') || 'x' WHERE code = 'B2'"));
            return ScriptedSeam::messageBox(prompt, style, title);
        }
    };
    // save must fail for every case. boxes is how many message boxes that failure is expected to
    // raise, and each of them must find the database free.
    struct Case {
        const char *name;
        std::function<bool(SharedModule &)> save;
        int boxes;
    };
    // The first and last cases aim at Z9, which does not exist, so runOne refuses them, at one and
    // at two levels of units. The second case calls writeChanges outside any unit on A1, whose
    // stored name is 'Ann'. The third case fails on the CHECK inside a unit and reports twice, the
    // error and its statement.
    const Case cases[] = {
        {"RowGoneInAUnit",
         [](SharedModule &m) {
             const BoundStatement gone = updateWhere("items", {{"name", "Anne"}}, {{"code", "Z9"}});
             return inTransaction(m, [&] { return runOne(m, gone); });
         },
         1},
        {"ChangedElsewhereOnItsOwn",
         [](SharedModule &m) {
             return writeChanges(m, "items", {{"name", "Anne", "Someone else"}}, {{"code", "A1"}});
         },
         1},
        {"StatementFailedInAUnit",
         [](SharedModule &m) {
             const BoundStatement anne = updateWhere("items", {{"name", "Anne"}}, {{"code", "A1"}});
             const BoundStatement boom = updateWhere("items", {{"name", "boom"}}, {{"code", "A1"}});
             return inTransaction(m, [&] { return run(m, anne) && run(m, boom); });
         },
         2},
        {"NestedUnits",
         [](SharedModule &m) {
             const BoundStatement gone = deleteWhere("items", {{"code", "Z9"}});
             return inTransaction(m, [&] { return inTransaction(m, [&] { return runOne(m, gone); }); });
         },
         1},
    };
    // Each case gets a fresh file in its own temporary folder, so writes left by one case cannot
    // affect the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("held.db"));
        {
            // This connection only builds the file. Its handles go out of scope before
            // removeDatabase, as Qt expects when a named connection is removed.
            QSqlDatabase make = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
            make.setDatabaseName(path);
            ASSERT_TRUE(make.open());
            QSqlQuery q(make);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE items (code TEXT PRIMARY KEY, name TEXT NOT NULL CHECK (name <> 'boom'), note TEXT)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO items (code, name) VALUES ('A1', 'Ann'), ('B2', 'Bob')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
        {
            OtherWritesAtBox seam;
            seam.other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            seam.other.setDatabaseName(path);
            // A busy timeout of 0 turns a held lock into an immediate failure of exec, which lands
            // in wrote as false.
            seam.other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            ASSERT_TRUE(seam.other.open());
            SharedModule module{"Velmora"};
            ErrorList errors;
            module.setConnection(Connection::open(path, &errors));
            ASSERT_TRUE(module.connection());

            EXPECT_FALSE(c.save(module));
            // QList<bool>(c.boxes, true) expects one successful outside write per box, e.g. {true,
            // true} for the failed statement in a unit. On a mismatch, the prompts are printed to
            // show which box saw the lock.
            EXPECT_EQ(seam.wrote, QList<bool>(c.boxes, true)) << qPrintable(seam.prompts().join(QStringLiteral(" | ")));
            // Nothing of the refused save was kept.
            EXPECT_EQ(module.OpenRecordset(QStringLiteral("SELECT name FROM items WHERE code = 'A1'"))->field(0).toString(),
                      QStringLiteral("Ann"));
            // The connection is closed before the seam goes out of scope, so removeDatabase at the
            // end of the loop finds no open handle.
            seam.other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
}

// A write of one record that finds no row, or several, is refused with a
// message and changes nothing, in a unit of work or on its own.
TEST(BoundWrite, RunOneChangesExactlyOneRecordOrNothing)
{
    // after is the expected names() string when the statement runs on its own. The in-unit run
    // appends ",Z9:Zed" when the statement is stored.
    struct Case {
        const char *name;
        BoundStatement statement;
        bool stored;
        const char *after;
    };
    // 'A1 ' with a trailing blank matches no row, because the key compares exactly. inactive = 0
    // matches both seed rows. Either way runOne refuses, since it accepts exactly one changed row.
    const Case cases[] = {
        {"UpdateOne", updateWhere("items", {{"name", "Anne"}}, {{"code", "A1"}}), true, "A1:Anne,B2:Bob"},
        {"UpdateGone", updateWhere("items", {{"name", "Anne"}}, {{"code", "A1 "}}), false, "A1:Ann,B2:Bob"},
        {"UpdateSeveral", updateWhere("items", {{"name", "Anne"}}, {{"inactive", 0}}), false, "A1:Ann,B2:Bob"},
        {"DeleteOne", deleteWhere("items", {{"code", "B2"}}), true, "A1:Ann"},
        {"DeleteGone", deleteWhere("items", {{"code", "C3"}}), false, "A1:Ann,B2:Bob"},
        {"DeleteSeveral", deleteWhere("items", {{"inactive", 0}}), false, "A1:Ann,B2:Bob"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice: alone, and inside a unit that first inserts Z9. A refusal inside
        // the unit rolls back the Z9 insert as well, so after is unchanged. A success keeps Z9,
        // which sorts last by code.
        for (bool inUnit : {false, true}) {
            Db d;
            d.seam.clear();
            const bool ok = inUnit ? inTransaction(d.module, [&] {
                return run(d.module, insertInto("items", {{"code", "Z9"}, {"name", "Zed"}})) && runOne(d.module, c.statement);
            })
                                   : runOne(d.module, c.statement);
            EXPECT_EQ(ok, c.stored);
            EXPECT_EQ(d.names().toStdString(),
                      std::string(c.after) + (inUnit && c.stored ? ",Z9:Zed" : ""));
            // A successful write raises no box at all. A refused one, whether it hit no row or
            // several, raises exactly one box, the changed-elsewhere message.
            if (c.stored) {
                EXPECT_TRUE(d.seam.boxes.isEmpty());
            } else {
                ASSERT_EQ(d.seam.boxes.size(), 1);
                EXPECT_EQ(d.seam.boxes.at(0).prompt, changedElsewhereMessage());
            }
        }
    }
}

// ---------------------------------------------------------------- keyed lists

TEST(KeyedList, FillsByKeyAndSelectsByKey)
{
    Db d;
    // N0 holds the placeholder name NONE and Z9 is flagged inactive, so the fill options below
    // have something to drop and something to mark.
    d.module.connection()->execute("INSERT INTO items (code, name, inactive) VALUES ('N0', 'NONE', 0), ('Z9', 'Zed', 1)");
    // The rows in code order are A1, B2, N0 and Z9. The first selected column becomes the key and
    // the rest become the entry text.
    const BoundStatement q = selectWhere("items", {"code", "name", "inactive"}, {}, "code");
    // The same checks run over a list widget, a combo box and the model-based list view. The
    // unique_ptr deletes each view at the end of its pass.
    for (QWidget *view : {static_cast<QWidget *>(new QListWidget), static_cast<QWidget *>(new QComboBox),
                          static_cast<QWidget *>(new keyed::ListView)}) {
        std::unique_ptr<QWidget> owner(view);
        int picks = 0;
        // The handlers count picks, so the checks below can tell a fill, which must not count,
        // from a select, which must.
        if (auto *l = qobject_cast<QListWidget *>(view)) QObject::connect(l, &QListWidget::currentRowChanged, [&] { ++picks; });
        if (auto *l = qobject_cast<keyed::ListView *>(view))
            QObject::connect(l, &keyed::ListView::currentRowChanged, [&] { ++picks; });
        if (auto *c = qobject_cast<QComboBox *>(view)) QObject::connect(c, &QComboBox::currentIndexChanged, [&] { ++picks; });

        // With {true, 2} the four rows give three entries: the NONE row is left out, and Z9's
        // entry reads "Zed (Inactive)". After a fill nothing is current.
        EXPECT_EQ(keyed::fill(d.module, view, q, {true, 2}), 3);
        EXPECT_EQ(picks, 0) << "filling is no pick";
        EXPECT_FALSE(keyed::currentKey(view).isValid());
        // An entry is its shown values, each followed by one blank, so "Ann" is shown as "Ann ".
        EXPECT_EQ(lists::text(view, 0), "Ann ");
        EXPECT_EQ(lists::text(view, 2), "Zed (Inactive)");
        // A select by a known key makes that entry current and fires the view's handler once. A
        // select by an unknown key returns false and leaves no current key.
        EXPECT_TRUE(keyed::select(view, "B2"));
        EXPECT_EQ(picks, 1) << "a select from code runs the handler";
        EXPECT_EQ(keyed::currentKey(view).toString(), "B2");
        EXPECT_FALSE(keyed::select(view, "XX"));
        EXPECT_FALSE(keyed::currentKey(view).isValid());

        // With {false, 2} the NONE row stays, as the third of four entries, in code order A1, B2,
        // N0, Z9.
        EXPECT_EQ(keyed::fill(d.module, view, q, {false, 2}), 4) << "placeholders kept on request";
        EXPECT_EQ(lists::text(view, 2), "NONE");
    }
}

// A key stored in another record finds its pick list entry as the key
// column compares (case and surrounding blanks aside), the exact entry
// first; a save of that untouched pick writes the key as stored. Records
// themselves stay apart by their keys as stored.
TEST(KeyedList, StoredKeysFindTheirEntryAsTheColumnComparesThem)
{
    Db d;
    d.module.connection()->execute("DELETE FROM items");
    // 'D1' and 'D1 ' are two distinct primary keys, so the list holds two entries that differ only
    // by a trailing blank.
    d.module.connection()->execute(
        "INSERT INTO items (code, name) VALUES ('D1', 'Sales'), ('D1 ', 'Sales annex'), ('X2', 'Plant')");
    const BoundStatement q = selectWhere("items", {"code", "name"}, {}, "code");
    struct Case {
        const char *name;
        QVariant stored;
        int row;   // -1: no entry
    };
    // 'd1' and 'D1 ' both compare equal to D1 once case and blanks are set aside. The exact entry
    // still wins, which is why 'D1 ' finds row 1 and not row 0. A part of a key, an empty string,
    // a null and an invalid value find nothing.
    const Case cases[] = {
        {"exact", QStringLiteral("D1"), 0},
        {"exact with its blank", QStringLiteral("D1 "), 1},
        {"lower case", QStringLiteral("d1"), 0},
        {"blanks and case", QStringLiteral("  x2 "), 2},
        {"a tab around it", QStringLiteral("\tX2"), 2},
        {"only a part", QStringLiteral("D"), -1},
        {"empty", QStringLiteral(""), -1},
        {"null", QVariant(QMetaType(QMetaType::QString)), -1},
        {"none read", QVariant(), -1},
    };
    for (QWidget *view : {static_cast<QWidget *>(new QListWidget), static_cast<QWidget *>(new QComboBox),
                          static_cast<QWidget *>(new keyed::ListView)}) {
        std::unique_ptr<QWidget> owner(view);
        // Filled without options: all three rows become entries, D1 at 0, 'D1 ' at 1 and X2 at 2.
        ASSERT_EQ(keyed::fill(d.module, view, q), 3);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(view->metaObject()->className()) + ": " + c.name);
            // indexOfStored, selectStored and the current index must agree. A stored key that
            // finds no entry leaves the view with no current entry (-1).
            EXPECT_EQ(keyed::indexOfStored(view, c.stored), c.row);
            EXPECT_EQ(keyed::selectStored(view, c.stored), c.row >= 0);
            EXPECT_EQ(lists::currentIndex(view), c.row);
            if (c.row < 0) {
                // With no entry to stand on, there is no key to store, so keyToStore gives an
                // invalid value.
                EXPECT_FALSE(keyed::keyToStore(view, c.stored).isValid());
                continue;
            }
            // Left on its entry: the key as stored, to the byte.
            EXPECT_EQ(keyed::keyToStore(view, c.stored), c.stored);
            // Another entry picked: that entry's key.
            const int other = (c.row + 1) % 3;
            lists::setCurrentIndex(view, other);
            EXPECT_EQ(keyed::keyToStore(view, c.stored), keyed::keyAt(view, other));
        }
        // A record is its key as stored: "d1" is no record of this list.
        EXPECT_EQ(keyed::indexOf(view, QStringLiteral("d1")), -1);
        EXPECT_FALSE(keyed::sameKey(QStringLiteral("d1"), QStringLiteral("D1")));
        EXPECT_FALSE(keyed::sameKey(QStringLiteral("D1 "), QStringLiteral("D1")));
    }
    // sameCode ignores surrounding blanks and case, so " i " matches "I". A value never equals an
    // invalid QVariant, and a null string does not equal an empty one.
    EXPECT_TRUE(keyed::sameCode(QStringLiteral(" i "), QStringLiteral("I")));
    EXPECT_FALSE(keyed::sameCode(QStringLiteral("I"), QVariant()));
    EXPECT_FALSE(keyed::sameCode(QVariant(QMetaType(QMetaType::QString)), QStringLiteral("")));
}

// Keys as SQLite gives them back: text that is not UTF-8 is its bytes, so a
// key stored as the byte 0xFC and one stored as "ü" in UTF-8, shown alike,
// are two records; the same bytes read twice are one.
TEST(KeyedList, KeysOfTextThatIsNotUtf8CompareByTheirBytes)
{
    const QVariant latin1 = db::textFromStored("E\xFC", 2);       // as an older tool stored it
    const QVariant utf8 = db::textFromStored("E\xC3\xBC", 3);    // "Eü"
    const QVariant other = db::textFromStored("E\xFD", 2);
    // The bytes that are not valid UTF-8 are kept as raw bytes, and the valid UTF-8 comes back as
    // ordinary text. Both display the same string.
    ASSERT_TRUE(db::isTextBytes(latin1));
    ASSERT_FALSE(db::isTextBytes(utf8));
    ASSERT_EQ(latin1.toString(), utf8.toString());   // shown alike
    struct Case {
        const char *name;
        QVariant a, b;
        bool same;
    } const cases[] = {
        {"SameBytes", latin1, db::textFromStored("E\xFC", 2), true},
        {"BytesAndTheTextShownAlike", latin1, utf8, false},
        {"TextShownAlikeAndBytes", utf8, latin1, false},
        {"OtherBytes", latin1, other, false},
        {"BytesAndTheirShownText", latin1, QStringLiteral("E\u00FC"), false},
        {"Utf8AndItsText", utf8, QStringLiteral("E\u00FC"), true},
        {"NumberAndItsText", 5, QStringLiteral("5"), true},
    };
    // sameKey compares raw bytes only with the same bytes, never with the text they display. UTF-8
    // text and numbers compare by their text, so 5 equals "5".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyed::sameKey(c.a, c.b), c.same);
    }
    // In a list: each key finds its own entry.
    QComboBox combo;
    // The two entries have different labels but keys that display alike. indexOf must find each
    // one by its own form and must not match bytes it has never seen.
    keyed::add(&combo, QStringLiteral("utf8"), utf8);
    keyed::add(&combo, QStringLiteral("bytes"), latin1);
    EXPECT_EQ(keyed::indexOf(&combo, latin1), 1);
    EXPECT_EQ(keyed::indexOf(&combo, utf8), 0);
    EXPECT_EQ(keyed::indexOf(&combo, other), -1);
}

// A combo box filled by records is as wide as its widest entry, which the
// fill measured: Qt is not left to measure thousands of entries again when
// the box first shows. A box told to follow its entries keeps doing so.
TEST(KeyedList, AFilledComboShowsItsWidestEntryWithoutMeasuringEachAgain)
{
    Db d;
    d.module.connection()->execute("DELETE FROM items");
    // This makes 3000 rows K1 to K3000, all named 'Lee, Al <n>' except K1777, which gets the one
    // long name. Ordered by code as text, that row lands well inside the list, not at either end.
    d.module.connection()->execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO items (code, name) SELECT 'K' || i, CASE i WHEN 1777 THEN 'Bergerdorff-Ashworth, Hubert B' ELSE 'Lee, Al ' || i END FROM n");
    const BoundStatement q = selectWhere("items", {"code", "name"}, {}, "code");
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *filled = new QComboBox, *following = new QComboBox;
    // filled keeps the combo's default size policy, while following is told to follow its
    // contents, which the fill must leave as it is.
    following->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(filled);
    row->addWidget(following);
    row->addStretch(1);
    window.show();
    // Both combos are filled from the same statement, 3000 entries each.
    for (QComboBox *c : {filled, following}) ASSERT_EQ(keyed::fill(d.module, c, q), 3000);
    window.adjustSize();
    QApplication::processEvents();
    // The fill moves filled off AdjustToContentsOnFirstShow, the Qt default, so showing the box
    // does not measure every entry again. following keeps the policy it was given.
    EXPECT_NE(filled->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
    EXPECT_EQ(following->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    // The width of the long name plus its trailing blank, which is exactly the entry's text.
    const int widest = filled->fontMetrics().horizontalAdvance(QStringLiteral("Bergerdorff-Ashworth, Hubert B "));
    for (QComboBox *c : {filled, following}) {
        // The style's edit-field rectangle is the space the text really gets inside the box. It
        // must be at least as wide as the widest entry in both boxes.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        EXPECT_GE(c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width(), widest)
            << "the widest entry is cut";
    }
}

// An entry is each shown value followed by one blank; a null value leaves
// no blank, an empty one keeps its blank.
TEST(KeyedList, AnEntryIsEachValueFollowedByOneBlank)
{
    Db d;
    d.module.connection()->execute("DELETE FROM items");
    d.module.connection()->execute(
        "INSERT INTO items (code, name, phone, since, note) VALUES ('K1', 'Ann', '555', NULL, 'x'), "
        "('K2', 'Bob', NULL, NULL, NULL), ('K3', ' Cy ', '', '2024-01-02', NULL), ('K4', 'Dee', '1', '2', '3')");
    struct Case {
        const char *columns;
        QStringList texts;
    };
    // The second case on K3: " Cy " + " ", "" + " ", then "2024-01-02" + " ", gives " Cy
    // 2024-01-02 ". With code and phone only, K2's null phone leaves "" and K3's empty phone
    // leaves " ". The length(name) case shows that number columns follow the same rule.
    for (const Case &c : {Case{"code, name", {"Ann ", "Bob ", " Cy  ", "Dee "}},
                          Case{"code, name, phone, since, note", {"Ann 555 x ", "Bob ", " Cy   2024-01-02 ", "Dee 1 2 3 "}},
                          Case{"code, phone", {"555 ", "", " ", "1 "}},
                          Case{"code, length(name), phone", {"3 555 ", "3 ", "4  ", "3 1 "}}}) {
        SCOPED_TRACE(c.columns);
        for (QWidget *view : {static_cast<QWidget *>(new QListWidget), static_cast<QWidget *>(new QComboBox),
                              static_cast<QWidget *>(new keyed::ListView)}) {
            std::unique_ptr<QWidget> owner(view);
            // The statement is passed directly as text with an empty parameter list. Its first
            // column, code, is the key and is not part of the shown text.
            ASSERT_EQ(keyed::fill(d.module, view,
                                  {QStringLiteral("SELECT %1 FROM items ORDER BY code").arg(QLatin1String(c.columns)), {}}),
                      4);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(lists::text(view, i), c.texts.at(i)) << view->metaObject()->className() << " row " << i;
                // The key of row i is the code read for it, K1 to K4 in code order, whatever the
                // columns shown.
                EXPECT_EQ(keyed::keyAt(view, i).toString(), QStringLiteral("K%1").arg(i + 1));
            }
        }
    }
}

// A long list on screen filled at once lays its entries out once, as they
// arrive; picking the first entry and the first paint use that layout.
TEST(KeyedList, AListOnScreenLaysItsEntriesOutOnceWhenFilled)
{
    Db d;
    d.module.connection()->execute("DELETE FROM items");
    // The codes are zero-padded (K000 to K399), so their text order matches their number order and
    // row i holds code K<i>.
    for (int i = 0; i < 400; ++i)
        d.module.connection()->execute("INSERT INTO items (code, name) VALUES (?, ?)",
                                        {QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Name %1").arg(i)});
    const BoundStatement q = selectWhere("items", {"code", "name"}, {}, "code");
    keyed::ListView view;
    view.resize(240, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    // layouts() counts how often the view has laid out its entries. Only the difference from
    // before is checked, since showing the view may already have caused layouts.
    const int before = view.layouts();
    ASSERT_EQ(keyed::fill(d.module, &view, q), 400);
    // Filling 400 entries into a visible view costs exactly one layout, done as the entries
    // arrive.
    EXPECT_EQ(view.layouts() - before, 1) << "laid out as filled";
    // The first entry is picked without firing handlers, grab forces a paint, and a click lands on
    // row 3. None of these may trigger a further layout.
    ASSERT_TRUE(keyed::selectQuietly(&view, "K000"));
    view.grab();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.entries()->index(3)).center());
    QApplication::processEvents();
    EXPECT_EQ(view.currentRow(), 3);
    EXPECT_EQ(view.layouts() - before, 1) << "no layout again for the pick, the paint or a click";
    // Scrolled to the end, the last entry is where the layout put it.
    QTest::keyClick(view.viewport(), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(view.currentRow(), 399);
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.entries()->index(399))));

    // Hidden, it leaves the layout to its showing.
    view.hide();
    // The fill happens while the view is hidden. Showing it and painting it then lays the entries
    // out once.
    keyed::fill(d.module, &view, q);
    const int hidden = view.layouts();
    view.show();
    QApplication::processEvents();
    view.grab();
    EXPECT_EQ(view.layouts() - hidden, 1);
}

TEST(KeyedList, AFailedReadIsReportedAndTellsItselfFromNoRows)
{
    Db d;
    QListWidget list;
    // A stale entry is added first, to see whether a failed fill clears it.
    keyed::add(&list, "old ", "O1");
    bool readOk = true;
    // The third option receives whether the read worked. A missing table gives 0 entries, readOk
    // false, an empty list and a reported box.
    EXPECT_EQ(keyed::fill(d.module, &list, {"SELECT code, name FROM nosuchtable", {}}, {true, -1, &readOk}), 0);
    EXPECT_FALSE(readOk);
    EXPECT_EQ(list.count(), 0) << "a failed read leaves no stale entries";
    EXPECT_FALSE(d.seam.boxes.isEmpty()) << "the failure is reported";

    d.seam.clear();
    // A query that succeeds but finds no rows also gives 0 entries. Only readOk, now true, and the
    // absence of a box tell it apart from the failure above.
    EXPECT_EQ(keyed::fill(d.module, &list, {"SELECT code, name FROM items WHERE code = ?", {"none such"}},
                          {true, -1, &readOk}), 0);
    EXPECT_TRUE(readOk);
    EXPECT_TRUE(d.seam.boxes.isEmpty());

    // A successful read replaces all entries. B2 becomes the only entry, at row 0.
    EXPECT_EQ(keyed::fill(d.module, &list, {"SELECT code, name FROM items WHERE code = ?", {"B2"}}), 1);
    EXPECT_EQ(keyed::keyAt(&list, 0).toString(), "B2");
}

// A sorted model-based list: entries read in another order are put in text
// order with their keys, an entry added goes into its place (before those of
// the same text), and entries taken out leave the others as they were.
TEST(KeyedList, SortedViewKeepsKeysWithTheirEntries)
{
    Db d;
    // Three more rows are added: Abe, a lowercase bea, and a second Ann, under codes read after
    // A1.
    d.module.connection()->execute("INSERT INTO items (code, name) VALUES ('C3', 'Abe'), ('D4', 'bea'), ('E5', 'Ann')");
    keyed::ListView view;
    view.entries()->setSorted(true);
    auto listed = [&] {
        QStringList out;
        for (int i = 0; i < view.count(); ++i) out << view.text(i).trimmed() + ':' + keyed::keyAt(&view, i).toString();
        return out;
    };
    // Sorting compares case first, so all names starting with capitals precede 'bea'. The two Anns
    // keep the order they were read in, A1 before E5.
    EXPECT_EQ(keyed::fill(d.module, &view, selectWhere("items", {"code", "name"}, {}, "code")), 5);
    EXPECT_EQ(listed(), (QStringList{"Abe:C3", "Ann:A1", "Ann:E5", "Bob:B2", "bea:D4"}));

    struct Step {
        const char *name;
        std::function<void()> act;
        QStringList after;
    };
    // An added 'Ann ' goes before the Anns already there, and a lowercase 'abe ' goes after every
    // capitalised name. This is the same order the fill produced.
    const Step steps[] = {
        {"an entry added goes before its equals", [&] { keyed::add(&view, "Ann ", "F6"); },
         {"Abe:C3", "Ann:F6", "Ann:A1", "Ann:E5", "Bob:B2", "bea:D4"}},
        {"lowercase after uppercase", [&] { keyed::add(&view, "abe ", "G7"); },
         {"Abe:C3", "Ann:F6", "Ann:A1", "Ann:E5", "Bob:B2", "abe:G7", "bea:D4"}},
        {"scattered rows taken in row order",
         [&] {
             // The list before taking is C3, F6, A1, E5, B2, G7, D4. Taking {6, 0, 2, 3, 3}
             // removes rows 0, 2, 3 and 6, with the duplicate 3 taken once. They are returned in
             // row order as C3, A1, E5, D4.
             const QList<keyed::Entry> taken = view.entries()->take({6, 0, 2, 3, 3});
             QStringList t;
             for (const keyed::Entry &e : taken) t << e.text.trimmed() + ':' + e.key.toString();
             EXPECT_EQ(t, (QStringList{"Abe:C3", "Ann:A1", "Ann:E5", "bea:D4"}));
         },
         {"Ann:F6", "Bob:B2", "abe:G7"}},
        {"an unsorted list adds at the end",
         [&] {
             // Once sorting is switched off, an added entry goes to the end instead of into its
             // text place.
             view.entries()->setSorted(false);
             keyed::add(&view, "Aaron ", "H8");
         },
         {"Ann:F6", "Bob:B2", "abe:G7", "Aaron:H8"}},
        {"entries taken by the hundred leave the rest whole",
         [&] {
             // 500 entries are added with alternating key types: even i gets the text key Z<i> and
             // odd i the int key i. Taking rows 4 to 501 (498 rows) leaves only Zed 498 and Zed
             // 499 after the four older entries.
             for (int i = 0; i < 500; ++i)
                 keyed::add(&view, QString("Zed %1 ").arg(i, 3, 10, QChar('0')),
                            i % 2 ? QVariant(i) : QVariant(QString("Z%1").arg(i)));
             QList<int> rows(498);
             std::iota(rows.begin(), rows.end(), 4);
             EXPECT_EQ(view.entries()->take(rows).size(), 498);
         },
         {"Ann:F6", "Bob:B2", "abe:G7", "Aaron:H8", "Zed 498:Z498", "Zed 499:499"}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(listed(), s.after);
    }
    // Row 5 is Zed 499, whose key was added as an int and is still an int. Row 4 is Zed 498 with
    // its text key.
    EXPECT_EQ(keyed::keyAt(&view, 5).typeId(), QMetaType::Int) << "a key that is no text stays what it was";
    EXPECT_EQ(keyed::keyAt(&view, 4).typeId(), QMetaType::QString);
}

// The search box and a key find their entry in a model-based list as in
// any other: first match, case ignored, keys compared by their text.
TEST(KeyedList, SearchAndKeysFindTheirEntryInAModelList)
{
    keyed::ListView view;
    // Row 2 has no key (invalid QVariant) and row 4 has the int key 7, so key lookup has both gaps
    // and non-text keys to cope with.
    view.entries()->reset({"Abe ", "ann ", "Ann ", "Bob ", "Seven "}, {"C3", "A1", QVariant(), "B2", 7});
    QLineEdit box;
    struct Case {
        const char *typed;
        int row;
    };
    // The search ignores case and matches from the start of an entry: "b" finds Bob at row 3 and
    // not Abe, which only contains a b. After "zz", which matches nothing, the current row is 0.
    for (const Case &c : {Case{"an", 1}, Case{"ANN ", 1}, Case{"b", 3}, Case{"", 0}, Case{"zz", 0}}) {
        SCOPED_TRACE(c.typed);
        box.setText(c.typed);
        SearchList(&box, &view);
        EXPECT_EQ(view.currentRow(), c.row);
    }
    struct KeyCase {
        QVariant key;
        int row;
    };
    // 7 and "7" both find row 4 by text. "b2" misses, because keys compare with case. An invalid
    // or empty key finds nothing, not even row 2, which has no key.
    for (const KeyCase &c : {KeyCase{"B2", 3}, KeyCase{7, 4}, KeyCase{"7", 4}, KeyCase{"b2", -1}, KeyCase{QVariant(), -1},
                             KeyCase{"", -1}}) {
        SCOPED_TRACE(c.key.toString().toStdString());
        EXPECT_EQ(keyed::indexOf(&view, c.key), c.row);
    }
    // With the list emptied, a search has nothing to select and leaves no current row.
    view.entries()->reset({}, {});
    box.setText("a");
    SearchList(&box, &view);
    EXPECT_EQ(view.currentRow(), -1);
}

TEST(KeyedList, TreesFindNestedKeys)
{
    QTreeWidget tree;
    auto *company = new QTreeWidgetItem(&tree, {"Acme"});
    // Keys are set three levels deep (company, trainer, course), plus a second top-level entry
    // with the int key 3.
    keyed::setKey(company, "C1");
    auto *trainer = new QTreeWidgetItem(company, {"Tom"});
    keyed::setKey(trainer, "T7");
    keyed::setKey(new QTreeWidgetItem(trainer, {"Welding"}), "P3");
    keyed::setKey(new QTreeWidgetItem(&tree, {"Other"}), 3);

    // Selecting the innermost key makes it current and expands its parent so it can be seen.
    EXPECT_TRUE(keyed::select(&tree, "P3"));
    EXPECT_EQ(keyed::currentKey(&tree).toString(), "P3");
    EXPECT_TRUE(trainer->isExpanded());
    EXPECT_TRUE(keyed::select(&tree, "3")) << "keys compare by text";
    // A failed select leaves the current item as it was, still the entry keyed 3.
    EXPECT_FALSE(keyed::select(&tree, "T8"));
    EXPECT_EQ(keyed::currentKey(&tree).toString(), "3");
}

// ---------------------------------------------------------------- a panel on the kit

class ItemPanel : public kit::PanelBase {
public:
    explicit ItemPanel(SharedModule &m) : PanelBase(m)
    {
        // Five fields map to the items columns: Code is the key, Phone stays open while viewing
        // and stores null when empty, Inactive is a check box and Since is a date. The numbers are
        // typing limits, as the field-table check of typingLimit shows.
        fields = new kit::FieldTable({FieldSpec("Code", "&Code *", "code", 10).keyField(),
                                         FieldSpec("ItemName", "&Name *", "name", 50),
                                         FieldSpec("Phone", "&Phone", "phone", 30).stayOpen().nullWhenEmpty(),
                                         FieldSpec("Inactive", "&Inactive", "inactive").as(FieldKind::Check),
                                         FieldSpec("Since", "&Since", "since", 10).date()},
                                        this);
        // The main section is driven by the save button, with add as its New button and reports as
        // a view button. The tests below show reports is switched off while the section is
        // editing.
        main = addSection(save);
        main->setNewButton(add);
        main->addViewButton(reports);
        fields->attach(*main);
        // A blank or all-blank name is refused with a message before any write, and the section
        // stays as it is.
        main->validate = [this] {
            if (!fields->text("name").trimmed().isEmpty()) return true;
            module().msg("Name is required.", 64);
            return false;
        };
        // The typed code is kept so saved can pick the record again after the reload. An update is
        // keyed by the picker's shown key, the record on screen, and not by the typed code.
        main->write = [this] {
            ++writes;
            savedKey = fields->value("code");
            if (main->isInsert()) return run(module(), insertInto("items", fields->values()));
            const ColumnValues key{{"code", picker->shownKey()}};
            return run(module(), updateWhere("items", fields->values(), key));
        };
        // After a save, the list is reloaded and the saved key picked, so a new or renamed record
        // is shown where it now sorts.
        main->saved = [this] {
            reload();
            picker->pick(savedKey);
        };
        main->cancelNew = [this] { reload(); };
        // A new record starts with empty fields, and the list has no current entry while it is
        // typed.
        main->prepareNew = [this] {
            fields->clear();
            picker->forget();
        };
        // The notes section has its own button and caption pair, reading "Edit" while viewing and
        // "Save Procedure" while editing.
        notes = addSection(saveNote, {"Edit", "Save Procedure"});
        notes->addField(note);
        notes->write = [this] {
            return run(module(), updateWhere("items", {{"note", note->toPlainText()}}, {{"code", picker->shownKey()}}));
        };
        notes->saved = [this] { notes->endLoad(); };

        picker = new kit::RecordPicker(list, *main, "Item");
        // The whole record is read with the note added. Fields and note are filled between
        // beginLoad and endLoad, so the filling does not count as a change. A false return, when
        // no row is found, is what makes the main section report a failed read.
        picker->show = [this](const QVariant &key) {
            ++shows;
            auto rs = open(module(), selectWhere("items", fields->columns() << "note", {{"code", key}}));
            if (hasRow(rs)) fields->show(*rs);
            notes->beginLoad();
            note->setPlainText(hasRow(rs) ? TrimNull(rs->field("note")) : QString());
            notes->endLoad();
            return hasRow(rs);
        };
        // The page is built from the kit's layout helpers: the list, the field rows, the note and
        // one row of the four buttons.
        auto *page = layout::page(this, "Items", layout::requiredNote());
        auto *form = layout::form();
        fields->addRows(form);
        page->addWidget(list);
        page->addLayout(form);
        page->addWidget(note);
        page->addLayout(layout::buttonRow({reports, add, save, saveNote}));
    }

    // Each load clears both sections, refills the list and shows its first record. When there is
    // none, a new record is started, but only with write access.
    void load() override
    {
        ++loads;
        main->clear();
        fields->clear();
        keyed::fill(module(), list, selectWhere("items", {"code", "name"}, {}, "code"));
        if (!picker->pickFirst() && canWrite()) main->startNew();
    }

    QListWidget *list = new QListWidget;
    QPlainTextEdit *note = new QPlainTextEdit;
    QPushButton *save = new QPushButton, *add = new QPushButton, *reports = new QPushButton, *saveNote = new QPushButton;
    kit::FieldTable *fields;
    EditSection *main, *notes;
    kit::RecordPicker *picker;
    QVariant savedKey;
    int writes = 0, loads = 0, shows = 0;
    // Shortcut to the line edit of a field, looked up by its field name.
    QLineEdit *line(const char *n) const { return fields->line(n); }
};

TEST(EditSections, AccessDecidesWhatCanBeTyped)
{
    struct Case {
        const char *perms;
        bool saveEnabled, newEnabled, phoneOpen, checkEnabled;
    };
    // With "1", Save, New, Phone and the check are all off. With "2", Save, New and Phone open,
    // but the check stays disabled while viewing. Name and Code stay read-only in both, because
    // the section is viewing and not editing.
    for (const Case &c : {Case{"1", false, false, false, false}, Case{"2", true, true, true, false}}) {
        Db d;
        ItemPanel p(d.module);
        p.setPermissions(c.perms);
        p.setControl();
        SCOPED_TRACE(c.perms);
        EXPECT_EQ(p.line("ItemName")->text(), "Ann");
        EXPECT_TRUE(p.line("ItemName")->isReadOnly());
        EXPECT_TRUE(p.line("Code")->isReadOnly());
        EXPECT_EQ(!p.line("Phone")->isReadOnly(), c.phoneOpen) << "Phone stays open in view mode with write access only";
        EXPECT_EQ(p.fields->check("Inactive")->isEnabled(), c.checkEnabled);
        EXPECT_EQ(p.save->isEnabled(), c.saveEnabled);
        EXPECT_EQ(p.add->isEnabled(), c.newEnabled);
        EXPECT_TRUE(p.reports->isEnabled());
        p.line("Phone")->setText("typed");
        // Typing into Phone counts as a change only when Phone is open, so only with "2".
        EXPECT_EQ(p.getChanged(), std::string(c.perms) == "2");
    }
}

// Locked text fields are shown as read-only, open ones as boxes to type in.
TEST(EditSections, LockedFieldsLookReadOnly)
{
    Db d;
    ItemPanel p(d.module);
    p.setPermissions("2");
    p.setControl();
    p.resize(600, 400);
    p.show();
    const QPalette app = QApplication::palette();
    // A locked field is painted with the application's Window colour as its base, and an open
    // field with the normal Base colour.
    auto looksLocked = [&](QWidget *w) {
        return w->palette().color(QPalette::Active, QPalette::Base) == app.color(QPalette::Active, QPalette::Window);
    };
    auto looksOpen = [&](QWidget *w) {
        return w->palette().color(QPalette::Active, QPalette::Base) == app.color(QPalette::Active, QPalette::Base);
    };
    struct Case {
        const char *name;
        QWidget *field;
        bool lockedWhileViewing, lockedWhileEditing;
    };
    const Case cases[] = {
        {"ItemName", p.line("ItemName"), true, false},
        {"Code (key of a stored record)", p.line("Code"), true, true},
        {"note (its own section)", p.note, true, true},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(c.lockedWhileViewing ? looksLocked(c.field) : looksOpen(c.field)) << c.name << " viewing";
    // In View mode the save button acts as Edit, so this click moves the main section into Update.
    QTest::mouseClick(p.save, Qt::LeftButton);
    ASSERT_EQ(p.main->mode(), EditSection::Mode::Update);
    for (const Case &c : cases)
        EXPECT_TRUE(c.lockedWhileEditing ? looksLocked(c.field) : looksOpen(c.field)) << c.name << " editing";
}

TEST(EditSections, SaveClickFollowsTheModeNotTheCaption)
{
    Db d;
    ItemPanel p(d.module);
    p.setPermissions("2");
    p.setControl();
    EXPECT_EQ(p.saveNote->text(), "Edit");

    p.saveNote->click();
    EXPECT_EQ(p.saveNote->text(), "Save Procedure");
    EXPECT_TRUE(p.notes->isEditing());
    EXPECT_FALSE(p.main->isEditing()) << "each section has its own state";
    // The caption is changed on purpose. The next click must still save, because it follows the
    // section's mode and not the button's text.
    p.saveNote->setText("Anything");   // a caption says nothing about the state
    p.note->setPlainText("remember");
    EXPECT_TRUE(p.getChanged());
    p.saveNote->click();
    EXPECT_EQ(d.cell("A1", "note").toString(), "remember");
    EXPECT_FALSE(p.notes->isEditing());
    EXPECT_EQ(p.saveNote->text(), "Edit");

    // The main section: Edit opens the fields but not the key of a stored record.
    p.save->click();
    EXPECT_EQ(p.main->mode(), EditSection::Mode::Update);
    EXPECT_FALSE(p.line("ItemName")->isReadOnly());
    EXPECT_TRUE(p.line("Code")->isReadOnly());
    EXPECT_FALSE(p.add->isEnabled());
    EXPECT_FALSE(p.reports->isEnabled());
    // Save with nothing changed: back to viewing, nothing written.
    p.save->click();
    EXPECT_EQ(p.main->mode(), EditSection::Mode::View);
    // With nothing changed, neither the second click nor SaveChanges writes anything, and the
    // section stays in View.
    p.SaveChanges();
    EXPECT_EQ(p.writes, 0);
    EXPECT_EQ(p.main->mode(), EditSection::Mode::View);
}

TEST(EditSections, NewRecordIsShownByItsKeyAfterTheSave)
{
    Db d;
    ItemPanel p(d.module);
    p.setPermissions("2");
    p.setControl();
    p.add->click();
    EXPECT_EQ(p.main->mode(), EditSection::Mode::Insert);
    EXPECT_FALSE(p.line("Code")->isReadOnly());
    // The New click cleared the fields and made the picker forget its pick, so the list has no
    // current row.
    EXPECT_EQ(p.list->currentRow(), -1);
    p.line("Code")->setText("AB");
    p.line("ItemName")->setText("Abe");
    // The date is typed month first and stored as year-month-day: 02/29/2004 becomes 2004-02-29.
    // The phone is left empty and is stored as null, because the field is marked nullWhenEmpty.
    p.line("Since")->setText("02/29/2004");
    p.save->click();
    EXPECT_EQ(d.names(), "A1:Ann,AB:Abe,B2:Bob");
    EXPECT_EQ(d.cell("AB", "since").toString(), "2004-02-29");
    EXPECT_TRUE(d.cell("AB", "phone").isNull());
    EXPECT_EQ(keyed::currentKey(p.list).toString(), "AB");
    EXPECT_EQ(p.line("ItemName")->text(), "Abe");
    EXPECT_EQ(p.main->mode(), EditSection::Mode::View);

    // New, nothing typed, Save: back to the stored records.
    p.add->click();
    p.save->click();
    EXPECT_EQ(p.main->mode(), EditSection::Mode::View);
    EXPECT_EQ(keyed::currentKey(p.list).toString(), "A1");
}

// A record whose read failed is not shown as loaded: its fields are empty,
// Edit, Save and the record's own buttons are off, and nothing typed counts,
// until another pick reads a record.
TEST(EditSections, FailedReadLeavesNothingToEditOrSave)
{
    Db d;
    ItemPanel p(d.module);
    QPushButton remove;
    p.main->addRecordButton(&remove);
    p.setPermissions("2");
    p.setControl();
    EXPECT_TRUE(remove.isEnabled());
    // B2 is deleted behind the list, so picking it reads no row.
    d.module.connection()->execute("DELETE FROM items WHERE code = 'B2'");   // gone behind the list
    keyed::select(p.list, QVariant("B2"));
    EXPECT_TRUE(p.main->readFailed());
    for (const char *name : {"Code", "ItemName", "Phone"}) EXPECT_TRUE(p.line(name)->text().isEmpty()) << name;
    EXPECT_FALSE(p.save->isEnabled());
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_TRUE(p.add->isEnabled());
    // Phone stays typable while viewing, but with no record loaded the typing marks no change, and
    // SaveChanges writes nothing.
    p.line("Phone")->setText("typed");   // stays open while viewing, yet marks nothing
    EXPECT_FALSE(p.getChanged());
    p.SaveChanges();
    EXPECT_EQ(p.writes, 0);

    // A successful read of A1 clears the failed state and switches Save and the record button on
    // again.
    keyed::select(p.list, QVariant("A1"));
    EXPECT_FALSE(p.main->readFailed());
    EXPECT_EQ(p.line("ItemName")->text(), "Ann");
    EXPECT_TRUE(p.save->isEnabled());
    EXPECT_TRUE(remove.isEnabled());
    // New is always possible, and clears the failed state too.
    keyed::select(p.list, QVariant("B2"));
    p.add->click();
    EXPECT_TRUE(p.save->isEnabled());
    EXPECT_EQ(p.main->mode(), EditSection::Mode::Insert);
}

TEST(EditSections, LeavingARecordAsksByKey)
{
    struct Case {
        const char *name;
        QString typed;
        int answer;
        QString shownCode, stored;
        bool changed;
    };
    // Yes saves the typed name and moves to B2. No discards it and moves. Yes with an empty name
    // is refused by validate, so the panel stays on A1 with the edits and the change flag kept.
    const Case cases[] = {
        {"YesSaves", "Anne", platform::vbYes, "B2", "A1:Anne,B2:Bob", false},
        {"NoDiscards", "Anne", platform::vbNo, "B2", "A1:Ann,B2:Bob", false},
        {"RefusedSaveKeepsOldRecord", "", platform::vbYes, "A1", "A1:Ann,B2:Bob", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Db d;
        ItemPanel p(d.module);
        p.setPermissions("2");
        p.setControl();
        // The first click enters edit mode, so the typed name below counts as a change.
        p.save->click();
        p.line("ItemName")->setText(c.typed);
        d.seam.answer(c.answer);
        // Changing the list row is what raises the question, titled with the picker's caption
        // "Item".
        p.list->setCurrentRow(1);   // the user picks Bob
        ASSERT_FALSE(d.seam.boxes.isEmpty());
        EXPECT_EQ(d.seam.boxes.at(0).prompt, "Update Changes?");
        EXPECT_EQ(d.seam.boxes.at(0).title, "Item");
        EXPECT_EQ(d.seam.boxes.at(0).style, 4);
        EXPECT_EQ(p.line("Code")->text(), c.shownCode);
        EXPECT_EQ(keyed::currentKey(p.list).toString(), c.shownCode);
        EXPECT_EQ(d.names(), c.stored);
        EXPECT_EQ(p.getChanged(), c.changed);
        if (c.changed) {
            EXPECT_EQ(p.line("ItemName")->text(), c.typed) << "the edits stay";
        }
    }
}

TEST(EditSections, PanelSavesItsSectionsInOrderAndKeepsRefusals)
{
    Db d;
    ItemPanel p(d.module);
    p.setPermissions("2");
    p.setControl();
    p.save->click();
    // The CHECK will refuse 'boom', so the main section's write fails while the notes section is
    // also open with a change.
    p.line("ItemName")->setText("boom");   // the database refuses it
    p.saveNote->click();
    p.note->setPlainText("kept");
    // Both sections are saved in order. The main one fails with two boxes and stays edited and
    // changed, while the notes still save. A refusal in one section does not stop the next.
    p.SaveChanges();
    EXPECT_EQ(d.seam.boxes.size(), 2) << "the error and its statement";
    EXPECT_TRUE(p.main->getChanged());
    EXPECT_TRUE(p.main->isEditing());
    EXPECT_FALSE(p.notes->getChanged());
    EXPECT_EQ(d.cell("A1", "note").toString(), "kept");
    EXPECT_TRUE(p.getChanged());

    // Put right, it saves; the panel loads once until it is reset.
    p.line("ItemName")->setText("Ann");
    p.SaveChanges();
    EXPECT_FALSE(p.getChanged());
    const int shows = p.shows;
    // reset allows one more load. The second setControl after it reads nothing, as the unchanged
    // show count proves.
    p.reset();
    p.setControl();
    EXPECT_EQ(p.shows, shows + 1);
    p.setControl();
    EXPECT_EQ(p.shows, shows + 1) << "loaded once until reset";
    EXPECT_FALSE(p.getChanged());
}

TEST(EditSections, EmptyTableStartsANewRecordWithWriteAccessOnly)
{
    for (const char *perms : {"1", "2"}) {
        Db d;
        d.module.connection()->execute("DELETE FROM items");
        ItemPanel p(d.module);
        p.setPermissions(perms);
        p.setControl();
        // An empty table starts a new record only with "2". With "1" the section stays out of
        // Insert.
        EXPECT_EQ(p.main->isInsert(), std::string(perms) == "2") << perms;
    }
}

// A frame with its own Edit button, a Delete that reads Cancel while
// editing, and a Save usable only once something changed.
TEST(EditSections, SeparateEditSaveAndCancel)
{
    Db d;
    // A minimal panel that loads nothing, so the section can be driven on its own.
    struct Frame : kit::PanelBase {
        using PanelBase::PanelBase;
        void load() override {}
    } frame(d.module);
    frame.setPermissions("2");
    auto *name = new QLineEdit(&frame);
    auto *save = new QPushButton("Save", &frame), *edit = new QPushButton("Edit", &frame),
         *del = new QPushButton("Delete", &frame);
    EditSection s(frame, save);
    s.setEditButton(edit);
    s.setCancelButton(del);
    // With setSaveNeedsChange, Save stays disabled while editing until a field changes.
    s.setSaveNeedsChange(true);
    s.addField(name);
    int asked = 0, removed = 0, writes = 0;
    bool agree = false;
    // Each Edit click asks confirmEdit, and a false answer keeps the section in View.
    s.confirmEdit = [&] { ++asked; return agree; };
    s.remove = [&] { ++removed; };
    s.write = [&] { ++writes; return true; };
    // cancelled puts back the shown value, so the Cancel below shows "Ann" again.
    s.cancelled = [&] { name->setText("Ann"); };
    // Loads the value between beginLoad and endLoad, so it counts as shown, not typed.
    auto show = [&] {
        s.beginLoad();
        name->setText("Ann");
        s.endLoad();
    };
    show();
    EXPECT_EQ(save->text(), "Save");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(del->text(), "Delete");
    EXPECT_TRUE(name->isReadOnly());

    QTest::mouseClick(edit, Qt::LeftButton);   // not agreed
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(s.isEditing());
    agree = true;
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(s.isEditing());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(save->isEnabled()) << "nothing changed yet";
    EXPECT_EQ(del->text(), "Cancel");
    EXPECT_EQ(save->text(), "Save");

    QTest::keyClicks(name, "e");
    EXPECT_TRUE(save->isEnabled());
    // While editing, the delete button reads Cancel. It calls cancelled and leaves editing, with
    // no write and no remove.
    QTest::mouseClick(del, Qt::LeftButton);   // Cancel: shown as stored, nothing written
    EXPECT_FALSE(s.isEditing());
    EXPECT_FALSE(s.getChanged());
    EXPECT_EQ(name->text(), "Ann");
    EXPECT_EQ(del->text(), "Delete");
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(removed, 0);

    // While viewing, the same button is Delete and calls remove.
    QTest::mouseClick(del, Qt::LeftButton);   // Delete while viewing
    EXPECT_EQ(removed, 1);

    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(name, "e");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(s.isEditing());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(save->isEnabled());

    // Asked on leaving: Yes saves through the same Save.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(name, "x");
    d.seam.answer(platform::vbYes);
    EXPECT_TRUE(s.confirmLeave("Item"));
    EXPECT_EQ(writes, 2);

    // Read-only access: nothing opens.
    frame.setPermissions("1");
    show();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(save->isEnabled());
}

// ---------------------------------------------------------------- field table

TEST(FieldTable, StoredFormOfEachKind)
{
    QWidget owner;
    // The table has seven fields: a limited to 5, b null when empty, c a check, d a date, m money,
    // p a masked phone with an accessible name in place of a label, and x read-only and shown
    // only.
    kit::FieldTable t({FieldSpec("a", "&A", "a", 5), FieldSpec("b", "&B", "b").nullWhenEmpty(),
                          FieldSpec("c", "&C", "c").as(FieldKind::Check), FieldSpec("d", "&D", "d").date(),
                          FieldSpec("m", "&M", "m").as(FieldKind::Money),
                          FieldSpec("p", "", "p").masked("(###) ###-####").accessible("Phone"),
                          FieldSpec("x", "&X", "x").readOnly()},
                         &owner);
    EXPECT_EQ(kit::typingLimit(t.line("a")), 5);
    EXPECT_EQ(t.label("a")->buddy(), t.widget("a"));
    EXPECT_EQ(t.widget("p")->accessibleName(), "Phone");
    t.setText("a", "x");
    // Setting "1" on the check field checks it, and its stored value is 1.
    t.setText("c", "1");
    // A date is typed month first and stored as year-month-day: "1/5/2004" becomes "2004-01-05".
    // The money text "$1,250.50" is stored as 1250.5. The phone digits come out in the mask's
    // form.
    t.setText("d", "1/5/2004");
    t.setText("m", "$1,250.50");
    t.setText("p", "2175550100");
    const ColumnValues v = t.values();
    // Values follow the table's order minus the read-only x, so indices 0 to 5 are a, b, c, d, m
    // and p.
    ASSERT_EQ(v.size(), 6) << "a shown-only field is not written";
    EXPECT_EQ(v.at(0).value, QVariant("x"));
    EXPECT_TRUE(v.at(1).value.isNull());
    EXPECT_EQ(v.at(2).value.toInt(), 1);
    EXPECT_EQ(v.at(3).value.toString(), "2004-01-05");
    EXPECT_DOUBLE_EQ(v.at(4).value.toDouble(), 1250.5);
    EXPECT_EQ(v.at(5).value.toString(), "(217) 555-0100");
    EXPECT_EQ(t.firstInvalidDate(), -1);
    // Month 13, day 45 is no date, so firstInvalidDate gives 3, the place of d in the table.
    t.setText("d", "13/45/2004");
    EXPECT_EQ(t.firstInvalidDate(), 3);
    // clear empties every field: no invalid date remains, the date and money values turn null, and
    // the check is unchecked.
    t.clear();
    EXPECT_EQ(t.firstInvalidDate(), -1);
    EXPECT_TRUE(t.value("d").isNull());
    EXPECT_FALSE(t.check("c")->isChecked());
    EXPECT_TRUE(t.value("m").isNull());
}

// ---------------------------------------------------------------- picture field

QByteArray png(int w, int h)
{
    // PNG bytes of a plain red picture of the given size, used wherever these tests need a
    // picture.
    return testing_support::pictureBytes(QSize(w, h), "PNG", Qt::red);
}

TEST(PictureField, StatesSayWhatASaveWrites)
{
    Db d;
    QTemporaryDir dir;
    const QString picture = dir.filePath("a.png"), text = dir.filePath("a.txt");
    QFile f1(picture);
    ASSERT_TRUE(f1.open(QIODevice::WriteOnly));
    // The picture file is 40 by 200 pixels, and the text file beside it is not a picture.
    f1.write(png(40, 200));
    f1.close();
    QFile f2(text);
    ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
    f2.write("not a picture");
    f2.close();

    // 98 is the height the field scales pictures to.
    kit::PictureField field(98);
    field.setStored(png(10, 10));
    EXPECT_EQ(field.state(), kit::PictureField::State::Unchanged);
    EXPECT_FALSE(field.needsWrite());

    // An empty choice, such as a cancelled dialog, returns false with no message. The text file
    // returns false with "File type not supported.", and the stored picture stays Unchanged.
    d.seam.chooseFile("");
    EXPECT_FALSE(field.choose(d.module, {}));
    d.seam.chooseFile(text);
    EXPECT_FALSE(field.choose(d.module, {}));
    EXPECT_EQ(d.seam.prompts(), QStringList{"File type not supported."});
    EXPECT_EQ(field.state(), kit::PictureField::State::Unchanged);

    d.seam.chooseFile(picture);
    EXPECT_TRUE(field.choose(d.module, {}));
    EXPECT_EQ(field.state(), kit::PictureField::State::New);
    EXPECT_EQ(field.writeValue().toByteArray(), field.bytes());
    // A 40 by 200 picture scaled to a height of 98 is 40 * 98 / 200 = 19.6, about 20 pixels wide.
    EXPECT_EQ(field.pixmap().size(), QSize(20, 98)) << "scaled to the frame's height";

    // Removing a picture that was stored must write null, so the field needs a write.
    field.removePicture();
    EXPECT_EQ(field.state(), kit::PictureField::State::Cleared);
    EXPECT_TRUE(field.needsWrite());
    EXPECT_TRUE(field.writeValue().isNull());

    // With nothing stored, removing changes nothing and needs no write.
    kit::PictureField empty(98);
    empty.setStored(QVariant());
    empty.removePicture();
    EXPECT_FALSE(empty.needsWrite()) << "removing nothing changes nothing";

    // A placeholder stands in while there is no picture, and is never written.
    field.setPlaceholder(png(10, 10));
    EXPECT_EQ(field.shownBytes(), png(10, 10));
    EXPECT_EQ(field.pixmap().size(), QSize(10, 10));
    EXPECT_TRUE(field.writeValue().isNull());
    // A picture chosen after the placeholder is what the field shows.
    d.seam.chooseFile(picture);
    EXPECT_TRUE(field.choose(d.module, {}));
    EXPECT_EQ(field.shownBytes(), field.bytes());
}

// A picture chosen as a device, a pipe, a folder or a file over the limit is
// refused with a message before anything is read past the limit, and the
// picture stays as it was.
class PictureFieldOutside : public ::testing::TestWithParam<testing_support::OutsideCase> {};

TEST_P(PictureFieldOutside, ReadsWithinTheLimitOrRefuses)
{
    using namespace testing_support;
    // The parameter names the kind of path to build (device, pipe, folder, or file at or over the
    // limit) and whether choose must take it.
    const OutsideCase c = GetParam();
    Db d;
    QTemporaryDir dir;
    const QString path = dir.filePath("chosen.png");
    // A picture with bytes after its end is still the picture.
    ASSERT_TRUE(makeOutside(c.kind, path, png(40, 200), values::kMaxPictureBytes, '\0'));

    kit::PictureField field(98);
    field.setStored(png(10, 10));
    d.seam.chooseFile(path);
    bool taken = false;
    {
        // The guard is held only around choose.
        RunawayGuard guard(c.name);
        taken = field.choose(d.module, {});
    }
    EXPECT_EQ(taken, c.taken());
    if (c.taken()) {
        EXPECT_TRUE(d.seam.prompts().isEmpty()) << d.seam.prompts().join('\n').toStdString();
        EXPECT_EQ(field.state(), kit::PictureField::State::New);
        // A file at the limit is taken whole, kMaxPictureBytes bytes. Otherwise the bytes are the
        // picture's own.
        EXPECT_EQ(field.bytes().size(), c.kind == Outside::AtLimit ? values::kMaxPictureBytes : png(40, 200).size());
    } else {
        // A file over the limit gets the TooLarge picture message, and every other refused kind
        // gets the message for its kind and path. The stored picture stays as it was and needs no
        // write.
        const QString told = c.kind == Outside::OverLimit ? values::pictureMessage(values::Picture::TooLarge)
                                                          : outsideMessage(c.kind, path, QString());
        EXPECT_EQ(d.seam.prompts(), QStringList{told});
        EXPECT_EQ(field.state(), kit::PictureField::State::Unchanged);
        EXPECT_EQ(field.bytes(), png(10, 10));
        EXPECT_FALSE(field.needsWrite());
    }
}

// One run per listed case, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(Kinds, PictureFieldOutside, ::testing::ValuesIn(testing_support::kOutsideCases),
                         testsupport::CaseName());

// ---------------------------------------------------------------- containers

class Recorder : public kit::PanelApi {
public:
    Recorder(QStringList *log, QString name) : log_(log), name_(std::move(name)) {}
    void setPermissions(const QVariant &v) override { *log_ << name_ + ":perm" + v.toString(); }
    void setAppDir(const QString &) override {}
    void connection(const ConnectionPtr &) override {}
    QVariant setControl() override { *log_ << name_ + ":load"; return {}; }
    bool getChanged() const override { return changed; }
    // Saving logs and clears changed, so the container sees no change left afterwards.
    void SaveChanges() override { *log_ << name_ + ":save"; changed = false; }
    void reset() override {}
    void recordChanged(const QString &what, const QVariant &key) override
    {
        *log_ << name_ + ":" + what + "=" + key.toString();
    }
    bool changed = false;

private:
    QStringList *log_;
    QString name_;
};

class Nested : public kit::ContainerBase {
public:
    explicit Nested(const db::ConnectionPtr &conn) : ContainerBase("Velmora", "Velmora 1.4.0")
    {
        connection(conn);
        QTabWidget *by = addTabStrip("Employee Training", "TrainByTab");
        add(by, "E", screens::kByEmployee);
        add(by, "G", screens::kByGroup);
        QTabWidget *trainers = addTabStrip("Trainers", "TrainersTab");
        add(trainers, "I", screens::kInternal);
        add(trainers, "X", screens::kExternal);
        setSaveOrder({rec.at(1), rec.at(0), rec.at(3), rec.at(2)});
    }
    // Each tab gets a new recorder, kept in rec, and an empty page.
    void add(QTabWidget *strip, const QString &name, const QString &screen)
    {
        rec << new Recorder(&log, name);
        pages << new QWidget;
        addTab(strip, pages.last(), rec.last(), name, screen);
    }
    using ContainerBase::relay;
    using ContainerBase::stripAt;
    QStringList log;
    QList<Recorder *> rec;
    QList<QWidget *> pages;
    // The recorders are deleted here, since the container is only given pointers to them.
    ~Nested() override { qDeleteAll(rec); }
};

// Containers on a copy of the template database, with users of their own.
class Containers : public testing_support::DatabaseFixture {};

TEST_F(Containers, NestedStripsFollowAccess)
{
    // Three users are compared: amy with one screen at 1, bo with two screens at 2 and 1, and
    // "nobody", who is never added and so gets no access.
    testing_support::addUser(*conn, "amy", "x", {{"QTRTEX", 1}});
    testing_support::addUser(*conn, "bo", "x", {{"QTRTBG", 2}, {"QTRTIN", 1}});

    struct Case {
        const char *user;
        bool main0, main1;
        int current;
        QStringList loads;
    };
    // For amy, only the Trainers strip is enabled; it becomes current and loads X, the only
    // allowed panel. For bo, both strips are enabled and the first allowed panel, G, loads. For
    // nobody, both strips are off and nothing loads.
    for (const Case &c : {Case{"amy", false, true, 1, {"X:load"}}, Case{"bo", true, true, 0, {"G:load"}},
                          Case{"nobody", false, false, 0, {}}}) {
        SCOPED_TRACE(c.user);
        Nested t(conn);
        t.User(c.user);
        t.show();
        EXPECT_EQ(t.tabs()->isTabEnabled(0), c.main0);
        EXPECT_EQ(t.tabs()->isTabEnabled(1), c.main1);
        EXPECT_EQ(t.tabs()->currentIndex(), c.current);
        EXPECT_EQ(t.log.filter(":load"), c.loads);
        // Every one of the four recorders is told its permissions, allowed or not.
        EXPECT_EQ(t.log.filter(":perm").size(), 4);
    }

    Nested t(conn);
    t.User("bo");
    t.show();
    t.log.clear();
    // For bo, X is disabled, so the Trainers strip opens on I.
    t.tabs()->setCurrentIndex(1);   // Trainers opens on its first allowed sub-tab
    EXPECT_EQ(t.log, QStringList{"I:load"});
    EXPECT_FALSE(t.stripAt(1)->isTabEnabled(1));

    t.log.clear();
    t.rec.at(0)->changed = t.rec.at(2)->changed = t.rec.at(3)->changed = true;
    EXPECT_TRUE(t.getChanged());
    t.SaveChanges();
    EXPECT_EQ(t.log, (QStringList{"E:save", "X:save", "I:save"})) << "the container's own order";
    EXPECT_FALSE(t.getChanged());

    t.log.clear();
    t.relay(t.rec.at(0), "employee", 7);
    EXPECT_EQ(t.log, (QStringList{"G:employee=7", "I:employee=7", "X:employee=7"}));
}

// A main tab the user comes back to shows its sub-tab's panel as it was left
// (a panel may read itself afresh at each load); a new show loads the first
// allowed one again. A container may keep its tabs where the access pass
// left them when nothing is allowed.
TEST_F(Containers, AMainTabComesBackAsItWasLeft)
{
    testing_support::addUser(*conn, "bo", "x", {{"QTRTBG", 2}, {"QTRTIN", 1}});
    Nested t(conn);
    t.User("bo");
    t.show();
    t.tabs()->setCurrentIndex(1);
    EXPECT_EQ(t.log.filter(":load"), (QStringList{"G:load", "I:load"}));
    t.log.clear();
    // Switching away and back loads nothing. Each strip keeps the panel it showed.
    t.tabs()->setCurrentIndex(0);
    t.tabs()->setCurrentIndex(1);
    EXPECT_EQ(t.log.filter(":load"), QStringList{}) << "both as they were left";
    // A new show returns to the first main tab and loads its first allowed panel, G, again.
    t.UserControl_Show();
    EXPECT_EQ(t.tabs()->currentIndex(), 0);
    EXPECT_EQ(t.log.filter(":load"), QStringList{"G:load"});

    // keepTabWhenNothingAllowed leaves the tabs where the access pass put them. Both are off, and
    // no panel loads.
    struct Keeping : Nested {
        explicit Keeping(const db::ConnectionPtr &c) : Nested(c) { keepTabWhenNothingAllowed(); }
    } keeping(conn);
    keeping.User("nobody");
    keeping.show();
    EXPECT_FALSE(keeping.tabs()->isTabEnabled(0));
    EXPECT_FALSE(keeping.tabs()->isTabEnabled(1));
    EXPECT_EQ(keeping.tabs()->currentIndex(), 1) << "where switching tab 0 off moved it";
    EXPECT_EQ(keeping.log.filter(":load"), QStringList{});
}

// A page is laid out once, when its container is shown, at the size it is
// shown at: never as it is added, nor at a stale size while the strip shows it.
TEST_F(Containers, PagesAreLaidOutOnceAtTheSizeShown)
{
    // bo has one screen at 2, so the single page is allowed and loads.
    testing_support::addUser(*conn, "bo", "x", {{"QTRTBE", 2}});
    QStringList log;
    Recorder panel(&log, "P");
    // Holds one page added straight to the container, not to a sub-strip.
    struct OnePage : kit::ContainerBase {
        OnePage(const db::ConnectionPtr &conn, QWidget *page, kit::PanelApi *p) : ContainerBase("Velmora", "Velmora 1.4.0")
        {
            connection(conn);
            addTab(page, p, "Page", screens::kByEmployee);
        }
    };
    auto *page = new QWidget;
    page->setObjectName("Page");
    auto *box = new QLineEdit;
    (new QVBoxLayout(page))->addWidget(box);
    OnePage c(conn, page, &panel);
    c.User("bo");
    // Giving the container its user does not size the page's box, so the page is not laid out when
    // it is added.
    EXPECT_FALSE(box->testAttribute(Qt::WA_Resized)) << "laid out as it was added";

    // Records each resize of the object named "Page", which is only the page itself.
    struct Resizes : QObject {
        QList<QSize> sizes;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Resize && o->objectName() == QLatin1String("Page"))
                sizes << static_cast<QResizeEvent *>(e)->size();
            return false;
        }
    } resizes;
    qApp->installEventFilter(&resizes);
    c.resize(500, 400);
    c.show();
    QApplication::processEvents();
    qApp->removeEventFilter(&resizes);
    // The page is resized exactly once, to the size it ends up with, and it fills nearly the whole
    // 500-pixel width.
    EXPECT_EQ(resizes.sizes, QList<QSize>{page->size()});
    EXPECT_GT(page->width(), 450);
    EXPECT_GT(box->width(), 400) << "the box follows the page";
    EXPECT_EQ(log.filter(":load"), QStringList{"P:load"});
    // seam here is the fixture's own. The show must raise no box.
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join(" | ").toStdString();

    // A page added to a strip already on screen is laid out at once.
    struct Late : kit::ContainerBase {
        using ContainerBase::ContainerBase;
        using ContainerBase::addTab;
    } late("Velmora", "Velmora 1.4.0");
    late.connection(conn);
    late.resize(500, 400);
    late.show();
    QApplication::processEvents();
    auto *latePage = new QWidget;
    auto *lateBox = new QLineEdit;
    (new QVBoxLayout(latePage))->addWidget(lateBox);
    // A page added to a visible container shows at once and is laid out at the container's size.
    late.addTab(latePage, &panel, "Page", screens::kByEmployee);
    EXPECT_TRUE(latePage->isVisible());
    EXPECT_GT(lateBox->width(), 400) << "the box follows the page";
}

} // namespace

// A list is as wide as its widest entry, also when that entry is not among
// the longest: a short name of wide letters shows whole beside thousands of
// longer, narrower ones.
TEST(FitEntries, TheWidestEntryShowsWhole)
{
    QListWidget list;
    QStringList texts;
    // 3000 entries of narrow letters, each longer than the last entry. The last entry is short but
    // made of wide letters, so measuring by length alone would fit the wrong one.
    for (int i = 0; i < 3000; ++i) texts << QStringLiteral("lilli, jill ilil ii %1").arg(i % 10);
    texts << QStringLiteral("WOMBAW, MAW");
    layout::fitEntries(&list, texts);
    const QFontMetrics fm(list.font());
    // Both the first and the last entry fit within the minimum width, counted with the 8 added
    // here and both frame sides.
    for (const QString &t : {texts.first(), texts.last()})
        EXPECT_GE(list.minimumWidth(), fm.horizontalAdvance(t) + 8 + 2 * list.frameWidth()) << qPrintable(t);
}

// The widths a list keeps of its entries are those of its font: refilled
// after its font grew, the list is fitted to the larger entries.
TEST(FitEntries, AListRefilledAfterItsFontGrewFitsTheLargerEntries)
{
    QListWidget list;
    const QStringList texts = {QStringLiteral("Forklift"), QStringLiteral("WOMBAW, MAW")};
    // The second fit runs after the font doubled. It must measure with the new font, not reuse
    // widths kept from the first fit.
    layout::fitEntries(&list, texts);
    QFont big = list.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    list.setFont(big);
    layout::fitEntries(&list, texts);
    EXPECT_GE(list.minimumWidth(), QFontMetrics(big).horizontalAdvance(texts.last()) + 8 + 2 * list.frameWidth());
}

// A list filled as one-line entries looks exactly as one whose every entry
// is measured alone: the same rows, the same scroll ranges, the same pixels,
// also after an entry is added; entries that would not look the same (a line
// break, a control character, a character the font lacks, an entry wider
// than the list) keep every entry measured alone.
TEST(KeyedList, OneLineEntriesShowAsEachEntryMeasuredAlone)
{
    struct Case {
        const char *name;
        QStringList texts;
        bool alike;
    };
    // 300 W characters: an entry wider than the list.
    const QString wide(300, QLatin1Char('W'));
    // Plain names qualify for one-line mode. A line break, a tab, a character the font lacks or an
    // over-wide entry each keep every entry measured alone.
    const QList<Case> cases = {
        {"plain names", {"Ann", "Bob the builder", "Cyd", "  blanks  ", "Zoë"}, true},
        {"a line break", {"Ann", "Line one\nline two", "Zed"}, false},
        {"a tab", {"Ann", "a\ttab", "Zed"}, false},
        {"a character the font lacks", {"Ann", QString(QChar(0xE000)) + "private", "Zed"}, false},
        {"wider than a long name", {"Ann", wide, "Zed"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Db d;
        d.module.connection()->execute("DELETE FROM items");
        for (int i = 0; i < c.texts.size(); ++i)
            d.module.connection()->execute("INSERT INTO items (code, name) VALUES (?, ?)",
                                            {QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')), c.texts.at(i)});
        const BoundStatement q = selectWhere("items", {"code", "name"}, {}, "code");
        QListWidget alike, measured;
        // Both lists are filled from the same statement. The fourth option asks alike for one-line
        // entries, and measured is filled without it.
        keyed::fill(d.module, &alike, q, {false, -1, nullptr, true});
        keyed::fill(d.module, &measured, q, {false, -1});
        // Uniform item sizes are switched on only for the qualifying case. The plain fill never
        // uses them.
        EXPECT_EQ(alike.uniformItemSizes(), c.alike);
        EXPECT_FALSE(measured.uniformItemSizes());
        // Shows both lists at the same size and compares every row rectangle, both scroll ranges
        // and the viewport pixels.
        auto same = [&](const char *when) {
            SCOPED_TRACE(when);
            for (QListWidget *l : {&alike, &measured}) {
                // The width is at least 120, or the list's own minimum when that is larger.
                l->resize(qMax(l->minimumWidth(), 120), 90);
                l->show();
            }
            QApplication::processEvents();
            ASSERT_EQ(alike.count(), measured.count());
            for (int row = 0; row < alike.count(); ++row)
                EXPECT_EQ(alike.visualItemRect(alike.item(row)), measured.visualItemRect(measured.item(row))) << row;
            EXPECT_EQ(alike.horizontalScrollBar()->maximum(), measured.horizontalScrollBar()->maximum());
            EXPECT_EQ(alike.verticalScrollBar()->maximum(), measured.verticalScrollBar()->maximum());
            EXPECT_EQ(alike.viewport()->grab().toImage(), measured.viewport()->grab().toImage());
        };
        same("filled");
        // After each added entry, including the wide one and the two-line one, the two lists must
        // still match exactly.
        for (const QString &extra : {QStringLiteral("Abe"), wide, QStringLiteral("two\nlines")}) {
            keyed::add(&alike, extra, "X");
            keyed::add(&measured, extra, "X");
            same(qPrintable(extra.left(10)));
        }
    }
}


namespace {

// A panel made when its tab is first shown, logging what it is told.
class LazyRecorder : public kit::PanelBase {
public:
    // A panel for lazy tabs that logs every call prefixed "L:". getChanged logs too, so the test
    // can see whether the container ever asked it.
    LazyRecorder(SharedModule &m, QStringList *log, QWidget *parent) : PanelBase(m, parent), log_(log) {}
    void setPermissions(const QVariant &v) override { *log_ << "L:perm" + v.toString(); }
    void setAppDir(const QString &dir) override { *log_ << "L:dir=" + dir; }
    void connection(const ConnectionPtr &) override { *log_ << "L:connection"; }
    QVariant setControl() override { *log_ << "L:load"; return {}; }
    bool getChanged() const override { *log_ << "L:asked"; return changed; }
    void SaveChanges() override { *log_ << "L:save"; changed = false; }
    bool changed = false;

protected:
    void load() override {}

private:
    QStringList *log_;
};

} // namespace

// A lazy tab holds an empty page until shown; the panel made then is told the
// folder, the access value of the last pass and the connection before it loads,
// and until then it is neither asked about changes nor saved.
TEST_F(Containers, ALazyTabsPanelIsMadeWhenFirstShownAndToldWhatItMissed)
{
    // bo has the first screen at 2 and the lazy screen at 1.
    testing_support::addUser(*conn, "bo", "x", {{"QTRTBE", 2}, {"QTRTBG", 1}});
    struct Lazy : kit::ContainerBase {
        // first is built with the container. The lazy tab's maker counts each call and builds a
        // LazyRecorder on the page it is given.
        Lazy(const db::ConnectionPtr &conn) : ContainerBase("Velmora", "Velmora 1.4.0"), first(&log, "F")
        {
            connection(conn);
            addTab(new QWidget, &first, "First", screens::kByEmployee);
            addLazyTab(tabs(), "Later", screens::kByGroup, [this](QWidget *page) {
                ++made;
                return later = new LazyRecorder(module(), &log, page);
            });
            // The save order is given by screen: the lazy tab first, then the first tab.
            setSaveOrder(QStringList{screens::kByGroup, screens::kByEmployee});
        }
        QStringList log;
        Recorder first;
        LazyRecorder *later = nullptr;
        int made = 0;
    } c(conn);
    c.User("bo");
    c.show();
    // The folder is set after the show, while the lazy panel does not exist yet.
    c.setAppDir("dir");
    EXPECT_EQ(c.made, 0);
    // Only the first panel was told anything. getChanged skips the panel that was never made,
    // since no "L:asked" is logged.
    EXPECT_EQ(c.log, (QStringList{"F:perm2", "F:load"}));
    EXPECT_FALSE(c.getChanged());
    EXPECT_EQ(c.log.filter("L:"), QStringList{}) << "a panel not made has no changes";

    c.log.clear();
    c.tabs()->setCurrentIndex(1);
    ASSERT_EQ(c.made, 1);
    // When the lazy tab is first shown, the new panel is told the folder, its access value 1, and
    // the connection twice, before its load.
    EXPECT_EQ(c.log, (QStringList{"L:dir=dir", "L:perm1", "L:connection", "L:connection", "L:load"}));
    QApplication::processEvents();
    EXPECT_TRUE(c.later->isVisible()) << "on the tab's page";
    c.tabs()->setCurrentIndex(0);
    c.tabs()->setCurrentIndex(1);
    // A second visit to the tab does not call the maker again.
    EXPECT_EQ(c.made, 1) << "made once";

    c.log.clear();
    c.first.changed = c.later->changed = true;
    c.SaveChanges();
    // With both panels changed, the save follows the order given by screen: the lazy panel, then
    // the first one.
    EXPECT_EQ(c.log.filter(":save"), (QStringList{"L:save", "F:save"})) << "the fixed order, by screen";
}
