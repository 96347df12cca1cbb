#include "trainerrecord.h"

#include "data/dates.h"
#include "kit/shared.h"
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
    : TrainerSection(panel, QStringLiteral("Emp"), QStringLiteral(" Trainer Information "), QString(), true)
{
    button()->setObjectName(QStringLiteral("empSave"));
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
    // The first table makes Inactive and the dates; a further one (another
    // media's fields) shares them.
    const bool first = !inactive_;
    FieldSpec inactive(QStringLiteral("empInactive"), QStringLiteral("&Inactive"), QStringLiteral("Inactive"));
    FieldSpec from(QStringLiteral("txtActiveFrom"), QString(), QStringLiteral("ActiveFromDate"), 10);
    FieldSpec to(QStringLiteral("txtActiveTo"), QString(), QStringLiteral("ActiveToDate"), 10);
    inactive.as(FieldKind::Check);
    from.date().unsized();
    to.date().unsized();
    if (!first) {
        inactive.of(inactive_);
        from.of(from_);
        to.of(to_);
    }
    specs << inactive << from << to;
    fields_ = new kit::FieldTable(std::move(specs), frame());
    if (!first) return;
    inactive_ = fields_->check(QStringLiteral("empInactive"));
    from_ = fields_->line(QStringLiteral("txtActiveFrom"));
    to_ = fields_->line(QStringLiteral("txtActiveTo"));
    connect(inactive_, &QCheckBox::clicked, this, [this] { inactiveClicked(); });
    lock(from_);
    lock(to_);
    lockOnly(inactive_);   // a click marks it (inactiveClicked), not a record shown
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
