// The company and trainer sections: what each save writes, its checks, and
// the record shown after it; a refused write keeps the edits.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/internalrecord.h"
#include "panels/training/trainers/mediarecord.h"
#include "panels/training/trainers/addqualificationsection.h"
#include "platform/maskededit.h"
#include "tests/support/benchrun.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using training::PanelKind;

// Checks what the company and trainer sections write when saved, which inputs they refuse and with
// which prompt, and which tree node and record show afterwards. Most tests open a panel with
// open() and drive it by direct calls such as setText, click, choose and SaveChanges, then compare
// rows() output, where columns join with '|' and NULL reads as <null>. Parameterised suites cover
// the External trainer checks, blank names per section, and how often a save that rebuilds the
// tree reads a section, counted by tracing SQLite statements around the Save click. kToday and
// kTodayIso hold the date at load time in the on-screen and stored formats.
const QString kToday = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
const QString kTodayIso = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

class CompanyTest : public TrainerFixture {};

// Adding a company switches the section to INSERT without flagging a change; the save stores the
// name with its apostrophe intact and empty phone boxes as empty text, selects the new node c4
// built from CompanyId 4, and announces that id exactly once.
TEST_F(CompanyTest, NewCompanyIsStoredAsTypedAndShownSelected)
{
    auto p = open(PanelKind::Media, QStringLiteral("Video"));
    QSignalSpy announced(p.get(), &kit::PanelBase::announced);
    training::CompanySection *s = p->companySection();
    // Ten digits stored without punctuation are shown in the masked pattern.
    EXPECT_EQ(s->phone()->text(), QStringLiteral("(555) 123-4567")) << "ten stored digits in the pattern";
    p->addCompanyButton()->click();
    EXPECT_EQ(s->saveMode(), QStringLiteral("INSERT"));
    EXPECT_FALSE(p->getChanged()) << "starting a company marks nothing";
    s->field(QStringLiteral("CoName"))->setText(QStringLiteral("O'Neil Films"));
    s->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT CompanyId, CompanyName, Address1, Phone, Fax, URL FROM tblTrainerCompany "
                                  "WHERE CompanyId > 3")),
              QStringList(QStringLiteral("4|O'Neil Films||||"))) << "empty telephone fields store empty texts, not their prompts";
    EXPECT_EQ(selectedKey(*p), QStringLiteral("c4")) << "the new company, not the first";
    EXPECT_EQ(s->field(QStringLiteral("CoName"))->text(), QStringLiteral("O'Neil Films"));
    EXPECT_EQ(s->button()->text(), QStringLiteral("Edit"));
    // The container's other panels are told, so they list it too.
    ASSERT_EQ(announced.count(), 1);
    // The announcement's second argument carries the new CompanyId as text.
    EXPECT_EQ(announced.at(0).at(1).toString(), QStringLiteral("4"));
    EXPECT_FALSE(p->getChanged());
}

// A SaveChanges with nothing typed re-locks the section without writing or announcing; after a
// real edit it writes company 2 only. Ten digits typed into the masked phone box are stored in the
// formatted pattern, while company 1 keeps its bare-digit phone.
TEST_F(CompanyTest, UpdateTouchesTheShownCompanyOnlyAndUnchangedSaveWritesNothing)
{
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("xext_2"));
    choose(*p, QStringLiteral("c2"));
    training::CompanySection *s = p->companySection();
    QSignalSpy announced(p.get(), &kit::PanelBase::announced);
    const QStringList before = rows(QStringLiteral("SELECT * FROM tblTrainerCompany ORDER BY CompanyId"));
    p->SaveChanges();   // opens and re-locks: nothing typed
    EXPECT_EQ(s->button()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(announced.count(), 0) << "nothing saved, nothing for the other panels";
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblTrainerCompany ORDER BY CompanyId")), before);
    s->click();
    s->field(QStringLiteral("City"))->setText(QStringLiteral("Oslo"));
    s->phone()->setText(QStringLiteral("2125550100"));
    EXPECT_TRUE(p->getChanged());
    p->SaveChanges();
    EXPECT_FALSE(p->getChanged());
    EXPECT_EQ(rows(QStringLiteral("SELECT CompanyId, City, Phone FROM tblTrainerCompany ORDER BY CompanyId")),
              (QStringList{"1|<null>|5551234567", "2|Oslo|(212) 555-0100", "3|<null>|<null>"}));
    EXPECT_EQ(selectedKey(*p), QStringLiteral("c2"));
}

