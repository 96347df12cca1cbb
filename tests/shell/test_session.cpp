// Connecting, the login form, the version check and the menus by access.
#include "tests/support/queryrows.h"
#include "shellfixture.h"
#include "tests/support/casename.h"

#include "data/schema.h"
#include "shell/appinfo.h"
#include "shell/canvas.h"
#include "shell/session.h"
#include "shell/versioncheck.h"
#include "platform/warmup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace shelltest;

namespace {

// Fixture for every test below: the base set-up runs first, then showInAppDir is called on what it
// prepared.
class Session : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        showInAppDir();
    }
};

// --- connect failures ---

enum class Target { NoLocation, MissingFile, NotADatabase };

// Runs the failure test once for each Target value. Each value writes a different Database section
// into the ini.
class ConnectFailure : public Session, public ::testing::WithParamInterface<Target> {};

// A refused connect must return false and show exactly one box. It must leave no connection and
// not create the missing file. It must also leave the junk file's bytes as they were.
TEST_P(ConnectFailure, ReportedAndNothingCreated)
{
    // The missing path is never created by the test, so its existence at the end can only come
    // from the connect attempt.
    const QString missing = appDir() + QStringLiteral("/nothere.mde");
    const QString junk = appDir() + QStringLiteral("/notes.mde");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text is 38 bytes long, which is the size checked at the end to show the file was not
    // rewritten or emptied by the open.
    f.write("These are notes, not a database file. ");
    f.close();

    QString expectedBox;
    QString expectedStatus = QStringLiteral("Not Logged On");
    // Only NoLocation changes the expected status: the attempt stops at the missing Location key,
    // so the status keeps the connecting text instead of "Not Logged On".
    switch (GetParam()) {
    case Target::NoLocation:
        // Writes a DSN but no Location key, which is the case this branch checks.
        writeIni("Database", "DSN", QStringLiteral("Velmora"));
        expectedBox = QStringLiteral("You will need to set the Database location before Logging in.");
        expectedStatus = QStringLiteral("- Connecting to Database......");
        break;
    case Target::MissingFile:
        writeIni("Database", "Location", missing);
        expectedBox = QStringLiteral("Unable to connect to the selected Database. Please select your "
                                     "Database from the Database Location menu option.");
        break;
    case Target::NotADatabase:
        writeIni("Database", "Location", junk);
        expectedBox = QStringLiteral("Unable to connect to the selected Database. Please select your "
                                     "Database from the Database Location menu option.");
        break;
    }

    EXPECT_FALSE(desktop->ConnectToDB());

    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, expectedBox);
    // The NoLocation box uses style 64; both failed opens use style 0.
    EXPECT_EQ(seam.boxes.first().style, GetParam() == Target::NoLocation ? 64 : 0);
    EXPECT_EQ(status(), expectedStatus);
    EXPECT_FALSE(desktop->state().DbConnection);
    // Opening a SQLite path that does not exist can create an empty file, so this checks the
    // failed connect did not leave one behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(QFileInfo(junk).size(), 38);   // untouched
}

// The name generator gives each instance a readable suffix; the default branch covers
// NotADatabase.
INSTANTIATE_TEST_SUITE_P(Targets, ConnectFailure,
                         ::testing::Values(Target::NoLocation, Target::MissingFile, Target::NotADatabase),
                         [](const ::testing::TestParamInfo<Target> &info) {
                             switch (info.param) {
                             case Target::NoLocation: return std::string("NoLocation");
                             case Target::MissingFile: return std::string("MissingFile");
                             default: return std::string("NotADatabase");
                             }
                         });

// A negative error number is printed as is. A positive one gets an extra blank where a sign would
// go, as in "number:  5". An error built by errorFromSqlite with the locked description gets its
// own in-use wording instead of the numbered form.
TEST(ConnectErrorText, NumberWithSignOrBlank)
{
    // Builds a one-element error list so each call checks the formatting of a single provider
    // error.
    auto text = [](qint32 number, const QString &description) {
        db::ProviderError e;
        e.Number = number;
        e.Description = description;
        return db::ConnectFailureText({e});
    };
    EXPECT_EQ(text(-2147217911, QStringLiteral("locked")),
              QStringLiteral("Unable to Connect - Error number: -2147217911 : locked"));
    EXPECT_EQ(text(5, QStringLiteral("busy")), QStringLiteral("Unable to Connect - Error number:  5 : busy"));
    // A file another program holds: the real cause, and what to do.
    EXPECT_EQ(db::ConnectFailureText({db::errorFromSqlite(5, 5, QStringLiteral("database is locked"))}),
              QStringLiteral("The selected Database is in use by another program (database is locked). "
                             "Please try again once it is free."));
}

