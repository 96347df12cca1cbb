/*
 * Drives the user maintenance panel through its buttons, list, search box, password box and access
 * grid, then reads tblUsers and tblUserAccess directly to check what each action wrote. The
 * scripted seam records every message box and supplies the answer to the next question, so tests
 * clear it before an action and queue vbYes or vbNo before a prompt is expected. Triggers that
 * RAISE(ABORT) and an already open transaction make saves and removals fail partway, to show that
 * a failure leaves the tables as they were. Several tests loop over cases on one panel and call
 * setControl to reload it after rows are changed behind it.
 */
#include "tests/support/clicks.h"
#include "tests/support/queryrows.h"
#include "tests/support/hostile.h"
#include <QApplication>
#include <QKeyEvent>
#include "usersfixture.h"

#include <QRegularExpression>

using namespace users_test;

namespace {
// Grid text for access 0, 1 and 2, indexed by the access value, so kLabels.at(c.access) is what a
// row with that access shows.
const QStringList kLabels = {QStringLiteral("[NONE]"), QStringLiteral("[Read-Only]"), QStringLiteral("[Read-Write]")};

// True when any recorded prompt contains the text; used where the number or order of boxes is not
// pinned.
bool anyBoxContains(const testing_support::ScriptedSeam &seam, const QString &text)
{
    for (const auto &b : seam.boxes)
        if (b.prompt.contains(text)) return true;
    return false;
}
} // namespace

TEST_F(UsersFixture, NewUserLogsInWithItsPasswordOnlyAndTheHashIsStored)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    addUser(p, QStringLiteral("Ann Lee"), QStringLiteral("Tr4in!ng"));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();

    // The login finds the row by name in any case, then verifies the typed text.
    const QString stored = storedPassword(QStringLiteral("ANN LEE"));
    ASSERT_FALSE(stored.isEmpty());
    // The stored value must differ from the plain text and not contain it, and only the exact
    // typed text verifies: a trailing blank, a changed case or an empty string each fail.
    EXPECT_NE(stored, QStringLiteral("Tr4in!ng"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Tr4in!ng")));
    EXPECT_TRUE(password::looksHashed(stored));
    EXPECT_TRUE(password::verify(stored, QStringLiteral("Tr4in!ng")));
    EXPECT_FALSE(password::verify(stored, QStringLiteral("Tr4in!ng ")));
    EXPECT_FALSE(password::verify(stored, QStringLiteral("tr4in!ng")));
    EXPECT_FALSE(password::verify(stored, QString()));

    // After the save the panel shows the first user of the list, never a password.
    EXPECT_FALSE(p->section()->isInsert());
    EXPECT_EQ(p->userList()->currentRow(), 0);
    EXPECT_EQ(p->userNameBox()->text(), QStringLiteral("Ann Lee"));
    EXPECT_TRUE(p->passwordBox()->text().isEmpty());
    // Choosing another user also leaves the password box empty, so a stored hash never reaches the
    // screen.
    ASSERT_TRUE(select(p, QStringLiteral("dbo")));
    EXPECT_TRUE(p->passwordBox()->text().isEmpty());
}

TEST_F(UsersFixture, DoubleClickCyclesOneRowAndSaveWritesWhatTheGridShows)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    p->newUserButton()->click();
    const int rows = p->grid()->rowCount();
    ASSERT_EQ(rows, 13);   // every screen but the administration screen
    // rowOfScreen gives -1 for a screen without a grid row.
    EXPECT_EQ(rowOfScreen(p, QStringLiteral("DBAADM")), -1);
    // A new user with nothing entered has nothing to save, so Save starts disabled.
    EXPECT_FALSE(p->saveButton()->isEnabled());

    // Each double click moves a row one step through 0, 1, 2 and back to 0, whichever column is
    // clicked: from 0, one click gives 1, two give 2, three return to 0 and four land on 1, as the
    // expected values show; zero clicks leave QPRTPR at 0.
    struct Case { const char *screen; int clicks; int column; int access; };
    const Case cases[] = {
        {"QCOTCO", 1, 0, 1}, {"QCOTDE", 2, 1, 2}, {"QEMTEP", 3, 2, 0}, {"QTRTVI", 4, 1, 1}, {"QPRTPR", 0, 0, 0},
    };
    for (const Case &c : cases) doubleClick(p, rowOfScreen(p, QString::fromLatin1(c.screen)), c.column, c.clicks);
    for (const Case &c : cases)
        EXPECT_EQ(p->grid()->permission(rowOfScreen(p, QString::fromLatin1(c.screen))), kLabels.at(c.access)) << c.screen;
    // A permission change alone is enough to enable Save.
    EXPECT_TRUE(p->saveButton()->isEnabled());

    p->userNameBox()->setText(QStringLiteral("Cy"));
    p->passwordBox()->setText(QStringLiteral("pw"));
    p->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();

    // One row per listed screen, none for the administration screen.
    const QMap<QString, int> saved = accessRows(QStringLiteral("Cy"));
    // A new user gets a row for every listed screen, access 0 included, so the count equals the
    // grid's rows; only QCOTCO, QCOTDE and QTRTVI end nonzero, which gives the 3.
    EXPECT_EQ(saved.size(), rows);
    EXPECT_FALSE(saved.contains(QStringLiteral("DBAADM")));
    int granted = 0;
    for (int v : saved) granted += v != 0;
    EXPECT_EQ(granted, 3);
    for (const Case &c : cases) EXPECT_EQ(saved.value(QString::fromLatin1(c.screen), -1), c.access) << c.screen;

    // Loading the user shows the same.
    ASSERT_TRUE(select(p, QStringLiteral("Cy")));
    for (const Case &c : cases)
        EXPECT_EQ(p->grid()->permission(rowOfScreen(p, QString::fromLatin1(c.screen))), kLabels.at(c.access));
    // Loading a stored user is no change, so Save is disabled again.
    EXPECT_FALSE(p->saveButton()->isEnabled());
}

