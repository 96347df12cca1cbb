// The shared module as the panels use it: statement failures in two boxes
// each, the hourglass over a query, screen access, list filling and searching,
// and a new database read through it.
#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/password.h"
#include "kit/shared.h"
#include "platform/pointer.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/templatedb.h"
#include "tests/support/memorydb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;
using namespace kit;
using testing_support::memoryDb;

// ExecuteSQL returns true and shows nothing when the statement runs. When it fails, it returns
// false and shows two boxes for each provider error: the details first, then the statement by
// itself, so the statement can be read apart from the description.
TEST(SharedModule, ExecuteSqlReportsEachErrorWithItsStatement)
{
    // Collects each box the module shows, with its prompt, style and title, in the order shown, so
    // the test can read them without anyone clicking them.
    testing_support::ScriptedSeam seam;
    SharedModule m("Velmora");
    m.setConnection(memoryDb());
    EXPECT_TRUE(m.ExecuteSQL("UPDATE t SET name = 'x' WHERE id = 1"));
    EXPECT_TRUE(seam.boxes.isEmpty());

    const QString bad = "INSERT INTO t (id, name) VALUES (1, 'dup')";
    // This insert reuses id 1 and is refused, so the provider's error fills the details box below.
    EXPECT_FALSE(m.ExecuteSQL(bad));
    ASSERT_EQ(seam.boxes.size(), 2);
    const QString details = seam.boxes.at(0).prompt;
    EXPECT_EQ(seam.boxes.at(0).style, 64);
    EXPECT_EQ(seam.boxes.at(0).title, "Velmora");
    // The details are sections joined by a blank line (CRLF twice): the heading, the description,
    // a line of three numbers with tabs between them, and the closing notice. The title is the
    // name the module was built with.
    EXPECT_TRUE(details.startsWith("Error !!\r\n\r\nDescription: "));
    EXPECT_TRUE(details.contains("\r\n\r\nError Number: -2147217919\tNative Error:  1555\tSQLState: 23000"))
        << details.toStdString();
    EXPECT_TRUE(details.endsWith("\r\n\r\nMODIFICATIONS TO DATABASE HAVE NOT BEEN MADE!"));
    EXPECT_EQ(seam.boxes.at(1).prompt, bad);
    EXPECT_EQ(seam.boxes.at(1).style, 0);

    // Two provider errors: details and statement for each, in collection order.
    seam.clear();
    // setErrors puts these two errors in the connection's collection, with the fields taken as
    // description, error number, native error and SQLState. ReportLastError then reports them
    // without running anything.
    m.connection()->setErrors({ProviderError{"first", -1, 7, "S1"}, ProviderError{"second", 5, -3, "S2"}});
    m.ReportLastError(bad);
    // Each error gives a details box followed by a statement box, so two errors give four,
    // interleaved: details 1, statement 1, details 2, statement 2.
    ASSERT_EQ(seam.boxes.size(), 4);
    EXPECT_TRUE(seam.boxes.at(0).prompt.contains("Description: first\r\n\r\nError Number: -1\tNative Error:  7\tSQLState: S1"))
        << seam.boxes.at(0).prompt.toStdString();
    EXPECT_EQ(seam.boxes.at(1).prompt, bad);
    // A number that is not negative gets one leading space where a minus sign would go: 5 becomes
    // " 5" and -3 stays "-3". That is why two spaces follow the colon here, and after Native
    // Error: for 7 and 1555.
    EXPECT_TRUE(seam.boxes.at(2).prompt.contains("Description: second\r\n\r\nError Number:  5\tNative Error: -3\tSQLState: S2"))
        << seam.boxes.at(2).prompt.toStdString();
    EXPECT_EQ(seam.boxes.at(3).prompt, bad);
    for (int i : {0, 2}) EXPECT_EQ(seam.boxes.at(i).style, 64);
    for (int i : {1, 3}) EXPECT_EQ(seam.boxes.at(i).style, 0);
}

