// The upgrade engine on files of each older release: the resulting schema and
// catalogue, the back-fills, a second run, a failing step and the backup.
#include "data/connection.h"
#include "data/password.h"
#include "data/schema.h"
#include "tests/support/casename.h"
#include "tests/upgrade/fixtures.h"
#include "tests/upgrade/workspace.h"
#include "upgrade/upgrader.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace upgrade_fixtures;
using upgrade::Upgrader;
using upgrade::UpgradeResult;

namespace {

// The catalogue tables compared row for row, in insertion order, between an upgraded file and a
// newly created one.
const QStringList kCatalogue = {QStringLiteral("tblReports"), QStringLiteral("tblReportGroup"),
                                QStringLiteral("tblCodeDscr"), QStringLiteral("tblModuleScreenCodes"),
                                QStringLiteral("tblScreens"), QStringLiteral("tblType")};

// Prefixes every row with its table name and reads rows by rowid. Rows must therefore match in
// content, and the order they were inserted, not just as a set.
QStringList catalogueRows(const QString &path)
{
    QStringList out;
    for (const QString &t : kCatalogue)
        for (const QString &r : rows(path, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)))
            out << t + QLatin1Char(':') + r;
    return out;
}

// Raw file bytes, or an empty array when the file cannot be opened. Used to prove a file was not
// touched at all.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits the log on CR LF. A log ending in CR LF yields a final empty element, which first() and
// contains() checks never match.
QStringList logLines(const UpgradeResult &r) { return r.logText.split(QStringLiteral("\r\n")); }

// Counts lines that contain the fragment anywhere, so a fragment can match lines with different
// prefixes or suffixes.
int countLines(const UpgradeResult &r, const QString &fragment)
{
    int n = 0;
    for (const QString &l : logLines(r))
        if (l.contains(fragment)) ++n;
    return n;
}

class UpgradeTest : public ::testing::Test {
protected:
    // Writes the chosen older release into the workspace. A failure is recorded as a test failure
    // with the fixture's reason, but the path is still returned.
    QString makeRelease(Release release, const QString &name = QStringLiteral("Old.mde"))
    {
        const QString path = ws.path(name);
        QString error;
        EXPECT_TRUE(writeRelease(path, release, &error)) << error.toStdString();
        return path;
    }
    // Creates the reference database once per test and reuses it on later calls. Several
    // comparisons in one test therefore read the same file.
    QString freshFile()
    {
        const QString path = ws.path(QStringLiteral("Fresh.mde"));
        if (!QFile::exists(path)) {
            QString error;
            EXPECT_TRUE(schema::createDatabase(path, QStringLiteral("pw"), &error)) << error.toStdString();
        }
        return path;
    }
    Workspace ws;
};

// Parameterised over the three older releases by the INSTANTIATE_TEST_SUITE_P below.
class EachRelease : public UpgradeTest, public ::testing::WithParamInterface<Release> {};

