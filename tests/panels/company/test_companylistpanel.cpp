// The department and job-title panels: one class, so every rule runs over both.
#include "tests/support/clicks.h"
#include "companyfixture.h"
#include "tests/support/hostile.h"
#include "tests/support/queryrows.h"

#include "panels/company/companylistpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using company::CompanyListConfig;
using company::CompanyListPanel;

namespace {

// The records of the fixture, per panel.
struct Records {
    // One table's panel setup, with the ids and names that CompanyFixture seeds, so every test can
    // run unchanged over both tables.
    const CompanyListConfig *cfg;
    QString free, freeName;   // no employee on it
    QString busy, busyName;   // an active employee on it
    QString padded;           // stored name " Padded ", with an Active To
};

// J1 Clerk has no employee on it, J2 Manager is E1's job title, and J3 is stored as " Padded "
// with an Active To date.
const Records kJobs{&CompanyListConfig::jobTitle(), "J1", "Clerk", "J2", "Manager", "J3"};
// D2 Accounting is free and D1 Sales is E1's department, so "busy" means the seeded active
// employee uses the record.
const Records kDepts{&CompanyListConfig::department(), "D2", "Accounting", "D1", "Sales", "D3"};

// The exact texts the seam must record for refused dates, compared as they are.
const QString kFromInvalid = "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format.";
const QString kToInvalid = "Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format.";
const QString kOrder = "Active To Date occurs before the Active From Date";

class CompanyListPanelTest : public CompanyFixture {
protected:
    // Builds a panel on the fixture's module with the given permission string, then calls
    // setControl. "2" is the default; the empty-table test shows that "1" leaves every field and
    // Save locked. The caller owns the panel, so it is destroyed at the end of each case's scope.
    std::unique_ptr<CompanyListPanel> load(const Records &r, const QString &perms = QStringLiteral("2"))
    {
        auto p = std::make_unique<CompanyListPanel>(module, *r.cfg);
        p->setPermissions(perms);
        p->setControl();
        return p;
    }

    // Compares trimmed texts on both sides, so a name stored with blanks is found either way. The
    // match is case sensitive, and -1 means not listed.
    static int rowOf(CompanyListPanel &p, const QString &name)
    {
        for (int i = 0; i < p.list()->count(); ++i)
            if (p.list()->item(i)->text().trimmed() == name.trimmed()) return i;
        return -1;
    }

    // Fails through ASSERT when the name is not listed. That returns only from this helper, and
    // the calling test goes on.
    static void show(CompanyListPanel &p, const QString &name)
    {
        const int row = rowOf(p, name);
        ASSERT_GE(row, 0) << name.toStdString();
        p.list()->setCurrentRow(row);
    }

    // Builds the query as text, with quotes in the id doubled so ids such as O'1 match. For
    // example, O'1 becomes 'O''1'.
    QVariant column(const Records &r, QString id, const QString &col)
    {
        id.replace("'", "''");
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(col, r.cfg->table, r.cfg->idColumn, id));
    }
};

