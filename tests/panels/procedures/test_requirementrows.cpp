// Job title requirements as older files and other tools leave them: a
// requirement stored twice shows twice, and removing one entry removes that
// one row; a job title whose key holds a byte that is not UTF-8 lists and
// saves its own requirements. Every row the user did not touch stays to the byte.
#include "proceduresfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"
#include "tests/support/storedcells.h"

#include "panels/procedures/jobskillspanel.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

using procedures::JobSkillsPanel;
using testing_support::StoredCells;

namespace {

struct Case {
    const char *name;
    const char *extra;       // rows as the file holds them besides the fixture's
    const char *jobTitle;    // the entry clicked in the job title list
    QStringList shown;       // InList as read
    QList<int> removed;      // InList rows clicked (Ctrl held after the first) and moved out
    QStringList added;       // NotInList titles moved in afterwards
    QStringList removedRows; // the requirement rows gone, as "job|procedure" hex of the rows read
    QStringList newRows;     // the rows written, as typeof:hex of job and procedure
};

class RequirementRows : public ProceduresFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ProceduresFixture::SetUp();
        // A job title whose key is 'J' and the byte 0xFC, as an import leaves it.
        exec("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES (CAST(X'4AFC' AS TEXT), 'Pruefer', 0)");
    }
};

int rowOf(QListWidget *l, const QString &text)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().trimmed() == text) return i;
    return -1;
}

QStringList texts(QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text().trimmed();
    return out;
}

TEST_P(RequirementRows, EachEntryActsOnItsOwnRow)
{
    const Case &c = GetParam();
    if (*c.extra) exec(QString::fromLatin1(c.extra));
    const StoredCells before = testing_support::storedCells(*conn, "tblJobRequirements");

    auto p = std::make_unique<JobSkillsPanel>(module);
    p->setPermissions(QStringLiteral("2"));
    p->setControl();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    const int job = rowOf(p->jobTitles(), QString::fromUtf8(c.jobTitle));
    ASSERT_GE(job, 0);
    testing_support::clickRow(p->jobTitles(), job);
    ASSERT_EQ(texts(p->inList()), c.shown);

    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    // The rows of the entries moved out, as read.
    QList<qint64> gone;
    for (int i = 0; i < c.removed.size(); ++i) {
        gone << p->inList()->item(c.removed.at(i))->data(keyed::kRowRole).toLongLong();
        testing_support::clickRow(p->inList(), c.removed.at(i), i ? Qt::ControlModifier : Qt::NoModifier);
    }
    if (!c.removed.isEmpty()) QTest::mouseClick(p->removeButton(), Qt::LeftButton);
    for (const QString &title : c.added) {
        const int at = rowOf(p->notInList(), title);
        ASSERT_GE(at, 0) << title.toStdString();
        testing_support::clickRow(p->notInList(), at);
        QTest::mouseClick(p->addButton(), Qt::LeftButton);
    }
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();

    const StoredCells after = testing_support::storedCells(*conn, "tblJobRequirements");
    QStringList removedRows, newRows;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key())) {
            removedRows << it->value("JobTitleID") + "|" + it->value("ProcedureID");
            EXPECT_TRUE(gone.contains(it.key())) << "row " << it.key() << " was not moved out";
        } else {
            EXPECT_EQ(after.value(it.key()), it.value()) << "row " << it.key();
        }
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) newRows << it->value("JobTitleID") + "|" + it->value("ProcedureID");
    EXPECT_EQ(removedRows, c.removedRows);
    EXPECT_EQ(newRows, c.newRows);
    EXPECT_EQ(gone.size(), c.removedRows.size());
}

// J1 = 4A31, P3 = 5033, P2 = 5032; a key 'J' 0xFC = 4AFC.
const QString kJ1P3 = "text:4A31|text:5033";

INSTANTIATE_TEST_SUITE_P(
    OlderFiles, RequirementRows,
    ::testing::Values(
        Case{"OneOfTwoCopiesRemoved", "INSERT INTO tblJobRequirements VALUES ('J1', 'P3')", "Clerk",
             {"Hearing", "Hearing"}, {1}, {}, {kJ1P3}, {}},
        Case{"TheOtherCopyRemoved", "INSERT INTO tblJobRequirements VALUES ('J1', 'P3')", "Clerk",
             {"Hearing", "Hearing"}, {0}, {}, {kJ1P3}, {}},
        Case{"BothCopiesRemoved", "INSERT INTO tblJobRequirements VALUES ('J1', 'P3')", "Clerk",
             {"Hearing", "Hearing"}, {0, 1}, {}, {kJ1P3, kJ1P3}, {}},
        Case{"CopiesKeptWhileAnotherIsAdded", "INSERT INTO tblJobRequirements VALUES ('J1', 'P3')", "Clerk",
             {"Hearing", "Hearing"}, {}, {"Forklift"}, {}, {"text:4A31|text:5032"}},
        Case{"JobTitleKeyWithByte", "", "Pruefer", {}, {}, {"Forklift"}, {}, {"text:4AFC|text:5032"}},
        Case{"JobTitleKeyWithByteRemovesItsOwn",
             "INSERT INTO tblJobRequirements VALUES (CAST(X'4AFC' AS TEXT), 'P3')", "Pruefer", {"Hearing"}, {0}, {},
             {"text:4AFC|text:5033"}, {}}),
    testsupport::CaseName());

} // namespace
