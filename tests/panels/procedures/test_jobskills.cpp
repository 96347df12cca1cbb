// The job-skills panel: which job titles and procedures it lists, moving
// procedures between the lists, and the save of a job title's requirements.
#include "proceduresfixture.h"
#include "tests/support/clicks.h"
#include "tests/support/otherprogram.h"

#include "kit/boundwrite.h"
#include "panels/procedures/jobskillspanel.h"
#include "platform/dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

using procedures::JobSkillsPanel;

namespace {

QStringList texts(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

void select(QListWidget *l, const QStringList &titles)
{
    for (int i = 0; i < l->count(); ++i)
        if (titles.contains(l->item(i)->text().trimmed())) l->item(i)->setSelected(true);
}

class JobSkillsTest : public ProceduresFixture {
protected:
    void SetUp() override
    {
        ProceduresFixture::SetUp();
        exec("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Inactive) VALUES ('P6', 'Cranes', 'I', 0)");
        exec("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Inactive) VALUES ('P7', 'belts', 'I', 0)");
    }

    std::unique_ptr<JobSkillsPanel> load(const QString &perms = QStringLiteral("2"))
    {
        auto p = std::make_unique<JobSkillsPanel>(module);
        p->setPermissions(perms);
        p->setControl();
        return p;
    }
};

TEST_F(JobSkillsTest, ListsActiveJobTitlesAndActiveProcedures)
{
    auto p = load();
    // NONE (the placeholder) and the retired job title are left out.
    EXPECT_EQ(texts(p->jobTitles()), (QStringList{"Clerk ", "Mechanic "}));
    EXPECT_EQ(p->jobTitleIdField()->text(), QStringLiteral("J1"));
    EXPECT_EQ(p->jobTitleField()->text(), QStringLiteral("Clerk"));
    // P4 is retired: in neither list although Clerk requires it.
    EXPECT_EQ(texts(p->inList()), QStringList{"Hearing "});
    EXPECT_EQ(texts(p->notInList()), (QStringList{"belts ", "Cranes ", "Forklift ", "Lockout ", "Welding "}));
}

TEST_F(JobSkillsTest, MovesKeepTitleOrderAndArrowsWorkOnlyWhileEditing)
{
    auto p = load();
    p->inList()->item(0)->setSelected(true);
    EXPECT_FALSE(p->removeButton()->isEnabled());

    p->saveButton()->click();   // Edit
    p->inList()->item(0)->setSelected(true);
    EXPECT_TRUE(p->removeButton()->isEnabled());
    EXPECT_FALSE(p->addButton()->isEnabled());
    select(p->notInList(), {"belts", "Lockout", "Welding"});
    EXPECT_TRUE(p->addButton()->isEnabled());
    EXPECT_TRUE(p->inList()->selectedItems().isEmpty());   // one list holds the selection
    p->addButton()->click();
    EXPECT_EQ(texts(p->inList()), (QStringList{"belts ", "Hearing ", "Lockout ", "Welding "}));
    EXPECT_EQ(texts(p->notInList()), (QStringList{"Cranes ", "Forklift "}));
    EXPECT_TRUE(p->inList()->selectedItems().isEmpty());
    EXPECT_TRUE(p->notInList()->selectedItems().isEmpty());
    EXPECT_FALSE(p->addButton()->isEnabled());
    EXPECT_TRUE(p->getChanged());
}

TEST_F(JobSkillsTest, SaveWritesTheChosenProceduresByIdAndKeepsRetiredOnes)
{
    auto p = load();
    p->saveButton()->click();
    // Renamed after the lists were read, and a title that differs only in case.
    exec("UPDATE tblProcedure SET ProcedureTitle = 'Forklift trucks' WHERE ProcedureID = 'P2'");
    exec("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Inactive) VALUES ('P8', 'BELTS', 'I', 0)");
    select(p->notInList(), {"Forklift", "belts"});
    p->addButton()->click();
    select(p->inList(), {"Hearing"});
    p->removeButton()->click();
    p->saveButton()->click();
    ASSERT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(requirements("J1"), (QStringList{"P2", "P4", "P7"}));
    EXPECT_EQ(requirements("J2"), QStringList{"P2"});
    EXPECT_FALSE(p->getChanged());
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
}

// Another program acts between the moves and the save: a requirement is
// never stored beside a procedure or job title that is gone, and a move that
// no longer matches what is stored is refused. Nothing is written, the user
// is told, and the moves stay on screen.
struct StaleMove {
    const char *name;
    QStringList add, remove;   // titles moved in and out
    const char *elsewhere;
};

void PrintTo(const StaleMove &c, std::ostream *os) { *os << c.name; }

const StaleMove kStaleMoves[] = {
    {"AddedProcedureRemoved", {"Cranes"}, {}, "DELETE FROM tblProcedure WHERE ProcedureID = 'P6'"},
    {"JobTitleRemoved", {"Cranes"}, {}, "DELETE FROM tblJobTitle WHERE JobTitleID = 'J1'"},
    {"JobTitleRemovedWhileOnlyRemoving", {}, {"Hearing"}, "DELETE FROM tblJobTitle WHERE JobTitleID = 'J1'"},
    {"AddedRequirementAddedElsewhere", {"Cranes"}, {}, "INSERT INTO tblJobRequirements VALUES ('J1', 'P6')"},
    {"RemovedRequirementRemovedElsewhere", {"belts"}, {"Hearing"},
     "DELETE FROM tblJobRequirements WHERE JobTitleID = 'J1' AND ProcedureID = 'P3'"},
};

class StaleMoves : public JobSkillsTest, public ::testing::WithParamInterface<StaleMove> {};

TEST_P(StaleMoves, AreRefusedAndWriteNothing)
{
    const StaleMove &c = GetParam();
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    select(p->notInList(), c.add);
    if (!c.add.isEmpty()) QTest::mouseClick(p->addButton(), Qt::LeftButton);
    select(p->inList(), c.remove);
    if (!c.remove.isEmpty()) QTest::mouseClick(p->removeButton(), Qt::LeftButton);
    const QStringList shown = texts(p->inList());
    {
        testing_support::OtherProgram another(path);
        ASSERT_TRUE(another.write(QString::fromLatin1(c.elsewhere)));
    }
    const QString before = dump(QStringLiteral("tblJobRequirements"));
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_EQ(dump(QStringLiteral("tblJobRequirements")), before);
    EXPECT_TRUE(p->getChanged());
    EXPECT_EQ(texts(p->inList()), shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleMoves, ::testing::ValuesIn(kStaleMoves),
                         [](const ::testing::TestParamInfo<StaleMove> &i) { return std::string(i.param.name); });

TEST_F(JobSkillsTest, FailedInsertLeavesTheOldRequirements)
{
    exec("CREATE TRIGGER refuseP6 BEFORE INSERT ON tblJobRequirements WHEN NEW.ProcedureID = 'P6' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto p = load();
    p->saveButton()->click();
    select(p->notInList(), {"belts", "Cranes"});
    p->addButton()->click();
    select(p->inList(), {"Hearing"});
    p->removeButton()->click();
    p->saveButton()->click();
    EXPECT_FALSE(seam.boxes.isEmpty());   // the database's refusal is reported
    EXPECT_EQ(requirements("J1"), (QStringList{"P3", "P4"}));
    EXPECT_TRUE(p->getChanged());         // the moves are still on screen
    EXPECT_EQ(texts(p->inList()), (QStringList{"belts ", "Cranes "}));
}

TEST_F(JobSkillsTest, AnotherJobTitleAsksUpdateChanges)
{
    auto p = load();
    // A double click moves even while the panel reads "Edit".
    p->notInList()->item(0)->setSelected(true);
    emit p->notInList()->itemDoubleClicked(p->notInList()->item(0));
    EXPECT_EQ(texts(p->inList()), (QStringList{"belts ", "Hearing "}));
    EXPECT_TRUE(p->getChanged());

    seam.answer(platform::vbNo);
    p->jobTitles()->setCurrentRow(1);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].prompt, QStringLiteral("Update Changes?"));
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("Job Skill"));
    EXPECT_EQ(p->jobTitleIdField()->text(), QStringLiteral("J2"));
    EXPECT_EQ(requirements("J1"), (QStringList{"P3", "P4"}));

    p->notInList()->item(0)->setSelected(true);
    emit p->notInList()->itemDoubleClicked(p->notInList()->item(0));
    seam.answer(platform::vbYes);
    p->searchBox()->setText(QStringLiteral("cl"));   // a pick by the search box asks the same
    EXPECT_EQ(requirements("J2"), (QStringList{"P2", "P7"}));
    EXPECT_EQ(p->jobTitleIdField()->text(), QStringLiteral("J1"));   // the first job title after the reload
}

TEST_F(JobSkillsTest, ReadersCannotChangeRequirements)
{
    auto p = load(QStringLiteral("1"));
    EXPECT_FALSE(p->saveButton()->isEnabled());
    p->notInList()->item(0)->setSelected(true);
    emit p->notInList()->itemDoubleClicked(p->notInList()->item(0));
    EXPECT_FALSE(p->getChanged());
}

TEST_F(JobSkillsTest, NoJobTitlesLeavesThePanelUnloaded)
{
    exec("UPDATE tblJobTitle SET Inactive = 1");
    auto p = load();
    EXPECT_FALSE(p->section()->isLoaded());
    EXPECT_FALSE(p->saveButton()->isEnabled());
    exec("UPDATE tblJobTitle SET Inactive = 0 WHERE JobTitleID = 'J2'");
    p->setControl();
    EXPECT_EQ(p->jobTitleIdField()->text(), QStringLiteral("J2"));
}

} // namespace