// OpenRecordset leaves the mouse pointer as it found it, both on success and on failure. A failed
// open still returns an object, closed, with the usual two boxes.
TEST(SharedModule, OpenRecordsetRestoresPointerAndReportsFailures)
{
    testing_support::ScriptedSeam seam;
    // The first argument is the boxes' title; the second is named in the details' contact line,
    // which comes just before the statement on a failed open.
    SharedModule m("Company", "Velmora Support");
    m.setConnection(memoryDb());
    platform::setMousePointer(platform::vbHourglass);
    RecordsetPtr ok = m.OpenRecordset("SELECT * FROM t");
    EXPECT_EQ(platform::mousePointer(), platform::vbHourglass);
    platform::setMousePointer(platform::vbDefault);
    ASSERT_TRUE(ok);
    // State 1 is an opened recordset; the failed one below has State 0.
    EXPECT_EQ(ok->State(), 1);

    RecordsetPtr bad = m.OpenRecordset("SELECT * FROM nowhere");
    EXPECT_EQ(platform::mousePointer(), platform::vbDefault);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->State(), 0);
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_TRUE(seam.boxes.at(0).prompt.endsWith(
        "\r\n\r\nContact Velmora Support to resolve this issue.\r\n\r\nStatement: SELECT * FROM nowhere"));
    EXPECT_EQ(seam.boxes.at(0).title, "Company");

    // A null string gives nullptr. An empty but non-null one is passed to the database like any
    // other text, so a null result means only that no statement was given.
    EXPECT_EQ(m.OpenRecordset(QString()), nullptr) << "an absent statement gives no object";
    seam.clear();
    RecordsetPtr empty = m.OpenRecordset(QString(""));
    EXPECT_EQ(empty->State(), 0) << "an empty statement is run and fails";
    EXPECT_EQ(seam.boxes.size(), 2);
}

