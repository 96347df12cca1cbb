// The panel contract, driven through a small panel over one table.
#include "common/containerbase.h"
#include "common/panelbase.h"
#include "common/schema.h"
#include "common/shared.h"
#include "tests/support/scriptedseam.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace db;

namespace {

// This is a minimal edit panel over the names table. Picking a row in the list asks the base class
// for that record, and the overridden hooks load, lock, check and write the single name field.
class NamePanel : public panels::EditPanel {
public:
    explicit NamePanel(SharedModule &m) : EditPanel(m)
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(list);
        l->addWidget(name);
        l->addWidget(save);
        l->addWidget(add);
        // Save and add are handed over; the third button is null. The tests expect the save
        // button's text to toggle between "Edit" and "Save".
        setButtons(save, add, nullptr);
        // The tests expect typing into name to count as a change only while the panel is editing,
        // and never for text set during loading or in read-only access.
        watch(name);
        connect(list, &QListWidget::currentRowChanged, this, [this](int r) {
            // QListWidget reports -1 when there is no current row, so only real rows request a
            // record.
            if (r >= 0) requestRecord(r);
        });
    }
    QListWidget *list = new QListWidget;
    QLineEdit *name = new QLineEdit;
    QPushButton *save = new QPushButton;
    QPushButton *add = new QPushButton;
    // The keys are filled by fillLists from the id column. keyText(i) gives the id of list row i
    // as text to splice into SQL.
    KeyArray keys;
    // This counts writeRecord calls, so a test can tell a save that wrote nothing.
    int writes = 0;

protected:
    void clearFields() override { name->clear(); }
    int fillLists() override
    {
        keys = module().FillList(list, "SELECT id, name FROM names ORDER BY id", true);
        return list->count();
    }
    void showRecord(int i) override
    {
        auto rs = module().OpenRecordset("SELECT name FROM names WHERE id = " + keys.keyText(i));
        name->setText(TrimNull(rs->field(0)));
        // This captures whether the setText just above already counted as a change. The edit-save
        // test expects false.
        typedDuringLoad = isChanged();
    }
    void lockFields(bool locked) override { name->setReadOnly(locked); }
    bool validate() override
    {
        // Blank or whitespace-only names are refused with a message in style 64. Returning false
        // stops the save before writeRecord runs.
        if (name->text().trimmed().isEmpty()) {
            module().ShowMessage("Name is required.", QString(), 64);
            return false;
        }
        return true;
    }
    bool writeRecord() override
    {
        ++writes;
        QString v = name->text();
        if (mode() == "INSERT")
            return module().ExecuteSQL("INSERT INTO names (name) VALUES (" + FormatSqlValue(v, true, true) + ")");
        return module().ExecuteSQL("UPDATE names SET name = " + FormatSqlValue(v, true, true) +
                                   " WHERE id = " + keys.keyText(list->currentRow()));
    }
    void selectEntry(int i) override { list->setCurrentRow(i); }
    QWidget *mainListWidget() const override { return list; }

public:
    bool typedDuringLoad = false;
};

struct Fixture {
    // The seam records every message box in boxes and lets a test script the answers.
    testing_support::ScriptedSeam seam;
    SharedModule module{"Velmora"};
    Fixture(bool rows = true)
    {
        module.setConnection(Connection::openMemory());
        // The CHECK constraint lets a test make a write fail inside the database by saving the
        // name 'boom'.
        module.connection()->execute("CREATE TABLE names (id INTEGER PRIMARY KEY, name TEXT NOT NULL CHECK (name <> 'boom'))");
        // With rows false the table starts empty, for the new-record case.
        if (rows) module.connection()->execute("INSERT INTO names (name) VALUES ('Ann'), ('Bob')");
    }
    QString names()
    {
        // All names are joined in id order, e.g. "Ann,Bob", so one string shows the table's state.
        return module.OpenRecordset("SELECT group_concat(name, ',') FROM (SELECT name FROM names ORDER BY id)")
            ->field(0).toString();
    }
};

} // namespace

