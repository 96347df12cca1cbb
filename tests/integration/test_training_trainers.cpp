// Module > Training as dbo: a training company with an external trainer, a
// video course and a computer course, and an internal trainer, each
// qualified for a procedure of its kind; after a restart the qualifications
// are under the trainers that hold them, and training by group offers
// exactly those trainers for each procedure.
#include "tests/integration/e2efixture.h"

#include "panels/training/trainingmodule.h"
#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/internalrecord.h"
#include "panels/training/trainers/mediarecord.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "panels/training/grouptrain.h"
#include "panels/training/training.h"
#include "kit/keyedlist.h"
#include "platform/maskededit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using e2e::EndToEnd;

// Fixture that adds the seed, module opening, tab selection and one-procedure qualification steps
// on top of EndToEnd, which supplies install, launchAs, shutDown and the seam that records message
// boxes.
class TrainingTrainers : public EndToEnd {
protected:
    // What the procedure screens would have entered: one procedure per
    // trainer kind, and an employee who is to train.
    void seed()
    {
        // One procedure per ProcedureType letter (E, V, O, I), which the test pairs with the
        // external, video, computer and internal tabs. Renewal counts months and 0 means no
        // expiry, as the stored ExpDate values checked after the restart show. E7 is the employee
        // the internal search must find.
        runOnDemo({
            "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
            "('PE', 'Crane Operation', 'E', 24, 0), ('PV', 'Hazard Film', 'V', 12, 0), "
            "('PO', 'Spreadsheets', 'O', 0, 0), ('PI', 'First Aid', 'I', 36, 0)",
            "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Nurse', 0)",
            "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) "
            "VALUES ('E7', 'Rosa', 'M', 'Diaz', 'J1', 0)",
        });
    }

    training::Training *openTraining()
    {
        return openModule<training::Training>("mTraining");
    }

    training::TrainerPanel *trainerTab(training::Training *t, training::TrainerKind kind)
    {
        // Main tab 1 holds the trainer tabs, and the inner index is the TrainerKind value itself,
        // so the enum order must match the tab order. The dynamic_cast yields null for any other
        // panel type, and every caller asserts on that.
        t->mainTab()->setCurrentIndex(1);
        t->trainersTab()->setCurrentIndex(int(kind));
        return dynamic_cast<training::TrainerPanel *>(t->trainer(kind));
    }

    // Add Procedure on the selected trainer: the first offered procedure.
    void qualify(training::TrainerPanel *p, const QString &title, const QString &date)
    {
        // The Add Procedure button is only expected to be enabled once a trainer is the selected
        // node, so each caller saves a trainer before calling this.
        ASSERT_TRUE(p->addProcedureButton()->isEnabled());
        p->addProcedureButton()->click();
        training::AddQualificationSection *a = p->addQualificationSection();
        // Exactly one procedure must be offered, the one seeded for this trainer's kind. The list
        // text carries a trailing blank, so the title is compared with one appended.
        ASSERT_EQ(a->procedureList()->count(), 1) << shown(seam.prompts()).toStdString();
        EXPECT_EQ(a->procedureList()->item(0)->text(), title + QLatin1Char(' '));
        // The date goes in as MM/DD/YYYY. The restart check reads it back from the table as
        // YYYY-MM-DD.
        a->dateQualified()->setText(date);
        a->qualification()->setPlainText(QStringLiteral("Certified instructor"));
        a->button()->click();
        ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
        // After the save the new procedure node is selected. Its key is empty, unlike trainer
        // nodes, whose keys are "x" plus the TrainerID, for example "xext_42".
        EXPECT_EQ(training::TrainerTree::keyOf(p->tree()->currentItem()), QString());
        EXPECT_EQ(p->tree()->currentItem()->text(0), title);
    }
};