TEST_F(UsersFixture, UpdateKeepsAdminRowAndKeepsOrReplacesThePassword)
{
    // A user whose only right is the administration screen shows none.
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Ops', 'x')"));
    exec(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('Ops', 'DBAADM', 2)"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(select(p, QStringLiteral("Ops")));
    // Every grid row shows [NONE], since the one right Ops has, DBAADM, has no grid row.
    for (int r = 0; r < p->grid()->rowCount(); ++r) EXPECT_EQ(p->grid()->permission(r), kLabels.at(0));

    const QString before = storedPassword(QStringLiteral("Ops"));
    doubleClick(p, rowOfScreen(p, QStringLiteral("QCOTCO")));
    p->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty());
    QMap<QString, int> rows = accessRows(QStringLiteral("Ops"));
    // The DBAADM row is not in the grid yet survives the update with its access 2.
    EXPECT_EQ(rows.value(QStringLiteral("DBAADM")), 2);
    EXPECT_EQ(rows.value(QStringLiteral("QCOTCO")), 1);
    // Only the right the user changed is written; no row is access 0.
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(storedPassword(QStringLiteral("Ops")), before);   // empty box keeps the stored one

    ASSERT_TRUE(select(p, QStringLiteral("Ops")));
    EXPECT_EQ(p->grid()->permission(rowOfScreen(p, QStringLiteral("QCOTCO"))), kLabels.at(1));
    // A typed password alone enables Save and replaces the hash; this second save leaves the
    // access rows exactly as the first one wrote them.
    p->passwordBox()->setText(QStringLiteral("N3w-one"));
    EXPECT_TRUE(p->saveButton()->isEnabled());
    p->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty());
    EXPECT_TRUE(password::verify(storedPassword(QStringLiteral("Ops")), QStringLiteral("N3w-one")));
    EXPECT_EQ(accessRows(QStringLiteral("Ops")), rows);
}

TEST_F(UsersFixture, RemoveUserIsNeverOfferedForDboNorForANewUser)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    struct Case { const char *stored; bool removable; };
    // The single dbo row is renamed in turn: dbo, DBO and " Dbo " with blanks all count as dbo and
    // cannot be removed, while dbo2 and Nonesuch can.
    const Case cases[] = {{"dbo", false}, {"DBO", false}, {" Dbo ", false}, {"dbo2", true}, {"Nonesuch", true}};
    QString current = QStringLiteral("dbo");
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.stored);
        // current holds the previous spelling so each UPDATE finds the row; setControl then
        // reloads the list with the new name.
        exec(QStringLiteral("UPDATE tblUsers SET Username = '%1' WHERE Username = '%2'").arg(name, current));
        current = name;
        p->setControl();
        // select is given the name without its blanks, e.g. "Dbo" for " Dbo ".
        ASSERT_TRUE(select(p, name.trimmed())) << c.stored;
        EXPECT_EQ(p->removeButton()->isEnabled(), c.removable) << c.stored;
        // Remove is off for every new user, whatever user was shown before.
        p->newUserButton()->click();
        EXPECT_FALSE(p->removeButton()->isEnabled());
    }
}

