/*
 * Edits one external trainer row of tblTrainersExternal inside the trainer panel. The constructor
 * builds and locks the name, title and e-mail fields and gives the edit controller its validate,
 * write and saved hooks. load() fills the fields from the stored row, and startNew() switches to
 * adding. write() then either inserts a row under a typed id given the prefix "ext_", or updates
 * the stored row by its stored key and company. After a save, the tree is reloaded and the saved
 * trainer is selected and loaded again.
 */
#include "externalrecord.h"

#include "common/boundwrite.h"
#include "common/formkit.h"
#include "common/shared.h"
#include "common/valuerules.h"
#include "trainerpanel.h"
#include "trainertree.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace coach {

ExternalRecord::ExternalRecord(TrainerPanel &panel)
    : TypedIdRecord(panel), first_(new QLineEdit), middle_(new QLineEdit), last_(new QLineEdit),
      title_(new QLineEdit), email_(new QLineEdit)
{
    first_->setObjectName(QStringLiteral("empFirstName"));
    middle_->setObjectName(QStringLiteral("empMiddleName"));
    last_->setObjectName(QStringLiteral("empLastName"));
    title_->setObjectName(QStringLiteral("EmpJobTitle"));
    email_->setObjectName(QStringLiteral("Email"));
    for (QLineEdit *e : {first_, middle_, last_, email_}) e->setMaxLength(50);
    title_->setMaxLength(255);
    // A company e-mail address or a full job title is long; the field keeps it whole.
    for (QLineEdit *e : {title_, email_}) layout::fitLength(e, layout::kLongValue);

    addRow(grid(), 1, 0, QStringLiteral("First &Name"), first_);
    addRow(grid(), 2, 0, QStringLiteral("MI"), middle_);
    addRow(grid(), 3, 0, QStringLiteral("&Last Name"), last_);
    // The long fields reach over the date hint's column, not past it.
    addRow(grid(), 4, 0, QStringLiteral("&Job Title"), title_, 2);
    addRow(grid(), 5, 0, QStringLiteral("&E-Mail Address"), email_, 2);
    addActiveRows(6);
    for (QLineEdit *e : {first_, middle_, last_, title_, email_}) lock(e);
    // The record starts out not adding; startNew() switches adding on.
    showAdding(false);
    edit()->validate = [this] { return checks(); };
    edit()->write = [this] { return write(); };
    edit()->saved = [this] {
        // Tree nodes of external trainers are 'x' plus the id. The tree is reloaded and pointed at
        // that node before the selected record loads, so the form shows the row as it is now
        // stored.
        const QString node = QLatin1Char('x') + savedId_;
        panel_.reload(node);
        panel_.setTreeTo(node);
        panel_.loadSelected();
    };
}

void ExternalRecord::clear()
{
    showAdding(false);
    for (QLineEdit *e : {idBox(), first_, middle_, last_, title_, email_}) e->clear();
    clearActive();
    // Dropping the stored key leaves a later update with no old key to match.
    setStoredKey(QString());
}

bool ExternalRecord::load(const QString &trainerId)
{
    // Clearing first leaves the form empty when no row is found.
    clear();
    frame()->setTitle(QStringLiteral(" Trainer Information "));
    const db::RecordsetPtr rs = db::open(
        panel_.module(),
        db::selectWhere(QStringLiteral("tblTrainersExternal"),
                        {QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("MiddleName"),
                         QStringLiteral("TrainerID"), QStringLiteral("Email"), QStringLiteral("TrainerTitle"),
                         QStringLiteral("Inactive"), QStringLiteral("ActiveFromDate"), QStringLiteral("ActiveToDate")},
                        {{QStringLiteral("TrainerID"), trainerId}}));
    if (!db::hasRow(rs)) return false;
    // Field indexes follow the column list above: 0 first, 1 last, 2 middle, 3 id, 4 e-mail, 5
    // title, and 6 to 8 the active columns.
    stored_.show(first_, rs->field(0));
    stored_.show(last_, rs->field(1));
    stored_.show(middle_, rs->field(2));
    // The id goes straight into its box rather than through stored_, since an update never writes
    // it.
    idBox()->setText(db::TrimNull(rs->field(3)));
    stored_.show(email_, rs->field(4));
    stored_.show(title_, rs->field(5));
    showActive(rs->field(6), rs->field(7), rs->field(8));
    // Remembers the key that write() updates by, whatever the id box holds later.
    setStoredKey(trainerId);
    return true;
}

void ExternalRecord::startNew()
{
    clear();
    frame()->setTitle(QStringLiteral(" Add NEW Trainer "));
    showAdding(true);
    startActive();
}

bool ExternalRecord::checks()
{
    // The check refuses when the trimmed id is empty or either name is blank; one message covers
    // all three.
    return checkRecord(!idBox()->text().trimmed().isEmpty() && !values::isBlank(last_->text())
                           && !values::isBlank(first_->text()),
                       QStringLiteral("You need to provide the Trainer Id and their First and Last Names in order to "
                                      "create the Trainer."));
}

bool ExternalRecord::write()
{
    db::SharedModule &module = panel_.module();
    // An active trainer keeps no end date: the To field is emptied before storedTo() is read
    // below.
    if (!inactiveBox()->isChecked()) activeTo()->clear();
    const QString companyId = TrainerTree::companyIdOf(panel_.sectionNode());
    // A stored trainer is updated by its key as stored, never by the box.
    const QString trainerId = isAdding() ? typedId(QStringLiteral("ext_")) : storedKey();
    const db::ColumnValues row{{QStringLiteral("FirstName"), stored_.value(first_)},
                               {QStringLiteral("LastName"), stored_.value(last_)},
                               {QStringLiteral("MiddleName"), stored_.value(middle_)},
                               {QStringLiteral("TrainerTitle"), stored_.value(title_)},
                               {QStringLiteral("Email"), stored_.value(email_)},
                               {QStringLiteral("ActiveFromDate"), storedFrom()},
                               {QStringLiteral("ActiveToDate"), storedTo()},
                               {QStringLiteral("Inactive"), storedInactive()}};
    const QString table = QStringLiteral("tblTrainersExternal");
    // An update matches both the trainer id and the company; an insert writes these key columns
    // together with the row.
    const db::ColumnValues key{{QStringLiteral("TrainerID"), trainerId},
                               {QStringLiteral("CompanyId"), companyId.toLongLong()}};
    // The id and the company are set once, when the trainer is added.
    savedId_ = trainerId;
    // Refused: reported, and the edits stay open.
    if (isAdding())
        return insertIfFree(table, trainerId, key + row,
                            QStringLiteral("The Trainer Id \"%1\" already exists. Please enter another one."));
    return db::runOne(module, db::updateWhere(table, row, key));
}

} // namespace coach
