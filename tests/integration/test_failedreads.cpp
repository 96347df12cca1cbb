// A record another program holds locked cannot be read: the panel shows
// nothing of it (nor of the record shown before), and nothing the user tries
// writes over what is stored until a read succeeds; a pick after the lock is
// gone reads it again. One table of record paths, each driven through its
// real container with clicks and keys while a second connection holds the
// file's exclusive lock.
//
// A row says how to show another record and then the one whose read fails,
// what the panel shows while it has failed, what the user tries then, the
// tables that must stay as stored, and what the panel shows once it reads.
#include "data/dates.h"
#include "kit/progids.h"
#include "kit/shared.h"
#include "panels/company/companypanel.h"
#include "panels/training/emptrain.h"
#include "tests/integration/recordpaths.h"
#include "tests/support/casename.h"
#include "tests/support/otherprogram.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Step = std::function<void(QWidget *panel)>;
using Look = std::function<QString(QWidget *panel)>;

// What the panel shows, and what it must.
struct Seen {
    Look look;
    QString expected;
    const char *what;
};

// A panel made alone on a module of its own, as its container makes it, for
// a record read only as the panel is first shown; made again, it reads again.
struct Alone {
    std::unique_ptr<kit::SharedModule> module;
    std::unique_ptr<QWidget> panel;   // goes first
};
using Maker = std::function<Alone(const db::ConnectionPtr &)>;

template <class P> Maker madeAlone(const char *title)
{
    return [=](const db::ConnectionPtr &conn) {
        Alone made;
        made.module = std::make_unique<kit::SharedModule>(QString::fromLatin1(title));
        made.module->setConnection(conn);
        auto *p = new P(*made.module);
        made.panel.reset(p);
        p->setPermissions(QStringLiteral("2"));
        p->setControl();
        testing_support::showForClicks(p);
        return made;
    };
}

struct FailedRead : e2e::PathStart {
    Step other;            // shows another record (read before the lock, and again after); none: nothing
    Step read;             // the pick whose read fails under the lock; none: the panel made anew
    std::vector<Seen> failed;   // shown while the read has failed
    Step tries;            // what the user then tries, to write over the record
    QStringList tables;    // as stored throughout
    std::vector<Seen> reads;    // shown once other and read succeed again
    std::vector<Seen> tried = {};   // shown after the tries
    Maker alone = {};      // the panel made alone instead of in its container
};

void PrintTo(const FailedRead &c, std::ostream *os) { *os << c.name; }

Step clickIn(const char *list, const char *key) { return e2e::pickInList(list, key, ""); }

Step clickTwice(const char *button)
{
    return [=](QWidget *panel) {
        QAbstractButton *b = panel->findChild<QAbstractButton *>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

Seen shows(const char *box, const QString &text) { return {[=](QWidget *p) { return e2e::textOf(p, box); }, text, box}; }

Seen on(const char *name, bool on)
{
    return {[=](QWidget *p) {
                QWidget *w = p->findChild<QWidget *>(QString::fromLatin1(name));
                return !w ? QStringLiteral("<none>") : w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
            },
            on ? QStringLiteral("on") : QStringLiteral("off"), name};
}

Seen ticked(const char *name, bool ticked)
{
    return {[=](QWidget *p) {
                auto *b = p->findChild<QAbstractButton *>(QString::fromLatin1(name));
                return !b ? QStringLiteral("<none>") : b->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
            },
            ticked ? QStringLiteral("ticked") : QStringLiteral("clear"), name};
}

// The entries of a list or the rows of a grid, counted.
Seen rowsOf(const char *view, int rows)
{
    return {[=](QWidget *p) {
                auto *v = p->findChild<QAbstractItemView *>(QString::fromLatin1(view));
                return v ? QString::number(v->model()->rowCount()) : QStringLiteral("<none>");
            },
            QString::number(rows), view};
}

// The texts of a list's entries, '|' between.
Seen entries(const char *list, const QString &texts)
{
    return {[=](QWidget *p) {
                auto *l = p->findChild<QListWidget *>(QString::fromLatin1(list));
                QStringList out;
                for (int i = 0; l && i < l->count(); ++i) out << l->item(i)->text();
                return l ? out.join(QLatin1Char('|')) : QStringLiteral("<none>");
            },
            texts, list};
}

Seen changed(bool changed)
{
    return {[](QWidget *p) { return platform::late::get(p, "getChanged").toBool() ? QStringLiteral("changed")
                                                                                    : QStringLiteral("unchanged"); },
            changed ? QStringLiteral("changed") : QStringLiteral("unchanged"), "getChanged"};
}

// The training record panel's own members, where no box carries them.
training::EmpTrain *empTrain(QWidget *p) { return dynamic_cast<training::EmpTrain *>(p); }
Seen recordKey(const QString &key)
{
    return {[](QWidget *p) { return empTrain(p) ? empTrain(p)->detailId() : QStringLiteral("<none>"); }, key,
            "the record's key"};
}
Seen trainerShown(const QString &text)
{
    return {[](QWidget *p) { return empTrain(p) ? empTrain(p)->infoTrainer()->text() : QStringLiteral("<none>"); },
            text, "the record's trainer"};
}

// Departments and job titles, one of each with an active employee on it.
const char *const kCompanySeed =
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0), ('J2', 'Manager', 0);"
    "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D2', 'Accounting', 0), "
    "('D1', 'Sales', 0);"
    "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, Inactive) "
    "VALUES ('E1', 'Ann', 'B', 'Lee', 'J2', 'D1', 0)";

// Procedures of two types, job titles and what they require.
const char *const kProceduresSeed =
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, CertificationDescription, Renewal, "
    "DocumentNumber, Inactive, ActiveFromDate, NextReviewDate) VALUES "
    "('P1', 'Lockout', 'I', 'Locks and tags', 12, 'DOC-1', 0, '2020-01-15', '2025-03-01');"
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
    "('P2', 'Forklift', 'E', 24, 0), ('P3', 'Hearing', 'V', 0, 0);"
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0), ('J2', 'Mechanic', 0);"
    "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J1', 'P3'), ('J2', 'P2')";

