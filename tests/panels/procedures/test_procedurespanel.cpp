// The procedures panel: what it shows, the type list, the save path and the
// question before another procedure is shown.
#include "tests/support/clicks.h"
#include "proceduresfixture.h"

#include "panels/procedures/procedurespanel.h"
#include "tests/support/casename.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using procedures::ProceduresPanel;

namespace {

// Each test builds its own panel on the fixture's module. It checks what the panel shows, what
// reaches the database and the message boxes the seam recorded: seam.prompts() lists their texts
// in order, and seam.answer sets the replies.
class ProceduresPanelTest : public ProceduresFixture {
protected:
    // As the tests below use them, "2" is a writer's permission and "1" a reader's. setControl,
    // called once the permissions are set, fills the list and shows a procedure.
    std::unique_ptr<ProceduresPanel> load(const QString &perms = QStringLiteral("2"))
    {
        auto p = std::make_unique<ProceduresPanel>(module);
        p->setPermissions(perms);
        p->setControl();
        return p;
    }

    // Returns the list's texts exactly as shown, blanks included. Each entry shows the title with
    // one blank added after it, so the expected lists carry that blank.
    static QStringList entries(const ProceduresPanel &p)
    {
        QStringList out;
        for (int i = 0; i < p.list()->count(); ++i) out << p.list()->item(i)->text();
        return out;
    }

    // Selects the first row whose trimmed text matches without regard to case. Selecting is what
    // makes the panel show the row, and it may raise Update Changes? first. A failed ASSERT only
    // returns from pick; the calling test goes on with the previous row still shown.
    static void pick(ProceduresPanel &p, const QString &title)
    {
        int row = -1;
        for (int i = 0; i < p.list()->count() && row < 0; ++i)
            if (p.list()->item(i)->text().trimmed().compare(title, Qt::CaseInsensitive) == 0) row = i;
        ASSERT_GE(row, 0) << title.toStdString();
        p.list()->setCurrentRow(row);
    }

    // Returns the procedure's columns as one text. rows() joins each row's columns with '|' and
    // writes NULL as <null>, as the expected strings show. An id with no row gives an empty text.
    QString stored(const QString &id)
    {
        return rows(QStringLiteral("SELECT ProcedureTitle, ProcedureType, CertificationDescription, Renewal, "
                                   "DocumentNumber, Inactive, ActiveFromDate, ActiveToDate, NextReviewDate "
                                   "FROM tblProcedure WHERE ProcedureID = ?"),
                    {id})
            .value(0);
    }