// The trainer section's checks in order, and what a passing save stores.
struct ExternalCase {
    const char *name;
    // id is typed bare and stored with an ext_ prefix; from and to are typed MM/DD/YYYY and stored
    // YYYY-MM-DD.
    const char *id, *first, *last, *from, *to;
    bool inactive;
    const char *message;   // "" when the save passes
    const char *stored;    // the row stored, "" when none
};

class ExternalSaveTest : public TrainerFixture, public ::testing::WithParamInterface<ExternalCase> {};

TEST_P(ExternalSaveTest, ChecksThenStores)
{
    const ExternalCase &c = GetParam();
    auto p = open(PanelKind::External);
    // The new trainer takes its company from the node chosen first; every passing case stores
    // CompanyId 1.
    choose(*p, QStringLiteral("xext_2"));
    p->addTrainerButton()->click();
    auto *r = static_cast<training::ExternalRecord *>(p->trainerSection());
    // A new record starts with Active From set to today.
    EXPECT_EQ(r->activeFrom()->text(), kToday);
    r->idBox()->setText(QString::fromLatin1(c.id));
    r->firstName()->setText(QString::fromLatin1(c.first));
    r->lastName()->setText(QString::fromLatin1(c.last));
    r->inactiveBox()->setChecked(c.inactive);
    r->activeFrom()->setText(QString::fromLatin1(c.from));
    r->activeTo()->setText(QString::fromLatin1(c.to));
    r->click();
    const QString message = QString::fromLatin1(c.message);
    // Prompts are joined with '|' so a save that says nothing compares equal to the empty message.
    EXPECT_EQ(seam.prompts().join(QLatin1Char('|')), message);
    const QStringList stored = rows(QStringLiteral("SELECT TrainerID, CompanyId, FirstName, LastName, MiddleName, "
                                                   "TrainerTitle, Inactive, ActiveFromDate, ActiveToDate "
                                                   "FROM tblTrainersExternal WHERE TrainerID NOT IN ('ext_1', 'ext_2')"));
    // Only rows other than the two seeded trainers count, so a refused save must leave this empty.
    EXPECT_EQ(stored.join(QLatin1Char('\n')), QString::fromLatin1(c.stored));
    // A passing save selects the new node xext_<id>, shows the id with its ext_ prefix, locks the
    // id box and clears the changed flag; a refused one keeps the section open and flagged.
    if (message.isEmpty()) {
        EXPECT_EQ(selectedKey(*p), QStringLiteral("xext_") + QString::fromLatin1(c.id));
        EXPECT_EQ(r->idBox()->text(), QStringLiteral("ext_") + QString::fromLatin1(c.id));
        EXPECT_FALSE(r->idBox()->isEnabled());
        EXPECT_FALSE(p->getChanged());
    } else {
        EXPECT_EQ(r->button()->text(), QStringLiteral("Save")) << "the section stays open";
        EXPECT_TRUE(p->getChanged());
    }
}

// The rows follow the section's checks in order: id and both names must be present and not only
// blanks, where blanks include spaces, a tab and the Latin-1 byte 0xA0, a non-breaking space; then
// each date's format; then To against From, where equal dates pass. An active trainer's Active To
// is dropped, so ToDroppedWhenActive stores NULL for both dates, and BadTo and ToBeforeFrom set
// Inactive so their To date is judged at all.
const ExternalCase kExternal[] = {
    {"Stored", "7", "Al", "O'Hara", "01/02/2020", "", false, "", "ext_7|1|Al|O'Hara|||0|2020-01-02|<null>"},
    {"SameDayAccepted", "7", "Al", "Bo", "01/02/2020", "01/02/2020", true, "", "ext_7|1|Al|Bo|||1|2020-01-02|2020-01-02"},
    {"ToDroppedWhenActive", "7", "Al", "Bo", "", "03/04/2021", false, "", "ext_7|1|Al|Bo|||0|<null>|<null>"},
    {"NoId", "", "Al", "Bo", "", "", false,
     "You need to provide the Trainer Id and their First and Last Names in order to create the Trainer.", ""},
    {"NoFirstName", "7", "", "Bo", "", "", false,
     "You need to provide the Trainer Id and their First and Last Names in order to create the Trainer.", ""},
    {"BlankFirstName", "7", "   ", "Bo", "", "", false,
     "You need to provide the Trainer Id and their First and Last Names in order to create the Trainer.", ""},
    {"BlankLastName", "7", "Al", "\t \xA0", "", "", false,
     "You need to provide the Trainer Id and their First and Last Names in order to create the Trainer.", ""},
    {"BadFrom", "7", "Al", "Bo", "13/45/2020", "", false,
     "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", ""},
    {"BadTo", "7", "Al", "Bo", "", "2020-01-01", true,
     "Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", ""},
    // Judged beside a retired trainer: beside an active one Active To is stored empty.
    {"ToBeforeFrom", "7", "Al", "Bo", "01/02/2020", "01/01/2020", true,
     "Active To Date occurs before the Active From Date", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExternalSaveTest, ::testing::ValuesIn(kExternal),
                         testsupport::CaseName{});

// Names made only of blanks are no names: the company and the products are
// refused with their section's message, and nothing is written.
struct BlankNameCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *table;
    const char *message;
};

