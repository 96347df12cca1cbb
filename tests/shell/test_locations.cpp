// Change Database Location, Change Reports Location and Help > Contents.
#include "shellfixture.h"
#include "tests/support/casename.h"

#include "shell/appinfo.h"
#include "shell/locations.h"

using namespace shelltest;

namespace {

class Locations : public ShellFixture {
protected:
    // Each test starts with the window shown as in the application folder, an INI pointing at a
    // fresh Demo.mde (kept in current), and the working directory set to that folder.
    // ShellFixture's TearDown restores the previous directory.
    void SetUp() override
    {
        ShellFixture::SetUp();
        showInAppDir();
        current = prepareIniWithDb();
        // The working directory starts in the application folder, so the tests can check that a
        // command leaves it there.
        QDir::setCurrent(appDir());
    }
    QString current;
};

TEST_F(Locations, NewDatabaseIsStoredConnectedAndReminded)
{
    // The chosen file sits in a subfolder, so the reply differs from the stored location in folder
    // as well as in name.
    QDir(appDir()).mkdir(QStringLiteral("Data"));
    const QString chosen = makeDb(QStringLiteral("Data/new.mde"));
    seam.chooseFile(chosen);
    loginWith(QStringLiteral("dbo"), kDboPassword);

    desktop->changeDatabaseLocation();

    // The request starts in the application folder with the current file's name filled in. Its
    // filter has the form "label |pattern".
    ASSERT_EQ(seam.fileRequests.size(), 1);
    const platform::FileDialogRequest &req = seam.fileRequests.first();
    EXPECT_EQ(req.title, QStringLiteral("Database Location"));
    EXPECT_EQ(req.initialDir, appDir());
    EXPECT_EQ(req.fileName, QStringLiteral("Demo.mde"));
    EXPECT_EQ(req.filter, QStringLiteral("Velmora Database |*.mde"));

    // A successful change stores the new path, shows the login form once, and gives one box (style
    // 48) reporting the connection with the ODBC reminder.
    EXPECT_EQ(readIni("Database", "Location"), chosen);
    EXPECT_EQ(seam.dialogTitles, QList<QString>{QStringLiteral("Velmora Database Login")});
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Change Database Location"));
    EXPECT_EQ(seam.boxes.first().style, 48);
    EXPECT_EQ(seam.boxes.first().prompt,
              QStringLiteral("Connected to ") + chosen
                  + QStringLiteral("\r\n\r\nReminder:  Modify the ODBC setup before generating reports.\r\n"
                                   "See Help -- Database Setup/ODBC modification procedure"));
    EXPECT_EQ(desktop->state().ConnectedDbPath, chosen);
    // The command must not leave the working directory in the folder of the chosen file. The
    // application folder is compared in canonical form.
    EXPECT_EQ(QDir::currentPath(), QDir(appDir()).canonicalPath());
}

TEST_F(Locations, SameFileOrCancelIsNoChange)
{
    // Two rounds: the current path, then an empty answer, which is what a cancelled dialog gives.
    // Each keeps the stored location yet still reconnects and logs in. disconnectCommand resets
    // the state for the next round.
    for (const QString &answer : {current, QString()}) {
        seam.clear();
        seam.chooseFile(answer);
        loginWith(QStringLiteral("dbo"), kDboPassword);
        desktop->changeDatabaseLocation();
        EXPECT_EQ(readIni("Database", "Location"), current);
        // It reconnects and logs in again, without the "Connected to" box.
        EXPECT_EQ(seam.dialogTitles.size(), 1);
        EXPECT_TRUE(seam.boxes.isEmpty());
        EXPECT_TRUE(desktop->state().LoggedOn);
        desktop->disconnectCommand();
    }
}

TEST_F(Locations, PathDifferingOnlyInCaseIsAChange)
{
    // The comparison is case-sensitive. DEMO.mde is a different path from Demo.mde, so it is
    // stored even though no login is scripted.
    const QString other = appDir() + QStringLiteral("/DEMO.mde");
    seam.chooseFile(other);
    desktop->changeDatabaseLocation();
    EXPECT_EQ(readIni("Database", "Location"), other);
}

TEST_F(Locations, UnopenableNewFileKeepsThePathAndStaysLoggedOff)
{
    const QString missing = appDir() + QStringLiteral("/gone.mde");
    seam.chooseFile(missing);
    // A path that cannot be opened is still stored. The shell reports "Unable to connect", stays
    // logged off with Connect enabled and Employee disabled, and creates no file at that path.
    desktop->changeDatabaseLocation();
    EXPECT_EQ(readIni("Database", "Location"), missing);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes.first().prompt.startsWith(QStringLiteral("Unable to connect")));
    EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
    EXPECT_TRUE(enabled("mConnect"));
    EXPECT_FALSE(enabled("mEmployee"));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(Locations, TooNewDatabaseEndsButPutsTheOldLocationBack)
{
    const QString chosen = makeDb(QStringLiteral("future.mde"));
    // A version row newer than the program's own (1.4.94) makes the chosen file too new. The shell
    // shows a "New Database" box and ends, and the INI is set back to the previous database.
    exec(chosen, QStringLiteral("UPDATE tblVersion SET VersionId = '1.5.0'"));
    seam.chooseFile(chosen);
    loginWith(QStringLiteral("dbo"), kDboPassword);

    EXPECT_THROW(desktop->changeDatabaseLocation(), platform::ProgramEnded);

    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes.first().prompt.startsWith(QStringLiteral("New Database")));
    EXPECT_EQ(readIni("Database", "Location"), current);
}

