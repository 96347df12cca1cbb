/*
 * Builds and saves a training group. The user picks a procedure, which fills its type, its
 * trainers and the list of active employees, then a trainer and a training date. Employees are
 * moved from the list into a grid that stamps each with the current Qualified choice and Comment.
 * The edit section owns the Save button: its validate step runs checks(), its write step runs
 * writeGroup(), and after a successful write the panel is reloaded. The choosing_ flag silences
 * the search and list handlers while load() and chooseProcedure() change those widgets themselves.
 * commentMovedIn_ and qualifiedMovedIn_ hold what the grid was stamped with, so that Save can spot
 * later changes.
 */
#include "grouptrain.h"

#include "kit/boundwrite.h"
#include "data/dates.h"
#include "data/storedreadings.h"
#include "kit/valuerules.h"
#include "kit/formkit.h"
#include "kit/keyedlist.h"
#include "kit/progids.h"
#include "kit/reporting.h"
#include "kit/selectionguard.h"
#include "kit/shared.h"
#include "kit/typinglimit.h"
#include "platform/dialogs.h"
#include "platform/maskededit.h"
#include "trainingrules.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace training {

namespace {
// Shown both when the date box is left with a bad date and when Save refuses the date.
const QString kInvalidDate = QStringLiteral("The Date is invalid.  Enter a valid date using the MM/DD/YYYY format.");
const QString kPromptTitle = QStringLiteral("Group Training");
const QString kCommentNotGiven = QStringLiteral(
    "The Comment was changed after employees were moved into the group. "
    "Give the new comment to every employee in the group?");
const QString kQualifiedNotGiven = QStringLiteral(
    "Qualified was changed after employees were moved into the group. "
    "Give the new Qualified choice to every employee in the group?");
// The employee id rides on the name cell of each grid row under this role. moveOut() uses it to
// return the employee to the list, and the write credits the record by it, never by the name.
constexpr int kIdRole = Qt::UserRole;

// Gives the same MM/dd/yyyy shape as the "##/##/####" mask, so the date box accepts it as typed
// text.
QString today() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }

// The visible text is a single arrow character, so the accessible name carries what the button
// does.
QPushButton *arrowButton(const QString &text, const QString &name)
{
    auto *b = new QPushButton(text);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setAccessibleName(name);
    return b;
}

// The largest group number stored as a number. Every number sorts below every
// text, so '' (an empty cell another tool imported) or other text never
// stands for a number, and the index still finds the answer in one step.
const QString kLastGroupSql = QStringLiteral("SELECT MAX(GroupId) FROM tblTrainingDetail WHERE GroupId < ''");
// When the largest stored group number equals this, nextGroup() reports that there is no successor
// instead of overflowing on +1.
constexpr qint64 kLastGroupNumber = std::numeric_limits<qint64>::max();

// One past the largest number (1 with none); nothing when it has no successor.
std::optional<qint64> nextGroup(const QVariant &largest)
{
    // MAX over no numeric rows gives NULL, and no row at all gives an invalid variant; both start
    // numbering at 1.
    if (largest.isNull() || !largest.isValid()) return 1;
    // A number stored as REAL is floored and then stepped, so 12.5 gives 13. The ±9.0e18 bounds
    // keep the cast inside qint64, whose limit is about 9.22e18, and NaN or infinity is refused.
    if (largest.typeId() == QMetaType::Double) {
        const double d = std::floor(largest.toDouble());
        if (!std::isfinite(d) || d < -9.0e18 || d >= 9.0e18) return std::nullopt;
        return qint64(d) + 1;
    }
    // The integer case steps by one, so 41 gives 42.
    const qint64 n = largest.toLongLong();
    if (n == kLastGroupNumber) return std::nullopt;
    return n + 1;
}
} // namespace

// The whole panel is one write-only edit section. A refused write leaves the grid as it stands,
// and only a successful one re-enables Reports and reloads.
GroupTrain::GroupTrain(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent)
{
    buildUi();
    section_ = addSection(save_, {QStringLiteral("Save"), QStringLiteral("Save")});
    section_->setWriteOnly(true);
    section_->validate = [this] { return checks(); };
    section_->write = [this] { return canWrite() && writeGroup(); };   // refused: the group stays for another try
    section_->saved = [this] {
        reports_->setEnabled(true);
        reload();
    };
}