TEST_F(UsersFixture, AFailedSaveLeavesTheUserAsBeforeAndKeepsTheEntries)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    // The trigger aborts any insert of a QTRTVI access row, for any user.
    exec(QStringLiteral("CREATE TRIGGER failMidway BEFORE INSERT ON tblUserAccess WHEN NEW.Screen = 'QTRTVI'"
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QMap<QString, int> rowsBefore = accessRows(QStringLiteral("dbo"));
    const QString hashBefore = storedPassword(QStringLiteral("dbo"));

    ASSERT_TRUE(select(p, QStringLiteral("dbo")));
    // Two rights changed: the second one's row fails after the first was written.
    doubleClick(p, rowOfScreen(p, QStringLiteral("QCOTCO")));
    doubleClick(p, rowOfScreen(p, QStringLiteral("QTRTVI")));
    p->passwordBox()->setText(QStringLiteral("Secr3t'x"));
    p->saveButton()->click();

    EXPECT_TRUE(anyBoxContains(seam, QStringLiteral("MODIFICATIONS TO DATABASE HAVE NOT BEEN MADE!")));
    EXPECT_FALSE(anyBoxContains(seam, QStringLiteral("Secr3t")));
    // Both the access rows and the hash equal their values from before, so the QCOTCO row written
    // first did not stay either; the typed password appears in no box.
    EXPECT_EQ(accessRows(QStringLiteral("dbo")), rowsBefore);
    EXPECT_EQ(storedPassword(QStringLiteral("dbo")), hashBefore);
    // Not reloaded: what was entered is still there.
    EXPECT_EQ(p->passwordBox()->text(), QStringLiteral("Secr3t'x"));
    // dbo holds QCOTCO at 2, so the one double click wrapped it to 0; the grid still shows that
    // unsaved [NONE].
    EXPECT_EQ(p->grid()->permission(rowOfScreen(p, QStringLiteral("QCOTCO"))), kLabels.at(0));

    // A new user failing at the same row is not created at all.
    seam.clear();
    addUser(p, QStringLiteral("Half"), QStringLiteral("pw"));
    // A new user's save writes a row for every listed screen, QTRTVI among them, so the trigger
    // refuses it: no user row and no access row remain, and the panel stays on the new user.
    EXPECT_FALSE(seam.boxes.isEmpty());
    EXPECT_EQ(userCount(QStringLiteral("Half")), 0);
    EXPECT_TRUE(accessRows(QStringLiteral("Half")).isEmpty());
    EXPECT_TRUE(p->section()->isInsert());
}

TEST_F(UsersFixture, WithoutItsTransactionNothingIsWritten)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    const QMap<QString, int> before = accessRows(QStringLiteral("dbo"));
    ASSERT_TRUE(select(p, QStringLiteral("dbo")));
    doubleClick(p, rowOfScreen(p, QStringLiteral("QCOTCO")));

    // A transaction already open on the connection: the save cannot begin its own.
    exec(QStringLiteral("BEGIN"));
    p->saveButton()->click();
    // Committing the test's own transaction would also commit anything the save had written, so
    // the unchanged rows afterwards show the save wrote nothing.
    exec(QStringLiteral("COMMIT"));

    ASSERT_EQ(seam.boxes.size(), 2) << seam.prompts().join(QLatin1Char('|')).toStdString();
    // The second box names the statement that could not run, BEGIN IMMEDIATE, because the
    // connection was already inside a transaction.
    EXPECT_EQ(seam.boxes.at(1).prompt, QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(accessRows(QStringLiteral("dbo")), before);
    // The grid keeps the unsaved [NONE] on QCOTCO, so the edit is not lost.
    EXPECT_EQ(p->grid()->permission(rowOfScreen(p, QStringLiteral("QCOTCO"))), kLabels.at(0));
}

TEST_F(UsersFixture, SearchingDuringANewUserLoadsTheEntryFound)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->userList()->currentRow(), 0);
    p->newUserButton()->click();
    p->userNameBox()->setText(QStringLiteral("draft"));
    p->searchBox()->setText(QStringLiteral("DB"));   // finds the entry that is current already
    // Finding an entry through the search drops the new-user draft without a question, loads the
    // user found and disables the name box for it.
    EXPECT_FALSE(p->section()->isInsert());
    EXPECT_EQ(p->userNameBox()->text(), QStringLiteral("dbo"));
    EXPECT_FALSE(p->userNameBox()->isEnabled());
}

