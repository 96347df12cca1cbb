// A trainer or product is filed under its company: when another program
// removed that company while a new one was typed or a stored one edited,
// Save writes nothing (the trees read the companies down, so a row beside a
// gone company is seen by nobody), says why, and the typed entries stay on
// screen. Driven by clicks and keys, with a second connection as the other
// program.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainers/typedidrecord.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using training::PanelKind;

const char *const kCompanyGone = "This company was removed elsewhere, so the trainer was not saved.";

struct Entry {
    const char *box;    // the field's object name
    const char *text;   // what the user types into it
};

struct CompanyGoneCase {
    const char *name;
    PanelKind kind;
    const char *media;
    const char *key, *child;   // the node chosen before the entry starts
    bool adding;               // Add Trainer (Add Video, Add Computer), else Edit
    int company;               // the company the entry is filed under
    Entry entries[3];          // typed in order; a null box ends the list
    const char *check;         // what the save stores, read back
    const char *stored;        // its value once saved
};

const CompanyGoneCase kCases[] = {
    {"NewExternalUnderItsCompany", PanelKind::External, "", "c1", "", true, 1,
     {{"empEmployeeid", "N1"}, {"empFirstName", "Jo"}, {"empLastName", "Doe"}},
     "SELECT CompanyId FROM tblTrainersExternal WHERE TrainerID = 'ext_N1'", "1"},
    {"NewExternalFromAQualification", PanelKind::External, "", "xext_1", "Forklift", true, 1,
     {{"empEmployeeid", "N1"}, {"empFirstName", "Jo"}, {"empLastName", "Doe"}},
     "SELECT CompanyId FROM tblTrainersExternal WHERE TrainerID = 'ext_N1'", "1"},
    {"NewVideo", PanelKind::Media, "Video", "c2", "", true, 2,
     {{"empEmployeeid", "N1"}, {"VideoName", "Ladders"}, {nullptr, nullptr}},
     "SELECT CompanyId FROM tblTrainersOther WHERE TrainerID = 'Vid_N1' AND MediaType = 'Video'", "2"},
    {"NewComputerFromAProduct", PanelKind::Media, "Computer", "xCom_1", "", true, 2,
     {{"empEmployeeid", "N1"}, {"ProductName", "Word Basics"}, {nullptr, nullptr}},
     "SELECT CompanyId FROM tblTrainersOther WHERE TrainerID = 'Com_N1' AND MediaType = 'Computer'", "2"},
    {"EditedExternal", PanelKind::External, "", "xext_1", "", false, 1,
     {{"EmpJobTitle", "Rigger"}, {"Email", "j@acme"}, {nullptr, nullptr}},
     "SELECT TrainerTitle || ' ' || Email FROM tblTrainersExternal WHERE TrainerID = 'ext_1'", "Rigger j@acme"},
    {"EditedVideo", PanelKind::Media, "Video", "xVid_1", "", false, 2,
     {{"ContactName", "Pat"}, {nullptr, nullptr}, {nullptr, nullptr}},
     "SELECT Contact FROM tblTrainersOther WHERE TrainerID = 'Vid_1'", "Pat"},
    {"EditedComputer", PanelKind::Media, "Computer", "xCom_1", "", false, 2,
     {{"ProductUrl", "http://excel"}, {nullptr, nullptr}, {nullptr, nullptr}},
     "SELECT ProductURL FROM tblTrainersOther WHERE TrainerID = 'Com_1'", "http://excel"},
};

class CompanyGoneTest : public TrainerFixture, public ::testing::WithParamInterface<CompanyGoneCase> {
protected:
    // The case's record opened as the user opens it, and its entries typed;
    // what each box then shows.
    QStringList enter(training::TrainerPanel &p, const CompanyGoneCase &c)
    {
        clickNode(p, QString::fromLatin1(c.key), QString::fromLatin1(c.child));
        training::TrainerSection *s = p.trainerSection();
        clickButton(c.adding ? p.addTrainerButton() : s->button());   // Add, or Edit
        EXPECT_EQ(s->button()->text(), QStringLiteral("Save"));
        QStringList shown;
        for (const Entry &e : c.entries) {
            if (!e.box) break;
            auto *box = s->frame()->findChild<QLineEdit *>(QString::fromLatin1(e.box));
            EXPECT_TRUE(box) << e.box;
            if (!box) return shown;
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(e.text));
            shown << box->text();
        }
        return shown;
    }
    static QStringList showing(training::TrainerPanel &p, const CompanyGoneCase &c)
    {
        QStringList shown;
        for (const Entry &e : c.entries) {
            if (!e.box) break;
            auto *box = p.trainerSection()->frame()->findChild<QLineEdit *>(QString::fromLatin1(e.box));
            shown << (box ? box->text() : QStringLiteral("<gone>"));
        }
        return shown;
    }
    QString trainers()
    {
        return testing_support::DatabaseFixture::dump(QStringLiteral("tblTrainersExternal"))
               + testing_support::DatabaseFixture::dump(QStringLiteral("tblTrainersOther"));
    }
};

TEST_P(CompanyGoneTest, NothingIsFiledUnderACompanyRemovedElsewhere)
{
    const CompanyGoneCase &c = GetParam();
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    const QStringList typed = enter(*p, c);
    ASSERT_FALSE(HasFailure());
    // Only the company row goes: its trainers stay, now under a key that is gone.
    elsewhere(QStringLiteral("DELETE FROM tblTrainerCompany WHERE CompanyId = ?"), {c.company});
    const QString before = trainers();
    seam.clear();
    clickButton(p->trainerSection()->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList(QString::fromLatin1(kCompanyGone)));
    EXPECT_EQ(trainers(), before) << "nothing written beside a company that is gone";
    EXPECT_EQ(showing(*p, c), typed) << "the typed entries stay on screen";
    EXPECT_EQ(p->trainerSection()->button()->text(), QStringLiteral("Save")) << "the entry stays open";
    if (c.adding) {
        EXPECT_TRUE(static_cast<training::TypedIdRecord *>(p->trainerSection())->isAdding());
    }
    EXPECT_TRUE(p->getChanged());
}

// Another company removed meanwhile changes nothing: the entry is saved
// under its own company.
TEST_P(CompanyGoneTest, AnotherCompanyRemovedDoesNotStopTheSave)
{
    const CompanyGoneCase &c = GetParam();
    auto p = openShown(c.kind, QString::fromLatin1(c.media));
    enter(*p, c);
    ASSERT_FALSE(HasFailure());
    elsewhere(QStringLiteral("DELETE FROM tblTrainerCompany WHERE CompanyId = 3"));
    seam.clear();
    clickButton(p->trainerSection()->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value(QString::fromLatin1(c.check)).toString(), QString::fromLatin1(c.stored));
    EXPECT_FALSE(p->getChanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanyGoneTest, ::testing::ValuesIn(kCases), testsupport::CaseName{});

} // namespace
