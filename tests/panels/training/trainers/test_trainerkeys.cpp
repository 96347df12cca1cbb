// Keys in the trainer panels: a stored key is used exactly as stored, in
// every node, read and write; a key typed for a new trainer, product or
// company is stored trimmed and refused in the program's own words when it
// equals a stored one ignoring case and surrounding blanks. Driven by mouse
// clicks and key presses; the file is read back after each step.
#include "trainerfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"

#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/mediarecord.h"
#include "panels/training/trainers/qualificationsection.h"
#include "platform/maskededit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using training::PanelKind;

// Gives the box focus, then has QTest send each character as a separate key press. The text is
// added at the cursor, so callers that want to replace a field's contents select all of it first.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// --- typed keys of new records ------------------------------------------

struct TypedKeyCase {
    const char *name;
    PanelKind kind;
    // The media type passed to openShown, empty for the External panel. "Video" makes the test
    // fill videoName instead of productName.
    const char *media;
    const char *setup;        // stored rows beside which the key is typed; nullptr for none
    const char *typed;        // the id (or company name) as typed
    const char *message;      // the refusal; nullptr when it is stored
    // A query that returns the table's keys as one quoted, comma-joined string. Comparing it with
    // kCompanyNames also decides whether the case adds a company or a trainer.
    const char *stored;       // query of the table's keys, and what it then holds
    // The single value the stored query must return after the save, whether the save was refused
    // or accepted.
    const char *expected;
};

// quote() wraps each id in single quotes, so a blank at either end stays visible in the joined
// string. ORDER BY 1 fixes the order, for example 'ext_1','ext_2','ext_JD'.
const char *const kExternalKeys = "SELECT group_concat(quote(TrainerID), ',') FROM "
                                  "(SELECT TrainerID FROM tblTrainersExternal ORDER BY 1)";
const char *const kOtherKeys = "SELECT group_concat(quote(TrainerID), ',') FROM "
                               "(SELECT TrainerID FROM tblTrainersOther ORDER BY 1)";
// Names are ordered by CompanyId rather than by name, so a newly added company comes last, as
// 'Gamma Co' does after 'Zeta Empty'.
const char *const kCompanyNames = "SELECT group_concat(quote(CompanyName), ',') FROM "
                                  "(SELECT CompanyName FROM tblTrainerCompany ORDER BY CompanyId)";