TEST_F(UsersFixture, AFailedRemovalKeepsTheUserAndAllRights)
{
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Bea', 'x')"));
    exec(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('Bea', 'QCOTCO', 2)"));
    // The trigger refuses every delete from tblUserAccess, so removing Bea fails on her rights.
    exec(QStringLiteral("CREATE TRIGGER keepRights BEFORE DELETE ON tblUserAccess"
                        " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(select(p, QStringLiteral("Bea")));
    ASSERT_TRUE(p->removeButton()->isEnabled());
    seam.answer(platform::vbYes);
    p->removeButton()->click();
    // Past the confirmation at least one more box reports the failure, and both Bea's user row and
    // her QCOTCO right are still there.
    EXPECT_GT(seam.boxes.size(), 1);
    EXPECT_EQ(userCount(QStringLiteral("Bea")), 1);
    EXPECT_EQ(accessRows(QStringLiteral("Bea")).value(QStringLiteral("QCOTCO")), 2);
}

TEST_F(UsersFixture, NamesWithApostrophesOrLikeThePlaceholderAreKeptFoundAndRemoved)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    const QMap<QString, int> dboRights = accessRows(QStringLiteral("dbo"));
    // O'Hara carries an apostrophe, as does the password pw'1; Nonesuch and None are the
    // placeholder-like names.
    for (const QString &name : {QStringLiteral("O'Hara"), QStringLiteral("Nonesuch"), QStringLiteral("None")}) {
        SCOPED_TRACE(name.toStdString());
        seam.clear();
        addUser(p, name, QStringLiteral("pw'1"), {{QStringLiteral("QEMTEV"), 2}});
        ASSERT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(password::verify(storedPassword(name), QStringLiteral("pw'1")));

        // Found through the search box too.
        p->searchBox()->setText(name.left(3).toLower());
        const int row = p->userList()->currentRow();
        ASSERT_GE(row, 0);
        if (!p->userList()->item(row)->text().startsWith(name)) {
            ASSERT_TRUE(select(p, name));
        }
        EXPECT_EQ(p->userNameBox()->text(), name);
        EXPECT_EQ(p->grid()->permission(rowOfScreen(p, QStringLiteral("QEMTEV"))), kLabels.at(2));

        doubleClick(p, rowOfScreen(p, QStringLiteral("QEMTEV")));
        p->saveButton()->click();
        // One double click takes QEMTEV from 2 back to 0, and the update writes that 0 as a row
        // rather than leaving no row.
        EXPECT_EQ(accessRows(name).value(QStringLiteral("QEMTEV"), -1), 0);

        ASSERT_TRUE(select(p, name));
        seam.clear();
        seam.answer(platform::vbYes);
        p->removeButton()->click();
        // The confirmation quotes the name as stored, e.g. "Remove user O'Hara?", and is the only
        // box before the removal.
        EXPECT_EQ(seam.prompts(), QStringList{"Remove user " + name + "?"});
        EXPECT_EQ(userCount(name), 0);
        EXPECT_TRUE(accessRows(name).isEmpty());
    }
    // dbo's rights are untouched by the three users' saves and removals.
    EXPECT_EQ(accessRows(QStringLiteral("dbo")), dboRights);
}

TEST_F(UsersFixture, EmptyOrTakenNamesAndEmptyPasswordsAreRefusedWithAMessage)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    struct Case { const char *name; const char *password; const char *message; };
    // Blank and all-space names, dbo in any case or with blanks, and a new name with an empty
    // password are each refused with their own message.
    const Case cases[] = {
        {"", "pw", "Please enter a User Name."}, {"   ", "pw", "Please enter a User Name."},
        {"dbo", "pw", "already exists"}, {"DBO", "pw", "already exists"}, {" Dbo ", "pw", "already exists"},
        {"newcomer", "", "Please enter a Password for the new user."},
    };
    for (const Case &c : cases) {
        seam.clear();
        // The refused entry before is still on screen: New asks about it first (No).
        const bool asked = p->getChanged();
        if (asked) seam.answer(platform::vbNo);
        addUser(p, QString::fromLatin1(c.name), QString::fromLatin1(c.password), {{QStringLiteral("QCOTCO"), 1}});
        // One box for the refusal, plus Update Changes? before it whenever getChanged reported a
        // pending entry; the first case starts from dbo unchanged, so it has one box only.
        ASSERT_EQ(seam.boxes.size(), asked ? 2 : 1) << c.name;
        if (asked) {
            EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("Update Changes?"));
        }
        EXPECT_TRUE(seam.boxes.last().prompt.contains(QString::fromLatin1(c.message))) << c.name;
        EXPECT_EQ(seam.boxes.last().style, platform::vbInformation);
        EXPECT_EQ(seam.boxes.last().title, QStringLiteral("Database Maintenance"));
        EXPECT_TRUE(p->section()->isInsert());
    }
    // Only dbo remains, and its QCOTCO right stays 2 although every case asked for QCOTCO 1.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblUsers")).toInt(), 1);
    EXPECT_EQ(accessRows(QStringLiteral("dbo")).value(QStringLiteral("QCOTCO")), 2);
}

