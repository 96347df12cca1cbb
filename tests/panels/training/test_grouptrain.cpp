// Training by group: the first display, the trainers offered per procedure
// type, moving employees in and out, and the group save (one new group
// number, all or nothing, employees credited by id).
#include "trainingfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"
#include "tests/support/otherprogram.h"

#include "data/dates.h"
#include "kit/keyedlistview.h"
#include "kit/shared.h"
#include "panels/training/grouptrain.h"
#include "platform/maskededit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace {

using training::GroupTrain;

class GroupTrainTest : public SeededPanelFixture<GroupTrain> {
protected:
    void choose(const QString &title)
    {
        const auto found = panel.procedureList()->findItems(title + QLatin1Char(' '), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        panel.procedureList()->setCurrentItem(found.first());
    }

    QStringList texts(QWidget *list) const
    {
        QStringList out;
        for (int i = 0; i < kit::lists::count(list); ++i) out << kit::lists::text(list, i).trimmed();
        return out;
    }

    // Picks the employees listed under these texts as a person does (a click
    // on the first, Ctrl clicks on the others) and moves them in.
    void moveIn(const QStringList &names)
    {
        if (!panel.isVisible()) testing_support::showForClicks(&panel);
        keyed::ListView *list = panel.employeeList();
        list->clearSelection();
        Qt::KeyboardModifiers keys;
        for (int i = 0; i < list->count(); ++i) {
            if (!names.contains(list->text(i).trimmed())) continue;
            testing_support::clickRow(list, i, keys);
            keys = Qt::ControlModifier;
        }
        panel.employeeClicked();
        panel.moveIn();
    }

    QStringList gridRows() const
    {
        QStringList out;
        for (int r = 0; r < panel.grid()->rowCount(); ++r)
            out << panel.grid()->item(r, 0)->text().trimmed() + QLatin1Char('|') + panel.grid()->item(r, 1)->text()
                       + QLatin1Char('|') + panel.grid()->item(r, 2)->text();
        return out;
    }

    QStringList groupRecords()
    {
        return rows(QStringLiteral("SELECT EmployeeID, ProcedureID, TrainerID, CertifiedDate, Certified, Comment, "
                                   "Selected, Printed, IssuingAuthority, GroupId, RenewalDate FROM tblTrainingDetail "
                                   "WHERE TrainingDetailID > 8 ORDER BY EmployeeID"));
    }

};

TEST_F(GroupTrainTest, FirstDisplayAndAProcedureChoice)
{
    load();
    EXPECT_EQ(texts(panel.procedureList()),
              (QStringList{"Fire Safety", "Forklift", "Lonely Course", "O'Brien's Video", "Odd Period"}));
    EXPECT_EQ(panel.procedureList()->currentRow(), -1);
    EXPECT_EQ(panel.qualified()->currentText(), QStringLiteral("Yes"));
    EXPECT_EQ(panel.dateQualified()->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_FALSE(panel.trainer()->isEnabled());
    EXPECT_FALSE(panel.saveButton()->isEnabled());
    EXPECT_TRUE(panel.reportsButton()->isEnabled());

    panel.procedureSearch()->setText(QStringLiteral("fo"));   // the search loads as it goes
    EXPECT_EQ(panel.procedureId(), QStringLiteral("P2"));
    EXPECT_EQ(panel.trainingType()->text(), QStringLiteral("External"));
    EXPECT_TRUE(panel.employeeList()->isEnabled());
    EXPECT_EQ(texts(panel.employeeList()),
              (QStringList{"Adams, Ann B", "Adams, Ann B", "Baker, Bob", "Noneman, Ned N"}));
    panel.dateQualified()->setText(QStringLiteral("01/31/2004"));
    panel.dateLeft();
    EXPECT_EQ(panel.renewalDate(), QStringLiteral("01/31/2006"));
}

TEST_F(GroupTrainTest, TrainersOfferedByTheProcedureType)
{
    load();
    struct Case {
        const char *procedure;
        QStringList trainers;
        QStringList boxes;
    };
    const Case cases[] = {
        {"Fire Safety", {"Baker, Bob"}, {}},   // internal only, active trainer and employee
        {"Forklift", {"Zed, Zoe Q"}, {}},       // external only, active
        {"O'Brien's Video", {"Safety Video", "Old Course"}, {}},
        {"Lonely Course", {}, {"No Trainers are assigned to this procedure"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        seam.clear();
        choose(QString::fromLatin1(c.procedure));
        EXPECT_EQ(texts(panel.trainer()), c.trainers);
        EXPECT_EQ(panel.trainer()->currentIndex(), -1);
        EXPECT_EQ(seam.prompts(), c.boxes);
        EXPECT_EQ(panel.isInitialized(), !c.trainers.isEmpty());
    }
}

TEST_F(GroupTrainTest, SaveWritesTheGroupUnderTheNextGroupNumber)
{
    exec(QStringLiteral("UPDATE tblTrainingDetail SET GroupId = 41 WHERE TrainingDetailID = 8"));
    load();
    choose(QStringLiteral("Fire Safety"));
    panel.trainer()->setCurrentIndex(0);
    panel.dateQualified()->setText(QStringLiteral("03/15/2004"));
    panel.dateLeft();
    panel.qualified()->setCurrentText(QStringLiteral("No"));
    panel.comment()->setPlainText(QStringLiteral("  didn't pass  "));
    moveIn({QStringLiteral("Baker, Bob")});
    panel.qualified()->setCurrentText(QStringLiteral("Yes"));
    panel.comment()->setPlainText(QString());
    moveIn({QStringLiteral("Adams, Ann B")});   // two employees of one name
    EXPECT_EQ(gridRows(), (QStringList{"Adams, Ann B|Yes|", "Adams, Ann B|Yes|", "Baker, Bob|No|  didn't pass  "}));
    EXPECT_TRUE(panel.saveButton()->isEnabled());
    EXPECT_FALSE(panel.reportsButton()->isEnabled());
    EXPECT_TRUE(panel.getChanged());
    // Changed afterwards without leaving the field: the save follows it.
    panel.dateQualified()->setText(QStringLiteral("01/10/2004"));
    panel.clickSave();
    EXPECT_EQ(groupRecords(), (QStringList{
                                  "E1|P1|E2|2004-01-10|1||0|0|<null>|42|2005-01-10",
                                  "E2|P1|E2|2004-01-10|0|didn't pass  |0|0|<null>|42|2005-01-10",
                                  "E5|P1|E2|2004-01-10|1||0|0|<null>|42|2005-01-10",
                              }));
    EXPECT_FALSE(panel.isChanged());
    EXPECT_EQ(panel.grid()->rowCount(), 0);
    EXPECT_EQ(panel.procedureList()->currentRow(), -1);

    // The next group gets the next number.
    choose(QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    moveIn({QStringLiteral("Baker, Bob")});
    panel.clickSave();
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(GroupId) FROM tblTrainingDetail")).toInt(), 43);
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// A procedure whose details another program holds locked cannot be read:
// no trainer can be chosen and no group saved for it until a read succeeds.
TEST_F(GroupTrainTest, AFailedReadOfTheProcedureSavesNoGroup)
{
    testing_support::OtherProgram::dontWait(*conn);
    load();
    const QString before = dump(QStringLiteral("tblTrainingDetail"));
    {
        testing_support::OtherProgram other(path);
        ASSERT_TRUE(other.lock());
        seam.clear();
        choose(QStringLiteral("Fire Safety"));
        EXPECT_FALSE(seam.boxes.isEmpty());   // the read failure, reported
    }
    EXPECT_EQ(panel.trainer()->count(), 0);
    EXPECT_FALSE(panel.saveButton()->isEnabled());
    panel.dateQualified()->setText(QStringLiteral("03/15/2004"));
    panel.dateLeft();
    moveIn({QStringLiteral("Baker, Bob")});
    panel.clickSave();
    EXPECT_EQ(dump(QStringLiteral("tblTrainingDetail")), before);
    seam.clear();
    seam.answer(platform::vbNo);   // the date typed is asked about
    choose(QStringLiteral("Forklift"));
    choose(QStringLiteral("Fire Safety"));
    EXPECT_GT(panel.trainer()->count(), 0);
    EXPECT_EQ(seam.prompts(), QStringList{"Update Changes?"});
}

TEST_F(GroupTrainTest, TheGroupNumberIsReadAtTheEndOfAnIndex)
{
    // The statement the save runs, as the planner takes it: one step down an
    // index, not a pass over every training record.
    const QStringList plan = rows(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT MAX(GroupId) FROM tblTrainingDetail WHERE GroupId < ''"));
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("idxTrainingGroup")))
        << plan.join(QLatin1Char('\n')).toStdString();
}

// Group numbers as another tool left them: sqlite3's .import writes '' for
// an empty cell into the INTEGER column, and text sorts above every number.
// The next group is one past the largest number stored as a number, so it
// never shares a number with a stored group.
struct GroupNumberCase {
    const char *name;
    const char *stored;   // GroupId values of records 1, 2, 3, as sqlite3 stores them
    const char *next;     // the new group's number as stored; "" when refused
};

class GroupNumbers : public GroupTrainTest, public ::testing::WithParamInterface<GroupNumberCase> {};

TEST_P(GroupNumbers, TheNextGroupIsOnePastTheLargestNumber)
{
    const GroupNumberCase &c = GetParam();
    const QStringList values = QString::fromLatin1(c.stored).split(QLatin1Char(','));
    for (int i = 0; i < values.size(); ++i)
        exec(QStringLiteral("UPDATE tblTrainingDetail SET GroupId = %1 WHERE TrainingDetailID = %2")
                 .arg(values.at(i))
                 .arg(i + 1));
    const QString before = dump(QStringLiteral("tblTrainingDetail"));
    load();
    ASSERT_TRUE(testing_support::showForClicks(&panel));
    choose(QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    moveIn({QStringLiteral("Baker, Bob"), QStringLiteral("Noneman, Ned N")});
    seam.clear();
    QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
    if (!*c.next) {
        EXPECT_EQ(seam.prompts(),
                  QStringList{"No group number is left after the largest one stored, so the group was not saved."});
        EXPECT_EQ(dump(QStringLiteral("tblTrainingDetail")), before);
        EXPECT_TRUE(panel.getChanged());
        return;
    }
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT EmployeeID, quote(GroupId) FROM tblTrainingDetail WHERE TrainingDetailID > 8 "
                                  "ORDER BY EmployeeID")),
              (QStringList{QStringLiteral("E2|") + QString::fromLatin1(c.next),
                           QStringLiteral("E4|") + QString::fromLatin1(c.next)}));
    // The group shares its number with no stored record; those stay as they were.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblTrainingDetail WHERE GroupId = ") + QString::fromLatin1(c.next))
                  .toInt(),
              2);
    EXPECT_EQ(rows(QStringLiteral("SELECT quote(GroupId) FROM tblTrainingDetail WHERE TrainingDetailID <= 3 "
                                  "ORDER BY TrainingDetailID")),
              rows(QStringLiteral("SELECT quote(%1), quote(%2), quote(%3)").arg(values.value(0), values.value(1),
                                                                                values.value(2)))
                  .value(0)
                  .split(QLatin1Char('|')));
}

INSTANTIATE_TEST_SUITE_P(OlderFiles, GroupNumbers, ::testing::Values(
    GroupNumberCase{"NoGroupYet", "NULL,NULL,NULL", "1"},
    GroupNumberCase{"EmptyCellAboveAGroup", "1,'',NULL", "2"},
    GroupNumberCase{"OnlyEmptyCells", "'','',NULL", "1"},
    GroupNumberCase{"TextAboveNumbers", "5,'9x',41", "42"},
    GroupNumberCase{"BytesAboveNumbers", "2,X'39',NULL", "3"},
    GroupNumberCase{"AFraction", "3,7.5,''", "8"},
    GroupNumberCase{"Negative", "-5,'',NULL", "-4"},
    GroupNumberCase{"BeyondAnInt", "4000000000,'',1", "4000000001"},
    GroupNumberCase{"TheLastNumber", "9223372036854775807,1,''", ""}),
    testsupport::CaseName());

TEST_F(GroupTrainTest, AFailedSaveWritesNothingAndKeepsTheGroup)
{
    exec(QStringLiteral("CREATE TRIGGER refuseBaker BEFORE INSERT ON tblTrainingDetail WHEN NEW.EmployeeID = 'E2' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    load();
    choose(QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    moveIn({QStringLiteral("Adams, Ann B"), QStringLiteral("Baker, Bob")});
    panel.clickSave();
    EXPECT_FALSE(seam.boxes.isEmpty());   // the database's refusal is reported
    EXPECT_TRUE(groupRecords().isEmpty());
    EXPECT_EQ(gridRows().size(), 3);
    EXPECT_TRUE(panel.getChanged());
    EXPECT_TRUE(panel.saveButton()->isEnabled());
    // The retry after the cause is gone writes the whole group.
    exec(QStringLiteral("DROP TRIGGER refuseBaker"));
    panel.clickSave();
    EXPECT_EQ(groupRecords().size(), 3);
}

// The procedure or an employee of the group removed by another program while
// the group was put together: their records would show in no tree, so none
// of the group is written, it is said, and the group stays for another try.
TEST_F(GroupTrainTest, AGroupWithAProcedureOrEmployeeRemovedMeanwhileWritesNothing)
{
    struct Case {
        const char *removal, *message;
    };
    const Case cases[] = {
        {"DELETE FROM tblProcedure WHERE ProcedureID = 'P2'",
         "This procedure was removed elsewhere, so the group was not saved."},
        {"DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E2'",
         "The employee \"Baker, Bob\" was removed elsewhere, so the group was not saved."},
    };
    load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removal);
        choose(QStringLiteral("Forklift"));
        panel.trainer()->setCurrentIndex(0);
        moveIn({QStringLiteral("Adams, Ann B"), QStringLiteral("Baker, Bob")});
        ASSERT_EQ(gridRows().size(), 3);
        exec(QString::fromLatin1(c.removal));
        seam.clear();
        QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(groupRecords().isEmpty());
        EXPECT_EQ(gridRows().size(), 3);
        EXPECT_TRUE(panel.getChanged());
        EXPECT_TRUE(panel.saveButton()->isEnabled());
        // Put back for the next case; the entry is left as a person would.
        exec(QStringLiteral("INSERT OR IGNORE INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal) "
                            "VALUES ('P2', 'Forklift', 'E', 24)"));
        seam.answer(platform::vbNo);   // "Update Changes?"
        choose(QStringLiteral("Fire Safety"));
    }
}

TEST_F(GroupTrainTest, SaveRefusesAMissingTrainerOrDate)
{
    load();
    struct Case {
        const char *name;
        int trainer;
        const char *date;
        const char *message;
    };
    const Case cases[] = {
        {"no trainer", -1, "03/15/2004", " You need to select a trainer for the group before saving."},
        {"bare date", 0, "__/__/____", "The Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
        {"partial date", 0, "03/__/2004", "The Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
    };
    choose(QStringLiteral("Forklift"));
    moveIn({QStringLiteral("Baker, Bob")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seam.clear();
        panel.trainer()->setCurrentIndex(c.trainer);
        panel.dateQualified()->setText(QString::fromLatin1(c.date));
        panel.clickSave();
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(groupRecords().isEmpty());
        EXPECT_TRUE(panel.getChanged());
    }
}

// A date typed for the whole group: an impossible one is refused when the
// field is left, the focus stays on it and no save stores a date for it; the
// edges of the calendar are stored as typed, their renewal within 9999.
struct GroupDateCase {
    const char *name;
    const char *typed;
    const char *stored;   // CertifiedDate|RenewalDate, "" when refused
};

class GroupDates : public GroupTrainTest, public ::testing::WithParamInterface<GroupDateCase> {};

TEST_P(GroupDates, ImpossibleDateIsRefusedNeverReplaced)
{
    const GroupDateCase &c = GetParam();
    const QString invalid = QStringLiteral("The Date is invalid.  Enter a valid date using the MM/DD/YYYY format.");
    load();
    panel.resize(900, 600);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    choose(QStringLiteral("Fire Safety"));   // renewed every 12 months
    panel.trainer()->setCurrentIndex(0);
    moveIn({QStringLiteral("Baker, Bob")});
    QLineEdit *date = panel.dateQualified();
    date->setFocus();
    date->setText(QString::fromLatin1(c.typed));
    QTest::keyClick(date, Qt::Key_Tab);
    const bool refused = !*c.stored;
    EXPECT_EQ(seam.prompts(), refused ? QStringList{invalid} : QStringList{});
    if (refused) {
        EXPECT_TRUE(date->hasFocus()) << "the focus stays on the date";
        EXPECT_NE(date->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(date->text(), QString::fromLatin1(c.typed)) << "what was typed stays";
        QCoreApplication::processEvents();
        EXPECT_EQ(date->selectedText(), QString::fromLatin1(c.typed)) << "selected, for the correction";
    }
    seam.clear();
    QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
    const QStringList stored = rows(QStringLiteral("SELECT CertifiedDate, RenewalDate FROM tblTrainingDetail "
                                                   "WHERE TrainingDetailID > 8"));
    if (refused) {
        EXPECT_EQ(seam.prompts(), QStringList{invalid});
        EXPECT_TRUE(stored.isEmpty()) << stored.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(panel.getChanged());
    } else {
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored, QStringList{QString::fromLatin1(c.stored)});
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, GroupDates, ::testing::Values(
    GroupDateCase{"ThirtiethOfFebruary", "02/30/2024", ""},
    GroupDateCase{"ThirteenthMonth", "13/01/2024", ""},
    GroupDateCase{"Zeros", "00/00/0000", ""},
    GroupDateCase{"LeapDayOfACommonYear", "02/29/2023", ""},
    GroupDateCase{"LeapDay", "02/29/2024", "2024-02-29|2025-02-28"},
    GroupDateCase{"FirstDay", "01/01/0001", "0001-01-01|0002-01-01"},
    GroupDateCase{"LastDay", "12/31/9999", "9999-12-31|9999-12-31"}),
    testsupport::CaseName());

TEST_F(GroupTrainTest, AnotherProcedureWithAPendingGroupAsks)
{
    load();
    choose(QStringLiteral("Forklift"));
    moveIn({QStringLiteral("Baker, Bob")});
    // Yes without a trainer: the group stays with its procedure.
    seam.answer(platform::vbYes);
    choose(QStringLiteral("Fire Safety"));
    EXPECT_EQ(seam.prompts(), (QStringList{"Update Changes?", " You need to select a trainer for the group before saving."}));
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("Group Training"));
    EXPECT_EQ(panel.procedureList()->currentItem()->text().trimmed(), QStringLiteral("Forklift"));
    EXPECT_EQ(gridRows().size(), 1);
    // No discards the group and loads the new procedure.
    seam.answer(platform::vbNo);
    choose(QStringLiteral("Fire Safety"));
    EXPECT_EQ(panel.procedureId(), QStringLiteral("P1"));
    EXPECT_EQ(gridRows().size(), 0);
    EXPECT_FALSE(panel.isChanged());
}

TEST_F(GroupTrainTest, MovingBackAndAccessOne)
{
    load("1");
    choose(QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    moveIn({QStringLiteral("Baker, Bob")});
    EXPECT_EQ(gridRows().size(), 1);   // still moved, as a double-click does
    EXPECT_FALSE(panel.saveButton()->isEnabled());
    EXPECT_FALSE(panel.getChanged());
    panel.SaveChanges();
    EXPECT_TRUE(groupRecords().isEmpty());
    // Back out: the name returns to the list in its place.
    panel.grid()->selectRow(0);
    panel.moveOut();
    EXPECT_EQ(gridRows().size(), 0);
    EXPECT_EQ(texts(panel.employeeList()),
              (QStringList{"Adams, Ann B", "Adams, Ann B", "Baker, Bob", "Noneman, Ned N"}));
}

// Employees picked by clicks on the list (Ctrl adds or drops one, Shift
// takes a run) go into the group in name order with their own ids, and come
// back into their places in the list, each still with its id.
struct PickCase {
    const char *name;
    QList<QPair<int, Qt::KeyboardModifiers>> clicks;   // list rows, top to bottom
    QStringList group;                                 // "name|id", grid order
};

class GroupPicks : public GroupTrainTest, public ::testing::WithParamInterface<PickCase> {
protected:
    // The list as "name|id" entries.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < panel.employeeList()->count(); ++i)
            out << panel.employeeList()->text(i).trimmed() + QLatin1Char('|')
                       + keyed::keyAt(panel.employeeList(), i).toString();
        return out;
    }
    QStringList grouped() const
    {
        QStringList out;
        for (int r = 0; r < panel.grid()->rowCount(); ++r)
            out << panel.grid()->item(r, 0)->text().trimmed() + QLatin1Char('|')
                       + panel.grid()->item(r, 0)->data(Qt::UserRole).toString();
        return out;
    }
};

TEST_P(GroupPicks, ClicksPickTheGroupAndMovesKeepOrderAndIds)
{
    const PickCase &c = GetParam();
    load();
    ASSERT_TRUE(testing_support::showForClicks(&panel));
    choose(QStringLiteral("Forklift"));
    const QStringList before = listed();
    ASSERT_EQ(before, (QStringList{"Adams, Ann B|E1", "Adams, Ann B|E5", "Baker, Bob|E2", "Noneman, Ned N|E4"}));
    for (const auto &[row, keys] : c.clicks) testing_support::clickRow(panel.employeeList(), row, keys);
    ASSERT_TRUE(panel.addEmployee()->isEnabled());
    QTest::mouseClick(panel.addEmployee(), Qt::LeftButton);
    EXPECT_EQ(grouped(), c.group);
    QStringList left = before;
    for (const QString &e : c.group) left.removeOne(e);
    EXPECT_EQ(listed(), left);
    EXPECT_TRUE(panel.getChanged());

    // Back out: a click on the first grid row, a Shift click on the last, "<".
    testing_support::clickRow(panel.grid(), 0);
    if (panel.grid()->rowCount() > 1)
        testing_support::clickRow(panel.grid(), panel.grid()->rowCount() - 1, Qt::ShiftModifier);
    ASSERT_TRUE(panel.removeEmployee()->isEnabled());
    QTest::mouseClick(panel.removeEmployee(), Qt::LeftButton);
    EXPECT_EQ(panel.grid()->rowCount(), 0);
    EXPECT_EQ(texts(panel.employeeList()), (QStringList{"Adams, Ann B", "Adams, Ann B", "Baker, Bob", "Noneman, Ned N"}));
    // Entries of one name look alike: their order among themselves is
    // free, their ids are not.
    QStringList back = listed();
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, before);
}

INSTANTIATE_TEST_SUITE_P(Clicks, GroupPicks, ::testing::Values(
    PickCase{"OneClick", {{2, {}}}, {"Baker, Bob|E2"}},
    PickCase{"ALaterClickReplacesThePick", {{2, {}}, {3, {}}}, {"Noneman, Ned N|E4"}},
    PickCase{"CtrlAddsOne", {{3, {}}, {0, Qt::ControlModifier}}, {"Adams, Ann B|E1", "Noneman, Ned N|E4"}},
    PickCase{"ShiftTakesARun", {{0, {}}, {2, Qt::ShiftModifier}},
             {"Adams, Ann B|E5", "Adams, Ann B|E1", "Baker, Bob|E2"}},
    PickCase{"CtrlDropsOneOfARun", {{0, {}}, {3, Qt::ShiftModifier}, {2, Qt::ControlModifier}},
             {"Adams, Ann B|E5", "Adams, Ann B|E1", "Noneman, Ned N|E4"}}),
    testsupport::CaseName());

// Names the database orders otherwise than the list does (a character
// beyond the first 65,536 against a full-width one): each entry still
// credits its own employee.
TEST_F(GroupTrainTest, EachEntryCreditsItsOwnEmployeeWhereTheListSortsOtherwise)
{
    exec(QString::fromUtf8("INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
                           "VALUES ('E6', '\xF0\xA0\xAE\xB7\xE7\x94\xB0', 'Taro', 'K', 0), "
                           "('E7', '\xEF\xBD\xB6\xEF\xBE\x84\xEF\xBD\xB3', 'Jiro', 'M', 0)"));
    const QString yoshida = QString::fromUtf8("\xF0\xA0\xAE\xB7\xE7\x94\xB0, Taro K");
    load();
    ASSERT_TRUE(testing_support::showForClicks(&panel));
    choose(QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    int row = -1;
    for (int i = 0; i < kit::lists::count(panel.employeeList()); ++i)
        if (kit::lists::text(panel.employeeList(), i).trimmed() == yoshida) row = i;
    ASSERT_GE(row, 0);
    testing_support::clickRow(panel.employeeList(), row);
    QTest::mouseClick(panel.addEmployee(), Qt::LeftButton);
    seam.clear();
    QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT EmployeeID FROM tblTrainingDetail WHERE GroupId IS NOT NULL")),
              QStringList{"E6"});
}

TEST_F(GroupTrainTest, AfterARefusedSaveTheProcedureSavedIsTheOneHighlighted)
{
    load();
    panel.resize(1100, 700);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    choose(QStringLiteral("Forklift"));
    testing_support::clickRow(panel.employeeList(), 0);
    panel.moveIn();
    ASSERT_TRUE(panel.getChanged());
    seam.clear();
    seam.answer(platform::vbYes);   // "Update Changes?", then refused: no trainer
    const auto fire = panel.procedureList()->findItems(QStringLiteral("Fire Safety "), Qt::MatchExactly);
    ASSERT_EQ(fire.size(), 1);
    panel.procedureList()->scrollToItem(fire.first());
    QTest::mouseClick(panel.procedureList()->viewport(), Qt::LeftButton, {},
                      panel.procedureList()->visualItemRect(fire.first()).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.prompts(),
              (QStringList{"Update Changes?", " You need to select a trainer for the group before saving."}));
    QStringList selected;
    for (QListWidgetItem *i : panel.procedureList()->selectedItems()) selected << i->text().trimmed();
    EXPECT_EQ(selected, QStringList{"Forklift"});
    EXPECT_EQ(panel.procedureList()->currentItem()->text().trimmed(), QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT ProcedureID FROM tblTrainingDetail WHERE GroupId IS NOT NULL")),
              QStringList{"P2"});
}

TEST_F(GroupTrainTest, APeriodOfNoMonthsStoresNoRenewalDate)
{
    load();
    choose(QStringLiteral("O'Brien's Video"));
    panel.trainer()->setCurrentIndex(0);
    ASSERT_TRUE(testing_support::showForClicks(&panel));
    testing_support::clickRow(panel.employeeList(), 0);
    panel.moveIn();
    panel.clickSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT RenewalDate FROM tblTrainingDetail WHERE ProcedureID = 'P3'")),
              QStringList{"<null>"});
}

} // namespace

namespace {

// Employees keyed by bytes that are not UTF-8 (a Windows-encoded import, as
// the sqlite3 client leaves it): both show as "E?1", yet each is credited by
// his own key to the byte.
TEST_F(GroupTrainTest, EmployeesKeyedByBytesThatAreNotUtf8AreCreditedByTheirOwnKeys)
{
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) VALUES "
                        "(CAST(X'45FC31' AS TEXT), 'Uhl', 'Ulf', NULL, 0), "
                        "(CAST(X'45FD31' AS TEXT), 'Voss', 'Vic', NULL, 0)"));
    load();
    choose(QStringLiteral("Forklift"));
    panel.trainer()->setCurrentIndex(0);
    panel.dateQualified()->setText(QStringLiteral("03/15/2004"));
    panel.dateLeft();
    moveIn({QStringLiteral("Uhl, Ulf"), QStringLiteral("Voss, Vic"), QStringLiteral("Baker, Bob")});
    ASSERT_EQ(panel.grid()->rowCount(), 3);
    panel.clickSave();
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT typeof(EmployeeID) || ':' || hex(EmployeeID) FROM tblTrainingDetail "
                                  "WHERE TrainingDetailID > 8 ORDER BY hex(EmployeeID)")),
              (QStringList{"text:4532", "text:45FC31", "text:45FD31"}));
    EXPECT_FALSE(panel.isChanged());
}

} // namespace