// Worked cases: "JD " becomes ext_ plus the trimmed "JD", i.e. ext_JD, which is already stored, so
// the save is refused and the table keeps three ids. With "jd" against a stored 'ext_JD ', the
// match ignores case and blanks, and the message quotes the stored id with its blank.
// HeldByAProduct shows that an id in tblTrainersOther also blocks an external trainer. Com_1 in
// the Computer case is not inserted by setup, so the fixture already holds it.
const TypedKeyCase kTypedKeys[] = {
    {"TrailingBlank", PanelKind::External, "",
     "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) VALUES ('ext_JD', 1, 'J', 'D')",
     "JD ", "The Trainer Id \"ext_JD\" already exists. Please enter another one.", kExternalKeys,
     "'ext_1','ext_2','ext_JD'"},
    {"LeadingBlank", PanelKind::External, "",
     "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) VALUES ('ext_JD', 1, 'J', 'D')",
     " JD", "The Trainer Id \"ext_JD\" already exists. Please enter another one.", kExternalKeys,
     "'ext_1','ext_2','ext_JD'"},
    {"OtherCase", PanelKind::External, "",
     "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) VALUES ('ext_X1', 1, 'X', 'One')",
     "x1", "The Trainer Id \"ext_X1\" already exists. Please enter another one.", kExternalKeys,
     "'ext_1','ext_2','ext_X1'"},
    {"StoredWithABlank", PanelKind::External, "",
     "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) VALUES ('ext_JD ', 1, 'J', 'D')",
     "jd", "The Trainer Id \"ext_JD \" already exists. Please enter another one.", kExternalKeys,
     "'ext_1','ext_2','ext_JD '"},
    {"HeldByAProduct", PanelKind::External, "",
     "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName) VALUES ('ext_M', 'Video', 2, 'M')",
     "M", "The Trainer Id \"ext_M\" already exists. Please enter another one.", kExternalKeys, "'ext_1','ext_2'"},
    {"FreeIdTrimmed", PanelKind::External, "", nullptr, " JD ", nullptr, kExternalKeys, "'ext_1','ext_2','ext_JD'"},
    {"VideoTrailingBlank", PanelKind::Media, "Video",
     "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName) VALUES ('Vid_SV1', 'Video', 2, 'S')",
     "SV1 ", "The TrainerId \"Vid_SV1\" already exists. Please enter another one.", kOtherKeys,
     "'Com_1','Vid_1','Vid_SV1'"},
    {"VideoOtherCase", PanelKind::Media, "Video",
     "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName) VALUES ('Vid_SV1', 'Video', 2, 'S')",
     "sv1", "The TrainerId \"Vid_SV1\" already exists. Please enter another one.", kOtherKeys,
     "'Com_1','Vid_1','Vid_SV1'"},
    {"VideoFreeIdTrimmed", PanelKind::Media, "Video", nullptr, "SV1 ", nullptr, kOtherKeys,
     "'Com_1','Vid_1','Vid_SV1'"},
    {"ComputerTrailingBlank", PanelKind::Media, "Computer", nullptr, "1 ",
     "The TrainerId \"Com_1\" already exists. Please enter another one.", kOtherKeys, "'Com_1','Vid_1'"},
    {"CompanyName", PanelKind::External, "", nullptr, " acme TRAINING ",
     "The Company Name \"Acme Training\" already exists. Please enter another one.", kCompanyNames,
     "'Acme Training','Beta Media','Zeta Empty'"},
    {"CompanyNameOnMediaTab", PanelKind::Media, "Computer", nullptr, "beta media",
     "The Company Name \"Beta Media\" already exists. Please enter another one.", kCompanyNames,
     "'Acme Training','Beta Media','Zeta Empty'"},
    {"CompanyNameFreeTrimmed", PanelKind::External, "", nullptr, "  Gamma Co ", nullptr, kCompanyNames,
     "'Acme Training','Beta Media','Zeta Empty','Gamma Co'"},
};

class TypedKeyTest : public TrainerFixture, public ::testing::WithParamInterface<TypedKeyCase> {};

