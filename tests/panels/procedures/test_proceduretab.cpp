// The procedure container: the access pass over its two screens, the order
// of SaveChanges, and how the shell drives it by member name.
#include "proceduresfixture.h"

#include "panels/procedures/jobskillspanel.h"
#include "panels/procedures/procedurespanes.h"
#include "panels/procedures/procedurespanel.h"
#include "panels/procedures/proceduretab.h"
#include "kit/reporting.h"
#include "platform/registry.h"
#include "tests/support/openasshell.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

using procedures::ProcedureTab;

namespace {

// Stands in for the report library: keeps what the panels hand over.
class FakeReports : public QObject, public rpt::IReports {
    Q_OBJECT
    Q_INTERFACES(rpt::IReports)
public:
    // Each fake adds itself to made at construction, so the list counts every Reports object the
    // panels asked for, in the order they were created.
    FakeReports() { made << this; }
    // Requests are appended in click order: the report test reads entry 0 as the procedures screen
    // and entry 1 as the job skills screen.
    void setCaller(const rpt::ReportRequest &request) override { requests << request; }
    void SetSelectList(const QList<rpt::RptInfo> &) override {}
    void setAppDir(const QString &dir) override { dirs << dir; }
    void ShowReport() override {}
    // These lists are static and shared by every instance, so a test clears them before it counts.
    static inline QList<rpt::ReportRequest> requests;
    static inline QStringList dirs;
    static inline QList<QPointer<QObject>> made;   // every one made, null once deleted
};

class ProcedureTabTest : public ProceduresFixture {
protected:
    // A user "ann" with the given access per screen; -1 means no row at all.
    void grant(int procedures, int jobSkills)
    {
        // QPRTPR and QPRTJS are the screen codes the access pass reads, and the same codes come
        // back as Callerid in report requests.
        testing_support::addUser(*conn, "ann", "x", {{"QPRTPR", procedures}, {"QPRTJS", jobSkills}});
    }

    // Created and driven as the shell does it.
    std::unique_ptr<ProcedureTab> open(const QString &user)
    {
        // The panes are registered before each open because a test may open the container more
        // than once.
        registerProceduresPanes();
        return testing_support::openAsShell<ProcedureTab>(QStringLiteral("methodlib.proceduretab"), conn, user);
    }
};

TEST_F(ProcedureTabTest, AccessPassEnablesTabsAndLoadsTheFirstAllowedPanel)
{
    struct Case {
        int pr, js;   // -1: no access row
        bool enabled[2];
        int current;
        bool loaded[2];
    };
    // In the case {0, 2}, the procedures tab is disabled and the job skills tab is editable, so
    // the current tab moves to 1 and only job skills loads. In the case {0, 0}, no tab is enabled,
    // the current tab stays 0 and nothing loads.
    const Case cases[] = {
        {2, 2, {true, true}, 0, {true, false}},
        {0, 2, {false, true}, 1, {false, true}},
        {1, -1, {true, false}, 0, {true, false}},
        {0, 0, {false, false}, 0, {false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pr << "/" << c.js);
        // Both of ann's rows are removed so that each case's grant starts with no access left over
        // from the case before.
        exec("DELETE FROM tblUserAccess WHERE Username = 'ann'");
        exec("DELETE FROM tblUsers WHERE Username = 'ann'");
        grant(c.pr, c.js);
        auto tab = open(QStringLiteral("ann"));
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->tabs()->isTabEnabled(0), c.enabled[0]);
        EXPECT_EQ(tab->tabs()->isTabEnabled(1), c.enabled[1]);
        EXPECT_EQ(tab->tabs()->currentIndex(), c.current);
        // Only the first allowed panel loads during the access pass. The other one loads when its
        // tab is selected, as TitleAndTabs checks.
        EXPECT_EQ(tab->procedures()->section()->isLoaded(), c.loaded[0]);
        EXPECT_EQ(tab->jobSkills()->section()->isLoaded(), c.loaded[1]);
    }
}

TEST_F(ProcedureTabTest, TitleAndTabs)
{
    grant(2, 2);
    auto tab = open(QStringLiteral("ann"));
    // The title is read by member name, the same way the shell reads it.
    EXPECT_TRUE(platform::late::get(tab.get(), "gettitle").toString().startsWith(QStringLiteral("Procedures 1.")));
    EXPECT_EQ(tab->tabs()->tabText(0), QStringLiteral("Procedures"));
    EXPECT_EQ(tab->tabs()->tabText(1), QStringLiteral("Job Title Skills"));
    tab->tabs()->setCurrentIndex(1);
    EXPECT_TRUE(tab->jobSkills()->section()->isLoaded());
    // The job skills panel receives the application directory once it has loaded.
    EXPECT_EQ(tab->jobSkills()->appDir(), QStringLiteral("/opt/velmora"));
}

TEST_F(ProcedureTabTest, SaveChangesSavesJobSkillsEvenWhenTheProcedureIsRefused)
{
    grant(2, 2);
    auto tab = open(QStringLiteral("ann"));
    auto *procedures = tab->procedures();
    // The first click switches the panel into Edit. Clearing the title then makes the later save
    // refuse the procedure.
    procedures->saveButton()->click();
    procedures->titleField()->clear();   // refused: no title
    tab->tabs()->setCurrentIndex(1);
    auto *skills = tab->jobSkills();
    skills->saveButton()->click();
    // Moving the first not-in-list entry into J1 leaves a pending job skills change.
    skills->notInList()->item(0)->setSelected(true);
    skills->addButton()->click();
    EXPECT_TRUE(platform::late::get(tab.get(), "getChanged").toBool());

    // The refused procedure shows its prompt, but SaveChanges still writes job skills, so J1 ends
    // with P2, P3 and P4. getChanged stays true because the procedure remains unsaved.
    platform::late::call(tab.get(), "SaveChanges");
    ASSERT_FALSE(seam.prompts().isEmpty());
    EXPECT_EQ(seam.prompts().first(),
              QStringLiteral(" You must provide the Procedure Id and Procedure Title to Save Procedure information."));
    EXPECT_EQ(requirements("J1"), (QStringList{"P2", "P3", "P4"}));
    EXPECT_TRUE(platform::late::get(tab.get(), "getChanged").toBool());
}

} // namespace