class BlankNameTest : public TrainerFixture, public ::testing::WithParamInterface<BlankNameCase> {};

// Each of three blank forms gets a fresh panel and a cleared seam, and must draw exactly one
// prompt, add no row to the case's table, keep the section in Save state and leave the panel
// flagged.
TEST_P(BlankNameTest, RefusedWithTheSectionsMessage)
{
    const BlankNameCase &c = GetParam();
    for (const QString &blank : {QStringLiteral("   "), QStringLiteral("\t "), QString(QChar(0xA0))}) {
        seam.clear();
        auto p = open(c.kind, QString::fromLatin1(c.media));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.table);
        const int before = value(count).toInt();
        QPushButton *save;
        // The table decides the section: the company table drives Add Company, any other a new
        // product.
        if (QLatin1String(c.table) == QLatin1String("tblTrainerCompany")) {
            p->addCompanyButton()->click();
            p->companySection()->field(QStringLiteral("CoName"))->setText(blank);
            save = p->companySection()->button();
        } else {
            choose(*p, QStringLiteral("c3"));
            p->addTrainerButton()->click();
            auto *r = static_cast<training::MediaRecord *>(p->trainerSection());
            r->idBox()->setText(QStringLiteral("12"));
            (QLatin1String(c.media) == QLatin1String("Video") ? r->videoName() : r->productName())->setText(blank);
            save = r->button();
        }
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(seam.prompts(), QStringList(QString::fromLatin1(c.message)));
        EXPECT_EQ(value(count).toInt(), before);
        EXPECT_EQ(save->text(), QStringLiteral("Save")) << "the section stays open";
        EXPECT_TRUE(p->getChanged());
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, BlankNameTest, ::testing::Values(
    BlankNameCase{"ExternalCompany", PanelKind::External, "", "tblTrainerCompany", "You must enter a CompanyName."},
    BlankNameCase{"VideoCompany", PanelKind::Media, "Video", "tblTrainerCompany", "You must enter a CompanyName."},
    BlankNameCase{"VideoProduct", PanelKind::Media, "Video", "tblTrainersOther",
                  "You need to provide the TrainerId and Product Name in order to Create this Trainer."},
    BlankNameCase{"ComputerProduct", PanelKind::Media, "Computer", "tblTrainersOther",
                  "You need to provide the TrainerId and Product Name in order to Create this Trainer."}),
    testsupport::CaseName());

class TrainerRecordTest : public TrainerFixture {};

// Id 1 collides with the seeded ext_1: the section reports it in its own duplicate-id message,
// keeps the typed values and the changed flag, and the existing trainer's first name is untouched.
TEST_F(TrainerRecordTest, RefusedWriteKeepsTheEditsAndTheChange)
{
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("c1"));
    p->addTrainerButton()->click();
    auto *r = static_cast<training::ExternalRecord *>(p->trainerSection());
    r->idBox()->setText(QStringLiteral("1"));   // ext_1 exists
    r->firstName()->setText(QStringLiteral("Dup"));
    r->lastName()->setText(QStringLiteral("Licate"));
    r->click();
    // Said in the program's own words, not the database's.
    EXPECT_EQ(seam.prompts(),
              QStringList(QStringLiteral("The Trainer Id \"ext_1\" already exists. Please enter another one.")));
    EXPECT_EQ(r->firstName()->text(), QStringLiteral("Dup"));
    EXPECT_EQ(r->button()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(p->getChanged());
    EXPECT_EQ(value(QStringLiteral("SELECT FirstName FROM tblTrainersExternal WHERE TrainerID = 'ext_1'")).toString(),
              QStringLiteral("John"));
}