TEST_P(TypedKeyTest, StoredTrimmedOrRefusedInTheProgramsOwnWords)
{
    const TypedKeyCase &c = GetParam();
    if (c.setup) exec(QString::fromLatin1(c.setup));
    // A company case is recognised only by its query text, so a new company case must use
    // kCompanyNames as its stored query.
    const bool company = QByteArray(c.stored) == kCompanyNames;
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    // External cases select c1 and media cases select c2. These match the CompanyId 1 and 2 that
    // the setup rows use, and the Add button then works under that node.
    clickNode(*p, c.kind == PanelKind::External ? QStringLiteral("c1") : QStringLiteral("c2"));
    training::TrainerSection *s;
    QLineEdit *key;
    if (company) {
        clickButton(p->addCompanyButton());
        s = p->companySection();
        key = p->companySection()->field(QStringLiteral("CoName"));
        typeInto(key, QString::fromLatin1(c.typed));
    } else {
        clickButton(p->addTrainerButton());
        s = p->trainerSection();
        // External and media records both reach their id box through TypedIdRecord, so one cast
        // covers both kinds before the kind-specific fields are filled.
        auto *r = static_cast<training::TypedIdRecord *>(p->trainerSection());
        key = r->idBox();
        typeInto(key, QString::fromLatin1(c.typed));
        if (c.kind == PanelKind::External) {
            auto *e = static_cast<training::ExternalRecord *>(r);
            typeInto(e->firstName(), QStringLiteral("Jo"));
            typeInto(e->lastName(), QStringLiteral("Doe"));
        } else {
            auto *m = static_cast<training::MediaRecord *>(r);
            // A Video record names its course in videoName and every other media type uses
            // productName. Filling the wrong one would leave the required name empty.
            typeInto(QString::fromLatin1(c.media) == QLatin1String("Video") ? m->videoName() : m->productName(),
                     QStringLiteral("Course"));
        }
    }
    // Taken before Save so that, on refusal, the test can check the input is left exactly as
    // typed, blanks included.
    const QString typed = key->text();
    // This one button is captioned Save while a record is being entered and changes caption once
    // it is saved. On a refusal it must still read "Save".
    clickButton(s->button());   // Save
    // The table is read back whether or not the save was refused. Refused cases expect the setup
    // and fixture keys unchanged.
    EXPECT_EQ(value(QString::fromLatin1(c.stored)).toString(), QString::fromLatin1(c.expected));
    if (c.message) {
        // The seam collects every prompt the panel raised, so exactly one message, worded as in
        // the case, is expected.
        EXPECT_EQ(seam.prompts(), QStringList(QString::fromLatin1(c.message)));
        EXPECT_EQ(s->button()->text(), QStringLiteral("Save")) << "the new record stays open";
        EXPECT_EQ(key->text(), typed);
        // After a refusal the panel still holds unsaved changes.
        EXPECT_TRUE(p->getChanged());
        return;
    }
    EXPECT_EQ(seam.prompts(), QStringList());
    // The record shown after the save is the one stored, under its key.
    if (company) {
        // A company is stored and shown under its trimmed name, with its case kept: "  Gamma Co "
        // becomes "Gamma Co".
        EXPECT_EQ(key->text(), QString::fromLatin1(c.typed).trimmed());
        EXPECT_EQ(p->tree()->currentItem()->text(0), QString::fromLatin1(c.typed).trimmed());
    } else {
        // The prefix comes from the panel texts. For example, "ext_" plus "JD" gives ext_JD, and
        // its tree node key is "xext_JD", following the same "x" + id form used elsewhere.
        const QString id = p->texts().idPrefix + QString::fromLatin1(c.typed).trimmed();
        EXPECT_EQ(selectedKey(*p), QLatin1Char('x') + id);
        EXPECT_EQ(key->text(), id);
    }
    // A successful save leaves nothing pending.
    EXPECT_FALSE(p->getChanged());
}

// Each row of kTypedKeys becomes one test instance, named through testsupport::CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, TypedKeyTest, ::testing::ValuesIn(kTypedKeys), testsupport::CaseName{});

// A company renamed to another company's name is refused; renamed in its
// own letters and blanks only, it is stored (it clashes with nobody).
TEST_F(TrainerFixture, ARenamedCompanyKeepsItsNameItsOwn)
{
    auto p = openShown(PanelKind::External);
    // c3 is CompanyId 3, stored as "Zeta Empty", as the query below reads back.
    clickNode(*p, QStringLiteral("c3"));
    training::CompanySection *s = p->companySection();
    QLineEdit *name = s->field(QStringLiteral("CoName"));
    // The first press switches the stored record into editing, and the second press saves it.
    clickButton(s->button());   // Edit
    name->selectAll();
    // "beta MEDIA " equals "Beta Media" once case and end blanks are ignored, so the rename
    // clashes with company 2.
    typeInto(name, QStringLiteral("beta MEDIA "));
    clickButton(s->button());   // Save
    EXPECT_EQ(seam.prompts(),
              QStringList(QStringLiteral("The Company Name \"Beta Media\" already exists. Please enter another one.")));
    EXPECT_EQ(value(QStringLiteral("SELECT CompanyName FROM tblTrainerCompany WHERE CompanyId = 3")).toString(),
              QStringLiteral("Zeta Empty"));
    // Clearing the seam ensures the next check sees only prompts from the second save.
    seam.clear();
    name->selectAll();
    // This matches only the company's own name, so it is accepted. It is stored trimmed but with
    // the new casing, "ZETA empty".
    typeInto(name, QStringLiteral(" ZETA empty"));
    clickButton(s->button());
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT CompanyName FROM tblTrainerCompany WHERE CompanyId = 3")).toString(),
              QStringLiteral("ZETA empty"));
    // The renamed company stays selected under the same node key.
    EXPECT_EQ(selectedKey(*p), QStringLiteral("c3"));
}

