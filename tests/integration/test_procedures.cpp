// Module > Procedures as dbo: procedures of each type with their renewal
// months, and a job title's required procedures, found again after a restart.
#include "tests/integration/e2efixture.h"

#include "panels/procedures/jobskillspanel.h"
#include "panels/procedures/procedurespanel.h"
#include "panels/procedures/proceduretab.h"
#include "data/recordset.h"
#include "tests/support/clicks.h"
#include "tests/upgrade/fixtures.h"
#include "upgrade/upgrader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using procedures::JobSkillsPanel;
using procedures::ProceduresPanel;

// Collects the item texts of a list widget in row order, each trimmed of leading and trailing
// spaces, so the expected lists below can be written without any padding; an empty list gives an
// empty QStringList.
QStringList texts(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text().trimmed();
    return out;
}

// One procedure as typed into the panel. The type is the combo entry's exact text, trailing space
// included, because findText matches it whole and currentText is compared with it after the
// restart.
struct Procedure {
    QString id, title, type, renewal, from;
};

// Four procedures, one per type, with renewal periods of 12, 36, 0 and 24 months. The list shows
// them sorted by title (Forklift, Hearing, Lockout, Office), not in the order they are entered.
const QList<Procedure> kProcedures{
    {"LOTO-1", "Lockout and Tagout", "Internal ", "12", "01/15/2024"},
    {"FORK-2", "Forklift Operation", "External ", "36", "02/01/2024"},
    {"ERGO-3", "Office Ergonomics", "Computer ", "0", "03/01/2024"},
    {"HEAR-4", "Hearing Protection", "Video ", "24", "04/01/2024"},
};

// Adds two things to the end-to-end fixture: an install that carries one active job title, and a
// helper that enters a procedure through the panel's own widgets and checks that the save went
// through.
class Procedures : public e2e::EndToEnd {
protected:
    // The installed database with one job title to give requirements to.
    void installWithJobTitle()
    {
        install();
        // JT1 is the record the Job Title Skills tab loads later. Its name is checked there and
        // its requirements are read back as JobTitleID = 'JT1'.
        runOnDemo({"INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('JT1', 'Warehouse Operator', 0)"});
    }

    procedures::ProcedureTab *openProcedures()
    {
        // The callers assert the result before using it, so a module that fails to open stops the
        // test at that point.
        return openModule<procedures::ProcedureTab>("mProcedures");
    }

    void add(ProceduresPanel *p, const Procedure &r)
    {
        // A table without procedures opens on a new one already.
        if (!p->section()->isInsert()) {
            // When the panel is not already inserting, New has to be enabled. Clicking it puts the
            // section into insert mode for the fields below.
            ASSERT_TRUE(p->newButton()->isEnabled());
            p->newButton()->click();
        }
        p->idField()->setText(r.id);
        p->titleField()->setText(r.title);
        // findText gives -1 when no entry has exactly this text, and that index would leave the
        // combo with no selection.
        p->typeList()->setCurrentIndex(p->typeList()->findText(r.type));
        p->renewalField()->setText(r.renewal);
        p->activeFromField()->setText(r.from);
        p->saveButton()->click();
        // seam.boxes gathers every message box the save raised. Any box at all fails the step, and
        // the failure message shows the prompt texts.
        ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
        // The caption falling back to "Edit" shows that the panel has left insert mode with the
        // record saved.
        ASSERT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    }
};

TEST_F(Procedures, ProceduresAndJobSkillsAreFoundAgainAfterARestart)
{
    installWithJobTitle();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    procedures::ProcedureTab *tab = openProcedures();
    ASSERT_TRUE(tab);
    // The tab order matters: setCurrentIndex(1) below relies on index 1 being Job Title Skills.
    EXPECT_EQ(tab->tabs()->tabText(0), QStringLiteral("Procedures"));
    EXPECT_EQ(tab->tabs()->tabText(1), QStringLiteral("Job Title Skills"));

    ProceduresPanel *procedures = tab->procedures();
    for (const Procedure &r : kProcedures) add(procedures, r);
    EXPECT_EQ(texts(procedures->list()), (QStringList{"Forklift Operation", "Hearing Protection", "Lockout and Tagout",
                                                       "Office Ergonomics"}));

    tab->tabs()->setCurrentIndex(1);
    JobSkillsPanel *skills = tab->jobSkills();
    // Switching to the tab must have loaded the first job title, JT1, which is the only one
    // installed.
    ASSERT_TRUE(skills->section()->isLoaded());
    EXPECT_EQ(skills->jobTitleField()->text(), QStringLiteral("Warehouse Operator"));
    // This first click on the save button starts editing. The second click, after the transfer,
    // stores the requirements.
    skills->saveButton()->click();
    for (int i = 0; i < skills->notInList()->count(); ++i) {
        const QString t = skills->notInList()->item(i)->text().trimmed();
        // Exactly two procedures are selected and every other row is deselected, so Add moves only
        // Forklift Operation and Lockout and Tagout into the required list.
        skills->notInList()->item(i)->setSelected(t == QLatin1String("Forklift Operation")
                                                  || t == QLatin1String("Lockout and Tagout"));
    }
    skills->addButton()->click();
    skills->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Restart: File > Exit, a new program on the same files.
    shutDown();
    // Drops the boxes and answers recorded before the restart, so the checks that follow see only
    // what the new program raises.
    seam.clear();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    tab = openProcedures();
    ASSERT_TRUE(tab);
    procedures = tab->procedures();
    for (const Procedure &r : kProcedures) {
        // Labels any failure in this loop with the procedure's ID.
        SCOPED_TRACE(r.id.toStdString());
        // Selects each procedure by its title's row, so the fields are checked against the record
        // the list really loads.
        procedures->list()->setCurrentRow(texts(procedures->list()).indexOf(r.title));
        EXPECT_EQ(procedures->idField()->text(), r.id);
        EXPECT_EQ(procedures->typeList()->currentText(), r.type);
        EXPECT_EQ(procedures->renewalField()->text(), r.renewal);
        // The date comes back as it was typed, MM/DD/YYYY, even though storage holds it in another
        // form (see below).
        EXPECT_EQ(procedures->activeFromField()->text(), r.from);
    }
    tab->tabs()->setCurrentIndex(1);
    skills = tab->jobSkills();
    // The two required procedures sit in the in-list, the other two stay in the not-in-list, and
    // each list is sorted by title.
    EXPECT_EQ(texts(skills->inList()), (QStringList{"Forklift Operation", "Lockout and Tagout"}));
    EXPECT_EQ(texts(skills->notInList()), (QStringList{"Hearing Protection", "Office Ergonomics"}));
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // The program is shut down before the database file is read directly.
    shutDown();
    // Storage differs from the screen. Each type is kept as the single letter shown, the renewal
    // as a number, and the date as YYYY-MM-DD. For example, "01/15/2024" is stored as 2024-01-15,
    // and the zero period stays 0.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ProcedureID, ProcedureType, Renewal, ActiveFromDate FROM tblProcedure "
                                        "ORDER BY ProcedureID")),
              (QStringList{"ERGO-3|O|0|2024-03-01", "FORK-2|E|36|2024-02-01", "HEAR-4|V|24|2024-04-01",
                           "LOTO-1|I|12|2024-01-15"}));
    // Only the two transferred procedures are stored as JT1's requirements, ordered by ID.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ProcedureID FROM tblJobRequirements WHERE JobTitleID = 'JT1' "
                                        "ORDER BY ProcedureID")),
              (QStringList{"FORK-2", "LOTO-1"}));
}