TEST(SharedModule, OpenRecordsetRunsNoWaitingEvent)
{
    // A panel reads several queries in a row: a paint or timer run between
    // them would show it half filled.
    testing_support::ScriptedSeam seam;
    SharedModule m("Company");
    m.setConnection(memoryDb());
    bool ran = false;
    // A zero-delay timer is queued before the query and stays unrun until processEvents below,
    // which shows OpenRecordset does not turn the event loop while it reads.
    QTimer::singleShot(0, [&] { ran = true; });
    ASSERT_TRUE(hasRow(m.OpenRecordset("SELECT * FROM t")));
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

// GetScreenAccess answers as text: "2", "1" or "0". The cases show user and screen names matched
// without regard to case and a quote in the name handled. They also show "0" for a screen with no
// right, for rights whose user is not among the users, and for a quoting trick, which matches
// nothing.
TEST(SharedModule, GetScreenAccess)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    SharedModule m("Velmora");
    m.setConnection(testing_support::openTemplateCopy(dir));
    auto c = m.connection();
    ASSERT_TRUE(c);
    testing_support::addUser(*c, "O'Hara", "x", {{"QCOTCO", 1}});
    // Rights left behind by a user who is gone.
    testing_support::execOrFail(*c, "INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('gone', 'QCOTCO', 2)");
    struct Case { const char *user, *screen, *want; };
    for (const Case &k : {Case{"dbo", "DBAADM", "2"}, Case{"DBO", "qcotco", "2"}, Case{"O'Hara", "QCOTCO", "1"},
                          Case{"O'Hara", "QCOTDE", "0"}, Case{"gone", "QCOTCO", "0"}, Case{"x' OR '1'='1", "QCOTCO", "0"}})
        EXPECT_EQ(m.GetScreenAccess(k.user, "ignored", k.screen), k.want) << k.user << " " << k.screen;
    // None of the lookups, the quoted names included, makes a statement fail.
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// The SQL conditions keep every row but the placeholder's, rows with a
// missing name included.
TEST(ListHelpers, PlaceholderConditionsInSql)
{
    testing_support::ScriptedSeam seam;
    SharedModule m("Velmora");
    m.setConnection(Connection::openMemory());
    auto c = m.connection();
    c->execute("CREATE TABLE e (id TEXT, LastName TEXT, FirstName TEXT, MiddleName TEXT)");
    // Row 1 is the placeholder, NONE NONE N, and row 5 differs from it only in case and spaces, so
    // it is dropped too. Row 2 shares the last name but not the first, row 3 only begins with
    // None, and row 4 has no last name; all three are kept.
    c->execute("INSERT INTO e VALUES ('1', 'NONE', 'NONE', 'N'), ('2', 'None', 'Ned', 'N'), ('3', 'Noneman', 'A', 'B'),"
               " ('4', NULL, 'Al', NULL), ('5', ' none', 'none ', 'n')");
    auto ids = [&](const QString &where) {
        // group_concat over the ordered ids turns the result into one string, such as "2,3,4", to
        // compare.
        return m.OpenRecordset("SELECT group_concat(id, ',') FROM (SELECT id FROM e WHERE " + where + " ORDER BY id)")
            ->field(0).toString();
    };
    EXPECT_EQ(ids(notPlaceholderEmployeeSql()), "2,3,4");
    // Given an alias, the condition names the columns through it, here x, so it still works inside
    // a subquery over the same table.
    EXPECT_EQ(ids("id IN (SELECT x.id FROM e x WHERE " + notPlaceholderEmployeeSql("x") + ")"), "2,3,4");
    // The one-column form drops every last name equal to none, ignoring case and spaces (rows 1, 2
    // and 5), but keeps a NULL one.
    EXPECT_EQ(ids(notPlaceholderNameSql("LastName")), "3,4");
}

TEST(ListHelpers, FillListKeepsKeysAlignedAndSkipsPlaceholders)
{
    testing_support::ScriptedSeam seam;
    SharedModule m("Velmora");
    m.setConnection(Connection::openMemory());
    auto c = m.connection();
    c->execute("CREATE TABLE d (id TEXT, name TEXT, extra TEXT)");
    // Rows 9000000 and 3 carry a placeholder name; row 4 only starts with None and row 1 only with
    // Nones.
    c->execute("INSERT INTO d VALUES ('9000000', 'NONE', NULL), ('1', 'Nonesuch', 'x'), ('2', 'Sales', NULL),"
               " ('3', 'none', NULL), ('4', 'None, spare', NULL)");
    QListWidget list;
    int clicks = 0;
    QObject::connect(&list, &QListWidget::currentRowChanged, [&](int) { ++clicks; });
    // With true, the placeholder rows are left out. Each item is the columns after the first, each
    // followed by one space, and a NULL adds nothing: Nonesuch and x give "Nonesuch x ", Sales and
    // NULL give "Sales ". The first column becomes the key of each shown row, so keys line up with
    // the items, not with the query rows.
    KeyArray keys = m.FillList(&list, "SELECT id, name, extra FROM d ORDER BY rowid", true);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "Nonesuch x ");
    EXPECT_EQ(list.item(1)->text(), "Sales ");
    EXPECT_EQ(list.item(2)->text(), "None, spare ");
    EXPECT_EQ(keys.keyText(0), "1");
    EXPECT_EQ(keys.keyText(1), "2");
    EXPECT_EQ(keys.keyText(2), "4");
    // at takes the column, then the row: column 2 of shown row 0 is the extra value x.
    EXPECT_EQ(keys.at(2, 0).toString(), "x");
    // Filling sets no current row, so no handler on currentRowChanged runs.
    EXPECT_EQ(clicks, 0) << "filling is not a pick";

    QComboBox combo;
    // With false, every row is shown, placeholders included, and nothing is picked.
    keys = m.FillList(&combo, "SELECT id, name FROM d ORDER BY rowid", false);
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.itemText(0), "NONE");
    EXPECT_EQ(combo.itemText(3), "none");
    EXPECT_EQ(combo.itemText(4), "None, spare ");
    EXPECT_EQ(combo.currentIndex(), -1);

    // A failed query still empties the list of the earlier three items and gives no keys. A key
    // past the end is an invalid QVariant, not an error.
    keys = m.FillList(&list, "SELECT id, name FROM nowhere", true);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(keys.rowCount(), 0);
    EXPECT_FALSE(keys.key(0).isValid());
}

