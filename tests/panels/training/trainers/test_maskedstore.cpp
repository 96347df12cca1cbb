// The masked telephone, fax and time fields of the trainer panels, typed and
// pasted as a person does, and what is stored read back: digits the mask has
// no room for are refused with a message, and an empty field stores an empty
// text (or null, for a time emptied in an update), never the mask's prompts.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/mediarecord.h"
#include "platform/maskededit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using training::PanelKind;

// Nothing leaves the field as the record opened it; the other three first select the whole
// content, so each replaces what the field shows rather than inserting beside it.
enum class Put { Nothing, Typed, Pasted, Cleared };

// Puts input into a field with the keyboard, from its first position.
void put(platform::MaskedEdit *field, Put how, const QString &input)
{
    if (how == Put::Nothing) return;
    field->setFocus();
    field->selectAll();
    if (how == Put::Cleared) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else if (how == Put::Typed) {
        // Deleting the selection and setting the cursor to 0 makes keyClicks start at the mask's
        // first slot, so typed digits fill it left to right and each digit past the last slot is
        // refused on its own.
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QTest::keyClicks(field, input);
    } else {
        // A paste arrives as one whole input through the clipboard and the paste key sequence, so
        // text that does not fit is refused entire: pasted "0114 496 0500" enters nothing, while
        // the same text typed keeps ten digits.
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(field, QKeySequence::Paste);
    }
}

// One way of filling a company's Phone and Fax, the prompts those keys must raise, and both
// columns as the save leaves them.
struct PhoneCase {
    const char *name;
    bool newCompany;   // else company 1, stored with Phone '5551234567'
    Put phone;
    const char *phoneInput;
    Put fax;
    const char *faxInput;
    const char *told;     // "" when nothing is said
    const char *stored;   // quote(Phone)|quote(Fax) read back
};

// NewPhoneTypedOneTooMany traced: the text holds eleven digits, and the first ten fill the mask as
// (011) 449-6050, so the last "0" is refused. In StoredPhonePastedTooLongStaysStored, Fax stays
// NULL because that field is never put into.
const PhoneCase kPhones[] = {
    {"NewWithEmptyFax", true, Put::Typed, "2125550100", Put::Nothing, "", "", "'(212) 555-0100'|''"},
    {"NewWithBothEmpty", true, Put::Nothing, "", Put::Nothing, "", "", "''|''"},
    {"NewPhoneTypedOneTooMany", true, Put::Typed, "0114 496 0500", Put::Nothing, "",
     "Phone takes at most 10 digits: \"0\" was not entered.", "'(011) 449-6050'|''"},
    {"NewFaxPastedTooLong", true, Put::Nothing, "", Put::Pasted, "0114 496 0500",
     "Fax takes at most 10 digits: \"0114 496 0500\" was not entered.", "''|''"},
    {"NewFaxPastedFits", true, Put::Nothing, "", Put::Pasted, "(212) 555-0199", "", "''|'(212) 555-0199'"},
    {"StoredPhonePastedTooLongStaysStored", false, Put::Pasted, "+1 212 555 0100", Put::Nothing, "",
     "Phone takes at most 10 digits: \"+1 212 555 0100\" was not entered.", "'5551234567'|NULL"},
    {"StoredPhoneCleared", false, Put::Cleared, "", Put::Typed, "2125550199", "", "''|'(212) 555-0199'"},
};

class MaskedPhoneStore : public TrainerFixture, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(MaskedPhoneStore, StoresWhatTheFieldShows)
{
    const PhoneCase &c = GetParam();
    auto p = openShown(PanelKind::External);
    training::CompanySection *s = p->companySection();
    // A stored company is found by its id and a new one by the name typed into it, since no id for
    // the new row is known here.
    QString where = QStringLiteral("CompanyId = 1");
    if (c.newCompany) {
        clickButton(p->addCompanyButton());
        s->field(QStringLiteral("CoName"))->setFocus();
        QTest::keyClicks(s->field(QStringLiteral("CoName")), QStringLiteral("Fax Test Ltd"));
        where = QStringLiteral("CompanyName = 'Fax Test Ltd'");
    } else {
        clickNode(*p, QStringLiteral("c1"));
        clickButton(s->button());   // Edit
    }
    // Taken after the record is open for entry, so it is what both fields show before either is
    // touched: the baseline a refused paste must leave.
    const QString before = s->phone()->text() + QLatin1Char('|') + s->fax()->text();
    put(s->phone(), c.phone, QString::fromUtf8(c.phoneInput));
    put(s->fax(), c.fax, QString::fromUtf8(c.faxInput));
    EXPECT_EQ(seam.prompts().join('|').toStdString(), c.told);
    // Only a refused phone paste promises both fields unchanged; a typed overflow keeps the digits
    // that fit, so it is checked through the stored value instead.
    if (c.phone == Put::Pasted && *c.told) {
        EXPECT_EQ(s->phone()->text() + QLatin1Char('|') + s->fax()->text(), before) << "the field keeps what it had";
    }
    clickButton(s->button());   // Save
    // The button reading Edit again shows the save ended the entry rather than being refused.
    EXPECT_EQ(s->button()->text(), QStringLiteral("Edit"));
    // quote() shows an empty text as '' and a null as NULL, so stored tells the two apart.
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(Phone), quote(Fax) FROM tblTrainerCompany WHERE ") + where)
                  .join('\n').toStdString(),
              c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskedPhoneStore, ::testing::ValuesIn(kPhones), testsupport::CaseName());

