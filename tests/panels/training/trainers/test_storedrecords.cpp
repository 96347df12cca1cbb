// Every trainer record stays its own: a stored value nobody edited survives
// a save byte for byte, a record whose read failed cannot be saved over, and
// updates go by the key as stored. Driven by mouse clicks and key presses.
#include "trainerfixture.h"
#include "tests/support/casename.h"
#include "tests/support/hostile.h"
#include "tests/support/queryrows.h"

#include "kit/boundwrite.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/internalrecord.h"
#include "panels/training/trainers/mediarecord.h"
#include "panels/training/trainers/qualificationsection.h"
#include "platform/maskededit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using training::PanelKind;

// Values as stored in a masked field: each must survive a save that touched
// another field.
struct MaskedCase {
    const char *name;
    const char *first, *second;   // SQL literals for a telephone and a time field
};

// Six shapes of stored value: digits only, already masked, too short for the mask, text the mask
// cannot hold, NULL, and empty. Each must survive a save that touched another field.
const MaskedCase kMasked[] = {
    {"FitsAsDigits", "'5551234567'", "'0130'"},
    {"FitsAsMasked", "'(555) 123-4567'", "'01:30'"},
    {"DoesNotFit", "'555-1234'", "'1:30'"},
    {"DoesNotFitEither", "'+44 20 7946 0958'", "'90 min'"},
    {"Null", "NULL", "NULL"},
    {"Empty", "''", "''"},
};

class MaskedStoredTest : public TrainerFixture, public ::testing::WithParamInterface<MaskedCase> {};

TEST_P(MaskedStoredTest, CompanyPhoneAndFaxSurviveACityEdit)
{
    const MaskedCase &c = GetParam();
    // Phone and Fax both receive the case's telephone literal. It is pasted in as SQL, so NULL is
    // stored as NULL.
    exec(QStringLiteral("UPDATE tblTrainerCompany SET Phone = %1, Fax = %1 WHERE CompanyId = 1")
             .arg(QString::fromLatin1(c.first)));
    // quote() makes the comparison exact: NULL, '' and text differ, and every byte of the text
    // counts.
    const QString sql = QStringLiteral("SELECT quote(Phone), quote(Fax) FROM tblTrainerCompany WHERE CompanyId = 1");
    const QStringList before = rows(sql);
    auto p = openShown(PanelKind::External);
    clickNode(*p, QStringLiteral("c1"));
    training::CompanySection *s = p->companySection();
    // Edit, then Oslo typed into City, then Save. Keys touch only City, so Phone and Fax must come
    // back as they were.
    clickButton(s->button());   // Edit
    QLineEdit *city = s->field(QStringLiteral("City"));
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("Oslo"));
    clickButton(s->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT City FROM tblTrainerCompany WHERE CompanyId = 1")).toString(),
              QStringLiteral("Oslo"));
    // Whatever form Phone and Fax had, even one the mask cannot hold, it is still there after the
    // save.
    EXPECT_EQ(rows(sql), before);
}

TEST_P(MaskedStoredTest, VideoTimesSurviveAContactEdit)
{
    const MaskedCase &c = GetParam();
    // ViewingTime and RunTime both receive the case's time literal.
    exec(QStringLiteral("UPDATE tblTrainersOther SET ViewingTime = %1, RunTime = %1 WHERE TrainerID = 'Vid_1'")
             .arg(QString::fromLatin1(c.second)));
    const QString sql = QStringLiteral("SELECT quote(ViewingTime), quote(RunTime) FROM tblTrainersOther "
                                       "WHERE TrainerID = 'Vid_1'");
    const QStringList before = rows(sql);
    auto p = openShown(PanelKind::Media, QStringLiteral("Video"));
    clickNode(*p, QStringLiteral("xVid_1"));
    // The cast relies on the panel kind: a Media panel's trainer section is a MediaRecord.
    auto *r = static_cast<training::MediaRecord *>(p->trainerSection());
    clickButton(r->button());
    r->contactName()->setFocus();
    QTest::keyClicks(r->contactName(), QStringLiteral("Pat"));
    clickButton(r->button());
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT Contact FROM tblTrainersOther WHERE TrainerID = 'Vid_1'")).toString(),
              QStringLiteral("Pat"));
    EXPECT_EQ(rows(sql), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskedStoredTest, ::testing::ValuesIn(kMasked), testsupport::CaseName{});

