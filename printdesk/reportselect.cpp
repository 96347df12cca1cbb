/*
 * A modal list dialog: setReports fills the list and selects its first row, and then Run Report,
 * Enter (the button is the default) or a double click stores the selected row in chosen_ and
 * accepts the dialog. Callers read the row back through chosenIndex after the dialog closes; it
 * stays -1 when no row was selected.
 */
#include "printdesk/reportselect.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace printdesk {

ReportSelect::ReportSelect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ReportSelect"));
    setWindowTitle(QStringLiteral("Report Selection"));
    setModal(true);

    auto *label = new QLabel(QStringLiteral("&Select a Report from the List"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    label->setFont(bold);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAccessibleName(QStringLiteral("Reports"));
    label->setBuddy(list_);

    run_ = new QPushButton(QStringLiteral("&Run Report"), this);
    run_->setObjectName(QStringLiteral("RunReport"));
    // Enter in the list runs the selected report.
    run_->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(run_, 0, Qt::AlignHCenter);
    // About 3585 by 6510 twips; wider when an entry needs it.
    resize(240, 434);

    connect(run_, &QPushButton::clicked, this, &ReportSelect::RunReport_Click);
    // The clicked item is ignored because the double click has already selected it, and the
    // handler reads the selection.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { RunReport_Click(); });
}

void ReportSelect::setReports(const QStringList &names)
{
    list_->clear();
    list_->addItems(names);
    // A choice made from an earlier list never survives a new one.
    chosen_ = -1;
    // Row 0 is preselected, so Run Report without a click picks the first report; an empty list
    // leaves no selection, and the choice stays -1.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    // Every title shows whole, without a horizontal scroll bar.
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth()
                           + list_->verticalScrollBar()->sizeHint().width() + 8);
    // This can only widen the dialog to the new minimum width, never narrow it; the height is
    // kept.
    resize(qMax(width(), sizeHint().width()), height());
}

void ReportSelect::RunReport_Click()
{
    // The selected row, not merely the focused one.
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    chosen_ = rows.isEmpty() ? -1 : rows.first().row();
    accept();
}

} // namespace printdesk
