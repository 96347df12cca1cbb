// The company record: fields, the logo kept as bytes, and a save that is one unit.
#include "tests/support/clicks.h"
#include "companyfixture.h"
#include "tests/support/hostile.h"
#include "tests/support/queryrows.h"
#include "tests/support/pictures.h"
#include "tests/support/casename.h"
#include "tests/support/outsidefiles.h"
#include "kit/valuerules.h"

#include "kit/boundwrite.h"
#include "panels/company/companypanel.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

class CompanyPanelTest : public CompanyFixture {
protected:
    // Builds a panel the way the program opens one: permissions first, then setControl. The tests
    // read field text, read-only state and button state right after this, so both calls come
    // before any check. "2" is the access used for editing; "1" gives the read-only case further
    // down.
    std::unique_ptr<company::CompanyPanel> load(const QString &perms = QStringLiteral("2"))
    {
        auto p = std::make_unique<company::CompanyPanel>(module);
        p->setPermissions(perms);
        p->setControl();
        return p;
    }

    // A picture file; its bytes are what must come back.
    QByteArray writePicture(const QString &name, int w, int h)
    {
        QByteArray bytes = testing_support::pictureBytes(QSize(w, h));
        // The explicit length 10 keeps the NUL and the 0xff byte, which a plain literal would cut
        // at the NUL. The stored logo is later compared byte for byte, so any re-encoding of the
        // picture would show.
        bytes += QByteArray("\0trailing\xff", 10);   // still a picture, and byte-exactness shows
        EXPECT_TRUE(testing_support::writeFile(dir.filePath(name), bytes));
        return bytes;
    }

    // Reads the logo column of the table; a NULL column gives an empty array, so the removal check
    // tests the raw value for null instead.
    QByteArray storedLogo() { return value("SELECT logo FROM tblCompany").toByteArray(); }
};

// Three panel lifetimes in turn: add a logo, reopen and try a cancelled and a non-picture choice,
// then remove it. Each block ends by destroying the panel, so the next load sees only what reached
// the database.
TEST_F(CompanyPanelTest, LogoRoundTripRemovalAndCancelledDialog)
{
    const QByteArray bytes = writePicture("logo.png", 134, 196);
    {
        auto p = load();
        // The save button also serves as Edit: the first click enters edit mode and relabels it
        // Save, the next click stores. Every test uses this toggle.
        p->saveButton()->click();                       // Edit
        seam.chooseFile(dir.filePath("logo.png"));
        p->addLogoButton()->click();
        EXPECT_EQ(seam.fileRequests.last().title, QStringLiteral("Open Logo"));
        EXPECT_TRUE(p->getChanged());
        // Worked case: 134x196 against a frame 98 high scales by 98/196 = 0.5, giving 67x98 with
        // proportions kept.
        EXPECT_EQ(p->logoImage()->pixmap().size(), QSize(67, 98)) << "scaled down to the frame";
        p->saveButton()->click();
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    }
    EXPECT_EQ(storedLogo(), bytes);

    {   // after a restart the logo shows from the stored bytes; a cancelled
        // dialog changes nothing, and the logo survives the next save
        auto p = load();
        EXPECT_EQ(p->logoBytes(), bytes);
        EXPECT_FALSE(p->logoImage()->pixmap().isNull());
        p->saveButton()->click();
        // An empty chosen path is what the panel gets from a cancelled dialog; it must leave the
        // changed flag false.
        seam.chooseFile(QString());
        p->addLogoButton()->click();
        EXPECT_FALSE(p->getChanged());
        QFile junk(dir.filePath("notes.txt"));
        junk.open(QIODevice::WriteOnly);
        junk.write("not a picture");
        junk.close();
        seam.chooseFile(junk.fileName());
        p->addLogoButton()->click();
        // The refused text file leaves the loaded bytes in place, so the City-only save below must
        // keep the stored logo and not clear it.
        EXPECT_EQ(seam.prompts().last(), QStringLiteral("File type not supported."));
        EXPECT_EQ(p->logoBytes(), bytes);
        p->field("City")->setText(QStringLiteral("Springfield"));
        p->saveButton()->click();
    }
    EXPECT_EQ(storedLogo(), bytes);
    EXPECT_EQ(value("SELECT City FROM tblCompany").toString(), QStringLiteral("Springfield"));

    {
        auto p = load();
        p->saveButton()->click();
        p->removeLogoButton()->click();
        EXPECT_TRUE(p->logoImage()->pixmap().isNull());
        p->saveButton()->click();
    }
    // Removal writes NULL rather than an empty blob, and loading that NULL yields empty logo
    // bytes.
    EXPECT_TRUE(value("SELECT logo FROM tblCompany").isNull());
    EXPECT_TRUE(load()->logoBytes().isEmpty());
}