TEST_P(EachRelease, EndsEqualToANewDatabaseWithItsBackupUntouched)
{
    const QString path = makeRelease(GetParam());
    const QStringList before = contentSignature(path);
    // Guards against a fixture that wrote almost nothing, which would make the backup comparison
    // prove little.
    ASSERT_GT(before.size(), 100);

    const UpgradeResult r = Upgrader().run(path);

    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    const QStringList fresh = schemaSignature(freshFile());
    ASSERT_GT(fresh.size(), 150);
    EXPECT_EQ(schemaSignature(path), fresh);
    // 23 + 39 + 4 + 21 + 14 + 4 = 105 rows across the six catalogue tables. Pinning the size stops
    // two empty catalogues from passing as equal.
    ASSERT_EQ(catalogueRows(freshFile()).size(), 23 + 39 + 4 + 21 + 14 + 4);
    EXPECT_EQ(catalogueRows(path), catalogueRows(freshFile()));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT VersionId FROM tblVersion")), QStringList{QStringLiteral("1.4.0")});
    // The backup must hold the file's content exactly as it was before the run.
    EXPECT_EQ(contentSignature(Upgrader::backupPath(path)), before);
    EXPECT_EQ(scalar(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Every line ends CR LF; no bare line feeds.
    EXPECT_TRUE(r.logText.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(r.logText.count(QLatin1Char('\n')), r.logText.count(QStringLiteral("\r\n")));
}

// Gives each instance a readable name; the default branch covers Release::R13.
INSTANTIATE_TEST_SUITE_P(Releases, EachRelease,
                         ::testing::Values(Release::Before1269, Release::R1269, Release::R13),
                         [](const auto &info) {
                             switch (info.param) {
                             case Release::Before1269: return std::string("Before1269");
                             case Release::R1269: return std::string("R1269");
                             default: return std::string("R13");
                             }
                         });

TEST_F(UpgradeTest, OldestReleaseGetsPlaceholdersSupervisorsAndDates)
{
    const QString path = makeRelease(Release::Before1269);
    const UpgradeResult r = Upgrader().run(path);
    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
    const QStringList log = logLines(r);

    // Department 9000000 was taken, so its placeholder takes the next id.
    EXPECT_TRUE(log.contains(QStringLiteral("tblEmployeePublic: Inserted NONE row with ID 9000000")));
    // In this fixture 9000000 is already used in tblDepartment, so the department placeholder
    // moves to 9000001 while the other two tables get 9000000.
    EXPECT_TRUE(log.contains(QStringLiteral("tblDepartment: Inserted NONE row with ID 9000001")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblJobTitle: Inserted NONE row with ID 9000000")));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT DepartmentID FROM tblDepartment WHERE DepartmentName = 'NONE'")),
              QStringList{QStringLiteral("9000001")});

    // Null and empty supervisors point at NONE; any other value is left; NONE has none.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT EmployeeID, SupervisorID FROM tblEmployeePublic ORDER BY EmployeeID")),
              (QStringList{"9000000|<null>", "E1|9000000", "E2|9000000", "E3|NOSUCH", "E4|E1", "E5|9000000"}));
    // Only null or empty supervisors are fixed. E3's dangling 'NOSUCH' and E4's real supervisor
    // stay, and the placeholder row itself keeps a null supervisor.
    EXPECT_TRUE(log.contains(QStringLiteral("tblEmployeePublic: Added supervisor for employee E2")));

    // Each record from its own date; month end clamped; 1500 months count as 1200;
    // a record whose procedure is gone stays empty.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT EmployeeID, ProcedureID, CertifiedDate, RenewalDate "
                                        "FROM tblTrainingDetail ORDER BY TrainingDetailID")),
              (QStringList{"E1|P1|2004-01-31|2004-02-29", "E2|PBIG|2004-01-31|2104-01-31",
                           "E3|GONE|2005-06-01|<null>", "E4|P12|2010-01-15|2011-01-15",
                           "E4|P12|2011-02-20|2012-02-20", "E4|P12|2012-03-25|2013-03-25",
                           "E5|P0|2008-08-08|2008-08-08"}));
    // Worked dates from the rows above: 2004-01-31 plus one month clamps to 2004-02-29 (a leap
    // year). 1500 months are capped at 1200, so 2004-01-31 becomes 2104-01-31. A zero-month
    // procedure gives the certified date itself. A record whose procedure is gone stays null.
    EXPECT_TRUE(log.contains(QStringLiteral("Updated RenewalDate in tblTrainingDetail for Employee E1")));
    // Trainer expiry dates follow the same rules, read in insertion order; E1's qualification for
    // the missing procedure stays null.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT TrainerID, ProcedureID, ExpDate FROM tblTrainerQualifcation "
                                        "ORDER BY rowid")),
              (QStringList{"E4|P12|2011-05-15", "E1|P1|2003-03-01", "E1|GONE|<null>"}));
    EXPECT_TRUE(log.contains(QStringLiteral("Updated ExpirationDate in tblTrainerQualifcation for Trainer E4")));

    // Report corrections: a missing report is only a warning; a site report is dumped and gone.
    EXPECT_TRUE(log.contains(QStringLiteral("tblReports: Changed reportName to Training Renewal - All Employees "
                                            "and fileName to renewal.rpt for Report QTR004")));
    // A report named in the corrections but absent from the file gives only a warning line, and
    // the run still succeeds.
    EXPECT_TRUE(log.contains(QStringLiteral("tblReports: Report QEM002 does not exists")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblReportGroup: Added QTR004, QCOTDE")));
    // The site-added report and its report-group row are written to the log as Record lines before
    // being removed; the count below confirms the removal.
    EXPECT_TRUE(log.contains(QStringLiteral("tblReports: Record (ZZ001, Site Report, site.rpt)")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblReportGroup: Record (ZZ001, QEMTEP)")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblCodeDscr: ProcedureType, E, External, 2,  - created")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblReports: QCO002, List of Job Titles  , Jobtitle.rpt - created")));
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM tblReports WHERE ReportId = 'ZZ001'")).toInt(), 0);

    // Schema lines.
    EXPECT_TRUE(log.contains(QStringLiteral("tblJobTitle: Resized column SalaryRange to 30 characters")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblTrainingDetail: Added column RenewalDate of type DATE")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblTrainersOther: Added column ActiveToDate of type DATE")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblVersion: Created table")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblVersion: Updated Version Id")));

    // Clear passwords became hashes; the log names the users only.
    EXPECT_TRUE(password::verify(scalar(path, QStringLiteral("SELECT Password FROM tblUsers WHERE Username = 'dbo'"))
                                     .toString(),
                                 QStringLiteral("secret")));
    // The user name holds a quote and is bound as a parameter, so the lookup reaches the row
    // without escaping it in SQL text.
    EXPECT_TRUE(password::verify(scalar(path, QStringLiteral("SELECT Password FROM tblUsers WHERE Username = ?"),
                                        {QStringLiteral("O'Hara")}).toString(),
                                 QStringLiteral("pa'ss")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblUsers: Stored the password of user O'Hara as a hash")));
    // The log names users only: neither clear password nor any stored hash text may appear in it.
    EXPECT_FALSE(r.logText.contains(QStringLiteral("secret")));
    EXPECT_FALSE(r.logText.contains(QStringLiteral("pa'ss")));
    EXPECT_FALSE(r.logText.contains(QStringLiteral("$argon2")));
}

// A key stored with a byte that is not UTF-8 (a Windows-encoded import) is
// bound as read: her row gets its supervisor, and the log names her by her bytes.
TEST_F(UpgradeTest, ASupervisorFixUpReachesAKeyStoredWithBytesThatAreNotUtf8)
{
    const QString path = makeRelease(Release::Before1269);
    // The key and last name are stored as text built from raw bytes that are not valid UTF-8. The
    // upgrade has to match such a key exactly as stored.
    ASSERT_TRUE(exec(path, {QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, "
                                           "DepartmentID, JobTitleID) VALUES (CAST(X'4DFC3031' AS TEXT), 'Jo', '', "
                                           "CAST(X'4DFC6C6C6572' AS TEXT), 'D1', 'J1')")}));
    const UpgradeResult r = Upgrader().run(path);
    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
    // quote() shows the stored value as an SQL literal, so the check also confirms it was stored
    // as text.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT quote(SupervisorID) FROM tblEmployeePublic "
                                        "WHERE EmployeeID = CAST(X'4DFC3031' AS TEXT)")),
              QStringList{QStringLiteral("'9000000'")});
    // The log line shows the key as a hex blob literal rather than as decoded text.
    EXPECT_TRUE(logLines(r).contains(QStringLiteral("tblEmployeePublic: Added supervisor for employee X'4DFC3031'")))
        << r.logText.toStdString();
}

