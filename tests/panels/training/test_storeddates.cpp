// Training records whose dates another tool stored (month first, day first,
// in words, or no date at all): the tree orders an employee's records by the
// date each reads as, as the reports find the latest, and the record frame
// shows a stored date it cannot read as stored, never working a renewal out
// of it.
#include "trainingfixture.h"
#include "tests/support/casename.h"

#include "panels/training/emptrain.h"
#include "platform/maskededit.h"

#include <QTreeWidget>

namespace {

class StoredDates : public SeededPanelFixture<training::EmpTrain> {
protected:
    QTreeWidgetItem *employee(const char *key)
    {
        for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i)
            if (panel.tree()->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String(key))
                return panel.tree()->topLevelItem(i);
        return nullptr;
    }
    // The record keys under an employee, in the tree's order.
    QStringList records(QTreeWidgetItem *top)
    {
        QStringList keys;
        for (QTreeWidgetItemIterator it(top); *it; ++it) {
            if (*it != top && !(*it)->parent()) break;
            const QString key = (*it)->data(0, Qt::UserRole).toString();
            if (key.startsWith(QLatin1Char('_'))) keys << key;
        }
        return keys;
    }
    void select(QTreeWidgetItem *top, const QString &key)
    {
        for (QTreeWidgetItemIterator it(top); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return panel.tree()->setCurrentItem(*it);
        ADD_FAILURE() << key.toStdString();
    }
};

TEST_F(StoredDates, RecordsAreOrderedByTheDateEachReadsAs)
{
    exec("UPDATE tblTrainingDetail SET CertifiedDate = '12/01/2005' WHERE TrainingDetailID = 2");
    exec("UPDATE tblTrainingDetail SET CertifiedDate = '31 December 2001' WHERE TrainingDetailID = 3");
    load();
    QTreeWidgetItem *e1 = employee("xE1");
    ASSERT_TRUE(e1);
    panel.fillEmployee(e1);
    // Fire Safety: 12/01/2005, 03/15/2004, 12/31/2001; then Forklift.
    EXPECT_EQ(records(e1).join(QLatin1Char(',')), QStringLiteral("_2,_1,_3,_4"));
}

struct FrameCase {
    const char *name;
    const char *completed, *renewal;   // as stored
    const char *shownDate, *shownRenewal;
};

class StoredDatesFrame : public StoredDates, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(StoredDatesFrame, TheFrameShowsStoredDatesAsStored)
{
    const FrameCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblTrainingDetail SET CertifiedDate = %1, RenewalDate = %2 WHERE TrainingDetailID = 1")
             .arg(QString::fromLatin1(c.completed), QString::fromLatin1(c.renewal)));
    load();
    QTreeWidgetItem *e1 = employee("xE1");
    ASSERT_TRUE(e1);
    panel.fillEmployee(e1);
    select(e1, QStringLiteral("_1"));
    EXPECT_EQ(panel.infoDate()->text(), QString::fromUtf8(c.shownDate));
    EXPECT_EQ(panel.infoRenewal()->text(), QString::fromUtf8(c.shownRenewal));
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredDatesFrame,
    ::testing::Values(FrameCase{"DayFirstRenewal", "'2004-03-15'", "'15/03/2005'", "03/15/2004", "03/15/2005"},
                      FrameCase{"WordsComputed", "'15 March 2004'", "NULL", "03/15/2004", "03/15/2005"},
                      FrameCase{"UndatedNotComputed", "'soon'", "NULL", "soon", "__/__/____"},
                      FrameCase{"UnreadableRenewalAsStored", "'2004-03-15'", "'later'", "03/15/2004", "later"}),
    testsupport::CaseName());

} // namespace