// Times: one emptied in an update is null, in a new product an empty text;
// a pasted time with more digits than "##:##" holds leaves the stored one.
TEST_F(TrainerFixture, MediaTimesStoreWhatTheFieldsShow)
{
    auto p = openShown(PanelKind::Media, QStringLiteral("Video"));
    clickNode(*p, QStringLiteral("xVid_1"));
    auto *r = static_cast<training::MediaRecord *>(p->trainerSection());
    clickButton(r->button());   // Edit
    put(r->runTime(), Put::Cleared, QString());
    put(r->viewingTime(), Put::Pasted, QStringLiteral("1:30:00"));
    // Pasted 1:30:00 has five digits, one more than ##:## holds, so the paste is refused whole and
    // the field still shows 01:30, which the save then stores.
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("Viewing Time takes at most 4 digits: \"1:30:00\" was not entered.")));
    EXPECT_EQ(r->viewingTime()->text(), QStringLiteral("01:30"));
    clickButton(r->button());   // Save
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(ViewingTime), quote(RunTime) FROM tblTrainersOther WHERE TrainerID = 'Vid_1'")),
              QStringList(QStringLiteral("'01:30'|NULL")));

    // Clearing the seam keeps the first half's prompt out of the second half's expectation.
    seam.clear();
    clickNode(*p, QStringLiteral("c3"));
    clickButton(p->addTrainerButton());
    r->idBox()->setFocus();
    // Id 9 makes the new video's TrainerID Vid_9, the key the read-back below uses.
    QTest::keyClicks(r->idBox(), QStringLiteral("9"));
    r->videoName()->setFocus();
    QTest::keyClicks(r->videoName(), QStringLiteral("Ladder Film"));
    put(r->runTime(), Put::Cleared, QString());
    // Typed 00450 has five digits: the first four fill the mask as 00:45, and only the final 0 is
    // refused.
    put(r->viewingTime(), Put::Typed, QStringLiteral("00450"));
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("Viewing Time takes at most 4 digits: \"0\" was not entered.")));
    clickButton(r->button());   // Save
    // In a new product the emptied RunTime is stored as '' rather than NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(ViewingTime), quote(RunTime) FROM tblTrainersOther WHERE TrainerID = 'Vid_9'")),
              QStringList(QStringLiteral("'00:45'|''")));
}

// A telephone number or run time another tool stored that does not fit the
// mask (0114 496 0500, 1:30:00): no key squeezes it into the mask; keys that
// change nothing leave it silent, an edit of part of it is refused and said,
// and a save of another field of the record leaves it byte for byte.
enum class Touch { EndDelete, Moves, BackSpace, Digit, Pasted, Dropped };

// One way of touching an unfitting stored value, and whether the field must say why it keeps the
// value.
struct KeptCase {
    const char *name;
    Touch touch;
    bool told;
};

// EndDelete finds nothing to delete after the end, and Moves only navigates, selects and copies,
// so both expect silence; the other four would change the text and expect the message.
const KeptCase kKept[] = {
    {"EndDelete", Touch::EndDelete, false}, {"Moves", Touch::Moves, false}, {"BackSpace", Touch::BackSpace, true},
    {"Digit", Touch::Digit, true},          {"Pasted", Touch::Pasted, true}, {"Dropped", Touch::Dropped, true},
};

void touch(platform::MaskedEdit *field, Touch how)
{
    field->setFocus();
    switch (how) {
    case Touch::EndDelete:
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Delete);
        break;
    case Touch::Moves:
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_End}) QTest::keyClick(field, key);
        // Shift+Home selects back to the start and Copy takes the selection, neither of which
        // changes the text.
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keySequence(field, QKeySequence::Copy);
        QTest::keyClick(field, Qt::Key_End);
        break;
    case Touch::BackSpace:
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        break;
    case Touch::Digit:
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, QStringLiteral("7"));
        break;
    case Touch::Pasted:
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_End);
        QTest::keySequence(field, QKeySequence::Paste);
        break;
    // A drag-enter and then a drop are sent straight to the field at its centre, both carrying the
    // text 12, without starting a real drag.
    case Touch::Dropped: {
        QMimeData mime;
        mime.setText(QStringLiteral("12"));
        const QPoint at = field->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    }
}

