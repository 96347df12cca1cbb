// The upgrade as the update notice runs it: file choice, messages, the log
// file and the program end in upgrade mode.
#include "platform/dialogs.h"
#include "tests/support/scriptedseam.h"
#include "tests/upgrade/fixtures.h"
#include "tests/upgrade/workspace.h"
#include "upgrade/dbupdate.h"
#include "upgrade/upgrader.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace upgrade_fixtures;
using testing_support::ScriptedSeam;

namespace {

// Command line that puts dbUpdate into upgrade mode; the cases below show that only this exact
// lowercase "-upgradedb" prefix makes the done callback fire, while "-UPGRADEDB" does not.
const QString kUpgradeMode = QStringLiteral("-upgradedb /opt/velmora/");
// Box text expected when the chosen file cannot be opened as a database at all.
const QString kCannotConnect = QStringLiteral(
    "Unable to connect to the selected Database. Please select your Database from the Database Location menu option.");

// Returns an empty array when the file cannot be opened, so a missing log or file compares equal
// to an empty expectation instead of failing the read.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own Workspace and ScriptedSeam. Tests set the file answer through
// seam.chooseFile, then read back the file requests and boxes, and doneAfter records when the
// program end came.
class DbUpdateTest : public ::testing::Test {
protected:
    // Runs the upgrade; `done` notes how many boxes had been shown when it came.
    void run(const QString &commandLine)
    {
        // The done callback stores how many boxes were shown when dbUpdate called it. So {1} means
        // the program end came right after the first box, and an empty list means it never came.
        upgrade::dbUpdate(commandLine, [this] { doneAfter << seam.boxes.size(); });
    }
    QString logPath() const { return QDir::current().filePath(QStringLiteral("dbUpdate.Log")); }
    // The expected last box on failure: the log's full path is appended directly after the fixed
    // text, with no separator, exactly as dbUpdate is expected to build it.
    QString failureText() const
    {
        return QStringLiteral("Erorr updating database, please see log file.") + QDir::currentPath() +
               QStringLiteral("/dbUpdate.Log");
    }

    Workspace ws;
    ScriptedSeam seam;
    QList<int> doneAfter;
};

TEST_F(DbUpdateTest, AsksForTheFileWithTitleFolderAndFilter)
{
    // An empty choice stands for a cancelled dialog; the request is still recorded, so its title,
    // folder, name and filter can be checked.
    seam.chooseFile(QString());
    run(QString());
    ASSERT_EQ(seam.fileRequests.size(), 1);
    const platform::FileDialogRequest &req = seam.fileRequests.first();
    EXPECT_EQ(req.title, QStringLiteral("Please select the database to update"));
    EXPECT_EQ(req.initialDir, QDir::currentPath() + QStringLiteral("/database"));
    EXPECT_TRUE(req.fileName.isEmpty());
    EXPECT_EQ(req.filter, QStringLiteral("Velmora Database |*.mde"));
}

TEST_F(DbUpdateTest, CancelAndMissingFileWriteNothingAndEndTheProgramInUpgradeMode)
{
    // Each case scripts the chosen file and the command line, then names the only box expected and
    // the done-callback record (empty outside upgrade mode).
    struct Case { const char *name; QString chosen; QString commandLine; QString box; QList<int> done; };
    const Case cases[] = {
        {"cancel", QString(), QString(), QStringLiteral("Update Cancelled."), {}},
        {"cancel, upgrade mode", QString(), kUpgradeMode, QStringLiteral("Update Cancelled."), {1}},
        {"missing", ws.path("Nope.mde"), QString(), QStringLiteral("File does not exist."), {}},
        {"missing, upgrade mode", ws.path("Nope.mde"), kUpgradeMode, QStringLiteral("File does not exist."), {1}},
        {"mode is case-sensitive", QString(), QStringLiteral("-UPGRADEDB /x/"), QStringLiteral("Update Cancelled."), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the seam and doneAfter per case keeps boxes and callback counts from one case
        // leaking into the next case's expectations.
        seam.clear();
        doneAfter.clear();
        seam.chooseFile(c.chosen);
        run(c.commandLine);
        EXPECT_EQ(seam.prompts(), QStringList{c.box});
        EXPECT_EQ(seam.boxes.first().style, platform::vbOKOnly);
        EXPECT_EQ(doneAfter, c.done);
        // A cancel or a missing file must not write a log or a backup.
        EXPECT_FALSE(QFile::exists(logPath()));
        EXPECT_FALSE(QFile::exists(ws.path("Nope.mde.bak")));
    }
}

TEST_F(DbUpdateTest, SuccessfulUpgradeWritesTheFramedLogAndEndsAfterTheLastBox)
{
    const QString path = ws.path(QStringLiteral("Site.mde"));
    ASSERT_TRUE(writeRelease(path, Release::R1269, nullptr));
    // A log left by an earlier run is written first. The startsWith check below then proves the
    // new run replaced it rather than appending to it.
    QFile old(logPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier log");
    old.close();

    seam.chooseFile(path);
    run(kUpgradeMode);

    EXPECT_EQ(seam.prompts(), QStringList{QStringLiteral("Update Successful.")});
    EXPECT_EQ(doneAfter, QList<int>{1});
    const QByteArray log = readAll(logPath());
    EXPECT_TRUE(log.startsWith("Log:\r\nBackup copy written to ")) << log.left(80).constData();
    EXPECT_TRUE(log.endsWith("\r\ntblVersion: Updated Version Id\r\n\r\n"));
    // Every line feed in the log must belong to a CR LF pair; a bare '\n' would make the two
    // counts differ.
    EXPECT_EQ(log.count('\n'), log.count("\r\n"));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".bak")));
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT VersionId FROM tblVersion")).toString(), QStringLiteral("1.4.0"));
}