    // New Procedure with these fields, then Save.
    void addNew(ProceduresPanel &p, const QString &id, const QString &title, int type = 0)
    {
        // Only fills in a new procedure; every caller clicks Save itself. type is an index into
        // the type list, whose first entry is Internal.
        p.newButton()->click();
        p.idField()->setText(id);
        p.titleField()->setText(title);
        p.typeList()->setCurrentIndex(type);
    }
};

// Title order puts Asbestos (P4) first. The Active To box is enabled for the inactive P4 and
// disabled for the active Lockout, and the button reads Edit while the form is locked.
TEST_F(ProceduresPanelTest, ShowsTheFirstProcedureInTitleOrderLocked)
{
    auto p = load();
    EXPECT_EQ(entries(*p), (QStringList{"Asbestos ", "Forklift ", "Hearing ", "Lockout ", "Welding "}));
    // The type list in SortSeq order.
    QStringList types;
    for (int i = 0; i < p->typeList()->count(); ++i) types << p->typeList()->itemText(i);
    EXPECT_EQ(types, (QStringList{"Internal ", "External ", "Computer ", "Video "}));

    EXPECT_EQ(p->idField()->text(), QStringLiteral("P4"));
    EXPECT_EQ(p->typeList()->currentText(), QStringLiteral("Computer "));
    EXPECT_TRUE(p->inactiveBox()->isChecked());
    EXPECT_EQ(p->activeToField()->text(), QStringLiteral("06/30/2021"));
    EXPECT_TRUE(p->activeToField()->isEnabled());
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(p->titleField()->isReadOnly());

    pick(*p, QStringLiteral("Lockout"));
    EXPECT_EQ(p->typeList()->currentText(), QStringLiteral("Internal "));
    EXPECT_EQ(p->renewalField()->text(), QStringLiteral("12"));
    EXPECT_EQ(p->documentField()->text(), QStringLiteral("DOC-1"));
    EXPECT_EQ(p->descriptionField()->toPlainText(), QStringLiteral("Locks and tags"));
    EXPECT_EQ(p->activeFromField()->text(), QStringLiteral("01/15/2020"));
    EXPECT_EQ(p->reviewField()->text(), QStringLiteral("03/01/2025"));
    EXPECT_FALSE(p->activeToField()->isEnabled());
    EXPECT_FALSE(p->getChanged());
}

// A stored type no entry carries shows no type and is kept, as stored, by a
// save of another field; while editing, a type can be chosen for it.
TEST_F(ProceduresPanelTest, UnknownTypeIsKeptUntilOneIsChosen)
{
    auto p = load();
    pick(*p, QStringLiteral("Lockout"));
    // Picking Lockout first makes Welding a real change of row. Welding's stored type has no list
    // entry, so no entry is current.
    pick(*p, QStringLiteral("Welding"));   // stored type "X" is no entry of the list
    EXPECT_EQ(p->typeList()->currentIndex(), -1);

    p->saveButton()->click();
    EXPECT_TRUE(p->typeList()->isEnabled());   // a stored type stays locked; a missing one is chosen
    p->renewalField()->setText(QStringLiteral("4"));
    // A save of the renewal alone must write X back unchanged and leave each untouched NULL as
    // NULL, not as an empty text.
    p->saveButton()->click();
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_FALSE(p->getChanged());
    EXPECT_EQ(stored("P5"), QStringLiteral("Welding|X|<null>|4|<null>|0|<null>|<null>|<null>"));

    pick(*p, QStringLiteral("Welding"));
    p->saveButton()->click();
    EXPECT_TRUE(p->typeList()->isEnabled());
    // Index 3 is Video, stored as the code V.
    p->typeList()->setCurrentIndex(3);
    p->saveButton()->click();
    // Fields nobody touched stay as stored, nulls included.
    EXPECT_EQ(stored("P5"), QStringLiteral("Welding|V|<null>|4|<null>|0|<null>|<null>|<null>"));
}

// An Edit on a procedure with a stored type keeps the type list locked. A Save with nothing
// changed goes back to viewing, and New unlocks the list at its first entry.
TEST_F(ProceduresPanelTest, StoredTypeCannotBeChangedButANewOneIsChosen)
{
    auto p = load();
    p->saveButton()->click();
    EXPECT_FALSE(p->typeList()->isEnabled());
    p->saveButton()->click();   // nothing changed: back to viewing
    p->newButton()->click();
    EXPECT_TRUE(p->typeList()->isEnabled());
    EXPECT_EQ(p->typeList()->currentIndex(), 0);
}

TEST_F(ProceduresPanelTest, UnreadableRowClearsThePreviousProceduresValues)
{
    auto p = load();
    pick(*p, QStringLiteral("Lockout"));
    // The row is deleted after the list was filled, so Forklift is still listed but can no longer
    // be read.
    exec("DELETE FROM tblProcedure WHERE ProcedureID = 'P2'");
    pick(*p, QStringLiteral("Forklift"));
    EXPECT_EQ(p->idField()->text(), QString());
    EXPECT_EQ(p->titleField()->text(), QString());
    EXPECT_EQ(p->renewalField()->text(), QString());
    EXPECT_EQ(p->documentField()->text(), QString());
    EXPECT_EQ(p->activeFromField()->text(), QString());
    EXPECT_EQ(p->typeList()->currentIndex(), -1);
    // Nothing to edit or save: not even as another procedure's record.
    EXPECT_FALSE(p->saveButton()->isEnabled());
    // The whole table is dumped before and after two clicks on the disabled button, so neither an
    // Edit nor a Save can write to any row.
    const QString before = dump(QStringLiteral("tblProcedure"));
    p->saveButton()->click();
    p->saveButton()->click();
    EXPECT_EQ(dump(QStringLiteral("tblProcedure")), before);
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
}

// A title that only begins like the placeholder's is listed whole.
TEST_F(ProceduresPanelTest, TitleBeginningLikeThePlaceholderIsListedWhole)
{
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('P6', 'None required ', 'I', 0, 0)"));
    // Sorted by title, the new row comes fifth, after Asbestos, Forklift, Hearing and Lockout,
    // hence value(4). Its entry is the stored title plus the added blank, and the title field
    // shows the stored text with its own blank.
    auto p = load();
    EXPECT_EQ(entries(*p).value(4), QStringLiteral("None required  "));
    pick(*p, QStringLiteral("None required"));
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P6"));
    EXPECT_EQ(p->titleField()->text(), QStringLiteral("None required "));
    EXPECT_EQ(p->typeList()->currentText(), QStringLiteral("Internal "));
}

TEST_F(ProceduresPanelTest, NewAndEditedProceduresAreStoredTheSameWay)
{
    auto p = load();
    // The id, title, document and description all hold single quotes, which must reach the table
    // as typed. The title's outer blanks are trimmed when it is stored, and type index 1 is stored
    // as E.
    addNew(*p, QStringLiteral("P'9"), QStringLiteral(" O'Hare drill "), 1);
    // A new procedure's Active From starts as today's date in MM/dd/yyyy.
    EXPECT_EQ(p->activeFromField()->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    p->activeFromField()->setText(QStringLiteral("3/7/2024"));
    p->renewalField()->setText(QStringLiteral(" 18 "));
    p->documentField()->setText(QStringLiteral("D'1"));
    p->descriptionField()->setPlainText(QStringLiteral("Rock 'n' roll"));
    p->activeToField()->setText(QStringLiteral("12/31/2024"));   // dropped: not inactive
    p->saveButton()->click();
    ASSERT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    // 3/7/2024 is stored as 2024-03-07. Active To is stored as NULL because the procedure isn't
    // inactive, Next Review as NULL because it was left empty, and " 18 " as 18.
    EXPECT_EQ(stored("P'9"), QStringLiteral("O'Hare drill|E|Rock 'n' roll|18|D'1|0|2024-03-07|<null>|<null>"));
    // typeof confirms that the renewal is an SQLite integer, not the text "18".
    EXPECT_EQ(value("SELECT typeof(Renewal) FROM tblProcedure WHERE ProcedureID = ?", {"P'9"}).toString(),
              QStringLiteral("integer"));
    // After the save the first procedure in title order is shown, locked.
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P4"));
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));

