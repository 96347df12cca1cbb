// External trainers outside every company (CompanyId NULL, or naming no
// company row, as another tool or an older release leaves them) are listed
// under "(No company)", as the reports list them, and can be viewed, edited
// and retired; a save writes the one field typed and every other column
// stays to the byte.
#include "trainerfixture.h"
#include "tests/support/casename.h"
#include "tests/support/storedcells.h"

#include "panels/training/trainers/externalrecord.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using training::PanelKind;
using testing_support::StoredCells;

namespace {

struct Case {
    const char *name;
    const char *company;   // CompanyId as the sqlite3 client writes it
};

const Case kCases[] = {
    {"Null", "NULL"},
    {"NamesNoCompany", "99"},
    {"Empty", "''"},
    {"Text", "'Acme'"},
    {"Real", "1.5"},
};

class NoCompany : public TrainerFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        TrainerFixture::SetUp();
        exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, MiddleName, "
                            "TrainerTitle, Email, Inactive, ActiveFromDate, ActiveToDate) VALUES "
                            "('ext_9', %1, 'Nia', 'Nobody', NULL, ' Coach ', NULL, 0, '2020-01-01', NULL)")
                 .arg(QString::fromLatin1(GetParam().company)));
    }
    // Every cell of the table but the one of that column of ext_9.
    StoredCells othersThan(const QString &column)
    {
        StoredCells cells = testing_support::storedCells(*conn, QStringLiteral("tblTrainersExternal"));
        const qint64 row = value(QStringLiteral("SELECT rowid FROM tblTrainersExternal WHERE TrainerID = 'ext_9'"))
                               .toLongLong();
        cells[row].remove(column);
        return cells;
    }
};

TEST_P(NoCompany, IsListedUnderItsOwnNodeAndAnEditWritesTheFieldTypedAlone)
{
    auto p = openShown(PanelKind::External);
    const QStringList tree = dump(p->tree());
    EXPECT_EQ(tree.mid(tree.indexOf(QStringLiteral("(No company) [n]"))),
              (QStringList{"(No company) [n]", "  Nobody, Nia  [xext_9]"}))
        << tree.join('\n').toStdString();
    // The node itself shows no record, and no trainer is added under it.
    clickNode(*p, QStringLiteral("n"));
    EXPECT_FALSE(p->trainerSection()->frame()->isVisible());
    EXPECT_FALSE(p->companySection()->frame()->isVisible());
    EXPECT_FALSE(p->addTrainerButton()->isEnabled());
    EXPECT_FALSE(p->addProcedureButton()->isEnabled());

    clickNode(*p, QStringLiteral("xext_9"));
    auto *r = static_cast<training::ExternalRecord *>(p->trainerSection());
    ASSERT_TRUE(r->frame()->isVisible());
    EXPECT_EQ(r->lastName()->text(), QStringLiteral("Nobody"));
    EXPECT_TRUE(p->addProcedureButton()->isEnabled());
    const StoredCells before = othersThan(QStringLiteral("Email"));
    clickButton(r->button());   // Edit
    r->email()->setFocus();
    QTest::keyClicks(r->email(), QStringLiteral("nia@example.com"));
    clickButton(r->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(value(QStringLiteral("SELECT Email FROM tblTrainersExternal WHERE TrainerID = 'ext_9'")).toString(),
              QStringLiteral("nia@example.com"));
    EXPECT_EQ(othersThan(QStringLiteral("Email")), before);
    EXPECT_EQ(selectedKey(*p), QStringLiteral("xext_9")) << "shown again after the save";
}

TEST_P(NoCompany, CanBeRetired)
{
    auto p = openShown(PanelKind::External);
    clickNode(*p, QStringLiteral("xext_9"));
    auto *r = static_cast<training::ExternalRecord *>(p->trainerSection());
    StoredCells before = testing_support::storedCells(*conn, QStringLiteral("tblTrainersExternal"));
    clickButton(r->button());   // Edit
    QTest::mouseClick(r->inactiveBox(), Qt::LeftButton, {}, QPoint(6, r->inactiveBox()->height() / 2));
    ASSERT_TRUE(r->inactiveBox()->isChecked());
    r->activeTo()->setFocus();
    r->activeTo()->setCursorPosition(0);
    QTest::keyClicks(r->activeTo(), QStringLiteral("06/30/2021"));
    clickButton(r->button());   // Save
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(Inactive), quote(ActiveToDate) FROM tblTrainersExternal "
                                  "WHERE TrainerID = 'ext_9'")),
              QStringList{"1|'2021-06-30'"});
    StoredCells after = testing_support::storedCells(*conn, QStringLiteral("tblTrainersExternal"));
    for (StoredCells *c : {&before, &after})
        for (auto &row : *c) {
            row.remove(QStringLiteral("Inactive"));
            row.remove(QStringLiteral("ActiveToDate"));
        }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(StoredForms, NoCompany, ::testing::ValuesIn(kCases), testsupport::CaseName{});

// A trainer of a company keeps its place under it: the node of no company is
// made only for trainers outside every company.
TEST_F(TrainerFixture, NoNodeOfNoCompanyWhereEveryTrainerHasOne)
{
    auto p = open(PanelKind::External);
    EXPECT_FALSE(dump(p->tree()).join('\n').contains(QStringLiteral("(No company)")));
}

} // namespace