TEST_F(DbUpdateTest, FailedStepPointsAtTheLog)
{
    const QString path = ws.path(QStringLiteral("Site.mde"));
    ASSERT_TRUE(writeRelease(path, Release::R13, nullptr));
    // The trigger aborts every insert into tblScreens, so the step that adds the 'DBAADM' screen
    // fails midway and the whole run is undone.
    ASSERT_TRUE(exec(path, {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblScreens "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    seam.chooseFile(path);
    run(QString());
    EXPECT_EQ(seam.prompts(), (QStringList{QStringLiteral("The update failed and every change of this run was undone. "
                                                          "The database file is as it was before this run."),
                                           failureText()}));
    // Without the upgrade-mode command line the done callback is never called, even on failure.
    EXPECT_TRUE(doneAfter.isEmpty());
    EXPECT_TRUE(readAll(logPath()).contains(
        "Database not updated: Error Executing SQL Statement: INSERT INTO tblScreens (Screen, Caption) "
        "VALUES ('DBAADM', 'User Maintenance')\r\n"));
    // The version stays 1.3.0 because the failed run's changes were undone.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT VersionId FROM tblVersion")).toString(), QStringLiteral("1.3.0"));
}

TEST_F(DbUpdateTest, FilesThatAreNotOurDatabasesAreRefusedUntouched)
{
    struct Case { const char *name; QStringList setup; QByteArray raw; QStringList boxes; QByteArray log; };
    const QString notOurs = QStringLiteral("The selected file is not a Velmora database. It has not been changed.");
    const Case cases[] = {
        {"not a database", {}, QByteArray("just some text, not a database file\n"),
         {kCannotConnect, failureText()}, QByteArray("Log:\r\n\r\n")},
        {"another program's database", {QStringLiteral("CREATE TABLE notes (body TEXT)")}, QByteArray(),
         {notOurs, failureText()}, "Log:\r\n" + notOurs.toUtf8() + "\r\n"},
    };
    // The counter gives each case its own file, Other1.mde and Other2.mde, so the second case does
    // not reopen the first one's file.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seam.clear();
        const QString path = ws.path(QStringLiteral("Other%1.mde").arg(++n));
        // A case with raw bytes writes a plain text file; otherwise exec builds a real database
        // holding only an unrelated table.
        if (!c.raw.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.raw);
        } else {
            ASSERT_TRUE(exec(path, c.setup));
        }
        // Byte-for-byte comparison before and after proves that the refused file was not opened
        // for writing in any way that changed it.
        const QByteArray before = readAll(path);
        seam.chooseFile(path);
        run(kUpgradeMode);
        EXPECT_EQ(seam.prompts(), c.boxes);
        // The "not a database" log holds only its header and a blank line, while the other case
        // logs its refusal text.
        EXPECT_EQ(readAll(logPath()), c.log);
        EXPECT_EQ(readAll(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    }
}

// Where the log cannot be written (here a folder holds its name), the last box
// says so instead of pointing at a file that is not there.
TEST_F(DbUpdateTest, ALogThatCannotBeWrittenIsSaidAndNotPointedAt)
{
    // A folder with the log's name makes writing the log fail, for the success path and the
    // failure path alike.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("dbUpdate.Log")));
    const QString unwritten = QStringLiteral("Unable to write the log file ") + logPath() + QLatin1Char('.');
    struct Case { const char *name; QStringList setup; QStringList boxes; QString version; };
    const Case cases[] = {
        {"upgraded", {}, {unwritten, QStringLiteral("Update Successful.")}, QStringLiteral("1.4.0")},
        {"failed",
         {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblScreens BEGIN SELECT RAISE(ABORT, 'refused'); END")},
         {QStringLiteral("The update failed and every change of this run was undone. "
                         "The database file is as it was before this run."),
          unwritten, QStringLiteral("Erorr updating database.")},
         QStringLiteral("1.3.0")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seam.clear();
        // Each case starts from its own release 1.3 file. Only the "failed" case adds the refusing
        // trigger; the "upgraded" case passes no statements.
        const QString path = ws.path(QStringLiteral("Site%1.mde").arg(++n));
        ASSERT_TRUE(writeRelease(path, Release::R13, nullptr));
        ASSERT_TRUE(exec(path, c.setup));
        seam.chooseFile(path);
        run(QString());
        EXPECT_EQ(seam.prompts(), c.boxes);
        EXPECT_EQ(scalar(path, QStringLiteral("SELECT VersionId FROM tblVersion")).toString(), c.version);
    }
}

} // namespace