TEST_F(TrainingTrainers, EveryKindOfTrainerIsQualifiedForItsProcedure)
{
    // The order matters: install, then seed the demo database, then log on, so the module reads
    // the seeded rows when it opens.
    install();
    seed();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    training::Training *t = openTraining();
    ASSERT_TRUE(t);

    // External: the company, then its trainer.
    training::TrainerPanel *ext = trainerTab(t, training::TrainerKind::External);
    ASSERT_TRUE(ext);
    // The company is saved first because the external trainer and both media tabs list their
    // trainers under it. The phone is ten bare digits for the masked field.
    ext->addCompanyButton()->click();
    ext->companySection()->field(QStringLiteral("CoName"))->setText(QStringLiteral("Lift & Learn"));
    ext->companySection()->phone()->setText(QStringLiteral("3125550199"));
    ext->companySection()->button()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    ext->addTrainerButton()->click();
    // The static_cast relies on the external tab's trainer section being an ExternalRecord.
    auto *er = static_cast<training::ExternalRecord *>(ext->trainerSection());
    // ID 42 is stored as TrainerID "ext_42", which the later row check expects.
    er->idBox()->setText(QStringLiteral("42"));
    er->firstName()->setText(QStringLiteral("Hal"));
    er->lastName()->setText(QStringLiteral("Jordan"));
    er->button()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    qualify(ext, QStringLiteral("Crane Operation"), QStringLiteral("06/15/2020"));

    // The media tabs list the company saved on the external tab.
    struct Media {
        training::TrainerKind kind;
        const char *id, *name, *procedure;
    };
    // Both media trainers get ID 9. They are stored as "Vid_9" and "Com_9", so the kind prefix
    // keeps the two keys apart.
    for (const Media &m : {Media{training::TrainerKind::Video, "9", "Hazards on Site", "Hazard Film"},
                           Media{training::TrainerKind::Computer, "9", "Sheets 101", "Spreadsheets"}}) {
        training::TrainerPanel *p = trainerTab(t, m.kind);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->tree()->topLevelItemCount(), 1);
        ASSERT_EQ(p->tree()->topLevelItem(0)->text(0), QStringLiteral("Lift & Learn"));
        p->addTrainerButton()->click();
        auto *mr = static_cast<training::MediaRecord *>(p->trainerSection());
        mr->idBox()->setText(QString::fromLatin1(m.id));
        (m.kind == training::TrainerKind::Video ? mr->videoName() : mr->productName())->setText(QString::fromLatin1(m.name));
        mr->button()->click();
        ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
        qualify(p, QString::fromLatin1(m.procedure), QStringLiteral("01/31/2021"));
    }

    // Internal: Rosa Diaz becomes a trainer.
    training::TrainerPanel *in = trainerTab(t, training::TrainerKind::Internal);
    ASSERT_TRUE(in);
    in->addTrainerButton()->click();
    auto *ir = static_cast<training::InternalRecord *>(in->trainerSection());
    // Typing "di" must resolve the search to E7 before the save, otherwise the trainer ID would be
    // wrong.
    ir->searchBox()->setText(QStringLiteral("di"));
    ASSERT_EQ(ir->idText(), QStringLiteral("E7"));
    ir->button()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    // A leap-day date: with Renewal 36 it must expire on 2023-02-28, as checked below.
    qualify(in, QStringLiteral("First Aid"), QStringLiteral("02/29/2020"));
    // Each save has stored its record, so no pending change is left in the module.
    EXPECT_FALSE(t->getChanged());

    // After a restart the qualifications are found under their trainers.
    shutDown();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    t = openTraining();
    ASSERT_TRUE(t);
    // The table is read straight through the module's connection, not through the panels. Each row
    // is joined with '|', a null reads as <null>, and the rows are ordered by procedure title.
    const QStringList stored = testing_support::rowTexts(
        *training::trainingModule().connection(),
        QStringLiteral("SELECT p.ProcedureTitle, q.TrainerID, q.QualDate, q.ExpDate FROM tblTrainerQualifcation q "
                       "JOIN tblProcedure p ON p.ProcedureID = q.ProcedureID ORDER BY p.ProcedureTitle"));
    // ExpDate is QualDate plus Renewal months. 2020-06-15 plus 24 gives 2022-06-15, 2021-01-31
    // plus 12 gives 2022-01-31, 2020-02-29 plus 36 clamps to 2023-02-28, and Renewal 0 leaves the
    // date null.
    EXPECT_EQ(stored, (QStringList{"Crane Operation|ext_42|2020-06-15|2022-06-15", "First Aid|E7|2020-02-29|2023-02-28",
                                   "Hazard Film|Vid_9|2021-01-31|2022-01-31", "Spreadsheets|Com_9|2021-01-31|<null>"}));
    struct Where {
        training::TrainerKind kind;
        const char *trainerKey, *procedure;
    };
    // Tree keys are "x" followed by the stored TrainerID.
    for (const Where &w : {Where{training::TrainerKind::External, "xext_42", "Crane Operation"},
                           Where{training::TrainerKind::Video, "xVid_9", "Hazard Film"},
                           Where{training::TrainerKind::Computer, "xCom_9", "Spreadsheets"},
                           Where{training::TrainerKind::Internal, "xE7", "First Aid"}}) {
        training::TrainerPanel *p = trainerTab(t, w.kind);
        ASSERT_TRUE(p);
        QTreeWidgetItem *node = p->tree()->node(QString::fromLatin1(w.trainerKey));
        ASSERT_TRUE(node) << w.trainerKey;
        // Exactly one child is expected: the single procedure qualified for that trainer after
        // reloading.
        ASSERT_EQ(node->childCount(), 1);
        EXPECT_EQ(node->child(0)->text(0), QString::fromLatin1(w.procedure));
    }

    // Training by group offers exactly the trainer qualified for each procedure.
    t->mainTab()->setCurrentIndex(0);
    t->trainByTab()->setCurrentIndex(1);
    training::GroupTrain *group = t->groupTrain();
    ASSERT_TRUE(group);
    struct Offer {
        const char *procedure, *trainer;
    };
    for (const Offer &o : {Offer{"PE", "ext_42"}, Offer{"PV", "Vid_9"}, Offer{"PO", "Com_9"}, Offer{"PI", "E7"}}) {
        // keyed::select returns false when no entry carries the key, and the assert then names the
        // procedure.
        ASSERT_TRUE(keyed::select(group->procedureList(), QString::fromLatin1(o.procedure))) << o.procedure;
        QStringList offered;
        for (int i = 0; i < group->trainer()->count(); ++i)
            offered << keyed::keyAt(group->trainer(), i).toString();
        // The trainer combo must hold only the trainer qualified for the selected procedure, keyed
        // by its TrainerID.
        EXPECT_EQ(offered, QStringList(QString::fromLatin1(o.trainer))) << o.procedure;
    }
    // No message box appeared at any point in the group step.
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
}

} // namespace
