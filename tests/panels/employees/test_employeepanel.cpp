// The public-data panel: the list and its search, the display of one
// employee, saving with the keys of the chosen entries, the photograph and
// the "Update Changes?" question.
#include "tests/support/otherprogram.h"
#include "tests/support/clicks.h"
#include "employeesfixture.h"
#include "tests/support/casename.h"

#include "kit/boundwrite.h"
#include "kit/keyedlist.h"
#include "kit/keyedlistview.h"
#include "kit/shared.h"
#include "panels/employees/employeepanel.h"
#include "kit/picturefield.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using employees::EmployeePanel;

// Every panel here is built the same way: on the fixture's shared module, given an access string,
// connected, and only then set up by setControl. The helpers choose entries by key rather than
// row, and read boxes by their field names.
class EmployeePanelTest : public EmployeesFixture {
protected:
    // Access defaults to "2". Tests pass "1" for a reader. The access string is given before the
    // connection and setControl.
    std::unique_ptr<EmployeePanel> open(const char *access = "2")
    {
        auto p = std::make_unique<EmployeePanel>(module);
        p->setPermissions(QString::fromLatin1(access));
        p->connection(conn);
        p->setControl();
        return p;
    }
    // Reads the id box, that is, what is on screen, as opposed to getEmployeeID.
    static QString shownId(EmployeePanel *p) { return p->field(QStringLiteral("EmployeeId"))->text(); }
    static QLineEdit *f(EmployeePanel *p, const char *name) { return p->field(QString::fromLatin1(name)); }
    // Selects by employee key through keyed::select, so cases do not depend on where an entry
    // sorts.
    static void pick(EmployeePanel *p, const char *id) { keyed::select(p->list(), QString::fromLatin1(id)); }
    static void pickIn(QComboBox *list, const char *key) { keyed::select(list, QString::fromLatin1(key)); }
    QString column(const char *col, const char *id)
    {
        return employeeCell("tblEmployeePublic", col, id);
    }
    // Gives the raw bytes of the stored blob. The fixture stores X'', so an untouched employee
    // yields an empty array.
    QByteArray photo(const char *id)
    {
        return value("SELECT Photograph FROM tblEmployeePublic WHERE EmployeeID = ?", {QString::fromLatin1(id)})
            .toByteArray();
    }
};

// Checks that every stored employee, the retired E4 included, is listed while the NONE placeholder
// is not, and that the first entry is the one shown.
TEST_F(EmployeePanelTest, ListsEveryEmployeeButThePlaceholderByName)
{
    auto p = open();
    QStringList entries;
    for (int i = 0; i < p->list()->count(); ++i) entries << p->list()->text(i);
    // Entries read "Last, First Middle " with a trailing blank. Bob has no middle name, so his
    // entry ends in two blanks. "Lee" and "lee" sort together as one name, with the first name
    // deciding.
    EXPECT_EQ(entries, (QStringList{"Lee, Ann B ", "lee, Bob  ", "Nowhere, Eve F ", "O'Brien, Cy D ",
                                    "Retired, Dee E "}));
    EXPECT_EQ(shownId(p.get()), QStringLiteral("E1"));
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(p->dataFrame()->isEnabled());
}

struct SearchCase {
    const char *name;
    const char *typed;
    const char *shown;
};

class EmployeeSearch : public EmployeePanelTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(EmployeeSearch, TypingShowsTheFirstMatch)
{
    auto p = open();
    // Showing E4 first makes each case start from another employee. This way the Empty case proves
    // that clearing the box moves the panel back to E1.
    p->searchBox()->setText(QStringLiteral("r"));   // from another employee
    ASSERT_EQ(shownId(p.get()), QStringLiteral("E4"));
    p->searchBox()->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(shownId(p.get()), QString::fromLatin1(GetParam().shown));
}

// "LEE, B" matches "lee, Bob" regardless of case, so E2. "o'b" needs the apostrophe matched
// literally. "zz" finds nothing and falls back to the first entry, E1.
INSTANTIATE_TEST_SUITE_P(Texts, EmployeeSearch, ::testing::Values(
    SearchCase{"Empty", "", "E1"},
    SearchCase{"AnyCase", "LEE, B", "E2"},
    SearchCase{"LowerCase", "lee, a", "E1"},
    SearchCase{"Apostrophe", "o'b", "E3"},
    SearchCase{"NoMatchShowsTheFirst", "zz", "E1"}),
    testsupport::CaseName());

struct DisplayCase {
    const char *name;
    const char *id;
    const char *department, *jobTitle, *supervisor;
    const char *departmentKey;   // selected entry, "" for none
    const char *supervisorKey;   // "" for none; "NONE" the placeholder
};

class EmployeeDisplay : public EmployeePanelTest, public ::testing::WithParamInterface<DisplayCase> {};

// While locked, the panel shows the referenced names in text boxes. After Edit, it shows the pick
// lists standing on the record's stored keys, without counting that as a change.
TEST_P(EmployeeDisplay, ShowsNamesOfTheRecordsItRefersTo)
{
    const DisplayCase &c = GetParam();
    auto p = open();
    pick(p.get(), c.id);
    EXPECT_EQ(shownId(p.get()), QString::fromLatin1(c.id));
    EXPECT_EQ(f(p.get(), "txtDepartment")->text(), QString::fromUtf8(c.department));
    EXPECT_EQ(f(p.get(), "txtJobTitle")->text(), QString::fromUtf8(c.jobTitle));
    EXPECT_EQ(f(p.get(), "txtSupervisor")->text(), QString::fromUtf8(c.supervisor));
    // Locked: the names stand where the pick lists stand.
    EXPECT_FALSE(p->departmentList()->isVisibleTo(p.get()));
    EXPECT_TRUE(f(p.get(), "txtDepartment")->isVisibleTo(p.get()));
    // Open: the pick lists stand on the entries of the record's keys.
    p->saveButton()->click();
    // After Edit, the pick list takes the place of the department name box.
    EXPECT_TRUE(p->departmentList()->isVisibleTo(p.get()));
    EXPECT_EQ(keyed::currentKey(p->departmentList()).toString(), QString::fromLatin1(c.departmentKey));
    const QString sup = QString::fromLatin1(c.supervisorKey);
    // The placeholder's key is made by the schema, so the "NONE" marker is turned into the noneId
    // read in SetUp.
    EXPECT_EQ(keyed::currentKey(p->supervisorList()).toString(), sup == QLatin1String("NONE") ? noneId : sup);
    EXPECT_FALSE(p->getChanged());
}