TEST_F(TrainerFixture, AnUnfittingPhoneEditedByTheUserIsStoredAsShown)
{
    exec(QStringLiteral("UPDATE tblTrainerCompany SET Phone = '555-1234' WHERE CompanyId = 1"));
    auto p = openShown(PanelKind::External);
    clickNode(*p, QStringLiteral("c1"));
    training::CompanySection *s = p->companySection();
    // The value that does not fit is shown exactly as stored, not fitted into the mask.
    EXPECT_EQ(s->phone()->text(), QStringLiteral("555-1234")) << "shown as stored";
    clickButton(s->button());
    s->phone()->setFocus();
    // The cursor is put at the end so the key appends to the value.
    s->phone()->setCursorPosition(s->phone()->text().size());
    // A key typed into a value that does not fit changes nothing and raises exactly one prompt.
    QTest::keyClicks(s->phone(), QStringLiteral("5"));
    EXPECT_EQ(s->phone()->text(), QStringLiteral("555-1234")) << "never filled into the mask by a key";
    EXPECT_EQ(seam.prompts().size(), 1);
    // Typed over all of it, it is replaced, in the mask.
    QTest::keySequence(s->phone(), QKeySequence::SelectAll);
    QTest::keyClicks(s->phone(), QStringLiteral("5551234567"));
    EXPECT_EQ(s->phone()->text(), QStringLiteral("(555) 123-4567"));
    // What is written is the masked form shown in the box.
    clickButton(s->button());
    EXPECT_EQ(value(QStringLiteral("SELECT Phone FROM tblTrainerCompany WHERE CompanyId = 1")).toString(),
              QStringLiteral("(555) 123-4567"));
}

// A record read while another program holds the file: nothing of it is
// shown, and neither Edit nor a save on request can write over it.
struct FailedReadCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *fromKey, *fromChild;   // the record shown first
    const char *toKey, *toChild;       // the record whose read fails
};

// Each case shows one record first, so a failed read of the second could leave the first record's
// values on screen. The test checks that none remain.
const FailedReadCase kFailedReads[] = {
    {"ExternalCompany", PanelKind::External, "", "c2", "", "c1", ""},
    {"ExternalTrainer", PanelKind::External, "", "xext_2", "", "xext_1", ""},
    {"ExternalQualification", PanelKind::External, "", "xext_1", "Welding", "xext_1", "Forklift"},
    {"VideoCompany", PanelKind::Media, "Video", "c3", "", "c2", ""},
    {"VideoProduct", PanelKind::Media, "Video", "c2", "", "xVid_1", ""},
    {"ComputerProduct", PanelKind::Media, "Computer", "c2", "", "xCom_1", ""},
    {"ComputerQualification", PanelKind::Media, "Computer", "xCom_1", "", "xCom_1", "Excel Course"},
    {"InternalTrainer", PanelKind::Internal, "", "xE4", "", "xE1", ""},
    {"InternalQualification", PanelKind::Internal, "", "xE4", "CPR", "xE1", "First Aid"},
};

class FailedReadTest : public TrainerFixture, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    // Dumps all five trainer tables and joins them, so any write to any of them shows up as a
    // difference.
    QString stored()
    {
        QStringList all;
        for (const char *t : {"tblTrainerCompany", "tblTrainersExternal", "tblTrainersOther", "tblTrainersInternal",
                              "tblTrainerQualifcation"})
            all << testing_support::DatabaseFixture::dump(QString::fromLatin1(t));
        return all.join(QLatin1Char('\n'));
    }
    // What the frame shows: every text with a letter or digit in it.
    static QStringList shownTexts(training::TrainerSection *s)
    {
        QStringList out;
        // Keeps a text once if it holds at least one letter or digit. Texts made only of blanks
        // and separators, such as an empty mask, count as nothing shown.
        auto keep = [&out](const QString &t) {
            for (const QChar ch : t)
                if (ch.isLetterOrNumber()) {
                    out << t;
                    return;
                }
        };
        for (QLineEdit *e : s->frame()->findChildren<QLineEdit *>()) keep(e->text());
        for (QPlainTextEdit *e : s->frame()->findChildren<QPlainTextEdit *>()) keep(e->toPlainText());
        // Labels count only when they have an object name, and the label named ext is skipped as
        // well.
        for (QLabel *l : s->frame()->findChildren<QLabel *>())
            if (!l->objectName().isEmpty() && l->objectName() != QLatin1String("ext")) keep(l->text());
        return out;
    }
};

