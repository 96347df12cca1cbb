// Stored texts longer than their box's limit, as an older release or another
// tool (the sqlite3 client) leaves them: each box shows the whole value, a
// save of another field leaves it to the byte, a correction typed inside it
// keeps every other stored character, and typing (keys, paste) that would
// make it longer than the limit and than it was stored is refused.
// One table of record kinds, each driven through its real container with
// clicks and keys.
#include "kit/progids.h"
#include "kit/typinglimit.h"
#include "tests/integration/recordpaths.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using e2e::button;
using e2e::textOf;

// A readable text of exactly n characters.
QString wordsOf(int n, const QString &word)
{
    QString s;
    // Words numbered from 1 are appended until the text reaches n characters. It is then cut to n
    // - 1 and closed with a full stop, so for n of 1 or more the result is exactly n long. For n =
    // 10 and "Shelf ", the text goes from "Shelf 1 " (8) to "Shelf 1 Shelf 2 " (16), and left(9)
    // plus '.' gives "Shelf 1 S.".
    for (int i = 1; s.size() < n; ++i) s += word + QString::number(i) + QLatin1Char(' ');
    return s.left(n - 1) + QLatin1Char('.');
}

// One record kind: where its box lives, how the long value gets there, and how to read it back and
// save the record. progId, tabs and panel go to RecordPaths::open, and column, table and where
// make the SELECT that reads the stored value.
struct LongCase {
    const char *name;
    QString progId;
    QStringList tabs;
    const char *panel;
    const char *seed;   // statements (';' between), %1 the long value
    std::function<void(QWidget *)> open;   // picks the record and opens it for editing
    // Object name of the box under test, looked up anywhere below the panel.
    const char *box;
    int limit;          // the box's typing limit
    QString stored;     // longer than the limit
    const char *column, *table, *where;
    const char *otherBox, *otherText;   // another field of the record, retyped
    // Object name of the button that saves the record.
    const char *save;
    const char *asks = nullptr;   // the question Save asks first (answered Yes), if any
};

// Lets gtest print a case by its name in messages instead of its raw bytes.
void PrintTo(const LongCase &c, std::ostream *os) { *os << c.name; }

// %1 stands twice, in WorkPhone and in Address1, so one seed serves the cases that read either
// column. HomePhone is a fixed text that is itself 16 characters, two over its box's limit of 14.
const char *const kEmployeesSeed =
    "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0);"
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0);"
    "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, "
    "Email, WorkPhone, Inactive) VALUES ('E1', 'Ann', 'B', 'Lee', 'J1', 'D1', 'ann@old.test', '%1', 0);"
    "INSERT INTO tblEmployeePrivate (EmployeeId, City, HomePhone, Address1) "
    "VALUES ('E1', 'Selby', '+44 114 496 0501', '%1')";

// The long value goes into four columns at once: the first company's Address1, the external
// trainer's Email, the video's StorageLocation and the computer course's ProductURL. Each case
// reads back only its own.
const char *const kTrainerSeed =
    "INSERT INTO tblTrainerCompany (CompanyId, CompanyName, Address1, City) VALUES (1, 'Acme Training', '%1', 'Leeds'), "
    "(2, 'Beta Media', '', NULL);"
    "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, TrainerTitle, Email, Inactive) "
    "VALUES ('ext_1', 1, 'John', 'Smith', 'Instructor', '%1', 0);"
    "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, StorageLocation, ProductURL, "
    "Contact, RunTime, Inactive) VALUES ('Vid_1', 'Video', 2, 'Safety Film', '%1', '', 'Kim', '01:00', 0), "
    "('Com_1', 'Computer', 2, 'Excel Basics', '', '%1', 'Kim', '02:00', 0)";

// Only the training record's Comment takes the long value.
const char *const kRecordSeed =
    "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
    "VALUES ('E1', 'Adams', 'Ann', 'B', 0);"
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
    "VALUES ('P1', 'Forklift', 'E', 24, 0);"
    "INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
    "Certified, Comment, RenewalDate) VALUES (1, 'P1', 'E1', 'X1', '2004-05-01', 1, '%1', '2006-05-01')";