    pick(*p, QStringLiteral("O'Hare drill"));
    // The stored date is shown back with a zero-padded month and day.
    EXPECT_EQ(p->activeFromField()->text(), QStringLiteral("03/07/2024"));
    p->saveButton()->click();
    // "18.0" is whole, so it is stored as the integer 18. With Inactive checked, an Active To
    // equal to Active From is kept and stored.
    p->renewalField()->setText(QStringLiteral("18.0"));
    p->inactiveBox()->setChecked(true);
    p->activeToField()->setText(QStringLiteral("3/7/2024"));
    p->reviewField()->setText(QStringLiteral("01/02/2026"));
    p->saveButton()->click();
    ASSERT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(stored("P'9"), QStringLiteral("O'Hare drill|E|Rock 'n' roll|18|D'1|1|2024-03-07|2024-03-07|2026-01-02"));
    EXPECT_EQ(value("SELECT typeof(Renewal) FROM tblProcedure WHERE ProcedureID = ?", {"P'9"}).toString(),
              QStringLiteral("integer"));
}

TEST_F(ProceduresPanelTest, UniquenessIgnoresTheProcedureItselfCaseAndBlanks)
{
    const QString taken = QStringLiteral("Both Procedure ID and Procedure Title must be unique.");
    struct Case {
        const char *name;
        bool isNew;
        const char *id;
        const char *title;
        bool refused;
    };
    // Ids and titles compare trimmed and without case, and the procedure's own title is no clash.
    // Only the seam and the panel are new for each case; rows stored by an earlier case stay in
    // the table for the later ones.
    const Case cases[] = {
        {"edit keeps own title", false, "P1", "Lockout", false},
        {"edit own title other case", false, "P1", "LOCKOUT ", false},
        {"edit to another's title", false, "P1", " forklift", true},
        {"new with free id and title", true, "P8", "Ladders", false},
        {"new with a taken id", true, "p1", "Ladders", true},
        {"new with a taken title", true, "P8", "hearing  ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seam.clear();
        auto p = load();
        if (c.isNew) {
            addNew(*p, QString::fromLatin1(c.id), QString::fromLatin1(c.title));
        } else {
            pick(*p, QStringLiteral("Lockout"));
            p->saveButton()->click();
            p->titleField()->setText(QString::fromLatin1(c.title));
            p->documentField()->setText(QStringLiteral("changed"));
        }
        p->saveButton()->click();
        EXPECT_EQ(seam.prompts().contains(taken), c.refused) << seam.prompts().join('|').toStdString();
        // getChanged stays true after a refusal and turns false after a save that went through.
        EXPECT_EQ(p->getChanged(), c.refused);
    }
}

TEST_F(ProceduresPanelTest, RefusedSaveKeepsTheEditsAndWritesNothing)
{
    auto p = load();
    pick(*p, QStringLiteral("Lockout"));
    const QString before = stored("P1");
    p->saveButton()->click();
    // From 05/01 with To 04/30 puts To one day early. Inactive is checked so that Active To is
    // kept and compared at all.
    p->activeFromField()->setText(QStringLiteral("05/01/2024"));
    p->inactiveBox()->setChecked(true);
    p->activeToField()->setText(QStringLiteral("04/30/2024"));
    p->saveButton()->click();
    // Only the To before From refusal appears, and the form stays in edit mode with the typed
    // values.
    EXPECT_EQ(seam.prompts(), QStringList{"Active To Date occurs before the Active From Date"});
    EXPECT_EQ(p->activeToField()->text(), QStringLiteral("04/30/2024"));   // kept, for the user to correct
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(p->getChanged());
    EXPECT_EQ(stored("P1"), before);
}

TEST_F(ProceduresPanelTest, RenewalRuleWhenTheFieldIsLeft)
{
    struct Case {
        const char *typed;
        const char *shown;   // text afterwards
        const char *message;
    };
    // An empty renewal becomes 0 when the field is left. A refused text stays on screen and is
    // selected, so the next keys typed replace it.
    const Case cases[] = {
        {"", "0", ""},
        {"7", "7", ""},
        // Refused, what was typed stays on screen, selected.
        {"-2", "-2", "You cannot have a negative number for the renewal months"},
        {"2.5", "2.5", "The number of months must be a whole number"},
        {"two", "two", "The number of months must be a number"},
    };
    auto p = load();
    // One Edit serves every case. checkRenewal is the rule run when the field is left, and calling
    // it directly needs no change of focus.
    p->saveButton()->click();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        seam.clear();
        p->renewalField()->setText(QString::fromLatin1(c.typed));
        p->checkRenewal();
        EXPECT_EQ(p->renewalField()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(seam.prompts().join('|'), QString::fromLatin1(c.message));
        if (*c.message) {
            EXPECT_EQ(p->renewalField()->selectedText(), p->renewalField()->text());
        }
    }
}

// Hostile values through a new procedure's Save: refused with a message and
// nothing written, or stored exactly and shown back exactly.
enum class Field { Title, Renewal, ActiveFrom };

// typed is a QString so that an embedded NUL and characters beyond ASCII reach the box intact.
// stored is the column's text expected after a successful save.
struct HostileCase {
    const char *name;
    Field field;
    QString typed;
    const char *message;   // "" when stored
    QString stored;        // the column as text
};

class HostileValues : public ProceduresPanelTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Maps the case's field to its box. The final return is reached only for a value outside the
    // enum.
    static QLineEdit *box(ProceduresPanel &p, Field f)
    {
        switch (f) {
        case Field::Title: return p.titleField();
        case Field::Renewal: return p.renewalField();
        case Field::ActiveFrom: return p.activeFromField();
        }
        return nullptr;
    }
    // Gives the column each field is stored in, so the test can read back that one column.
    static QString column(Field f)
    {
        switch (f) {
        case Field::Title: return QStringLiteral("ProcedureTitle");
        case Field::Renewal: return QStringLiteral("Renewal");
        case Field::ActiveFrom: return QStringLiteral("ActiveFromDate");
        }
        return {};
    }
};