// Each case starts on a new record or on the free, busy or padded record, fills fields, and clicks
// Save. A case then expects one of two outcomes. Either exactly one box with the expected text,
// the table unchanged and the panel still editing. Or no box, the button back to Edit, no pending
// change, a changed table and the expected stored value.
TEST_F(CompanyListPanelTest, SaveRules)
{
    enum Start { New, Free, Busy, Padded };
    using Fill = std::function<void(CompanyListPanel &, const Records &)>;
    struct Stored {
        QString id, column, value;   // value "<null>" for null
    };
    struct Case {
        const char *name;
        Start start;
        Fill fill;
        // The expected refusal text for a table's config; empty means the save must pass.
        std::function<QString(const CompanyListConfig &)> message;   // "" when the save passes
        std::function<Stored(const Records &)> stored;            // checked when it passes
    };
    auto required = [](const CompanyListConfig &c) { return c.requiredMessage; };
    auto unique = [](const CompanyListConfig &c) { return c.uniqueMessage; };
    // Wraps a fixed text as a message function that ignores the config.
    auto fixed = [](QString m) { return [m](const CompanyListConfig &) { return m; }; };
    auto passes = fixed(QString());
    auto typeNew = [](QString code, QString name) {
        return [=](CompanyListPanel &p, const Records &) {
            p.codeField()->setText(code);
            p.nameField()->setText(name);
        };
    };
    // Inactive is ticked before Active To is typed. The busy case shows Active To disabled while
    // Inactive is unticked.
    auto retire = [](QString from, QString to) {
        return [=](CompanyListPanel &p, const Records &) {
            p.activeFromField()->setText(from);
            p.inactiveBox()->setChecked(true);
            p.activeToField()->setText(to);
        };
    };
    // "retired on the day it began" expects 3/2/2021 and 03/02/2021 to be the same day, stored as
    // 2021-03-02. The two padded cases expect " Padded " kept when the name is not touched, and
    // "Padded 2" when it is retyped.
    const Case cases[] = {
        {"code missing", New, typeNew("", "Temp"), required, {}},
        {"name of blanks only", New, typeNew("X9", "   "), required, {}},
        {"Active From not a date", Free, retire("02/30/2021", ""), fixed(kFromInvalid), {}},
        {"Active To not a date", Free, retire("", "13/01/2021"), fixed(kToInvalid), {}},
        {"Active To a day before Active From", Free, retire("03/02/2021", "03/01/2021"), fixed(kOrder), {}},
        {"retired on the day it began", Free, retire("3/2/2021", "03/02/2021"), passes,
         [](const Records &r) { return Stored{r.free, "ActiveToDate", "2021-03-02"}; }},
        {"retiring with an active employee", Busy, retire("", ""),
         [](const CompanyListConfig &c) { return c.activeEmployeesMessage; }, {}},
        {"new code taken in other case", New,
         [](CompanyListPanel &p, const Records &r) {
             p.codeField()->setText(r.free.toLower());
             p.nameField()->setText("Brand New");
         },
         unique, {}},
        {"new name taken, blanks and case aside", New,
         [](CompanyListPanel &p, const Records &r) {
             p.codeField()->setText("X9");
             p.nameField()->setText("  " + r.freeName.toUpper() + " ");
         },
         unique, {}},
        {"rename onto another record", Free, [](CompanyListPanel &p, const Records &r) { p.nameField()->setText(r.busyName.toLower()); },
         unique, {}},
        {"case-only rename", Free, [](CompanyListPanel &p, const Records &r) { p.nameField()->setText(r.freeName.toUpper()); },
         passes, [](const Records &r) { return Stored{r.free, r.cfg->nameColumn, r.freeName.toUpper()}; }},
        {"stored name with blanks is kept by an unrelated save", Padded,
         [](CompanyListPanel &p, const Records &) { p.activeFromField()->setText("01/15/2019"); }, passes,
         [](const Records &r) { return Stored{r.padded, r.cfg->nameColumn, " Padded "}; }},
        {"stored name with blanks, retyped, is saved trimmed", Padded,
         [](CompanyListPanel &p, const Records &) { p.nameField()->setText(" Padded 2 "); }, passes,
         [](const Records &r) { return Stored{r.padded, r.cfg->nameColumn, "Padded 2"}; }},
        // Neither Inactive nor Active To touched: the date stored beside Inactive 0 stays.
        {"Active To of an active record stays when another field is saved", Padded,
         [](CompanyListPanel &p, const Records &) { p.activeFromField()->setText("01/15/2019"); }, passes,
         [](const Records &r) { return Stored{r.padded, "ActiveToDate", "2020-01-01"}; }},
        {"empty Active From is null", New,
         [](CompanyListPanel &p, const Records &) {
             p.codeField()->setText("X9");
             p.nameField()->setText("Temp");
             p.activeFromField()->clear();
         },
         passes, [](const Records &) { return Stored{"X9", "ActiveFromDate", "<null>"}; }},
        {"apostrophes stored as typed", New, typeNew("O'1", "Smith's"), passes,
         [](const Records &r) { return Stored{"O'1", r.cfg->nameColumn, "Smith's"}; }},
    };

    // Every case runs over both the job-title and the department table.
    for (const Records *r : {&kJobs, &kDepts}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(r->cfg->table.toStdString() + ": " + c.name);
            // Each case runs inside a savepoint that is rolled back afterwards, so every case
            // starts from the fixture rows. The dump taken here is compared after the save.
            exec("SAVEPOINT rulecase");
            const QString before = dump(r->cfg->table);
            {
                auto p = load(*r);
                if (c.start == New) {
                    p->newButton()->click();
                } else {
                    // For a stored record, Save is clicked while viewing. It then reads Edit, and
                    // the click puts the panel into editing, which the next ASSERT confirms.
                    show(*p, c.start == Free ? r->freeName : c.start == Busy ? r->busyName : QStringLiteral(" Padded "));
                    p->saveButton()->click();
                }
                ASSERT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
                c.fill(*p, *r);
                seam.clear();
                p->saveButton()->click();

                // The expected message is looked up from the table's config, because the required,
                // unique and active-employee texts differ per table.
                const QString message = c.message(*r->cfg);
                if (message.isEmpty()) {
                    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
                    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
                    EXPECT_FALSE(p->getChanged());
                    // A passing save must change the table dump, and then the one named column is
                    // checked.
                    EXPECT_NE(dump(r->cfg->table), before);
                    const Stored s = c.stored(*r);
                    const QVariant v = column(*r, s.id, s.column);
                    EXPECT_EQ(v.isNull() ? QStringLiteral("<null>") : v.toString(), s.value);
                } else {
                    ASSERT_EQ(seam.boxes.size(), 1);
                    EXPECT_EQ(seam.boxes[0].prompt, message);
                    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
                    EXPECT_TRUE(p->getChanged());
                    EXPECT_EQ(dump(r->cfg->table), before);
                }
                // A refusal keeps the text typed, selected, in the field it names.
                if (message == kToInvalid || message == kOrder) {
                    EXPECT_FALSE(p->activeToField()->text().isEmpty());
                    EXPECT_EQ(p->activeToField()->selectedText(), p->activeToField()->text());
                }
                if (message == kFromInvalid) {
                    EXPECT_FALSE(p->activeFromField()->text().isEmpty());
                    EXPECT_EQ(p->activeFromField()->selectedText(), p->activeFromField()->text());
                }
                // Refusing to retire a record that has an active employee unticks Inactive, which
                // disables Active To again.
                if (message == r->cfg->activeEmployeesMessage) {
                    EXPECT_FALSE(p->inactiveBox()->isChecked());
                    EXPECT_FALSE(p->activeToField()->isEnabled());
                }
            }
            // Roll back, then release, so the savepoint name can be used again by the next case.
            exec("ROLLBACK TO rulecase");
            exec("RELEASE rulecase");
        }
    }
}

