// Qualifications as older files and other tools leave them: a qualification
// stored twice (same trainer and procedure) and a qualification text holding
// a byte that is not UTF-8. An edit saves the one row shown, never a false
// "changed or removed elsewhere"; every other cell of the table stays to the byte.
#include "trainerfixture.h"
#include "tests/support/casename.h"
#include "tests/support/storedcells.h"

#include "kit/boundwrite.h"
#include "platform/maskededit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using training::PanelKind;
using testing_support::StoredCells;
using testing_support::textCell;

namespace {

struct Case {
    const char *name;
    const char *stored;      // how the file holds ext_1's Forklift (P1) or Welding (P2)
    const char *procedure;   // the node clicked
    const char *date;        // typed into Date Qualified; "" leaves it
    const char *appended;    // typed at the end of the text; "" leaves it
    // The columns of the first row of that procedure after the save, as the
    // sqlite3 client shows them; the others and every other row as they were.
    QList<QPair<QString, QString>> written;
};

class QualificationRows : public TrainerFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(QualificationRows, EditSavesTheRowShownAlone)
{
    const Case &c = GetParam();
    exec(QString::fromLatin1(c.stored));
    const StoredCells before = testing_support::storedCells(*conn, "tblTrainerQualifcation");
    const qint64 shown = value("SELECT min(rowid) FROM tblTrainerQualifcation WHERE TrainerID = 'ext_1' AND ProcedureID = "
                               "(SELECT ProcedureID FROM tblProcedure WHERE ProcedureTitle = ?)",
                               {QString::fromLatin1(c.procedure)})
                             .toLongLong();

    auto p = openShown(PanelKind::External);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.get()));
    clickNode(*p, QStringLiteral("xext_1"), QString::fromLatin1(c.procedure));
    training::QualificationSection *q = p->qualificationSection();
    ASSERT_TRUE(q->button()->isEnabled());
    QTest::mouseClick(q->button(), Qt::LeftButton);   // Edit
    if (*c.date) {
        platform::MaskedEdit *date = q->dateQualified();
        date->setFocus();
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        date->setCursorPosition(0);
        QTest::keyClicks(date, QString::fromLatin1(c.date));
    }
    if (*c.appended) {
        q->qualification()->setFocus();
        QTest::keyClick(q->qualification(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(q->qualification(), QString::fromUtf8(c.appended));
    }
    seam.clear();
    QTest::mouseClick(q->button(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(q->button()->text(), QStringLiteral("Edit"));

    StoredCells expected = before;
    for (const auto &w : c.written) expected[shown][w.first] = w.second;
    EXPECT_EQ(testing_support::storedCells(*conn, "tblTrainerQualifcation"), expected);
}

const char *const kForkliftTwice =
    "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate, ExpDate) VALUES "
    "('ext_1', 'P1', 'Certified', '2004-01-31', '2005-01-31')";
const char *const kWeldingNotUtf8 =
    "UPDATE tblTrainerQualifcation SET Qualification = CAST(X'4D6569737465727072FC66756E67' AS TEXT) "
    "WHERE TrainerID = 'ext_1' AND ProcedureID = 'P2'";

INSTANTIATE_TEST_SUITE_P(
    OlderFiles, QualificationRows,
    ::testing::Values(
        Case{"StoredTwiceDateEdited", kForkliftTwice, "Forklift", "03152006", "",
             {{"QualDate", textCell("2006-03-15")}, {"ExpDate", textCell("2007-03-15")}}},
        Case{"StoredTwiceTextEdited", kForkliftTwice, "Forklift", "", " twice",
             {{"Qualification", textCell("Certified twice")}}},
        Case{"TextNotUtf8KeptWhenTheDateIsEdited", kWeldingNotUtf8, "Welding", "03152006", "",
             {{"QualDate", textCell("2006-03-15")}, {"ExpDate", textCell("2006-04-15")}}},
        Case{"TextNotUtf8Edited", kWeldingNotUtf8, "Welding", "", "!",
             {{"Qualification", textCell(QString::fromUtf8("Meisterpr\xC3\xBC" "fung!"))}}}),
    testsupport::CaseName());

} // namespace
