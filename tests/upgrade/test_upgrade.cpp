// The upgrade engine on files of each older release: the resulting schema and
// catalogue, the back-fills, a second run, a failing step and the backup.
#include "common/password.h"
#include "common/schema.h"
#include "tests/upgrade/fixtures.h"
#include "tests/upgrade/workspace.h"
#include "upgrade/upgrader.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace upgrade_fixtures;
using upgrade::Upgrader;
using upgrade::UpgradeResult;

namespace {

const QStringList kCatalogue = {QStringLiteral("tblReports"), QStringLiteral("tblReportGroup"),
                                QStringLiteral("tblCodeDscr"), QStringLiteral("tblModuleScreenCodes"),
                                QStringLiteral("tblScreens"), QStringLiteral("tblType")};

QStringList catalogueRows(const QString &path)
{
    QStringList out;
    for (const QString &t : kCatalogue)
        for (const QString &r : rows(path, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)))
            out << t + QLatin1Char(':') + r;
    return out;
}

QStringList logLines(const UpgradeResult &r) { return r.logText.split(QStringLiteral("\r\n")); }

int countLines(const UpgradeResult &r, const QString &fragment)
{
    int n = 0;
    for (const QString &l : logLines(r))
        if (l.contains(fragment)) ++n;
    return n;
}

class UpgradeTest : public ::testing::Test {
protected:
    QString makeRelease(Release release, const QString &name = QStringLiteral("Old.mde"))
    {
        const QString path = ws.path(name);
        QString error;
        EXPECT_TRUE(writeRelease(path, release, &error)) << error.toStdString();
        return path;
    }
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

class EachRelease : public UpgradeTest, public ::testing::WithParamInterface<Release> {};

TEST_P(EachRelease, EndsEqualToANewDatabaseWithItsBackupUntouched)
{
    const QString path = makeRelease(GetParam());
    const QStringList before = contentSignature(path);
    ASSERT_GT(before.size(), 100);

    const UpgradeResult r = Upgrader().run(path);

    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    const QStringList fresh = schemaSignature(freshFile());
    ASSERT_GT(fresh.size(), 150);
    EXPECT_EQ(schemaSignature(path), fresh);
    ASSERT_EQ(catalogueRows(freshFile()).size(), 23 + 39 + 4 + 21 + 14 + 4);
    EXPECT_EQ(catalogueRows(path), catalogueRows(freshFile()));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT VersionId FROM tblVersion")), QStringList{QStringLiteral("1.4.0")});
    EXPECT_EQ(contentSignature(Upgrader::backupPath(path)), before);
    EXPECT_EQ(scalar(path, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Every line ends CR LF; no bare line feeds.
    EXPECT_TRUE(r.logText.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(r.logText.count(QLatin1Char('\n')), r.logText.count(QStringLiteral("\r\n")));
}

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
    EXPECT_TRUE(log.contains(QStringLiteral("tblDepartment: Inserted NONE row with ID 9000001")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblJobTitle: Inserted NONE row with ID 9000000")));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT DepartmentID FROM tblDepartment WHERE DepartmentName = 'NONE'")),
              QStringList{QStringLiteral("9000001")});

    // Null and empty supervisors point at NONE; any other value is left; NONE has none.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT EmployeeID, SupervisorID FROM tblEmployeePublic ORDER BY EmployeeID")),
              (QStringList{"9000000|<null>", "E1|9000000", "E2|9000000", "E3|NOSUCH", "E4|E1", "E5|9000000"}));
    EXPECT_TRUE(log.contains(QStringLiteral("tblEmployeePublic: Added supervisor for employee E2")));

    // Each record from its own date; month end clamped; 1500 months count as 1200;
    // a record whose procedure is gone stays empty.
    EXPECT_EQ(rows(path, QStringLiteral("SELECT EmployeeID, ProcedureID, CertifiedDate, RenewalDate "
                                        "FROM tblTrainingDetail ORDER BY TrainingDetailID")),
              (QStringList{"E1|P1|2004-01-31|2004-02-29", "E2|PBIG|2004-01-31|2104-01-31",
                           "E3|GONE|2005-06-01|<null>", "E4|P12|2010-01-15|2011-01-15",
                           "E4|P12|2011-02-20|2012-02-20", "E4|P12|2012-03-25|2013-03-25",
                           "E5|P0|2008-08-08|2008-08-08"}));
    EXPECT_TRUE(log.contains(QStringLiteral("Updated RenewalDate in tblTrainingDetail for Employee E1")));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT TrainerID, ProcedureID, ExpDate FROM tblTrainerQualifcation "
                                        "ORDER BY rowid")),
              (QStringList{"E4|P12|2011-05-15", "E1|P1|2003-03-01", "E1|GONE|<null>"}));
    EXPECT_TRUE(log.contains(QStringLiteral("Updated ExpirationDate in tblTrainerQualifcation for Trainer E4")));

    // Report corrections: a missing report is only a warning; a site report is dumped and gone.
    EXPECT_TRUE(log.contains(QStringLiteral("tblReports: Changed reportName to Training Renewal - All Employees "
                                            "and fileName to renewal.rpt for Report QTR004")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblReports: Report QEM002 does not exists")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblReportGroup: Added QTR004, QCOTDE")));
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
    EXPECT_TRUE(password::verify(scalar(path, QStringLiteral("SELECT Password FROM tblUsers WHERE Username = ?"),
                                        {QStringLiteral("O'Hara")}).toString(),
                                 QStringLiteral("pa'ss")));
    EXPECT_TRUE(log.contains(QStringLiteral("tblUsers: Stored the password of user O'Hara as a hash")));
    EXPECT_FALSE(r.logText.contains(QStringLiteral("secret")));
    EXPECT_FALSE(r.logText.contains(QStringLiteral("pa'ss")));
    EXPECT_FALSE(r.logText.contains(QStringLiteral("$argon2")));
}

