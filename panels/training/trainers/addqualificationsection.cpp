/*
 * Adds one qualification for the selected trainer: the user picks a procedure the trainer does not
 * hold and enters a date and a qualification text, and an expiry is derived from the date and the
 * procedure's Renewal. start resets the fields and fills the list through getProcsToNotAssigned,
 * then selects row 0, which runs pick to read that procedure. Only a successful read sets
 * procedureId_, and filledIn requires it. On Save the edit section calls filledIn, then write,
 * which checks the trainer, the procedure and any existing qualification again in one transaction
 * before inserting. saved then reloads the tree to the trainer and the written procedure.
 */
#include "addqualificationsection.h"

#include "data/storedreadings.h"
#include "kit/boundwrite.h"
#include "data/dates.h"
#include "platform/maskededit.h"
#include "qualificationsection.h"
#include "trainerpanel.h"
#include "trainertree.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace training {

namespace {
const QString kNotFound = QStringLiteral("This procedure could not be found. It may have been removed elsewhere.");
const QString kTrainerGone =
    QStringLiteral("This trainer was removed elsewhere, so the qualification was not saved.");
const QString kProcedureGone =
    QStringLiteral("This procedure was removed elsewhere, so the qualification was not saved.");
const QString kHeld = QStringLiteral(
    "This trainer already holds this procedure: it was added elsewhere, so the qualification was not saved.");
} // namespace

// The Internal panel captions its button "Save"; the other kinds caption it "Save Procedure".
AddQualificationSection::AddQualificationSection(TrainerPanel &panel)
    : TrainerSection(panel, QStringLiteral("Add"), QStringLiteral("Add New Procedure for Trainer"),
                     panel.kind() == PanelKind::Internal ? QStringLiteral("Save") : QStringLiteral("Save Procedure"),
                     false),
      search_(new QLineEdit), list_(new QListWidget), date_(new platform::MaskedEdit(QStringLiteral("##/##/####"))),
      text_(new QPlainTextEdit), expiration_(new QLabel)
{
    button()->setObjectName(QStringLiteral("SaveProc"));
    search_->setObjectName(QStringLiteral("ProcedureSearch"));
    list_->setObjectName(QStringLiteral("ProcedureList"));
    date_->setObjectName(QStringLiteral("ProcDateQualified"));
    text_->setObjectName(QStringLiteral("procQualified"));
    // Tab goes on to the next field, as in every other field.
    text_->setTabChangesFocus(true);
    expiration_->setObjectName(QStringLiteral("procExpiration"));
    addRow(grid(), 0, 0, QStringLiteral("&Search Procedures"), search_, 2);
    addRow(grid(), 1, 0, QStringLiteral("Select &Procedure"), list_, 2);
    addRow(grid(), 2, 0, QStringLiteral("Date Q&ualified"), date_);
    grid()->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), 2, 2);
    addRow(grid(), 3, 0, QStringLiteral("&Qualification"), text_, 2);
    grid()->addWidget(new QLabel(QStringLiteral("Expiration")), 4, 0);
    grid()->addWidget(expiration_, 4, 1);
    watch(text_);
    // The mask's empty text changes nothing. Any other text marks the section changed, but only a
    // valid date refreshes the expiry, so a half-typed date leaves the last expiry shown.
    connect(date_, &QLineEdit::textChanged, this, [this] {
        if (date_->isEmpty()) return;
        edit()->markChanged();
        if (dates::IsDate(date_->text())) expiration_->setText(expiryOf(date_->text(), renewal_));
    });
    // dateLeft refuses only a non-empty, invalid date; an empty date is handled by eventFilter on
    // focus-out.
    connect(date_, &QLineEdit::editingFinished, this, [this] { dateLeft(); });
    date_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, [this] { kit::SearchList(search_, list_); });
    // Every row change reads the chosen procedure, including the row 0 that start selects.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { pick(row); });
    edit()->validate = [this] { return filledIn(); };
    edit()->write = [this] { return write(); };
    // The tree key is the trainer id prefixed with 'x', so trainer 12 gives "x12". It uses
    // savedProcedure_, which write copied from procedureId_ before writing.
    edit()->saved = [this] {
        panel_.reloadTreeTo(QLatin1Char('x') + trainerId_, savedProcedure_);
    };
}