// A logo chosen as a device, a pipe, a folder or a file over the limit is
// refused with a message; the panel is not changed and the stored logo stays.
class CompanyLogoOutside : public CompanyPanelTest, public ::testing::WithParamInterface<testing_support::OutsideCase> {};

// Each case first stores a 30x30 logo through the panel, then turns the chosen path into the
// case's kind of file. Only kinds the case marks as taken may replace the stored logo.
TEST_P(CompanyLogoOutside, RefusedFilesLeaveTheStoredLogo)
{
    using namespace testing_support;
    const OutsideCase c = GetParam();
    const QByteArray stored = writePicture("stored.png", 30, 30);
    {
        auto p = load();
        p->saveButton()->click();
        seam.chooseFile(dir.filePath("stored.png"));
        p->addLogoButton()->click();
        p->saveButton()->click();
    }
    ASSERT_EQ(storedLogo(), stored);
    seam.clear();

    const QString path = dir.filePath("chosen.png");
    const QByteArray picture = pictureBytes(QSize(40, 60));
    // For AtLimit the file must end up exactly kMaxPictureBytes long and begin with the picture,
    // as the checks below expect.
    ASSERT_TRUE(makeOutside(c.kind, path, picture, values::kMaxPictureBytes, '\0'));
    auto p = load();
    p->saveButton()->click();   // Edit
    seam.chooseFile(path);
    {
        // The guard is named for the case and covers only the click that reads the chosen file.
        RunawayGuard guard(c.name);
        p->addLogoButton()->click();
    }
    // Accepted files mark the panel changed; refused ones leave it unchanged, so the save that
    // follows has nothing to write.
    EXPECT_EQ(p->getChanged(), c.taken());
    p->saveButton()->click();
    if (c.taken()) {
        EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('\n').toStdString();
        const QByteArray now = storedLogo();
        EXPECT_EQ(now.size(), c.kind == Outside::AtLimit ? values::kMaxPictureBytes : picture.size());
        EXPECT_TRUE(now.startsWith(picture));
    } else {
        // Over-limit files get the picture-size message. Every other refusal gets the outside-file
        // message for its kind and path. Exactly one prompt is expected either way.
        const QString told = c.kind == Outside::OverLimit ? values::pictureMessage(values::Picture::TooLarge)
                                                          : outsideMessage(c.kind, path, QString());
        EXPECT_EQ(seam.prompts(), QStringList{told});
        EXPECT_EQ(p->logoBytes(), stored);
        EXPECT_EQ(storedLogo(), stored);
    }
}

// Runs the test once per entry of kOutsideCases, each instance named by CaseName.
INSTANTIATE_TEST_SUITE_P(Kinds, CompanyLogoOutside, ::testing::ValuesIn(testing_support::kOutsideCases),
                         testsupport::CaseName());

TEST_F(CompanyPanelTest, LogoDisplaySize)
{
    // Only height decides: taller than 98 scales down, and 98 or less keeps the picture's own
    // size, even when it is as wide as 300.
    const struct { QSize picture, shown; } cases[] = {
        {{134, 196}, {67, 98}},    // higher than the frame: scaled, proportions kept
        {{300, 98}, {300, 98}},    // exactly the frame's height: own size
        {{40, 20}, {40, 20}},
    };
    for (const auto &c : cases) EXPECT_EQ(company::CompanyPanel::logoDisplaySize(c.picture), c.shown);
}

