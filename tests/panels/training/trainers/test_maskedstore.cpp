// The masked telephone, fax and time fields of the trainer panels, typed and
// pasted as a person does, and what is stored read back: digits the mask has
// no room for are refused with a message, and an empty field stores an empty
// text (or null, for a time emptied in an update), never the mask's prompts.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/mediarecord.h"
#include "platform/maskededit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using coach::PanelKind;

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
        QTest::keyClick(field, Qt::Key_Delete);
        field->setCursorPosition(0);
        QTest::keyClicks(field, input);
    } else {
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(field, QKeySequence::Paste);
    }
}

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
    coach::CompanySection *s = p->companySection();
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
    const QString before = s->phone()->text() + QLatin1Char('|') + s->fax()->text();
    put(s->phone(), c.phone, QString::fromUtf8(c.phoneInput));
    put(s->fax(), c.fax, QString::fromUtf8(c.faxInput));
    EXPECT_EQ(seam.prompts().join('|').toStdString(), c.told);
    if (c.phone == Put::Pasted && *c.told) {
        EXPECT_EQ(s->phone()->text() + QLatin1Char('|') + s->fax()->text(), before) << "the field keeps what it had";
    }
    clickButton(s->button());   // Save
    EXPECT_EQ(s->button()->text(), QStringLiteral("Edit"));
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
    auto *r = static_cast<coach::MediaRecord *>(p->trainerSection());
    clickButton(r->button());   // Edit
    put(r->runTime(), Put::Cleared, QString());
    put(r->viewingTime(), Put::Pasted, QStringLiteral("1:30:00"));
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("Viewing Time takes at most 4 digits: \"1:30:00\" was not entered.")));
    EXPECT_EQ(r->viewingTime()->text(), QStringLiteral("01:30"));
    clickButton(r->button());   // Save
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(ViewingTime), quote(RunTime) FROM tblTrainersOther WHERE TrainerID = 'Vid_1'")),
              QStringList(QStringLiteral("'01:30'|NULL")));

    seam.clear();
    clickNode(*p, QStringLiteral("c3"));
    clickButton(p->addTrainerButton());
    r->idBox()->setFocus();
    QTest::keyClicks(r->idBox(), QStringLiteral("9"));
    r->videoName()->setFocus();
    QTest::keyClicks(r->videoName(), QStringLiteral("Ladder Film"));
    put(r->runTime(), Put::Cleared, QString());
    put(r->viewingTime(), Put::Typed, QStringLiteral("00450"));
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("Viewing Time takes at most 4 digits: \"0\" was not entered.")));
    clickButton(r->button());   // Save
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(ViewingTime), quote(RunTime) FROM tblTrainersOther WHERE TrainerID = 'Vid_9'")),
              QStringList(QStringLiteral("'00:45'|''")));
}

} // namespace