TEST(PanelContract, ReadOnlyAccessNeverMarksChanges)
{
    Fixture f;
    NamePanel p(f.module);
    // Access "1" is read-only. Both buttons stay disabled, and code-set text is not a change.
    p.setPermissions("1");
    p.setControl();
    EXPECT_EQ(p.name->text(), "Ann");
    EXPECT_FALSE(p.save->isEnabled());
    EXPECT_FALSE(p.add->isEnabled());
    p.name->setText("Changed by code");
    EXPECT_FALSE(p.getChanged());
    p.list->setCurrentRow(1);
    EXPECT_EQ(p.name->text(), "Bob");
    // Moving to Bob with no changes asks nothing, so no box is shown.
    EXPECT_TRUE(f.seam.boxes.isEmpty());
}

TEST(PanelContract, EditSaveCycleAndLoadingMarksNothing)
{
    Fixture f;
    NamePanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    EXPECT_FALSE(p.typedDuringLoad);
    EXPECT_FALSE(p.getChanged());
    EXPECT_EQ(p.save->text(), "Edit");
    EXPECT_TRUE(p.name->isReadOnly());

    // The first click on "Edit" only unlocks the field and turns the button into "Save". Add is
    // disabled while editing.
    p.save->click();
    EXPECT_EQ(p.save->text(), "Save");
    EXPECT_FALSE(p.add->isEnabled());
    p.name->setText("Anne");
    EXPECT_TRUE(p.getChanged());
    p.save->click();
    EXPECT_EQ(f.names(), "Anne,Bob");
    EXPECT_EQ(p.save->text(), "Edit");
    EXPECT_FALSE(p.getChanged());

    // SaveChanges with nothing changed writes nothing and stays in viewing state.
    p.SaveChanges();
    // The count is still 1 from the earlier save.
    EXPECT_EQ(p.writes, 1);
    EXPECT_EQ(p.save->text(), "Edit");
}

TEST(PanelContract, RefusedSaveOnRecordChangeKeepsOldRecordWithEdits)
{
    Fixture f;
    NamePanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    p.save->click();
    p.name->setText("");
    // "Yes" answers the "Update Changes?" prompt, which then hits the empty-name check.
    f.seam.answer(platform::vbYes);
    p.list->setCurrentRow(1);
    ASSERT_GE(f.seam.boxes.size(), 2);
    EXPECT_EQ(f.seam.boxes.at(0).prompt, "Update Changes?");
    EXPECT_EQ(f.seam.boxes.at(0).style, 4);
    EXPECT_EQ(f.seam.boxes.at(1).prompt, "Name is required.");
    EXPECT_EQ(p.name->text(), "");
    // The refused save keeps the list on row 0 with the edit intact and the table untouched.
    EXPECT_EQ(p.list->currentRow(), 0);
    EXPECT_TRUE(p.getChanged());
    EXPECT_EQ(f.names(), "Ann,Bob");

    // No discards the edits and moves on.
    f.seam.clear();
    // "No" discards the empty name, and the move to Bob goes ahead.
    f.seam.answer(platform::vbNo);
    p.list->setCurrentRow(1);
    EXPECT_EQ(p.name->text(), "Bob");
    EXPECT_FALSE(p.getChanged());
}

TEST(PanelContract, FailedWriteKeepsEditsAndEditingState)
{
    Fixture f;
    NamePanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    p.save->click();
    // "boom" passes validate but breaks the CHECK constraint, so the failure comes from the
    // database.
    p.name->setText("boom");
    p.SaveChanges();
    EXPECT_EQ(f.seam.boxes.size(), 2) << "the database error and its statement";
    EXPECT_EQ(p.save->text(), "Save");
    EXPECT_EQ(p.name->text(), "boom");
    EXPECT_TRUE(p.getChanged());
    EXPECT_EQ(f.names(), "Ann,Bob");
}

