// The report engine: definition checks, key matching, and every shipped
// definition run against a small seeded database.
#include "tests/support/queryrows.h"
#include "data/schema.h"
#include "data/sqltext.h"
#include "printdesk/reportdefinition.h"
#include "printdesk/reportengine.h"
#include "printdesk/reportlayout.h"
#include "tests/printdesk/seeddb.h"
#include "tests/support/casename.h"
#include "tests/support/outsidefiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printdesk;

namespace {

// The struct holds the AppFolder so its temporary directory and database belong to the one shared
// instance.
struct Seeded {
    pdtest::AppFolder app;
};

// The shared instance is built on the first call and seeded with seedSmall. It is never deleted,
// so the folder stays for the whole test run. Tests that change data make their own folder instead
// of using this one.
Seeded &seeded()
{
    static Seeded *s = [] {
        auto *x = new Seeded{pdtest::makeAppFolder()};
        pdtest::seedSmall(pdtest::openWritable(x->app));
        return x;
    }();
    return *s;
}

// The engine calls run in the order open, log on, set keys, run. The && chain stops at the first
// false, leaving that step's error in error and data null. With errorOut given, a failure is only
// reported through it, so tests that expect an error are not marked as failed here.
std::shared_ptr<ReportData> runReport(const QString &file, const QVector<rpt::Keys> &keys = {},
                                      EngineError *errorOut = nullptr)
{
    ReportEngine engine;
    EngineError error;
    std::shared_ptr<ReportData> data;
    if (engine.openReport(pdtest::buildReportFolder(), file, &error)
        && engine.logOn(seeded().app.database, &error) && engine.setKeys(keys, &error))
        data = engine.run(&error);
    if (errorOut)
        *errorOut = error;
    // This expectation fails only when the run failed and the caller gave nothing to receive the
    // error.
    EXPECT_TRUE(data || errorOut) << file.toStdString() << ": " << error.message.toStdString();
    return data;
}

// Column values of one column, in row order.
QStringList column(const ReportData &data, const QString &field)
{
    // Field names match without regard to case. If two columns match, the later one is used. An
    // unknown field returns an empty list rather than failing.
    int c = -1;
    for (int i = 0; i < data.columns.size(); ++i)
        if (data.columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            c = i;
    QStringList out;
    if (c < 0)
        return out;
    for (const QStringList &row : data.cells)
        out << row.value(c);
    return out;
}

// The result has one entry per group header row. QStringList::value returns an empty string where
// a header has no entry at that level.
QStringList groupsAt(const ReportData &data, int level)
{
    QStringList out;
    for (const QStringList &g : data.groupHeaders)
        out << g.value(level);
    return out;
}

// The helper builds a key record of a field name and a value.
rpt::Keys key(const QString &name, const QString &value) { return rpt::Keys{name, value}; }

} // namespace

// Each case starts from fresh fields, so values set by one case never carry into the next. The
// second field, {@Other}, must keep its value "keep" because no key names it.
TEST(ReportKeys, MatchingFollowsTheFormulaNameRule)
{
    struct Case {
        const char *what;
        QVector<rpt::Keys> keys;
        QString expected;
    };
    const QVector<Case> cases = {
        {"any letter case", {key("EMPLOYEEID", "A")}, "A"},
        {"later of two keys wins", {key("EmployeeId", "A"), key("employeeid", "B")}, "B"},
        {"unmatched field keeps its default", {key("TrainerId", "T")}, "default"},
        {"empty value is still applied", {key("EmployeeId", "")}, ""},
        {"no keys", {}, "default"},
    };
    for (const Case &c : cases) {
        QVector<FormulaField> fields = {{"{@EmployeeId}", "default", ""}, {"{@Other}", "keep", ""}};
        ASSERT_TRUE(applyKeys(fields, c.keys)) << c.what;
        EXPECT_EQ(fields[0].value, c.expected) << c.what;
        EXPECT_EQ(fields[1].value, QStringLiteral("keep")) << c.what;
    }
    // "{}" has no bare formula name, so applyKeys fails and reports that exact name.
    QVector<FormulaField> bad = {{"{}", "", ""}};
    QString badName;
    EXPECT_FALSE(applyKeys(bad, {key("x", "y")}, &badName));
    EXPECT_EQ(badName, QStringLiteral("{}"));
}

// A semicolon inside quotes or after "--" does not end the statement, and one trailing semicolon
// with blanks is accepted. A second statement, a doubled semicolon, or anything not starting with
// SELECT is refused, including a WITH that ends in DELETE and a statement hidden behind a comment.
TEST(ReportDefinition, OnlyOneSelectIsAccepted)
{
    struct Case {
        QString sql;
        bool ok;
    };
    const QVector<Case> cases = {
        {"SELECT 1", true},
        {"  select a FROM t;  ", true},
        {"SELECT ';' AS x, \"a;b\" FROM t -- trailing; comment", true},
        {"SELECT 1; DELETE FROM tblTrainingDetail", false},
        {"SELECT 1;;", false},
        {"DELETE FROM tblTrainingDetail", false},
        {"UPDATE tblUsers SET Password = ''", false},
        {"WITH x AS (SELECT 1) DELETE FROM tblUsers", false},
        {"/* hidden */ DROP TABLE tblUsers", false},
        {"PRAGMA writable_schema = 1", false},
        {"SELECTX 1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSingleSelect(c.sql), c.ok) << c.sql.toStdString();
}

// Only bare :name markers become ?. Those inside quotes, brackets or a trailing comment stay as
// written. Names holds one entry per ?, repeats included, so binding values in the order of names
// fills every marker.
TEST(ReportDefinition, NamedParametersBecomePositional)
{
    QStringList names;
    const QString out = positionalSql(
        "SELECT ':Quoted', [a:b] FROM t WHERE (:EmployeeId = '' OR x = :EmployeeId) AND y = :Other -- :Comment", &names);
    EXPECT_EQ(out, QStringLiteral("SELECT ':Quoted', [a:b] FROM t WHERE (? = '' OR x = ?) AND y = ? -- :Comment"));
    EXPECT_EQ(names, QStringList({"EmployeeId", "EmployeeId", "Other"}));
}

// Any name with a path separator, a "..", or nothing at all is refused.
TEST(ReportDefinition, FileNamesStayInsideTheReportFolder)
{
    for (const char *name : {"../secret.rpt", "sub/x.rpt", "a\\b.rpt", "..", "x..rpt", ""})
        EXPECT_FALSE(isSafeFileName(name)) << name;
    EXPECT_TRUE(isSafeFileName("empl-trn.rpt"));
    // Lookup without regard to case, the exact spelling first.
    EXPECT_TRUE(findReportFile(pdtest::buildReportFolder(), "JOBTITLE.RPT").endsWith("/Jobtitle.rpt"));
    EXPECT_TRUE(findReportFile(pdtest::buildReportFolder(), "nosuch.rpt").isEmpty());
    // A folder without its trailing separator runs into the file name, as the setting is defined.
    QString folder = pdtest::buildReportFolder();
    // The chop removes the trailing "/", so the folder and file name run together and the lookup
    // finds nothing.
    folder.chop(1);
    EXPECT_TRUE(findReportFile(folder, "renewal.rpt").isEmpty());
}

// A definition that is a device, a pipe, a folder or larger than the limit
// is refused when the report is opened, saying so, and is left as it is.
class DefinitionOutside : public ::testing::TestWithParam<testing_support::OutsideCase> {};

// c.taken() decides the outcome for each kind of file. Either the definition opens normally, or
// the open fails with errBadDefinition and a message naming the kind, the path and the 1 MB limit.
// The snapshot taken before the open proves a refused file was not altered.
TEST_P(DefinitionOutside, IsReadWithinTheLimitOrRefused)
{
    using namespace testing_support;
    const OutsideCase c = GetParam();
    QFile shipped(pdtest::buildReportFolder() + QStringLiteral("deptlst.rpt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deptlst.rpt"));
    // Blanks after the object leave the definition as it is.
    ASSERT_TRUE(makeOutside(c.kind, path, shipped.readAll(), kMaxDefinitionBytes, ' '));
    const QByteArray before = outsideSnapshot(path);

    ReportEngine engine;
    EngineError error;
    bool opened = false;
    {
        RunawayGuard guard(c.name);
        opened = engine.openReport(dir.path() + QLatin1Char('/'), QStringLiteral("deptlst.rpt"), &error);
    }
    EXPECT_EQ(opened, c.taken()) << error.message.toStdString();
    if (c.taken()) {
        EXPECT_EQ(engine.definition().title, QStringLiteral("List of Departments"));
    } else {
        EXPECT_EQ(error.number, errBadDefinition);
        EXPECT_EQ(error.message, outsideMessage(c.kind, path, QStringLiteral("1 MB")));
        EXPECT_EQ(outsideSnapshot(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefinitionOutside, ::testing::ValuesIn(testing_support::kOutsideCases),
                         testsupport::CaseName());

TEST(ReportCatalogue, EveryDefinitionLoadsAndRuns)
{
    // The catalogue must list exactly 23 reports, and every one of them is run here.
    ASSERT_EQ(schema::reports().size(), 23);
    for (const schema::ReportRow &row : schema::reports()) {
        SCOPED_TRACE(row.file.toStdString());
        // The exact spelling is shipped, since file names are case-sensitive here.
        EXPECT_TRUE(QFile::exists(pdtest::buildReportFolder() + row.file));
        // Keys of every screen at once, all empty: a filtering report shows all rows.
        const QVector<rpt::Keys> keys = {key("EmployeeId", ""), key("JobTitleId", ""), key("DepartmentId", ""),
                                         key("ProcedureId", ""), key("TrainerId", "")};
        // With all five keys empty, every filtering report should fall back to returning all rows.
        auto data = runReport(row.file, keys);
        ASSERT_TRUE(data);
        EXPECT_FALSE(data->title.isEmpty());
        // Every report must return at least one row from seedSmall's data.
        EXPECT_FALSE(data->cells.isEmpty()) << "no rows from the seeded database";
        ReportLayout layout(data);
        ASSERT_GE(layout.pageCount(), 1);
        // Only the first page is checked: it must show the report title and the company name
        // seedSmall wrote.
        const QString page = layout.pageTexts(0).join('\n');
        EXPECT_TRUE(page.contains(data->title));
        EXPECT_TRUE(page.contains("Velmora Test Works"));
        // Retired records and placeholders never show.
        for (const char *hidden : {"Retired", "Closed Plant", "Old Job", "NONE", "Gone", "9000000"})
            EXPECT_FALSE(page.contains(hidden)) << hidden;
    }
}

// The raw text of each definition is searched, without regard to case, for the private table's
// name. Only emplhr.rpt may contain it. The run then checks that its values come out formatted:
// currency with a thousands separator, and dates as month/day/year.
TEST(ReportCatalogue, OnlyThePrivateScreenReportReadsPrivateData)
{
    QDir dir(pdtest::buildReportFolder());
    for (const QString &file : dir.entryList({"*.rpt"}, QDir::Files)) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const bool readsPrivate = QString::fromUtf8(f.readAll()).contains("tblEmployeePrivate", Qt::CaseInsensitive);
        EXPECT_EQ(readsPrivate, file == QLatin1String("emplhr.rpt")) << file.toStdString();
    }
    auto hr = runReport("emplhr.rpt", {key("EmployeeId", "E1")});
    ASSERT_TRUE(hr);
    EXPECT_EQ(column(*hr, "SSAN"), QStringList{"123-45-6789"});
    EXPECT_EQ(column(*hr, "CurrentSalary"), QStringList{"$55,000.00"});
    EXPECT_EQ(column(*hr, "Birthdate"), QStringList{"07/15/1980"});
}

// A report run for one employee, department, job title, procedure or trainer
// starts from that key down an index, not from a scan of every row.
TEST(ReportPlans, AKeyedReportStartsFromItsKeyDownAnIndex)
{
    // The writable connection is used only to ask SQLite for query plans; nothing is written
    // through it.
    db::ConnectionPtr conn = pdtest::openWritable(seeded().app);
    ASSERT_TRUE(conn);
    int keyed = 0;
    for (const schema::ReportRow &row : schema::reports()) {
        ReportEngine engine;
        EngineError error;
        ASSERT_TRUE(engine.openReport(pdtest::buildReportFolder(), row.file, &error)) << error.message.toStdString();
        QString key;
        // The report's key is the bare name of its first formula that has one. Reports with no
        // such formula are skipped.
        for (const FormulaField &f : engine.definition().formulas)
            if (key.isEmpty() && bareFormulaName(f.name, &key)) break;
        if (key.isEmpty()) continue;
        ++keyed;
        QStringList names;
        testing_support::ConnQuery q(*conn);
        ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + positionalSql(engine.definition().sql, &names)))
            << row.file.toStdString();
        for (const QString &name : names)
            q.addBindValue(name.compare(key, Qt::CaseInsensitive) == 0 ? QStringLiteral("K1") : QStringLiteral(""));
        ASSERT_TRUE(q.exec()) << row.file.toStdString();
        QString outer;   // the first step of the outermost loop
        // In an EXPLAIN QUERY PLAN row, column 1 is the parent id and column 3 the detail text.
        // The first row with parent 0 is the outermost loop's first step.
        while (q.next() && outer.isEmpty())
            if (q.value(1).toInt() == 0) outer = q.value(3).toString();
        // A key that may also be empty (no department) is two index searches.
        const bool search = (outer.startsWith(QLatin1String("SEARCH")) && outer.contains(QLatin1String(" INDEX ")))
                            || outer == QLatin1String("MULTI-INDEX OR");
        EXPECT_TRUE(search)
            << row.file.toStdString() << " keyed by " << key.toStdString() << " starts with: " << outer.toStdString();
    }
    // The test fails if fewer than four of the shipped reports are keyed.
    EXPECT_GE(keyed, 4);
}

TEST(ReportRows, RenewalShowsTheLatestCertifiedTrainingWithARenewalPeriod)
{
    auto data = runReport("renewal.rpt", {key("EmployeeId", "O'B&<1>")});   // "All" report: key ignored
    ASSERT_TRUE(data);
    const QDate today = QDate::currentDate();
    // The result has two rows. P2 has renewal 0 and P4 is retired, so both are left out. E3 is
    // retired. O'Brien's only record is uncertified. That leaves E1's P3 (expired) and P1 (current
    // by its later record).
    EXPECT_EQ(column(*data, "ProcedureTitle"), QStringList({"Crane Operation", "Welding Basics"}));
    EXPECT_EQ(column(*data, "Status"), QStringList({"Expired", "Current"}));
    EXPECT_EQ(column(*data, "RenewalDate"),
              QStringList({today.addMonths(-6).toString("MM/dd/yyyy"), today.addMonths(10).toString("MM/dd/yyyy")}));
    EXPECT_EQ(data->selection, QStringLiteral("Selection: All"));
}

TEST(ReportRows, GapListsRequiredProceduresWithoutCurrentTraining)
{
    // E1 holds J1, which requires P1, P2 and P3. Only P3 lacks current training, so it is the
    // single gap row.
    auto one = runReport("emplgap.rpt", {key("EmployeeId", "E1")});
    ASSERT_TRUE(one);
    // P1 is current by its latest record, P2 never lapses; P3 lapsed.
    EXPECT_EQ(column(*one, "ProcedureTitle"), QStringList{"Crane Operation"});
    EXPECT_EQ(column(*one, "Status"), QStringList{"Expired"});
    EXPECT_EQ(one->selection, QStringLiteral("Selection: Employee ID = E1"));

    auto all = runReport("emplgap.rpt", {key("EmployeeId", "")});
    ASSERT_TRUE(all);
    // O'Brien holds J2, which requires P2 (failed) and P4 (retired, left out). This gives the "Not
    // certified" row, which comes first because groups sort by last name.
    EXPECT_EQ(column(*all, "ProcedureTitle"), QStringList({"Safety Induction", "Crane Operation"}));
    EXPECT_EQ(column(*all, "Status"), QStringList({"Not certified", "Expired"}));
    EXPECT_EQ(groupsAt(*all, 0), QStringList({"Employee: O'Brien & <Co>, Pat (O'B&<1>)", "Employee: Smith, Anna M (E1)"}));
    // An empty field hands over a null text: still "no key", so still every row.
    auto unset = runReport("emplgap.rpt", {key("EmployeeId", QString())});
    ASSERT_TRUE(unset);
    EXPECT_EQ(column(*unset, "EmployeeID"), column(*all, "EmployeeID"));

    // Only DepartmentId filters the rows; the DepartmentName key is passed but has no effect.
    auto dept = runReport("deptgap.rpt", {key("DepartmentId", "D2"), key("DepartmentName", "ignored")});
    ASSERT_TRUE(dept);
    EXPECT_EQ(groupsAt(*dept, 0), QStringList{"Department: Quality & Safety (D2)"});

    // E3 also holds J1 but is retired, so E1 is the only employee with a P3 gap.
    auto proc = runReport("procgap.rpt", {key("ProcedureId", "P3"), key("ProcedureName", "Crane Operation")});
    ASSERT_TRUE(proc);
    EXPECT_EQ(column(*proc, "EmployeeID"), QStringList{"E1"});
}

TEST(ReportRows, TrainingByEmployeeFiltersByTheKeyAndShowsValuesLiterally)
{
    // The TrainerId key does not narrow the rows. E1 has five records, and dropping retired P4
    // leaves four. Trainer names come from the product name for V1, the external trainer's own
    // name for X1, and the employee record for E1.
    auto e1 = runReport("empl-trn.rpt", {key("EmployeeId", "E1"), key("TrainerId", "X1")});
    ASSERT_TRUE(e1);
    // Every record of E1 except the retired procedure, trainer names by procedure type.
    EXPECT_EQ(column(*e1, "ProcedureTitle"),
              QStringList({"Crane Operation", "Safety Induction", "Welding Basics", "Welding Basics"}));
    EXPECT_EQ(column(*e1, "TrainerName"),
              QStringList({"Crane Safety Video", "Jones, Bob K", "Smith, Anna M", "Smith, Anna M"}));

    // O'Brien has exactly one record. Its comment containing markup must come back as the stored
    // text.
    auto obrien = runReport("empl-trn.rpt", {key("EmployeeId", "O'B&<1>")});
    ASSERT_TRUE(obrien);
    ASSERT_EQ(obrien->cells.size(), 1);
    EXPECT_EQ(column(*obrien, "Comment"), QStringList{"Failed <b>test</b> & retake"});
    ReportLayout layout(obrien);
    const QStringList texts = layout.pageTexts(0);
    EXPECT_TRUE(texts.contains("Selection: Employee ID = O'B&<1>"));
    EXPECT_TRUE(texts.contains("Employee: O'Brien & <Co>, Pat (O'B&<1>)"));

    // A value that looks like SQL stays a value.
    auto none = runReport("empl-trn.rpt", {key("EmployeeId", "x' OR '1'='1")});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->cells.isEmpty());
}

TEST(ReportEngineErrors, RefusedOrBrokenDefinitionsNeverRun)
{
    QTemporaryDir folder;
    auto write = [&](const char *name, const QByteArray &text) {
        QFile f(folder.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // Each test definition shares this minimal one-column list.
    const QByteArray columns = R"("columns": [{"field": "x", "caption": "X"}])";
    write("delete.rpt", R"({"title": "T", "sql": "DELETE FROM tblTrainingDetail", )" + columns + "}");
    write("chained.rpt", R"({"title": "T", "sql": "SELECT 1 AS x; DELETE FROM tblTrainingDetail", )" + columns + "}");
    write("broken.rpt", "{ not json");
    // No formula supplies :Nobody, so the run fails with errUnknownParameter.
    write("param.rpt", R"({"title": "T", "sql": "SELECT :Nobody AS x", )" + columns + "}");

    struct Case {
        const char *file;
        int number;
    };
    // The expected error numbers differ by failure. A path in the file name is refused by its name
    // alone. A missing file reports errFileNotFound. Invalid JSON reports errBadDefinition.
    // Anything other than one SELECT reports errQueryRefused.
    for (const Case &c : {Case{"delete.rpt", errQueryRefused}, Case{"chained.rpt", errQueryRefused},
                          Case{"broken.rpt", errBadDefinition}, Case{"param.rpt", errUnknownParameter},
                          Case{"missing.rpt", errFileNotFound}, Case{"../delete.rpt", errBadFileName}}) {
        ReportEngine engine;
        EngineError error;
        // The chain stops at the first failure, and setKeys is never called here.
        bool ok = engine.openReport(folder.path() + "/", c.file, &error)
            && engine.logOn(seeded().app.database, &error) && engine.run(&error) != nullptr;
        EXPECT_FALSE(ok) << c.file;
        EXPECT_EQ(error.number, c.number) << c.file;
    }
    // Nothing was deleted.
    auto all = runReport("empl-trn.rpt", {});
    ASSERT_TRUE(all);
    // Of seedSmall's seven training records, E1's retired P4 and retired E3's record are left out.
    // That leaves five, so both DELETE definitions above removed nothing.
    EXPECT_EQ(all->cells.size(), 5);
}

// Rows as the sqlite3 client stores them: a null middle name, Inactive and
// Certified as text. Reports list and count them as the screens read them.
TEST(ReportRows, StoredFlagsAndNullNamePartsReadAsOnTheScreens)
{
    // The test builds its own folder because it writes rows the shared database must not hold.
    const pdtest::AppFolder app = pdtest::makeAppFolder();
    {
        db::ConnectionPtr conn = pdtest::openWritable(app);
        pdtest::seedSmall(conn);
        // Inactive and Certified are stored as the texts 'False', 'True' and '', and as -1. D1 is
        // then marked inactive with 'Yes'.
        for (const char *sql :
             {"INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, "
              "Inactive) VALUES ('N1', 'Ned', NULL, 'Null', 'J1', 'D1', 'False'), "
              "('N2', 'Nan', 'Q', 'Gone', 'J1', 'D1', 'True'), ('N3', 'Nat', 'Q', 'Gone', 'J1', 'D3', -1)",
              "UPDATE tblDepartment SET Inactive = 'Yes' WHERE DepartmentID = 'D1'",
              "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified) VALUES "
              "('P2', 'N1', 'X1', '2004-01-02', 'True'), ('P1', 'N1', 'X1', '2004-01-03', 'False'), "
              "('P3', 'N1', 'X1', '2004-01-04', '')"})
            ASSERT_TRUE(conn->execute(QString::fromLatin1(sql))) << sql;
    }
    // The helper returns an empty ReportData on failure, so the checks below fail on values
    // instead of crashing on a null pointer.
    const auto run = [&](const char *file, const QVector<rpt::Keys> &keys) {
        ReportEngine engine;
        EngineError error;
        std::shared_ptr<ReportData> data;
        if (engine.openReport(pdtest::buildReportFolder(), QString::fromLatin1(file), &error)
            && engine.logOn(app.database, &error) && engine.setKeys(keys, &error))
            data = engine.run(&error);
        EXPECT_TRUE(data) << file << ": " << error.message.toStdString();
        return data ? *data : ReportData();
    };
    const ReportData list = run("empllist.rpt", {});
    const QStringList ids = column(list, "EmployeeID");
    EXPECT_TRUE(ids.contains("N1"));
    // 'True' and -1 both read as inactive, so N2 and N3 are left out, while 'False' keeps N1
    // listed.
    EXPECT_FALSE(ids.contains("N2"));
    EXPECT_FALSE(ids.contains("N3"));
    EXPECT_EQ(column(list, "EmployeeName").value(ids.indexOf("N1")), QStringLiteral("Null, Ned"));
    // The department marked 'Yes' is inactive, so its name is shown with " (Inactive)".
    EXPECT_EQ(column(list, "DepartmentName").value(ids.indexOf("N1")), QStringLiteral("Production (Inactive)"));

    const ReportData trained = run("empl-trn.rpt", {key("EmployeeId", "N1")});
    // 'True' reads as Yes, while 'False' and an empty text both read as No.
    EXPECT_EQ(column(trained, "ProcedureTitle"), QStringList({"Crane Operation", "Safety Induction", "Welding Basics"}));
    EXPECT_EQ(column(trained, "Certified"), QStringList({"No", "Yes", "No"}));
    EXPECT_EQ(groupsAt(trained, 0).value(0), QStringLiteral("Employee: Null, Ned (N1)"));

    // The gap report counts the 'True' record (a procedure that never
    // lapses) as certified, the 'False' and blank ones as not.
    const ReportData gap = run("emplgap.rpt", {key("EmployeeId", "N1")});
    // P2 has renewal 0 and a 'True' record, so it is no gap. P1 ('False') and P3 (blank) remain as
    // not certified.
    EXPECT_EQ(column(gap, "ProcedureTitle"), QStringList({"Crane Operation", "Welding Basics"}));
    EXPECT_EQ(column(gap, "Status"), QStringList({"Not certified", "Not certified"}));
}

// A report left open in its preview never keeps the program's own save from
// the file: the run reads its rows and lets go of the file before it
// returns, so a save that follows commits at once, with no "database is
// locked" after the busy wait.
TEST(ReportLocks, APreviewLeftOpenNeverHoldsASaveOffTheFile)
{
    // The test uses its own folder, and the program connection stays open for the whole test.
    pdtest::AppFolder app = pdtest::makeAppFolder();
    db::ConnectionPtr program = pdtest::openWritable(app);
    ASSERT_TRUE(program);
    {
        db::Transaction tx(program);
        // 3000 departments are written in one transaction, enough that the report's rows outrun
        // its first page.
        for (int i = 1; i <= 3000; ++i)
            ASSERT_TRUE(program->execute(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, "
                                                        "Inactive) VALUES (?, ?, 0)"),
                                         {QStringLiteral("D%1").arg(i, 5, 10, QLatin1Char('0')),
                                          QStringLiteral("Department %1").arg(i)}));
        ASSERT_TRUE(tx.commit());
    }
    ReportEngine engine;
    EngineError error;
    ASSERT_TRUE(engine.openReport(pdtest::buildReportFolder(), QStringLiteral("deptlst.rpt"), &error))
        << error.message.toStdString();
    ASSERT_TRUE(engine.logOn(app.database, &error)) << error.message.toStdString();
    // As the preview runs it: its first page laid out, the rest left for later.
    std::shared_ptr<ReportData> data = engine.run(&error, ReportEngine::Fetch::AsNeeded);
    ASSERT_TRUE(data) << error.message.toStdString();
    ASSERT_TRUE(data->hasRow(0));
    ASSERT_TRUE(data->pending) << "rows are still to be laid out";

    QElapsedTimer t;
    t.start();
    bool saved = false;
    {
        db::Transaction tx(program);
        ASSERT_TRUE(tx.ok()) << db::firstErrorText(*program).toStdString();
        ASSERT_TRUE(program->execute(QStringLiteral("UPDATE tblCompany SET City = ?"), {QStringLiteral("Springfield")}));
        saved = tx.commit();
    }
    EXPECT_TRUE(saved) << db::firstErrorText(*program).toStdString();
    // The save must commit within one second, which is shorter than the busy wait a held file
    // would cause.
    EXPECT_LT(t.elapsed(), 1000) << "the save waited for the report";
    // The preview still lays out every row afterwards.
    EXPECT_TRUE(data->hasRow(2999));
    EXPECT_FALSE(data->hasRow(3000));
}