TEST_F(CompanyListPanelTest, UpdateChangesOnListClick)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        auto p = load(*r);
        // The NONE placeholder row must not appear in the list.
        EXPECT_EQ(rowOf(*p, "NONE"), -1) << "the placeholder is not listed";
        show(*p, r->freeName);
        // Clicking Save while viewing starts an edit of the free record.
        p->saveButton()->click();

        // No: the edit is dropped and the chosen record shows.
        p->nameField()->setText("Dropped");
        seam.clear();
        // The No is queued before the list moves, so it answers the "Update Changes?" prompt
        // raised by the move.
        seam.answer(platform::vbNo);
        show(*p, r->busyName);
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_EQ(seam.boxes[0].prompt, QStringLiteral("Update Changes?"));
        EXPECT_EQ(seam.boxes[0].title, r->cfg->promptTitle);
        EXPECT_EQ(seam.boxes[0].style, platform::vbYesNo);
        EXPECT_EQ(p->codeField()->text(), r->busy);
        EXPECT_FALSE(p->getChanged());
        // The dropped rename must leave the stored name as seeded.
        EXPECT_EQ(column(*r, r->free, r->cfg->nameColumn).toString(), r->freeName);

        // Yes with a failing check: its message, and the edits stay.
        p->saveButton()->click();
        p->nameField()->clear();
        seam.clear();
        seam.answer(platform::vbYes);
        show(*p, r->freeName);
        EXPECT_EQ(seam.prompts(), QStringList({"Update Changes?", r->cfg->requiredMessage}));
        // A failed check after Yes keeps the busy record on screen, with the cleared name and the
        // pending change.
        EXPECT_EQ(p->codeField()->text(), r->busy);
        EXPECT_TRUE(p->nameField()->text().isEmpty());
        EXPECT_TRUE(p->getChanged());

        // Yes with a good edit: stored, then, as after every save, the first
        // entry of the refilled list shows, not the one clicked.
        p->nameField()->setText("Aa " + r->busyName);
        seam.clear();
        seam.answer(platform::vbYes);
        show(*p, r->freeName);
        EXPECT_EQ(seam.prompts(), QStringList({"Update Changes?"}));
        EXPECT_EQ(column(*r, r->busy, r->cfg->nameColumn).toString(), "Aa " + r->busyName);
        EXPECT_EQ(p->codeField()->text(), r->padded);
        EXPECT_EQ(p->list()->currentRow(), 0);
        EXPECT_EQ(p->nameField()->text(), QStringLiteral(" Padded "));
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
        EXPECT_FALSE(p->getChanged());
    }
}

