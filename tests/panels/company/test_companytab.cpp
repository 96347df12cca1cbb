// The company container: the access pass over its three screens, and how the
// shell drives it by member name.
#include "companyfixture.h"

#include "panels/company/companypanel.h"
#include "panels/company/companytab.h"
#include "panels/company/companylistpanel.h"
#include "panels/company/companypanes.h"
#include "platform/registry.h"
#include "tests/support/openasshell.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace {

// Each test here goes through two helpers: grant writes the user "ann" with one access value per
// screen, and open builds the container by the shell's member name rather than by constructor.
// Tests then qobject_cast the result back to CompanyTab.
class CompanyTabTest : public CompanyFixture {
protected:
    // A user "ann" with the given access per screen; -1 means no row at all.
    void grant(int company, int department, int jobTitle)
    {
        // The three access keys follow the screen order company, department, job title, which is
        // also the order of the tabs and of the cases' given[] array.
        testing_support::addUser(*conn, "ann", "x", {{"QCOTCO", company}, {"QCOTDE", department}, {"QCOTJT", jobTitle}});
    }

    // Created and driven as the shell does it.
    std::unique_ptr<QObject> open(const QString &user)
    {
        // Registration runs on every open, so each loop case makes the container by name again
        // through the same path.
        registerCompanyPanes();
        // The caller owns the returned object. Tests cast it to CompanyTab and stop with
        // ASSERT_TRUE when the cast gives null.
        return testing_support::openAsShell(QStringLiteral("orglib.companytab"), conn, user);
    }
};

// For each access combination, the test checks which tabs are enabled, the access string each
// panel received, which tab is current, and that only the first enabled tab's panel was
// initialized.
TEST_F(CompanyTabTest, AccessPassEnablesTabsAndLoadsFirstAllowedPanel)
{
    // One row per access combination. Its expectations are indexed by tab: 0 company, 1
    // department, 2 job title.
    struct Case {
        int co, de, jt;             // -1: no access row
        bool enabled[3];
        // The expected current tab index. When no tab is enabled it stays at 0.
        int current;
        int loaded;                 // panel loaded, -1 none
    };
    // For example, {0, 1, 2}: company access 0 disables tab 0, so the first allowed tab is 1,
    // which becomes current and is the only panel loaded. With {0, 0, 0} nothing is enabled, the
    // index stays 0, and loaded is -1, which matches no i.
    const Case cases[] = {
        {2, 2, 2, {true, true, true}, 0, 0},
        {0, 1, 2, {false, true, true}, 1, 1},
        {-1, 0, 2, {false, false, true}, 2, 2},
        {1, 0, -1, {true, false, false}, 0, 0},
        {0, 0, 0, {false, false, false}, 0, -1},
    };
    for (const Case &c : cases) {
        // The failure output carries "co/de/jt", for example "-1/0/2", so a failing case can be
        // told apart.
        SCOPED_TRACE(testing::Message() << c.co << "/" << c.de << "/" << c.jt);
        // Both of ann's rows are removed before grant, so each case sees only its own access and
        // never the previous case's.
        exec("DELETE FROM tblUserAccess WHERE Username = 'ann'");
        exec("DELETE FROM tblUsers WHERE Username = 'ann'");
        grant(c.co, c.de, c.jt);
        auto obj = open(QStringLiteral("ann"));
        auto *tab = qobject_cast<company::CompanyTab *>(obj.get());
        ASSERT_TRUE(tab);
        // The panels are listed in tab order, so index i pairs a panel with tab i and with
        // given[i].
        const kit::PanelBase *panels[] = {tab->company(), tab->department(), tab->jobTitle()};
        const int given[] = {c.co, c.de, c.jt};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tab->tabs()->isTabEnabled(i), c.enabled[i]) << "tab " << i;
            // A missing access row (-1) is expected to reach the panel as "0". For example,
            // qMax(0, -1) gives "0" for the company screen in the third case.
            EXPECT_EQ(panels[i]->perms(), QString::number(qMax(0, given[i]))) << "tab " << i;
            // A panel counts as initialized only when it is the one the access pass loaded. Every
            // other panel, including one on an enabled tab, stays unloaded.
            EXPECT_EQ(panels[i]->isInitialized(), i == c.loaded) << "tab " << i;
        }
        EXPECT_EQ(tab->tabs()->currentIndex(), c.current);
        // The access pass must finish without showing any message box.
        EXPECT_TRUE(seam.boxes.isEmpty());
    }
}

// Reads title, changed state and save through the shell's late-bound member names, and checks that
// SaveChanges stores only the panel holding an edit.
TEST_F(CompanyTabTest, ShellMembersTitleFolderAndSavingInOrder)
{
    auto obj = open(QStringLiteral("dbo"));
    auto *tab = qobject_cast<company::CompanyTab *>(obj.get());
    ASSERT_TRUE(tab);
    // The title is read through the member name "gettitle", as the shell reads it, so a rename of
    // that member fails here.
    EXPECT_EQ(platform::late::get(tab, "gettitle").toString(), QStringLiteral("Company 1.4.94"));
    // Both unshown panels get the same application directory without being loaded.
    EXPECT_EQ(tab->department()->appDir(), QStringLiteral("/opt/velmora"));
    EXPECT_EQ(tab->jobTitle()->appDir(), QStringLiteral("/opt/velmora"));
    EXPECT_FALSE(platform::late::get(tab, "getChanged").toBool());

    // Only the job-title panel holds an edit: only it is saved.
    tab->tabs()->setCurrentIndex(2);
    // Choosing tab 2 loads the job-title panel. Its first record by name is expected to be J3.
    company::CompanyListPanel *jobs = tab->jobTitle();
    ASSERT_TRUE(jobs->isLoaded());
    ASSERT_EQ(jobs->codeField()->text(), QStringLiteral("J3")) << "first by name";
    // The first click turns the button from Edit to Save, which opens the record so the salary box
    // accepts the text.
    jobs->saveButton()->click();
    jobs->salaryField()->setText(QStringLiteral("10-20"));
    // The container reports a change as soon as any panel holds one, while the company panel's own
    // flag stays false.
    EXPECT_TRUE(platform::late::get(tab, "getChanged").toBool());
    EXPECT_FALSE(tab->company()->getChanged());
    // The company table is snapshotted so the test can prove that SaveChanges skips the unchanged
    // panel entirely.
    const QString companyBefore = dump("tblCompany");
    EXPECT_TRUE(platform::late::call(tab, "SaveChanges"));
    EXPECT_FALSE(platform::late::get(tab, "getChanged").toBool());
    EXPECT_EQ(value("SELECT SalaryRange FROM tblJobTitle WHERE JobTitleID = 'J3'").toString(), QStringLiteral("10-20"));
    EXPECT_EQ(dump("tblCompany"), companyBefore);
    // Even after SaveChanges, the department panel whose tab was never chosen has not been loaded.
    EXPECT_FALSE(tab->department()->isLoaded()) << "a tab never chosen is never loaded";
}

} // namespace