// Editing an existing trainer keeps its full stored id; a cleared middle name is stored as empty
// text, not NULL; checking Inactive enables Active To; the save ends with the trainer's last
// qualification node selected, not the trainer.
TEST_F(TrainerRecordTest, ExternalUpdateEndsOnTheLastQualification)
{
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("xext_1"));
    auto *r = static_cast<training::ExternalRecord *>(p->trainerSection());
    EXPECT_EQ(r->idBox()->text(), QStringLiteral("ext_1"));
    r->click();
    EXPECT_EQ(r->idBox()->text(), QStringLiteral("ext_1")) << "a stored id is never cut";
    r->middleName()->setText(QString());
    r->inactiveBox()->click();
    EXPECT_TRUE(r->activeTo()->isEnabled());
    r->activeTo()->setText(QStringLiteral("12/31/2030"));
    r->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT MiddleName, Inactive, ActiveToDate, CompanyId FROM tblTrainersExternal "
                                  "WHERE TrainerID = 'ext_1'")),
              QStringList(QStringLiteral("|1|2030-12-31|1")));
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xext_1/Welding"));
}

// Video and Computer panels share tblTrainersOther but each writes its own MediaType and id prefix
// and lists only its own rows, so the new video node is absent from the Computer tree.
TEST_F(TrainerRecordTest, MediaPanelsWriteOnlyTheirOwnProducts)
{
    auto video = open(PanelKind::Media, QStringLiteral("Video"));
    choose(*video, QStringLiteral("c3"));
    video->addTrainerButton()->click();
    auto *v = static_cast<training::MediaRecord *>(video->trainerSection());
    // A new video starts with both time boxes at 00:00 and the computer-only frame hidden.
    EXPECT_EQ(v->runTime()->text(), QStringLiteral("00:00"));
    EXPECT_EQ(v->viewingTime()->text(), QStringLiteral("00:00"));
    EXPECT_FALSE(v->computerFrame()->isVisibleTo(video.get()));
    v->idBox()->setText(QStringLiteral("12"));
    // Without a video name the first save is refused.
    v->click();
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral(
                                  "You need to provide the TrainerId and Product Name in order to Create this Trainer.")));
    v->videoName()->setText(QStringLiteral("Lift Safely"));
    v->storageLocation()->setText(QStringLiteral("Shelf 2"));
    v->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT TrainerID, MediaType, CompanyId, ProductName, ProductURL, StorageLocation, "
                                  "ViewingTime, RunTime FROM tblTrainersOther WHERE TrainerID = 'Vid_12'")),
              QStringList(QStringLiteral("Vid_12|Video|3|Lift Safely||Shelf 2|00:00|00:00")));
    EXPECT_EQ(selectedKey(*video), QStringLiteral("xVid_12"));
    EXPECT_EQ(v->idBox()->text(), QStringLiteral("Vid_12"));

    auto computer = open(PanelKind::Media, QStringLiteral("Computer"));
    EXPECT_FALSE(computer->tree()->node(QStringLiteral("xVid_12")));
    choose(*computer, QStringLiteral("c3"));
    computer->addTrainerButton()->click();
    auto *c = static_cast<training::MediaRecord *>(computer->trainerSection());
    c->idBox()->setText(QStringLiteral("12"));
    c->productName()->setText(QStringLiteral("Lift Online"));
    c->productUrl()->setText(QStringLiteral("http://lift.example"));
    c->click();
    const QString sql = QStringLiteral("SELECT MediaType, ProductURL, StorageLocation, ViewingTime FROM tblTrainersOther "
                                       "WHERE TrainerID = 'Com_12'");
    EXPECT_EQ(rows(sql), QStringList(QStringLiteral("Computer|http://lift.example||")));
    // Open for edit, change only the contact, save; the computer insert and this update must both
    // leave StorageLocation and ViewingTime empty.
    c->click();
    c->contactName()->setText(QStringLiteral("Pat"));
    c->click();
    // An update leaves the fields a computer course does not show as stored.
    EXPECT_EQ(rows(sql), QStringList(QStringLiteral("Computer|http://lift.example||")));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblTrainersOther")).toInt(), 4);
}

