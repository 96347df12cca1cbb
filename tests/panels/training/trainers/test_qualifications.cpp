// Qualifications: the expiry rule, the procedures offered to a trainer, the
// new qualification and the edit of a stored one.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/qualificationsection.h"
#include "platform/maskededit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using training::PanelKind;

struct ExpiryCase {
    const char *name;
    const char *renewal;
    const char *expiry;
};

class ExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(ExpiryTest, QualifiedDatePlusRenewal)
{
    // Every case starts from 01/31/2004. A renewal of "1" gives 02/29/2004 because one month on
    // from the 31st is clamped to the last day of February in a leap year.
    EXPECT_EQ(training::expiryOf(QStringLiteral("01/31/2004"), QString::fromLatin1(GetParam().renewal)),
              QString::fromLatin1(GetParam().expiry));
}

// A renewal of 12 adds one year. "0", "", and "-3" give no expiry at all. 1200 gives 01/31/2104, a
// hundred years on, and 1500 gives the same date, so 1200 is the largest step taken. "12.5" and
// "12 months" both read as 12.
const ExpiryCase kExpiry[] = {
    {"Year", "12", "01/31/2005"},      {"MonthEndClamped", "1", "02/29/2004"}, {"Zero", "0", ""},
    {"NoRenewal", "", ""},   {"Cap", "1200", "01/31/2104"},          {"AboveCap", "1500", "01/31/2104"},
    // The period read as the training records and the reports read it.
    {"Fraction", "12.5", "01/31/2005"}, {"WithUnit", "12 months", "01/31/2005"}, {"Negative", "-3", ""},
};

INSTANTIATE_TEST_SUITE_P(Renewals, ExpiryTest, ::testing::ValuesIn(kExpiry),
                         testsupport::CaseName{});

class QualificationTest : public TrainerFixture {
protected:
    // Returns the item texts in row order exactly as shown, including the trailing blank the
    // entries carry (for example "Crane ").
    static QStringList entries(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
};

TEST_F(QualificationTest, OfferedProceduresAreTheTrainersMissingActiveOnesOfTheType)
{
    // Another trainer's qualification hides nothing.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal) "
                        "VALUES ('P8', 'Crane', 'E', 24)"));
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("xext_2"));
    p->addProcedureButton()->click();
    training::AddQualificationSection *a = p->addQualificationSection();
    // Only procedures of type E that ext_2 does not hold are offered, ordered by title. The row
    // for ext_1 does not hide any of them. Crane, with renewal 24, comes first, so it is the entry
    // picked at once.
    EXPECT_EQ(entries(a->procedureList()), (QStringList{"Crane ", "Forklift ", "Welding "}));
    EXPECT_EQ(a->procedureList()->currentRow(), 0);
    EXPECT_EQ(a->renewal(), QStringLiteral("24")) << "the first entry is picked at once";
    // The search matches regardless of case: "WEL" moves the current row to Welding at row 2.
    a->searchBox()->setText(QStringLiteral("WEL"));
    EXPECT_EQ(a->procedureList()->currentRow(), 2);
    // A search that matches nothing sends the current row back to the first entry rather than
    // clearing it.
    a->searchBox()->setText(QStringLiteral("zzz"));
    EXPECT_EQ(a->procedureList()->currentRow(), 0);

    // ext_1 holds every active external procedure but Crane; with Crane held
    // too there is nothing to add.
    exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('ext_1', 'P8')"));
    // The panel is cancelled, its initialized flag cleared and setControl called before ext_1 is
    // chosen. This lets the offered list take the P8 row inserted just above into account.
    p->cancelButton()->click();
    p->setInitialized(false);
    p->setControl();
    choose(*p, QStringLiteral("xext_1"));
    p->addProcedureButton()->click();
    // With nothing to offer, the add click only prompts. The add frame stays hidden and the panel
    // is not marked changed.
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("There are no procedures to add to this Trainer.")));
    EXPECT_FALSE(p->addQualificationSection()->frame()->isVisibleTo(p.get()));
    EXPECT_FALSE(p->getChanged());
}

// Both qualification boxes, a new one's and a stored one's under Edit: Tab
// leaves the box instead of storing a tab character, Shift+Tab comes back.
TEST_F(QualificationTest, TabLeavesTheQualificationBoxes)
{
    // Each run gets a new panel. In the adding run P9 is inserted after the panel opens, so Word
    // Course is the procedure xCom_1 can add.
    for (bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "NewQualification" : "StoredQualification");
        auto p = open(PanelKind::Media, QStringLiteral("Computer"));
        if (adding)
            exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal) "
                                "VALUES ('P9', 'Word Course', 'O', 12)"));
        p->show();
        choose(*p, QStringLiteral("xCom_1"), QStringLiteral("Excel Course"));
        QPlainTextEdit *box = nullptr;
        if (adding) {
            p->addProcedureButton()->click();
            box = p->addQualificationSection()->qualification();
        } else {
            p->qualificationSection()->button()->click();   // Edit
            box = p->qualificationSection()->qualification();
        }
        // Events are processed so the frame the click showed is laid out; focus and visibility
        // checks on a frame not yet shown would fail.
        QApplication::processEvents();
        ASSERT_TRUE(box->isVisible() && box->isEnabled() && !box->isReadOnly());
        box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        // Typing starts at the end of the text, so the expected content is simply the old text
        // followed by "Vendor".
        box->moveCursor(QTextCursor::End);
        const QString before = box->toPlainText();
        QTest::keyClicks(box, QStringLiteral("Vendor"));
        // Tab must add no character to the box, and focus must move on to another widget.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->toPlainText(), before + QStringLiteral("Vendor"));
        EXPECT_FALSE(box->hasFocus());
        // Backtab goes to whichever widget took the focus, and that widget must hand focus back to
        // the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_TRUE(box->hasFocus());
        // Cancel closes the add or edit before the next run opens its own panel.
        p->cancelButton()->click();
    }
}