TEST_P(HostileValues, RefusedWithAMessageOrStoredAndShownExactly)
{
    const HostileCase &c = GetParam();
    auto p = load();
    // Each case starts from a valid new procedure P9 named Drill, so only the hostile field
    // decides the outcome.
    addNew(*p, QStringLiteral("P9"), QStringLiteral("Drill"));
    // A text past the box's limit is typed, as a person would: the limit holds typing, not what is set.
    if (c.typed.size() > 255) {
        box(*p, c.field)->setFocus();
        box(*p, c.field)->selectAll();
        // keyClicks types all 10000 characters. selectAll makes them replace the existing text,
        // and the box keeps the first 255.
        QTest::keyClicks(box(*p, c.field), c.typed);
    } else {
        box(*p, c.field)->setText(c.typed);
    }
    // This is what the box holds before Save; a renewal is expected back as this text trimmed.
    const QString shownBefore = box(*p, c.field)->text();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    // value() gives an invalid QVariant when no P9 row exists, which is how a refused save is
    // recognised.
    const QVariant row = value(QStringLiteral("SELECT ") + column(c.field)
                                   + QStringLiteral(" FROM tblProcedure WHERE ProcedureID = 'P9'"));
    if (*c.message) {
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(row.isValid()) << "nothing written";
        EXPECT_TRUE(p->getChanged());
        EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
        return;
    }
    ASSERT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(row.toString(), c.stored);
    const QString title = value(QStringLiteral("SELECT ProcedureTitle FROM tblProcedure WHERE ProcedureID = 'P9'"))
                              .toString();
    // Picking by the stored title reopens P9 from the table, so the box shows what was stored, not
    // what the form held after the save.
    pick(*p, title.trimmed());
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P9"));
    // Dates come back exactly as typed only because every accepted date case is already
    // zero-padded MM/DD/YYYY. Titles come back as stored and renewals trimmed.
    if (c.field == Field::ActiveFrom)
        EXPECT_EQ(box(*p, c.field)->text(), c.typed);
    else
        EXPECT_EQ(box(*p, c.field)->text(), c.field == Field::Title ? c.stored : shownBefore.trimmed());
}

const QString kLong = QString(10000, QLatin1Char('x'));
const char *const kNoTitle = " You must provide the Procedure Id and Procedure Title to Save Procedure information.";
const char *const kBadFrom = "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format.";