// E2 sits in D3, and D2 carries the same name, so only the key can prove which entry was chosen.
// E3's three references are retired and show "(Inactive)". E5's DX names no row, so the name is
// empty while the key is kept.
INSTANTIATE_TEST_SUITE_P(Employees, EmployeeDisplay, ::testing::Values(
    DisplayCase{"Plain", "E1", "Sales", "Clerk", "NONE", "D1", "NONE"},
    DisplayCase{"DuplicateDepartmentNameByKey", "E2", "Accounting", "O'Neil Chair", "Lee, Ann B", "D3", "E1"},
    // A retired department, or one whose key names no row, is held in its
    // pick as stored, and so is the retired supervisor.
    DisplayCase{"RetiredReferences", "E3", "Old Dept (Inactive)", "Old Title (Inactive)", "Retired, Dee E (Inactive)",
                "D9", "E4"},
    DisplayCase{"UnknownDepartmentStillShown", "E5", "", "Clerk", "NONE", "DX", "NONE"}),
    testsupport::CaseName());

// Only FirstName is edited. Every key column must still hold what the record stored, and DateHired
// keeps its ISO text.
TEST_F(EmployeePanelTest, SaveWritesTheKeysOfTheChosenEntriesAndShowsTheSavedEmployee)
{
    auto p = open();
    pick(p.get(), "E2");
    p->saveButton()->click();   // Edit
    f(p.get(), "FirstName")->setText(QStringLiteral("Bobby"));
    p->saveButton()->click();   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(column("FirstName", "E2"), QStringLiteral("Bobby"));
    EXPECT_EQ(column("DepartmentID", "E2"), QStringLiteral("D3"));   // not the other "Accounting"
    EXPECT_EQ(column("JobTitleID", "E2"), QStringLiteral("J2"));
    EXPECT_EQ(column("SupervisorID", "E2"), QStringLiteral("E1"));
    EXPECT_EQ(column("DateHired", "E2"), QStringLiteral("2003-01-15"));
    // After the save, the same employee is shown again and the button is back to Edit.
    EXPECT_EQ(shownId(p.get()), QStringLiteral("E2"));
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    EXPECT_FALSE(p->getChanged());
}

// E3's department and job title are moved to active entries while the supervisor pick is left
// untouched. The retired E4 must survive the save.
TEST_F(EmployeePanelTest, RetiredSupervisorIsKeptUnlessAnotherIsChosen)
{
    auto p = open();
    pick(p.get(), "E3");
    p->saveButton()->click();
    pickIn(p->departmentList(), "D1");
    pickIn(p->jobTitleList(), "J1");
    p->saveButton()->click();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(column("SupervisorID", "E3"), QStringLiteral("E4"));
    EXPECT_EQ(column("DepartmentID", "E3"), QStringLiteral("D1"));

    // Choosing the NONE entry by hand does replace it.
    pick(p.get(), "E3");
    p->saveButton()->click();
    // setCurrentIndex alone does not emit the combo box's activated signal, which Qt emits only
    // for user interaction. Emitting it here makes the choice look like one made by hand.
    const int none = keyed::indexOf(p->supervisorList(), noneId);
    p->supervisorList()->setCurrentIndex(none);
    emit p->supervisorList()->activated(none);
    p->saveButton()->click();
    EXPECT_EQ(column("SupervisorID", "E3"), noneId);
}

// A date with month 13 and day 45 fails the MM/DD/YYYY check. Nothing is written, and the typed
// text, the other edit and Save mode all stay until the date is corrected.
TEST_F(EmployeePanelTest, RefusedSaveKeepsTheEditsAndTheDateTypedUntilCorrected)
{
    auto p = open();
    const QString before = dump(QStringLiteral("tblEmployeePublic"));
    p->saveButton()->click();
    f(p.get(), "DateHired")->setText(QStringLiteral("13/45/2003"));
    f(p.get(), "LastName")->setText(QStringLiteral("Leigh"));
    p->saveButton()->click();
    ASSERT_EQ(seam.prompts(),
              QStringList{"Date Hired is invalid.  Enter a valid date using the MM/DD/YYYY format."});
    EXPECT_EQ(dump(QStringLiteral("tblEmployeePublic")), before);
    EXPECT_EQ(f(p.get(), "DateHired")->text(), QStringLiteral("13/45/2003"));
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(p->getChanged());
    p->saveButton()->click();   // refused again, never emptied nor put back
    EXPECT_EQ(seam.prompts().size(), 2);
    EXPECT_EQ(dump(QStringLiteral("tblEmployeePublic")), before);
    // The corrected date is stored as ISO text, 2003-01-16. The LastName edit kept through both
    // refusals is stored with it.
    f(p.get(), "DateHired")->setText(QStringLiteral("01/16/2003"));
    p->saveButton()->click();   // the correction is stored
    EXPECT_EQ(seam.prompts().size(), 2);
    EXPECT_EQ(column("DateHired", "E1"), QStringLiteral("2003-01-16"));
    EXPECT_EQ(column("LastName", "E1"), QStringLiteral("Leigh"));
}