// With a valid ini, connecting puts the file path in the status and in the state.
TEST_F(Session, ConnectSetsStatusAndSharesOneConnection)
{
    const QString path = prepareIniWithDb();
    ASSERT_TRUE(desktop->ConnectToDB());
    EXPECT_EQ(status(), QStringLiteral("Logged On to ") + path);
    EXPECT_EQ(desktop->state().ConnectedDbPath, path);
    // The module and the shell state must hold the same connection object, not two connections to
    // the file.
    EXPECT_EQ(desktop->module().connection(), desktop->state().DbConnection);
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// A file whose indexes were all dropped gets each of them back on connect. The check queries
// sqlite_master and expects a count of exactly 1 per index name.
TEST_F(Session, ConnectGivesAFileMadeBeforeAnIndexItsIndexes)
{
    const QString path = prepareIniWithDb();
    // Runs through a separate connection on the path before the desktop connects, so the drop is
    // on disk when ConnectToDB opens the file.
    for (const schema::IndexRow &index : schema::indexes()) exec(path, QStringLiteral("DROP INDEX ") + index.name);
    ASSERT_TRUE(desktop->ConnectToDB());
    testing_support::ConnQuery q(*desktop->state().DbConnection);
    for (const schema::IndexRow &index : schema::indexes()) {
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                               .arg(index.name)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << index.name.toStdString();
    }
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// --- login ---

struct LoginCase {
    const char *name;
    const char *typedUser;
    const char *typedPassword;
    bool succeeds;
    // Checked only when the case succeeds; the failing cases leave it at its empty default.
    const char *storedUser = "";   // the user logged on, as tblUsers stores the name
};

class Login : public Session, public ::testing::WithParamInterface<LoginCase> {};

// Each case adds an extra user whose name and password hold apostrophes. It types the given name
// and password and runs the connect command. It then checks the outcome, the status text, the menu
// state and that the typed password appears nowhere.
TEST_P(Login, FindsTheUserByNameAndVerifiesThePassword)
{
    const LoginCase c = GetParam();
    const QString path = prepareIniWithDb();
    addUser(path, QStringLiteral("O'Hara"), QStringLiteral("it's-me"), {{QStringLiteral("QEMTEP"), 1}});
    const QString typedPw = QString::fromLatin1(c.typedPassword);
    loginWith(QString::fromLatin1(c.typedUser), typedPw);

    // Runs connect and the login form together; the answers were set up by loginWith.
    desktop->connectCommand();

    const shell::ShellState &st = desktop->state();
    EXPECT_EQ(st.LoggedOn, c.succeeds);
    if (c.succeeds) {
        EXPECT_TRUE(seam.boxes.isEmpty());
        // For example, typing " Dbo " logs on and CurrentUser is "dbo", the spelling in tblUsers.
        EXPECT_EQ(st.CurrentUser, QString::fromLatin1(c.storedUser));   // as stored, whatever was typed
        EXPECT_EQ(status(), QStringLiteral("Logged On to ") + path + QStringLiteral(" - [")
                      + QString::fromLatin1(c.storedUser) + QStringLiteral("]"));
        EXPECT_TRUE(enabled("mDisconnect"));
    } else {
        ASSERT_FALSE(seam.boxes.isEmpty());
        EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("Invalid Username/Password, try again!"));
        EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Login"));
        EXPECT_EQ(seam.boxes.first().style, 0);
        EXPECT_TRUE(st.CurrentUser.isEmpty());
        EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
        EXPECT_TRUE(enabled("mConnect"));
    }
    // The typed password shows up nowhere.
    if (!typedPw.isEmpty()) {
        for (const auto &box : seam.boxes)
            EXPECT_FALSE(box.prompt.contains(typedPw));
        EXPECT_FALSE(status().contains(typedPw));
    }
}

// Each case is named by its first field. SqlFragments carries quote-and-OR text in both fields and
// must still be refused.
INSTANTIATE_TEST_SUITE_P(Cases, Login, ::testing::Values(
    LoginCase{"Exact", "dbo", "Dbo-Secret-7", true, "dbo"},
    LoginCase{"NameInOtherCase", "DBO", "Dbo-Secret-7", true, "dbo"},   // the name matches without regard to case
    LoginCase{"BlanksAroundName", " Dbo ", "Dbo-Secret-7", true, "dbo"},   // and to surrounding blanks
    LoginCase{"PasswordInOtherCase", "dbo", "dbo-secret-7", false},       // the password does not
    LoginCase{"PasswordWithABlank", "dbo", "Dbo-Secret-7 ", false},       // nor to its blanks
    LoginCase{"EmptyPassword", "dbo", "", false},
    LoginCase{"UnknownUser", "nobody", "Dbo-Secret-7", false},
    LoginCase{"Apostrophes", "O'Hara", "it's-me", true, "O'Hara"},
    LoginCase{"SqlFragments", "dbo' OR '1'='1", "x' OR '1'='1", false}), testsupport::CaseName());

// After a wrong password the form stays open with the password selected, so typing replaces it. A
// second OK in the same form with the right password logs on.
TEST_F(Session, RefusedLoginSelectsThePasswordAndKeepsTheFormOpen)
{
    prepareIniWithDb();
    bool stillOpen = false;
    QString selected;
    seam.onDialog([&](QDialog &d) {
        auto &login = dynamic_cast<shell::LoginDialog &>(d);
        EXPECT_EQ(login.windowTitle(), QStringLiteral("Velmora Database Login"));
        // The form opens with DBO already in the name field.
        EXPECT_EQ(login.userName()->text(), QStringLiteral("DBO"));
        EXPECT_TRUE(login.password()->text().isEmpty());
        EXPECT_EQ(login.password()->echoMode(), QLineEdit::Password);
        login.password()->setText(QStringLiteral("guess"));
        login.clickOK();
        // A refused OK must not close the dialog with Accepted.
        stillOpen = login.result() != QDialog::Accepted;
        selected = login.password()->selectedText();
        login.password()->setText(kDboPassword);   // a second try
        login.clickOK();
        // Whatever the dialog ends with is what connectCommand receives as its result.
        return login.result();
    });
    desktop->connectCommand();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(selected, QStringLiteral("guess"));
    EXPECT_TRUE(desktop->state().LoggedOn);
    EXPECT_EQ(desktop->state().CurrentUser, QStringLiteral("dbo"));   // as stored
}

// A name typed with a blank before or after it, or kept with blanks by an
// older file, is the same user: the log-on succeeds and the menus follow
// that user's rights, which are stored under the name as the file keeps it.
TEST_F(Session, TheTypedNameMatchesTheStoredOneWhateverBlanksSurroundEither)
{
    // " Old Timer " is stored with its blanks; typed "old timer" or "  OLD TIMER" must reach it.
    // Each user's rights enable a different module, so the enabled item shows whose rights were
    // loaded.
    const QString path = prepareIniWithDb();
    addUser(path, QStringLiteral(" Old Timer "), QStringLiteral("pw-9"), {{QStringLiteral("QEMTEP"), 1}});
    addUser(path, QStringLiteral("Ann"), QStringLiteral("pw-7"), {{QStringLiteral("QPRTPR"), 2}});
    struct Case {
        const char *typed;
        const char *password;
        const char *stored;
        const char *menu;   // the one Module item the user's rights enable
    };
    for (const Case &c : {Case{"old timer", "pw-9", " Old Timer ", "mEmployee"},
                          Case{"  OLD TIMER", "pw-9", " Old Timer ", "mEmployee"},
                          Case{"ann ", "pw-7", "Ann", "mProcedures"}}) {
        SCOPED_TRACE(c.typed);
        // Clears the boxes and answers of the previous iteration, so each case checks only its own
        // log-on.
        seam.clear();
        seam.onDialog([&](QDialog &d) {
            auto &login = dynamic_cast<shell::LoginDialog &>(d);
            // Selects the prefilled name so the typed keys replace it rather than append to it.
            login.userName()->selectAll();
            QTest::keyClicks(login.userName(), QString::fromLatin1(c.typed));
            QTest::keyClicks(login.password(), QString::fromLatin1(c.password));
            QTest::mouseClick(login.okButton(), Qt::LeftButton);
            // A refused form is cancelled, so the dialog ends either way and the assertions below
            // report the failure.
            if (login.result() != QDialog::Accepted) login.clickCancel();
            return login.result();
        });
        desktop->connectCommand();
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(desktop->state().LoggedOn);
        EXPECT_EQ(desktop->state().CurrentUser, QString::fromLatin1(c.stored));
        // Exactly one of the four module items may be enabled: the one named in the case.
        for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany"})
            EXPECT_EQ(enabled(item), qstrcmp(item, c.menu) == 0) << item;
        EXPECT_FALSE(enabled("mUserAdmin"));
        // Logs off so the next case starts from the logged-off state.
        desktop->disconnectCommand();
    }
}

// An older file may hold users whose names differ only in letter case or
// blanks around them (ann and "Ann "). Only the one stored exactly as typed
// logs on, with its own password; whoever holds one of their passwords is told
// why and where to mend it, a wrong guess only "Invalid".
struct TwinCase {
    const char *name;
    const char *annPassword;     // of the user stored as "ann"
    const char *annBPassword;    // of the user stored as "Ann "
    const char *typedUser;
    const char *typedPassword;
    // Empty text means the case expects nobody logged on.
    const char *loggedOn;        // "" for none
    // Which of the three login messages the single box must show.
    enum Box { Invalid, Twice, TwiceLoggedOn } box;
};

class TwinNames : public Session, public ::testing::WithParamInterface<TwinCase> {};

// Two users differ only in case and a trailing blank, each with its own rights. The test types the
// case's name and password, and on refusal records what the form selected and focused before
// cancelling. It then checks who, if anyone, logged on and which single box was shown.
TEST_P(TwinNames, OnlyTheExactNameLogsOnWithItsOwnPassword)
{
    const TwinCase c = GetParam();
    const QString path = prepareIniWithDb();
    addUser(path, QStringLiteral("ann"), QString::fromLatin1(c.annPassword), {{QStringLiteral("QEMTEP"), 1}});
    addUser(path, QStringLiteral("Ann "), QString::fromLatin1(c.annBPassword), {{QStringLiteral("QPRTPR"), 2}});
    QString selectedName;
    bool passwordFocused = false;
    seam.onDialog([&](QDialog &d) {
        auto &login = dynamic_cast<shell::LoginDialog &>(d);
        login.userName()->selectAll();
        QTest::keyClicks(login.userName(), QString::fromLatin1(c.typedUser));
        QTest::keyClicks(login.password(), QString::fromLatin1(c.typedPassword));
        QTest::mouseClick(login.okButton(), Qt::LeftButton);
        if (login.result() != QDialog::Accepted) {
            selectedName = login.userName()->selectedText();
            // Both forms are checked because hasFocus needs the window to be active, while
            // focusWidget reports the dialog's focus child regardless.
            passwordFocused = login.password()->hasFocus() || login.focusWidget() == login.password();
            login.clickCancel();
        }
        return login.result();
    });

    desktop->connectCommand();

    // The message quotes the typed name trimmed, so typing " ann" shows "ann" between the quotes.
    const QString twice = QStringLiteral("The user name \"") + QString::fromLatin1(c.typedUser).trimmed()
        + QStringLiteral("\" is stored more than once, differing only in letter case or blanks around it. ");
    const QString fix = QStringLiteral("An administrator can rename or remove the extra users in User Maintenance.");
    const shell::ShellState &st = desktop->state();
    const QString loggedOn = QString::fromLatin1(c.loggedOn);
    EXPECT_EQ(st.LoggedOn, !loggedOn.isEmpty());
    EXPECT_EQ(st.CurrentUser, loggedOn);
    // Every case shows exactly one box, even when a twin logs on.
    ASSERT_EQ(seam.boxes.size(), 1) << seam.prompts().join(QLatin1Char('|')).toStdString();
    const testing_support::ShownBox &box = seam.boxes.first();
    EXPECT_EQ(box.title, QStringLiteral("Login"));
    switch (c.box) {
    case TwinCase::Invalid:
        EXPECT_EQ(box.prompt, QStringLiteral("Invalid Username/Password, try again!"));
        EXPECT_TRUE(passwordFocused);
        break;
    case TwinCase::Twice:
        EXPECT_EQ(box.prompt, twice + QStringLiteral("Type the name exactly as it is stored, letter case and "
                                                     "blanks included. ") + fix);
        // After a Twice refusal the whole typed name is selected, ready to be retyped.
        EXPECT_EQ(selectedName, QString::fromLatin1(c.typedUser));   // the name is what to retype
        break;
    case TwinCase::TwiceLoggedOn:
        EXPECT_EQ(box.prompt, twice + QStringLiteral("You are logged on as the user stored exactly as typed. ") + fix);
        // The rights are the logged-on user's own.
        EXPECT_EQ(enabled("mEmployee"), loggedOn == QStringLiteral("ann"));
        EXPECT_EQ(enabled("mProcedures"), loggedOn == QStringLiteral("Ann "));
        break;
    }
    // No box may quote the typed password, whatever the outcome.
    EXPECT_FALSE(box.prompt.contains(QString::fromLatin1(c.typedPassword)));
}

// For example, "ANN" with the shared password matches both users when case is ignored but neither
// exactly: nobody logs on and the box is Twice. "ann" with "guess" gets only Invalid, which says
// nothing of the twin.
INSTANTIATE_TEST_SUITE_P(Cases, TwinNames, ::testing::Values(
    // One password for both: each logs on by its exact name.
    TwinCase{"SharedPasswordLower", "pw-s", "pw-s", "ann", "pw-s", "ann", TwinCase::TwiceLoggedOn},
    TwinCase{"SharedPasswordUpperWithBlank", "pw-s", "pw-s", "Ann ", "pw-s", "Ann ", TwinCase::TwiceLoggedOn},
    TwinCase{"SharedPasswordNeitherName", "pw-s", "pw-s", "ANN", "pw-s", "", TwinCase::Twice},
    TwinCase{"SharedPasswordBlanksAround", "pw-s", "pw-s", " ann", "pw-s", "", TwinCase::Twice},
    // Own passwords: the other's password never logs on under this name.
    TwinCase{"OwnPasswordLower", "pw-a", "pw-b", "ann", "pw-a", "ann", TwinCase::TwiceLoggedOn},
    TwinCase{"OwnPasswordUpperWithBlank", "pw-a", "pw-b", "Ann ", "pw-b", "Ann ", TwinCase::TwiceLoggedOn},
    TwinCase{"OthersPasswordLower", "pw-a", "pw-b", "ann", "pw-b", "", TwinCase::Twice},
    TwinCase{"OthersPasswordUpper", "pw-a", "pw-b", "Ann ", "pw-a", "", TwinCase::Twice},
    TwinCase{"NeitherNameOwnPassword", "pw-a", "pw-b", "Ann", "pw-b", "", TwinCase::Twice},
    // A wrong guess learns nothing of the stored names.
    TwinCase{"WrongPassword", "pw-a", "pw-b", "ann", "guess", "", TwinCase::Invalid},
    TwinCase{"WrongPasswordNeitherName", "pw-s", "pw-s", "ANN", "guess", "", TwinCase::Invalid}),
    testsupport::CaseName());

// Cancelling the form leaves the status "Not Logged On", Connect enabled and every module and
// admin item disabled.
TEST_F(Session, CancelLeavesEverythingLoggedOff)
{
    prepareIniWithDb();
    seam.onDialog([](QDialog &d) {
        dynamic_cast<shell::LoginDialog &>(d).clickCancel();
        return d.result();
    });
    desktop->connectCommand();
    EXPECT_FALSE(desktop->state().LoggedOn);
    EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
    EXPECT_TRUE(enabled("mConnect"));
    for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany", "mUserAdmin"})
        EXPECT_FALSE(enabled(item)) << item;
}

// What the libraries load once per run (fonts, icons) is loaded after a
// log-on, at idle: not while the login form is up, not after a cancelled one.
TEST_F(Session, WarmUpsRunAtIdleAfterTheLogOnOnly)
{
    prepareIniWithDb();
    auto ran = std::make_shared<int>(0);
    platform::addWarmUp([ran] { ++*ran; });
    int duringForm = -1;
    seam.onDialog([&](QDialog &d) {
        // Waits twice the warm-up delay inside the form, long enough for an idle warm-up to have
        // run if one had been scheduled.
        QTest::qWait(2 * platform::kWarmUpDelayMs);
        duringForm = *ran;
        dynamic_cast<shell::LoginDialog &>(d).clickCancel();
        return d.result();
    });
    desktop->connectCommand();
    // The cancelled log-on must not schedule the warm-up either, even after waiting as long again.
    QTest::qWait(2 * platform::kWarmUpDelayMs);
    EXPECT_EQ(duringForm, 0);
    EXPECT_EQ(*ran, 0);

    loginWith(QStringLiteral("dbo"), kDboPassword);
    desktop->connectCommand();
    ASSERT_TRUE(desktop->state().LoggedOn);
    // Right after a successful log-on the warm-up has not run yet; it comes later from the event
    // loop.
    EXPECT_EQ(*ran, 0);   // not inside the log-on itself
    // Spins the event loop for up to 2000 ms until the warm-up has run exactly once; afterwards
    // none are pending.
    EXPECT_TRUE(QTest::qWaitFor([&] { return *ran == 1; }, 2000));
    EXPECT_EQ(platform::pendingWarmUps(), 0);
}

// --- menus by access ---

struct MenuCase {
    const char *name;
    // Rights as handed to addUser for the one test user.
    QList<Access> rights;
    // Names of the module items expected enabled; the other module items must be disabled.
    QStringList enabledModules;
    bool admin;
};

class Menus : public Session, public ::testing::WithParamInterface<MenuCase> {};

// Logs on as a user with the case's rights and checks the module items and the admin item. Items
// meant for the logged-off state must stay disabled, and mBadges must also be hidden. Disconnect
// must then restore the logged-off menus.
TEST_P(Menus, FollowTheUsersAccess)
{
    const MenuCase c = GetParam();
    const QString path = prepareIniWithDb();
    addUser(path, QStringLiteral("clerk"), QStringLiteral("pw-clerk"), c.rights);
    loginWith(QStringLiteral("clerk"), QStringLiteral("pw-clerk"));
    desktop->connectCommand();
    ASSERT_TRUE(desktop->state().LoggedOn);

    for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany"}) {
        const QString name = QString::fromLatin1(item);
        EXPECT_EQ(enabled(item), c.enabledModules.contains(name)) << item;
    }
    EXPECT_EQ(enabled("mUserAdmin"), c.admin);
    EXPECT_TRUE(enabled("mDisconnect"));
    for (const char *item : {"mConnect", "mReportLocation", "mUpgradeDatabase", "mDatabaseLocation", "mBadges"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_FALSE(desktop->action(QStringLiteral("mBadges"))->isVisible());

    // Disconnect goes back to the logged-off state.
    desktop->disconnectCommand();
    // After disconnect the status is back to "Not Logged On" and no connection is held.
    EXPECT_EQ(status(), QStringLiteral("Not Logged On"));
    EXPECT_FALSE(desktop->state().DbConnection);
    for (const char *item : {"mConnect", "mReportLocation", "mUpgradeDatabase", "mDatabaseLocation"})
        EXPECT_TRUE(enabled(item)) << item;
    for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany", "mUserAdmin", "mDisconnect", "mBadges"})
        EXPECT_FALSE(enabled(item)) << item;
}

// In AdminWithTrainingOff, DBAADM at 2 enables mUserAdmin while training rights at 0 enable
// nothing. In AdminReadOnly, DBAADM at 1 leaves mUserAdmin off while QCOTCO and QPRTPR at 2 enable
// mCompany and mProcedures.
INSTANTIATE_TEST_SUITE_P(AccessSets, Menus, ::testing::Values(
    MenuCase{"EmployeesOnly", {{"QEMTEP", 1}}, {"mEmployee"}, false},
    MenuCase{"GroupTrainingOnly", {{"QTRTBG", 1}}, {"mTraining"}, false},
    MenuCase{"AdminWithTrainingOff", {{"QTRTBE", 0}, {"QTRTBG", 0}, {"DBAADM", 2}}, {}, true},
    MenuCase{"AdminReadOnly", {{"DBAADM", 1}, {"QCOTCO", 2}, {"QPRTPR", 2}}, {"mCompany", "mProcedures"}, false},
    MenuCase{"NoRights", {}, {}, false}), testsupport::CaseName());

// A user name is a value like any other: quotes in it find that user's own
// rights and never anyone else's.
TEST_F(Session, MenusOfAUserNameWithQuotesAreThatUsersOwn)
{
    const QString path = prepareIniWithDb();
    // clerk alone has the right behind mCompany, so mCompany turning on for another user would
    // mean clerk's rights were loaded.
    addUser(path, QStringLiteral("clerk"), QStringLiteral("pw-clerk"), {{"QCOTCO", 2}});
    const struct {
        const char *user;
        QList<Access> rights;
        const char *module;   // the only module enabled
    } cases[] = {
        {"o'hara", {{"QEMTEP", 1}}, "mEmployee"},
        {"x' OR A.Username = 'clerk", {{"QPRTPR", 1}}, "mProcedures"},
    };
    // The second name holds text that would pull in clerk's rows if it were pasted into a query;
    // only mProcedures may be enabled for it.
    for (const auto &c : cases) {
        const QString user = QString::fromLatin1(c.user);
        addUser(path, user, QStringLiteral("pw-1"), c.rights);
        loginWith(user, QStringLiteral("pw-1"));
        desktop->connectCommand();
        ASSERT_TRUE(desktop->state().LoggedOn) << c.user;
        for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany"})
            EXPECT_EQ(enabled(item), qstrcmp(item, c.module) == 0) << c.user << " " << item;
        desktop->disconnectCommand();
    }
}

// Exit throws ProgramEnded. When logged on, it closes the shared connection. When the login was
// cancelled, the open connection is left open.
TEST_F(Session, ExitClosesTheConnectionOnlyWhenLoggedOn)
{
    prepareIniWithDb();
    loginWith(QStringLiteral("dbo"), kDboPassword);
    desktop->connectCommand();
    db::ConnectionPtr conn = desktop->state().DbConnection;
    ASSERT_TRUE(conn && conn->isOpen());
    EXPECT_THROW(desktop->exitCommand(), platform::ProgramEnded);
    EXPECT_FALSE(conn->isOpen());

    // A connection whose login was cancelled is left alone.
    desktop->disconnectCommand();
    // Rejecting the form leaves a connection in the state but nobody logged on.
    seam.onDialog([](QDialog &d) { d.reject(); return 0; });
    desktop->connectCommand();
    conn = desktop->state().DbConnection;
    ASSERT_TRUE(conn);
    EXPECT_THROW(desktop->exitCommand(), platform::ProgramEnded);
    EXPECT_TRUE(conn->isOpen());
}

// --- version check ---

struct VersionDbCase {
    const char *name;
    const char *setup;        // statement run on the database before connecting
    const char *message;      // first line of the box; nullptr: no box
    // Text after "Version:" in the box; empty when no version row could be read.
    const char *versionShown;
};

class VersionCheck : public Session, public ::testing::WithParamInterface<VersionDbCase> {};

// Sets up the version table as the case says, logs on, and checks the single Database Version box
// and whether the session stays logged on.
TEST_P(VersionCheck, BoxAfterLogin)
{
    const VersionDbCase c = GetParam();
    const QString path = prepareIniWithDb();
    if (c.setup)
        exec(path, QString::fromLatin1(c.setup));
    loginWith(QStringLiteral("dbo"), kDboPassword);

    desktop->connectCommand();   // from the menu the program never ends

    // A newer file leaves nobody logged on; any other version lets the user work.
    EXPECT_EQ(desktop->state().LoggedOn, QString::fromLatin1(c.message ? c.message : "") != QLatin1String("New Database"));
    if (!c.message) {
        EXPECT_TRUE(seam.boxes.isEmpty());
        return;
    }
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Database Version"));
    EXPECT_EQ(seam.boxes.first().style, 64);
    // "advice" stands for whatever upgradeAdvice returns, so the test does not repeat that text.
    const QString first = QString::fromLatin1(c.message) == QLatin1String("advice")
        ? shell::upgradeAdvice() : QString::fromLatin1(c.message);
    // For the Newer case the prompt is "New Database", then "\r\nDatabase:  " and the path, then
    // "\r\nVersion:  1.4.1".
    EXPECT_EQ(seam.boxes.first().prompt, first + QStringLiteral("\r\nDatabase:  ") + path
                                             + QStringLiteral("\r\nVersion:  ")
                                             + QString::fromLatin1(c.versionShown));
    // Only a newer file sets DatabaseTooNew.
    EXPECT_EQ(desktop->state().DatabaseTooNew, first == QLatin1String("New Database"));
}

// A missing row shows its own message with an empty version. A missing table gets the upgrade
// advice, also with an empty version.
INSTANTIATE_TEST_SUITE_P(Versions, VersionCheck, ::testing::Values(
    VersionDbCase{"Current", nullptr, nullptr, ""},
    VersionDbCase{"Newer", "UPDATE tblVersion SET VersionId = '1.4.1'", "New Database", "1.4.1"},
    VersionDbCase{"Older", "UPDATE tblVersion SET VersionId = '1.3.0'", "advice", "1.3.0"},
    VersionDbCase{"NoRow", "DELETE FROM tblVersion", "Cannot open Table - Version", ""},
    VersionDbCase{"NoTable", "DROP TABLE tblVersion", "advice", ""}), testsupport::CaseName());

// --- a newer database is never worked on, whatever the way in ---

enum class Way { CancelThenConnect, ConnectFromMenu, TestLogin, ChangeLocation };

struct NewerCase {
    const char *name;
    Way way;
    // True for the ways whose newer-file refusal is expected to end the program.
    bool ends;   // the program ends
};

class NewerDatabase : public Session, public ::testing::WithParamInterface<NewerCase> {};

// Whatever the way in, a newer file shows "New Database", leaves nobody logged on and no
// connection held. No module can open from the menus, and the file's bytes are the same after the
// desktop is destroyed.
TEST_P(NewerDatabase, NoModuleAndNothingWritten)
{
    const NewerCase c = GetParam();
    QString path = prepareIniWithDb();
    // The current file stays as the configured one and a second file is made newer, so only the
    // location change reaches it.
    if (c.way == Way::ChangeLocation) {
        // The newer file is picked in place of the one in use.
        path = makeDb(QStringLiteral("Newer.mde"));
    }
    exec(path, QStringLiteral("UPDATE tblVersion SET VersionId = '1.4.1'"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Snapshot of the whole file taken after the version update, compared at the end.
    const QByteArray before = file.readAll();
    file.close();

    bool ended = false;
    // Ways that end the program report it either by throwing ProgramEnded or, for the TEST start,
    // by start's return value.
    try {
        switch (c.way) {
        case Way::CancelThenConnect:
            seam.onDialog([](QDialog &d) { d.reject(); return 0; });
            // A start whose login was rejected returns false and leaves the user logged off before
            // the menu connect is tried.
            ASSERT_FALSE(start(env()));
            ASSERT_FALSE(desktop->state().LoggedOn);
            loginWith(QStringLiteral("dbo"), kDboPassword);
            desktop->action(QStringLiteral("mConnect"))->trigger();
            break;
        case Way::ConnectFromMenu:
            loginWith(QStringLiteral("dbo"), kDboPassword);
            desktop->action(QStringLiteral("mConnect"))->trigger();
            break;
        case Way::TestLogin: {
            // The TEST start takes its password from the environment instead of the form.
            shell::StartupEnv e = env(QStringLiteral("TEST"));
            e.testPassword = kDboPassword;
            ended = start(e);
            break;
        }
        case Way::ChangeLocation:
            seam.chooseFile(path);
            loginWith(QStringLiteral("dbo"), kDboPassword);
            desktop->action(QStringLiteral("mDatabaseLocation"))->trigger();
            break;
        }
    } catch (const platform::ProgramEnded &) {
        ended = true;
    }

    EXPECT_EQ(ended, c.ends);
    EXPECT_TRUE(seam.prompts().join(QLatin1Char('|')).contains(QStringLiteral("New Database")));
    EXPECT_FALSE(desktop->state().LoggedOn);
    EXPECT_FALSE(desktop->state().DbConnection);
    // Each item is triggered even though it is disabled, and still no module container may appear.
    for (const char *item : {"mTraining", "mEmployee", "mProcedures", "mCompany", "mUserAdmin", "mDisconnect"}) {
        EXPECT_FALSE(enabled(item)) << item;
        desktop->action(QString::fromLatin1(item))->trigger();
    }
    EXPECT_EQ(desktop->canvas()->container(), nullptr);
    // Destroying the desktop lets it close everything it holds before the file is read back.
    desktop.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before) << "the newer file was written";
}

// The two menu connects keep the program running; the TEST start and the location change end it.
INSTANTIATE_TEST_SUITE_P(Ways, NewerDatabase, ::testing::Values(
    NewerCase{"CancelAtLoginThenConnect", Way::CancelThenConnect, false},
    NewerCase{"ConnectFromTheMenu", Way::ConnectFromMenu, false},
    NewerCase{"TestLogin", Way::TestLogin, true},
    NewerCase{"ChangeDatabaseLocation", Way::ChangeLocation, true}), testsupport::CaseName());

} // namespace

// The upgrade works on a file nobody is logged on to (its menu item is
// disabled while someone is): a notice opened before the log-on, which
// would still start it on the file now in use, goes when the user logs on.
TEST_F(Session, AnUpgradeNoticeOpenedBeforeTheLogOnClosesWithIt)
{
    // A notice opened while logged off would start the upgrade on the file now in use. Logging on
    // must close it, and the upgrade item must turn disabled.
    prepareIniWithDb();
    desktop->upgradeDatabase();
    ASSERT_TRUE(desktop->updateNotice());
    ASSERT_TRUE(desktop->updateNotice()->isVisible());
    loginWith(QStringLiteral("dbo"), kDboPassword);
    desktop->connectCommand();
    ASSERT_TRUE(desktop->state().LoggedOn);
    EXPECT_FALSE(enabled("mUpgradeDatabase"));
    // Passes whether the notice was destroyed or only hidden.
    EXPECT_TRUE(!desktop->updateNotice() || !desktop->updateNotice()->isVisible());

    // Logged off again, the menu shows it as before.
    desktop->disconnectCommand();
    // After logging off, the upgrade item opens a visible notice again.
    desktop->upgradeDatabase();
    ASSERT_TRUE(desktop->updateNotice());
    EXPECT_TRUE(desktop->updateNotice()->isVisible());
}