TEST_F(UpgradeTest, Release13KeepsWhatItHasAndFillsTheRest)
{
    const QString path = makeRelease(Release::R13);
    const UpgradeResult r = Upgrader().run(path);
    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();

    EXPECT_EQ(countLines(r, QStringLiteral("None Row already exists")), 3);
    EXPECT_EQ(countLines(r, QStringLiteral("tblEmployeePublic: No Employees without Supervisors")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblReports: Report QEM002 already updated")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblTrainingDetail: Column RenewalDate already exists")), 1);
    EXPECT_EQ(rows(path, QStringLiteral("SELECT CertifiedDate, RenewalDate FROM tblTrainingDetail "
                                        "WHERE EmployeeID = 'E4' ORDER BY CertifiedDate")),
              (QStringList{"2009-09-09|2099-12-31", "2010-01-15|2011-01-15", "2011-02-20|2012-02-20",
                           "2012-03-25|2013-03-25"}));
    EXPECT_EQ(rows(path, QStringLiteral("SELECT VersionId FROM tblVersion")), QStringList{QStringLiteral("1.4.0")});
}

TEST_F(UpgradeTest, SecondRunSucceedsWithItsAlreadyLinesAndANewBackup)
{
    const QString path = makeRelease(Release::R1269);
    ASSERT_TRUE(Upgrader().run(path).succeeded);
    const QStringList afterFirst = contentSignature(path);

    const UpgradeResult r = Upgrader().run(path);
    ASSERT_TRUE(r.succeeded) << r.logText.toStdString();
    EXPECT_EQ(countLines(r, QStringLiteral(": Column ")), 16);
    EXPECT_EQ(countLines(r, QStringLiteral("Resized column")), 10);
    for (const char *code : {"QCOTDE", "QEMTEP", "QPRTPR", "QTRTBE", "QTRTBG"})
        EXPECT_TRUE(logLines(r).contains(QStringLiteral("tblReportGroup: %1 Already exists").arg(QLatin1String(code))));
    EXPECT_EQ(countLines(r, QStringLiteral("None Row already exists")), 3);
    EXPECT_EQ(countLines(r, QStringLiteral("already updated")), 2);
    EXPECT_EQ(countLines(r, QStringLiteral("Updated RenewalDate")), 0);
    EXPECT_EQ(countLines(r, QStringLiteral("No records to update in tblTrainerQualifcation")), 0);
    EXPECT_EQ(countLines(r, QStringLiteral("tblUsers: No passwords stored in the clear")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblReportGroup - All Records Deleted")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblVersion: Updated Version Id")), 1);
    EXPECT_EQ(countLines(r, QStringLiteral("tblVersion: Created table")), 0);
    // The earlier backup was replaced by a copy of the once-upgraded file.
    EXPECT_EQ(contentSignature(Upgrader::backupPath(path)), afterFirst);
    EXPECT_EQ(contentSignature(path), afterFirst);
}

TEST_F(UpgradeTest, AFailingStepLeavesTheFileExactlyAsItWas)
{
    const QString path = makeRelease(Release::R1269);
    ASSERT_TRUE(exec(path, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblType "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    const QStringList before = contentSignature(path);

    const UpgradeResult r = Upgrader().run(path);

    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(contentSignature(path), before);   // no half-emptied catalogue, no version stamp
    const QStringList log = logLines(r);
    EXPECT_TRUE(log.contains(QStringLiteral("Database not updated: Error Executing SQL Statement: "
                                            "INSERT INTO tblType (Type, Description) VALUES ('I', 'Internal')")));
    EXPECT_EQ(countLines(r, QStringLiteral("Error Executing SQL Statement")), 4);
    // The later steps still ran and are logged.
    EXPECT_GT(log.indexOf(QStringLiteral("tblVersion: Updated Version Id")),
              log.indexOf(QStringLiteral("tblType - All Records Deleted")));
    EXPECT_TRUE(log.contains(QStringLiteral("Database not updated: every change of this run was undone")));
    EXPECT_EQ(contentSignature(Upgrader::backupPath(path)), before);
}

TEST_F(UpgradeTest, PlaceholderSearchStopsAtTheFirstFailedInsert)
{
    const QString path = makeRelease(Release::Before1269);
    ASSERT_TRUE(exec(path, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblJobTitle "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    const UpgradeResult r = Upgrader().run(path);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(countLines(r, QStringLiteral("INSERT INTO tblJobTitle")), 1);
}

TEST_F(UpgradeTest, VersionTableEndsWithOneOrEveryRowAtTheNewVersion)
{
    struct Case { const char *name; QStringList setup; QStringList expected; };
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

TEST_F(UpgradeTest, NothingChangesWhenTheBackupCannotBeMade)
{
    const QString path = makeRelease(Release::R1269);
    ASSERT_TRUE(QDir().mkdir(Upgrader::backupPath(path)));   // a folder in the backup's way
    const QStringList before = contentSignature(path);

    const UpgradeResult r = Upgrader().run(path);

    EXPECT_FALSE(r.succeeded);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("Unable to make the backup copy "))) << r.message.toStdString();
    EXPECT_EQ(r.logText, r.message);
    EXPECT_EQ(contentSignature(path), before);
    EXPECT_FALSE(QFile::exists(Upgrader::backupPath(path) + QStringLiteral(".tmp")));
}

} // namespace