// E1 supervises the active E2, so retiring E1 is refused with an OK-only box and the Inactive box
// is unchecked again.
TEST_F(EmployeePanelTest, RetiringASupervisorOfActiveEmployeesIsRefused)
{
    auto p = open();   // E1 supervises E2
    p->saveButton()->click();
    p->inactiveBox()->setChecked(true);
    f(p.get(), "txtDateTerminated")->setText(QStringLiteral("02/01/2004"));
    p->saveButton()->click();
    ASSERT_EQ(seam.prompts(), QStringList{"There are active employees assigned to this supervisor"});
    EXPECT_EQ(seam.boxes.first().style, platform::vbOKOnly);
    EXPECT_FALSE(p->inactiveBox()->isChecked());
    p->saveButton()->click();   // now written active, without a termination date
    EXPECT_EQ(column("Inactive", "E1"), QStringLiteral("0"));
    // The termination date that was typed is not stored, since the save that follows writes E1 as
    // active.
    EXPECT_TRUE(value("SELECT DateTerminated FROM tblEmployeePublic WHERE EmployeeID = 'E1'").isNull());
}

TEST_F(EmployeePanelTest, NewEmployeeIsInsertedWithTheNoneSupervisorAndNoPicture)
{
    auto p = open();
    p->newButton()->click();
    // A new record defaults DateHired to today in MM/dd/yyyy and enables the id box. These
    // defaults do not count as a change.
    EXPECT_EQ(f(p.get(), "DateHired")->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_TRUE(f(p.get(), "EmployeeId")->isEnabled());
    EXPECT_FALSE(p->getChanged());
    pickIn(p->departmentList(), "D2");
    pickIn(p->jobTitleList(), "J2");
    f(p.get(), "FirstName")->setText(QStringLiteral("Fay"));
    f(p.get(), "LastName")->setText(QStringLiteral("O'Hara"));
    f(p.get(), "EmployeeId")->setText(QStringLiteral("e1"));   // taken, in another case
    p->saveButton()->click();
    ASSERT_EQ(seam.prompts(), QStringList{"A unique Employee ID is required to store this Employee Record"});
    f(p.get(), "EmployeeId")->setText(QStringLiteral("E9"));
    // Exactly one box was shown in total: the first refusal. The corrected save shows none.
    p->saveButton()->click();
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(column("LastName", "E9"), QStringLiteral("O'Hara"));
    EXPECT_EQ(column("DepartmentID", "E9"), QStringLiteral("D2"));
    // No supervisor was picked, so the row gets the placeholder's id. No picture was chosen, so
    // the photograph column is left empty.
    EXPECT_EQ(column("SupervisorID", "E9"), noneId);
    EXPECT_EQ(column("DateHired", "E9"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(photo("E9").isEmpty());
    EXPECT_EQ(shownId(p.get()), QStringLiteral("E9"));
}

// A save reads again only the lists it can change; whatever it changed, the
// lists then hold what a fresh panel reads.
struct ListsAfterSaveCase {
    const char *name;
    const char *id;   // the employee edited; "" for a new one
    std::function<void(EmployeePanel *)> edit;
};

// entries renders each list as "key=text" per row, so both order and keys are compared, not only
// visible text.
class ListsAfterSave : public EmployeePanelTest, public ::testing::WithParamInterface<ListsAfterSaveCase> {
protected:
    static QStringList entries(QWidget *list)
    {
        QStringList e;
        for (int i = 0; i < keyed::count(list); ++i)
            e << keyed::keyAt(list, i).toString() + QLatin1Char('=') + kit::lists::text(list, i);
        return e;
    }
};

TEST_P(ListsAfterSave, HoldWhatAFreshPanelReads)
{
    const ListsAfterSaveCase &c = GetParam();
    auto p = open();
    // An empty id selects the New path. Otherwise Edit is clicked first, which is when the pick
    // lists are read.
    if (*c.id) {
        pick(p.get(), c.id);
        p->saveButton()->click();   // Edit: the pick lists are read
    } else {
        p->newButton()->click();
    }
    c.edit(p.get());
    p->saveButton()->click();   // Save
    ASSERT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    // Edit is clicked again after the save so this panel's pick lists are filled, matching the
    // fresh panel, which also clicks Edit.
    p->saveButton()->click();   // Edit again

    // A fresh panel opened after the save reads everything from the database, so it is the
    // reference the saved panel's lists must equal.
    auto fresh = open();
    fresh->saveButton()->click();
    EXPECT_EQ(entries(p->list()), entries(fresh->list()));
    EXPECT_EQ(entries(p->supervisorList()), entries(fresh->supervisorList()));
    EXPECT_EQ(entries(p->departmentList()), entries(fresh->departmentList()));
    // The list's current entry must be the employee on screen after the save.
    EXPECT_EQ(keyed::currentKey(p->list()).toString(), shownId(p.get()));
}

// Each case changes something different: nothing listed (Email), a name, the Inactive flag in
// either direction, or a whole new row.
INSTANTIATE_TEST_SUITE_P(Saves, ListsAfterSave, ::testing::Values(
    ListsAfterSaveCase{"NothingListedChanged", "E2",
                       [](EmployeePanel *p) { p->field(QStringLiteral("Email"))->setText(QStringLiteral("bob@example.org")); }},
    ListsAfterSaveCase{"Renamed", "E2", [](EmployeePanel *p) { p->field(QStringLiteral("LastName"))->setText(QStringLiteral("Abel")); }},
    ListsAfterSaveCase{"Retired", "E2", [](EmployeePanel *p) { p->inactiveBox()->setChecked(true); }},
    ListsAfterSaveCase{"ReturnedToWork", "E4", [](EmployeePanel *p) { p->inactiveBox()->setChecked(false); }},
    ListsAfterSaveCase{"Added", "",
                       [](EmployeePanel *p) {
                           p->field(QStringLiteral("EmployeeId"))->setText(QStringLiteral("E7"));
                           p->field(QStringLiteral("FirstName"))->setText(QStringLiteral("Gil"));
                           p->field(QStringLiteral("LastName"))->setText(QStringLiteral("Kay"));
                           keyed::select(p->departmentList(), QStringLiteral("D1"));
                           keyed::select(p->jobTitleList(), QStringLiteral("J1"));
                       }}),
    testsupport::CaseName());

// Checks that the photograph column is written only after Add Photo or Remove Photo, that an
// unusable or cancelled choice leaves it alone, and that the placeholder picture is shown but
// never stored.
TEST_F(EmployeePanelTest, PhotographIsWrittenOnlyWhenChosenOrRemoved)
{
    QByteArray bytes;
    const QString bmp = pictureFile("face.bmp", "BMP", QSize(40, 60), &bytes);
    auto p = open();
    // Unchanged: a save leaves the column alone (no placeholder is stored).
    p->saveButton()->click();
    f(p.get(), "WorkPhone")->setText(QStringLiteral("555-0100"));
    p->saveButton()->click();
    EXPECT_TRUE(photo("E1").isEmpty());
    EXPECT_EQ(p->photo()->shownBytes(), value("SELECT NoPicture FROM tblNoPicture").toByteArray());

    // New: the chosen file's bytes, exactly.
    p->saveButton()->click();
    // The seam scripts the file dialog's answer before the click opens it.
    seam.chooseFile(bmp);
    p->addPhotoButton()->click();
    // Choosing a file marks the picture New and the panel changed before anything is saved.
    EXPECT_EQ(p->photo()->state(), kit::PictureField::State::New);
    EXPECT_TRUE(p->getChanged());
    p->saveButton()->click();
    EXPECT_EQ(photo("E1"), bytes);
    EXPECT_EQ(p->photo()->shownBytes(), bytes);

    // A file that is no picture: the message, and the photograph stays.
    QFile text(dir.filePath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    p->saveButton()->click();
    seam.chooseFile(text.fileName());
    p->addPhotoButton()->click();
    // The earlier save made the picture Unchanged, and the refused file leaves that state and the
    // shown bytes as they were.
    EXPECT_EQ(seam.prompts(), QStringList{"File type not supported."});
    EXPECT_EQ(p->photo()->state(), kit::PictureField::State::Unchanged);
    EXPECT_EQ(p->photo()->shownBytes(), bytes);
    // A picture of a type the dialog does not offer is refused the same way.
    const QString png = pictureFile("face.png", "PNG", QSize(40, 60));
    // The prompts are cleared, so the expected list holds only this refusal's message.
    seam.clear();
    seam.chooseFile(png);
    p->addPhotoButton()->click();
    EXPECT_EQ(seam.prompts(), QStringList{"File type not supported."});
    EXPECT_EQ(p->photo()->shownBytes(), bytes);
    // A cancelled dialog changes nothing either.
    seam.chooseFile(QString());
    p->addPhotoButton()->click();
    EXPECT_EQ(p->photo()->state(), kit::PictureField::State::Unchanged);

    // Removed: the placeholder is shown and the column emptied.
    p->removePhotoButton()->click();
    EXPECT_EQ(p->photo()->shownBytes(), value("SELECT NoPicture FROM tblNoPicture").toByteArray());
    p->saveButton()->click();
    EXPECT_TRUE(photo("E1").isEmpty());
}

// The "no photograph" picture is the one stored now: changed in the file, the
// next panel opened shows the new one, and the same bytes again show alike.
TEST_F(EmployeePanelTest, PlaceholderPictureFollowsTheStoredOne)
{
    // The first size is repeated last, so the same bytes must show alike after a different
    // picture. Width 50 is drawn red, the others blue.
    const QSize sizes[] = {{30, 40}, {50, 20}, {30, 40}};
    for (const QSize &size : sizes) {
        const QByteArray stored = testing_support::pictureBytes(size, "PNG", size.width() == 50 ? Qt::red : Qt::blue);
        exec(QStringLiteral("UPDATE tblNoPicture SET NoPicture = ?"), {stored});
        auto p = open();
        ASSERT_EQ(shownId(p.get()), QStringLiteral("E1"));   // no photograph of its own
        EXPECT_EQ(p->photo()->shownBytes(), stored);
        // The pixmap keeps the stored size. Heights of 40 and 20 are under the 209-pixel frame
        // limit, so nothing is scaled.
        EXPECT_EQ(p->photo()->pixmap().size(), size);
        // The corner pixel's colour proves that the pixmap was decoded from the bytes just stored,
        // not from an earlier panel's.
        EXPECT_EQ(p->photo()->pixmap().toImage().pixelColor(0, 0),
                  QColor(size.width() == 50 ? Qt::red : Qt::blue));
    }
}

// Hostile names through an employee's Save: blanks only are refused with the
// required-field message and nothing written; anything else is stored as the
// box holds it and shown back the same after a fresh read.
struct NameCase {
    const char *name;
    QString typed;
    const char *message;   // "" when stored
};

class HostileNames : public EmployeePanelTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HostileNames, RefusedWithAMessageOrStoredAndShownExactly)
{
    const NameCase &c = GetParam();
    auto p = open();
    pick(p.get(), "E1");
    const QString before = dump(QStringLiteral("tblEmployeePublic"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    f(p.get(), "LastName")->setText(c.typed);
    // held is what the box reports after setText. The stored value must equal it trimmed, not the
    // string the case typed.
    const QString held = f(p.get(), "LastName")->text();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    // A non-empty message marks a case that must be refused. There the table stays untouched and
    // the edit stays pending.
    if (*c.message) {
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(dump(QStringLiteral("tblEmployeePublic")), before);
        EXPECT_TRUE(p->getChanged());
        return;
    }
    ASSERT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    const QString stored = column("LastName", "E1");
    EXPECT_EQ(stored, held.trimmed());
    // A second panel reads the row afresh, so what is shown comes from the database, not from the
    // edited box.
    auto again = open();
    pick(again.get(), "E1");
    EXPECT_EQ(f(again.get(), "LastName")->text(), stored);
}

// A lone U+00A0 is whitespace to QString::trimmed, so like blanks it leaves nothing and is
// refused. Nul is built with an explicit length of 4 so the embedded zero byte is kept.
INSTANTIATE_TEST_SUITE_P(Names, HostileNames, ::testing::Values(
    NameCase{"Empty", QString(), "A Last Name is required to store this Employee Record"},
    NameCase{"Blanks", QStringLiteral("   "), "A Last Name is required to store this Employee Record"},
    NameCase{"NoBreakSpace", QString(QChar(0xA0)), "A Last Name is required to store this Employee Record"},
    NameCase{"TenThousandCharacters", QString(10000, QLatin1Char('z')), ""},
    NameCase{"Nul", QString::fromUtf8("Le\0e", 4), ""},
    NameCase{"QuotesAndSql", QStringLiteral("O'Lee\"; DROP TABLE tblEmployeePublic;--"), ""},
    NameCase{"Emoji", QString::fromUtf8("Lee \xF0\x9F\x98\x80"), ""},
    NameCase{"RightToLeft", QString::fromUtf8("\xD7\x9C\xD7\x99"), ""}),
    testsupport::CaseName());

// Picture files as they come: the whole file must decode before it is taken;
// a refused one leaves the stored photograph, and a good one is stored to the
// byte whatever its name says.
struct PhotoCase {
    const char *name;
    const char *file;
    QByteArray (*bytes)();
    const char *message;   // "" when taken
};

// Encodes the same patterned 90x120 image in the given format, so the cases differ only in
// encoding and truncation.
QByteArray encoded(const char *format)
{
    return testing_support::imageBytes(testing_support::patternedImage(QSize(90, 120)), format);
}
QByteArray jpeg() { return encoded("JPG"); }
QByteArray bitmap() { return encoded("BMP"); }

class PhotoFiles : public EmployeePanelTest, public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(PhotoFiles, DecodedWholeBeforeTheyAreTaken)
{
    const PhotoCase &c = GetParam();
    // A known photograph is stored first so that a refusal can be shown to leave it, both in the
    // table and on screen.
    const QByteArray kept = testing_support::pictureBytes(QSize(30, 40), "BMP");
    exec(QStringLiteral("UPDATE tblEmployeePublic SET Photograph = ? WHERE EmployeeID = 'E1'"), {kept});
    const QByteArray bytes = c.bytes();
    const QString file = dir.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(testing_support::writeFile(file, bytes));
    auto p = open();
    // The whole user path runs: Edit, choose the file, Add Photo, then Save.
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    seam.chooseFile(file);
    QTest::mouseClick(p->addPhotoButton(), Qt::LeftButton);
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    if (*c.message) {
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(photo("E1"), kept) << "the stored photograph stays";
        EXPECT_EQ(p->photo()->shownBytes(), kept);
    } else {
        EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
        EXPECT_EQ(photo("E1"), bytes);
        EXPECT_EQ(p->photo()->shownBytes(), bytes);
    }
}

const char *const kNotSupported = "File type not supported.";

// Truncations keep two thirds, all but the last two bytes, or half of a file. PNG is refused as in
// the earlier test. Text is not an image at all.
INSTANTIATE_TEST_SUITE_P(Files, PhotoFiles, ::testing::Values(
    PhotoCase{"Jpeg", "face.jpg", jpeg, ""},
    PhotoCase{"JpegCalledBitmap", "face.bmp", jpeg, ""},
    PhotoCase{"TruncatedJpeg", "face.jpg", [] { return jpeg().left(jpeg().size() * 2 / 3); }, kNotSupported},
    PhotoCase{"JpegWithoutItsEnd", "face.jpg", [] { return jpeg().chopped(2); }, kNotSupported},
    PhotoCase{"TruncatedBitmap", "face.bmp", [] { return bitmap().left(bitmap().size() / 2); }, kNotSupported},
    PhotoCase{"PngCalledJpeg", "face.jpg", [] { return encoded("PNG"); }, kNotSupported},
    PhotoCase{"TextCalledJpeg", "face.jpg", [] { return QByteArray("SELECT * FROM tblUsers; --"); }, kNotSupported},
    PhotoCase{"HugeFrame", "face.jpg",
              [] {
                  QByteArray b = jpeg();
                  // indexOf finds the first FF C0 byte pair. The four bytes at offsets 5 to 8 from
                  // it are overwritten, odd offsets with one value and even offsets with the
                  // other, and the rest of the file stays as encoded.
                  const int sof = int(b.indexOf(QByteArray("\xFF\xC0", 2)));
                  for (int i : {5, 6, 7, 8}) b[sof + i] = char(i % 2 ? 0x2E : 0xE0);   // 12000 x 12000
                  return b;
              },
              "The picture is too large: at most 32 MB and 40 million pixels."}),
    testsupport::CaseName());

TEST_F(EmployeePanelTest, PicturesTallerThanTheFrameAreScaledToItsHeight)
{
    auto p = open();
    // Integer division gives 209, the frame's maximum height.
    const int h = 3135 / 15;
    ASSERT_EQ(p->photo()->maxHeight(), h);
    // 266 x 418 is taller than 209, so it is scaled to height 209 and the width becomes 266 * 209
    // / 418 = 133.
    EXPECT_EQ(kit::PictureField::displaySize(QSize(4000 / 15, 6270 / 15), h), QSize(133, h));
    EXPECT_EQ(kit::PictureField::displaySize(QSize(100, h), h), QSize(100, h));
    // A picture shorter than the frame keeps its size even when it is wide. Only height limits the
    // display.
    EXPECT_EQ(kit::PictureField::displaySize(QSize(400, 66), h), QSize(400, 66));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;
protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        // The filter returns false, so the paint still reaches the widget. It is only counted.
        return false;
    }
};

TEST_F(EmployeePanelTest, ClickingAnotherEmployeeChangesAndPaintsEachBoxOnce)
{
    auto p = open();
    // The panel must be shown and exposed for paints to happen. processEvents flushes the paints
    // from showing before counting starts.
    p->resize(900, 700);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    QCoreApplication::processEvents();
    QLineEdit *last = f(p.get(), "LastName");
    PaintCounter counter(last);
    int changes = 0;
    QObject::connect(last, &QLineEdit::textChanged, [&] { ++changes; });
    keyed::ListView *list = p->list();
    // Row 3 in name order is "O'Brien, Cy D ", so E3. The click goes to that row's centre in the
    // viewport.
    const QRect row = list->visualRect(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    // Events are flushed so any repaint the switch caused is counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(shownId(p.get()), QStringLiteral("E3"));
    EXPECT_EQ(last->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(changes, 1) << "the box was emptied before it was filled";
    EXPECT_EQ(counter.paints, 1) << "the panel was painted half filled";
}

struct LeaveCase {
    const char *name;
    int answer;
    bool breakRule;       // the edits fail a check
    const char *shown;    // employee on screen afterwards
    const char *stored;   // E1's first name afterwards
};

class LeavingARecord : public EmployeePanelTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingARecord, AsksUpdateChanges)
{
    const LeaveCase &c = GetParam();
    auto p = open();
    p->saveButton()->click();
    f(p.get(), "FirstName")->setText(QStringLiteral("Anne"));
    // An empty LastName fails the required-name check, so a Yes cannot save.
    if (c.breakRule) f(p.get(), "LastName")->clear();
    // The seam's scripted answer goes to the next box shown, which is the question raised by
    // moving to E4.
    seam.answer(c.answer);
    pick(p.get(), "E4");
    // The question must come first. With a failing check the refusal's message follows, so the
    // test asks for at least one box.
    ASSERT_GE(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("Update Changes?"));
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Employee"));
    EXPECT_EQ(shownId(p.get()), QString::fromLatin1(c.shown));
    EXPECT_EQ(keyed::currentKey(p->list()).toString(), QString::fromLatin1(c.shown));
    EXPECT_EQ(column("FirstName", "E1"), QString::fromLatin1(c.stored));
}

// No discards: E4 is shown and E1 keeps "Ann". Yes stores "Anne" and moves on. Yes with an empty
// last name is refused, so E1 stays shown and unchanged.
INSTANTIATE_TEST_SUITE_P(Answers, LeavingARecord, ::testing::Values(
    LeaveCase{"NoDiscards", platform::vbNo, false, "E4", "Ann"},
    LeaveCase{"YesSaves", platform::vbYes, false, "E4", "Anne"},
    LeaveCase{"YesWithAFailingCheckStays", platform::vbYes, true, "E1", "Ann"}),
    testsupport::CaseName());

// A mouse click on another entry asks before the list moves: after Yes and a
// refused save the highlight never left the employee still shown.
TEST_F(EmployeePanelTest, RefusedSaveAfterAClickKeepsTheShownEmployeeHighlighted)
{
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E1")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    f(p.get(), "LastName")->clear();
    seam.clear();
    seam.answer(platform::vbYes);
    // A real mouse click on another entry, answered Yes while the last name is empty, so the save
    // that Yes triggers is refused.
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E4")));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.prompts().value(0), QStringLiteral("Update Changes?"));
    EXPECT_EQ(seam.prompts().size(), 2) << "the refusal's own message";
    EXPECT_EQ(shownId(p.get()), QStringLiteral("E1"));
    EXPECT_EQ(keyed::currentKey(p->list()).toString(), QStringLiteral("E1"));
    // The selection model must hold exactly one index, on E1's row. The highlight never moved to
    // the clicked entry.
    const QModelIndexList lit = p->list()->selectionModel()->selectedIndexes();
    ASSERT_EQ(lit.size(), 1);
    EXPECT_EQ(lit.first().row(), keyed::indexOf(p->list(), QStringLiteral("E1")));
}

TEST_F(EmployeePanelTest, ReadOnlyAccessChangesNothing)
{
    // Access "1" disables the buttons and the Inactive box.
    auto p = open("1");
    EXPECT_FALSE(p->saveButton()->isEnabled());
    EXPECT_FALSE(p->newButton()->isEnabled());
    EXPECT_FALSE(p->inactiveBox()->isEnabled());
    // setText bypasses read-only in Qt, so the text does land. The check is that the panel does
    // not count it as a change.
    f(p.get(), "FirstName")->setText(QStringLiteral("X"));
    EXPECT_FALSE(p->getChanged());
    EXPECT_TRUE(f(p.get(), "FirstName")->isReadOnly());
}

TEST_F(EmployeePanelTest, EmptyTableStartsANewEmployeeOnlyForWriters)
{
    // Only the schema's NONE placeholder is left.
    exec("DELETE FROM tblEmployeePublic WHERE LastName <> 'NONE'");
    auto writer = open("2");
    // With an empty list, a writer starts straight in a new record with Save showing, while a
    // reader gets no new record and a disabled data frame.
    EXPECT_TRUE(writer->section()->isInsert());
    EXPECT_EQ(writer->saveButton()->text(), QStringLiteral("Save"));
    auto reader = open("1");
    EXPECT_FALSE(reader->section()->isInsert());
    EXPECT_FALSE(reader->dataFrame()->isEnabled());
}

// Ids compare as the system compares text: a new id that differs from a
// stored one only in case or surrounding blanks is refused; a free one is
// stored trimmed.
TEST_F(EmployeePanelTest, NewIdComparesWithoutCaseOrBlanksAndIsStoredTrimmed)
{
    struct Case {
        const char *typed;
        const char *stored;   // "": refused
    };
    // "E1" with a trailing blank, a leading blank, or in lower case all collide with E1 and are
    // refused. " N7 " is free and is stored as "N7". After each case, N7 is deleted by hand so the
    // next case starts clean.
    for (const Case &c : {Case{"E1", ""}, Case{"E1 ", ""}, Case{" E1", ""}, Case{"e1", ""}, Case{" N7 ", "N7"}}) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        {
            // The block destroys the panel before the cleanup delete runs.
            auto p = open();
            const QString before = dump(QStringLiteral("tblEmployeePublic"));
            p->newButton()->click();
            pickIn(p->departmentList(), "D2");
            pickIn(p->jobTitleList(), "J2");
            f(p.get(), "FirstName")->setText(QStringLiteral("Fay"));
            f(p.get(), "LastName")->setText(QStringLiteral("Hara"));
            f(p.get(), "EmployeeId")->setText(QString::fromLatin1(c.typed));
            seam.clear();
            p->saveButton()->click();
            // An empty stored string marks a case that must be refused.
            if (*c.stored == 0) {
                EXPECT_EQ(seam.prompts(), QStringList{"A unique Employee ID is required to store this Employee Record"});
                EXPECT_EQ(dump(QStringLiteral("tblEmployeePublic")), before);
                EXPECT_TRUE(p->getChanged());
            } else {
                EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
                EXPECT_EQ(column("LastName", c.stored), QStringLiteral("Hara"));
                EXPECT_EQ(shownId(p.get()), QString::fromLatin1(c.stored));
            }
        }
        // The save writes in a transaction of its own: each case's new row goes by hand.
        exec(QStringLiteral("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'N7'"));
    }
}

// Older files hold ids that differ only by blanks. Each record is shown,
// edited and saved by its key as stored: no other row changes, none vanishes.
TEST_F(EmployeePanelTest, StoredIdsWithBlanksAreEditedByTheirOwnKey)
{
    // Three ids that differ only by where a blank sits, all given the placeholder supervisor.
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                        "DepartmentID, SupervisorID, Inactive) VALUES ('A1', 'Ann', 'Q', 'Aaa', 'J1', 'D1', ?, 0), "
                        "('A1 ', 'Bob', 'Q', 'Aab', 'J1', 'D1', ?, 0), (' A1', 'Cat', 'Q', 'Aac', 'J1', 'D1', ?, 0)"),
         {noneId, noneId, noneId});
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    for (const char *key : {"A1 ", " A1", "A1"}) {
        SCOPED_TRACE(std::string("'") + key + "'");
        // IS NOT compares exactly, so the two sibling ids with other blanks count among the rows
        // that must not change.
        auto others = [&] {
            return rows(QStringLiteral("SELECT EmployeeID, FirstName, Email FROM tblEmployeePublic "
                                       "WHERE EmployeeID IS NOT ? ORDER BY EmployeeID"),
                        {QString::fromLatin1(key)});
        };
        const QStringList before = others();
        ASSERT_TRUE(testing_support::clickKey(p->list(), QString::fromLatin1(key)));
        EXPECT_EQ(shownId(p.get()), QString::fromLatin1(key));
        // The shown id and getEmployeeID both keep the stored blanks, which is what the save keys
        // on.
        EXPECT_EQ(p->getEmployeeID(), QString::fromLatin1(key));
        seam.clear();
        p->saveButton()->click();   // Edit
        f(p.get(), "Email")->setText(QStringLiteral("new@x.org"));
        p->saveButton()->click();   // Save
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT Email FROM tblEmployeePublic WHERE EmployeeID = ?"),
                        {QString::fromLatin1(key)})
                      .toString(),
                  QStringLiteral("new@x.org"));
        // The sibling rows are untouched: none vanished and none took the new e-mail.
        EXPECT_EQ(others(), before);
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    }
}