// Add Trainer on the Internal panel opens an employee search and disables Save until an employee
// is picked; typing a prefix in the search box picks the matching employee and fills the last
// name. The inserted row takes the employee's id as TrainerID and today as Active From, ignoring
// the Inactive click made while adding.
TEST_F(TrainerRecordTest, InternalTrainerIsCreditedByTheEmployeeIdOfThePick)
{
    auto p = open(PanelKind::Internal);
    auto *r = static_cast<training::InternalRecord *>(p->trainerSection());
    p->addTrainerButton()->click();
    EXPECT_TRUE(r->searchFrame()->isVisibleTo(p.get()));
    EXPECT_FALSE(r->button()->isEnabled()) << "Save waits for a pick";
    // Active employees who are not trainers: E2 (named like trainer E1) and E5.
    QStringList offered;
    for (int i = 0; i < r->employeeList()->count(); ++i) offered << r->employeeList()->item(i)->text();
    // Entries read last name, comma, first name, then middle initial and a trailing space, so an
    // empty initial leaves two spaces.
    EXPECT_EQ(offered, (QStringList{"Lee, Ann B ", "Young, Pat  "}));
    r->inactiveBox()->click();
    EXPECT_FALSE(r->activeTo()->isEnabled()) << "Inactive does nothing while adding";
    r->searchBox()->setText(QStringLiteral("le"));
    EXPECT_EQ(r->lastName()->text(), QStringLiteral("Lee"));
    EXPECT_TRUE(r->button()->isEnabled());
    EXPECT_TRUE(p->getChanged());
    r->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT TrainerID, Inactive, ActiveFromDate, ActiveToDate FROM tblTrainersInternal "
                                  "ORDER BY TrainerID")),
              (QStringList{"E1|0|<null>|<null>", "E2|0|" + kTodayIso + "|<null>", "E3|0|<null>|<null>",
                           "E4|1|<null>|<null>"}));
    // The new node key is x followed by the employee id.
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xE2"));
    EXPECT_EQ(r->idText(), QStringLiteral("E2"));
}

// Add Procedure stays off while the inactive trainer or one of its qualifications is chosen and
// comes on for an active trainer; SaveChanges during an add with no employee picked is refused
// with the select-employee prompt, inserts nothing and keeps the panel flagged.
TEST_F(TrainerRecordTest, InternalSaveWithoutAPickIsRefusedAndInactiveTrainerTakesNoQualification)
{
    auto p = open(PanelKind::Internal);
    auto *r = static_cast<training::InternalRecord *>(p->trainerSection());
    EXPECT_FALSE(p->addProcedureButton()->isEnabled()) << "Kim is an inactive trainer";
    choose(*p, QStringLiteral("xE4"), QStringLiteral("CPR"));
    EXPECT_FALSE(p->addProcedureButton()->isEnabled());
    choose(*p, QStringLiteral("xE1"));
    EXPECT_TRUE(p->addProcedureButton()->isEnabled());
    p->addTrainerButton()->click();
    // Typing a date flags the panel even though no employee is picked.
    r->activeFrom()->setText(QStringLiteral("01/01/2020"));
    EXPECT_TRUE(p->getChanged());
    p->SaveChanges();
    EXPECT_EQ(seam.prompts(),
              QStringList(QStringLiteral("You need to select an Employee in order to create this Trainer.")));
    EXPECT_TRUE(p->getChanged());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblTrainersInternal")).toInt(), 3);
}

// A save that rebuilds the tree reads the section of the node it ends on,
// once: not the first node's on the way, nor the saved node's twice.
struct SaveReadCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *node;       // the node clicked before Edit
    const char *field;      // the box typed over after Edit; "" adds a qualification
    const char *text;
    const char *read;       // a part of the statement that reads a section
    int reads;              // how often the save runs it
    const char *selected;   // the node shown after the save
};

class SaveReadTest : public TrainerFixture, public ::testing::WithParamInterface<SaveReadCase> {};

