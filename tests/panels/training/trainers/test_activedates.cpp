// The active dates of external, internal and media trainers as older
// releases and other tools leave them (rows written as the sqlite3 client
// writes them), through the real training container with clicks and keys: a
// save of one other field writes that field alone, every other column to the
// byte (an Active To beside an active trainer, dates out of order or stored
// as words are never judged, emptied or rewritten), and a refused date keeps
// the text typed on screen, selected.
#include "trainerfixture.h"
#include "tests/support/casename.h"
#include "tests/support/storedcells.h"

#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/mediarecord.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using training::PanelKind;
using training::TrainerKind;
using testing_support::StoredCells;

namespace {

struct Kind {
    const char *name;
    TrainerKind tab;
    const char *key, *table, *id;
    const char *column;   // the field edited
    const char *typed;    // typed over it
};

const Kind kKinds[] = {
    {"External", TrainerKind::External, "xext_1", "tblTrainersExternal", "ext_1", "Email", "jo@example.com"},
    {"Internal", TrainerKind::Internal, "xE1", "tblTrainersInternal", "E1", "ActiveFromDate", "01/01/2018"},
    {"Video", TrainerKind::Video, "xVid_1", "tblTrainersOther", "Vid_1", "Contact", "Pat"},
};

struct Form {
    const char *name;
    const char *inactive, *from, *to;   // as the sqlite3 client writes them
};

const Form kForms[] = {
    {"ActiveToBesideAnActiveTrainer", "0", "'2020-01-01'", "'2030-06-30'"},
    {"ActiveToBesideInactiveStoredAsText", "'False'", "'01/15/2020'", "'2030-06-30'"},
    {"RetiredWithToBeforeFrom", "1", "'2020-01-01'", "'2019-01-01'"},
    {"FromAWord", "0", "'soon'", "NULL"},
    {"RetiredToAWord", "1", "'2020-01-01'", "'soon'"},
    {"FromANumber", "0", "20200101", "NULL"},
};

QLineEdit *editedBox(training::TrainerPanel &p)
{
    switch (p.kind()) {
    case PanelKind::External: return static_cast<training::ExternalRecord *>(p.trainerSection())->email();
    case PanelKind::Media: return static_cast<training::MediaRecord *>(p.trainerSection())->contactName();
    case PanelKind::Internal: break;
    }
    return p.trainerSection()->activeFrom();
}

class ActiveDates : public TrainerContainerFixture, public ::testing::WithParamInterface<std::tuple<Kind, Form>> {
protected:
    void SetUp() override
    {
        TrainerContainerFixture::SetUp();
        training->UserControl_Show();
        clickTab(training->mainTab(), 1);
    }
    // The trainer's row, every column as the sqlite3 client stores it.
    QMap<QString, QString> row(const Kind &k)
    {
        const qint64 rowid = value(QStringLiteral("SELECT rowid FROM %1 WHERE TrainerID = ?").arg(QString::fromLatin1(k.table)),
                                   {QString::fromLatin1(k.id)})
                                 .toLongLong();
        return testing_support::storedCells(*conn, QString::fromLatin1(k.table)).value(rowid);
    }
    // The trainer shown and opened for editing.
    training::TrainerPanel *openTrainer(const Kind &k)
    {
        training::TrainerPanel *p = panel(k.tab);
        if (!p) return nullptr;
        clickNode(*p, QString::fromLatin1(k.key));
        clickButton(p->trainerSection()->button());   // Edit
        return p;
    }
    // The trainer's flag and dates as another tool stored them.
    void storeForm(const Kind &k, const Form &f)
    {
        exec(QStringLiteral("UPDATE %1 SET Inactive = %2, ActiveFromDate = %3, ActiveToDate = %4 WHERE TrainerID = ?")
                 .arg(QString::fromLatin1(k.table), QString::fromLatin1(f.inactive), QString::fromLatin1(f.from),
                      QString::fromLatin1(f.to)),
             {QString::fromLatin1(k.id)});
    }

    static void typeOver(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClicks(box, text);
    }
};

TEST_P(ActiveDates, ASaveOfAnotherFieldWritesItAloneAndEveryOtherColumnAsStored)
{
    const Kind &k = std::get<0>(GetParam());
    const Form &f = std::get<1>(GetParam());
    storeForm(k, f);
    QMap<QString, QString> before = row(k);
    training::TrainerPanel *p = openTrainer(k);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->trainerSection()->edit()->isEditing());
    typeOver(editedBox(*p), QString::fromLatin1(k.typed));
    clickButton(p->trainerSection()->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    QMap<QString, QString> after = row(k);
    const QString column = QString::fromLatin1(k.column);
    const QString typed = QString::fromLatin1(k.typed);
    EXPECT_EQ(after.value(column),
              testing_support::textCell(column == QLatin1String("ActiveFromDate") ? QStringLiteral("2018-01-01") : typed));
    before.remove(column);
    after.remove(column);
    EXPECT_EQ(after, before);
}

// A date refused at Save stays as typed, selected, and nothing is written.
TEST_P(ActiveDates, ARefusedDateKeepsTheTextTypedSelected)
{
    const Kind &k = std::get<0>(GetParam());
    const Form &f = std::get<1>(GetParam());
    storeForm(k, f);
    const QMap<QString, QString> before = row(k);
    training::TrainerPanel *p = openTrainer(k);
    ASSERT_TRUE(p);
    QLineEdit *from = p->trainerSection()->activeFrom();
    typeOver(from, QStringLiteral("13/45/2020"));
    clickButton(p->trainerSection()->button());   // Save
    EXPECT_EQ(seam.prompts(),
              QStringList{"Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format."});
    EXPECT_EQ(from->text(), QStringLiteral("13/45/2020"));
    EXPECT_EQ(from->selectedText(), QStringLiteral("13/45/2020"));
    EXPECT_EQ(from->window()->focusWidget(), from);
    EXPECT_TRUE(p->trainerSection()->edit()->isEditing());
    EXPECT_EQ(row(k), before);
    seam.answer(platform::vbNo);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Kind, Form>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(StoredForms, ActiveDates, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kForms)),
                         caseName);

// The rule's other half: an Active To typed while Inactive was ticked, then
// Inactive unticked again, is not stored beside an active trainer.
TEST_F(TrainerContainerFixture, AnActiveToTypedThenInactiveUntickedIsNotStored)
{
    training->UserControl_Show();
    clickTab(training->mainTab(), 1);
    training::TrainerPanel *p = panel(TrainerKind::External);
    ASSERT_TRUE(p);
    clickNode(*p, QStringLiteral("xext_1"));
    training::TrainerRecord *r = p->trainerSection();
    clickButton(r->button());   // Edit
    QCheckBox *inactive = r->inactiveBox();
    const QPoint box(6, inactive->height() / 2);
    QTest::mouseClick(inactive, Qt::LeftButton, {}, box);
    r->activeTo()->setFocus();
    QTest::keyClicks(r->activeTo(), QStringLiteral("06/30/2021"));
    QTest::mouseClick(inactive, Qt::LeftButton, {}, box);
    ASSERT_FALSE(inactive->isChecked());
    clickButton(r->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(Inactive), quote(ActiveToDate) FROM tblTrainersExternal "
                                  "WHERE TrainerID = 'ext_1'")),
              QStringList{"0|NULL"});
}

} // namespace