// A mouse click on another entry asks before the list moves: after Yes and a
// refused save the highlight never left the record still shown, and the save
// that follows stores that record.
TEST_F(CompanyListPanelTest, RefusedSaveAfterAClickKeepsTheShownRecordHighlighted)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        auto p = load(*r);
        // showForClicks shows the panel so real mouse clicks reach its widgets; the test stops if
        // it fails.
        ASSERT_TRUE(testing_support::showForClicks(p.get()));
        ASSERT_TRUE(testing_support::clickKey(p->list(), r->free));
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
        p->nameField()->clear();
        seam.clear();
        seam.answer(platform::vbYes);
        ASSERT_TRUE(testing_support::clickKey(p->list(), r->busy));
        QCoreApplication::processEvents();
        EXPECT_EQ(seam.prompts(), QStringList({"Update Changes?", r->cfg->requiredMessage}));
        EXPECT_EQ(p->codeField()->text(), r->free);
        // Both the current key and the only selected item must still be the free record. The click
        // on the busy one must not have moved the highlight.
        EXPECT_EQ(keyed::currentKey(p->list()).toString(), r->free);
        const QList<QListWidgetItem *> lit = p->list()->selectedItems();
        ASSERT_EQ(lit.size(), 1);
        EXPECT_EQ(lit.first()->data(Qt::UserRole).toString(), r->free);

        p->nameField()->setText(QStringLiteral("Kept"));
        seam.clear();
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
        // The next save stores the free record, and the busy one keeps its seeded name.
        EXPECT_EQ(column(*r, r->free, r->cfg->nameColumn).toString(), QStringLiteral("Kept"));
        EXPECT_EQ(column(*r, r->busy, r->cfg->nameColumn).toString(), r->busyName);
    }
}

// Only the placeholder's own name hides a record; a name that begins like it
// is saved and listed like any other.
TEST_F(CompanyListPanelTest, NameBeginningLikeThePlaceholderStaysListed)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        // Adds a record named " none " next to the real placeholder. rowOf is case sensitive, so
        // the following check only shows that no entry reads NONE.
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, Inactive) VALUES ('Z1', ' none ', 0)")
                 .arg(r->cfg->table, r->cfg->idColumn, r->cfg->nameColumn));
        auto p = load(*r);
        EXPECT_EQ(rowOf(*p, "NONE"), -1);
        p->newButton()->click();
        p->codeField()->setText("X8");
        // A name that merely begins with None must save without a box and then appear in the list.
        p->nameField()->setText("None, spare");
        seam.clear();
        p->saveButton()->click();
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
        EXPECT_GE(rowOf(*p, "None, spare"), 0);
        show(*p, "None, spare");
        EXPECT_EQ(p->codeField()->text(), QStringLiteral("X8"));
    }
}