TEST_P(FailedReadTest, NothingShownAndNothingSavedUntilAReadSucceeds)
{
    const FailedReadCase &c = GetParam();
    const QString toKey = QString::fromLatin1(c.toKey), toChild = QString::fromLatin1(c.toChild);
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    clickNode(*p, QString::fromLatin1(c.fromKey), QString::fromLatin1(c.fromChild));
    // The section is fetched before the failing click, so the same frame is checked after the read
    // fails and after it succeeds.
    training::TrainerSection *s = sectionOf(*p, toKey, toChild);
    const QString before = stored();
    // The trainer was opened before: its qualifications are read when it is.
    ASSERT_TRUE(p->tree()->node(toKey));

    // The lock is held only across the click, so only the read of the second record fails.
    ASSERT_NO_FATAL_FAILURE(holdLock());
    clickNode(*p, toKey, toChild);
    release();
    ASSERT_FALSE(seam.boxes.isEmpty()) << "the failed read is reported";
    EXPECT_TRUE(seam.boxes.first().prompt.contains(QStringLiteral("locked"))) << seam.boxes.first().prompt.toStdString();
    // The frame stays visible but empty, and its Edit button is disabled.
    EXPECT_TRUE(s->frame()->isVisible());
    EXPECT_EQ(shownTexts(s), QStringList()) << "the record before is not shown as this one";
    EXPECT_FALSE(s->button()->isEnabled());
    // Neither a click on the disabled button nor SaveChanges opens an edit or writes: the button
    // still reads Edit, the panel is unchanged, and the tables match.
    clickButton(s->button());
    p->SaveChanges();
    EXPECT_EQ(s->button()->text(), QStringLiteral("Edit"));
    EXPECT_FALSE(p->getChanged());
    EXPECT_EQ(stored(), before);

    // A click on the same node reads it again.
    seam.clear();
    // Once the lock is gone, clicking the same node reads the record without a prompt, shows its
    // values and enables Edit.
    clickNode(*p, toKey, toChild);
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_NE(shownTexts(s), QStringList());
    EXPECT_TRUE(s->button()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedReadTest, ::testing::ValuesIn(kFailedReads), testsupport::CaseName{});

// Keys stored with a blank (older files): shown trimmed, and still updated
// by the key as stored, never by the text in a box.
struct KeyCase {
    const char *name;
    PanelKind kind;
    const char *media;
    // One or two setup statements; a nullptr slot is skipped.
    const char *setup[2];
    const char *key, *child;
    const char *check;      // the edited column of the stored row
    const char *expected;
};

// Each stored key carries a leading or trailing blank. The tree key keeps that blank after the x,
// for example "x ext_9".
const KeyCase kKeys[] = {
    {"ExternalTrainer", PanelKind::External, "",
     {"INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, Inactive) "
      "VALUES (' ext_9', 1, 'Kay', 'Blank', 0)", nullptr},
     "x ext_9", "", "SELECT ActiveFromDate FROM tblTrainersExternal WHERE TrainerID = ' ext_9'", "2020-01-02"},
    {"VideoProduct", PanelKind::Media, "Video",
     {"INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, Inactive) "
      "VALUES ('Vid_9 ', 'Video', 2, 'Blank Film', 0)", nullptr},
     "xVid_9 ", "", "SELECT ActiveFromDate FROM tblTrainersOther WHERE TrainerID = 'Vid_9 '", "2020-01-02"},
    {"InternalTrainer", PanelKind::Internal, "",
     {"INSERT INTO tblEmployeePublic (EmployeeID, FirstName, LastName, JobTitleID, Inactive) "
      "VALUES (' E9', 'Bo', 'Blank', 'J1', 0)",
      "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES (' E9', 0)"},
     "x E9", "", "SELECT ActiveFromDate FROM tblTrainersInternal WHERE TrainerID = ' E9'", "2020-01-02"},
    {"Qualification", PanelKind::External, "",
     {"INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
      "VALUES (' P9', 'Blank Proc', 'E', 12, 0)",
      "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate) "
      "VALUES ('ext_2', ' P9', 'Old', '2004-01-31')"},
     "xext_2", "Blank Proc", "SELECT Qualification FROM tblTrainerQualifcation WHERE ProcedureID = ' P9'", "OldX"},
};

class KeyAsStoredTest : public TrainerFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyAsStoredTest, TheRecordShownIsTheRecordUpdated)
{
    const KeyCase &c = GetParam();
    for (const char *sql : c.setup)
        if (sql) exec(QString::fromLatin1(sql));
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    clickNode(*p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
    // A child title means the qualification section is edited; otherwise the trainer section is.
    const bool qualification = !QString::fromLatin1(c.child).isEmpty();
    training::TrainerSection *s = qualification ? static_cast<training::TrainerSection *>(p->qualificationSection())
                                             : p->trainerSection();
    clickButton(s->button());   // Edit
    // For a qualification, X is appended to 'Old' and 'OldX' is expected. For a trainer,
    // 01/02/2020 typed into Active From is expected to be stored as 2020-01-02.
    if (qualification) {
        QPlainTextEdit *text = p->qualificationSection()->qualification();
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral("X"));
    } else {
        p->trainerSection()->activeFrom()->setFocus();
        QTest::keyClicks(p->trainerSection()->activeFrom(), QStringLiteral("01/02/2020"));
    }
    clickButton(s->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    // The check reads the row by its key with the blank, so a write made with a trimmed key would
    // leave this row unchanged and fail.
    EXPECT_EQ(value(QString::fromLatin1(c.check)).toString(), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyAsStoredTest, ::testing::ValuesIn(kKeys), testsupport::CaseName{});

// Odd but valid stored values (blanks around free text, lower case, nulls,
// empty texts, masked values that do not fit, fields a kind does not show):
// editing one other field and saving leaves every other column of the row
// as it was, to the byte.
struct UntouchedCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *setup;            // the odd values
    const char *key, *child;      // the node clicked
    const char *table, *where;    // the row compared
    const char *field;            // the box typed into
    const char *column;           // its column, the one expected to change
};

// Each setup writes odd values into one row. field names the box by object name, and column is the
// only column allowed to differ after the save.
const UntouchedCase kUntouched[] = {
    {"Company", PanelKind::External, "",
     "UPDATE tblTrainerCompany SET CompanyName = ' acme training ', Address1 = '  1 Main St ', Address2 = NULL, "
     "City = ' oslo ', State = '', Zip = NULL, Phone = '555-1234', Fax = NULL, URL = ' www ' WHERE CompanyId = 1",
     "c1", "", "tblTrainerCompany", "CompanyId = 1", "Address3", "Address3"},
    {"ExternalTrainer", PanelKind::External, "",
     "UPDATE tblTrainersExternal SET FirstName = ' john ', LastName = 'smith  ', MiddleName = NULL, "
     "TrainerTitle = '', Email = ' J@X.ORG ', ActiveFromDate = '2004-01-31', Inactive = 0 WHERE TrainerID = 'ext_1'",
     "xext_1", "", "tblTrainersExternal", "TrainerID = 'ext_1'", "EmpJobTitle", "TrainerTitle"},
    {"VideoProduct", PanelKind::Media, "Video",
     "UPDATE tblTrainersOther SET MediaType = 'video', ProductName = ' safety film ', StorageLocation = ' shelf ', "
     "ProductURL = 'http://kept', ViewingTime = '90 min', RunTime = NULL, EMail = '', "
     "ActiveFromDate = '2010-05-01' WHERE TrainerID = 'Vid_1'",
     "xVid_1", "", "tblTrainersOther", "TrainerID = 'Vid_1'", "ContactName", "Contact"},
    {"ComputerCourse", PanelKind::Media, "Computer",
     "UPDATE tblTrainersOther SET ProductName = 'excel basics ', ProductURL = ' http://x ', ViewingTime = '01:30', "
     "StorageLocation = ' shelf ', RunTime = '2 hours', EMail = NULL WHERE TrainerID = 'Com_1'",
     "xCom_1", "", "tblTrainersOther", "TrainerID = 'Com_1'", "ContactName", "Contact"},
    {"InternalTrainer", PanelKind::Internal, "",
     "UPDATE tblTrainersInternal SET ActiveFromDate = NULL, ActiveToDate = NULL, Inactive = 0 WHERE TrainerID = 'E1'",
     "xE1", "", "tblTrainersInternal", "TrainerID = 'E1'", "txtActiveFrom", "ActiveFromDate"},
    {"Qualification", PanelKind::External, "",
     "UPDATE tblTrainerQualifcation SET Qualification = ' certified ', QualDate = '2004-01-31', ExpDate = NULL "
     "WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'",
     "xext_1", "Forklift", "tblTrainerQualifcation", "TrainerID = 'ext_1' AND ProcedureID = 'P1'", "Qualified",
     "Qualification"},
};

class UntouchedTest : public TrainerFixture, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(UntouchedTest, EveryOtherColumnSurvivesTheSaveByteForByte)
{
    const UntouchedCase &c = GetParam();
    exec(QString::fromLatin1(c.setup));
    const QString table = QString::fromLatin1(c.table), where = QString::fromLatin1(c.where);
    const QString column = QString::fromLatin1(c.column);
    // The row's columns are read quoted, so blanks, case, NULL and '' are compared exactly. The
    // ASSERT that follows requires the row to exist.
    const QStringList before = testing_support::quotedRow(*conn, table, where);
    ASSERT_FALSE(before.isEmpty());
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    clickNode(*p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
    training::TrainerSection *s = sectionOf(*p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
    ASSERT_TRUE(s->button()->isEnabled());
    clickButton(s->button());   // Edit
    // The box is looked up by object name inside the section's frame. A missing name fails with
    // that name in the message.
    QWidget *field = s->frame()->findChild<QWidget *>(QString::fromLatin1(c.field));
    ASSERT_TRUE(field) << c.field;
    field->setFocus();
    // Plain text boxes get X appended at the end, Date columns get 01/02/2020, and any other box
    // gets Pat.
    if (auto *text = qobject_cast<QPlainTextEdit *>(field)) {
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral("X"));
    } else if (column.endsWith(QLatin1String("Date"))) {
        QTest::keyClicks(field, QStringLiteral("01/02/2020"));
    } else {
        QTest::keyClicks(field, QStringLiteral("Pat"));
    }
    clickButton(s->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    const QStringList after = testing_support::quotedRow(*conn, table, where);
    // The edited row must differ from before, yet with the edited column taken out of both sides
    // it must match to the byte.
    EXPECT_NE(after, before) << "the edit is stored";
    EXPECT_EQ(testing_support::withoutColumn(after, column), testing_support::withoutColumn(before, column));
}

INSTANTIATE_TEST_SUITE_P(Cases, UntouchedTest, ::testing::ValuesIn(kUntouched), testsupport::CaseName{});

// Hostile free texts through the trainer records' Save: no name is refused
// with the section's message and nothing written; any other value is stored
// as the box holds it and shown back when the record is chosen again.
struct HostileField {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *key;
    const char *table, *where, *column;
    // Reaches the line edit on whichever panel is passed in, because a new panel is opened for
    // each hostile text.
    QLineEdit *(*box)(training::TrainerPanel &p);
    const char *noName;   // the message when it is left without a name; nullptr: may be empty
};

const char *const kNoProduct = "You need to provide the TrainerId and Product Name in order to Create this Trainer.";
const char *const kNoTrainer =
    "You need to provide the Trainer Id and their First and Last Names in order to create the Trainer.";

// The casts rely on the panel kind: an External panel's trainer section is an ExternalRecord, and
// a Media panel's is a MediaRecord.
QLineEdit *companyField(training::TrainerPanel &p, const char *name) { return p.companySection()->field(QString::fromLatin1(name)); }
training::ExternalRecord *external(training::TrainerPanel &p) { return static_cast<training::ExternalRecord *>(p.trainerSection()); }
training::MediaRecord *media(training::TrainerPanel &p) { return static_cast<training::MediaRecord *>(p.trainerSection()); }

// Name fields carry their missing-name message; the other fields take nullptr and may be saved
// empty.
const HostileField kHostileFields[] = {
    {"CompanyName", PanelKind::External, "", "c1", "tblTrainerCompany", "CompanyId = 1", "CompanyName",
     [](training::TrainerPanel &p) { return companyField(p, "CoName"); }, "You must enter a CompanyName."},
    {"CompanyAddress", PanelKind::External, "", "c1", "tblTrainerCompany", "CompanyId = 1", "Address1",
     [](training::TrainerPanel &p) { return companyField(p, "Address1"); }, nullptr},
    {"CompanyCity", PanelKind::External, "", "c1", "tblTrainerCompany", "CompanyId = 1", "City",
     [](training::TrainerPanel &p) { return companyField(p, "City"); }, nullptr},
    {"TrainerFirstName", PanelKind::External, "", "xext_1", "tblTrainersExternal", "TrainerID = 'ext_1'", "FirstName",
     [](training::TrainerPanel &p) { return external(p)->firstName(); }, kNoTrainer},
    {"TrainerLastName", PanelKind::External, "", "xext_1", "tblTrainersExternal", "TrainerID = 'ext_1'", "LastName",
     [](training::TrainerPanel &p) { return external(p)->lastName(); }, kNoTrainer},
    {"TrainerMiddleName", PanelKind::External, "", "xext_1", "tblTrainersExternal", "TrainerID = 'ext_1'", "MiddleName",
     [](training::TrainerPanel &p) { return external(p)->middleName(); }, nullptr},
    {"VideoTitle", PanelKind::Media, "Video", "xVid_1", "tblTrainersOther", "TrainerID = 'Vid_1'", "ProductName",
     [](training::TrainerPanel &p) { return media(p)->videoName(); }, kNoProduct},
    {"CourseTitle", PanelKind::Media, "Computer", "xCom_1", "tblTrainersOther", "TrainerID = 'Com_1'", "ProductName",
     [](training::TrainerPanel &p) { return media(p)->productName(); }, kNoProduct},
    {"CompanyUrl", PanelKind::External, "", "c1", "tblTrainerCompany", "CompanyId = 1", "URL",
     [](training::TrainerPanel &p) { return companyField(p, "URL"); }, nullptr},
    {"TrainerJobTitle", PanelKind::External, "", "xext_1", "tblTrainersExternal", "TrainerID = 'ext_1'", "TrainerTitle",
     [](training::TrainerPanel &p) { return external(p)->jobTitle(); }, nullptr},
    {"TrainerEmail", PanelKind::External, "", "xext_1", "tblTrainersExternal", "TrainerID = 'ext_1'", "Email",
     [](training::TrainerPanel &p) { return external(p)->email(); }, nullptr},
    {"VideoStorage", PanelKind::Media, "Video", "xVid_1", "tblTrainersOther", "TrainerID = 'Vid_1'", "StorageLocation",
     [](training::TrainerPanel &p) { return media(p)->storageLocation(); }, nullptr},
    {"VideoContact", PanelKind::Media, "Video", "xVid_1", "tblTrainersOther", "TrainerID = 'Vid_1'", "Contact",
     [](training::TrainerPanel &p) { return media(p)->contactName(); }, nullptr},
    {"VideoEmail", PanelKind::Media, "Video", "xVid_1", "tblTrainersOther", "TrainerID = 'Vid_1'", "EMail",
     [](training::TrainerPanel &p) { return media(p)->email(); }, nullptr},
    {"CourseUrl", PanelKind::Media, "Computer", "xCom_1", "tblTrainersOther", "TrainerID = 'Com_1'", "ProductURL",
     [](training::TrainerPanel &p) { return media(p)->productUrl(); }, nullptr},
    {"CourseEmail", PanelKind::Media, "Computer", "xCom_1", "tblTrainersOther", "TrainerID = 'Com_1'", "EMail",
     [](training::TrainerPanel &p) { return media(p)->email(); }, nullptr},
};

class HostileFieldTest : public TrainerFixture, public ::testing::WithParamInterface<HostileField> {};

TEST_P(HostileFieldTest, RefusedWithAMessageOrStoredAndShownExactly)
{
    const HostileField &c = GetParam();
    const QString key = QString::fromLatin1(c.key);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(QString::fromLatin1(c.column), QString::fromLatin1(c.table), QString::fromLatin1(c.where));
    // Each case starts from the value stored first (the saves run their own
    // write units, so the row is put back rather than rolled back).
    const QVariant original = value(sql);
    for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
        SCOPED_TRACE(h.name);
        {
            auto p = openShown(c.kind, QString::fromLatin1(c.media));
            clickNode(*p, key);
            training::TrainerSection *s = sectionOf(*p, key, QString());
            const QStringList before = testing_support::quotedRow(*conn, QString::fromLatin1(c.table),
                                                                  QString::fromLatin1(c.where));
            seam.clear();
            clickButton(s->button());   // Edit
            // setText skips typing. held is what the box kept after it, which may differ from
            // h.text, and held is the value the save is checked against.
            QLineEdit *box = c.box(*p);
            box->setText(h.text);
            const QString held = box->text();
            clickButton(s->button());   // Save
            // A blank text in a field that needs a name is refused with one prompt, leaves the row
            // unchanged and keeps the panel changed.
            if (h.blank && c.noName) {
                EXPECT_EQ(seam.prompts(), QStringList(QString::fromLatin1(c.noName)));
                EXPECT_EQ(testing_support::quotedRow(*conn, QString::fromLatin1(c.table), QString::fromLatin1(c.where)),
                          before);
                EXPECT_TRUE(p->getChanged());
            } else {
                // Otherwise the stored value equals held exactly. After moving to c3 and back, the
                // box shows it trimmed.
                EXPECT_EQ(seam.prompts(), QStringList());
                EXPECT_EQ(value(sql).toString(), held);
                clickNode(*p, QStringLiteral("c3"));
                clickNode(*p, key);
                EXPECT_EQ(c.box(*p)->text(), held.trimmed());
            }
            // Only a panel that is still changed gets No set through seam before it leaves scope.
            if (p->getChanged()) seam.answer(platform::vbNo);
        }
        // The first stored value, NULL included, is bound back as a parameter so the next text
        // starts from the same row.
        exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                 .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column), QString::fromLatin1(c.where)),
             {original});
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, HostileFieldTest, ::testing::ValuesIn(kHostileFields), testsupport::CaseName{});