// Each stored text is longer than its limit, which the first test asserts. CompanyUrl's
// 23-character prefix plus 290 makes 313 against 255, and ComputerProductUrl's 27 plus 100 makes
// 127 against 100. Replacing the spaces of wordsOf with '/' keeps the length. Retyping otherBox
// gives each Save a real change to write while the long column is left untouched.
const LongCase kCases[] = {
    {"EmployeeWorkPhone", progids::kEmployees, {"Employee Public"}, "Employee1", kEmployeesSeed,
     e2e::pickInList("EmpList", "E1", "Save"), "WorkPhone", 14, QStringLiteral("+44 114 496 0500"), "WorkPhone",
     "tblEmployeePublic", "EmployeeID = 'E1'", "Email", "ann@new.test", "Save"},
    {"PrivateHomePhone", progids::kEmployees, {"Employee Private"}, "EmplPriv1", kEmployeesSeed,
     e2e::pickInList("", "", "Save"), "HomePhone", 14, QStringLiteral("+44 114 496 0501"), "HomePhone",
     "tblEmployeePrivate", "EmployeeId = 'E1'", "City", "York", "Save"},
    {"PrivateAddress", progids::kEmployees, {"Employee Private"}, "EmplPriv1", kEmployeesSeed,
     e2e::pickInList("", "", "Save"), "Address1", 50,
     QStringLiteral("Flat 12, The Old Mill Buildings, 4821 Riverside Meadows Boulevard"), "Address1",
     "tblEmployeePrivate", "EmployeeId = 'E1'", "City", "York", "Save"},
    {"TrainerCompanyAddress", progids::kTraining, {"Trainers", "External"}, "ExtTrainers1", kTrainerSeed,
     e2e::pickInTree("c1", "", "Save"), "Address1", 50,
     QStringLiteral("Unit 7, Riverside Industrial Estate, 1200 Industrial Parkway West"), "Address1",
     "tblTrainerCompany", "CompanyId = 1", "City", "Oslo", "Save"},
    {"ExternalTrainerEmail", progids::kTraining, {"Trainers", "External"}, "ExtTrainers1", kTrainerSeed,
     e2e::pickInTree("xext_1", "", "empSave"), "Email", 50,
     QStringLiteral("elizabeth.montgomery-fairweather@industrialsafetytraining.example.com"), "Email",
     "tblTrainersExternal", "TrainerID = 'ext_1'", "EmpJobTitle", "Lead Instructor", "empSave"},
    {"VideoStorageLocation", progids::kTraining, {"Trainers", "Video"}, "VideoTrainers", kTrainerSeed,
     e2e::pickInTree("xVid_1", "", "empSave"), "VidStorageLocation", 100,
     wordsOf(130, QStringLiteral("Shelf ")), "StorageLocation", "tblTrainersOther", "TrainerID = 'Vid_1'",
     "ContactName", "Pat", "empSave"},
    {"ComputerProductUrl", progids::kTraining, {"Trainers", "Computer"}, "ComputerTrainers", kTrainerSeed,
     e2e::pickInTree("xCom_1", "", "empSave"), "ProductUrl", 100,
     QStringLiteral("http://courses.example.com/") + wordsOf(100, QStringLiteral("module-")).replace(' ', '/'),
     "ProductURL", "tblTrainersOther", "TrainerID = 'Com_1'", "ContactName", "Pat", "empSave"},
    // Field table boxes (the company panel and the department list).
    {"CompanyUrl", progids::kCompany, {"Company"}, "Company1", "UPDATE tblCompany SET URL = '%1', City = 'Leeds'",
     e2e::pickInList("", "", "Save"), "URL", 255,
     QStringLiteral("http://www.example.com/") + wordsOf(290, QStringLiteral("page-")).replace(' ', '/'), "URL",
     "tblCompany", "1 = 1", "City", "Derby", "Save"},
    {"DepartmentName", progids::kCompany, {"Department"}, "Department1",
     "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveFromDate) "
     "VALUES ('D1', '%1', 0, '2001-02-03')",
     e2e::pickInList("DeptList", "D1", "Save"), "DepartmentName", 255, wordsOf(300, QStringLiteral("Sales ")),
     "DepartmentName", "tblDepartment", "DepartmentID = 'D1'", "txtActiveFrom", "05/06/2019", "Save"},
    {"TrainingComment", progids::kTraining, {"Employee Training", "By Employee"}, "EmpTrain1", kRecordSeed,
     e2e::pickTrainingRecord("xE1", "_1"), "InfoComment", 255, wordsOf(307, QStringLiteral("Refresher ")),
     "Comment", "tblTrainingDetail", "TrainingDetailID = 1", "InfoDateQualified", "05022004", "InfoSave",
     "You are about to save changes to this training record, are you sure?"},
};