// The pick lists, the photograph and Inactive are written only when the user
// changed them: another user's department, supervisor, photograph and
// Inactive set meanwhile stay; a department the user chose over one changed
// elsewhere is refused.
TEST_F(EmployeePanelTest, PicksAndPhotographChangedElsewhereAreKeptOrRefused)
{
    // Only the e-mail is typed. Another connection then changes the department, supervisor,
    // photograph and Inactive of the same row before Save.
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E2")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    f(p.get(), "Email")->setFocus();
    QTest::keyClicks(f(p.get(), "Email"), QStringLiteral("bob@x.org"));
    {
        // The other program's write happens inside its own scope, which ends before the save.
        testing_support::OtherProgram another(path);
        ASSERT_TRUE(another.write(QStringLiteral("UPDATE tblEmployeePublic SET DepartmentID = 'D1', SupervisorID = 'E4', "
                                                 "Photograph = X'0102', Inactive = 1 WHERE EmployeeID = 'E2'")));
    }
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    // No message is shown. The columns the user never touched keep the other program's values, and
    // rows() joins them with "|".
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(rows("SELECT Email, DepartmentID, SupervisorID, hex(Photograph), Inactive FROM tblEmployeePublic "
                   "WHERE EmployeeID = 'E2'"),
              QStringList{"bob@x.org|D1|E4|0102|1"});

    // This time the user's own department pick differs from what another program stored meanwhile.
    // The save is refused, D3 stays, and the edit stays pending.
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E1")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    pickIn(p->departmentList(), "D2");
    {
        testing_support::OtherProgram another(path);
        ASSERT_TRUE(another.write(QStringLiteral("UPDATE tblEmployeePublic SET DepartmentID = 'D3' WHERE EmployeeID = 'E1'")));
    }
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_EQ(column("DepartmentID", "E1"), QStringLiteral("D3"));
    EXPECT_TRUE(p->getChanged());
}