// The widgets are laid out in three columns: procedure and date on the left, the employee list in
// the middle with the move buttons, and the group entry and grid on the right.
void GroupTrain::buildUi()
{
    procedureSearch_ = new QLineEdit;
    procedureList_ = new QListWidget;
    trainer_ = new QComboBox;
    trainingType_ = new QLineEdit;
    // The type cannot be typed: chooseProcedure() fills it from the chosen procedure's code
    // description.
    trainingType_->setEnabled(false);
    dateQualified_ = new platform::MaskedEdit(QStringLiteral("##/##/####"));
    auto *procedureColumn = new QVBoxLayout;
    procedureColumn->addWidget(layout::caption(QStringLiteral("Search Procedure"), procedureSearch_));
    procedureColumn->addWidget(procedureSearch_);
    procedureColumn->addWidget(layout::caption(QStringLiteral("Select Procedure"), procedureList_));
    procedureColumn->addWidget(procedureList_, 1);
    procedureColumn->addWidget(layout::caption(QStringLiteral("Trainer"), trainer_));
    procedureColumn->addWidget(trainer_);
    procedureColumn->addWidget(layout::caption(QStringLiteral("Type"), trainingType_));
    procedureColumn->addWidget(trainingType_);
    procedureColumn->addWidget(layout::caption(QStringLiteral("Date of Training"), dateQualified_));
    procedureColumn->addWidget(dateQualified_);
    procedureColumn->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")));

    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);

    employeeSearch_ = new QLineEdit;
    employeeList_ = new keyed::ListView;
    // Extended selection lets moveIn() take several employees at once through takeSelected().
    employeeList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    employeeList_->entries()->setSorted(true);
    auto *employeeColumn = new QVBoxLayout;
    employeeColumn->addWidget(layout::caption(QStringLiteral("Search Employees"), employeeSearch_));
    employeeColumn->addWidget(employeeSearch_);
    employeeColumn->addWidget(layout::caption(QStringLiteral("Select Employees"), employeeList_));
    employeeColumn->addWidget(employeeList_, 1);

    addEmployee_ = arrowButton(QStringLiteral(">"), QStringLiteral("Add to group"));
    removeEmployee_ = arrowButton(QStringLiteral("<"), QStringLiteral("Remove from group"));
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(addEmployee_);
    moves->addWidget(removeEmployee_);
    moves->addStretch();

    QLabel *title = layout::heading(QStringLiteral("Group Training"));
    qualified_ = new QComboBox;
    // Typing held to the column's 255 characters; what is typed is never cut.
    auto *comment = new kit::TextBox;
    comment->setTypingLimit(255);
    comment_ = comment;
    comment_->setTabChangesFocus(true);
    auto *entry = new QGridLayout;
    entry->addWidget(layout::caption(QStringLiteral("Qualified"), qualified_), 0, 0);
    entry->addWidget(qualified_, 1, 0, Qt::AlignTop);
    entry->addWidget(layout::caption(QStringLiteral("Comment"), comment_), 0, 1);
    entry->addWidget(comment_, 1, 1);
    entry->setColumnStretch(1, 1);
    // Column 0 holds the name with the id under kIdRole, column 1 the Qualified text and column 2
    // the comment. The write reads columns 1 and 2 back as text.
    grid_ = new QTableWidget(0, 3);
    grid_->setAccessibleName(QStringLiteral("Group"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Employee Name"), QStringLiteral("Qualified"),
                                      QStringLiteral("Comments")});
    grid_->verticalHeader()->hide();
    // Name and Qualified as wide as their texts at any font; Comments takes the rest.
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Cells are never typed into. They change only through moveIn() and through the copy that
    // checks() makes after a Yes.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    reports_ = new QPushButton(QStringLiteral("Reports"));
    save_ = new QPushButton(QStringLiteral("Save"));
    save_->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reports_);
    buttons->addWidget(save_);
    buttons->addStretch();
    auto *groupColumn = new QVBoxLayout;
    groupColumn->addWidget(title);
    groupColumn->addLayout(entry);
    groupColumn->addWidget(grid_, 1);
    groupColumn->addLayout(buttons);

    auto *top = new QHBoxLayout(this);
    top->addLayout(procedureColumn, 2);
    top->addWidget(line);
    top->addLayout(employeeColumn, 2);
    top->addLayout(moves);
    top->addLayout(groupColumn, 5);

    // The tab order is chained in the listed sequence, each widget leading to the next.
    QWidget *order[] = {procedureSearch_, procedureList_, trainer_, trainingType_, dateQualified_, employeeSearch_,
                        employeeList_, qualified_, comment_, addEmployee_, grid_, removeEmployee_, save_, reports_};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // load() and chooseProcedure() clear this box with choosing_ set, so their own clearing
    // neither filters the list nor re-chooses a procedure.
    connect(procedureSearch_, &QLineEdit::textChanged, this, [this] {
        if (!choosing_) kit::SearchList(procedureSearch_, procedureList_);
    });
    connect(procedureList_, &QListWidget::currentRowChanged, this, [this] {
        if (!choosing_) chooseProcedure();
    });
    // Another procedure while a group waits asks first, and the highlight
    // stays with the group's procedure until the answer lets it go: a Yes
    // that saved starts afresh with nothing chosen, No brings the procedure
    // clicked.
    auto *guard = new kit::SelectionGuard(procedureList_);
    // The user is asked only while the section holds unsaved changes; otherwise the selection
    // moves freely.
    guard->mustAsk = [this] { return section_ && section_->isChanged(); };
    guard->ask = [this, guard](const QPersistentModelIndex &target) {
        // confirmLeave() may itself save. Comparing save counts tells a Yes that saved, after
        // which the reload has already reset the list, from a No or from having nothing to save.
        // Only those last two move the highlight to the clicked procedure.
        const int saves = section_->saveCount();
        if (section_->confirmLeave(QStringLiteral("Group Training")) && section_->saveCount() == saves)
            guard->moveTo(target);
    };
    // A new filter drops any selection and then re-reads the current row, so the add button and
    // selectedEmployeeId_ follow what is still shown.
    connect(employeeSearch_, &QLineEdit::textChanged, this, [this] {
        if (choosing_) return;
        employeeList_->clearSelection();
        kit::SearchList(employeeSearch_, employeeList_);
        employeeClicked();
    });
    connect(employeeList_, &QAbstractItemView::clicked, this, [this] { employeeClicked(); });
    connect(employeeList_, &QAbstractItemView::doubleClicked, this, [this] { moveIn(); });
    connect(addEmployee_, &QPushButton::clicked, this, [this] { moveIn(); });
    connect(removeEmployee_, &QPushButton::clicked, this, [this] { moveOut(); });
    connect(grid_, &QTableWidget::cellClicked, this, [this] { gridClicked(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { moveOut(); });
    // This only turns Remove on. moveIn(), moveOut(), employeeClicked() and resetGrid() turn it
    // off.
    connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (grid_->rowCount() > 0 && !grid_->selectedItems().isEmpty()) removeEmployee_->setEnabled(true);
    });
    connect(reports_, &QPushButton::clicked, this, [this] { clickReports(); });
    dateQualified_->installEventFilter(this);
}

