// Start-up: the application folder, the first-start INI defaults, the caption
// and the command-line modes.
#include "shellfixture.h"
#include "tests/support/casename.h"
#include "tests/support/outsidefiles.h"

#include "shell/canvas.h"
#include "shell/updatenotice.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>

using namespace shelltest;

namespace {

// One row of the defaults table: the two Location Set texts written before the start, and whether
// each flag is expected to be replaced by its default location and a "1".
struct DefaultsCase { const char *name; const char *db; const char *rep; bool writesDb; bool writesRep; };

class StartupDefaults : public ShellFixture, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(StartupDefaults, WrittenOnlyForTheNumberZero)
{
    const DefaultsCase c = GetParam();
    writeIni("Location Set", "DB", QString::fromLatin1(c.db));
    writeIni("Location Set", "Rep", QString::fromLatin1(c.rep));
    // Old locations are written first, so a case expected to leave the INI alone still shows the
    // "/elsewhere" paths, while a case expected to write shows paths under appDir().
    writeIni("Database", "Location", QStringLiteral("/elsewhere/Old.mde"));
    writeIni("Reports", "Location", QStringLiteral("/elsewhere/Reports/"));

    start(env());

    EXPECT_EQ(readIni("Database", "Location"),
              c.writesDb ? appDir() + QStringLiteral("/Demo.mde") : QStringLiteral("/elsewhere/Old.mde"));
    // Without a write the flag must read back as it was written; trimmed() changes nothing for the
    // listed texts, none of which has blanks, so "2" reads "2" and an empty flag reads empty.
    EXPECT_EQ(readIni("Location Set", "DB"), c.writesDb ? QStringLiteral("1") : QString::fromLatin1(c.db).trimmed());
    EXPECT_EQ(readIni("Reports", "Location"),
              c.writesRep ? appDir() + QStringLiteral("/Reports/") : QStringLiteral("/elsewhere/Reports/"));
    EXPECT_EQ(readIni("Location Set", "Rep"), c.writesRep ? QStringLiteral("1") : QString::fromLatin1(c.rep).trimmed());
}

// Only texts that read as zero bring the default: "0" and "00" do, while "1", "2", "x" and an
// empty text do not; each flag is judged alone, so "00" with "1" writes only the database
// location.
INSTANTIATE_TEST_SUITE_P(Ini, StartupDefaults, ::testing::Values(
    DefaultsCase{"BothZero", "0", "0", true, true},
    DefaultsCase{"DoubleZeroAndOne", "00", "1", true, false},
    DefaultsCase{"OneAndZero", "1", "0", false, true},
    DefaultsCase{"TwoAndText", "2", "x", false, false},
    DefaultsCase{"BothEmpty", "", "", false, false}), testsupport::CaseName());

// The first start, with both flags at zero, writes both defaults and, per the suite above, sets
// the flags to "1"; a location written between the two starts must then survive the second.
TEST_F(ShellFixture, FirstStartThenSecondStartWritesNothing)
{
    writeIni("Location Set", "DB", QStringLiteral("0"));
    writeIni("Location Set", "Rep", QStringLiteral("0"));
    start(env());
    EXPECT_EQ(readIni("Database", "Location"), appDir() + QStringLiteral("/Demo.mde"));
    EXPECT_EQ(readIni("Reports", "Location"), appDir() + QStringLiteral("/Reports/"));

    // A location chosen later survives the next start.
    writeIni("Database", "Location", QStringLiteral("/data/chosen.mde"));
    // The second start runs against a new Desktop, with the same INI file still in appDir().
    desktop = std::make_unique<shell::Desktop>();
    start(env());
    EXPECT_EQ(readIni("Database", "Location"), QStringLiteral("/data/chosen.mde"));
}

TEST_F(ShellFixture, ApplicationFolderIsTheCurrentOneWhenItHoldsTheIni)
{
    // The program folder is an empty temporary directory, so only the current folder, given as
    // appDir() with a trailing slash, holds the INI; the expected AppDir carries no trailing
    // slash.
    QTemporaryDir program;
    writeIni("Location Set", "DB", QStringLiteral("1"));
    shell::StartupEnv e = env();
    e.programDir = program.path();
    e.currentDir = appDir() + QLatin1Char('/');
    start(e);
    EXPECT_EQ(desktop->state().AppDir, appDir());
}

TEST_F(ShellFixture, WithoutIniTheProgramFolderBecomesCurrent)
{
    // The current folder holds no INI, so the start is expected to choose appDir(), make it the
    // process's working directory and set the caption.
    QTemporaryDir elsewhere;
    shell::StartupEnv e = env();
    e.currentDir = elsewhere.path();
    // The process directory is set to match e.currentDir, so a change made by the start can be
    // seen afterwards.
    QDir::setCurrent(elsewhere.path());
    start(e);
    EXPECT_EQ(desktop->state().AppDir, appDir());
    // Both sides are canonical, so a symbolic link in the temporary path does not break the
    // comparison.
    EXPECT_EQ(QDir::currentPath(), QDir(appDir()).canonicalPath());
    EXPECT_EQ(desktop->windowTitle(), QStringLiteral("Velmora v1.4"));
}

// A settings file that cannot be read whole is said so at start, read as
// empty and left as it is; the program goes on.
class StartupIniKinds : public ShellFixture, public ::testing::WithParamInterface<testing_support::OutsideCase> {};

TEST_P(StartupIniKinds, ARefusedSettingsFileIsToldAndLeftAsItIs)
{
    using namespace testing_support;
    const OutsideCase c = GetParam();
    // The INI is built as an outside file of the case's kind, from text with DB=0 and Rep=1, sized
    // against platform::kMaxIniBytes and padded with a blank; the raw bytes are kept so an
    // untouched file can be compared byte for byte.
    ASSERT_TRUE(makeOutside(c.kind, ini(), "[Location Set]\r\nDB=0\r\nRep=1\r\n", platform::kMaxIniBytes, ' '));
    const QByteArray before = outsideSnapshot(ini());

    {
        RunawayGuard guard(c.name);
        // The guard's scope covers only start(), so it is gone before any check runs.
        start(env());
    }
    const QString told = outsideMessage(c.kind, ini(), QStringLiteral("1 MB"));
    // A kind the start can take gives no prompt about settings, and DB=0 makes it append the
    // database default, found in the raw bytes.
    if (c.taken()) {
        EXPECT_FALSE(seam.prompts().join('\n').contains(QStringLiteral("settings"))) << seam.prompts().join('\n').toStdString();
        // Bytes, not a read: the file at the limit has grown past it by its new line.
        EXPECT_TRUE(outsideSnapshot(ini()).contains("Location=" + QFile::encodeName(appDir()) + "/Demo.mde\r\n"));
    } else {
        // A refused kind must give a box whose prompt is outsideMessage with "1 MB" plus the
        // closing sentence, shown as vbExclamation, with the file unchanged and the caption set,
        // which proves the start carried on.
        ASSERT_FALSE(seam.boxes.isEmpty());
        EXPECT_EQ(seam.boxes.first().prompt, told + QStringLiteral(" Velmora goes on without its settings."));
        EXPECT_EQ(seam.boxes.first().style, platform::vbExclamation);
        EXPECT_EQ(outsideSnapshot(ini()), before);
        EXPECT_EQ(desktop->windowTitle(), QStringLiteral("Velmora v1.4")) << "the start carried on";
    }
}

INSTANTIATE_TEST_SUITE_P(Ini, StartupIniKinds, ::testing::ValuesIn(testing_support::kOutsideCases),
                         testsupport::CaseName());

TEST_F(ShellFixture, OrdinaryStartShowsTheLoginForm)
{
    prepareIniWithDb();
    // "TEST x" is not the test log-in (see the ExtraWord case below), so the ordinary login form
    // is expected exactly once; it is rejected, which leaves Connect as the only way in.
    start(env(QStringLiteral("TEST x")));
    ASSERT_EQ(seam.dialogTitles.size(), 1);
    EXPECT_EQ(seam.dialogTitles.first(), QStringLiteral("Velmora Database Login"));
    // The form was rejected: nobody is logged on and the menus say so.
    EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
    EXPECT_TRUE(enabled("mConnect"));
    EXPECT_FALSE(enabled("mEmployee"));
}

// The picture behind the login form: a blend from dark blue at the top to
// pale blue at the bottom across the whole width, at whatever size it is shown.
TEST(BackgroundPicture, BlendsTopToBottomAtAnySize)
{
    // Three sizes, the first the size at start; every check is written relative to the size, so
    // the same assertions hold for each.
    for (const QSize size : {QSize(782, 546), QSize(300, 120), QSize(1280, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        shell::Canvas canvas;
        canvas.resize(size);
        canvas.picture()->setGeometry(canvas.rect());
        const QImage shot = canvas.picture()->grab().toImage();
        ASSERT_EQ(shot.size(), size);
        // A tolerance of 2 per channel allows for rounding in the drawn blend.
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
        };
        const QColor top(0x1f, 0x4e, 0x79), bottom(0xdd, 0xe8, 0xf3);
        // Only the corner columns are sampled, because text drawn in the middle would spoil the
        // colour checks.
        for (int x : {0, size.width() - 1}) {
            EXPECT_TRUE(near(shot.pixelColor(x, 0), top)) << qPrintable(shot.pixelColor(x, 0).name());
            EXPECT_TRUE(near(shot.pixelColor(x, size.height() - 1), bottom))
                << qPrintable(shot.pixelColor(x, size.height() - 1).name());
        }
        // Each row one colour, lighter going down (the corner columns hold no text).
        int last = -1;
        // Each row must have equal left and right pixels and a blue that never falls going down;
        // blue rises from 0x79 at the top to 0xf3 at the bottom, so a repeated value is allowed
        // but a drop is not.
        for (int y = 0; y < size.height(); ++y) {
            const QColor left = shot.pixelColor(0, y);
            EXPECT_EQ(left, shot.pixelColor(size.width() - 1, y)) << y;
            EXPECT_GE(left.blue(), last) << y;
            last = left.blue();
        }
        // The middle row is (height-1)/2, e.g. 272 for 546; the expected colour is the channel
        // average (126, 155, 182), from (0x1f+0xdd)/2, (0x4e+0xe8)/2 and (0x79+0xf3)/2.
        const QColor middle = shot.pixelColor(0, (size.height() - 1) / 2);
        EXPECT_TRUE(near(middle, QColor((top.red() + bottom.red()) / 2, (top.green() + bottom.green()) / 2,
                                        (top.blue() + bottom.blue()) / 2)))
            << qPrintable(middle.name());
    }
}

// The picture's two lines of text stand white in its middle, whatever its
// size and font.
struct PictureLinesCase {
    const char *name;
    QSize size;
    int pointSize;   // 0: the application's font
};

class PictureLines : public ::testing::TestWithParam<PictureLinesCase> {};

TEST_P(PictureLines, StandWhiteInTheMiddle)
{
    const PictureLinesCase &c = GetParam();
    shell::Canvas canvas;
    canvas.resize(c.size);
    QWidget *picture = canvas.picture();
    picture->setGeometry(canvas.rect());
    // A zero point size keeps the font the picture already has.
    if (c.pointSize) {
        QFont f = picture->font();
        f.setPointSize(c.pointSize);
        picture->setFont(f);
    }
    // Conversion to RGB32 makes pixel() comparable with qRgb, so only fully white pixels count as
    // text.
    const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // left starts at the width and right at -1, so the first white pixel sets both bounds.
    int lit = 0, left = c.size.width(), right = -1;
    for (int y = 0; y < c.size.height(); ++y)
        for (int x = 0; x < c.size.width(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 255, 255)) {
                ++lit;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(lit, 100) << "no text drawn";
    // left+right+1 is twice the text's horizontal centre, and the width is twice the picture's, so
    // the allowed 8 means within 4 pixels; e.g. at width 782, text from 300 to 481 gives 782, a
    // difference of 0. The odd width 1281 checks that rounding stays inside this margin.
    EXPECT_LE(std::abs((left + right + 1) - c.size.width()), 8) << "not centred: " << left << " to " << right;
}

INSTANTIATE_TEST_SUITE_P(BackgroundPicture, PictureLines,
                         ::testing::Values(PictureLinesCase{"AtStart", {782, 546}, 0},
                                           PictureLinesCase{"Large", {1280, 900}, 0},
                                           PictureLinesCase{"OddWidth", {1281, 900}, 0},
                                           PictureLinesCase{"LargerFont", {782, 546}, 12}),
                         testsupport::CaseName());

// --- test log-in ---

struct TestModeCase {
    const char *name;
    const char *commandLine;
    const char *password;   // nullptr: the setting is absent
    // True when the start is expected to log on directly, with no form and no message box.
    bool entersWithoutForm;
};

class TestLogin : public ShellFixture, public ::testing::WithParamInterface<TestModeCase> {};

TEST_P(TestLogin, EntersOnlyWithTheConfiguredPassword)
{
    const TestModeCase c = GetParam();
    const QString path = prepareIniWithDb();
    // An old database: the test log-in skips the version check.
    exec(path, QStringLiteral("UPDATE tblVersion SET VersionId = '1.3.0'"));
    shell::StartupEnv e = env(QString::fromLatin1(c.commandLine));
    // Only a non-null case sets testPassword; nullptr leaves the value env() gave.
    if (c.password)
        e.testPassword = QString::fromLatin1(c.password);

    start(e);

    // A direct entry shows the path and [dbo] in the status and enables the admin menus while
    // Connect stays off.
    if (c.entersWithoutForm) {
        EXPECT_TRUE(seam.dialogTitles.isEmpty());
        EXPECT_TRUE(seam.boxes.isEmpty());
        EXPECT_EQ(status(), QStringLiteral("Logged On to ") + path + QStringLiteral(" - [dbo]"));
        EXPECT_TRUE(enabled("mEmployee"));
        EXPECT_TRUE(enabled("mUserAdmin"));
        EXPECT_FALSE(enabled("mConnect"));
    } else {
        ASSERT_EQ(seam.dialogTitles.size(), 1);
        EXPECT_EQ(seam.dialogTitles.first(), QStringLiteral("Velmora Database Login"));
        EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
    }
}

// The switch matches in any case, but only as the whole command line and only with the configured
// password; a wrong or empty password, no setting, or an extra word falls back to the login form.
INSTANTIATE_TEST_SUITE_P(CommandLine, TestLogin, ::testing::Values(
    TestModeCase{"Upper", "TEST", "Dbo-Secret-7", true},
    TestModeCase{"Lower", "test", "Dbo-Secret-7", true},
    TestModeCase{"Mixed", "Test", "Dbo-Secret-7", true},
    TestModeCase{"WrongPassword", "TEST", "wrong", false},
    TestModeCase{"EmptyPassword", "TEST", "", false},
    TestModeCase{"NoPasswordSetting", "TEST", nullptr, false},
    TestModeCase{"ExtraWord", "TEST x", "Dbo-Secret-7", false}), testsupport::CaseName());

// The administrator as an older file keeps the name, blanks and case and
// all: the test log-in enters as that stored user, whose rights it holds.
TEST_F(ShellFixture, TestLoginEntersAsTheAdministratorAsStored)
{
    const QString path = prepareIniWithDb();
    // Both tables are renamed together, so the user row and its access rows still match on ' DBO
    // '.
    exec(path, QStringLiteral("UPDATE tblUsers SET Username = ' DBO ' WHERE Username = 'dbo'"));
    exec(path, QStringLiteral("UPDATE tblUserAccess SET Username = ' DBO ' WHERE Username = 'dbo'"));
    shell::StartupEnv e = env(QStringLiteral("TEST"));
    e.testPassword = kDboPassword;

    start(e);

    EXPECT_TRUE(seam.dialogTitles.isEmpty());
    // The stored name keeps its blanks and capitals, and the status shows it the same way.
    EXPECT_EQ(desktop->state().CurrentUser, QStringLiteral(" DBO "));
    EXPECT_EQ(status(), QStringLiteral("Logged On to ") + path + QStringLiteral(" - [ DBO ]"));
    for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany", "mUserAdmin"})
        EXPECT_TRUE(enabled(item)) << item;
}

TEST_F(ShellFixture, FailedTestConnectLeavesTheMenusLoggedOff)
{
    // Both flags at "1" prevent the defaults, so the database location stays pointed at a file
    // that does not exist.
    writeIni("Location Set", "DB", QStringLiteral("1"));
    writeIni("Location Set", "Rep", QStringLiteral("1"));
    writeIni("Database", "Location", appDir() + QStringLiteral("/missing.mde"));
    shell::StartupEnv e = env(QStringLiteral("TEST"));
    e.testPassword = kDboPassword;

    start(e);

    EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
    EXPECT_TRUE(enabled("mConnect"));
    for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany", "mUserAdmin", "mDisconnect"})
        EXPECT_FALSE(enabled(item)) << item;
    // Opening the missing database must not leave a new file behind.
    EXPECT_FALSE(QFile::exists(appDir() + QStringLiteral("/missing.mde")));
}

TEST_F(ShellFixture, TooNewDatabaseEndsTheOrdinaryStart)
{
    const QString path = prepareIniWithDb();
    // 1.4.1 is newer than this release, so an ordinary log-in with correct credentials must still
    // end the start.
    exec(path, QStringLiteral("UPDATE tblVersion SET VersionId = '1.4.1'"));
    loginWith(QStringLiteral("dbo"), kDboPassword);

    // start() is expected to return true here, as in the upgrade case without a marker below,
    // where the start also ends; exactly one end code is recorded.
    EXPECT_TRUE(start(env()));

    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Database Version"));
    // The prompt joins its three parts with CR LF, with two blanks after each label.
    EXPECT_EQ(seam.boxes.first().prompt,
              QStringLiteral("New Database\r\nDatabase:  ") + path + QStringLiteral("\r\nVersion:  1.4.1"));
    EXPECT_EQ(seam.endCodes.size(), 1);
}

// --- upgrade mode ---

TEST_F(ShellFixture, UpgradeModeWithMarkerShowsOnlyTheNotice)
{
    // The marker file upgrade.chk is created empty inside the setup folder, whose path is passed
    // after -upgradedb with a trailing slash.
    QTemporaryDir setup;
    const QString marker = setup.path() + QStringLiteral("/upgrade.chk");
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    prepareIniWithDb();
    const QString cwd = QDir::currentPath();

    // Startup is used directly instead of start(), so upgradeMode() can be read after the run.
    shell::Startup s(*desktop, env(QStringLiteral("-upgradedb ") + setup.path() + QLatin1Char('/')));
    s.run();

    EXPECT_TRUE(s.upgradeMode());
    // The marker is consumed: a second run in upgrade mode would find none and end at once.
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(desktop->isVisible());
    ASSERT_TRUE(desktop->updateNotice());
    EXPECT_TRUE(desktop->updateNotice()->isVisible());
    EXPECT_EQ(desktop->updateNotice()->windowTitle(), QStringLiteral("Update Notice"));
    // Nothing else of the start-up ran: no folder, no caption, no connection.
    EXPECT_TRUE(desktop->state().AppDir.isEmpty());
    EXPECT_FALSE(desktop->state().DbConnection);
    EXPECT_TRUE(seam.boxes.isEmpty());
    EXPECT_TRUE(seam.dialogTitles.isEmpty());
    EXPECT_EQ(QDir::currentPath(), cwd);
    desktop->updateNotice()->setUpgrader(nullptr);
}

TEST_F(ShellFixture, UpgradeModeWithoutMarkerEndsAtOnce)
{
    QTemporaryDir setup;
    // Without a marker the run ends: the desktop is not shown and no notice is made.
    EXPECT_TRUE(start(env(QStringLiteral("-upgradedb ") + setup.path() + QLatin1Char('/'))));
    EXPECT_FALSE(desktop->isVisible());
    EXPECT_FALSE(desktop->updateNotice());
}

TEST_F(ShellFixture, UpgradeSwitchInCapitalsStartsNormally)
{
    QTemporaryDir setup;
    QFile f(setup.path() + QStringLiteral("/upgrade.chk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    prepareIniWithDb();
    // The switch is matched case-sensitively: in capitals it is not recognised, so the marker
    // stays and the ordinary login form appears.
    EXPECT_FALSE(start(env(QStringLiteral("-UPGRADEDB ") + setup.path() + QLatin1Char('/'))));
    EXPECT_TRUE(QFile::exists(setup.path() + QStringLiteral("/upgrade.chk")));
    EXPECT_EQ(seam.dialogTitles, QList<QString>{QStringLiteral("Velmora Database Login")});
}

} // namespace