// An employee removed by someone else meanwhile: the save says so and the
// edits stay on screen; nothing is reported as stored.
TEST_F(EmployeePanelTest, SaveOfAnEmployeeRemovedElsewhereKeepsTheEdits)
{
    auto p = open();
    pick(p.get(), "E2");
    p->saveButton()->click();
    f(p.get(), "FirstName")->setText(QStringLiteral("Bobby"));
    // The row goes through the test's connection between Edit and Save.
    exec(QStringLiteral("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E2'"));
    p->saveButton()->click();
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_EQ(f(p.get(), "FirstName")->text(), QStringLiteral("Bobby"));
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(p->getChanged());
}

// A department or job title chosen in a pick list and removed by another
// program before the save: the employee is not stored under it (it would
// show under no department or job title), it is said, and the edits stay.
TEST_F(EmployeePanelTest, NoEmployeeIsStoredUnderAPickRemovedElsewhere)
{
    struct Case {
        const char *name;
        bool isNew;
        const char *table, *keyColumn, *key;
        QString message;
    };
    const QString dept = QStringLiteral("This department was removed elsewhere, so the employee was not saved.");
    const QString job = QStringLiteral("This job title was removed elsewhere, so the employee was not saved.");
    const Case cases[] = {
        {"stored employee, department", false, "tblDepartment", "DepartmentID", "D2", dept},
        {"stored employee, job title", false, "tblJobTitle", "JobTitleID", "J2", job},
        {"new employee, department", true, "tblDepartment", "DepartmentID", "D2", dept},
        {"new employee, job title", true, "tblJobTitle", "JobTitleID", "J2", job},
    };
    // D2 and J2 are recreated at the start of each case because the previous case deleted one of
    // them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM tblDepartment WHERE DepartmentID = 'D2'");
        exec("DELETE FROM tblJobTitle WHERE JobTitleID = 'J2'");
        exec("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D2', 'Accounting', 0)");
        exec("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J2', 'O''Neil Chair', 0)");
        const QString before = dump(QStringLiteral("tblEmployeePublic"));
        auto p = open();
        // A new employee gets an id, names and valid D1/J1 picks, so the only fault is the pick
        // removed below.
        if (c.isNew) {
            p->newButton()->click();
            f(p.get(), "EmployeeId")->setText(QStringLiteral("E7"));
            f(p.get(), "FirstName")->setText(QStringLiteral("Gus"));
            f(p.get(), "LastName")->setText(QStringLiteral("Hill"));
            pickIn(p->departmentList(), "D1");
            pickIn(p->jobTitleList(), "J1");
        } else {
            pick(p.get(), "E1");
            p->saveButton()->click();   // Edit
        }
        if (QString::fromLatin1(c.table) == QLatin1String("tblDepartment")) pickIn(p->departmentList(), "D2");
        else pickIn(p->jobTitleList(), "J2");
        // A second edit means the save has something else to write, which must not be written
        // either.
        f(p.get(), "WorkPhone")->setText(QStringLiteral("555-0199"));
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.keyColumn)),
             {QString::fromLatin1(c.key)});
        seam.clear();
        p->saveButton()->click();   // Save
        EXPECT_EQ(seam.prompts(), QStringList{c.message});
        // The employee table is byte-for-byte as before. The phone edit stays on screen and Save
        // stays showing.
        EXPECT_EQ(dump(QStringLiteral("tblEmployeePublic")), before);
        EXPECT_EQ(f(p.get(), "WorkPhone")->text(), QStringLiteral("555-0199"));
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
        EXPECT_TRUE(p->getChanged());
    }
}