// Traces every statement SQLite runs during the Save click alone, then counts those containing the
// case's read fragment and fails on any two with identical SQL and parameters.
TEST_P(SaveReadTest, OnlyTheNodeShownIsReadOnce)
{
    const SaveReadCase &c = GetParam();
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    const QString node = QString::fromLatin1(c.node);
    ASSERT_NO_FATAL_FAILURE(clickNode(*p, node));
    QPushButton *save;
    // A non-empty field means overtyping that box after Edit; an empty one means adding a
    // qualification to the chosen trainer.
    if (*c.field) {
        // Node keys starting with c are companies, whose section has its own Edit button.
        training::TrainerSection *section = node.startsWith(QLatin1Char('c'))
                                             ? static_cast<training::TrainerSection *>(p->companySection())
                                             : p->trainerSection();
        clickButton(section->button());   // Edit
        // The box is found by object name anywhere under the panel.
        auto *box = p->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton);
        // Ctrl+A selects the box's text so the typed value replaces it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.text));
        save = section->button();
    } else {
        clickButton(p->addProcedureButton());   // its first procedure picked
        training::AddQualificationSection *a = p->addQualificationSection();
        QTest::keyClicks(a->qualification(), QString::fromLatin1(c.text));
        a->dateQualified()->setFocus();
        // Typed as eight digits into the mask's MM/DD/YYYY slots.
        QTest::keyClicks(a->dateQualified(), QStringLiteral("01312004"));
        save = a->button();
    }
    ASSERT_TRUE(p->getChanged());
    QList<benchdata::Query> run;
    sqlite3 *handle = conn->handle();
    // Tracing starts just before the click and stops with nullptr just after, so run holds only
    // the save's statements.
    benchdata::traceStatements(handle, &run);
    clickButton(save);
    benchdata::traceStatements(handle, nullptr);
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(p->getChanged()) << "saved";
    EXPECT_EQ(selectedKey(*p), QString::fromLatin1(c.selected));
    int reads = 0;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (run.at(i).sql.contains(QLatin1String(c.read))) ++reads;
        // Comparing each pair of statements finds any read repeated with the same parameters.
        for (qsizetype j = i + 1; j < run.size(); ++j)
            EXPECT_FALSE(run.at(i).sql == run.at(j).sql && run.at(i).params == run.at(j).params)
                << "read twice: " << run.at(i).sql.toStdString();
    }
    EXPECT_EQ(reads, c.reads);
}

// reads is 0 where the save ends on a qualification node, since the counted trainer or company
// read then never runs.
INSTANTIATE_TEST_SUITE_P(
    Saves, SaveReadTest,
    ::testing::Values(
        // Acme is the tree's first node: it was read as the rebuild's first node and again.
        SaveReadCase{"FirstCompany", PanelKind::External, "", "c1", "City", "Oslo",
                     "FROM tblTrainerCompany WHERE CompanyId", 1, "c1"},
        SaveReadCase{"AnotherCompany", PanelKind::Media, "Video", "c2", "City", "Oslo",
                     "FROM tblTrainerCompany WHERE CompanyId", 1, "c2"},
        // Amy Brown has no qualification: the rebuild and then setTreeTo both showed her.
        SaveReadCase{"ExternalTrainer", PanelKind::External, "", "xext_2", "EmpJobTitle", "Lead",
                     "FROM tblTrainersExternal WHERE", 1, "xext_2"},
        // John Smith ends on his last qualification, his own record unread.
        SaveReadCase{"ExternalTrainerWithQualifications", PanelKind::External, "", "xext_1", "EmpJobTitle",
                     "Lead", "FROM tblTrainersExternal WHERE", 0, "xext_1/Welding"},
        SaveReadCase{"NewQualification", PanelKind::External, "", "xext_2", "", "Certified",
                     "FROM tblTrainerCompany WHERE CompanyId", 0, "xext_2/Forklift"},
        SaveReadCase{"MediaProduct", PanelKind::Media, "Video", "xVid_1", "ContactName", "Pat",
                     "FROM tblTrainersOther WHERE", 1, "xVid_1"},
        SaveReadCase{"InternalTrainer", PanelKind::Internal, "", "xE1", "txtActiveFrom", "01/02/2001",
                     "FROM tblEmployeePublic e JOIN tblTrainersInternal", 1, "xE1"}),
    testsupport::CaseName());

} // namespace