// --- stored keys ---------------------------------------------------------

// Two trainers whose ids differ by a blank (an older file): each node shows,
// saves and comes back as its own trainer with its own qualification.
TEST_F(TrainerFixture, ATrainerStoredWithABlankIsSavedAndShownAsItself)
{
    // The two ids differ only by a trailing blank, and each has its own last name so the rows can
    // be told apart.
    exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName) VALUES "
                        "('ext_JD', 1, 'Jo', 'Plain'), ('ext_JD ', 1, 'Jo', 'Blank')"));
    exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate) VALUES "
                        "('ext_JD', 'P1', 'Plain one', '2004-01-31'), ('ext_JD ', 'P2', 'Blank one', '2004-01-31')"));
    auto p = openShown(PanelKind::External);
    // The node key keeps the blank. Without it, the click would land on the Plain trainer.
    clickNode(*p, QStringLiteral("xext_JD "));
    auto *r = static_cast<training::ExternalRecord *>(p->trainerSection());
    EXPECT_EQ(r->lastName()->text(), QStringLiteral("Blank"));
    clickButton(r->button());   // Edit
    // Nothing is selected first, so "hn" is appended to "Jo", giving "John".
    typeInto(r->firstName(), QStringLiteral("hn"));
    clickButton(r->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    // quote() shows that only the row whose id has the blank changed, and the Plain row still
    // reads Jo.
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(TrainerID), FirstName FROM tblTrainersExternal "
                                  "WHERE LastName IN ('Plain', 'Blank') ORDER BY LastName")),
              (QStringList{"'ext_JD '|John", "'ext_JD'|Jo"}));
    // After the save the panel ends on this trainer's last qualification.
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xext_JD /Welding"));
    EXPECT_EQ(p->qualificationSection()->qualification()->toPlainText(), QStringLiteral("Blank one"));
    // The section keeps the stored id with its blank, so further saves go to the same trainer.
    EXPECT_EQ(p->qualificationSection()->trainerId(), QStringLiteral("ext_JD "));
}

// Two procedures of one title (an older file): each qualification has its
// node, shows its own text and is the one its save writes.
TEST_F(TrainerFixture, TwoProceduresOfOneTitleAreTwoQualifications)
{
    // P8 gets the same title as P2, "Welding", so a node key built from the title cannot tell the
    // two apart.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('P8', 'Welding', 'E', 24, 0)"));
    exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate) "
                        "VALUES ('ext_1', 'P8', 'Advanced', '2006-02-01')"));
    auto p = openShown(PanelKind::External);
    training::QualificationSection *q = p->qualificationSection();
    // Qualifications are clicked by procedure id rather than by title, because the titles are the
    // same.
    clickQualification(*p, QStringLiteral("xext_1"), QStringLiteral("P2"));
    EXPECT_EQ(q->qualification()->toPlainText(), QStringLiteral("Basic"));
    clickQualification(*p, QStringLiteral("xext_1"), QStringLiteral("P8"));
    EXPECT_EQ(q->qualification()->toPlainText(), QStringLiteral("Advanced"));
    // QualDate 2006-02-01 plus P8's 24-month renewal gives 2008-02-01, shown as month/day/year.
    EXPECT_EQ(q->expiration()->text(), QStringLiteral("02/01/2008"));
    clickButton(q->button());   // Edit
    q->qualification()->setFocus();
    // Moving the cursor to the end makes " welder" extend the existing text instead of landing at
    // the start.
    q->qualification()->moveCursor(QTextCursor::End);
    QTest::keyClicks(q->qualification(), QStringLiteral(" welder"));
    clickButton(q->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    // Only the P8 row holds the edit, and P2 keeps "Basic".
    EXPECT_EQ(rows(QStringLiteral("SELECT ProcedureID, Qualification FROM tblTrainerQualifcation "
                                  "WHERE TrainerID = 'ext_1' AND ProcedureID IN ('P2', 'P8') ORDER BY 1")),
              (QStringList{"P2|Basic", "P8|Advanced welder"}));
    EXPECT_EQ(q->qualification()->toPlainText(), QStringLiteral("Advanced welder"));
}