TEST(ListHelpers, SelectAndSearch)
{
    QListWidget list;
    list.addItems({"Brown, Al ", "O'Brien, Pat ", "Smith, Jo ", "smithers, Ed "});
    int clicks = 0;
    QObject::connect(&list, &QListWidget::currentRowChanged, [&](int) { ++clicks; });
    struct Sel { const char *text; int row; };
    // SelectListItem ignores spaces at either end but not case. A text that matches no item, or an
    // empty one, leaves no current row, even when a row was picked before.
    for (const Sel &s : {Sel{" O'Brien, Pat", 1}, Sel{"Smith, Jo ", 2}, Sel{"smith, jo", -1}, Sel{"", -1}}) {
        SelectListItem(&list, s.text);
        EXPECT_EQ(list.currentRow(), s.row) << s.text;
    }
    QLineEdit box;
    struct Search { const char *text; int row; };
    // SearchList picks the first item that starts with the box's text, without regard to case, so
    // smi finds Smith before smithers. With no match, or an empty text, it picks row 0.
    for (const Search &s : {Search{"smi", 2}, Search{"SMITHE", 3}, Search{"o'b", 1}, Search{"zz", 0}, Search{"", 0}}) {
        list.setCurrentRow(-1);
        box.setText(s.text);
        SearchList(&box, &list);
        EXPECT_EQ(list.currentRow(), s.row) << s.text;
        // The found row is also selected; for row 0 only the current row is checked.
        EXPECT_TRUE(list.item(s.row)->isSelected() || s.row == 0);
    }
    // Picking from code emits currentRowChanged, so the list's handlers run as if it were clicked.
    EXPECT_GT(clicks, 0) << "selection from code runs the list's handling";
    QListWidget emptyList;
    box.setText("a");
    // An empty list has no row 0 to fall back on, so the current row stays -1.
    SearchList(&box, &emptyList);
    EXPECT_EQ(emptyList.currentRow(), -1);
}

TEST(Schema, NewDatabaseHoldsCatalogueAndAdministrator)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = dir.filePath("Demo.mde");
    QString why;
    // why receives the reason when creation fails.
    ASSERT_TRUE(schema::createDatabase(path, "pw", &why)) << why.toStdString();
    EXPECT_FALSE(schema::createDatabase(path, "pw", &why)) << "an existing file is never overwritten";
    SharedModule m("Velmora");
    m.setConnection(Connection::open(path, nullptr));
    // Reads the first column of the first row as text, such as a count.
    auto one = [&](const QString &sql) { return m.OpenRecordset(sql)->field(0).toString(); };
    EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE type='table' AND name LIKE 'tbl%'"), "24");
    EXPECT_EQ(one("SELECT VersionId FROM tblVersion"), "1.4.0");
    EXPECT_EQ(one("SELECT count(*) FROM tblReports"), "23");
    EXPECT_EQ(one("SELECT count(*) FROM tblReportGroup"), "39");
    // The stored report name keeps its two trailing spaces.
    EXPECT_EQ(one("SELECT ReportName FROM tblReports WHERE ReportId='QCO002'"), "List of Job Titles  ");
    EXPECT_EQ(one("SELECT count(*) FROM tblModuleScreenCodes"), "21");
    EXPECT_EQ(one("SELECT count(*) FROM tblScreens"), "14");
    EXPECT_EQ(one("SELECT count(*) FROM tblUserAccess WHERE Username='DBO' AND Access=2"), "14");
    EXPECT_EQ(one("SELECT count(*) FROM tblEmployeePublic WHERE FirstName='NONE' AND MiddleName='N' AND LastName='NONE'"),
              "1");
    EXPECT_EQ(one("SELECT DepartmentID FROM tblDepartment WHERE DepartmentName='none'"), "9000000");
    EXPECT_EQ(one("SELECT count(*) FROM tblCompany"), "1");
    EXPECT_EQ(one("SELECT length(NoPicture) > 100 FROM tblNoPicture"), "1");
    // The stored password is checked with password::verify, not compared to the text given at
    // creation.
    EXPECT_TRUE(password::verify(one("SELECT Password FROM tblUsers WHERE Username='dbo'"), "pw"));
    // Creating the file and reading it back shows no box.
    EXPECT_TRUE(seam.boxes.isEmpty());
}