// The SQL and quote texts are stored literally, and the box's limit keeps 255 of kLong's 10000
// characters. 1200 is the highest renewal accepted. Dates from 01/01/0001 to 12/31/9999 are stored
// in ISO form, while February 30, month 13 and all zeros are refused.
INSTANTIATE_TEST_SUITE_P(Values, HostileValues, ::testing::Values(
    HostileCase{"EmptyTitle", Field::Title, QString(), kNoTitle, {}},
    HostileCase{"BlankTitle", Field::Title, QStringLiteral(" \t "), kNoTitle, {}},
    HostileCase{"LongTitleKeepsWhatTheBoxHolds", Field::Title, kLong, "", kLong.left(255)},
    HostileCase{"SqlInTitle", Field::Title, QStringLiteral("x'); DROP TABLE tblProcedure;--"), "",
                QStringLiteral("x'); DROP TABLE tblProcedure;--")},
    HostileCase{"QuotesInTitle", Field::Title, QStringLiteral("\"O'Neil\" %_"), "", QStringLiteral("\"O'Neil\" %_")},
    HostileCase{"EmojiTitle", Field::Title, QString::fromUtf8("Fire \xF0\x9F\x94\xA5 drill"), "",
                QString::fromUtf8("Fire \xF0\x9F\x94\xA5 drill")},
    HostileCase{"RightToLeftTitle", Field::Title, QString::fromUtf8("\xD7\xAA\xD7\xA8\xD7\x92\xD7\x99\xD7\x9C"), "",
                QString::fromUtf8("\xD7\xAA\xD7\xA8\xD7\x92\xD7\x99\xD7\x9C")},
    HostileCase{"NulInTitle", Field::Title, QString::fromUtf8("a\0b", 3), "", QString::fromUtf8("a\0b", 3)},
    HostileCase{"RenewalNegative", Field::Renewal, QStringLiteral("-1"),
                "You cannot have a negative number for the renewal months", {}},
    HostileCase{"RenewalFraction", Field::Renewal, QStringLiteral("1.5"), "The number of months must be a whole number", {}},
    HostileCase{"RenewalAboveTheCap", Field::Renewal, QStringLiteral("1201"),
                "The number of months is too large: at most 1200 months", {}},
    HostileCase{"RenewalFarAboveTheCap", Field::Renewal, QStringLiteral("99999"),
                "The number of months is too large: at most 1200 months", {}},
    HostileCase{"RenewalAtTheCap", Field::Renewal, QStringLiteral("1200"), "", QStringLiteral("1200")},
    HostileCase{"ThirtiethOfFebruary", Field::ActiveFrom, QStringLiteral("02/30/2024"), kBadFrom, {}},
    HostileCase{"ThirteenthMonth", Field::ActiveFrom, QStringLiteral("13/01/2024"), kBadFrom, {}},
    HostileCase{"Zeros", Field::ActiveFrom, QStringLiteral("00/00/0000"), kBadFrom, {}},
    HostileCase{"LastDay", Field::ActiveFrom, QStringLiteral("12/31/9999"), "", QStringLiteral("9999-12-31")},
    HostileCase{"FirstDay", Field::ActiveFrom, QStringLiteral("01/01/0001"), "", QStringLiteral("0001-01-01")}),
    testsupport::CaseName());

TEST_F(ProceduresPanelTest, AnotherProcedureAsksUpdateChangesFirst)
{
    auto p = load();
    pick(*p, QStringLiteral("Lockout"));
    p->saveButton()->click();
    p->documentField()->setText(QStringLiteral("DOC-2"));

    // Answering No drops the edit: P3 is shown and P1 keeps DOC-1.
    seam.answer(platform::vbNo);
    pick(*p, QStringLiteral("Hearing"));
    // Exactly one box appears, and its prompt, title and Yes/No style are all pinned.
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].prompt, QStringLiteral("Update Changes?"));
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("Procedure"));
    EXPECT_EQ(seam.boxes[0].style, platform::vbYesNo);
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P3"));
    EXPECT_EQ(value("SELECT DocumentNumber FROM tblProcedure WHERE ProcedureID = 'P1'").toString(), QStringLiteral("DOC-1"));

    pick(*p, QStringLiteral("Lockout"));
    p->saveButton()->click();
    p->documentField()->setText(QStringLiteral("DOC-3"));
    // Yes writes DOC-3 to P1 before the row changes and clears getChanged.
    seam.answer(platform::vbYes);
    pick(*p, QStringLiteral("Hearing"));
    EXPECT_EQ(value("SELECT DocumentNumber FROM tblProcedure WHERE ProcedureID = 'P1'").toString(), QStringLiteral("DOC-3"));
    EXPECT_FALSE(p->getChanged());
    // The save reloaded the list, which shows its first procedure.
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P4"));
}

TEST_F(ProceduresPanelTest, EmptyTableStartsANewProcedureOnlyForWriters)
{
    // With no rows, a writer starts straight in a new procedure with the defaults filled in, while
    // a reader gets nothing loaded and no Save.
    exec("DELETE FROM tblProcedure");
    auto writer = load(QStringLiteral("2"));
    EXPECT_TRUE(writer->section()->isInsert());
    EXPECT_EQ(writer->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(writer->typeList()->currentIndex(), 0);
    EXPECT_EQ(writer->activeFromField()->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));

    auto reader = load(QStringLiteral("1"));
    EXPECT_FALSE(reader->section()->isLoaded());
    EXPECT_FALSE(reader->saveButton()->isEnabled());
    exec("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType) VALUES ('P1', 'Lockout', 'I')");
    // A second setControl reloads the list, so the reader now sees the inserted P1.
    reader->setControl();
    EXPECT_EQ(reader->idField()->text(), QStringLiteral("P1"));
}

TEST_F(ProceduresPanelTest, ReadersBrowseButChangeNothing)
{
    auto p = load(QStringLiteral("1"));
    EXPECT_FALSE(p->saveButton()->isEnabled());
    EXPECT_FALSE(p->newButton()->isEnabled());
    EXPECT_TRUE(p->reportsButton()->isEnabled());
    // A reader's click on the checkbox does not count as a change.
    p->inactiveBox()->click();
    EXPECT_FALSE(p->getChanged());
    // Typing in the search box selects the matching procedure and shows it.
    p->searchBox()->setText(QStringLiteral("hear"));
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P3"));
}

