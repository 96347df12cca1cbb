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
#include "platform/maskededit.h"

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

// Record 1's completion date as older releases and other tools leave it: an
// edit of the comment is never refused for it, and neither the date nor the
// stored renewal is judged or worked out again; every other column stays to
// the byte.
struct CompletionCase {
    const char *name;
    const char *completed, *renewal;   // as the sqlite3 client writes them
};

class StoredCompletion : public SeededPanelFixture<training::EmpTrain>,
                         public ::testing::WithParamInterface<CompletionCase> {
protected:
    void showRecordOne()
    {
        load();
        ASSERT_TRUE(testing_support::showForClicks(&panel));
        QTreeWidgetItem *employee = nullptr;
        for (int i = 0; i < panel.tree()->topLevelItemCount() && !employee; ++i)
            if (panel.tree()->topLevelItem(i)->data(0, Qt::UserRole).toString() == QLatin1String("xE1"))
                employee = panel.tree()->topLevelItem(i);
        ASSERT_TRUE(employee);
        panel.tree()->expandItem(employee);
        QTreeWidgetItem *record = nullptr;
        for (QTreeWidgetItemIterator it(employee); *it && !record; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("_1")) record = *it;
        ASSERT_TRUE(record);
        for (QTreeWidgetItem *p = record->parent(); p; p = p->parent()) panel.tree()->expandItem(p);
        panel.tree()->scrollToItem(record);
        QCoreApplication::processEvents();
        QTest::mouseClick(panel.tree()->viewport(), Qt::LeftButton, {}, panel.tree()->visualItemRect(record).center());
        ASSERT_EQ(panel.tree()->currentItem(), record);
        seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
        QTest::mouseClick(panel.editButton(), Qt::LeftButton);
        ASSERT_TRUE(panel.isEditing());
    }
    QStringList row()
    {
        return testing_support::quotedRow(*conn, QStringLiteral("tblTrainingDetail"), QStringLiteral("TrainingDetailID = 1"));
    }
};

TEST_P(StoredCompletion, AnEditOfTheCommentKeepsTheDateAndTheRenewalAsStored)
{
    const CompletionCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblTrainingDetail SET CertifiedDate = %1, RenewalDate = %2 WHERE TrainingDetailID = 1")
             .arg(QString::fromLatin1(c.completed), QString::fromLatin1(c.renewal)));
    QStringList before = row();
    ASSERT_NO_FATAL_FAILURE(showRecordOne());
    // Passing through the date box judges nothing.
    panel.infoDate()->setFocus();
    panel.infoComment()->setFocus();
    QTest::keyClick(panel.infoComment(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(panel.infoComment(), QStringLiteral(" again"));
    seam.answer(platform::vbYes);   // "You are about to save changes ..."
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts().filter(QStringLiteral("Date")), QStringList());
    QStringList after = row();
    EXPECT_EQ(after.filter(QStringLiteral("Comment=")), QStringList{QStringLiteral("Comment='first again'")});
    for (QStringList *r : {&before, &after})
        r->removeIf([](const QString &col) { return col.startsWith(QLatin1String("Comment=")); });
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredCompletion, ::testing::Values(
    CompletionCase{"Null", "NULL", "'2005-03-15'"}, CompletionCase{"Word", "'soon'", "'2005-03-15'"},
    CompletionCase{"Number", "38061", "NULL"}, CompletionCase{"Empty", "''", "'someday'"},
    CompletionCase{"DayFirst", "'15/03/2004'", "'2005-03-15'"}),
    testsupport::CaseName());

// A completion date the user typed that is none is refused at Save, the
// text typed kept on screen, selected; nothing is written.
TEST_F(StoredCompletion, ARefusedCompletionDateKeepsTheTextTyped)
{
    const QStringList before = row();
    ASSERT_NO_FATAL_FAILURE(showRecordOne());
    seam.clear();
    platform::MaskedEdit *date = panel.infoDate();
    date->setFocus();
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("13452004"));
    const QString typed = date->text();
    ASSERT_EQ(typed, QStringLiteral("13/45/2004"));
    // Leaving the box says so once; the text stays, selected.
    QTest::keyClick(date, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.prompts(), QStringList{"The Complete Date is invalid.  Enter a valid date using the MM/DD/YYYY format."});
    EXPECT_EQ(date->text(), typed);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->selectedText(), typed);
    seam.clear();
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    EXPECT_TRUE(seam.prompts().contains(
        QStringLiteral("The Complete Date is invalid.  Enter a valid date using the MM/DD/YYYY format.")))
        << seam.prompts().join('|').toStdString();
    EXPECT_EQ(date->text(), typed);
    EXPECT_EQ(date->selectedText(), typed);
    EXPECT_EQ(row(), before);
    EXPECT_TRUE(panel.isEditing());
}

} // namespace