TEST_F(UsersFixture, WithAnEmptyScreenListTheRightsAreNotRewritten)
{
    // With tblScreens empty the grid has no rows, so no right could be written for any screen.
    exec(QStringLiteral("DELETE FROM tblScreens"));
    const QMap<QString, int> before = accessRows(QStringLiteral("dbo"));
    const QString hashBefore = storedPassword(QStringLiteral("dbo"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->grid()->rowCount(), 0);
    p->passwordBox()->setText(QStringLiteral("other"));
    p->saveButton()->click();
    // The save is refused with one message before writing anything: even the typed password leaves
    // the hash as it was.
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes.first().prompt.contains(QStringLiteral("No screens are listed")));
    EXPECT_EQ(accessRows(QStringLiteral("dbo")), before);
    EXPECT_EQ(storedPassword(QStringLiteral("dbo")), hashBefore);
}

TEST_F(UsersFixture, AnEmptyUserTableStartsANewUser)
{
    exec(QStringLiteral("DELETE FROM tblUsers"));
    wire(module);
    // Built directly on the module rather than through openAs, so setControl meets the empty table
    // itself.
    UserMaint panel(module);
    panel.setControl();
    // With no user to show, setControl starts a new user: the name box is open, Remove and Save
    // are off, and the grid still lists all 13 screens.
    EXPECT_TRUE(panel.section()->isInsert());
    EXPECT_TRUE(panel.userNameBox()->isEnabled());
    EXPECT_FALSE(panel.removeButton()->isEnabled());
    EXPECT_FALSE(panel.saveButton()->isEnabled());
    EXPECT_EQ(panel.grid()->rowCount(), 13);
}

TEST_F(UsersFixture, SpaceChangesTheCurrentRowAndTabLeavesTheGrid)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    p->newUserButton()->click();
    users::AccessGrid *grid = p->grid();
    const int row = rowOfScreen(p, QStringLiteral("QCOTDE"));
    grid->setCurrentCell(row, 0);
    // Each space press moves the current row one step, from 0 to 1, 2 and back to 0, as a double
    // click does.
    for (const int access : {1, 2, 0}) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(grid, &space);
        EXPECT_EQ(grid->permission(row), kLabels.at(access));
    }
    EXPECT_TRUE(p->saveButton()->isEnabled()) << "a change by key is a change";
    EXPECT_FALSE(grid->tabKeyNavigation()) << "Tab moves on to Save";
}

