#include "externalrecord.h"

#include "kit/boundwrite.h"
#include "kit/shared.h"
#include "kit/valuerules.h"
#include "trainerpanel.h"
#include "trainertree.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace training {

ExternalRecord::ExternalRecord(TrainerPanel &panel) : TypedIdRecord(panel)
{
    using kit::FieldSpec;
    // A company e-mail address or a full job title is long; the field keeps it whole.
    useFields({FieldSpec(QStringLiteral("empFirstName"), QString(), QStringLiteral("FirstName"), 50).unsized(),
               FieldSpec(QStringLiteral("empLastName"), QString(), QStringLiteral("LastName"), 50).unsized(),
               FieldSpec(QStringLiteral("empMiddleName"), QString(), QStringLiteral("MiddleName"), 50).unsized(),
               FieldSpec(QStringLiteral("EmpJobTitle"), QString(), QStringLiteral("TrainerTitle"), 255).longValue(),
               FieldSpec(QStringLiteral("Email"), QString(), QStringLiteral("Email"), 50).longValue()});
    first_ = fields_->line(QStringLiteral("empFirstName"));
    middle_ = fields_->line(QStringLiteral("empMiddleName"));
    last_ = fields_->line(QStringLiteral("empLastName"));
    title_ = fields_->line(QStringLiteral("EmpJobTitle"));
    email_ = fields_->line(QStringLiteral("Email"));

    addRow(grid(), 1, 0, QStringLiteral("First &Name"), first_);
    addRow(grid(), 2, 0, QStringLiteral("MI"), middle_);
    addRow(grid(), 3, 0, QStringLiteral("&Last Name"), last_);
    // The long fields reach over the date hint's column, not past it.
    addRow(grid(), 4, 0, QStringLiteral("&Job Title"), title_, 2);
    addRow(grid(), 5, 0, QStringLiteral("&E-Mail Address"), email_, 2);
    addActiveRows(6);
    for (QLineEdit *e : {first_, middle_, last_, title_, email_}) lock(e);
    showAdding(false);
    edit()->validate = [this] { return checks(); };
    edit()->write = [this] { return write(); };
    edit()->saved = [this] {
        // The trainer's last qualification when it has any.
        panel_.reloadTreeTo(QLatin1Char('x') + savedId_);
    };
}

void ExternalRecord::clear()
{
    showAdding(false);
    idBox()->clear();
    clearFields();
    setStoredKey(QString());
    companyRead_ = QVariant();
}

bool ExternalRecord::load(const QString &trainerId)
{
    clear();
    frame()->setTitle(QStringLiteral(" Trainer Information "));
    QStringList columns = fields_->columns();
    columns << QStringLiteral("TrainerID") << QStringLiteral("CompanyId");
    const db::RecordsetPtr rs = kit::open(
        panel_.module(),
        db::selectWhere(QStringLiteral("tblTrainersExternal"), columns, {{QStringLiteral("TrainerID"), trainerId}}));
    if (!db::hasRow(rs)) return false;
    showRecord(*rs);
    idBox()->setText(db::TrimNull(rs->field(QStringLiteral("TrainerID"))));
    companyRead_ = rs->field(QStringLiteral("CompanyId"));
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
    return checkRecord((!isAdding() || !idBox()->text().trimmed().isEmpty())
                           && given(QStringLiteral("empLastName"), last_->text())
                           && given(QStringLiteral("empFirstName"), first_->text()),
                       QStringLiteral("You need to provide the Trainer Id and their First and Last Names in order to "
                                      "create the Trainer."));
}

bool ExternalRecord::write()
{
    const QString table = QStringLiteral("tblTrainersExternal");
    const qlonglong companyId = TrainerTree::companyIdOf(panel_.sectionNode()).toLongLong();
    if (isAdding()) {
        savedId_ = typedId(QStringLiteral("ext_"));
        // The id and the company are set once, when the trainer is added.
        const db::ColumnValues key{{QStringLiteral("TrainerID"), savedId_}, {QStringLiteral("CompanyId"), companyId}};
        return insertIfFree(table, savedId_, companyId, key + fields_->values(),
                            QStringLiteral("The Trainer Id \"%1\" already exists. Please enter another one."));
    }
    // A stored trainer: only what the user changed, by its key as stored,
    // never over a change made elsewhere nor beside a company removed
    // elsewhere (refused: said, the edits kept).
    savedId_ = storedKey();
    // Outside every company: by its id and the CompanyId it was read with,
    // which no company row stands behind.
    if (TrainerTree::outsideCompanies(panel_.sectionNode()))
        return kit::writeChanges(panel_.module(), table, fields_->changes(),
                                 {{QStringLiteral("TrainerID"), savedId_}, {QStringLiteral("CompanyId"), companyRead_}});
    return updateUnderCompany(table, fields_->changes(),
                              {{QStringLiteral("TrainerID"), savedId_}, {QStringLiteral("CompanyId"), companyId}},
                              companyId);
}

} // namespace training
