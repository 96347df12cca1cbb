// New qualifications and new internal trainers against what another program
// does meanwhile: a pick whose read finds nothing leaves nothing to save; a
// qualification another instance added first, or whose trainer or procedure
// was removed, is refused with a message and nothing is written. Driven by
// clicks and keys, with a second connection as the other program.
#include "trainerfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"

#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/internalrecord.h"
#include "platform/maskededit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using training::PanelKind;

// These are the exact prompts the picks and saves below are compared against.
const QString kFillOut = QStringLiteral("You need to fill out all the fields before saving.");
const QString kNotFound = QStringLiteral("This procedure could not be found. It may have been removed elsewhere.");

// Each panel with a trainer offered at least two procedures.
struct KindSetup {
    // This selects the panel variant that is opened.
    PanelKind kind;
    // The media type for Media panels; it is "" for the others.
    const char *media;
    // The tree key clicked, which here is the trainer id with an x in front; trainerId is the bare
    // id used in SQL.
    const char *trainerKey;
    const char *trainerId;
    const char *setup;   // procedures of the kind's type, so the list has a second entry
};

// There is no setup, so prepare runs nothing.
const KindSetup kExternal{PanelKind::External, "", "xext_2", "ext_2", nullptr};   // Forklift, Welding
// Two active video procedures are added so that Vid_1 is offered at least two entries.
const KindSetup kVideo{PanelKind::Media, "Video", "xVid_1", "Vid_1",
                       "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                       "VALUES ('P20', 'Alpha Video', 'V', 12, 0), ('P21', 'Beta Video', 'V', 6, 0)"};
const KindSetup kInternal{PanelKind::Internal, "", "xE1", "E1",
                          "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                          "VALUES ('P22', 'Drills', 'I', 12, 0)"};   // CPR, Drills

class QualificationWriteFixture : public TrainerFixture {
protected:
    // Runs the kind's setup statement only when one is given.
    void prepare(const KindSetup &k)
    {
        if (k.setup) exec(QString::fromLatin1(k.setup));
    }
    // The add frame opened for the kind's trainer, by clicks.
    training::AddQualificationSection *openAdd(training::TrainerPanel &p, const KindSetup &k)
    {
        // The checks here are EXPECT rather than ASSERT, so a frame that fails to open is reported
        // but the section is still returned to the caller.
        clickNode(p, QString::fromLatin1(k.trainerKey));
        clickButton(p.addProcedureButton());
        training::AddQualificationSection *a = p.addQualificationSection();
        QCoreApplication::processEvents();   // the frame laid out, its entries in place for clicks
        EXPECT_TRUE(a->frame()->isVisible());
        EXPECT_GE(a->procedureList()->count(), 2);
        return a;
    }
    // What the user types once a procedure is picked.
    static void fillIn(training::AddQualificationSection *a, const QString &text = QStringLiteral("Qualified"))
    {
        // Focus is set before each field so the keys land as a user's would. The date is typed as
        // bare digits into the masked field.
        a->dateQualified()->setFocus();
        QTest::keyClicks(a->dateQualified(), QStringLiteral("01312004"));
        a->qualification()->setFocus();
        QTest::keyClicks(a->qualification(), text);
    }
    // Returns every qualification row, with keys quoted so NULL and '' stay distinct. The fixed
    // order lets two calls be compared as lists.
    QStringList qualifications()
    {
        return rows(QStringLiteral("SELECT quote(TrainerID), quote(ProcedureID), Qualification, QualDate, ExpDate "
                                   "FROM tblTrainerQualifcation ORDER BY 1, 2, 3"));
    }
    // Maps a list row back to its ProcedureID by title. The entry text is trimmed first because
    // list entries end in a blank.
    QString idOfRow(training::AddQualificationSection *a, int row)
    {
        const QString title = a->procedureList()->item(row)->text().trimmed();
        return value(QStringLiteral("SELECT ProcedureID FROM tblProcedure WHERE ProcedureTitle = ?"), {title})
            .toString();
    }
};

// --- a pick that reads nothing ---------------------------------------------

enum class ReadFailure { Removed, Locked, EmptyId, NullId };

struct PickCase {
    const char *name;
    KindSetup kind;
    ReadFailure failure;
};

// Only the External and Internal panels get id-less cases.
const PickCase kPicks[] = {
    {"ExternalRemoved", kExternal, ReadFailure::Removed},
    {"ExternalLocked", kExternal, ReadFailure::Locked},
    {"ExternalEmptyId", kExternal, ReadFailure::EmptyId},
    {"ExternalNullId", kExternal, ReadFailure::NullId},
    {"VideoRemoved", kVideo, ReadFailure::Removed},
    {"VideoLocked", kVideo, ReadFailure::Locked},
    {"InternalRemoved", kInternal, ReadFailure::Removed},
    {"InternalLocked", kInternal, ReadFailure::Locked},
    {"InternalEmptyId", kInternal, ReadFailure::EmptyId},
};

class PickReadTest : public QualificationWriteFixture, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickReadTest, APickThatReadsNothingLeavesNothingToSave)
{
    const PickCase &c = GetParam();
    prepare(c.kind);
    // A procedure with no id (an older file) sorts last of the kind's list.
    const char type = c.kind.kind == PanelKind::External ? 'E' : c.kind.kind == PanelKind::Internal ? 'I' : 'V';
    if (c.failure == ReadFailure::EmptyId || c.failure == ReadFailure::NullId)
        exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                            "VALUES (%1, 'Zz No Id', ?, 12, 0)")
                 .arg(c.failure == ReadFailure::EmptyId ? QStringLiteral("''") : QStringLiteral("NULL")),
             {QString(QLatin1Char(type))});
    auto p = openShown(c.kind.kind, QString::fromLatin1(c.kind.media));
    training::AddQualificationSection *a = openAdd(*p, c.kind);
    // Opening the add frame already picks row 0 and reads its id. The later failure must therefore
    // clear a real pick.
    ASSERT_EQ(a->procedureList()->currentRow(), 0) << "the first entry is picked at once";
    ASSERT_FALSE(a->procedureId().isEmpty());
    // Removed and Locked fail on row 1, the second entry. The id-less procedure is clicked at the
    // last row, where it sorts.
    const int failing = c.failure == ReadFailure::Removed || c.failure == ReadFailure::Locked
                            ? 1
                            : a->procedureList()->count() - 1;
    // This snapshot is taken before the failing click so the later save can be shown to write
    // nothing.
    const QString before = testing_support::DatabaseFixture::dump(QStringLiteral("tblTrainerQualifcation"));
    seam.clear();

    switch (c.failure) {
    case ReadFailure::Removed:
        // The other program removes the procedure of row 1 before it is clicked, so the click's
        // read finds no row.
        elsewhere(QStringLiteral("DELETE FROM tblProcedure WHERE ProcedureID = ?"), {idOfRow(a, 1)});
        testing_support::clickRow(a->procedureList(), failing);
        EXPECT_EQ(seam.prompts(), QStringList(kNotFound));
        break;
    case ReadFailure::Locked:
        // The lock is held only across the click, so only that read fails. It is released before
        // any check runs.
        ASSERT_NO_FATAL_FAILURE(holdLock());
        testing_support::clickRow(a->procedureList(), failing);
        release();
        ASSERT_FALSE(seam.boxes.isEmpty());
        EXPECT_TRUE(seam.boxes.first().prompt.contains(QStringLiteral("locked")));
        break;
    case ReadFailure::EmptyId:
    case ReadFailure::NullId:
        testing_support::clickRow(a->procedureList(), failing);
        EXPECT_EQ(seam.prompts(), QStringList(kNotFound));
        break;
    }
    // The failed read clears the earlier pick of row 0 as well: no id, no current row and no
    // selection remain.
    EXPECT_TRUE(a->procedureId().isEmpty());
    EXPECT_EQ(a->procedureList()->currentRow(), -1) << "nothing is highlighted as picked";
    EXPECT_TRUE(a->procedureList()->selectedItems().isEmpty());

    // With a date and text filled in but no procedure picked, Save gives the fill-out prompt,
    // writes nothing, and keeps the frame open and the panel changed.
    fillIn(a);
    seam.clear();
    clickButton(a->button());
    EXPECT_EQ(seam.prompts(), QStringList(kFillOut));
    EXPECT_EQ(testing_support::DatabaseFixture::dump(QStringLiteral("tblTrainerQualifcation")), before)
        << "the procedure picked before is not stored";
    EXPECT_TRUE(a->frame()->isVisible());
    EXPECT_TRUE(p->getChanged());

    // A click on the entry reads it again: it is picked once it can be read.
    seam.clear();
    testing_support::clickRow(a->procedureList(), failing);
    // Only the lock was passing. Once it is released the same click reads the row, and a save
    // stores "Again" for it. Removed and id-less procedures fail the same way again.
    if (c.failure == ReadFailure::Locked) {
        EXPECT_EQ(seam.prompts(), QStringList());
        EXPECT_EQ(a->procedureId(), idOfRow(a, failing));
        fillIn(a, QStringLiteral("Again"));
        clickButton(a->button());
        EXPECT_EQ(seam.prompts(), QStringList());
        EXPECT_EQ(value(QStringLiteral("SELECT Qualification FROM tblTrainerQualifcation "
                                       "WHERE TrainerID = ? AND ProcedureID = ?"),
                        {QString::fromLatin1(c.kind.trainerId), idOfRow(a, failing)})
                      .toString(),
                  QStringLiteral("Again"));
    } else {
        EXPECT_EQ(seam.prompts(), QStringList(kNotFound));
        EXPECT_TRUE(a->procedureId().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickReadTest, ::testing::ValuesIn(kPicks), testsupport::CaseName{});

// The employee picked for a new internal trainer: one whose read finds
// nothing is no pick, and Save does not make the employee picked before a
// trainer.
struct EmployeePickCase {
    const char *name;
    ReadFailure failure;
};

const EmployeePickCase kEmployeePicks[] = {
    {"Removed", ReadFailure::Removed},
    {"Locked", ReadFailure::Locked},
};

class EmployeePickTest : public QualificationWriteFixture, public ::testing::WithParamInterface<EmployeePickCase> {};

TEST_P(EmployeePickTest, AnEmployeeThatCannotBeReadIsNoPick)
{
    const EmployeePickCase &c = GetParam();
    auto p = openShown(PanelKind::Internal);
    clickButton(p->addTrainerButton());
    QCoreApplication::processEvents();
    auto *r = static_cast<training::InternalRecord *>(p->trainerSection());
    ASSERT_EQ(r->employeeList()->count(), 2);   // Lee, Ann B (E2); Young, Pat (E5)
    // E2 is picked first, so the failed read that follows has a real pick to clear.
    testing_support::clickRow(r->employeeList(), 0);
    ASSERT_EQ(r->idText(), QStringLiteral("E2"));
    const QString before = testing_support::DatabaseFixture::dump(QStringLiteral("tblTrainersInternal"));
    seam.clear();
    if (c.failure == ReadFailure::Removed) {
        // The other program removes E5, which sits at row 1, before that row is clicked.
        elsewhere(QStringLiteral("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E5'"));
        testing_support::clickRow(r->employeeList(), 1);
        EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral(
                                      "This employee could not be found. It may have been removed elsewhere.")));
    } else {
        ASSERT_NO_FATAL_FAILURE(holdLock());
        testing_support::clickRow(r->employeeList(), 1);
        release();
        ASSERT_FALSE(seam.boxes.isEmpty());
        EXPECT_TRUE(seam.boxes.first().prompt.contains(QStringLiteral("locked")));
    }
    // The earlier E2 pick is gone too: no id, no name and no current row.
    EXPECT_EQ(r->idText(), QString());
    EXPECT_EQ(r->lastName()->text(), QString()) << "nobody is shown as picked";
    EXPECT_EQ(r->employeeList()->currentRow(), -1);
    seam.clear();
    // Save is refused with the select-an-employee prompt. tblTrainersInternal is unchanged, so E2
    // is not made a trainer.
    p->SaveChanges();
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral(
                                  "You need to select an Employee in order to create this Trainer.")));
    EXPECT_EQ(testing_support::DatabaseFixture::dump(QStringLiteral("tblTrainersInternal")), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmployeePickTest, ::testing::ValuesIn(kEmployeePicks), testsupport::CaseName{});