// Requirements are written under the job title's key as stored, whatever
// its box shows (a key longer than the box, blanks around it).
TEST_F(JobSkillsTest, RequirementsAreSavedUnderTheKeyAsStored)
{
    for (const QString &key : {QStringLiteral("J-LONG-KEY-99"), QStringLiteral(" J4 ")}) {
        SCOPED_TRACE(key.toStdString());
        exec("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES (?, 'Aardvark keeper', 0)", {key});
        auto p = load();
        ASSERT_TRUE(testing_support::showForClicks(p.get()));
        ASSERT_EQ(keyed::currentKey(p->jobTitles()).toString(), key);   // first by title
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        select(p->notInList(), {"Hearing"});
        QTest::mouseClick(p->addButton(), Qt::LeftButton);
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
        EXPECT_EQ(requirements(key), QStringList{"P3"});
        EXPECT_EQ(value("SELECT count(*) FROM tblJobRequirements").toInt(), 4);
        exec("DELETE FROM tblJobRequirements WHERE JobTitleID = ?", {key});
        exec("DELETE FROM tblJobTitle WHERE JobTitleID = ?", {key});
    }
}

// Both lists show each procedure as it would alone: a title far wider than
// the list moved in (clicked, then "<") gives the list its horizontal scroll
// bar and whole row, as in a list that measures every entry.
TEST_F(JobSkillsTest, AWideTitleMovedInShowsAsInAListMeasuringEachEntry)
{
    const QString wide = QStringLiteral("Confined space entry ") + QString(200, QLatin1Char('W'));
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Inactive) VALUES ('P8', ?, 'I', 0)"),
         {wide});
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    QListWidget *in = p->inList();
    EXPECT_TRUE(in->uniformItemSizes()) << "short titles are measured once for all";

    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    ASSERT_TRUE(testing_support::clickKey(p->notInList(), QStringLiteral("P8")));
    QTest::mouseClick(p->addButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(texts(in), (QStringList{wide + ' ', "Hearing "}));

    QListWidget measured;
    measured.setFont(in->font());
    measured.addItems(texts(in));
    measured.resize(in->size());
    measured.show();
    QCoreApplication::processEvents();
    for (int row = 0; row < in->count(); ++row)
        EXPECT_EQ(in->visualItemRect(in->item(row)).size(), measured.visualItemRect(measured.item(row)).size()) << row;
    EXPECT_EQ(in->horizontalScrollBar()->maximum(), measured.horizontalScrollBar()->maximum());
    EXPECT_GT(in->horizontalScrollBar()->maximum(), 0);
}