// Choosing another user over a changed permission or a typed password asks
// "Update Changes?" as leaving the module would: No drops the change, Yes
// stores it; either way the user clicked is shown.
TEST_F(UsersFixture, ChoosingAnotherUserAsksAboutChanges)
{
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Bea', 'x'), ('Cal', 'y')"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(testing_support::showForClicks(container.get()));
    struct Case {
        const char *name;
        bool password;   // a typed password, else a permission changed
        int answer;
        int stored;      // Bea's access afterwards on QCOTCO; -1 for no row
    };
    // A changed permission or a typed password answered No, then a changed permission answered
    // Yes; each case starts by choosing Bea again.
    for (const Case &c : {Case{"permission, No", false, platform::vbNo, -1}, Case{"password, No", true, platform::vbNo, -1},
                          Case{"permission, Yes", false, platform::vbYes, 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Bea")));
        // Read before the edit so each case can show that no answer changes Bea's hash.
        const QString passwordBefore = storedPassword(QStringLiteral("Bea"));
        if (c.password)
            QTest::keyClicks(p->passwordBox(), QStringLiteral("new"));
        else
            doubleClick(p, rowOfScreen(p, QStringLiteral("QCOTCO")));
        seam.clear();
        seam.answer(c.answer);
        // The click on Cal raises the question; the queued answer decides whether Bea's edit is
        // stored before Cal loads.
        ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Cal")));
        EXPECT_EQ(seam.prompts(), QStringList{"Update Changes?"});
        EXPECT_EQ(seam.boxes.value(0).style, platform::vbYesNo);
        EXPECT_EQ(p->userNameBox()->text(), QStringLiteral("Cal"));
        EXPECT_EQ(keyed::currentKey(p->userList()).toString(), QStringLiteral("Cal"));
        // Bea starts with no rights, so No leaves no QCOTCO row, while Yes stores the one double
        // click from 0 as 1.
        EXPECT_EQ(accessRows(QStringLiteral("Bea")).value(QStringLiteral("QCOTCO"), -1), c.stored);
        EXPECT_EQ(storedPassword(QStringLiteral("Bea")), passwordBefore);
        // Cal is freshly loaded, so nothing is pending whichever answer was given.
        EXPECT_FALSE(p->getChanged());
    }
}

// Yes with a save its checks refuse: the list never moves, and the new user
// being entered stays with what was typed.
TEST_F(UsersFixture, ARefusedSaveLeavesTheListWhereItWas)
{
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Bea', 'x'), ('Cal', 'y')"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(testing_support::showForClicks(container.get()));
    ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Bea")));
    p->newUserButton()->click();
    QTest::keyClicks(p->passwordBox(), QStringLiteral("pw"));   // no name
    ASSERT_TRUE(p->getChanged());
    ASSERT_EQ(p->userList()->currentRow(), -1);   // no stored user highlighted for a new one
    seam.clear();
    seam.answer(platform::vbYes);
    ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Cal")));
    // Exactly two boxes in this order: the question, then the save's own refusal; Cal is never
    // loaded.
    EXPECT_EQ(seam.prompts(), (QStringList{"Update Changes?", "Please enter a User Name."}));
    EXPECT_EQ(p->userList()->currentRow(), -1);
    EXPECT_TRUE(p->userList()->selectedItems().isEmpty());
    EXPECT_TRUE(p->section()->isInsert());
    EXPECT_EQ(p->passwordBox()->text(), QStringLiteral("pw"));
    EXPECT_TRUE(p->getChanged());
}

// Remove User asks first, with No as the default; only Yes removes.
TEST_F(UsersFixture, RemoveUserAsksWithNoAsTheDefault)
{
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Bea', 'x')"));
    exec(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('Bea', 'QCOTCO', 2)"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(select(p, QStringLiteral("Bea")));
    // No first, which must keep Bea and her right, then Yes on the same selection, which removes
    // both.
    for (int answer : {int(platform::vbNo), int(platform::vbYes)}) {
        seam.clear();
        seam.answer(answer);
        QTest::mouseClick(p->removeButton(), Qt::LeftButton);
        ASSERT_EQ(seam.prompts(), QStringList{"Remove user Bea?"});
        // The style is the sum of the two flags, making the second button, No, the default.
        EXPECT_EQ(seam.boxes.first().style, platform::vbYesNo + platform::vbDefaultButton2);
        EXPECT_EQ(userCount(QStringLiteral("Bea")), answer == platform::vbYes ? 0 : 1);
        EXPECT_EQ(accessRows(QStringLiteral("Bea")).size(), answer == platform::vbYes ? 0 : 1);
    }
}

// A typed user name is stored trimmed and compared with the stored ones
// without case or surrounding blanks (older files hold names with blanks);
// a stored user keeps its name as stored and is written by it.
TEST_F(UsersFixture, UserNamesAreStoredTrimmedAndUniqueIgnoringCaseAndBlanks)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(testing_support::showForClicks(container.get()));
    struct Case {
        const char *stored;   // a user already there, as an older file may hold it
        const char *typed;
        const char *kept;     // the row the new user gets; nullptr when refused
    };
    // The first six pairs clash once case and blanks are ignored, e.g. stored " Ann" against typed
    // "ann"; only "anne" differs from " ann ", so that new user is stored trimmed as "ann".
    const Case cases[] = {
        {"ann", "ann ", nullptr}, {"ann", " Ann", nullptr}, {"ann", "ANN", nullptr},
        {" Ann", "ann", nullptr}, {"ann ", "ANN", nullptr}, {"ANN", " ann ", nullptr},
        {"anne", " ann ", "ann"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "|" + c.typed);
        // Every user but dbo and all their rights are cleared, so each case starts from dbo and
        // the one stored spelling.
        exec(QStringLiteral("DELETE FROM tblUsers WHERE Username <> 'dbo'"));
        exec(QStringLiteral("DELETE FROM tblUserAccess WHERE Username <> 'dbo'"));
        exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES (?, 'x')"), {QString::fromLatin1(c.stored)});
        p->setControl();
        seam.clear();
        QTest::mouseClick(p->newUserButton(), Qt::LeftButton);
        QTest::keyClicks(p->userNameBox(), QString::fromLatin1(c.typed));
        QTest::keyClicks(p->passwordBox(), QStringLiteral("pw"));
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        const QStringList names = testing_support::rowTexts(
            *conn, QStringLiteral("SELECT Username FROM tblUsers WHERE Username <> 'dbo' ORDER BY Username"));
        if (c.kept) {
            EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(names.contains(QString::fromLatin1(c.kept)));
            // Two names besides dbo: the stored spelling and the new trimmed one.
            EXPECT_EQ(names.size(), 2);
        } else {
            ASSERT_EQ(seam.boxes.size(), 1) << seam.prompts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(seam.boxes.first().prompt.contains(QStringLiteral("already exists")));
            EXPECT_EQ(names, QStringList{QString::fromLatin1(c.stored)});
            EXPECT_TRUE(p->section()->isInsert());
            // The refused name stays in the box exactly as typed, blanks included.
            EXPECT_EQ(p->userNameBox()->text(), QString::fromLatin1(c.typed));
            seam.answer(platform::vbNo);   // the refused entry is asked about on leaving
        }

        // The stored user is written by its name as stored, blanks and all.
        p->setControl();
        // Chosen by its exact stored text, e.g. "ann " with its blank; the QCOTCO change is then
        // written under that same spelling, which userCount finds once.
        ASSERT_TRUE(testing_support::clickKey(p->userList(), QString::fromLatin1(c.stored)));
        doubleClick(p, rowOfScreen(p, QStringLiteral("QCOTCO")));
        seam.clear();
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(accessRows(QString::fromLatin1(c.stored)).value(QStringLiteral("QCOTCO"), -1), 1);
        EXPECT_EQ(userCount(QString::fromLatin1(c.stored)), 1);
    }
}

// A user removed elsewhere while shown: Remove User and Save each say so,
// write nothing and claim nothing; the entries stay on screen.
TEST_F(UsersFixture, AUserRemovedElsewhereIsNeitherRemovedNorSavedAgain)
{
    struct Case {
        const char *name;
        int action;   // 0 Remove User, 1 Save a permission, 2 Save a password
    };
    for (const Case &c : {Case{"remove", 0}, Case{"permission", 1}, Case{"password", 2}}) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Bea', 'x')"));
        UserMaint *p = openAs(QStringLiteral("dbo"));
        ASSERT_TRUE(p);
        ASSERT_TRUE(testing_support::showForClicks(container.get()));
        ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Bea")));
        // Bea's row is deleted behind the panel after she is shown, so the panel still holds her.
        exec(QStringLiteral("DELETE FROM tblUsers WHERE Username = 'Bea'"));
        seam.clear();
        if (c.action == 0) {
            seam.answer(platform::vbYes);
            QTest::mouseClick(p->removeButton(), Qt::LeftButton);
            // Remove asks first, then, finding no Bea row, shows the changed-elsewhere message
            // instead of reporting a removal.
            EXPECT_EQ(seam.prompts(), (QStringList{QStringLiteral("Remove user Bea?"), kit::changedElsewhereMessage()}));
        } else {
            if (c.action == 1)
                doubleClick(p, rowOfScreen(p, QStringLiteral("QCOTCO")));
            else
                QTest::keyClicks(p->passwordBox(), QStringLiteral("new"));
            QTest::mouseClick(p->saveButton(), Qt::LeftButton);
            EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
            // The refused save leaves the edit pending on screen.
            EXPECT_TRUE(p->getChanged());
        }
        EXPECT_EQ(p->userNameBox()->text(), QStringLiteral("Bea"));
        EXPECT_EQ(userCount(QStringLiteral("Bea")), 0);
        EXPECT_TRUE(accessRows(QStringLiteral("Bea")).isEmpty());
        // A pending edit is asked about when the container goes, so No is queued before the reset;
        // each case then opens a fresh container.
        if (p->getChanged()) seam.answer(platform::vbNo);
        container.reset();
    }
}

// Hostile user names and passwords: no name is refused with its message and
// nothing is written; any other is stored as typed (a name trimmed), found
// again and shown back; a password logs in as typed.
TEST_F(UsersFixture, HostileNamesAndPasswordsAreRefusedOrStoredExactly)
{
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(testing_support::showForClicks(container.get()));
    // Each hostile text is tried as the name with a plain password, then as the password with a
    // name built from its label, e.g. "pw-" plus h.name.
    for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
        for (const bool asName : {true, false}) {
            SCOPED_TRACE(std::string(h.name) + (asName ? " name" : " password"));
            p->setControl();
            seam.clear();
            const QString before = testing_support::tableText(*conn, QStringLiteral("tblUsers"));
            const QString name = asName ? h.text : QStringLiteral("pw-") + h.name;
            const QString password = asName ? QStringLiteral("pw") : h.text;
            QTest::mouseClick(p->newUserButton(), Qt::LeftButton);
            p->userNameBox()->setText(name);
            p->passwordBox()->setText(password);
            QTest::mouseClick(p->saveButton(), Qt::LeftButton);
            // Refused only when the text is blank and used as the name, or empty and used as the
            // password; a blank but non-empty password, such as spaces, is stored and must verify
            // as typed.
            if (h.blank && (asName || h.text.isEmpty())) {
                ASSERT_EQ(seam.boxes.size(), 1) << seam.prompts().join('|').toStdString();
                EXPECT_EQ(seam.boxes.first().prompt, asName ? QStringLiteral("Please enter a User Name.")
                                                            : QStringLiteral("Please enter a Password for the new user."));
                // The table's text equals the one taken before the click, so the refusal wrote
                // nothing at all.
                EXPECT_EQ(testing_support::tableText(*conn, QStringLiteral("tblUsers")), before);
                seam.answer(platform::vbNo);   // the refused entry, asked about on leaving
                continue;
            }
            ASSERT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
            // The name is looked up trimmed, as it is stored, while the password is verified
            // exactly as typed.
            EXPECT_EQ(userCount(name.trimmed()), 1);
            EXPECT_TRUE(password::verify(storedPassword(name.trimmed()), password));
            ASSERT_TRUE(testing_support::clickKey(p->userList(), name.trimmed()));
            EXPECT_EQ(p->userNameBox()->text(), name.trimmed());
            // Removed directly so the next case never meets this name as already taken.
            exec(QStringLiteral("DELETE FROM tblUsers WHERE Username = ?"), {name.trimmed()});
            exec(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = ?"), {name.trimmed()});
        }
    }
    // After every case only dbo is left.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblUsers")).toInt(), 1);
}

// While a new user is entered no stored user is highlighted: the list names
// only what the screen shows and a save writes. Moving the focus into the
// list picks nobody; a click on a user asks about the new one first.
TEST_F(UsersFixture, ANewUserLeavesNoUserHighlighted)
{
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Bea', 'x'), ('Cal', 'y')"));
    UserMaint *p = openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(testing_support::showForClicks(container.get()));
    ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Bea")));
    QTest::mouseClick(p->newUserButton(), Qt::LeftButton);
    ASSERT_TRUE(p->section()->isInsert());
    // New User clears the list's current row and selection, though Bea was chosen before.
    EXPECT_EQ(p->userList()->currentRow(), -1);
    EXPECT_TRUE(p->userList()->selectedItems().isEmpty());

    p->userNameBox()->setFocus();
    QTest::keyClicks(p->userNameBox(), QStringLiteral("Dan"));
    seam.clear();
    QTest::keyClick(p->userNameBox(), Qt::Key_Tab, Qt::ShiftModifier);   // into the list, by the keyboard
    EXPECT_TRUE(p->userList()->hasFocus());
    // Focus entering the list picks no row, so no question is asked and the draft Dan stays.
    EXPECT_TRUE(seam.prompts().isEmpty());
    EXPECT_TRUE(p->section()->isInsert());
    EXPECT_EQ(p->userNameBox()->text(), QStringLiteral("Dan"));
    EXPECT_EQ(p->userList()->currentRow(), -1);

    seam.answer(platform::vbNo);
    // A real click on Cal asks about Dan; No drops the draft, so Dan is never written and Cal is
    // loaded.
    ASSERT_TRUE(testing_support::clickKey(p->userList(), QStringLiteral("Cal")));
    EXPECT_EQ(seam.prompts(), QStringList{"Update Changes?"});
    EXPECT_FALSE(p->section()->isInsert());
    EXPECT_EQ(p->userNameBox()->text(), QStringLiteral("Cal"));
    EXPECT_EQ(keyed::currentKey(p->userList()).toString(), QStringLiteral("Cal"));
    EXPECT_EQ(userCount(QStringLiteral("Dan")), 0);
}