TEST_F(CompanyListPanelTest, EmptyTableStartsNewRecordOnlyForWriters)
{
    // Leaves only rows named NONE in both tables, so both lists open empty.
    exec("DELETE FROM tblJobTitle WHERE JobTitle <> 'NONE'");
    exec("DELETE FROM tblDepartment WHERE DepartmentName <> 'NONE'");
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        {
            auto p = load(*r);
            EXPECT_EQ(p->list()->count(), 0);
            EXPECT_TRUE(p->codeField()->isEnabled());
            EXPECT_FALSE(p->codeField()->isReadOnly());
            // A writer's empty table starts a new record by itself, with Active From set to today
            // in MM/dd/yyyy.
            EXPECT_EQ(p->activeFromField()->text(), QDate::currentDate().toString("MM/dd/yyyy"));
            EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
            EXPECT_TRUE(p->saveButton()->isEnabled());
            EXPECT_TRUE(p->section()->isInsert());
        }
        {
            // With "1", nothing is filled in, Save and New are disabled, and Reports stays
            // enabled.
            auto p = load(*r, QStringLiteral("1"));
            EXPECT_TRUE(p->codeField()->text().isEmpty());
            EXPECT_TRUE(p->activeFromField()->text().isEmpty());
            EXPECT_FALSE(p->saveButton()->isEnabled());
            EXPECT_FALSE(p->newButton()->isEnabled());
            EXPECT_TRUE(p->reportsButton()->isEnabled());
            // Nothing a read-only user could never save can be typed or ticked.
            EXPECT_FALSE(p->inactiveBox()->isEnabled());
            for (QLineEdit *e : {p->codeField(), p->nameField(), p->activeFromField(), p->activeToField()})
                EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
            // setChecked bypasses the disabled box. Even then the panel must not report a change
            // for a user who cannot save.
            p->inactiveBox()->setChecked(true);
            EXPECT_FALSE(p->getChanged());
        }
    }
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// Codes compare as the system compares text: a new code that differs from a
// stored one only in case or surrounding blanks is refused; a free one is
// stored trimmed.
TEST_F(CompanyListPanelTest, NewCodeComparesWithoutCaseOrBlanksAndIsStoredTrimmed)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        // The free code: J1 for job titles, D2 for departments.
        const QString code = r->free;   // "J1" or "D2"
        struct Case {
            QString typed, stored;   // stored "": refused
        };
        // A trailing blank, a leading blank and lower case are each refused as the existing code.
        // " N7 " is new and must be stored as N7.
        for (const Case &c : {Case{code, ""}, Case{code + " ", ""}, Case{" " + code, ""}, Case{code.toLower(), ""},
                              Case{" N7 ", "N7"}}) {
            SCOPED_TRACE(r->cfg->table.toStdString() + " '" + c.typed.toStdString() + "'");
            exec("SAVEPOINT keycase");
            {
                auto p = load(*r);
                const QString before = dump(r->cfg->table);
                p->newButton()->click();
                p->codeField()->setText(c.typed);
                p->nameField()->setText("Brand New");
                seam.clear();
                p->saveButton()->click();
                if (c.stored.isEmpty()) {
                    EXPECT_EQ(seam.prompts(), QStringList{r->cfg->uniqueMessage});
                    EXPECT_EQ(dump(r->cfg->table), before);
                } else {
                    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
                    EXPECT_EQ(column(*r, c.stored, r->cfg->nameColumn).toString(), QStringLiteral("Brand New"));
                }
            }
            exec("ROLLBACK TO keycase");
            exec("RELEASE keycase");
        }
    }
}

// Older files hold codes that differ only by blanks, and names two records
// share. Each record is shown with its code as stored and saved by it: no
// other row changes, and a name it already held is no clash.
TEST_F(CompanyListPanelTest, StoredCodesWithBlanksAreSavedByTheirOwnKey)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        // Three codes that differ only by blanks, two of which share the name Kk. Each is then
        // shown by its exact key and saved on its own.
        exec(QStringLiteral("INSERT INTO %1 (%2, %3, Inactive) VALUES ('K1', 'Kk', 0), ('K1 ', 'Kk', 0), (' K1', 'Kk3', 0)")
                 .arg(r->cfg->table, r->cfg->idColumn, r->cfg->nameColumn));
        auto p = load(*r);
        ASSERT_TRUE(testing_support::showForClicks(p.get()));
        for (const char *key : {"K1 ", " K1", "K1"}) {
            SCOPED_TRACE(std::string("'") + key + "'");
            // IS NOT compares the key exactly, blanks included, so only the clicked row is left
            // out of the rows compared.
            auto others = [&] {
                return rows(QStringLiteral("SELECT %1, %2, Inactive FROM %3 WHERE %1 IS NOT ? ORDER BY %1")
                                .arg(r->cfg->idColumn, r->cfg->nameColumn, r->cfg->table),
                            {QString::fromLatin1(key)});
            };
            const QStringList before = others();
            ASSERT_TRUE(testing_support::clickKey(p->list(), QString::fromLatin1(key)));
            EXPECT_EQ(p->codeField()->text(), QString::fromLatin1(key));
            seam.clear();
            // Retiring, the one change that needs no Edit: the shared name stays.
            QTest::mouseClick(p->inactiveBox(), Qt::LeftButton);
            ASSERT_TRUE(p->inactiveBox()->isChecked());
            p->saveButton()->click();   // Edit
            p->saveButton()->click();   // Save
            EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
            EXPECT_EQ(value(QStringLiteral("SELECT Inactive FROM %1 WHERE %2 = ?").arg(r->cfg->table, r->cfg->idColumn),
                            {QString::fromLatin1(key)})
                          .toInt(),
                      1);
            // Every other row, including those whose codes differ only by blanks, must be
            // unchanged.
            EXPECT_EQ(others(), before);
        }
    }
}