// Fixture for the long-value tests and the group comment test; it adds seeding, reading back and
// saving on top of RecordPaths.
class StoredTexts : public e2e::RecordPaths {
protected:
    // The case's rows, written as the sqlite3 client writes them when it is
    // installed (else the same statements on a connection of the test's own).
    void seedRows(const LongCase &c)
    {
        // Single quotes are doubled so the value stays one SQL string literal, then every %1 of
        // the seed is replaced. The trailing ';' ends the last statement for the client.
        QString stored = c.stored;
        stored.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString sql = QString::fromLatin1(c.seed).replace(QStringLiteral("%1"), stored) + QLatin1Char(';');
        const QString client = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        // With no sqlite3 on the PATH, the script is split on ';' and each statement is run
        // through exec.
        if (client.isEmpty()) {
            for (const QString &s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) exec(s);
            return;
        }
        // The client gets the database file and the whole script as two arguments, so the rows are
        // written by another program rather than the application. A run longer than ten seconds,
        // or a nonzero exit, fails here with the client's stderr.
        QProcess run;
        run.start(client, {path, sql});
        ASSERT_TRUE(run.waitForFinished(10000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }

    // Seeds the rows, opens the panel and runs the case's open step. It returns null when any step
    // failed fatally, because an ASSERT inside seedRows or inside the open lambda only leaves that
    // function.
    QWidget *open(const LongCase &c)
    {
        seedRows(c);
        if (HasFatalFailure()) return nullptr;
        QWidget *panel = RecordPaths::open(c.progId, c.tabs, c.panel);
        if (!panel) return nullptr;
        c.open(panel);
        return HasFatalFailure() ? nullptr : panel;
    }

    // form is a column expression with %1 for the column. "typeof(%1)" becomes "SELECT
    // typeof(Comment) FROM tblTrainingDetail WHERE TrainingDetailID = 1". The three names go in
    // through one arg call, so text in one is never read as a marker of another.
    QString stored(const LongCase &c, const char *form)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(QString::fromLatin1(form).arg(QString::fromLatin1(c.column)),
                              QString::fromLatin1(c.table), QString::fromLatin1(c.where)))
            .toString();
    }
    // The storage class, then ':', then the hex of the stored bytes. Comparing this catches
    // changes that text equality misses, such as the value coming back as a blob.
    QString bytes(const LongCase &c) { return stored(c, "typeof(%1) || ':' || hex(%1)"); }

    // Null when the panel has no child of that name.
    QWidget *box(QWidget *panel, const LongCase &c)
    {
        return panel->findChild<QWidget *>(QString::fromLatin1(c.box));
    }

    // Only a Yes to the case's own question is queued. Because the expected list is exactly that
    // one question, or empty, any other prompt from Save fails the test.
    void save(QWidget *panel, const LongCase &c)
    {
        seam.clear();
        if (c.asks) seam.answer(platform::vbYes);
        QTest::mouseClick(button(panel, c.save), Qt::LeftButton);
        EXPECT_EQ(seam.prompts(), c.asks ? QStringList{QString::fromLatin1(c.asks)} : QStringList{});
    }

    // Keys to the box: to its start (or end), then the moves given.
    static void keys(QWidget *box, Qt::Key to, int rights = 0)
    {
        // A QPlainTextEdit needs Ctrl with Home or End to reach the start or end of the whole
        // text; a line edit gets the bare key.
        box->setFocus();
        const bool lines = qobject_cast<QPlainTextEdit *>(box);
        QTest::keyClick(box, to, lines ? Qt::ControlModifier : Qt::NoModifier);
        for (int i = 0; i < rights; ++i) QTest::keyClick(box, Qt::Key_Right);
    }

};

class LongStored : public StoredTexts, public ::testing::WithParamInterface<LongCase> {};

TEST_P(LongStored, ShownWholeAndKeptToTheByteWhenAnotherFieldIsSaved)
{
    const LongCase &c = GetParam();
    // Guards the case data: a value within the limit would make the rest prove nothing.
    ASSERT_GT(c.stored.size(), c.limit);
    QWidget *panel = open(c);
    ASSERT_TRUE(panel);
    const QString before = bytes(c);
    // The seed must have stored a text value, so the byte comparison after the save starts from
    // text.
    ASSERT_TRUE(before.startsWith(QLatin1String("text:")));
    EXPECT_EQ(textOf(panel, c.box), c.stored) << "shown whole";
    // The box shows all of the value yet keeps the smaller limit for typing.
    EXPECT_EQ(kit::typingLimit(box(panel, c)), c.limit);

    // Another field is retyped so Save has a change to write. The long column must come back byte
    // for byte.
    e2e::retype(panel->findChild<QWidget *>(QString::fromLatin1(c.otherBox)), QString::fromLatin1(c.otherText));
    save(panel, c);
    EXPECT_EQ(bytes(c), before) << "the long column is as stored, to the byte";
    EXPECT_EQ(textOf(panel, c.box), c.stored) << "and still shown whole";
}