// A record removed by another program while it is being edited: the save
// changes no row, says so, and the edit stays on screen for another try.
struct GoneCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *key, *child;
    const char *remove;   // run behind the panel's back
};

// One removal per record variant; the company case removes c3, the node the case clicks.
const GoneCase kGone[] = {
    {"Company", PanelKind::External, "", "c3", "", "DELETE FROM tblTrainerCompany WHERE CompanyId = 3"},
    {"ExternalTrainer", PanelKind::External, "", "xext_2", "", "DELETE FROM tblTrainersExternal WHERE TrainerID = 'ext_2'"},
    {"VideoProduct", PanelKind::Media, "Video", "xVid_1", "", "DELETE FROM tblTrainersOther WHERE TrainerID = 'Vid_1'"},
    {"InternalTrainer", PanelKind::Internal, "", "xE1", "", "DELETE FROM tblTrainersInternal WHERE TrainerID = 'E1'"},
    {"Qualification", PanelKind::External, "", "xext_1", "Welding",
     "DELETE FROM tblTrainerQualifcation WHERE TrainerID = 'ext_1' AND ProcedureID = 'P2'"},
};

class GoneTest : public TrainerFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneTest, SaveOfARemovedRecordIsRefusedAndTheEditKept)
{
    const GoneCase &c = GetParam();
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    clickNode(*p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
    // A child means the qualification section, a key starting with c means the company section,
    // and any other key means the trainer section.
    training::TrainerSection *s = QString::fromLatin1(c.child).isEmpty()
                                   ? (c.key[0] == 'c' ? static_cast<training::TrainerSection *>(p->companySection())
                                                      : p->trainerSection())
                                   : p->qualificationSection();
    clickButton(s->button());   // Edit
    // City for a company, the qualification text for a qualification, and Active From for a
    // trainer.
    QWidget *field = nullptr;
    if (s == p->companySection()) field = p->companySection()->field(QStringLiteral("City"));
    else if (s == p->qualificationSection()) field = p->qualificationSection()->qualification();
    else field = p->trainerSection()->activeFrom();
    field->setFocus();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field)) text->moveCursor(QTextCursor::End);
    // The trainer's Active From gets a date; the other boxes get X, appended at the end for plain
    // text.
    QTest::keyClicks(field, s == p->trainerSection() ? QStringLiteral("01/02/2020") : QStringLiteral("X"));
    // The row is removed after the edit is typed and before Save, as another program's removal
    // would be.
    exec(QString::fromLatin1(c.remove));
    clickButton(s->button());   // Save
    // Save reports the changed-elsewhere message, the button still reads Save, the panel stays
    // changed, and the typed value is still in the box.
    EXPECT_EQ(seam.prompts(), QStringList(kit::changedElsewhereMessage()));
    EXPECT_EQ(s->button()->text(), QStringLiteral("Save")) << "the edit stays open";
    EXPECT_TRUE(p->getChanged());
    const QString shown = qobject_cast<QPlainTextEdit *>(field) ? qobject_cast<QPlainTextEdit *>(field)->toPlainText()
                                                                : qobject_cast<QLineEdit *>(field)->text();
    EXPECT_TRUE(shown.endsWith(QLatin1Char('X')) || shown == QStringLiteral("01/02/2020")) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, GoneTest, ::testing::ValuesIn(kGone), testsupport::CaseName{});