// The focus-out event is still passed on to the base filter, so the date box loses focus as usual.
bool GroupTrain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dateQualified_ && event->type() == QEvent::FocusOut) dateLeft();
    return QWidget::eventFilter(watched, event);
}

void GroupTrain::resetGrid()
{
    grid_->clearContents();
    grid_->setRowCount(0);
    removeEmployee_->setEnabled(false);
}

// Clears only the employee side and the grid. The procedure, trainer, date, Qualified and comment
// are left for the caller.
void GroupTrain::clearEntry()
{
    employeeSearch_->clear();
    trainingType_->clear();
    addEmployee_->setEnabled(false);
    keyed::clear(employeeList_);
    employeeList_->setEnabled(false);
    grid_->setEnabled(false);
    resetGrid();
}

// beginLoad and endLoad bracket the reset, so nothing filled here counts as a change;
// updateSaveButton() returns early while the section is not loaded.
void GroupTrain::load()
{
    section_->beginLoad();
    choosing_ = true;
    procedureSearch_->setFocus();
    qualified_->clear();
    // The write stores 0 for "No" and 1 for any other text, so these two texts must stay as they
    // are.
    qualified_->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    qualified_->setCurrentIndex(0);
    trainer_->clear();
    trainer_->setEnabled(false);
    procedureSearch_->clear();
    dateQualified_->setText(today());
    comment_->clear();
    commentMovedIn_.clear();
    qualifiedMovedIn_.clear();
    clearEntry();
    keyed::fill(module(), procedureList_,
                activeProcedureQuery(),
                {false, -1, nullptr, true});   // refilled after every save: one height for all titles
    // No procedure starts highlighted, so the trainer box and employee list stay disabled until
    // the user picks one.
    procedureList_->setCurrentRow(-1);
    choosing_ = false;
    reports_->setEnabled(true);
    section_->endLoad();
}