// A record removed by someone else meanwhile: the save says so and the edits
// stay on screen.
TEST_F(CompanyListPanelTest, SaveOfARecordRemovedElsewhereKeepsTheEdits)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        auto p = load(*r);
        show(*p, r->freeName);
        p->saveButton()->click();
        p->nameField()->setText("Renamed");
        // The record is deleted behind the panel after the edit has begun, so the save finds no
        // row.
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r->cfg->table, r->cfg->idColumn), {r->free});
        seam.clear();
        p->saveButton()->click();
        EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
        EXPECT_EQ(p->nameField()->text(), QStringLiteral("Renamed"));
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
        EXPECT_TRUE(p->getChanged());
    }
}

// New over a pending change (Inactive ticked while viewing) asks first: No
// drops it, Yes stores it; then the new record starts.
TEST_F(CompanyListPanelTest, NewAsksOverAPendingChange)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        // Both answers are tried on each table, each inside its own savepoint.
        for (int answer : {int(platform::vbNo), int(platform::vbYes)}) {
            SCOPED_TRACE(r->cfg->table.toStdString() + (answer == platform::vbYes ? " Yes" : " No"));
            exec("SAVEPOINT newcase");
            {
                auto p = load(*r);
                ASSERT_TRUE(testing_support::showForClicks(p.get()));
                ASSERT_TRUE(testing_support::clickKey(p->list(), r->free));
                QTest::mouseClick(p->inactiveBox(), Qt::LeftButton);
                ASSERT_TRUE(p->getChanged());
                seam.clear();
                seam.answer(answer);
                QTest::mouseClick(p->newButton(), Qt::LeftButton);
                EXPECT_EQ(seam.prompts(), QStringList{"Update Changes?"});
                EXPECT_EQ(seam.boxes.value(0).title, r->cfg->promptTitle);
                // The ticked Inactive is stored only on Yes. Either way the panel then starts a
                // new record with Inactive unticked.
                EXPECT_EQ(column(*r, r->free, "Inactive").toInt(), answer == platform::vbYes ? 1 : 0);
                EXPECT_TRUE(p->section()->isInsert());
                EXPECT_FALSE(p->inactiveBox()->isChecked());
            }
            exec("ROLLBACK TO newcase");
            exec("RELEASE newcase");
        }
    }
}

// New, and the new record an empty list starts by itself, put the focus in
// the code, so typing never lands in Search.
// Tab in the job description moves on to the next control, as in every other
// field, instead of storing a tab character and keeping the keyboard there.
TEST_F(CompanyListPanelTest, TabLeavesTheDescription)
{
    auto p = load(kJobs);
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QPlainTextEdit *description = p->descriptionField();
    description->setFocus();
    // Selecting everything first makes the typed text replace the description.
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Files"));
    QTest::keyClick(description, Qt::Key_Tab);
    // The x goes to whatever holds the focus after Tab. The description must still read Files,
    // with no tab or x in it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_FALSE(description->hasFocus());
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Files"));
}

TEST_F(CompanyListPanelTest, NewRecordTakesTheFocusInItsCode)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        {
            auto p = load(*r);
            ASSERT_TRUE(testing_support::showForClicks(p.get()));
            // Clicking New must put the focus in the code field.
            QTest::mouseClick(p->newButton(), Qt::LeftButton);
            EXPECT_EQ(p->focusWidget(), p->codeField());
        }
        // Deletes the rows matching db::notPlaceholderNameSql for the name column. The next load
        // then finds an empty list and starts the new record by itself, as the isInsert assert
        // checks.
        exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(r->cfg->table, db::notPlaceholderNameSql(r->cfg->nameColumn)));
        auto p = load(*r);
        ASSERT_TRUE(testing_support::showForClicks(p.get()));
        ASSERT_TRUE(p->section()->isInsert());
        EXPECT_EQ(p->focusWidget(), p->codeField());
    }
}