// A column written for a reason other than its box being typed into (the
// expiry that follows the date qualified, Active To dropped with Inactive),
// or a masked one, changed by another program meanwhile: the save writes
// nothing, says so, and the edits stay.
struct ElsewhereCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *setup;              // nullptr for none
    const char *key, *child;        // the node clicked
    const char *box;                // the box the user changes ("" for the Inactive box)
    const char *typed;
    const char *theirs;             // the other program's change
    const char *table, *where;      // the row compared
};

// A new qualified date would rewrite ExpDate, which the other program has just changed. Unticking
// Inactive drops Active To, which was changed meanwhile. Phone and ViewingTime are masked columns.
// Ticking Inactive meets the other program's own Inactive change.
const ElsewhereCase kElsewhere[] = {
    {"QualificationExpiry", PanelKind::External, "", nullptr, "xext_1", "Forklift", "DateQualified", "03152006",
     "UPDATE tblTrainerQualifcation SET ExpDate = '2009-09-09' WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'",
     "tblTrainerQualifcation", "TrainerID = 'ext_1' AND ProcedureID = 'P1'"},
    {"ActiveToDroppedWithInactive", PanelKind::External, "",
     "UPDATE tblTrainersExternal SET Inactive = 1, ActiveToDate = '2010-01-01' WHERE TrainerID = 'ext_1'", "xext_1",
     "", "", "", "UPDATE tblTrainersExternal SET ActiveToDate = '2011-01-01' WHERE TrainerID = 'ext_1'",
     "tblTrainersExternal", "TrainerID = 'ext_1'"},
    {"CompanyPhone", PanelKind::Media, "Computer", nullptr, "c1", "", "Phone", "2125550100",
     "UPDATE tblTrainerCompany SET Phone = '(999) 555-0000' WHERE CompanyId = 1", "tblTrainerCompany",
     "CompanyId = 1"},
    {"VideoViewingTime", PanelKind::Media, "Video", nullptr, "xVid_1", "", "VidViewingTime", "0245",
     "UPDATE tblTrainersOther SET ViewingTime = '03:00' WHERE TrainerID = 'Vid_1'", "tblTrainersOther",
     "TrainerID = 'Vid_1'"},
    {"InternalInactive", PanelKind::Internal, "", nullptr, "xE1", "", "", "",
     "UPDATE tblTrainersInternal SET Inactive = 1 WHERE TrainerID = 'E1'", "tblTrainersInternal", "TrainerID = 'E1'"},
};