// An employee removed by another program, then picked: nothing of the
// employee shown before stays beside the entry highlighted (its job title,
// department, supervisor and photograph used to stay on screen).
TEST_F(EmployeePanelTest, AnEmployeeRemovedElsewhereShowsNothingOfTheOneBefore)
{
    // E2 gets a picture so that any leftover photograph would show as a non-null pixmap after the
    // switch.
    exec("UPDATE tblEmployeePublic SET Photograph = ? WHERE EmployeeID = 'E2'",
         {testing_support::pictureBytes(QSize(20, 30), "PNG")});
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E2")));
    ASSERT_EQ(f(p.get(), "txtDepartment")->text(), QStringLiteral("Accounting"));
    ASSERT_FALSE(p->photo()->pixmap().isNull());
    // E1 is removed after the list was read, so its entry is still there to click.
    exec("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E1'");
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E1")));
    // Every box is empty and the photo is null, and Save is disabled because there is no record to
    // edit.
    for (const char *box : {"EmployeeId", "FirstName", "LastName", "txtJobTitle", "txtDepartment", "txtSupervisor"})
        EXPECT_EQ(f(p.get(), box)->text(), QString()) << box;
    EXPECT_TRUE(p->photo()->pixmap().isNull());
    EXPECT_FALSE(p->saveButton()->isEnabled());
}

