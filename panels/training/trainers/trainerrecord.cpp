/*
 * Builds the part of a trainer record that every kind shares: the Inactive box, the Active From
 * and Active To dates, their date and order checks, and the show and clear steps, all over one
 * field table. A kind calls useFields with its own specs, which makes the table and the three
 * shared boxes; it then places them with addActiveRows. Loading a record runs showRecord, adding
 * one runs clearFields and startActive, and saving runs checkRecord. Active To is enabled only
 * while Inactive is checked, and each of these paths sets it again.
 */
#include "trainerrecord.h"

#include "data/dates.h"
#include "kit/shared.h"
#include "kit/valuerules.h"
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
    // Inactive goes straight into the field column rather than through addRow, so ordered() has to
    // put it in the tab order by hand.
    grid()->addWidget(inactive_, row++, column + 1);
    ordered(inactive_);
    addRow(grid(), row++, column, QStringLiteral("Active F&rom"), from_);
    addRow(grid(), row, column, QStringLiteral("Active T&o"), to_);
    grid()->addWidget(new QLabel(QStringLiteral("(MM/DD/YYYY)")), row++, column + 2);
    // The returned row is the next free one: starting at row 3, Inactive fills 3, From fills 4, To
    // fills 5, and 6 is returned.
    to_->setEnabled(false);
    return row;
}

void TrainerRecord::inactiveClicked()
{
    edit()->markChanged();
    // Active To can take a date only while the trainer is marked inactive.
    to_->setEnabled(inactive_->isChecked());
}

bool TrainerRecord::checkActiveDates()
{
    // The field table's rules: only dates the user changed are judged, and a
    // refused one keeps the text typed, selected.
    return fields_->checksPass();
}

bool TrainerRecord::checkRecord(bool filledIn, const QString &missing)
{
    if (filledIn) return checkActiveDates();
    // The missing-field text is shown and the save is refused before any date is checked.
    panel_.module().ShowMessage(missing, QString(), 64);
    return false;
}

bool TrainerRecord::given(const QString &field, const QString &text) const
{
    // A field the user never touched counts as given even when blank, so a stored blank value
    // stays as it is; a touched field with "" gives false.
    return !fields_->touched(field) || !values::isBlank(text);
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
    // Stored empty when Inactive is off and the user changed either; else as stored.
    to.date().unsized().goesWith(QStringLiteral("empInactive"));
    // For a further table the specs are given the boxes made by the first table, so both tables
    // work on the same widgets.
    if (!first) {
        inactive.of(inactive_);
        from.of(from_);
        to.of(to_);
    }
    // The shared fields follow the kind's own, so the table holds the kind's columns first.
    specs << inactive << from << to;
    fields_ = new kit::FieldTable(std::move(specs), frame());
    fields_->ruleWith(*edit());
    fields_->checkDate(QStringLiteral("txtActiveFrom"), QStringLiteral("Active From Date"));
    fields_->checkDate(QStringLiteral("txtActiveTo"), QStringLiteral("Active To Date"));
    // The order check is added after both date checks, so a badly formed date is reported before
    // the two dates are compared.
    fields_->checkOrder(QStringLiteral("txtActiveFrom"), QStringLiteral("txtActiveTo"),
                        QStringLiteral("Active To Date occurs before the Active From Date"));
    // A further table stops here: the members already hold the first table's boxes, and going on
    // would connect the click and lock the boxes a second time.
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
    // Once the stored Inactive value is shown, Active To follows it.
    to_->setEnabled(inactive_->isChecked());
}

void TrainerRecord::clearFields()
{
    fields_->clear();
    to_->setEnabled(false);
}

// The date is written in the form that the "(MM/DD/YYYY)" label beside the dates names.
void TrainerRecord::startActive() { from_->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))); }

} // namespace training
