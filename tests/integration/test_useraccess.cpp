// Database > User Administration as dbo, then the new user's own log-in: what
// the administrator grants is exactly what the shell and the containers open.
#include "tests/integration/e2efixture.h"

#include "panels/company/companypanel.h"
#include "panels/company/companytab.h"
#include "panels/company/companylistpanel.h"
#include "panels/users/accessgrid.h"
#include "panels/users/databasetab.h"
#include "panels/users/usermaint.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// No members of its own: everything comes from EndToEnd.
class UserAccess : public e2e::EndToEnd {};

// Compared verbatim against the prompt, including the \r\n and the wording.
const QString kNoPermission = QStringLiteral(
    "You do not have permission to enter this Module,\r\nContact you System Administrator for access.");

// Linear scan of the grid's rows by screen code. It returns -1 when no row has that code.
int rowOfScreen(users::UserMaint *p, const QString &screen)
{
    for (int r = 0; r < p->grid()->rowCount(); ++r)
        if (p->grid()->screenCode(r) == screen)
            return r;
    return -1;
}

// Double clicks a cell of the screen's row `times` times.
void cycle(users::UserMaint *p, const QString &screen, int times)
{
    // The ASSERT only leaves this helper, so callers keep going after a missing screen code.
    const int row = rowOfScreen(p, screen);
    ASSERT_GE(row, 0) << screen.toStdString();
    // Each double click on the screen-name cell steps that row's access once. One step gives "1"
    // (read-only) and two give "2" (read-write), as accessValues shows for the company tabs later.
    for (int i = 0; i < times; ++i)
        emit p->grid()->cellDoubleClicked(row, users::AccessGrid::ScreenNameCol);
}

TEST_F(UserAccess, UserMadeByDboSeesExactlyTheGrantedMenusAndTabs)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    EXPECT_EQ(desktop->statusText(), QStringLiteral("Logged On to ") + demoDb() + QStringLiteral(" - [dbo]"));
    ASSERT_TRUE(enabled("mUserAdmin"));

    // dbo: Database > User Administration, a new user with read-only access
    // to the company screens and read-write on the departments.
    choose("mUserAdmin");
    auto *tab = hosted<users::DatabaseTab>();
    ASSERT_TRUE(tab);
    users::UserMaint *users = tab->userMaint();
    ASSERT_TRUE(users->isEnabled());
    // The list already holds at least one user before clerk is added.
    ASSERT_GT(users->userList()->count(), 0);
    users->newUserButton()->click();
    users->userNameBox()->setText(QStringLiteral("clerk"));
    users->passwordBox()->setText(QStringLiteral("Clerk-Pass-1"));
    cycle(users, QStringLiteral("QCOTCO"), 1);
    cycle(users, QStringLiteral("QCOTDE"), 2);
    cycle(users, QStringLiteral("QCOTJT"), 1);
    ASSERT_TRUE(users->saveButton()->isEnabled());
    users->saveButton()->click();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    QStringList listed;
    // Item texts are trimmed before comparing, since list entries may carry padding.
    for (int r = 0; r < users->userList()->count(); ++r)
        listed << users->userList()->item(r)->text().trimmed();
    EXPECT_TRUE(listed.contains(QStringLiteral("clerk"))) << listed.join(QLatin1Char(',')).toStdString();

    // Disconnect, then the new user tries to log on: a wrong password and
    // the right one in other capitals are refused.
    choose("mDisconnect");
    EXPECT_EQ(desktop->statusText(), QStringLiteral("Not Logged On"));
    // A wrong password and the right one in other capitals are all refused, so the password match
    // is case-sensitive.
    for (const QString &wrong : {QStringLiteral("Clerk-Pass-2"), QStringLiteral("clerk-pass-1"),
                                 QStringLiteral("CLERK-PASS-1")}) {
        SCOPED_TRACE(wrong.toStdString());
        seam.clear();
        answerLogin(QStringLiteral("clerk"), wrong);
        choose("mConnect");
        EXPECT_EQ(seam.prompts(), QStringList{QStringLiteral("Invalid Username/Password, try again!")});
        EXPECT_FALSE(desktop->state().LoggedOn);
        // Still logged off, so Company stays disabled and Connect stays enabled.
        EXPECT_FALSE(enabled("mCompany"));
        EXPECT_TRUE(enabled("mConnect"));
    }

    seam.clear();
    answerLogin(QStringLiteral("clerk"), QStringLiteral("Clerk-Pass-1"));
    choose("mConnect");
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(desktop->state().LoggedOn);
    EXPECT_EQ(desktop->statusText(), QStringLiteral("Logged On to ") + demoDb() + QStringLiteral(" - [clerk]"));

    // Menus: Module > Company only, no User Administration.
    EXPECT_TRUE(enabled("mCompany"));
    // Connect and the upgrade and location menus are disabled while anyone is logged on, and the
    // rest were never granted.
    for (const char *off : {"mEmployee", "mProcedures", "mTraining", "mBadges", "mUserAdmin", "mConnect",
                            "mUpgradeDatabase", "mDatabaseLocation", "mReportLocation"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_TRUE(enabled("mDisconnect"));

    // The administration container refuses the user even when asked directly.
    seam.clear();
    // Opening the module by name skips the disabled menu, but the container still checks access
    // and refuses with kNoPermission.
    desktop->openModule(QStringLiteral("UserAdmin"));
    EXPECT_EQ(seam.prompts(), QStringList{kNoPermission});
    EXPECT_FALSE(hosted<users::DatabaseTab>());

    // Module > Company: three tabs open, Save only where the user may write.
    seam.clear();
    choose("mCompany");
    auto *company = hosted<company::CompanyTab>();
    ASSERT_TRUE(company);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    QTabWidget *tabs = company->tabs();
    ASSERT_EQ(tabs->count(), 3);
    // One value per tab, matching the grid steps: company 1, departments 2, job titles 1.
    EXPECT_EQ(company->accessValues(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tabs->isTabEnabled(i)) << i;
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The company panel has no New button, so its add entry is null and the check below skips it.
    struct Expect { int tab; kit::PanelBase *panel; QPushButton *add; const char *perms; bool canSave; };
    const Expect expected[] = {
        {0, company->company(), nullptr, "1", false},
        {1, company->department(), company->department()->newButton(), "2", true},
        {2, company->jobTitle(), company->jobTitle()->newButton(), "1", false},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.tab);
        tabs->setCurrentIndex(e.tab);
        EXPECT_EQ(e.panel->perms(), QString::fromLatin1(e.perms));
        // Save is judged on the panel's first edit section. On read-only tabs that section must
        // not be editing, and New must stay disabled.
        kit::EditSection *section = e.panel->sections().first();
        EXPECT_EQ(section->saveButton()->isEnabled(), e.canSave);
        if (!e.canSave) {
            EXPECT_FALSE(section->isEditing());
            if (e.add) {
                EXPECT_FALSE(e.add->isEnabled());
            }
        }
    }
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