TEST_P(LongStored, ACorrectionTypedInsideKeepsEveryOtherStoredCharacter)
{
    const LongCase &c = GetParam();
    QWidget *panel = open(c);
    ASSERT_TRUE(panel);
    QWidget *b = box(panel, c);
    // One character replaced inside the value: Shift+Right over it, then the new one typed.
    keys(b, Qt::Key_Home, 5);
    QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(b, QStringLiteral("Z"));
    // The cursor stands after five characters, and Shift+Right selects stored[5], so Z replaces it
    // and the length is unchanged. The cursor is then at 6.
    QString expected = c.stored;
    expected[5] = QLatin1Char('Z');
    EXPECT_EQ(textOf(panel, c.box), expected);
    // One more would make it longer than it was stored: refused where the cursor stands.
    QTest::keyClicks(b, QStringLiteral("Q"));
    EXPECT_EQ(textOf(panel, c.box), expected) << "refused, nothing else changed";
    // Delete removes the character at index 6, so the next Q fits there and the length again
    // equals the stored one.
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClicks(b, QStringLiteral("Q"));
    expected[6] = QLatin1Char('Q');
    EXPECT_EQ(textOf(panel, c.box), expected) << "after a Delete the key lands at the cursor";

    save(panel, c);
    // The correction is stored as text, with every other character as it was.
    EXPECT_EQ(stored(c, "%1"), expected);
    EXPECT_EQ(stored(c, "typeof(%1)"), QStringLiteral("text"));
}

TEST_P(LongStored, TypingAndPastingBeyondTheRoomAreRefused)
{
    const LongCase &c = GetParam();
    QWidget *panel = open(c);
    ASSERT_TRUE(panel);
    QWidget *b = box(panel, c);
    // The cursor goes to the end. None of the three keys fits, because the text is already longer
    // than the limit.
    keys(b, Qt::Key_End);
    QTest::keyClicks(b, QStringLiteral("xyz"));
    EXPECT_EQ(textOf(panel, c.box), c.stored) << "nothing added past the stored length";

    // Retyped whole: as long as it was stored, no longer.
    const int room = std::max<int>(c.limit, c.stored.size());
    // Select all, then type room + 5 keys: the first key replaces the selection, and the box takes
    // keys only up to room. For EmployeeWorkPhone, room is 16, so 21 keys leave 16 k's.
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(b, QString(room + 5, QLatin1Char('k')));
    EXPECT_EQ(textOf(panel, c.box), QString(room, QLatin1Char('k')));

    // A paste that would not fit is refused whole; one that fits is taken.
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    // The box is emptied first, so the paste of room + 1 is measured alone.
    QTest::keyClick(b, Qt::Key_Delete);
    QApplication::clipboard()->setText(QString(room + 1, QLatin1Char('p')));
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(panel, c.box), QString()) << "a paste too long is refused, not cut";
    // Exactly room characters fit, so this paste is taken whole.
    QApplication::clipboard()->setText(QString(room, QLatin1Char('p')));
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(panel, c.box), QString(room, QLatin1Char('p')));
}

// Names each instance after its case, for example
// Kinds/LongStored.ShownWholeAndKeptToTheByteWhenAnotherFieldIsSaved/EmployeeWorkPhone.
std::string caseName(const ::testing::TestParamInfo<LongCase> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, LongStored, ::testing::ValuesIn(kCases), caseName);

// The group's comment (nothing stored yet): typing past 255 characters is
// refused where the cursor stands; nothing typed before is cut.
using GroupComment = StoredTexts;

TEST_F(GroupComment, AKeyInsideAFullCommentIsRefusedAndNothingIsCut)
{
    QWidget *panel = RecordPaths::open(progids::kTraining, {"Employee Training", "By Group"}, "GroupTrain1");
    ASSERT_TRUE(panel);
    // The first QPlainTextEdit found below the panel is taken as the comment.
    auto *comment = panel->findChild<QPlainTextEdit *>();
    ASSERT_TRUE(comment);
    EXPECT_EQ(kit::typingLimit(comment), 255);
    comment->setFocus();
    const QString full = wordsOf(255, QStringLiteral("note "));
    // 258 characters are typed, and the last three are dropped.
    QTest::keyClicks(comment, full + QStringLiteral("xyz"));
    EXPECT_EQ(comment->toPlainText(), full) << "typing stops at the limit";
    // Ctrl+Home then Right puts the cursor at position 1 of the full comment.
    QTest::keyClick(comment, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(comment, Qt::Key_Right);
    QTest::keyClicks(comment, QStringLiteral("Z"));
    EXPECT_EQ(comment->toPlainText(), full) << "refused, the end not cut";
    EXPECT_EQ(comment->textCursor().position(), 1) << "the cursor stays where it was";
    // Delete frees one character at position 1, so Z fits there and the cursor moves to 2.
    QTest::keyClick(comment, Qt::Key_Delete);
    QTest::keyClicks(comment, QStringLiteral("Z"));
    EXPECT_EQ(comment->toPlainText(), full.left(1) + QLatin1Char('Z') + full.mid(2));
    EXPECT_EQ(comment->textCursor().position(), 2);
}

} // namespace
