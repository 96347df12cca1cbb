// A qualification's Date Qualified as older releases and other tools leave
// it (empty, a word, a number, day first; written as the sqlite3 client
// writes them), on every trainer tab of the real training container: an edit
// of the qualification's text is never refused for the date, and the date and
// the stored expiry stay to the byte; a date the user typed that is none is
// refused with the text kept, selected.
#include "trainerfixture.h"
#include "tests/support/storedcells.h"

#include "panels/training/trainers/qualificationsection.h"
#include "platform/maskededit.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using training::TrainerKind;
using testing_support::StoredCells;

namespace {

// One trainer tab: the node to click, and the trainer and procedure whose qualification row is
// rewritten and then opened.
struct Kind {
    const char *name;
    TrainerKind tab;
    const char *key, *trainer, *procedure, *title;
};

const Kind kKinds[] = {
    {"External", TrainerKind::External, "xext_1", "ext_1", "P1", "Forklift"},
    {"Internal", TrainerKind::Internal, "xE1", "E1", "P6", "First Aid"},
    {"Video", TrainerKind::Video, "xVid_1", "Vid_1", "P4", "Safety Video"},
};

struct Form {
    const char *name;
    const char *date, *expiry;   // as the sqlite3 client writes them
};

// Each pair is spliced as SQL literals into the UPDATE, so NULL stays null, 38017 is stored as a
// number and the quoted forms as text; the expiry varies alongside to show it is kept whatever it
// holds.
const Form kForms[] = {
    {"Null", "NULL", "'2005-01-31'"},
    {"Word", "'soon'", "NULL"},
    {"Empty", "''", "'later'"},
    {"Number", "38017", "NULL"},
    {"DayFirst", "'31/01/2004'", "'2005-01-31'"},
};

// Three kinds crossed with five forms, fifteen cases. The container is shown and its main tab
// moved to index 1 before any panel is looked up.
class QualificationDates : public TrainerContainerFixture,
                           public ::testing::WithParamInterface<std::tuple<Kind, Form>> {
protected:
    void SetUp() override
    {
        TrainerContainerFixture::SetUp();
        training->UserControl_Show();
        clickTab(training->mainTab(), 1);
    }
    training::QualificationSection *openQualification(const Kind &k)
    {
        training::TrainerPanel *p = panel(k.tab);
        // A null return means no panel exists for that tab; callers assert on it rather than reach
        // into missing sections.
        if (!p) return nullptr;
        clickQualification(*p, QString::fromLatin1(k.key), QString::fromLatin1(k.procedure));
        training::QualificationSection *q = p->qualificationSection();
        clickButton(q->button());   // Edit
        return q;
    }
    void store(const Kind &k, const Form &f)
    {
        exec(QStringLiteral("UPDATE tblTrainerQualifcation SET QualDate = %1, ExpDate = %2 "
                            "WHERE TrainerID = ? AND ProcedureID = ?")
                 .arg(QString::fromLatin1(f.date), QString::fromLatin1(f.expiry)),
             {QString::fromLatin1(k.trainer), QString::fromLatin1(k.procedure)});
    }
};

TEST_P(QualificationDates, AnEditOfTheTextKeepsTheDateAndExpiryAsStored)
{
    const Kind &k = std::get<0>(GetParam());
    store(k, std::get<1>(GetParam()));
    const StoredCells before = testing_support::storedCells(*conn, QStringLiteral("tblTrainerQualifcation"));
    training::QualificationSection *q = openQualification(k);
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->edit()->isEditing());
    // Passing through the date box judges nothing.
    q->dateQualified()->setFocus();
    q->qualification()->setFocus();
    // Ctrl+End puts the cursor after the last character of the whole text, so " too" is appended.
    QTest::keyClick(q->qualification(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(q->qualification(), QStringLiteral(" too"));
    clickButton(q->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    StoredCells after = testing_support::storedCells(*conn, QStringLiteral("tblTrainerQualifcation"));
    // Only that row's Qualification cell is replaced, by the text read back; every other cell,
    // date and expiry included, must match before.
    StoredCells expected = before;
    const qint64 row = value(QStringLiteral("SELECT rowid FROM tblTrainerQualifcation WHERE TrainerID = ? AND ProcedureID = ?"),
                             {QString::fromLatin1(k.trainer), QString::fromLatin1(k.procedure)})
                           .toLongLong();
    const QString text = value(QStringLiteral("SELECT Qualification FROM tblTrainerQualifcation WHERE rowid = ?"), {row})
                             .toString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" too"))) << text.toStdString();
    expected[row][QStringLiteral("Qualification")] = testing_support::textCell(text);
    EXPECT_EQ(after, expected);
}

TEST_P(QualificationDates, ARefusedDateKeepsTheTextTypedSelected)
{
    const Kind &k = std::get<0>(GetParam());
    store(k, std::get<1>(GetParam()));
    const StoredCells before = testing_support::storedCells(*conn, QStringLiteral("tblTrainerQualifcation"));
    training::QualificationSection *q = openQualification(k);
    ASSERT_TRUE(q);
    platform::MaskedEdit *date = q->dateQualified();
    date->setFocus();
    date->selectAll();
    // Emptied and typed from position 0, the eight digits fill the mask as 13/45/2004, a month and
    // day that name no date.
    QTest::keyClick(date, Qt::Key_Delete);
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("13452004"));
    const QString typed = date->text();
    ASSERT_EQ(typed, QStringLiteral("13/45/2004"));
    clickButton(q->button());   // Save
    // At least one prompt, each of them the same message; their count is not fixed.
    ASSERT_FALSE(seam.prompts().isEmpty());
    for (const QString &prompt : seam.prompts())
        EXPECT_EQ(prompt, QStringLiteral("The Qualified Date is invalid.  Enter a valid date using the MM/DD/YYYY format."));
    // The refusal keeps the typed text, selects all of it, leaves the section editing and writes
    // nothing to the table.
    EXPECT_EQ(date->text(), typed);
    EXPECT_EQ(date->selectedText(), typed);
    EXPECT_TRUE(q->edit()->isEditing());
    EXPECT_EQ(testing_support::storedCells(*conn, QStringLiteral("tblTrainerQualifcation")), before);
    seam.answer(platform::vbNo);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Kind, Form>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(StoredForms, QualificationDates,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kForms)), caseName);

// Add Procedure offers the procedures of the panel's type as the type column
// compares everywhere: blanks around it and case do not count.
TEST_F(TrainerContainerFixture, AddProcedureOffersTypesStoredWithBlanksOrInLowerCase)
{
    // ' I' and 'i ' match the Internal panel's type once blanks and case are ignored, and ' e '
    // does not, so Knots and Ladders are offered and Tape is not.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
                        "('P8', 'Ladders', ' I', 12, 0), ('P9', 'Knots', 'i ', 12, 0), ('PA', 'Tape', ' e ', 12, 0)"));
    training->UserControl_Show();
    clickTab(training->mainTab(), 1);
    training::TrainerPanel *p = panel(TrainerKind::Internal);
    ASSERT_TRUE(p);
    clickNode(*p, QStringLiteral("xE1"));
    ASSERT_TRUE(p->addProcedureButton()->isEnabled());
    clickButton(p->addProcedureButton());
    auto *list = p->findChild<QListWidget *>(QStringLiteral("ProcedureList"));
    ASSERT_TRUE(list);
    QStringList offered;
    // Item texts are trimmed before comparing, and the expected list also fixes their order.
    for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text().trimmed();
    EXPECT_EQ(offered, (QStringList{"CPR", "Knots", "Ladders"}));
}

} // namespace