// Hostile codes, names and salary ranges and job descriptions through a new record's Save: no
// code or name is refused with the panel's message and nothing written; any
// other value is stored as the box holds it (typed codes and names trimmed)
// and shown back.
TEST_F(CompanyListPanelTest, HostileValuesAreRefusedOrStoredAndShownExactly)
{
    enum Which { Code, Name, Salary, Description };
    for (const Records *r : {&kJobs, &kDepts}) {
        for (const Which which : {Code, Name, Salary, Description}) {
            // Salary and Description are tried only for tables whose config has details.
            if ((which == Salary || which == Description) && !r->cfg->hasDetails) continue;
            for (const testing_support::HostileText &h : testing_support::hostileTexts()) {
                SCOPED_TRACE(r->cfg->table.toStdString() + " " + std::to_string(which) + " " + h.name);
                exec("SAVEPOINT hostile");
                {
                    auto p = load(*r);
                    ASSERT_TRUE(testing_support::showForClicks(p.get()));
                    const QString table = testing_support::tableText(*conn, r->cfg->table);
                    seam.clear();
                    QTest::mouseClick(p->newButton(), Qt::LeftButton);
                    // A valid code and name are typed first, so only the field under test holds
                    // the hostile value.
                    p->codeField()->setText(QStringLiteral("NEW9"));
                    p->nameField()->setText(QStringLiteral("Hostile case"));
                    QLineEdit *box = which == Code ? p->codeField() : which == Name ? p->nameField()
                                   : which == Salary ? p->salaryField() : nullptr;
                    QPlainTextEdit *text = which == Description ? p->descriptionField() : nullptr;
                    if (box) box->setText(h.text); else text->setPlainText(h.text);
                    // The value is read back from the widget, so the expectations use what the box
                    // accepted rather than the raw test string.
                    const QString held = box ? box->text() : text->toPlainText();
                    const bool free = which == Salary || which == Description;
                    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
                    // A blank value in the code or name must be refused with the required message
                    // and nothing written. Salary and Description accept blanks.
                    if (h.blank && !free) {
                        EXPECT_EQ(seam.prompts(), QStringList{r->cfg->requiredMessage});
                        EXPECT_EQ(testing_support::tableText(*conn, r->cfg->table), table);
                        EXPECT_TRUE(p->getChanged());
                    } else {
                        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
                        // When the code itself is the hostile value, the row is looked up by that
                        // value trimmed.
                        const QString code = which == Code ? held.trimmed() : QStringLiteral("NEW9");
                        const QString column = which == Code     ? r->cfg->idColumn
                                               : which == Name   ? r->cfg->nameColumn
                                               : which == Salary ? QStringLiteral("SalaryRange")
                                                                 : QStringLiteral("Description");
                        const QVariant stored = value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                          .arg(column, r->cfg->table, r->cfg->idColumn),
                                                      {code});
                        // Salary and Description are stored exactly as held; codes and names are
                        // stored trimmed.
                        EXPECT_EQ(stored.toString(), free ? held : held.trimmed());
                        // Clicking another record and back reloads the saved one. Its field must
                        // then show the stored value trimmed.
                        ASSERT_TRUE(testing_support::clickKey(p->list(), r->free));
                        ASSERT_TRUE(testing_support::clickKey(p->list(), code));
                        EXPECT_EQ(box ? box->text() : text->toPlainText(), stored.toString().trimmed());
                    }
                    // When the panel still holds a change, a No is queued before the panel is
                    // destroyed at the end of the block.
                    if (p->getChanged()) seam.answer(platform::vbNo);
                }
                exec("ROLLBACK TO hostile");
                exec("RELEASE hostile");
            }
        }
    }
}