// A fix-up that changed no row says so and fails the run; it never logs what was only meant.
TEST_F(UpgradeTest, AFixUpThatChangesNoRowIsReportedAsAFailure)
{
    const QString path = makeRelease(Release::Before1269);
    // RAISE(IGNORE) makes the update of E2's row skip silently: the statement succeeds but changes
    // no row, which the upgrade must treat as a failure.
    ASSERT_TRUE(exec(path, {QStringLiteral("CREATE TRIGGER keep_e2 BEFORE UPDATE OF SupervisorID ON tblEmployeePublic "
                                           "WHEN old.EmployeeID = 'E2' BEGIN SELECT RAISE(IGNORE); END")}));
    const QByteArray before = bytes(path);
    const UpgradeResult r = Upgrader().run(path);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(countLines(r, QStringLiteral("tblEmployeePublic: Could not add a supervisor for employee E2: "
                                           "no row was changed")), 1)
        << r.logText.toStdString();
    EXPECT_EQ(countLines(r, QStringLiteral("Added supervisor for employee E2")), 0);
    // The failure undoes the whole run, so the file bytes match those taken before it.
    EXPECT_EQ(bytes(path), before);
}

TEST_F(UpgradeTest, Release13KeepsWhatItHasAndFillsTheRest)
{
    const QString path = makeRelease(Release::R13);
    const UpgradeResult r = Upgrader().run(path);
    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();

    // The release 1.3 fixture already has a NONE row in each of the three placeholder tables,
    // giving three "already exists" lines.
    EXPECT_EQ(countLines(r, QStringLiteral("None Row already exists")), 3);
    EXPECT_EQ(countLines(r, QStringLiteral("tblEmployeePublic: No Employees without Supervisors")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblReports: Report QEM002 already updated")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblTrainingDetail: Column RenewalDate already exists")), 1);
    // E4's existing renewal date 2099-12-31 is kept as is; only the records without one get a
    // computed date.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT CertifiedDate, RenewalDate FROM tblTrainingDetail "
                                        "WHERE EmployeeID = 'E4' ORDER BY CertifiedDate")),
              (QStringList{"2009-09-09|2099-12-31", "2010-01-15|2011-01-15", "2011-02-20|2012-02-20",
                           "2012-03-25|2013-03-25"}));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT VersionId FROM tblVersion")), QStringList{QStringLiteral("1.4.0")});
}