// Velmora.ini read but not written: the location chosen is not kept, the box
// says so and why, and the file opened again is the one kept; the box and
// the status bar name that file, never the one chosen.
enum class Unwritable { ReadOnlyFolder, WritersFileNameTooLong };

struct UnwritableCase {
    const char *name;
    Unwritable way;
};

// TearDown gives the owner write access back to a locked folder before the base TearDown runs.
// QTemporaryDir can only remove a folder it may write into.
class NotKept : public Locations, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    void TearDown() override
    {
        if (!lockedFolder.isEmpty())
            QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Locations::TearDown();
    }
    QString lockedFolder;
};

TEST_P(NotKept, TheBoxAndTheStatusBarNameTheFileOpen)
{
    const QString chosen = makeDb(QStringLiteral("B.mde"));
    QString folder = appDir();
    switch (GetParam().way) {
    case Unwritable::ReadOnlyFolder: {
        lockedFolder = folder;
        // The folder keeps read and execute but loses write. The INI inside can still be read, but
        // no new file can be created beside it.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // If the probe can still be written, the folder mode does not bind this user, and the case
        // would prove nothing. It is then skipped, and the long-name case covers the same outcome.
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            GTEST_SKIP() << "this user writes into a read-only folder (root); the next case stands for it";
        }
        break;
    }
    case Unwritable::WritersFileNameTooLong: {
        // The file reads, but the writer's temporary file beside it would
        // have a path longer than the system takes, for root as for anyone.
        const QString name(240, QLatin1Char('d'));
        while (folder.size() + 1 + name.size() + 12 < 4090) folder += QLatin1Char('/') + name;
        // The last segment pads the folder to exactly 4090 − 12 characters. "/Velmora.ini" is 12
        // characters, so the INI path is exactly 4090, as checked below. The segment is never
        // negative: the loop stops once another 240-character segment would pass the limit.
        folder += QLatin1Char('/') + QString(4090 - 12 - folder.size() - 1, QLatin1Char('e'));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ((folder + QStringLiteral("/Velmora.ini")).size(), 4090);
        ASSERT_TRUE(QFile::copy(ini(), folder + QStringLiteral("/Velmora.ini")));
        // AppDir sends the desktop to the deep folder. The copied INI there still names the
        // current database.
        desktop->state().AppDir = folder;
        break;
    }
    }
    // iniFilePath gives the INI for whichever folder the case chose. The assertion confirms the
    // precondition that it names the current database.
    const QString iniFile = platform::iniFilePath(folder);
    ASSERT_EQ(platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"), iniFile), current);
    seam.chooseFile(chosen);
    loginWith(QStringLiteral("dbo"), kDboPassword);

    desktop->changeDatabaseLocation();

    // Afterwards the INI still names the current database. The single box names the chosen file,
    // the unwritable INI and the location kept. The shell is logged on to the kept file, not the
    // chosen one.
    EXPECT_EQ(platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"), iniFile), current);
    ASSERT_EQ(seam.boxes.size(), 1) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    const QString prompt = seam.boxes.first().prompt;
    const QString head = QStringLiteral("The database location ") + chosen + QStringLiteral(" could not be kept: \"")
                         + iniFile + QStringLiteral("\" cannot be written: ");
    EXPECT_TRUE(prompt.startsWith(head)) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral(".\r\n\r\nThe location kept is still ") + current + QLatin1Char('.')))
        << prompt.toStdString();
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Change Database Location"));
    EXPECT_FALSE(prompt.contains(QStringLiteral("Connected to")));
    EXPECT_TRUE(desktop->state().LoggedOn);
    EXPECT_EQ(desktop->state().ConnectedDbPath, current);
    EXPECT_TRUE(status().startsWith(QStringLiteral("Logged On to ") + current)) << status().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, NotKept,
                         ::testing::Values(UnwritableCase{"ReadOnlyFolder", Unwritable::ReadOnlyFolder},
                                           UnwritableCase{"WritersFileNameTooLong",
                                                          Unwritable::WritersFileNameTooLong}),
                         testsupport::CaseName());