void AddQualificationSection::getProcsToNotAssigned(const QString &trainerId)
{
    trainerId_ = trainerId;
    // Blocks currentRowChanged for the whole refill, including the final setCurrentRow(-1). This
    // keeps pick from running while ids_ and the list rows are out of step.
    const QSignalBlocker block(list_);
    list_->clear();
    ids_.clear();
    // The "ProcedureID IS NOT NULL" matters: one NULL in a NOT IN subquery would make the outer
    // condition never true, and the list would be empty.
    QString sql = QStringLiteral("SELECT DISTINCT ProcedureID, ProcedureTitle FROM tblProcedure "
                                 "WHERE ProcedureID NOT IN (SELECT ProcedureID FROM tblTrainerQualifcation "
                                 "WHERE TrainerID = ? AND ProcedureID IS NOT NULL) AND ")
                + db::flagClearSql(QStringLiteral("Inactive"));
    QVariantList params{trainerId};
    const QString type = panel_.texts().procedureType;
    if (!type.isEmpty()) {
        // As the type column compares everywhere: blanks around it and case
        // do not count (" I" is internal).
        sql += QStringLiteral(" AND trim(ProcedureType) = trim(?) COLLATE NOCASE");
        params << type;
    }
    // ORDER BY is appended last so that it follows the optional type filter.
    const db::RecordsetPtr rs = panel_.module().OpenRecordset(sql + QStringLiteral(" ORDER BY ProcedureTitle"), params);
    // A failed open leaves the list empty, so start returns false.
    if (!db::isOpen(rs)) return;
    // ids_ and the list are filled in step: entry i of ids_ is the id of list row i, and pick
    // relies on this.
    for (const QVariantList &row : rs->rows()) {
        ids_ << row.at(0).toString();
        list_->addItem(db::TrimNull(row.at(1)) + QLatin1Char(' '));
    }
    list_->setCurrentRow(-1);
}

bool AddQualificationSection::start(const QString &trainerId)
{
    text_->clear();
    expiration_->clear();
    date_->setText(date_->emptyText());
    renewal_ = QStringLiteral("0");
    getProcsToNotAssigned(trainerId);
    // Nothing to add: the button is left as it was and the caller is told false.
    if (list_->count() == 0) return false;
    // The row was -1 with signals unblocked, so this change fires currentRowChanged and runs pick.
    list_->setCurrentRow(0);   // picks it, as a click would
    kit::EnableByAccess(button(), panel_.perms());
    return true;
}

void AddQualificationSection::pick(int row)
{
    text_->clear();
    expiration_->clear();
    date_->setText(date_->emptyText());
    renewal_ = QStringLiteral("0");
    // Cleared before the bounds check, so row -1 or an out-of-range row leaves nothing picked.
    procedureId_.clear();   // nothing is picked until the procedure is read
    if (row < 0 || row >= ids_.size()) return;
    const QString id = ids_.at(row);
    db::RecordsetPtr rs;
    // An empty id leaves rs null, and that is treated below like a procedure that was not found.
    if (!id.isEmpty())
        rs = kit::open(panel_.module(),
                      db::selectWhere(QStringLiteral("tblProcedure"),
                                      {QStringLiteral("ProcedureTitle"), QStringLiteral("Renewal"),
                                       QStringLiteral("ProcedureID")},
                                      {{QStringLiteral("ProcedureID"), id}}));
    const QString procedureId = QStringLiteral("ProcedureID");
    // Accepted only when a row came back and its ProcedureID is not empty.
    if (rs && db::hasRow(rs) && !rs->field(procedureId).toString().isEmpty()) {
        renewal_ = db::TrimNull(rs->field(QStringLiteral("Renewal")));
        procedureId_ = rs->field(procedureId).toString();   // the key as stored
        return;
    }
    // Not read: removed elsewhere, no id, or a failed read (reported).
    if (!rs || db::isOpen(rs)) panel_.module().ShowMessage(kNotFound, QString(), 64);
    unpick(list_, row, procedureId_);
}