TEST_F(QualificationTest, NewQualificationNeedsItsFieldsAndIsShownSelected)
{
    auto p = open(PanelKind::Media, QStringLiteral("Computer"));
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal) "
                        "VALUES ('P9', 'Word Course', 'O', 12)"));
    choose(*p, QStringLiteral("xCom_1"), QStringLiteral("Excel Course"));
    p->addProcedureButton()->click();
    training::AddQualificationSection *a = p->addQualificationSection();
    EXPECT_EQ(entries(a->procedureList()), QStringList(QStringLiteral("Word Course ")));
    // The frame title names the media type with a blank on each side.
    EXPECT_EQ(a->frame()->title(), QStringLiteral(" New Procedure for Computer "));
    a->qualification()->setPlainText(QStringLiteral("Vendor's course"));
    // With the date still empty, SaveChanges refuses with the fill-out prompt and the panel stays
    // changed.
    p->SaveChanges();
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("You need to fill out all the fields before saving.")));
    EXPECT_TRUE(p->getChanged());
    // Bare digits typed into the masked date fill the expiry at once: 01/31/2004 plus P9's renewal
    // of 12 gives 01/31/2005.
    a->dateQualified()->setText(QStringLiteral("01312004"));
    EXPECT_EQ(a->expiration()->text(), QStringLiteral("01/31/2005"));
    // The row is stored with dates as YYYY-MM-DD. The tree then selects the new node, and the
    // stored-qualification section shows the saved values.
    a->button()->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT TrainerID, ProcedureID, Qualification, QualDate, ExpDate "
                                  "FROM tblTrainerQualifcation WHERE ProcedureID = 'P9'")),
              QStringList(QStringLiteral("Com_1|P9|Vendor's course|2004-01-31|2005-01-31")));
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xCom_1/Word Course"));
    training::QualificationSection *q = p->qualificationSection();
    EXPECT_TRUE(q->frame()->isVisibleTo(p.get()));
    EXPECT_EQ(q->qualification()->toPlainText(), QStringLiteral("Vendor's course"));
    EXPECT_EQ(q->expiration()->text(), QStringLiteral("01/31/2005"));
    EXPECT_FALSE(p->getChanged());
}

TEST_F(QualificationTest, StoredQualificationEditKeepsItsKeyAndNeedsADate)
{
    auto p = open(PanelKind::External);
    choose(*p, QStringLiteral("xext_1"), QStringLiteral("Welding"));
    training::QualificationSection *q = p->qualificationSection();
    EXPECT_EQ(q->procedureName()->text(), QStringLiteral("Welding"));
    EXPECT_EQ(q->dateQualified()->text(), QStringLiteral("01/31/2004"));
    // Welding's stored row has no expiry. The shown date is computed from 01/31/2004 plus its
    // one-month renewal, clamped to the end of February.
    EXPECT_EQ(q->expiration()->text(), QStringLiteral("02/29/2004")) << "missing expiry computed";
    q->click();   // Edit
    // An emptied date is refused on Save with the format prompt, and the button keeps reading Save
    // so the edit stays open.
    q->dateQualified()->setText(QString());
    EXPECT_TRUE(q->dateQualified()->isEmpty());
    q->click();
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral(
                                  "The Qualified Date is invalid.  Enter a valid date using the MM/DD/YYYY format.")));
    EXPECT_EQ(q->button()->text(), QStringLiteral("Save"));
    // The expiry follows the new date at once: 03/15/2006 plus one month gives 04/15/2006.
    q->dateQualified()->setText(QStringLiteral("03/15/2006"));
    EXPECT_EQ(q->expiration()->text(), QStringLiteral("04/15/2006"));
    q->qualification()->setPlainText(QStringLiteral("Advanced"));
    q->click();
    // Only P2's row takes the new values. P1's row for the same trainer is left as it was, so the
    // update goes by trainer and procedure.
    EXPECT_EQ(rows(QStringLiteral("SELECT TrainerID, ProcedureID, Qualification, QualDate, ExpDate "
                                  "FROM tblTrainerQualifcation WHERE ProcedureID IN ('P1', 'P2') ORDER BY 2")),
              (QStringList{"ext_1|P1|Certified|2004-01-31|2005-01-31", "ext_1|P2|Advanced|2006-03-15|2006-04-15"}));
    EXPECT_EQ(q->button()->text(), QStringLiteral("Edit"));
    EXPECT_FALSE(p->getChanged());
}

} // namespace