const FailedRead kPaths[] = {
    {"JobTitle", progids::kCompany, {"Job Titles"}, "JobTitle1", kCompanySeed, clickIn("JobTitleList", "J1"),
     clickIn("JobTitleList", "J2"),
     {shows("JobTitleId", ""), shows("JobTitle", ""), on("Save", false), ticked("Inactive", false)},
     clickTwice("Save"), {"tblJobTitle"}, {shows("JobTitleId", "J2"), on("Save", true)}},
    {"Department", progids::kCompany, {"Department"}, "Department1", kCompanySeed, clickIn("DeptList", "D2"),
     clickIn("DeptList", "D1"),
     {shows("DepartmentId", ""), shows("DepartmentName", ""), on("Save", false), ticked("Inactive", false)},
     clickTwice("Save"), {"tblDepartment"}, {shows("DepartmentId", "D1"), on("Save", true)}},
    // The company record is read as its panel is first shown: the panel made
    // under the lock (its container's own access pass would fail first).
    {"Company", {}, {}, "Company1", "UPDATE tblCompany SET CompanyName = 'Acme', City = 'Springfield'", nullptr,
     nullptr, {shows("CoName", ""), on("Save", false)}, clickTwice("Save"), {"tblCompany"},
     {shows("CoName", "Acme"), on("Save", true)}, {}, madeAlone<company::CompanyPanel>("Company")},
    {"EmployeePublic", progids::kEmployees, {"Employee Public"}, "Employee1",
     "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D1', 'Sales', 0);"
     "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0);"
     "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, "
     "Inactive) VALUES ('E1', 'Ann', 'B', 'Lee', 'J1', 'D1', 0), ('E2', 'Bob', '', 'lee', 'J1', 'D1', 0)",
     clickIn("EmpList", "E1"), clickIn("EmpList", "E2"),
     {shows("FirstName", ""), shows("EmployeeId", ""), on("Save", false), changed(false)}, clickTwice("Save"),
     {"tblEmployeePublic"}, {shows("FirstName", "Bob"), on("Save", true)}},
    {"JobRequirements", progids::kProcedures, {"Job Title Skills"}, "JobSkills1", kProceduresSeed,
     clickIn("JobTitleList", "J1"), clickIn("JobTitleList", "J2"),
     {shows("JobTitleId", ""), shows("JobTitle", ""), rowsOf("InList", 0), rowsOf("NotInList", 0), on("Save", false)},
     clickTwice("Save"), {"tblJobRequirements"},
     {shows("JobTitleId", "J2"), entries("InList", "Forklift "), on("Save", true)}},
    {"Procedure", progids::kProcedures, {"Procedures"}, "Procedures1", kProceduresSeed,
     clickIn("ProcedureList", "P1"), clickIn("ProcedureList", "P2"),
     {shows("ProcedureId", ""), shows("ProcedureTitle", ""), shows("Renewal", ""), on("Save", false)},
     clickTwice("Save"), {"tblProcedure"}, {shows("Renewal", "24"), on("Save", true)}},
    // A password typed over the failed read is no change to save.
    {"UserRights", progids::kUsers, {"User Maintenance"}, "UserMaint1",
     "INSERT INTO tblUsers (Username, Password) VALUES ('Zed', 'x');"
     "INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('Zed', 'QCOTCO', 2)",
     clickIn("UsernameList", "dbo"), clickIn("UsernameList", "Zed"),
     {shows("Username", ""), rowsOf("AccessGrid", 0), on("DeleteUSer", false)},
     [](QWidget *panel) {
         QWidget *password = panel->findChild<QWidget *>(QStringLiteral("Password"));
         ASSERT_TRUE(password);
         QTest::keyClicks(password, QStringLiteral("new"));
         QTest::mouseClick(e2e::button(panel, "Save"), Qt::LeftButton);
     },
     {"tblUserAccess", "tblUsers"},
     {shows("Username", "Zed"), {e2e::rightShown("QCOTCO"), QStringLiteral("[Read-Write]"), "QCOTCO"}},
     {on("Save", false)}},
    // Edit, Save and Delete run as their buttons would, each question answered Yes.
    {"TrainingRecord", progids::kTraining, {"Employee Training", "By Employee"}, "EmpTrain1",
     "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) VALUES "
     "('E1', 'Adams', 'Ann', 'B', 0), ('E2', 'Baker', 'Bob', '', 0);"
     "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
     "('P1', 'Fire Safety', 'I', 12, 0), ('P2', 'Forklift', 'E', 24, 0);"
     "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E2', 0);"
     "INSERT INTO tblTrainersExternal (TrainerID, LastName, FirstName, MiddleName, Inactive) VALUES "
     "('X1', 'Zed', 'Zoe', 'Q', 0);"
     "INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
     "Certified, Comment, RenewalDate) VALUES (1, 'P1', 'E1', 'E2', '2004-03-15', 1, 'first', '2005-03-15'), "
     "(4, 'P2', 'E1', 'X1', '2004-05-01', 1, NULL, '2006-05-01')",
     e2e::clickTrainingRecord("xE1", "_1"), e2e::clickTrainingRecord("xE1", "_4"),
     {recordKey(""), shows("InfoDateQualified", dates::kEmptyMask), trainerShown(""), on("cmdEdit", false),
      on("cmdDelete", false), on("InfoSave", false)},
     [](QWidget *panel) {
         training::EmpTrain *emp = empTrain(panel);
         ASSERT_TRUE(emp);
         auto &seam = static_cast<testing_support::ScriptedSeam &>(platform::seam());
         seam.answer(platform::vbYes);
         emp->clickEdit();
         emp->clickInfoSave();
         seam.answer(platform::vbYes);
         emp->clickDelete();
     },
     {"tblTrainingDetail"}, {shows("InfoDateQualified", "05/01/2004"), on("cmdEdit", true)}},
};