TEST_F(CompanyPanelTest, FieldsAreStoredAsTypedAndPhoneIsOpenInViewMode)
{
    {
        auto p = load();
        EXPECT_EQ(p->field("CoName")->text(), QStringLiteral("My Organisation"));
        EXPECT_TRUE(p->field("CoName")->isReadOnly());
        // Phone is the one field open in view mode. With permission "1", shown below, even it is
        // read-only.
        EXPECT_FALSE(p->field("Phone")->isReadOnly());
        // Typing the telephone number in view mode is an edit that SaveChanges stores.
        p->field("Phone")->setText(QStringLiteral("555-0100"));
        EXPECT_TRUE(p->getChanged());
        // SaveChanges, called without clicking Edit, stores the phone and clears the changed flag,
        // and the button stays on Edit.
        p->SaveChanges();
        EXPECT_FALSE(p->getChanged());
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    }
    EXPECT_EQ(value("SELECT Phone FROM tblCompany").toString(), QStringLiteral("555-0100"));
    EXPECT_TRUE(value("SELECT Fax FROM tblCompany").isNull()) << "an empty fax is null";

    {
        auto p = load();
        p->saveButton()->click();
        // Empty and all-spaces names are both refused. After each refusal the panel stays in edit
        // mode with the button still on Save.
        for (const QString &blank : {QString(), QStringLiteral("   ")}) {
            p->field("CoName")->setText(blank);
            p->saveButton()->click();
            EXPECT_EQ(seam.prompts().last(), QStringLiteral("You must enter a CompanyName."));
            EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
        }
        // A quote and an ampersand must reach the table unchanged.
        p->field("CoName")->setText(QStringLiteral("O'Hara & Sons"));
        p->saveButton()->click();
    }
    EXPECT_EQ(value("SELECT CompanyName FROM tblCompany").toString(), QStringLiteral("O'Hara & Sons"));

    {   // read-only access: every field read-only, nothing marked, Save disabled
        auto p = load(QStringLiteral("1"));
        for (const char *name : {"CoName", "Address2", "Phone", "Fax", "URL"})
            EXPECT_TRUE(p->field(name)->isReadOnly()) << name;
        EXPECT_FALSE(p->addLogoButton()->isEnabled());
        // Under read-only access, typing into Phone neither marks a change nor enables Save.
        p->field("Phone")->setText(QStringLiteral("1"));
        EXPECT_FALSE(p->saveButton()->isEnabled());
        EXPECT_FALSE(p->getChanged());
    }
}