TEST(PanelContract, EmptyTableWithWriteAccessStartsNewRecord)
{
    Fixture f(false);
    NamePanel p(f.module);
    p.setPermissions("2");
    p.setControl();
    // With an empty table and write access, setControl starts a new record straight away.
    EXPECT_EQ(p.mode(), "INSERT");
    EXPECT_EQ(p.save->text(), "Save");
    p.name->setText("Cy");
    p.save->click();
    EXPECT_EQ(f.names(), "Cy");
    // After the insert the panel is back in UPDATE mode, still showing the saved name.
    EXPECT_EQ(p.mode(), "UPDATE");
    EXPECT_EQ(p.name->text(), "Cy");
}

namespace {
class Recorder : public QWidget, public panels::PanelApi {
    Q_OBJECT
public:
    QStringList calls;
    void setPermissions(const QVariant &v) override { calls << "perm:" + v.toString(); }
    void setAppDir(const QString &) override {}
    void connection(const db::ConnectionPtr &) override {}
    QVariant setControl() override { calls << "load"; return {}; }
    bool getChanged() const override { return changed; }
    void SaveChanges() override { calls << "save"; changed = false; }
    void reset() override {}
    bool changed = false;
};

class TwoTabs : public panels::ContainerBase {
public:
    TwoTabs(SharedModule &m) : ContainerBase(m, "Company 1.4.94")
    {
        // Each tab carries the access code the container looks up for the user.
        addTab(a, "A", "QCOTCO");
        addTab(b, "B", "QCOTDE");
    }
    Recorder *a = new Recorder, *b = new Recorder;
};
} // namespace

TEST(ContainerContract, AccessPassSelectsFirstAllowedTab)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    QString why;
    ASSERT_TRUE(schema::createDatabase(dir.filePath("c.mde"), "pw", &why));
    SharedModule m("Company");
    m.setConnection(Connection::open(dir.filePath("c.mde"), nullptr));
    m.connection()->execute("INSERT INTO tblUsers VALUES ('amy', 'x')");
    // amy has a row only for QCOTDE, at level 1.
    m.connection()->execute("INSERT INTO tblUserAccess VALUES ('amy', 'QCOTDE', 1)");

    struct Case { const char *user; QStringList a, b; int current; };
    // amy loads only tab B, read-only, and B becomes current. dbo gets level 2 on both, but only
    // the first tab is loaded. nobody gets 0 on both, and nothing is loaded.
    for (const Case &c : {Case{"amy", {"perm:0"}, {"perm:1", "load"}, 1}, Case{"dbo", {"perm:2", "load"}, {"perm:2"}, 0},
                          Case{"nobody", {"perm:0"}, {"perm:0"}, 0}}) {
        TwoTabs t(m);
        t.User(c.user);
        t.show();
        EXPECT_EQ(t.a->calls, c.a) << c.user;
        EXPECT_EQ(t.b->calls, c.b) << c.user;
        EXPECT_EQ(t.tabs()->currentIndex(), c.current) << c.user;
        // Tab A is enabled only for dbo. The level-0 tabs for amy and nobody are disabled.
        EXPECT_EQ(t.tabs()->isTabEnabled(0), QString(c.user) == "dbo") << c.user;
    }

    TwoTabs t(m);
    t.User("dbo");
    t.show();
    t.b->changed = true;
    EXPECT_TRUE(t.getChanged());
    // SaveChanges reaches only the changed tab b. Tab a's last call stays its load.
    t.SaveChanges();
    EXPECT_EQ(t.a->calls.last(), "load");
    EXPECT_EQ(t.b->calls.last(), "save");
    EXPECT_FALSE(t.getChanged());
    EXPECT_EQ(t.gettitle(), "Company 1.4.94");
}

#include "test_panelbase.moc"