// --- two instances, and parents removed meanwhile -------------------------

struct KindCase {
    const char *name;
    KindSetup kind;
};

// One case per panel variant, each with its own trainer and at least two offered procedures.
const KindCase kKinds[] = {{"External", kExternal}, {"Video", kVideo}, {"Internal", kInternal}};

class SecondInstanceTest : public QualificationWriteFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    // Another instance of the program: its own module and connection.
    kit::SharedModule otherModule{QStringLiteral("Velmora")};
};

TEST_P(SecondInstanceTest, TheSecondOfTwoInstancesAddingOneQualificationIsTold)
{
    const KindSetup &k = GetParam().kind;
    prepare(k);
    // A second connection to the same file is handed to the other module, so the two panels write
    // through separate connections.
    db::ConnectionPtr otherConn = db::Connection::open(path, nullptr);
    ASSERT_TRUE(otherConn);
    otherModule.setConnection(otherConn);
    auto first = openShown(k.kind, QString::fromLatin1(k.media));
    // The second panel is set up by hand: permissions "2", then setControl, then a size and show
    // so its widgets can take clicks.
    auto second = std::make_unique<training::TrainerPanel>(otherModule, k.kind, QString::fromLatin1(k.media));
    second->setPermissions(QStringLiteral("2"));
    second->setControl();
    second->resize(1000, 700);
    second->show();

    training::AddQualificationSection *a = openAdd(*first, k);
    training::AddQualificationSection *b = openAdd(*second, k);
    // Both frames pick their first entry at once, so both try to add the same procedure for the
    // same trainer.
    ASSERT_EQ(a->procedureId(), b->procedureId());
    const QString procedure = a->procedureId();
    fillIn(a, QStringLiteral("First"));
    fillIn(b, QStringLiteral("Second"));
    // The first save succeeds without a prompt. The second finds the pair already stored and is
    // refused with its own message.
    clickButton(a->button());
    EXPECT_EQ(seam.prompts(), QStringList());
    clickButton(b->button());
    EXPECT_EQ(seam.prompts(),
              QStringList(QStringLiteral("This trainer already holds this procedure: it was added elsewhere, so the "
                                         "qualification was not saved.")));
    // Exactly one row exists for the pair, and it holds the first panel's text.
    EXPECT_EQ(rows(QStringLiteral("SELECT Qualification FROM tblTrainerQualifcation "
                                  "WHERE TrainerID = ? AND ProcedureID = ?"),
                   {QString::fromLatin1(k.trainerId), procedure}),
              QStringList(QStringLiteral("First")));
    // The refused panel keeps what was typed and stays changed, so the entry is not lost.
    EXPECT_TRUE(b->frame()->isVisible()) << "the second one's entry stays on screen";
    EXPECT_EQ(b->qualification()->toPlainText(), QStringLiteral("Second"));
    EXPECT_TRUE(second->getChanged());
    // The second panel is destroyed first, and only then is the other module's connection cleared.
    second.reset();
    otherModule.setConnection(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SecondInstanceTest, ::testing::ValuesIn(kKinds), testsupport::CaseName{});

struct GoneParentCase {
    const char *name;
    KindSetup kind;
    bool trainer;   // the trainer removed, else the procedure
    const char *message;
};

const char *const kTrainerGone = "This trainer was removed elsewhere, so the qualification was not saved.";
const char *const kProcedureGone = "This procedure was removed elsewhere, so the qualification was not saved.";

// On the Media panel the trainer removed is the product row in tblTrainersOther.
const GoneParentCase kGoneParents[] = {
    {"ExternalProcedure", kExternal, false, kProcedureGone},
    {"ExternalTrainer", kExternal, true, kTrainerGone},
    {"VideoProcedure", kVideo, false, kProcedureGone},
    {"VideoProduct", kVideo, true, kTrainerGone},
    {"InternalProcedure", kInternal, false, kProcedureGone},
    {"InternalTrainer", kInternal, true, kTrainerGone},
};

class GoneParentTest : public QualificationWriteFixture, public ::testing::WithParamInterface<GoneParentCase> {};

TEST_P(GoneParentTest, AQualificationForARemovedParentIsRefused)
{
    const GoneParentCase &c = GetParam();
    prepare(c.kind);
    auto p = openShown(c.kind.kind, QString::fromLatin1(c.kind.media));
    training::AddQualificationSection *a = openAdd(*p, c.kind);
    fillIn(a);
    const QString procedure = a->procedureId();
    // The removal runs on the other connection after the frame is filled in, so only the save can
    // find the parent gone.
    if (c.trainer) {
        const char *table = c.kind.kind == PanelKind::External ? "tblTrainersExternal"
                            : c.kind.kind == PanelKind::Media  ? "tblTrainersOther"
                                                               : "tblTrainersInternal";
        elsewhere(QStringLiteral("DELETE FROM %1 WHERE TrainerID = ?").arg(QString::fromLatin1(table)),
                  {QString::fromLatin1(c.kind.trainerId)});
    } else {
        elsewhere(QStringLiteral("DELETE FROM tblProcedure WHERE ProcedureID = ?"), {procedure});
    }
    // This snapshot is taken after the removal, so the comparison sees only what the save itself
    // writes.
    const QStringList before = qualifications();
    clickButton(a->button());
    EXPECT_EQ(seam.prompts(), QStringList(QString::fromLatin1(c.message)));
    // The save is refused with the case's message, no qualification row changes, and the frame
    // keeps the typed text with the panel still changed.
    EXPECT_EQ(qualifications(), before) << "no row beside a record that is gone";
    EXPECT_TRUE(a->frame()->isVisible());
    EXPECT_EQ(a->qualification()->toPlainText(), QStringLiteral("Qualified"));
    EXPECT_TRUE(p->getChanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneParentTest, ::testing::ValuesIn(kGoneParents), testsupport::CaseName{});

// An employee another program made a trainer since the list was filled is
// refused with a message, not the database's constraint text.
TEST_F(QualificationWriteFixture, AnEmployeeMadeATrainerElsewhereIsRefused)
{
    auto p = openShown(PanelKind::Internal);
    clickButton(p->addTrainerButton());
    QCoreApplication::processEvents();
    auto *r = static_cast<training::InternalRecord *>(p->trainerSection());
    // Row 1 of the employee list is E5, as the next check confirms.
    testing_support::clickRow(r->employeeList(), 1);
    ASSERT_EQ(r->idText(), QStringLiteral("E5"));
    // The other program makes E5 an inactive trainer after the list was filled.
    elsewhere(QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E5', 1)"));
    seam.clear();
    // The save is refused with a message and the other program's row is left as written, Inactive
    // still 1.
    clickButton(r->button());
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral(
                                  "This employee was made a trainer elsewhere, so the trainer was not saved.")));
    EXPECT_EQ(rows(QStringLiteral("SELECT TrainerID, Inactive FROM tblTrainersInternal WHERE TrainerID = 'E5'")),
              QStringList(QStringLiteral("E5|1")));
    EXPECT_TRUE(p->getChanged());
}

} // namespace