TEST_F(UpgradeTest, AFileAlreadyUpgradedIsLeftAloneWithItsBackup)
{
    const QString path = makeRelease(Release::R1269);
    const QStringList original = contentSignature(path);
    ASSERT_TRUE(Upgrader().run(path).succeeded);
    const QByteArray upgraded = bytes(path);
    const QByteArray backup = bytes(Upgrader::backupPath(path));
    EXPECT_EQ(contentSignature(Upgrader::backupPath(path)), original);

    // A second run on the upgraded file succeeds without changing it. It reports the current
    // version and writes no new backup, so the backup from the first run stays byte for byte.
    const UpgradeResult r = Upgrader().run(path);
    EXPECT_TRUE(r.succeeded) << r.logText.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("The database is already at version 1.4.0. It has not been changed."));
    EXPECT_EQ(logLines(r).first(), QStringLiteral("tblVersion: Database already at version 1.4.0, not updated again"));
    EXPECT_TRUE(r.backupFile.isEmpty());
    EXPECT_EQ(bytes(path), upgraded);
    EXPECT_EQ(bytes(Upgrader::backupPath(path)), backup);
}

TEST_F(UpgradeTest, AnEarlierBackupOfAnotherReleaseIsKept)
{
    // kept says whether an earlier .bak must survive. Per the notes, only a backup of the same
    // release is taken as a retry and overwritten.
    struct Case { const char *name; Release file; Release earlier; bool kept; };
    const Case cases[] = {
        {"another release", Release::R13, Release::R1269, true},
        {"the same release", Release::R13, Release::R13, false},   // a retry after a failed run
        {"both unversioned", Release::R1269, Release::Before1269, true},   // cannot tell: kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeRelease(c.file, QLatin1String(c.name) + QStringLiteral(".mde"));
        const QStringList original = contentSignature(path);
        const QString bak = Upgrader::backupPath(path);
        QString error;
        ASSERT_TRUE(writeRelease(bak, c.earlier, &error)) << error.toStdString();
        // The marker table makes the earlier backup differ from anything the upgrade would write,
        // so an overwrite shows in the bytes.
        ASSERT_TRUE(exec(bak, {QStringLiteral("CREATE TABLE marker (x)")}));
        const QByteArray earlier = bytes(bak);

        const UpgradeResult r = Upgrader().run(path);
        ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
        if (c.kept) {
            EXPECT_EQ(bytes(bak), earlier);
            // When the earlier backup is kept, the new copy goes to path + ".1.bak" and the first
            // log line names both files.
            EXPECT_EQ(r.backupFile.toStdString(), (path + QStringLiteral(".1.bak")).toStdString());
            EXPECT_EQ(logLines(r).first().toStdString(),
                      (QStringLiteral("Backup copy written to ") + r.backupFile + QStringLiteral(" (the earlier backup ") +
                       bak + QStringLiteral(" was kept)")).toStdString());
        } else {
            EXPECT_EQ(r.backupFile.toStdString(), bak.toStdString());
            EXPECT_EQ(logLines(r).first().toStdString(), (QStringLiteral("Backup copy written to ") + bak).toStdString());
        }
        // Whichever file took the backup, it holds the original content of the upgraded file.
        EXPECT_EQ(contentSignature(r.backupFile), original);
    }
}

TEST_F(UpgradeTest, CopiesLeftByAnInterruptedRunAreRemoved)
{
    const QString path = makeRelease(Release::R13);
    // Left-over copies named like the upgrade's own temporaries are removed. A .bak.tmp whose
    // middle part is not a backup number is left in place.
    const QStringList left = {path + QStringLiteral(".bak.tmp"), path + QStringLiteral(".2.bak.tmp")};
    const QString notOurs = path + QStringLiteral(".notes.bak.tmp");
    for (const QString &f : left + QStringList{notOurs}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a copy");
    }
    ASSERT_TRUE(Upgrader().run(path).succeeded);
    for (const QString &f : left) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFile::exists(notOurs));
}

