#include "trainerrecord.h"

#include "data/dates.h"
#include "kit/shared.h"
#include "kit/typinglimit.h"
#include "trainerpanel.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace training {

TrainerRecord::TrainerRecord(TrainerPanel &panel)
    : TrainerSection(panel, QStringLiteral("Emp"), QStringLiteral(" Trainer Information "), QString(), true),
      inactive_(new QCheckBox(QStringLiteral("&Inactive"))), from_(new QLineEdit), to_(new QLineEdit)
{
    button()->setObjectName(QStringLiteral("empSave"));
    inactive_->setObjectName(QStringLiteral("empInactive"));
    from_->setObjectName(QStringLiteral("txtActiveFrom"));
    to_->setObjectName(QStringLiteral("txtActiveTo"));
    kit::limitTyping(from_, 10);
    kit::limitTyping(to_, 10);
    connect(inactive_, &QCheckBox::clicked, this, [this] { inactiveClicked(); });
    lock(from_);
    lock(to_);
    lockOnly(inactive_);   // a click marks it (inactiveClicked), not a record shown
    edit()->prepareNew = [this] { startNew(); };
}

int TrainerRecord::addActiveRows(int row, int column)
{
    grid()->addWidget(inactive_, row++, column + 1);
    ordered(inactive_);
    addRow(grid(), row++, column, QStringLiteral("Active F&rom"), from_);
    addRow(grid(), row, column, QStringLiteral("Active T&o"), to_);
    grid()->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), row++, column + 2);
    to_->setEnabled(false);
    return row;
}

void TrainerRecord::inactiveClicked()
{
    edit()->markChanged();
    to_->setEnabled(inactive_->isChecked());
}

bool TrainerRecord::checkActiveDates()
{
    kit::SharedModule &module = panel_.module();
    const QString from = from_->text().trimmed(), to = to_->text().trimmed();
    // The message, then the offending date is emptied for another try.
    auto refuse = [&module](QLineEdit *field, const QString &message, int buttons) {
        module.ShowMessage(message, QString(), buttons);
        field->clear();
        field->setFocus();
        return false;
    };
    if (!from.isEmpty() && !dates::IsDate(from))
        return refuse(from_,
                      QStringLiteral("Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format."),
                      64);
    if (!to.isEmpty() && !dates::IsDate(to))
        return refuse(to_, QStringLiteral("Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format."),
                      64);
    if (!from.isEmpty() && !to.isEmpty() && dates::parse(to) < dates::parse(from))
        return refuse(to_, QStringLiteral("Active To Date occurs before the Active From Date"), 0);
    return true;
}

bool TrainerRecord::checkRecord(bool filledIn, const QString &missing)
{
    if (filledIn) return checkActiveDates();
    panel_.module().ShowMessage(missing, QString(), 64);
    return false;
}

void TrainerRecord::useFields(QVector<kit::FieldSpec> specs)
{
    using kit::FieldKind;
    using kit::FieldSpec;
    specs << FieldSpec(QStringLiteral("empInactive"), QString(), QStringLiteral("Inactive"))
                 .as(FieldKind::Check)
                 .of(inactive_)
          << FieldSpec(QStringLiteral("txtActiveFrom"), QString(), QStringLiteral("ActiveFromDate")).date().of(from_)
          << FieldSpec(QStringLiteral("txtActiveTo"), QString(), QStringLiteral("ActiveToDate")).date().of(to_);
    fields_ = new kit::FieldTable(std::move(specs), frame());
}

void TrainerRecord::showRecord(const db::Recordset &rs)
{
    fields_->show(rs);
    to_->setEnabled(inactive_->isChecked());
}

void TrainerRecord::dropActiveToUnlessInactive()
{
    if (!inactive_->isChecked()) to_->clear();
}

void TrainerRecord::clearFields()
{
    fields_->clear();
    to_->setEnabled(false);
}

void TrainerRecord::startActive() { from_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))); }

} // namespace training
