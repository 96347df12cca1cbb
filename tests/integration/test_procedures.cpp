// Module > Procedures as dbo: procedures of each type with their renewal
// months, and a job title's required procedures, found again after a restart.
#include "tests/integration/e2efixture.h"

#include "panels/procedures/jobskillspanel.h"
#include "panels/procedures/methodmodule.h"
#include "panels/procedures/procedurespanel.h"
#include "panels/procedures/proceduretab.h"
#include "data/recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using method::JobSkillsPanel;
using method::ProceduresPanel;

QStringList texts(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text().trimmed();
    return out;
}

struct Procedure {
    QString id, title, type, renewal, from;
};

const QList<Procedure> kProcedures{
    {"LOTO-1", "Lockout and Tagout", "Internal ", "12", "01/15/2024"},
    {"FORK-2", "Forklift Operation", "External ", "36", "02/01/2024"},
    {"ERGO-3", "Office Ergonomics", "Computer ", "0", "03/01/2024"},
    {"HEAR-4", "Hearing Protection", "Video ", "24", "04/01/2024"},
};

class Procedures : public e2e::EndToEnd {
protected:
    void TearDown() override
    {
        EndToEnd::TearDown();
        method::methodModule().setConnection(nullptr);
    }

    // The installed database with one job title to give requirements to.
    void installWithJobTitle()
    {
        install();
        runOnDemo({"INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('JT1', 'Warehouse Operator', 0)"});
    }

    method::ProcedureTab *openProcedures()
    {
        return openModule<method::ProcedureTab>("mProcedures");
    }

    void add(ProceduresPanel *p, const Procedure &r)
    {
        // A table without procedures opens on a new one already.
        if (!p->section()->isInsert()) {
            ASSERT_TRUE(p->newButton()->isEnabled());
            p->newButton()->click();
        }
        p->idField()->setText(r.id);
        p->titleField()->setText(r.title);
        p->typeList()->setCurrentIndex(p->typeList()->findText(r.type));
        p->renewalField()->setText(r.renewal);
        p->activeFromField()->setText(r.from);
        p->saveButton()->click();
        ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
        ASSERT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    }
};

TEST_F(Procedures, ProceduresAndJobSkillsAreFoundAgainAfterARestart)
{
    installWithJobTitle();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    method::ProcedureTab *tab = openProcedures();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->tabs()->tabText(0), QStringLiteral("Procedures"));
    EXPECT_EQ(tab->tabs()->tabText(1), QStringLiteral("Job Title Skills"));

    ProceduresPanel *procedures = tab->procedures();
    for (const Procedure &r : kProcedures) add(procedures, r);
    EXPECT_EQ(texts(procedures->list()), (QStringList{"Forklift Operation", "Hearing Protection", "Lockout and Tagout",
                                                       "Office Ergonomics"}));

    tab->tabs()->setCurrentIndex(1);
    JobSkillsPanel *skills = tab->jobSkills();
    ASSERT_TRUE(skills->section()->isLoaded());
    EXPECT_EQ(skills->jobTitleField()->text(), QStringLiteral("Warehouse Operator"));
    skills->saveButton()->click();
    for (int i = 0; i < skills->notInList()->count(); ++i) {
        const QString t = skills->notInList()->item(i)->text().trimmed();
        skills->notInList()->item(i)->setSelected(t == QLatin1String("Forklift Operation")
                                                  || t == QLatin1String("Lockout and Tagout"));
    }
    skills->addButton()->click();
    skills->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Restart: File > Exit, a new program on the same files.
    shutDown();
    method::methodModule().setConnection(nullptr);
    seam.clear();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    tab = openProcedures();
    ASSERT_TRUE(tab);
    procedures = tab->procedures();
    for (const Procedure &r : kProcedures) {
        SCOPED_TRACE(r.id.toStdString());
        procedures->list()->setCurrentRow(texts(procedures->list()).indexOf(r.title));
        EXPECT_EQ(procedures->idField()->text(), r.id);
        EXPECT_EQ(procedures->typeList()->currentText(), r.type);
        EXPECT_EQ(procedures->renewalField()->text(), r.renewal);
        EXPECT_EQ(procedures->activeFromField()->text(), r.from);
    }
    tab->tabs()->setCurrentIndex(1);
    skills = tab->jobSkills();
    EXPECT_EQ(texts(skills->inList()), (QStringList{"Forklift Operation", "Lockout and Tagout"}));
    EXPECT_EQ(texts(skills->notInList()), (QStringList{"Hearing Protection", "Office Ergonomics"}));
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    shutDown();
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ProcedureID, ProcedureType, Renewal, ActiveFromDate FROM tblProcedure "
                                        "ORDER BY ProcedureID")),
              (QStringList{"ERGO-3|O|0|2024-03-01", "FORK-2|E|36|2024-02-01", "HEAR-4|V|24|2024-04-01",
                           "LOTO-1|I|12|2024-01-15"}));
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ProcedureID FROM tblJobRequirements WHERE JobTitleID = 'JT1' "
                                        "ORDER BY ProcedureID")),
              (QStringList{"FORK-2", "LOTO-1"}));
}

} // namespace