// Tab from Search into the list while a new employee is typed picks
// nothing: no question, the typing stays. A click on an entry then asks,
// and a Yes refused by the checks keeps the new employee open, asked once.
TEST_F(EmployeePanelTest, TabIntoTheListKeepsANewEmployeeOpen)
{
    auto p = open();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    // The window must be active so that focus and Tab behave as they do for a user.
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    QTest::mouseClick(p->newButton(), Qt::LeftButton);
    // New puts focus in the id box, so the keys typed go there.
    ASSERT_EQ(QApplication::focusWidget(), f(p.get(), "EmployeeId"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("N1"));
    f(p.get(), "FirstName")->setText(QStringLiteral("Gus"));
    p->searchBox()->setFocus(Qt::MouseFocusReason);
    seam.clear();
    // Tab moves focus into the list without choosing an entry. currentRow -1 shows that nothing
    // was picked, so no question is asked.
    QTest::keyClick(p->searchBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p->list());
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_TRUE(p->isNewEmployee());
    EXPECT_EQ(p->list()->currentRow(), -1);
    EXPECT_EQ(f(p.get(), "EmployeeId")->text(), QStringLiteral("N1"));

    // Yes to the question triggers a save. The new employee has no department picked, so that
    // check refuses it and the new record stays open with its typing.
    seam.answer(platform::vbYes);
    testing_support::clickRow(p->list(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.prompts(),
              (QStringList{"Update Changes?", "A department is required to store this Employee Record"}));
    EXPECT_TRUE(p->isNewEmployee());
    EXPECT_EQ(f(p.get(), "EmployeeId")->text(), QStringLiteral("N1"));
    EXPECT_EQ(f(p.get(), "FirstName")->text(), QStringLiteral("Gus"));
}

} // namespace