// A settings "file" that is a folder cannot be read or written by anyone:
// nothing is kept, the box says why, and no file is named as connected.
TEST_F(Locations, ASettingsFileThatIsAFolderKeepsNothingAndSaysWhy)
{
    const QString chosen = makeDb(QStringLiteral("B.mde"));
    ASSERT_TRUE(QFile::remove(ini()));
    // A folder under the INI's name is unreadable and unwritable for every user, root included, so
    // this case needs no probe or skip.
    ASSERT_TRUE(QDir().mkdir(ini()));
    seam.chooseFile(chosen);
    loginWith(QStringLiteral("dbo"), kDboPassword);

    desktop->changeDatabaseLocation();

    // At least one box is required, not exactly one. The first box must give the reason, and no
    // box at all may claim a connection.
    ASSERT_GE(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt,
              QStringLiteral("The database location ") + chosen + QStringLiteral(" could not be kept: \"") + ini()
                  + QStringLiteral("\" is not an ordinary file and cannot be read.\r\n\r\n"
                                   "No database location is kept."));
    for (const auto &box : seam.boxes) EXPECT_FALSE(box.prompt.contains(QStringLiteral("Connected to")));
    // The chosen file must not be recorded as connected. The shell must not be logged on or say so
    // in the status bar, and the folder must still be there afterwards.
    EXPECT_NE(desktop->state().ConnectedDbPath, chosen);
    EXPECT_FALSE(desktop->state().LoggedOn);
    EXPECT_FALSE(status().contains(QStringLiteral("Logged On to"))) << status().toStdString();
    EXPECT_TRUE(QFileInfo(ini()).isDir());
}

struct ReportCase { const char *name; const char *picked; const char *written; };

class ReportLocation : public Locations, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportLocation, FolderOfThePickedReport)
{
    // A known earlier value lets the cases that must not change it be told apart from a write.
    writeIni("Reports", "Location", QStringLiteral("/before/"));
    seam.chooseFile(QString::fromLatin1(GetParam().picked));
    desktop->changeReportsLocation();

    ASSERT_EQ(seam.fileRequests.size(), 1);
    EXPECT_EQ(seam.fileRequests.first().title,
              QStringLiteral("Report File Location- Select any report at the Report Location"));
    EXPECT_EQ(seam.fileRequests.first().filter, QStringLiteral("*.rpt"));
    EXPECT_EQ(seam.fileRequests.first().initialDir, appDir());
    // The file name starts empty, unlike the database request, which fills in the current file.
    EXPECT_TRUE(seam.fileRequests.first().fileName.isEmpty());
    // The stored value is the picked file's folder with its trailing slash. For example,
    // "/renewal.rpt" stores "/". A bare name with no folder, or an empty cancelled answer, leaves
    // "/before/" in place.
    EXPECT_EQ(readIni("Reports", "Location"), QString::fromLatin1(GetParam().written));
    EXPECT_TRUE(seam.boxes.isEmpty());
    EXPECT_EQ(QDir::currentPath(), QDir(appDir()).canonicalPath());
}