bool AddQualificationSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == date_ && event->type() == QEvent::FocusOut && date_->isEmpty()) {
        // The date is required: said when the user moves on to another field
        // of the frame; Save, Cancel and the tree say or need nothing more.
        QWidget *to = QApplication::focusWidget();
        // Refused only while editing and only when the focus goes to another widget inside this
        // frame that is not the save button.
        if (edit()->isEditing() && to && to != date_ && to != button() && frame()->isAncestorOf(to))
            refuseQualifiedDate(panel_, date_);
    }
    return TrainerSection::eventFilter(watched, event);
}

void AddQualificationSection::dateLeft()
{
    // An empty date is not refused here.
    if (date_->isEmpty()) return;   // said by the focus leaving it, or by Save
    if (!dates::IsDate(date_->text())) refuseQualifiedDate(panel_, date_);
}

bool AddQualificationSection::filledIn()
{
    // A procedure counts as chosen only once it was read.
    if (!text_->toPlainText().isEmpty() && dates::IsDate(date_->text()) && list_->currentRow() >= 0
        && !procedureId_.isEmpty() && !trainerId_.isEmpty())
        return true;
    panel_.module().ShowMessage(QStringLiteral("You need to fill out all the fields before saving."), QString(), 64);
    return false;
}

QString AddQualificationSection::trainerTable() const
{
    switch (panel_.kind()) {
    case PanelKind::External: return QStringLiteral("tblTrainersExternal");
    case PanelKind::Media: return QStringLiteral("tblTrainersOther");
    case PanelKind::Internal: break;
    }
    // Internal, and any value not listed above, use the internal trainers' table.
    return QStringLiteral("tblTrainersInternal");
}

bool AddQualificationSection::write()
{
    kit::SharedModule &module = panel_.module();
    // Kept apart from procedureId_ so that saved reloads to exactly what this call wrote.
    savedProcedure_ = procedureId_;
    QString refusal;
    // Checked and written in one unit: a second program adding the same
    // qualification, or removing its trainer or procedure, meanwhile waits
    // for this one or is seen by it.
    const bool ok = kit::inTransaction(module, [&] {
        // One query returns three counts: the trainer's rows, the procedure's rows, and the
        // qualifications that pair already has.
        const db::RecordsetPtr rs = module.OpenRecordset(
            QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE TrainerID = ?) AS Trainers, "
                           "(SELECT count(*) FROM tblProcedure WHERE ProcedureID = ?) AS Procedures, "
                           "(SELECT count(*) FROM tblTrainerQualifcation WHERE TrainerID = ? AND ProcedureID = ?) "
                           "AS Held")
                .arg(trainerTable()),
            {trainerId_, procedureId_, trainerId_, procedureId_});
        // No row means the read failed and was reported; the unit returns false and nothing is
        // inserted.
        if (!db::hasRow(rs)) return false;   // reported
        // The order of checks decides the message: a missing trainer comes before a missing
        // procedure, and both come before a qualification already held.
        if (rs->field(QStringLiteral("Trainers")).toInt() == 0) refusal = kTrainerGone;
        else if (rs->field(QStringLiteral("Procedures")).toInt() == 0) refusal = kProcedureGone;
        else if (rs->field(QStringLiteral("Held")).toInt() != 0) refusal = kHeld;
        if (!refusal.isEmpty()) return false;
        // ExpDate comes from the same expiryOf(date, renewal_) that the Expiration label shows.
        return kit::run(module, db::insertInto(QStringLiteral("tblTrainerQualifcation"),
                                              {{QStringLiteral("TrainerID"), trainerId_},
                                               {QStringLiteral("ProcedureID"), procedureId_},
                                               {QStringLiteral("Qualification"), text_->toPlainText()},
                                               {QStringLiteral("QualDate"), dates::toStored(date_->text())},
                                               {QStringLiteral("ExpDate"),
                                                dates::toStored(expiryOf(date_->text(), renewal_))}}));
    });
    // A refusal is shown only after the transaction has finished; failed reads or inserts leave
    // refusal empty and show nothing here.
    if (!refusal.isEmpty()) module.ShowMessage(refusal, QString(), 64);
    return ok;   // refused: said, and the new qualification stays open
}

} // namespace training