void GroupTrain::chooseProcedure()
{
    const int row = procedureList_->currentRow();
    section_->beginLoad();
    // The date and comment typed stay, and the trainer while this procedure
    // offers it; the group and the employee list start again.
    const QVariant trainer = keyed::currentKey(trainer_);
    // clearEntry() clears the employee search box, whose textChanged handler would otherwise
    // filter and re-read the list.
    choosing_ = true;
    clearEntry();
    choosing_ = false;
    if (row < 0) {
        section_->endLoad();
        return;
    }
    procedureId_ = keyed::keyAt(procedureList_, row).toString();
    // The renewal date and months are reset so that a procedure with no row, or none of its own,
    // keeps no renewal from the last one.
    renewalDate_ = dates::kEmptyMask;
    renewalMonths_.clear();
    // Types are matched trimmed and without regard to case. With no matching row, the type stays
    // empty and the Type box stays cleared.
    db::RecordsetPtr rs = module().OpenRecordset(
        QStringLiteral("SELECT c.CodeDesc, p.ProcedureType, p.Renewal FROM tblProcedure p, tblCodeDscr c "
                       "WHERE p.ProcedureID = ? AND c.CodeName = 'ProcedureType' "
                       "AND trim(p.ProcedureType) = trim(c.CodeValue) COLLATE NOCASE"),
        {procedureId_});
    // If the read cannot run, the employee list stays disabled, so no group can be built for this
    // procedure.
    if (!db::isOpen(rs)) {
        section_->endLoad();
        return;
    }
    QString type;
    if (db::hasRow(rs)) {
        trainingType_->setText(db::TrimNull(rs->field(0)));
        type = db::TrimNull(rs->field(1));
        renewalMonths_ = db::TrimNull(rs->field(2));
        // For example, a date of 01/15/2024 with the procedure's renewal months gives the date
        // renewalText() derives. An empty result shows as the empty mask.
        const QString renewal = renewalText(dateQualified_->text(), renewalMonths_);
        renewalDate_ = renewal.isEmpty() ? dates::kEmptyMask : renewal;
    }
    const db::BoundStatement trainers = groupTrainerQuery(type, procedureId_);
    // An empty statement means this type offers no trainer; its type text is passed to msg() as it
    // stands.
    if (trainers.sql.isEmpty()) module().msg(type, 0);   // a type that offers no trainer
    keyed::clear(trainer_);
    if (!trainers.sql.isEmpty()) keyed::fill(module(), trainer_, trainers, {false});
    keyed::selectQuietly(trainer_, trainer);
    if (trainer_->count() == 0) {
        module().msg(QStringLiteral("No Trainers are assigned to this procedure"), 64);
        reset();   // nothing counts as typed, and the next showing starts afresh
        return;
    }
    trainer_->setEnabled(true);
    // Only employees whose Inactive flag is clear are offered, sorted by name.
    keyed::fill(module(), employeeList_,
                {QStringLiteral("SELECT EmployeeID, ") + db::personNameSql()
                     + QStringLiteral(" AS Name FROM tblEmployeePublic WHERE ") + db::flagClearSql(QStringLiteral("Inactive"))
                     + QStringLiteral(" ORDER BY Name"),
                 {}},
                {true});
    employeeList_->setEnabled(true);
    reports_->setEnabled(true);
    section_->endLoad();
}