// The trigger aborts any update of the logo column, so the save fails partway through. The City
// update made in the same save must be rolled back with it, and the panel must keep both edits.
TEST_F(CompanyPanelTest, FailedSaveKeepsEditsAndWritesNothing)
{
    const QByteArray bytes = writePicture("logo.png", 20, 20);
    exec("CREATE TRIGGER nologo BEFORE UPDATE OF logo ON tblCompany BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Snapshot of the whole table, compared with the table after the failed save.
    const QString before = dump("tblCompany");
    auto p = load();
    p->saveButton()->click();
    p->field("City")->setText(QStringLiteral("Shelbyville"));
    seam.chooseFile(dir.filePath("logo.png"));
    p->addLogoButton()->click();
    p->saveButton()->click();

    ASSERT_FALSE(seam.boxes.isEmpty());
    EXPECT_TRUE(seam.prompts().join('\n').contains(QStringLiteral("MODIFICATIONS TO DATABASE HAVE NOT BEEN MADE!")));
    EXPECT_EQ(dump("tblCompany"), before) << "the field update was rolled back with the logo";
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    // The panel stays in edit mode with its unsaved City and logo, so the save can be tried again.
    EXPECT_TRUE(p->getChanged());
    EXPECT_EQ(p->field("City")->text(), QStringLiteral("Shelbyville"));
    EXPECT_EQ(p->logoBytes(), bytes);
}

// Older files may hold a second company row: the panel shows the first and a
// save changes that row alone, by its rowid; the second stays as it is.
TEST_F(CompanyPanelTest, ASecondCompanyRowIsLeftAsItIs)
{
    // The fixture row becomes 'First' and the inserted row 'Second'. The panel is expected to show
    // 'First'.
    exec("UPDATE tblCompany SET CompanyName = 'First', City = 'Leeds'");
    exec("INSERT INTO tblCompany (CompanyName, City, Phone) VALUES ('Second', 'York', NULL)");
    // Captures the second row's quoted values, so any change the save makes to it shows as a
    // difference.
    const QStringList second = testing_support::quotedRow(*conn, "tblCompany", "CompanyName = 'Second'");
    auto p = load();
    ASSERT_EQ(p->field("CoName")->text(), QStringLiteral("First"));
    // Real mouse and key events here, not setText, so focus and typing go the way a user's would.
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    p->field("Phone")->setFocus();
    QTest::keyClicks(p->field("Phone"), QStringLiteral("555-0100"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value("SELECT Phone FROM tblCompany WHERE CompanyName = 'First'").toString(), QStringLiteral("555-0100"));
    EXPECT_EQ(testing_support::quotedRow(*conn, "tblCompany", "CompanyName = 'Second'"), second);
    // The save neither added nor removed a row.
    EXPECT_EQ(value("SELECT count(*) FROM tblCompany").toInt(), 2);
}

// No company row when the panel opened, and another program made one before
// the save: it is not written over, and a second row is not made beside it.
TEST_F(CompanyPanelTest, ARowMadeElsewhereAfterAnEmptyReadIsNotWrittenOver)
{
    // With an empty table the panel loads with no row to update.
    exec("DELETE FROM tblCompany");
    auto p = load();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QTest::keyClicks(p->field("CoName"), QStringLiteral("Acme"));
    // Another writer inserts a row between the load and the save.
    exec("INSERT INTO tblCompany (CompanyName) VALUES ('Theirs')");
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    // The save finds a row it never read and refuses with the changed-elsewhere message. It writes
    // nothing and keeps 'Acme' in the box for the user.
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_EQ(rows("SELECT CompanyName FROM tblCompany"), QStringList{"Theirs"});
    EXPECT_TRUE(p->getChanged());
    EXPECT_EQ(p->field("CoName")->text(), QStringLiteral("Acme"));
}

// Starting from no row, the first save inserts exactly one.
TEST_F(CompanyPanelTest, MissingRowIsCreatedByTheFirstSave)
{
    exec("DELETE FROM tblCompany");
    {
        auto p = load();
        EXPECT_TRUE(p->field("CoName")->text().isEmpty());
        p->saveButton()->click();
        p->field("CoName")->setText(QStringLiteral("Acme"));
        p->saveButton()->click();
    }
    EXPECT_EQ(value("SELECT count(*) FROM tblCompany").toInt(), 1);
    EXPECT_EQ(value("SELECT CompanyName FROM tblCompany").toString(), QStringLiteral("Acme"));
}

// Hostile company names and cities: no name is refused with its message and
// nothing written; any other value is stored as the box holds it and shown
// back after the next load.
TEST_F(CompanyPanelTest, HostileValuesAreRefusedOrStoredAndShownExactly)
{
    // Every iteration starts from these known values, and they are written again at the end of
    // each pass.
    exec("UPDATE tblCompany SET CompanyName = 'Acme', City = 'Oslo'");
    for (const char *field : {"CoName", "City"}) {
        for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
            SCOPED_TRACE(std::string(field) + " " + h.name);
            const QString before = dump("tblCompany");
            seam.clear();
            QString held;
            {
                auto p = load();
                QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
                p->field(field)->setText(h.text);
                // The box may not hold exactly h.text after setText, so what it holds is what the
                // table is compared against.
                held = p->field(field)->text();
                QTest::mouseClick(p->saveButton(), Qt::LeftButton);
                // A blank value in the name box must be refused with nothing written. A blank City
                // counts as an ordinary value and is stored.
                if (h.blank && QLatin1String(field) == QLatin1String("CoName")) {
                    EXPECT_EQ(seam.prompts(), QStringList{"You must enter a CompanyName."});
                    EXPECT_EQ(dump("tblCompany"), before);
                    EXPECT_TRUE(p->getChanged());
                    continue;
                }
                EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
            }
            const QString column = QLatin1String(field) == QLatin1String("CoName") ? "CompanyName" : "City";
            EXPECT_EQ(value("SELECT " + column + " FROM tblCompany").toString(), held);
            auto p = load();
            // The reloaded box shows the stored value trimmed, so surrounding whitespace reaches
            // the table but is not shown back.
            EXPECT_EQ(p->field(field)->text(), held.trimmed());
            exec("UPDATE tblCompany SET CompanyName = 'Acme', City = 'Oslo'");
        }
    }
}

} // namespace