// A file of release 1.2.69, upgraded, holds a procedure of 1500 months (that
// release took any period). An edit of its Document Number alone, by clicks
// and keys, is saved with no message; the period and every other column
// stay as stored, as the sqlite3 client reads them.
TEST_F(Procedures, AnUpgradedProcedureOfAPeriodBeyondTheCapSavesAnEditOfAnotherField)
{
    // The fixture file is written into the application directory under the name the program opens.
    const QString path = appDir() + QStringLiteral("/Site.mde");
    QString error;
    // On failure, writeRelease fills error, and the assertion shows that text.
    ASSERT_TRUE(upgrade_fixtures::writeRelease(path, upgrade_fixtures::Release::R1269, &error)) << error.toStdString();
    QDir::setCurrent(appDir());   // where the upgrade writes its log
    // Upgrades the old file in place. The assertion prints the upgrade log if the run did not
    // succeed.
    const upgrade::UpgradeResult upgraded = upgrade::Upgrader().run(path);
    ASSERT_TRUE(upgraded.succeeded) << upgraded.logText.toStdString();
    // The ini file is rewritten from scratch with only the Location Set section. Its Database
    // Location key is then pointed at the upgraded file, so the launch opens that file.
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Location Set]\nDB=1\nRep=1\n");
    f.close();
    platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), path, ini());
    // quote() renders NULL, empty text and numbers differently, so a column that changes from NULL
    // to '' or from a number to text shows up as a different row.
    const QString row = QStringLiteral("SELECT ProcedureTitle, ProcedureType, quote(Renewal), quote(DocumentNumber), "
                                       "quote(Inactive), quote(ActiveFromDate), quote(ActiveToDate), "
                                       "quote(NextReviewDate), quote(CertificationDescription) FROM tblProcedure "
                                       "WHERE ProcedureID = 'PBIG'");
    const QStringList before = upgrade_fixtures::rows(path, row);
    // The first three fields confirm that the upgrade kept the 1500-month period before anything
    // is edited.
    ASSERT_EQ(before.value(0).section(QLatin1Char('|'), 0, 2), QStringLiteral("Long life|E|1500"));

    launchAs(QStringLiteral("dbo"), QStringLiteral("secret"));
    procedures::ProcedureTab *tab = openProcedures();
    ASSERT_TRUE(tab);
    ProceduresPanel *p = tab->procedures();
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("PBIG")));
    EXPECT_EQ(p->renewalField()->text(), QStringLiteral("1500"));
    EXPECT_EQ(p->typeList()->currentText(), QStringLiteral("External "));
    // The first click on the save button only switches the record into editing.
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    // Focus passes into the renewal field and out again with nothing typed, as it would for a user
    // moving through the form.
    QTest::mouseClick(p->renewalField(), Qt::LeftButton);
    QTest::mouseClick(p->documentField(), Qt::LeftButton);
    QTest::keyClicks(p->documentField(), QStringLiteral("DOC-7"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    // getChanged false after the save means the panel holds no unsaved change.
    EXPECT_FALSE(p->getChanged());
    shutDown();
    // The expected row is the stored one with only field 3, DocumentNumber, replaced by its quoted
    // new text. Renewal 1500 and every other column must be unchanged.
    QStringList expected = before.value(0).split(QLatin1Char('|'));
    expected[3] = QStringLiteral("'DOC-7'");
    EXPECT_EQ(upgrade_fixtures::rows(path, row), QStringList{expected.join(QLatin1Char('|'))});
}

} // namespace