TEST_F(UpgradeTest, NewFilesAndBackupsAreNoWiderThanTheirOriginal)
{
    const QString fresh = freshFile();
    // A newly created database is readable and writable by its owner only.
    EXPECT_EQ(QFile::permissions(fresh), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    struct Case { const char *name; QFile::Permissions mode; };
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const Case cases[] = {
        {"owner only", ownerOnly},
        {"group may read", ownerOnly | QFile::ReadGroup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeRelease(Release::R13, QLatin1String(c.name) + QStringLiteral(".mde"));
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        const UpgradeResult r = Upgrader().run(path);
        ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
        // The backup and the upgraded file keep the original's mode exactly. The group-read case
        // shows the mode is neither widened nor narrowed.
        EXPECT_EQ(QFile::permissions(r.backupFile), c.mode);
        EXPECT_EQ(QFile::permissions(path), c.mode);
    }
}

TEST_F(UpgradeTest, AFailingStepLeavesTheFileExactlyAsItWas)
{
    const QString path = makeRelease(Release::R1269);
    // The trigger refuses every insert into tblType, so the run fails after earlier catalogue
    // steps have already run in the same transaction.
    ASSERT_TRUE(exec(path, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblType "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    const QByteArray before = bytes(path);
    const QStringList content = contentSignature(path);

    const UpgradeResult r = Upgrader().run(path);

    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(bytes(path), before);   // no half-emptied catalogue, no version stamp
    const QStringList log = logLines(r);
    // Finds the failing statement's log line; the two lines after it must be the stop notice,
    // naming the trigger's message, and the undo notice.
    const int failed = log.indexOf(QStringLiteral("Database not updated: Error Executing SQL Statement: "
                                                  "INSERT INTO tblType (Type, Description) VALUES ('I', 'Internal')"));
    ASSERT_GE(failed, 0) << r.logText.toStdString();
    // The run stops there: what follows says so, and nothing else ran.
    EXPECT_EQ(log.mid(failed + 1, 2),
              (QStringList{QStringLiteral("Database not updated: the update stopped at the error above (refused)"),
                           QStringLiteral("Database not updated: every change of this run was undone. "
                                          "The database file is as it was before this run.")}));
    EXPECT_EQ(countLines(r, QStringLiteral("Error Executing SQL Statement")), 1);
    // No tblVersion line means the run stopped before the version step.
    EXPECT_EQ(countLines(r, QStringLiteral("tblVersion")), 0);
    EXPECT_TRUE(r.message.contains(QStringLiteral("as it was before")));
    // The backup is written before any step runs, so it exists and matches the original even
    // though the run failed.
    EXPECT_EQ(contentSignature(Upgrader::backupPath(path)), content);
}

// A full disk (the upgrade's file may not grow past a limit) at several
// moments of the run: the file is either untouched or fully upgraded.
TEST_F(UpgradeTest, AFullDiskLeavesTheUntouchedOrTheFullyUpgradedFile)
{
    // Enough rows that the back-fills make the file grow step by step.
    const QString original = ws.path(QStringLiteral("Original.mde"));
    QString error;
    // 100 employees and 1500 training records, enough for the back-fills to grow the file over
    // several pages.
    ASSERT_TRUE(writeLarge(original, 100, 1500, &error)) << error.toStdString();
    const QString reference = ws.path(QStringLiteral("Reference.mde"));
    ASSERT_TRUE(QFile::copy(original, reference));
    ASSERT_TRUE(Upgrader().run(reference).succeeded);
    // Only the schema is compared with the reference, because password hashes differ from run to
    // run.
    const QStringList upgraded = schemaSignature(reference);   // password hashes differ run by run
    const QString kUndated = QStringLiteral("SELECT count(*) FROM tblTrainingDetail WHERE RenewalDate IS NULL");

    const int pages = scalar(original, QStringLiteral("PRAGMA page_count")).toInt();
    // Pages the upgrade adds. For example, a growth of 9 gives extra limits of 0, 3, 6, 8 and 29
    // pages beyond the original's count.
    const int growth = scalar(reference, QStringLiteral("PRAGMA page_count")).toInt() - pages;
    ASSERT_GE(growth, 6);
    int failures = 0;
    bool upgradedOnce = false;
    for (int extra : {0, growth / 3, 2 * growth / 3, growth - 1, growth + 20}) {
        SCOPED_TRACE(extra);
        const QString path = ws.path(QStringLiteral("Full%1.mde").arg(extra));
        ASSERT_TRUE(QFile::copy(original, path));
        const QByteArray before = bytes(path);
        Upgrader upgrader;
        // prepareConnection lets the test cap the upgrade's own connection at pages + extra before
        // the run starts.
        upgrader.prepareConnection = [&](db::Connection &conn) {
            conn.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + extra));
        };
        const UpgradeResult r = upgrader.run(path);
        // Where the limit bites depends on page use, so either outcome is allowed. Each outcome
        // must be complete: fully upgraded with matching back-fills, or the original bytes.
        if (r.succeeded) {
            upgradedOnce = true;
            EXPECT_EQ(schemaSignature(path), upgraded);
            EXPECT_EQ(rows(path, QStringLiteral("SELECT VersionId FROM tblVersion")), QStringList{QStringLiteral("1.4.0")});
            EXPECT_EQ(rows(path, kUndated), rows(reference, kUndated));
            EXPECT_TRUE(r.message.isEmpty());
        } else {
            ++failures;
            EXPECT_EQ(bytes(path), before);
            EXPECT_TRUE(r.logText.contains(QStringLiteral("database or disk is full"))) << r.logText.toStdString();
            EXPECT_TRUE(r.logText.endsWith(QStringLiteral("The database file is as it was before this run.\r\n")));
            EXPECT_TRUE(r.message.contains(QStringLiteral("as it was before")));
            // On failure the backup still holds the original content.
            EXPECT_EQ(contentSignature(r.backupFile), contentSignature(original));
        }
    }
    // Most of the limits below the full growth must fail, and the one with 20 spare pages must let
    // the upgrade through.
    EXPECT_GE(failures, 3);
    EXPECT_TRUE(upgradedOnce);
}

TEST_F(UpgradeTest, PlaceholderSearchStopsAtTheFirstFailedInsert)
{
    const QString path = makeRelease(Release::Before1269);
    // Refusing every job-title insert checks that the search for a free placeholder id stops at
    // the first failure instead of retrying further ids.
    ASSERT_TRUE(exec(path, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblJobTitle "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    const UpgradeResult r = Upgrader().run(path);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(countLines(r, QStringLiteral("INSERT INTO tblJobTitle")), 1);
}

TEST_F(UpgradeTest, VersionTableEndsWithOneOrEveryRowAtTheNewVersion)
{
    struct Case { const char *name; QStringList setup; QStringList expected; };
    // An empty version table gets a single row. With several rows, every row is stamped, and the
    // log still has one "Updated Version Id" line.
    const Case cases[] = {
        {"empty", {"DELETE FROM tblVersion"}, {"1.4.0"}},
        {"several", {"INSERT INTO tblVersion VALUES ('1.2'), ('1.3.1')"}, {"1.4.0", "1.4.0", "1.4.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeRelease(Release::R13, QLatin1String(c.name) + QStringLiteral(".mde"));
        ASSERT_TRUE(exec(path, c.setup));
        const UpgradeResult r = Upgrader().run(path);
        EXPECT_TRUE(r.succeeded) << r.logText.toStdString();
        EXPECT_EQ(rows(path, QStringLiteral("SELECT VersionId FROM tblVersion")), c.expected);
        EXPECT_EQ(countLines(r, QStringLiteral("tblVersion: Updated Version Id")), 1);
    }
}

TEST_F(UpgradeTest, ALockedFileIsReportedAndLogged)
{
    const QString path = makeRelease(Release::R13);
    db::ConnectionPtr holder = db::Connection::open(path, nullptr);
    ASSERT_TRUE(holder);
    // The holder keeps an exclusive lock, so the upgrade cannot start its own write and gives up
    // after its busy wait.
    ASSERT_TRUE(holder->execute(QStringLiteral("BEGIN EXCLUSIVE")));

    const UpgradeResult r = Upgrader().run(path);   // waits out the busy timeout

    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.message.toStdString(), "The selected Database is in use by another program (database is locked). "
                                       "Please try again once it is free.");
    EXPECT_EQ(r.logText, r.message);
    // No backup is made when the file cannot be locked for the upgrade.
    EXPECT_FALSE(QFile::exists(Upgrader::backupPath(path)));
    // Releases the lock so the workspace can be cleaned up.
    holder->execute(QStringLiteral("ROLLBACK"));
}

TEST_F(UpgradeTest, NothingChangesWhenTheBackupCannotBeMade)
{
    const QString path = makeRelease(Release::R1269);
    // A folder at the backup's temporary copy name blocks the copy. The run must stop before
    // changing anything and must leave the folder in place.
    const QString tmp = Upgrader::backupPath(path) + QStringLiteral(".tmp");
    ASSERT_TRUE(QDir().mkdir(tmp));   // a folder in the copy's way
    const QStringList before = contentSignature(path);

    const UpgradeResult r = Upgrader().run(path);

    EXPECT_FALSE(r.succeeded);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Unable to make the backup copy "))) << r.message.toStdString();
    EXPECT_EQ(r.logText, r.message);
    EXPECT_EQ(contentSignature(path), before);
    EXPECT_FALSE(QFile::exists(Upgrader::backupPath(path)));
    EXPECT_TRUE(QFileInfo(tmp).isDir());   // not ours to remove
}

// The upgrade's message when run by a user without the superuser's rights (the
// tests may run as the superuser, who may write any file): a child process
// drops to the unprivileged user "nobody" first.
QString messageAsOrdinaryUser(const QString &path)
{
    // Forks a child that drops its group and user ids when running as root, runs the upgrade and
    // writes the message into a pipe. The parent reads to the end and returns the text only if the
    // child exited with 0. Exit 2 means dropping privileges failed; exit 3 means a short write.
    int fds[2];
    if (::pipe(fds) != 0) return QStringLiteral("<no pipe>");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const QByteArray text = Upgrader().run(path).message.toUtf8();
        const bool written = ::write(fds[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    QByteArray text;
    char buf[512];
    // read returns 0 once the child's write end is closed at its exit. The parent closed its own
    // copy first, so the loop cannot wait forever.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, int(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(text) : QStringLiteral("<child failed>");
}

TEST_F(UpgradeTest, AReadOnlyFileIsSaidToBeReadOnlyAndLeftAlone)
{
    const QString path = makeRelease(Release::R1269);
    // The folder is opened to everyone, so only the file's own read-only mode keeps the
    // unprivileged child from writing.
    ASSERT_TRUE(QFile::setPermissions(ws.folder(), QFileDevice::Permissions(0x7777)));   // anyone may write here
    // The file is readable by owner, group and others, and writable by none.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = bytes(path);

    EXPECT_EQ(messageAsOrdinaryUser(path).toStdString(),
              "The selected Database is read-only: it cannot be updated. It has not been changed.");
    EXPECT_EQ(bytes(path), before);
    EXPECT_FALSE(QFile::exists(Upgrader::backupPath(path)));
}

// A file of a later release is not brought "back" to this one: its version
// row and its newer catalogue rows stay as they are.
TEST_F(UpgradeTest, AFileOfALaterReleaseIsRefusedUntouched)
{
    // " 1.4.1 " carries blanks around it. The file name and the expected message both use the
    // trimmed text, so the refusal is expected to name the version without blanks.
    for (const char *later : {"1.5.0", "2.0", " 1.4.1 "}) {
        SCOPED_TRACE(later);
        const QString path = ws.path(QStringLiteral("Later%1.mde").arg(QString::fromLatin1(later).trimmed()));
        QString error;
        ASSERT_TRUE(schema::createDatabase(path, QStringLiteral("pw"), &error)) << error.toStdString();
        ASSERT_TRUE(exec(path, {QStringLiteral("UPDATE tblVersion SET VersionId = '%1'").arg(QLatin1String(later)),
                                QStringLiteral("INSERT INTO tblReports (ReportId, ReportName, FileName) "
                                               "VALUES ('QZZ001', 'A later report', 'later.rpt')")}));
        const QByteArray before = bytes(path);

        const UpgradeResult r = Upgrader().run(path);

        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.message.toStdString(),
                  "The selected Database belongs to a later release (version " + QString::fromLatin1(later).trimmed().toStdString() +
                      ") than this program. It has not been changed.");
        EXPECT_EQ(r.logText, r.message);
        EXPECT_EQ(bytes(path), before);
        EXPECT_FALSE(QFile::exists(Upgrader::backupPath(path)));
    }
}


// Which version texts the upgrade takes for an older release. Anything it
// cannot place (not wholly a release number) is refused, naming its version,
// and the file stays byte for byte; this release's number written otherwise
// is this release, as log-on reads it.
enum class Verdict { Upgraded, Current, Later, Unplaced };

struct VersionText {
    const char *name;
    // A null QVariant is inserted as SQL NULL; any other value is inserted as quoted text.
    QVariantList rows;   // the tblVersion rows as another tool left them
    Verdict verdict;
    // Empty for verdicts that name no version.
    const char *named;   // the version the refusal names
};

class VersionTexts : public UpgradeTest, public ::testing::WithParamInterface<VersionText> {};

TEST_P(VersionTexts, OnlyAnOlderReleaseIsUpgraded)
{
    const VersionText c = GetParam();
    const QString path = makeRelease(Release::R13);
    QStringList setup{QStringLiteral("DELETE FROM tblVersion")};
    // Builds one INSERT per row, with text quoted verbatim. None of the fixture texts holds a
    // quote, so plain quoting is enough here.
    for (const QVariant &v : c.rows)
        setup << QStringLiteral("INSERT INTO tblVersion (VersionId) VALUES (%1)")
                     .arg(v.isNull() ? QStringLiteral("NULL")
                                     : QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    ASSERT_TRUE(exec(path, setup));
    const QByteArray before = bytes(path);

    const UpgradeResult r = Upgrader().run(path);

    // Each verdict returns early after its own checks. Refusals fall through to the shared checks:
    // an unchanged file, no backup, and a log equal to the message.
    if (c.verdict == Verdict::Upgraded) {
        ASSERT_TRUE(r.succeeded) << r.message.toStdString() << r.logText.toStdString();
        EXPECT_TRUE(r.message.isEmpty());
        EXPECT_EQ(rows(path, QStringLiteral("SELECT DISTINCT VersionId FROM tblVersion")),
                  QStringList{QStringLiteral("1.4.0")});
        return;
    }
    if (c.verdict == Verdict::Current) {
        EXPECT_EQ(r.message, QStringLiteral("The database is already at version 1.4.0. It has not been changed."));
        EXPECT_EQ(bytes(path), before);
        return;
    }
    const std::string named = c.named;
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.message.toStdString(),
              c.verdict == Verdict::Later
                  ? "The selected Database belongs to a later release (version " + named +
                        ") than this program. It has not been changed."
                  : "The selected Database holds a version this program cannot place (version " + named +
                        "). It has not been changed.");
    EXPECT_EQ(r.logText, r.message);
    EXPECT_EQ(bytes(path), before);
    EXPECT_FALSE(QFile::exists(Upgrader::backupPath(path)));
}

// Worked cases: 1.3.99999999999 is older, but 1.4.99999999999 is later, even though the revision
// does not fit an int. Empty text and null count as older. 01.4.00 counts as the current release.
// A refusal names the offending row even when an older row sits beside it.
INSTANTIATE_TEST_SUITE_P(Upgrade, VersionTexts, ::testing::Values(
    VersionText{"Release13", {QStringLiteral("1.3.0")}, Verdict::Upgraded, ""},
    VersionText{"Release13Short", {QStringLiteral("1.3")}, Verdict::Upgraded, ""},
    VersionText{"Release1269", {QStringLiteral("1.2.69")}, Verdict::Upgraded, ""},
    VersionText{"Blanks", {QStringLiteral(" 1.3.0 ")}, Verdict::Upgraded, ""},
    VersionText{"LeadingZeros", {QStringLiteral("01.03.00")}, Verdict::Upgraded, ""},
    VersionText{"LongRevisionOfAnOlderRelease", {QStringLiteral("1.3.99999999999")}, Verdict::Upgraded, ""},
    VersionText{"EmptyText", {QStringLiteral("")}, Verdict::Upgraded, ""},
    VersionText{"Null", {QVariant()}, Verdict::Upgraded, ""},
    VersionText{"OlderBesideCurrent", {QStringLiteral("1.3.0"), QStringLiteral("1.4.0")}, Verdict::Upgraded, ""},
    VersionText{"RevisionBeyondInt", {QStringLiteral("1.4.99999999999")}, Verdict::Later, "1.4.99999999999"},
    VersionText{"MajorBeyondInt", {QStringLiteral("99999999999.0")}, Verdict::Later, "99999999999.0"},
    VersionText{"LaterBesideOlder", {QStringLiteral("1.3.0"), QStringLiteral("1.5")}, Verdict::Later, "1.5"},
    VersionText{"Prefixed", {QStringLiteral("v2.0")}, Verdict::Unplaced, "v2.0"},
    VersionText{"PrefixedOlder", {QStringLiteral("v1.3")}, Verdict::Unplaced, "v1.3"},
    VersionText{"TextRevision", {QStringLiteral("1.4.x")}, Verdict::Unplaced, "1.4.x"},
    VersionText{"Suffixed", {QStringLiteral("1.3.0-beta")}, Verdict::Unplaced, "1.3.0-beta"},
    VersionText{"EmptyPart", {QStringLiteral("1..3")}, Verdict::Unplaced, "1..3"},
    VersionText{"TrailingPoint", {QStringLiteral("1.3.")}, Verdict::Unplaced, "1.3."},
    VersionText{"Signed", {QStringLiteral("-1.3")}, Verdict::Unplaced, "-1.3"},
    VersionText{"InnerBlank", {QStringLiteral("1. 3")}, Verdict::Unplaced, "1. 3"},
    VersionText{"Comma", {QStringLiteral("1,3")}, Verdict::Unplaced, "1,3"},
    VersionText{"WideDigits", {QString::fromUtf8("\xef\xbc\x91.\xef\xbc\x93")}, Verdict::Unplaced, "\xef\xbc\x91.\xef\xbc\x93"},
    VersionText{"CurrentWrittenShort", {QStringLiteral("1.4")}, Verdict::Current, ""},
    VersionText{"CurrentWithZeros", {QStringLiteral("01.4.00")}, Verdict::Current, ""},
    VersionText{"UnplacedBesideOlder", {QStringLiteral("1.3.0"), QStringLiteral("v2.0")}, Verdict::Unplaced, "v2.0"}),
    testsupport::CaseName());

} // namespace