class FailedReads : public e2e::RecordPaths, public ::testing::WithParamInterface<FailedRead> {
protected:
    void TearDown() override
    {
        alone.panel.reset();
        RecordPaths::TearDown();
    }

    // The row's panel: in its container on its tab, or made alone (again).
    QWidget *openPanel(const FailedRead &c)
    {
        if (!c.alone) return open(c.progId, c.tabs, c.panel);
        alone.panel.reset();
        alone = c.alone(conn);
        return alone.panel.get();
    }

    QString stored(const QStringList &tables)
    {
        QString all;
        for (const QString &t : tables) all += dump(t) + QLatin1Char('\n');
        return all;
    }
    static void expectSeen(QWidget *panel, const std::vector<Seen> &seen, const char *when)
    {
        for (const Seen &s : seen) EXPECT_EQ(s.look(panel), s.expected) << s.what << ", " << when;
    }

    Alone alone;
};

TEST_P(FailedReads, ShowNothingAndCannotBeSaved)
{
    const FailedRead &c = GetParam();
    seed(c.seed);
    testing_support::OtherProgram::dontWait(*conn);
    QWidget *panel = openPanel(c);
    ASSERT_TRUE(panel) << c.panel;
    // The record read: by the row's pick, or by its panel made anew.
    const auto read = [&] {
        if (c.read) c.read(panel);
        else panel = openPanel(c);
    };
    if (c.other) ASSERT_NO_FATAL_FAILURE(c.other(panel));
    const QString before = stored(c.tables);
    {
        testing_support::OtherProgram other(path);
        ASSERT_TRUE(other.lock());
        seam.clear();
        ASSERT_NO_FATAL_FAILURE(read());
        ASSERT_TRUE(panel) << c.panel;
        EXPECT_FALSE(seam.boxes.isEmpty()) << "the read failure, reported";
        expectSeen(panel, c.failed, "while the read has failed");
    }
    ASSERT_NO_FATAL_FAILURE(c.tries(panel));
    expectSeen(panel, c.tried, "after the tries");
    EXPECT_EQ(stored(c.tables), before);

    // Another pick reads again, and the record can be edited.
    seam.clear();
    if (c.other) ASSERT_NO_FATAL_FAILURE(c.other(panel));
    ASSERT_NO_FATAL_FAILURE(read());
    ASSERT_TRUE(panel) << c.panel;
    expectSeen(panel, c.reads, "once read");
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, FailedReads, ::testing::ValuesIn(kPaths), testsupport::CaseName{});

} // namespace