// The empty mask is passed over here; checks() refuses it at Save through IsDate.
void GroupTrain::dateLeft()
{
    const QString text = dateQualified_->text();
    if (text == dates::kEmptyMask) return;
    if (!values::dateOk(text)) {
        // Refused, never replaced by another date the whole group would get;
        // what was typed stays, selected. Said once for a text; Save says it again.
        if (text == refusedText_) return;
        refusedText_ = text;
        module().msg(kInvalidDate, 64);
        focusBack(dateQualified_);
        return;
    }
    // This is only the renewal shown beside the date. writeGroup() works it out again from the
    // date actually saved.
    if (!renewalMonths_.isEmpty()) {
        const QString renewal = renewalText(dateQualified_->text(), renewalMonths_);
        renewalDate_ = renewal.isEmpty() ? dates::kEmptyMask : renewal;
    }
}

// The grid is enabled even when no list row is current. Adding is offered only to a user who may
// write.
void GroupTrain::employeeClicked()
{
    grid_->setEnabled(true);
    const int row = employeeList_->currentRow();
    if (row < 0) return;
    grid_->clearSelection();
    grid_->setCurrentItem(nullptr);
    addEmployee_->setEnabled(canWrite());
    removeEmployee_->setEnabled(false);
    selectedEmployeeId_ = keyed::keyAt(employeeList_, row).toString();
}

// During a load nothing is marked changed. Otherwise Reports is enabled exactly when Save is not.
void GroupTrain::updateSaveButton()
{
    if (!section_->isLoaded()) return;
    section_->markChanged();
    reports_->setEnabled(!save_->isEnabled());
}

void GroupTrain::moveIn()
{
    // The taken entries leave the list, so an employee can be in the group only once.
    const QList<keyed::Entry> moved = employeeList_->takeSelected();
    int row = grid_->rowCount();
    // The grid grows first; the new rows are filled from the old count upward and then sorted by
    // name.
    grid_->setRowCount(row + int(moved.size()));
    // From the last entry to the first, as the sort below has always found them.
    for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
        const keyed::Entry &e = *it;
        auto *name = new QTableWidgetItem(e.text);
        name->setData(kIdRole, e.key);   // the employee is credited by id
        grid_->setItem(row, 0, name);
        grid_->setItem(row, 1, new QTableWidgetItem(qualified_->currentText()));
        grid_->setItem(row, 2, new QTableWidgetItem(comment_->toPlainText()));
        ++row;
    }
    // Records the stamp only when someone actually moved in, so checks() compares later edits
    // against what the grid holds.
    if (!moved.isEmpty()) {
        commentMovedIn_ = comment_->toPlainText();
        qualifiedMovedIn_ = qualified_->currentText();
    }
    // Repaints are held off while the rows are reordered.
    grid_->setUpdatesEnabled(false);
    grid_->sortItems(0, Qt::AscendingOrder);
    grid_->setUpdatesEnabled(true);
    addEmployee_->setEnabled(false);
    removeEmployee_->setEnabled(false);
    updateSaveButton();
}

// Clicking the grid drops the list selection, so the two arrow buttons never both apply.
void GroupTrain::gridClicked()
{
    employeeList_->setCurrentRow(-1);
    employeeList_->clearSelection();
    if (grid_->rowCount() > 0) {
        removeEmployee_->setEnabled(true);
        addEmployee_->setEnabled(false);
    }
}