// Records stored as another tool leaves them, each with an active employee
// on it: an edit of the name alone is saved with every other column as
// stored. Nothing untouched is judged (dates in the wrong order or as words,
// a retired record that still has active employees) or emptied (an Active To
// beside Inactive 0).
TEST_F(CompanyListPanelTest, ANameEditOfARecordStoredByAnotherToolSavesTheNameAlone)
{
    struct Form {
        const char *name, *set;
    };
    // Each form writes column values onto the busy record, one that E1 uses, which the panel's own
    // checks would refuse or rewrite if it judged them.
    const Form forms[] = {
        {"retired with an active employee", "Inactive = 1"},
        {"retired, Active To before Active From", "Inactive = 1, ActiveFromDate = '2020-01-01', ActiveToDate = '2010-06-30'"},
        {"Active To beside Inactive 0", "Inactive = 0, ActiveFromDate = '2020-01-01', ActiveToDate = '2030-06-30'"},
        {"dates as words and as typed", "Inactive = 0, ActiveFromDate = 'soon', ActiveToDate = '06/30/2030'"},
        {"retired, a date that is no day", "Inactive = -1, ActiveFromDate = '2021-02-30', ActiveToDate = ''"},
    };
    for (const Records *r : {&kJobs, &kDepts}) {
        for (const Form &f : forms) {
            SCOPED_TRACE(r->cfg->table.toStdString() + ": " + f.name);
            exec("SAVEPOINT formcase");
            // The SET text is put into the statement as it stands. The busy ids hold no quotes, so
            // no escaping is needed.
            exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = '%4'")
                     .arg(r->cfg->table, QString::fromLatin1(f.set), r->cfg->idColumn, r->busy));
            const QString where = r->cfg->idColumn + QStringLiteral(" = ?");
            // The whole row is captured before the edit and compared afterwards without the name
            // column, so any other column the save wrote shows up as a difference.
            const QStringList before = testing_support::quotedRow(*conn, r->cfg->table, where, {r->busy});
            {
                auto p = load(*r);
                ASSERT_TRUE(testing_support::showForClicks(p.get()));
                ASSERT_TRUE(testing_support::clickKey(p->list(), r->busy));
                QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
                // The name field is clicked, End is pressed and " 2" is typed, so the existing
                // name is kept and extended.
                QTest::mouseClick(p->nameField(), Qt::LeftButton);
                QTest::keyClick(p->nameField(), Qt::Key_End);
                QTest::keyClicks(p->nameField(), QStringLiteral(" 2"));
                seam.clear();
                QTest::mouseClick(p->saveButton(), Qt::LeftButton);
                EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
                const QStringList after = testing_support::quotedRow(*conn, r->cfg->table, where, {r->busy});
                // For example, the busy job title Manager must be stored as "Manager 2".
                EXPECT_TRUE(after.contains(r->cfg->nameColumn + "='" + r->busyName + " 2'")) << after.join('|').toStdString();
                EXPECT_EQ(testing_support::withoutColumn(after, r->cfg->nameColumn),
                          testing_support::withoutColumn(before, r->cfg->nameColumn));
            }
            exec("ROLLBACK TO formcase");
            exec("RELEASE formcase");
        }
    }
}

// Inactive ticked again on a record stored retired: not the user setting it,
// so the employees are not asked about; unticking and ticking anew on an
// active record still is.
TEST_F(CompanyListPanelTest, TheActiveEmployeeCheckRunsOnlyWhenTheUserSetsInactive)
{
    for (const Records *r : {&kJobs, &kDepts}) {
        SCOPED_TRACE(r->cfg->table.toStdString());
        // The busy record is stored as retired before the panel loads, so Inactive opens ticked.
        exec(QStringLiteral("UPDATE %1 SET Inactive = 1 WHERE %2 = '%3'").arg(r->cfg->table, r->cfg->idColumn, r->busy));
        auto p = load(*r);
        ASSERT_TRUE(testing_support::showForClicks(p.get()));
        ASSERT_TRUE(testing_support::clickKey(p->list(), r->busy));
        ASSERT_TRUE(p->inactiveBox()->isChecked());
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
        // Unticking and ticking again returns Inactive to its stored state. The save that follows
        // must not ask about employees, and it stores the typed date as 2019-01-02.
        QTest::mouseClick(p->inactiveBox(), Qt::LeftButton);
        QTest::mouseClick(p->inactiveBox(), Qt::LeftButton);
        ASSERT_TRUE(p->inactiveBox()->isChecked());
        p->activeFromField()->setText(QStringLiteral("01/02/2019"));
        seam.clear();
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
        EXPECT_EQ(column(*r, r->busy, "ActiveFromDate").toString(), QStringLiteral("2019-01-02"));

        // Made active, then retired anew: asked, and the box unticked.
        ASSERT_TRUE(testing_support::clickKey(p->list(), r->busy));
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
        // Unticking and saving makes the record active (Inactive 0). Ticking it afresh after that
        // is a user retirement, so the employee check must refuse it.
        QTest::mouseClick(p->inactiveBox(), Qt::LeftButton);
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        EXPECT_EQ(column(*r, r->busy, "Inactive").toInt(), 0);
        ASSERT_TRUE(testing_support::clickKey(p->list(), r->busy));
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
        QTest::mouseClick(p->inactiveBox(), Qt::LeftButton);
        seam.clear();
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        EXPECT_EQ(seam.prompts(), QStringList{r->cfg->activeEmployeesMessage});
        // The refusal unticks the box and leaves Inactive stored as 0.
        EXPECT_FALSE(p->inactiveBox()->isChecked());
        EXPECT_EQ(column(*r, r->busy, "Inactive").toInt(), 0);
        // A No is queued for any prompt about the pending change that comes before the panel is
        // destroyed.
        seam.answer(platform::vbNo);
    }
}

} // namespace