// A qualification added on a procedure whose title another procedure the
// trainer holds shares is the one selected and shown after the save.
TEST_F(TrainerFixture, ANewQualificationOfASharedTitleIsTheOneShown)
{
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('P8', 'Welding', 'E', 24, 0)"));
    auto p = openShown(PanelKind::External);
    clickNode(*p, QStringLiteral("xext_1"));
    clickButton(p->addProcedureButton());
    training::AddQualificationSection *a = p->addQualificationSection();
    // Only P8 is offered for ext_1. Its title appears with a trailing blank as the list item text.
    ASSERT_EQ(a->procedureList()->count(), 1);
    EXPECT_EQ(a->procedureList()->item(0)->text(), QStringLiteral("Welding "));
    testing_support::clickRow(a->procedureList(), 0);
    // The masked date field takes digits only, so "02012006" is entered as 02/01/2006.
    typeInto(a->dateQualified(), QStringLiteral("02012006"));
    typeInto(a->qualification(), QStringLiteral("Second welding"));
    clickButton(a->button());
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT Qualification FROM tblTrainerQualifcation "
                                   "WHERE TrainerID = 'ext_1' AND ProcedureID = 'P8'")).toString(),
              QStringLiteral("Second welding"));
    // The selection resolves to P8, not to P2, which shares its title.
    EXPECT_EQ(training::TrainerTree::procedureIdOf(p->tree()->currentItem()), QStringLiteral("P8"));
    EXPECT_EQ(p->qualificationSection()->qualification()->toPlainText(), QStringLiteral("Second welding"));
}

// A new qualification is stored under the procedure's id as stored, blanks
// and all, so it belongs to that procedure and is shown after the save.
TEST_F(TrainerFixture, ANewQualificationKeepsTheProceduresStoredId)
{
    // The id is stored with a blank at each end.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES (' P9 ', 'Blasting', 'E', 12, 0)"));
    auto p = openShown(PanelKind::External);
    clickNode(*p, QStringLiteral("xext_2"));
    clickButton(p->addProcedureButton());
    training::AddQualificationSection *a = p->addQualificationSection();
    ASSERT_EQ(a->procedureList()->item(0)->text(), QStringLiteral("Blasting "));
    testing_support::clickRow(a->procedureList(), 0);
    // 01/31/2004 plus the 12-month renewal gives an ExpDate of 2005-01-31.
    typeInto(a->dateQualified(), QStringLiteral("01312004"));
    typeInto(a->qualification(), QStringLiteral("Blaster"));
    clickButton(a->button());
    EXPECT_EQ(seam.prompts(), QStringList());
    // quote() shows the qualification was stored under ' P9 ' exactly, blanks kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(ProcedureID), Qualification, ExpDate FROM tblTrainerQualifcation "
                                  "WHERE TrainerID = 'ext_2'")),
              QStringList(QStringLiteral("' P9 '|Blaster|2005-01-31")));
    // The qualification node key is the trainer node key, a slash, then the procedure title.
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xext_2/Blasting"));
    EXPECT_EQ(p->qualificationSection()->qualification()->toPlainText(), QStringLiteral("Blaster"));
}

} // namespace