namespace {

TEST_F(ProcedureTabTest, ReportsCarryTheScreenAndTheRecordOnScreen)
{
    // The registry makes the reports button create FakeReports instead of the report library's own
    // object.
    platform::ClassRegistry::instance().add(QString::fromLatin1(rpt::kReportsProgId),
                                            [](QWidget *) -> QObject * { return new FakeReports; });
    FakeReports::requests.clear();
    FakeReports::dirs.clear();
    // Job skills access 1 is still enough to send a report request.
    grant(2, 1);
    auto tab = open(QStringLiteral("ann"));
    tab->procedures()->reportsButton()->click();
    tab->tabs()->setCurrentIndex(1);
    tab->jobSkills()->reportsButton()->click();
    // On failure, the prompts show any message box that stopped a request.
    ASSERT_EQ(FakeReports::requests.size(), 2) << seam.prompts().join('|').toStdString();

    const rpt::ReportStruct procedure = FakeReports::requests[0].value(0);
    EXPECT_EQ(procedure.Callerid, QStringLiteral("QPRTPR"));
    ASSERT_EQ(procedure.KeyList.size(), 2);
    EXPECT_EQ(procedure.KeyList[0].KeyName, QStringLiteral("ProcedureId"));
    // P4 with Asbestos is the procedure on screen after opening, and J1 is the job title on the
    // job skills screen.
    EXPECT_EQ(procedure.KeyList[0].keyValue, QStringLiteral("P4"));
    EXPECT_EQ(procedure.KeyList[1].KeyName, QStringLiteral("ProcedureName"));
    EXPECT_EQ(procedure.KeyList[1].keyValue, QStringLiteral("Asbestos"));

    const rpt::ReportStruct skills = FakeReports::requests[1].value(0);
    EXPECT_EQ(skills.Callerid, QStringLiteral("QPRTJS"));
    ASSERT_EQ(skills.KeyList.size(), 1);
    EXPECT_EQ(skills.KeyList[0].KeyName, QStringLiteral("JobTitleId"));
    EXPECT_EQ(skills.KeyList[0].keyValue, QStringLiteral("J1"));
    // Entry 1 is the second setAppDir call, which comes from the job skills request.
    EXPECT_EQ(FakeReports::dirs.value(1), QStringLiteral("/opt/velmora"));
}

// The module keeps the Reports object of its last request until its next
// one, also when it was opened anew in between (a container of its own).
TEST_F(ProcedureTabTest, AReportRequestReplacesTheOneMadeBeforeTheModuleWasOpenedAnew)
{
    platform::ClassRegistry::instance().add(QString::fromLatin1(rpt::kReportsProgId),
                                            [](QWidget *) -> QObject * { return new FakeReports; });
    grant(2, 2);
    auto before = open(QStringLiteral("ann"));
    // The list is cleared after the first open so that it counts only objects made by the two
    // clicks.
    FakeReports::made.clear();
    before->procedures()->reportsButton()->click();
    auto anew = open(QStringLiteral("ann"));
    // The first container is destroyed before the second click, so whether the first Reports
    // object survives depends on the module alone.
    before.reset();
    anew->procedures()->reportsButton()->click();
    // Delivering pending deferred deletes makes an object released with deleteLater actually
    // disappear before the null checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(FakeReports::made.size(), 2) << seam.prompts().join('|').toStdString();
    EXPECT_TRUE(FakeReports::made.at(0).isNull()) << "the earlier request was kept beside the new one";
    EXPECT_FALSE(FakeReports::made.at(1).isNull());
}

} // namespace

#include "test_proceduretab.moc"
