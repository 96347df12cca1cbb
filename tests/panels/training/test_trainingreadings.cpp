// Training against rows as an older release or the sqlite3 client stores
// them: an employee whose middle name is null and whose Inactive is text, a
// record whose Certified is text. The tree, the By Group list and the record
// frame read them the one way, and an edit of the comment leaves Certified as
// stored.
#include "trainingfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"
#include "tests/support/queryrows.h"

#include "kit/keyedlistview.h"
#include "kit/shared.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

struct InactiveCase {
    const char *name;
    const char *literal;   // as the sqlite3 client writes it
    bool inactive;
};

// T1: "Tee, Amy" with a null middle name, one record, Inactive as stored.
void addT1(const std::function<void(const QString &)> &exec, const char *inactive)
{
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
                          "VALUES ('T1', 'Tee', 'Amy', NULL, %1)").arg(QString::fromLatin1(inactive)));
    exec(QStringLiteral("INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, "
                          "CertifiedDate, Certified) VALUES (20, 'P1', 'T1', 'E2', '2004-03-15', 1)"));
}

QString topText(QTreeWidget *tree, const QString &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return tree->topLevelItem(i)->text(0);
    return QStringLiteral("<not listed>");
}

class TreeInactive : public SeededPanelFixture<training::EmpTrain>, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(TreeInactive, TheTreeListsAndMarksTheEmployeeAsItsInactiveBoxReadsIt)
{
    const InactiveCase &c = GetParam();
    addT1([this](const QString &sql) { exec(sql); }, c.literal);
    load();
    ASSERT_TRUE(testing_support::showForClicks(&panel));
    EXPECT_EQ(topText(panel.tree(), QStringLiteral("xT1")),
              c.inactive ? QStringLiteral("<not listed>") : QStringLiteral("Tee, Amy "));
    QCheckBox *box = panel.showInactive();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    EXPECT_EQ(topText(panel.tree(), QStringLiteral("xT1")),
              c.inactive ? QStringLiteral("Tee, Amy  (Inactive)") : QStringLiteral("Tee, Amy "));
}

class GroupInactive : public SeededPanelFixture<training::GroupTrain>, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(GroupInactive, TheGroupsEmployeeListReadsTheFlagAndTheNameAlike)
{
    const InactiveCase &c = GetParam();
    addT1([this](const QString &sql) { exec(sql); }, c.literal);
    load();
    panel.procedureSearch()->setText(QStringLiteral("fo"));   // Forklift, external trainers
    QStringList texts;
    for (int i = 0; i < kit::lists::count(panel.employeeList()); ++i) texts << kit::lists::text(panel.employeeList(), i);
    EXPECT_EQ(texts.contains(QStringLiteral("Tee, Amy  ")), !c.inactive) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral(""))) << "no entry without a name";
}

const auto kInactiveCases = ::testing::Values(
    InactiveCase{"FalseText", "'False'", false}, InactiveCase{"TrueText", "'True'", true},
    InactiveCase{"Blank", "''", false}, InactiveCase{"MinusOne", "-1", true}, InactiveCase{"Zero", "0", false});
INSTANTIATE_TEST_SUITE_P(Values, TreeInactive, kInactiveCases, testsupport::CaseName());
INSTANTIATE_TEST_SUITE_P(Values, GroupInactive, kInactiveCases, testsupport::CaseName());

struct CertifiedCase {
    const char *name;
    const char *literal;
    const char *shown;
};

class StoredCertified : public SeededPanelFixture<training::EmpTrain>, public ::testing::WithParamInterface<CertifiedCase> {};

// Record 1's Certified as stored: the frame shows it as the reports count
// it, and a new comment is saved with Certified left as it was, to the byte.
TEST_P(StoredCertified, TheFrameShowsItAndAnEditOfTheCommentKeepsIt)
{
    const CertifiedCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblTrainingDetail SET Certified = %1 WHERE TrainingDetailID = 1").arg(QString::fromLatin1(c.literal)));
    load();
    QTreeWidgetItem *employee = nullptr;
    for (int i = 0; i < panel.tree()->topLevelItemCount() && !employee; ++i)
        if (panel.tree()->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String("xE1"))
            employee = panel.tree()->topLevelItem(i);
    ASSERT_TRUE(employee);
    panel.fillEmployee(employee);
    QTreeWidgetItem *record = nullptr;
    for (QTreeWidgetItemIterator it(employee); *it && !record; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("_1")) record = *it;
    ASSERT_TRUE(record);
    panel.tree()->setCurrentItem(record);
    EXPECT_EQ(panel.infoQualified()->text(), QString::fromLatin1(c.shown));

    const auto row = [&] {
        return testing_support::quotedRow(*conn, QStringLiteral("tblTrainingDetail"), QStringLiteral("TrainingDetailID = 1"));
    };
    QStringList before = row();
    seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
    panel.clickEdit();
    ASSERT_TRUE(panel.isEditing());
    EXPECT_EQ(panel.certified()->currentText(), QString::fromLatin1(c.shown));
    panel.infoComment()->setFocus();
    QTest::keyClick(panel.infoComment(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(panel.infoComment(), QStringLiteral(" again"));
    seam.answer(platform::vbYes);
    panel.clickInfoSave();
    QStringList after = row();
    EXPECT_EQ(after.filter(QStringLiteral("Comment=")), QStringList{QStringLiteral("Comment='first again'")});
    for (QStringList *r : {&before, &after})
        r->removeIf([](const QString &col) { return col.startsWith(QLatin1String("Comment=")); });
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCertified, ::testing::Values(
    CertifiedCase{"TrueText", "'True'", "Yes"}, CertifiedCase{"FalseText", "'False'", "No"},
    CertifiedCase{"YesText", "'yes'", "Yes"}, CertifiedCase{"Blank", "''", "No"},
    CertifiedCase{"MinusOne", "-1", "Yes"}, CertifiedCase{"Two", "2", "Yes"}, CertifiedCase{"Zero", "0", "No"}),
    testsupport::CaseName());

} // namespace