// Ids compare as the system compares text: a new id that differs from a
// stored one only in case or surrounding blanks is refused; a free one is
// stored trimmed.
TEST_F(ProceduresPanelTest, NewIdComparesWithoutCaseOrBlanksAndIsStoredTrimmed)
{
    struct Case {
        const char *typed;
        const char *stored;   // "": refused
    };
    for (const Case &c : {Case{"P1", ""}, Case{"P1 ", ""}, Case{" P1", ""}, Case{"p1", ""}, Case{" N7 ", "N7"}}) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        // Each case runs inside a savepoint that is rolled back, so a stored N7 or a refused
        // attempt never carries over to the next case.
        exec(QStringLiteral("SAVEPOINT keycase"));
        {
            // The panel lives only inside this block, so it is destroyed before the rollback.
            auto p = load();
            const QString before = dump(QStringLiteral("tblProcedure"));
            addNew(*p, QString::fromLatin1(c.typed), QStringLiteral("Brand New"));
            seam.clear();
            p->saveButton()->click();
            // An empty expected id means the save is refused: one prompt, and a table dump
            // identical to the one taken before.
            if (*c.stored == 0) {
                EXPECT_EQ(seam.prompts(), QStringList{"Both Procedure ID and Procedure Title must be unique."});
                EXPECT_EQ(dump(QStringLiteral("tblProcedure")), before);
            } else {
                EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
                // The trimmed id N7 finds the row, and the first column of that row is the title.
                EXPECT_EQ(stored(QString::fromLatin1(c.stored)).section('|', 0, 0), QStringLiteral("Brand New"));
            }
        }
        exec(QStringLiteral("ROLLBACK TO keycase"));
        exec(QStringLiteral("RELEASE keycase"));
    }
}

// Older files hold ids that differ only by blanks, and titles two procedures
// share. Each is shown with its id as stored and saved by it: no other row
// changes, and a title it already held is no clash.
TEST_F(ProceduresPanelTest, StoredIdsWithBlanksAreSavedByTheirOwnKey)
{
    // K1 and 'K1 ' share the title Kk, while ' K1' has its own. SQLite's = compares exact text, so
    // the three ids are distinct keys.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('K1', 'Kk', 'I', 1, 0), ('K1 ', 'Kk', 'I', 2, 0), (' K1', 'Kk3', 'I', 3, 0)"));
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    for (const char *key : {"K1 ", " K1", "K1"}) {
        SCOPED_TRACE(std::string("'") + key + "'");
        // IS NOT, unlike !=, also keeps rows whose id is NULL, so every other row is compared.
        auto others = [&] {
            return rows(QStringLiteral("SELECT ProcedureID, ProcedureTitle, DocumentNumber, Renewal FROM tblProcedure "
                                       "WHERE ProcedureID IS NOT ? ORDER BY ProcedureID"),
                        {QString::fromLatin1(key)});
        };
        const QStringList before = others();
        // The row is chosen by its id as stored, blanks included.
        ASSERT_TRUE(testing_support::clickKey(p->list(), QString::fromLatin1(key)));
        EXPECT_EQ(p->idField()->text(), QString::fromLatin1(key));
        seam.clear();
        p->saveButton()->click();   // Edit
        p->documentField()->setText(QStringLiteral("DOC-K"));
        p->saveButton()->click();   // Save
        EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT DocumentNumber FROM tblProcedure WHERE ProcedureID = ?"),
                        {QString::fromLatin1(key)})
                      .toString(),
                  QStringLiteral("DOC-K"));
        // The save touched only its own row, and the title it already held raised no clash.
        EXPECT_EQ(others(), before);
    }
}

// A procedure removed by someone else meanwhile: the save says so and the
// edits stay on screen.
TEST_F(ProceduresPanelTest, SaveOfAProcedureRemovedElsewhereKeepsTheEdits)
{
    auto p = load();
    pick(*p, QStringLiteral("Forklift"));
    p->saveButton()->click();
    p->documentField()->setText(QStringLiteral("DOC-9"));
    // The row is deleted after Edit, so the save finds nothing to update.
    exec(QStringLiteral("DELETE FROM tblProcedure WHERE ProcedureID = 'P2'"));
    seam.clear();
    p->saveButton()->click();
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_EQ(p->documentField()->text(), QStringLiteral("DOC-9"));
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(p->getChanged());
}

} // namespace