void GroupTrain::moveOut()
{
    QList<int> rows;
    for (const QModelIndex &i : grid_->selectionModel()->selectedRows()) rows << i.row();
    // With no selected rows, the current row alone is moved out.
    if (rows.isEmpty() && grid_->currentRow() >= 0) rows << grid_->currentRow();
    // Rows are removed from the highest index down, so each removal leaves the indices still
    // pending unchanged: rows 1 and 3 go as 3, then 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) {
        const QTableWidgetItem *name = grid_->item(r, 0);
        keyed::add(employeeList_, name->text(), name->data(kIdRole));   // sorted into place
        grid_->removeRow(r);
    }
    // Once the last row has left, resetGrid() also disables Remove.
    if (!rows.isEmpty() && grid_->rowCount() == 0) resetGrid();
    addEmployee_->setEnabled(false);
    removeEmployee_->setEnabled(false);
}

void GroupTrain::clickSave() { section_->clickSave(); }

// Checks run in this order: trainer, then date, then Qualified, then comment. The first refusal
// focuses its field and stops the save.
bool GroupTrain::checks()
{
    if (trainer_->currentIndex() < 0) {
        module().msg(QStringLiteral(" You need to select a trainer for the group before saving."), 64);
        if (trainer_->isEnabled()) trainer_->setFocus();
        return false;
    }
    if (!dates::IsDate(dateQualified_->text())) {
        module().msg(kInvalidDate, 64);
        focusBack(dateQualified_);
        return false;
    }
    // Qualified and a comment changed after the employees were moved in are
    // theirs only when the user says so; No keeps the group and the choice on
    // screen.
    const QString qualified = qualified_->currentText();
    // For example, employees moved in with Yes and the box now on No leads to a question. Yes
    // restamps every row and the stamp itself; No stops the save.
    if (grid_->rowCount() > 0 && qualified != qualifiedMovedIn_) {
        if (module().ShowMessage(kQualifiedNotGiven, kPromptTitle, platform::vbYesNo) != platform::vbYes) {
            qualified_->setFocus();
            return false;
        }
        for (int r = 0; r < grid_->rowCount(); ++r) grid_->item(r, 1)->setText(qualified);
        qualifiedMovedIn_ = qualified;
    }
    const QString comment = comment_->toPlainText();
    if (grid_->rowCount() > 0 && comment != commentMovedIn_) {
        if (module().ShowMessage(kCommentNotGiven, kPromptTitle, platform::vbYesNo) != platform::vbYes) {
            comment_->setFocus();
            return false;
        }
        for (int r = 0; r < grid_->rowCount(); ++r) grid_->item(r, 2)->setText(comment);
        commentMovedIn_ = comment;
    }
    return true;
}

bool GroupTrain::groupStillStored()
{
    if (!kit::stillStored(module(), QStringLiteral("tblProcedure"), QStringLiteral("ProcedureID"), procedureId_,
                         QStringLiteral("This procedure was removed elsewhere, so the group was not saved.")))
        return false;
    // The group in a few look-ups, each id bound as it was read (text that
    // is not UTF-8 by its bytes): the first employee no longer stored.
    constexpr int kPerLookUp = 400;
    // Each look-up binds two values per row, so at most 800. A group of 950 rows is checked as
    // rows 0–399, 400–799 and 800–949.
    for (int from = 0; from < grid_->rowCount(); from += kPerLookUp) {
        const int to = std::min(grid_->rowCount(), from + kPerLookUp);
        QStringList rows;
        QVariantList params;
        for (int r = from; r < to; ++r) {
            rows << QStringLiteral("(?, ?)");
            params << r << grid_->item(r, 0)->data(kIdRole);
        }
        // Each VALUES row pairs a grid index (column1) with an id (column2). The result is the
        // lowest index whose id has no employee row.
        const db::RecordsetPtr rs = module().OpenRecordset(
            QStringLiteral("SELECT g.column1 FROM (VALUES %1) g WHERE NOT EXISTS "
                           "(SELECT 1 FROM tblEmployeePublic e WHERE e.EmployeeID = g.column2) "
                           "ORDER BY g.column1 LIMIT 1")
                .arg(rows.join(QStringLiteral(", "))),
            params);
        if (!db::isOpen(rs)) return false;   // reported
        if (db::hasRow(rs)) {
            // The index is range-checked before its name is read; outside the grid, the message
            // names no one.
            const int r = rs->field(0).toInt();
            module().msg(QStringLiteral("The employee \"%1\" was removed elsewhere, so the group was not saved.")
                           .arg(r >= 0 && r < grid_->rowCount() ? grid_->item(r, 0)->text().trimmed() : QString()),
                       64);
            return false;
        }
    }
    return true;
}