INSTANTIATE_TEST_SUITE_P(Picks, ReportLocation, ::testing::Values(
    ReportCase{"Folder", "/srv/Reports/renewal.rpt", "/srv/Reports/"},
    ReportCase{"Root", "/renewal.rpt", "/"},
    ReportCase{"NoFolder", "renewal.rpt", "/before/"},
    ReportCase{"Cancelled", "", "/before/"}), testsupport::CaseName());

TEST_F(Locations, HelpOpensTheFileAsOneArgument)
{
    QDir(appDir()).mkdir(QStringLiteral("my help"));
    // The path holds a space, a semicolon and further words. The seam must receive it whole as one
    // document, never split into words.
    const QString help = appDir() + QStringLiteral("/my help/guide; rm -rf x.html");
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    writeIni("HelpFile", "Location", help);

    desktop->helpContents();

    EXPECT_EQ(seam.openedDocuments, QStringList{help});
    EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(Locations, HelpWithoutAFileSaysSoAndOpensNothing)
{
    // An empty location and a path to a file that does not exist both give the same box and open
    // nothing.
    for (const QString &location : {QString(), appDir() + QStringLiteral("/none.html")}) {
        seam.clear();
        writeIni("HelpFile", "Location", location);
        desktop->helpContents();
        EXPECT_TRUE(seam.openedDocuments.isEmpty());
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("Unable to find Help File"));
        EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Help"));
        EXPECT_EQ(seam.boxes.first().style, 48);
    }
}

// The file is there: Help > Contents names why it is not shown, if it is not.
enum class HelpCause { NoViewer, ViewerFails, Opens };

struct HelpCase {
    const char *name;
    HelpCause cause;
};

class HelpContents : public Locations, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpContents, SaysWhichCauseItIs)
{
    const HelpCase c = GetParam();
    const QString help = appDir() + QStringLiteral("/guide.html");
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    writeIni("HelpFile", "Location", help);
    // These two seam flags select the cause. With no viewer nothing is tried. A failing viewer is
    // tried once and then reported with the file's path.
    seam.documentViewer = c.cause != HelpCause::NoViewer;
    seam.openDocumentResult = c.cause != HelpCause::ViewerFails;

    // The menu action is triggered rather than calling helpContents, so the item's own connection
    // is exercised.
    desktop->action(QStringLiteral("mContents"))->trigger();

    const bool tried = c.cause == HelpCause::ViewerFails || c.cause == HelpCause::Opens;
    EXPECT_EQ(seam.openedDocuments, tried ? QStringList{help} : QStringList());
    QString expected;
    switch (c.cause) {
    case HelpCause::NoViewer: expected = shell::LocationCommands::noViewerText(); break;
    case HelpCause::ViewerFails: expected = shell::LocationCommands::viewerFailedText(help); break;
    case HelpCause::Opens: break;
    }
    // Only a successful open ends without a box.
    if (expected.isEmpty()) {
        EXPECT_TRUE(seam.boxes.isEmpty());
        return;
    }
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, expected);
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Help"));
    EXPECT_EQ(seam.boxes.first().style, 48);
}

INSTANTIATE_TEST_SUITE_P(Causes, HelpContents, ::testing::Values(
    HelpCase{"NoViewerInstalled", HelpCause::NoViewer},
    HelpCase{"ViewerFails", HelpCause::ViewerFails},
    HelpCase{"Opens", HelpCause::Opens}), testsupport::CaseName());

// The install step brings the desktop's opener, which the help needs.
TEST(InstallStep, BringsTheDocumentOpener)
{
    QFile script(QStringLiteral(VELMORA_SOURCE_DIR "/scripts/install-deps.sh"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("PKGS=\""));
    ASSERT_GE(at, 0);
    // Six is the length of PKGS=", so the list is the text from just after it up to the next
    // quote, split on spaces with empty parts dropped.
    const QStringList pkgs = text.mid(at + 6, text.indexOf(QLatin1Char('"'), at + 6) - at - 6)
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_TRUE(pkgs.contains(QStringLiteral("xdg-utils"))) << pkgs.join(QLatin1Char(' ')).toStdString();
}

} // namespace