// A renewal refused when the field is left by a click on another procedure
// is refused by its message, and the click then asks "Update Changes?": Yes
// must not store the emptied field as 0 months (a period that never lapses)
// in place of the one stored. The save is refused and the edits stay.
TEST_F(ProceduresPanelTest, ARefusedRenewalIsNeverSavedAsZeroMonths)
{
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    pick(*p, QStringLiteral("Lockout"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    p->documentField()->setFocus();
    // Typing after setFocus appends at the end, giving DOC-1-B.
    QTest::keyClicks(p->documentField(), QStringLiteral("-B"));
    QTest::mouseClick(p->renewalField(), Qt::LeftButton);
    p->renewalField()->selectAll();
    // selectAll makes -3 replace the stored 12.
    QTest::keyClicks(p->renewalField(), QStringLiteral("-3"));
    seam.clear();
    // Two replies for the two boxes expected: OK for the renewal refusal raised when the field is
    // left, then Yes for Update Changes?.
    seam.answer(platform::vbOK);
    seam.answer(platform::vbYes);
    // Clicking another row is what takes the focus off the renewal and raises both questions.
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("P3")));   // Hearing
    ASSERT_GE(seam.prompts().size(), 2);
    EXPECT_EQ(seam.prompts().value(0), QStringLiteral("You cannot have a negative number for the renewal months"));
    EXPECT_EQ(seam.prompts().value(1), QStringLiteral("Update Changes?"));
    // The third prompt is the save's refusal of -3 after Yes; its text is not pinned here.
    EXPECT_EQ(seam.prompts().size(), 3) << seam.prompts().join('|').toStdString();   // and the save's refusal
    EXPECT_EQ(value("SELECT Renewal FROM tblProcedure WHERE ProcedureID = 'P1'").toInt(), 12);
    EXPECT_EQ(value("SELECT DocumentNumber FROM tblProcedure WHERE ProcedureID = 'P1'").toString(), QStringLiteral("DOC-1"));
    // The row change was abandoned, so P1 stays shown with its edits.
    EXPECT_EQ(p->idField()->text(), QStringLiteral("P1"));
    EXPECT_EQ(p->documentField()->text(), QStringLiteral("DOC-1-B"));
    EXPECT_TRUE(p->getChanged());

    // A number typed in its place is saved.
    seam.clear();
    // Typing 9 replaces the refused -3 in the renewal field, and the save stores 9.
    QTest::keyClicks(p->renewalField(), QStringLiteral("9"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.prompts().isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(value("SELECT Renewal FROM tblProcedure WHERE ProcedureID = 'P1'").toInt(), 9);
}

namespace {

// Values an older release or another tool (the sqlite3 client, a spreadsheet
// import) left in a procedure, which the screen's rules would refuse if
// typed. An edit of only the Document Number, by clicks and keys with the
// focus passing through every field, is saved without a message and every
// other column stays as stored, to the byte.
struct StoredCase {
    const char *name;
    const char *set;         // SET clause of an UPDATE of procedure P1, as sqlite3 would run it
    const char *typeShown;   // the Type entry shown, "" for none
};

class StoredValues : public ProceduresPanelTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, AnEditOfAnotherFieldNeverJudgesThemAgain)
{
    const StoredCase &c = GetParam();
    // The SET clause is pasted into the UPDATE as raw SQL, so each case writes exactly what
    // sqlite3 would.
    exec(QStringLiteral("UPDATE tblProcedure SET ") + QString::fromLatin1(c.set) + QStringLiteral(" WHERE ProcedureID = 'P1'"));
    // quotedRow gives every column of P1 as Name=quoted value, so integers, reals, texts and blobs
    // stay distinguishable when the rows are compared.
    const QStringList before = testing_support::quotedRow(*conn, "tblProcedure", "ProcedureID = 'P1'");
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("P1")));
    // Stored type codes are matched without regard to case or outer blanks, and a code with no
    // entry shows nothing.
    EXPECT_EQ(p->typeList()->currentText(), QString::fromLatin1(c.typeShown));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    ASSERT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    // Into Document Number, then by Tab through Renewal and every date.
    QTest::mouseClick(p->documentField(), Qt::LeftButton);
    // end(false) moves the cursor to the end without selecting anything, so -B is appended to
    // DOC-1.
    p->documentField()->end(false);
    QTest::keyClicks(p->documentField(), QStringLiteral("-B"));
    // The Tabs pass through Renewal and Active From. Leaving each field runs its rule, which must
    // not refuse a value that came from storage.
    for (QWidget *next : {static_cast<QWidget *>(p->renewalField()), static_cast<QWidget *>(p->activeFromField())}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Clicking Title takes the focus off Active From before the save.
    QTest::mouseClick(p->titleField(), Qt::LeftButton);
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_FALSE(p->getChanged());
    const QStringList after = testing_support::quotedRow(*conn, "tblProcedure", "ProcedureID = 'P1'");
    EXPECT_TRUE(after.contains(QStringLiteral("DocumentNumber='DOC-1-B'"))) << after.join('|').toStdString();
    // Apart from the document number, the row must be identical, quoted form included.
    EXPECT_EQ(testing_support::withoutColumn(after, "DocumentNumber"),
              testing_support::withoutColumn(before, "DocumentNumber"));
}

// The cases cover renewals that are too large, fractional, text, empty, negative or bytes, and an
// empty title. They also cover dates that are no dates, an Active To kept while active or before
// Active From, and type codes in another case, padded with blanks or matching no entry.
INSTANTIATE_TEST_SUITE_P(OlderFiles, StoredValues, ::testing::Values(
    StoredCase{"RenewalAboveTheCap", "Renewal = 1500", "Internal "},
    StoredCase{"RenewalJustAboveTheCap", "Renewal = 1201", "Internal "},
    StoredCase{"RenewalWithAFraction", "Renewal = 12.5", "Internal "},
    StoredCase{"RenewalAsText", "Renewal = 'twelve'", "Internal "},
    StoredCase{"RenewalEmptyText", "Renewal = ''", "Internal "},
    StoredCase{"RenewalNegative", "Renewal = -4", "Internal "},
    StoredCase{"RenewalAsBytes", "Renewal = X'3132'", "Internal "},
    StoredCase{"TitleEmpty", "ProcedureTitle = ''", "Internal "},
    StoredCase{"ActiveFromNoDate", "ActiveFromDate = 'soon'", "Internal "},
    StoredCase{"NextReviewNoDate", "NextReviewDate = '2025-02-30'", "Internal "},
    StoredCase{"ActiveToWhileActive", "Inactive = 0, ActiveToDate = '2019-01-01'", "Internal "},
    StoredCase{"ActiveToBeforeActiveFrom", "Inactive = 1, ActiveToDate = '2019-01-01'", "Internal "},
    StoredCase{"TypeInLowerCase", "ProcedureType = 'i'", "Internal "},
    StoredCase{"TypeWithBlanks", "ProcedureType = ' e '", "External "},
    StoredCase{"TypeNoEntryCarries", "ProcedureType = 'Z'", ""},
    StoredCase{"AllAtOnce", "Renewal = 1500, ProcedureType = 'v', ActiveFromDate = '', NextReviewDate = 'n/a'", "Video "}),
    testsupport::CaseName());

// A renewal the user types and the rule refuses stays on screen, selected,
// through every refusal: a second Save with nothing typed is refused again
// and stores nothing (it used to store the emptied box as 0 months); what is
// typed next replaces it and is stored.
TEST_F(ProceduresPanelTest, ARefusedRenewalStaysOnScreenUntilReplaced)
{
    // A stored 1500 would be refused if typed. Here the user replaces it with typed text.
    exec("UPDATE tblProcedure SET Renewal = 1500 WHERE ProcedureID = 'P1'");
    const QStringList before = testing_support::quotedRow(*conn, "tblProcedure", "ProcedureID = 'P1'");
    const QString notNumber = QStringLiteral("The number of months must be a number");
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("P1")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QTest::mouseClick(p->renewalField(), Qt::LeftButton);
    p->renewalField()->selectAll();
    QTest::keyClicks(p->renewalField(), QStringLiteral("abc"));
    // Two saves in a row: the second, with nothing typed in between, must refuse the same text
    // again.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        seam.clear();
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        ASSERT_FALSE(seam.prompts().isEmpty());
        // Leaving the field and the save can each raise the refusal, so every prompt is checked
        // instead of their count.
        for (const QString &prompt : seam.prompts()) EXPECT_EQ(prompt, notNumber);
        EXPECT_EQ(p->renewalField()->text(), QStringLiteral("abc"));
        EXPECT_EQ(p->renewalField()->selectedText(), QStringLiteral("abc"));
        EXPECT_TRUE(p->renewalField()->hasFocus());
        EXPECT_TRUE(p->getChanged());
        EXPECT_EQ(testing_support::quotedRow(*conn, "tblProcedure", "ProcedureID = 'P1'"), before);
    }
    seam.clear();
    // The selected abc is replaced by 24.
    QTest::keyClicks(p->renewalField(), QStringLiteral("24"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    // quote() writes 24 without quotes only for a number, which shows that the renewal is stored
    // as an integer.
    EXPECT_EQ(value("SELECT quote(Renewal) FROM tblProcedure WHERE ProcedureID = 'P1'").toString(), QStringLiteral("24"));
}

// A refused date stays as typed too, and a second Save stores nothing over
// the date stored (it used to store the emptied box as no date).
TEST_F(ProceduresPanelTest, ARefusedDateStaysOnScreenAndTheStoredOneStays)
{
    auto p = load();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("P1")));
    const QStringList before = testing_support::quotedRow(*conn, "tblProcedure", "ProcedureID = 'P1'");
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QTest::mouseClick(p->reviewField(), Qt::LeftButton);
    p->reviewField()->selectAll();
    // The eight digits carry no slashes. The test compares against the text the box shows
    // afterwards, read back rather than assumed.
    QTest::keyClicks(p->reviewField(), QStringLiteral("02302026"));
    const QString typed = p->reviewField()->text();
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        seam.clear();
        QTest::mouseClick(p->saveButton(), Qt::LeftButton);
        // February 30 is refused on both saves, and the box keeps its text and the focus each
        // time.
        EXPECT_EQ(seam.prompts(),
                  QStringList{"Next Review Date is invalid.  Enter a valid date using the MM/DD/YYYY format."});
        EXPECT_EQ(p->reviewField()->text(), typed);
        EXPECT_TRUE(p->reviewField()->hasFocus());
        EXPECT_EQ(testing_support::quotedRow(*conn, "tblProcedure", "ProcedureID = 'P1'"), before);
    }
}

} // namespace