bool GroupTrain::writeGroup()
{
    // The group number and every record of the group in one transaction, so
    // two groups saved at once never share a number and a failure writes nothing.
    // A procedure or employee removed meanwhile refuses the whole group: their
    // records would show in no tree. Said once the transaction has ended.
    const bool ok = kit::inTransaction(module(), [&] {
        if (!groupStillStored()) return false;
        // An absent row passes an invalid variant, which nextGroup() turns into 1.
        db::RecordsetPtr rs = module().OpenRecordset(kLastGroupSql);
        if (!db::isOpen(rs)) return false;
        const std::optional<qint64> group = nextGroup(db::hasRow(rs) ? rs->field(0) : QVariant());
        if (!group) {
            module().msg(QStringLiteral("No group number is left after the largest one stored, so the group was not saved."),
                       64);
            return false;
        }
        // Worked out from the date being saved, never left from an earlier one.
        const QVariant completed = dates::toStored(dateQualified_->text());
        const QVariant renewal = dates::toStored(renewalText(dateQualified_->text(), renewalMonths_));
        // Keeps the shown renewal in step with the date being written.
        renewalDate_ = renewal.isNull() ? dates::kEmptyMask : dates::toDisplay(renewal);
        // One statement for the whole group: only the employee, whether they
        // qualified and the comment differ from row to row.
        db::BoundStatement insert = db::insertInto(QStringLiteral("tblTrainingDetail"),
                                              {{QStringLiteral("ProcedureID"), procedureId_},
                                               {QStringLiteral("EmployeeID"), QVariant()},
                                               {QStringLiteral("TrainerID"), keyed::currentKey(trainer_)},
                                               {QStringLiteral("CertifiedDate"), completed},
                                               {QStringLiteral("Certified"), QVariant()},
                                               {QStringLiteral("Comment"), QVariant()},
                                               {QStringLiteral("Selected"), 0},
                                               {QStringLiteral("Printed"), 0},
                                               {QStringLiteral("IssuingAuthority"), QVariant()},
                                               {QStringLiteral("GroupId"), *group},
                                               {QStringLiteral("RenewalDate"), renewal}});
        // These indices follow the order in which the columns are listed above: EmployeeID is 1,
        // Certified is 4 and Comment is 5.
        enum { kEmployee = 1, kCertified = 4, kComment = 5 };
        QList<QVariantList> rows;
        rows.reserve(grid_->rowCount());
        for (int r = 0; r < grid_->rowCount(); ++r) {
            // Only leading spaces are stripped; trailing text is kept as typed.
            QString comment = grid_->item(r, 2)->text();
            while (comment.startsWith(QLatin1Char(' '))) comment.remove(0, 1);
            insert.params[kEmployee] = grid_->item(r, 0)->data(kIdRole);
            insert.params[kCertified] = grid_->item(r, 1)->text() == QLatin1String("No") ? 0 : 1;
            insert.params[kComment] = comment;
            // Each row takes a copy of the parameters, carrying that employee's id, certified flag
            // and comment.
            rows << insert.params;
        }
        if (insert.sql.isEmpty()) return kit::run(module(), insert);   // says it could not be built
        // Prepared once for the whole group.
        return module().ExecuteEach(insert.sql, rows);
    });
    return ok;
}

// The report is handed the last clicked employee, the chosen procedure and the name in the list's
// current row.
void GroupTrain::clickReports()
{
    rpt::ShowScreenReports(module(), screens::kByGroup,
                           {{QStringLiteral("EmployeeId"), selectedEmployeeId_},
                            {QStringLiteral("ProcedureId"), procedureId_},
                            {QStringLiteral("EmployeeName"), employeeList_->text(employeeList_->currentRow())}},
                           appDir());
}

} // namespace training