// The bool picks the record: true for a video's Run Time, false for a company's Phone. Combined
// with the six touches, that gives 12 cases.
class UnfittingKept : public TrainerFixture, public ::testing::WithParamInterface<std::tuple<bool, KeptCase>> {};

TEST_P(UnfittingKept, NoKeySqueezesItAndASaveOfAnotherFieldLeavesItByteForByte)
{
    const bool media = std::get<0>(GetParam());
    const KeptCase c = std::get<1>(GetParam());
    // As the sqlite3 client writes them.
    exec(QStringLiteral("UPDATE tblTrainerCompany SET Phone = '0114 496 0500', Fax = '+44 114 496 0501' WHERE CompanyId = 1"));
    exec(QStringLiteral("UPDATE tblTrainersOther SET RunTime = '1:30:00', ViewingTime = '90 min' WHERE TrainerID = 'Vid_1'"));
    // Columns, in order: the unfitting value quoted, its storage type, and its hex bytes, so any
    // rewrite of type or bytes shows; a second unfitting column; and last the column edited below.
    const QString check = media
        ? QStringLiteral("SELECT quote(RunTime), typeof(RunTime), hex(RunTime), quote(ViewingTime), quote(Contact) "
                         "FROM tblTrainersOther WHERE TrainerID = 'Vid_1'")
        : QStringLiteral("SELECT quote(Phone), typeof(Phone), hex(Phone), quote(Fax), quote(CompanyName) "
                         "FROM tblTrainerCompany WHERE CompanyId = 1");
    // Read before the panel opens, so anything written by opening, editing or saving shows in the
    // comparison.
    const QStringList before = rows(check);

    std::unique_ptr<training::TrainerPanel> p;
    platform::MaskedEdit *field = nullptr;
    QLineEdit *other = nullptr;
    QAbstractButton *button = nullptr;
    QString stored, name;
    if (media) {
        p = openShown(PanelKind::Media, QStringLiteral("Video"));
        clickNode(*p, QStringLiteral("xVid_1"));
        auto *r = static_cast<training::MediaRecord *>(p->trainerSection());
        button = r->button();
        clickButton(button);   // Edit
        field = r->runTime();
        other = r->contactName();
        stored = QStringLiteral("1:30:00");
        name = QStringLiteral("Run Time");
    } else {
        p = openShown(PanelKind::External);
        clickNode(*p, QStringLiteral("c1"));
        training::CompanySection *s = p->companySection();
        button = s->button();
        clickButton(button);   // Edit
        field = s->phone();
        other = s->field(QStringLiteral("CoName"));
        stored = QStringLiteral("0114 496 0500");
        name = QStringLiteral("Phone");
    }
    // The field must show the stored text unsqueezed and be editable, or the touches below would
    // prove nothing.
    ASSERT_EQ(field->text(), stored);
    ASSERT_FALSE(field->isReadOnly());
    touch(field, c.touch);
    EXPECT_EQ(field->text(), stored);
    // The expected message names the field, quotes the stored value and gives the mask's empty
    // form as the field itself reports it.
    const QString kept = name + QStringLiteral(" holds \"") + stored + QStringLiteral("\" as stored, which does not fit ")
                         + field->emptyText()
                         + QStringLiteral(", so it is kept as it is. To replace it, select all of it and type or paste "
                                          "the new value, or clear it.");
    EXPECT_EQ(seam.prompts(), c.told ? QStringList{kept} : QStringList());
    seam.clear();

    other->setFocus();
    // End first, so " Ltd" is appended to the name or contact rather than typed over its start.
    QTest::keyClick(other, Qt::Key_End);
    QTest::keyClicks(other, QStringLiteral(" Ltd"));
    clickButton(button);   // Save
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('\n').toStdString();
    EXPECT_EQ(button->text(), QStringLiteral("Edit"));
    QStringList after = rows(check);
    ASSERT_EQ(after.size(), 1);
    ASSERT_EQ(before.size(), 1);
    // Every column as it was but the one edited.
    QStringList was = before.first().split(QLatin1Char('|')), now = after.first().split(QLatin1Char('|'));
    // Once the last, edited column is dropped, the four left must equal before. The first must
    // still be the stored text quoted and the second its type text, which rules out a save that
    // rewrote it as another type.
    ASSERT_EQ(now.size(), 5);
    EXPECT_TRUE(now.last().endsWith(QStringLiteral(" Ltd'"))) << now.last().toStdString();
    was.removeLast();
    now.removeLast();
    EXPECT_EQ(now, was);
    EXPECT_EQ(now.first(), QLatin1Char('\'') + stored + QLatin1Char('\''));
    EXPECT_EQ(now.at(1), QStringLiteral("text"));
}

INSTANTIATE_TEST_SUITE_P(Keys, UnfittingKept, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kKept)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, KeptCase>> &info) {
                             return std::string(std::get<0>(info.param) ? "RunTime_" : "Phone_") + std::get<1>(info.param).name;
                         });

} // namespace