class ElsewhereTest : public TrainerFixture, public ::testing::WithParamInterface<ElsewhereCase> {};

TEST_P(ElsewhereTest, AColumnChangedElsewhereIsNeverWrittenOver)
{
    const ElsewhereCase &c = GetParam();
    if (c.setup) exec(QString::fromLatin1(c.setup));
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    clickNode(*p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
    training::TrainerSection *s = sectionOf(*p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
    clickButton(s->button());   // Edit
    // A named box is selected whole and retyped. With no box named, the Inactive checkbox is
    // toggled with Space.
    if (*c.box) {
        auto *box = s->frame()->findChild<QLineEdit *>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box) << c.box;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
    } else {
        QCheckBox *inactive = p->trainerSection()->inactiveBox();
        inactive->setFocus();
        QTest::keyClick(inactive, Qt::Key_Space);
    }
    // The other change is made on the second connection, and the row read right after it is what
    // must survive the save.
    elsewhere(QString::fromLatin1(c.theirs));
    const QString table = QString::fromLatin1(c.table), where = QString::fromLatin1(c.where);
    const QStringList theirs = testing_support::quotedRow(*conn, table, where);
    clickButton(s->button());   // Save
    // Save writes nothing: the row still holds the other program's values, the edit stays open and
    // the panel stays changed.
    EXPECT_EQ(seam.prompts(), QStringList(kit::changedElsewhereMessage()));
    EXPECT_EQ(testing_support::quotedRow(*conn, table, where), theirs);
    EXPECT_EQ(s->button()->text(), QStringLiteral("Save")) << "the edit stays open";
    EXPECT_TRUE(p->getChanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, ElsewhereTest, ::testing::ValuesIn(kElsewhere), testsupport::CaseName{});

} // namespace
