#include "qualificationsection.h"

#include "data/storedreadings.h"
#include "kit/boundwrite.h"
#include "data/dates.h"
#include "kit/shared.h"
#include "platform/maskededit.h"
#include "trainerpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace training {

namespace {
const QString kDateMask = QStringLiteral("##/##/####");
const QString kInvalidQualified =
    QStringLiteral("The Qualified Date is invalid.  Enter a valid date using the MM/DD/YYYY format.");
} // namespace

QString expiryOf(const QString &qualified, const QString &renewal)
{
    const QDate d = dates::parse(qualified);
    const int months = db::renewalMonths(renewal);
    if (!d.isValid() || months <= 0) return QString();
    return dates::addRenewal(d, months).toString(QStringLiteral("MM/dd/yyyy"));
}

void refuseQualifiedDate(TrainerPanel &panel, platform::MaskedEdit *date)
{
    panel.module().ShowMessage(kInvalidQualified, QString(), 64);
    // What was typed stays, selected, for the correction.
    date->setFocus();
    date->selectAll();
}

QualificationSection::QualificationSection(TrainerPanel &panel)
    : TrainerSection(panel, QStringLiteral("Proc"),
                     panel.kind() == PanelKind::Media ? QStringLiteral("Selected  ")
                                                        : QStringLiteral("Selected Procedure"),
                     QString(), true),
      name_(new QLabel), expiration_(new QLabel), date_(new platform::MaskedEdit(kDateMask)), text_(new QPlainTextEdit)
{
    button()->setObjectName(QStringLiteral("ProcedureSave"));
    name_->setObjectName(QStringLiteral("ProcedureName"));
    expiration_->setObjectName(QStringLiteral("Expiration"));
    date_->setObjectName(QStringLiteral("DateQualified"));
    text_->setObjectName(QStringLiteral("Qualified"));
    grid()->addWidget(new QLabel(QStringLiteral("Procedure Name")), 0, 0);
    grid()->addWidget(name_, 0, 1, 1, 2);
    addRow(grid(), 1, 0, QStringLiteral("Date Q&ualified"), date_);
    grid()->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), 1, 2);
    addRow(grid(), 2, 0, QStringLiteral("&Qualification"), text_, 2);
    grid()->addWidget(new QLabel(QStringLiteral("Expiration")), 3, 0);
    grid()->addWidget(expiration_, 3, 1);
    lock(date_);
    lock(text_);
    using kit::FieldKind;
    using kit::FieldSpec;
    fields_ = new kit::FieldTable(
        {FieldSpec(QStringLiteral("Qualified"), QString(), QStringLiteral("Qualification"))
             .as(FieldKind::Multiline)
             .of(text_),
         FieldSpec(QStringLiteral("DateQualified"), QString(), QStringLiteral("QualDate")).date().of(date_)},
        frame());
    connect(date_, &QLineEdit::editingFinished, this, [this] { dateLeft(); });
    connect(date_, &QLineEdit::textChanged, this, [this] {
        // A typed date gets its expiry at once; a loaded one keeps the stored expiry.
        if (panel_.isInitialized() && dates::IsDate(date_->text()))
            expiration_->setText(expiryOf(date_->text(), renewal_));
    });
    // Judged only when the user changed it: a date stored empty or as a word
    // stays as it is while the text is saved. Never written without its date.
    fields_->ruleWith(*edit());
    fields_->addCheck({QStringLiteral("QualDate")}, [this] {
        return dates::IsDate(date_->text()) ? QString() : kInvalidQualified;
    });
    edit()->validate = [this] { return fields_->checksPass(); };
    edit()->write = [this] { return write(); };
}

void QualificationSection::clear()
{
    fields_->clear();
    expiryRead_ = QVariant();
    rowid_ = QVariant();
    name_->clear();
    text_->clear();
    trainerId_.clear();
    procedureId_.clear();
    renewal_.clear();
    expiration_->setText(dates::kEmptyMask);
    date_->setText(date_->emptyText());
}

bool QualificationSection::load(const QString &trainerId, const QString &procedureId)
{
    clear();
    // By the qualification's key: two procedures may share a title. An older
    // file may hold the row twice: the first stored is the one shown, and
    // kept by its rowid.
    const db::RecordsetPtr rs = panel_.module().OpenRecordset(
        QStringLiteral("SELECT p.ProcedureTitle, p.Renewal, q.Qualification, q.QualDate, q.ExpDate, q.ProcedureID, "
                       "q.rowid AS QualificationRow "
                       "FROM tblTrainerQualifcation q JOIN tblProcedure p ON q.ProcedureID = p.ProcedureID "
                       "WHERE q.ProcedureID = ? AND q.TrainerID = ? ORDER BY q.rowid LIMIT 1"),
        {procedureId, trainerId});
    if (!db::hasRow(rs)) return false;
    name_->setText(rs->field(QStringLiteral("ProcedureTitle")).toString());
    renewal_ = db::TrimNull(rs->field(QStringLiteral("Renewal")));
    fields_->show(*rs);
    expiryRead_ = rs->field(QStringLiteral("ExpDate"));
    const QString stored = dates::toDisplay(expiryRead_);
    expiration_->setText(stored.isEmpty() ? expiryOf(date_->text(), renewal_) : stored);
    trainerId_ = trainerId;
    procedureId_ = rs->field(QStringLiteral("ProcedureID")).toString();   // the key as stored
    rowid_ = rs->field(QStringLiteral("QualificationRow"));
    if (panel_.kind() == PanelKind::Internal) {
        const db::RecordsetPtr t = panel_.module().OpenRecordset(
            QStringLiteral("SELECT Inactive FROM tblTrainersInternal WHERE TrainerID = ?"), {trainerId});
        // Not read: taken as inactive, so nothing is added to it.
        panel_.setTrainerInactive(!db::hasRow(t) || db::flagSet(t->field(0)));
    }
    return true;
}

void QualificationSection::dateLeft()
{
    const QString t = date_->text();
    if (date_->isEmpty() || date_->isReadOnly()) return;   // may stay empty while the user works
    // A stored date nobody changed is never judged.
    if (fields_->untouched(QStringLiteral("QualDate"))) return;
    if (!dates::IsDate(t)) {
        refuseQualifiedDate(panel_, date_);
        return;
    }
    expiration_->setText(expiryOf(t, renewal_));
}

bool QualificationSection::write()
{
    db::ColumnChanges changes = fields_->changes();
    // The expiry follows the date qualified: written only when that changed
    // (one shown for a stored date without it is worked out, not stored).
    if (!fields_->untouched(QStringLiteral("QualDate"))) {
        if (!dates::IsDate(expiration_->text())) expiration_->setText(expiryOf(date_->text(), renewal_));
        db::addChange(changes, QStringLiteral("ExpDate"), dates::toStored(expiration_->text()), expiryRead_);
    }
    // Trainer and procedure are the qualification's key and never change;
    // the row shown is written alone, by its rowid, never a copy beside it;
    // nothing is written over a change made elsewhere (refused: said, the
    // edits kept).
    return kit::writeChanges(panel_.module(), QStringLiteral("tblTrainerQualifcation"), changes,
                            db::rowKey(rowid_, {{QStringLiteral("TrainerID"), trainerId_},
                                                {QStringLiteral("ProcedureID"), procedureId_}}));
}

} // namespace training
