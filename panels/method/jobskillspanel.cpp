/*
 * Builds the job-skills panel on top of EditPanel. Choosing a job title in the left list loads,
 * through fillKeyed, the procedures it requires into inList_ and the other active procedures into
 * notInList_. While editing, the arrow buttons move selected entries between the two lists, and a
 * double click does so in any mode. writeRecord then hands the ids left in inList_ to
 * saveRequirements. The filling_ flag is raised around each programmatic change so the search, row
 * and selection handlers ignore it, and unselect blocks signals for the same reason.
 */
#include "jobskillspanel.h"

#include "jobrequirements.h"
#include "keyedfill.h"
#include "common/reporting.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace method {

namespace {

QListWidget *procedureList(const QString &name)
{
    auto *l = new QListWidget;
    l->setObjectName(name);
    // ExtendedSelection lets several procedures be picked with shift or control and moved in one
    // step.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

QLabel *label(const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption);
    l->setBuddy(buddy);
    return l;
}

// Drops the list's selection without counting it as a pick.
void unselect(QListWidget *list)
{
    // With signals blocked, clearing the selection never reaches onPicked, so the arrows stay as
    // the caller left them.
    const QSignalBlocker block(list);
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
}

// Where an entry goes so the list stays in title order (letter case ignored).
int sortedRow(const QListWidget *list, const QString &text)
{
    // Returns the first row whose text sorts after the new text, so an equal title goes after the
    // existing one. Example: with "Alpha " and "Delta ", the text "beta " stops at row 1. The scan
    // is linear, one pass per insert.
    int row = 0;
    while (row < list->count() && QString::compare(list->item(row)->text(), text, Qt::CaseInsensitive) <= 0) ++row;
    return row;
}

} // namespace

JobSkillsPanel::JobSkillsPanel(db::SharedModule &module, QWidget *parent) : EditPanel(module, parent)
{
    buildUi();
}

void JobSkillsPanel::buildUi()
{
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("SearchJob"));
    jobTitles_ = new QListWidget;
    jobTitles_->setObjectName(QStringLiteral("JobTitleList"));
    jobTitleId_ = new QLineEdit;
    jobTitleId_->setObjectName(QStringLiteral("JobTitleId"));
    // The id and title are only shown; showRecord fills them from the chosen entry.
    jobTitleId_->setEnabled(false);
    jobTitle_ = new QLineEdit;
    jobTitle_->setObjectName(QStringLiteral("JobTitle"));
    jobTitle_->setEnabled(false);
    inList_ = procedureList(QStringLiteral("InList"));
    notInList_ = procedureList(QStringLiteral("NotInList"));
    add_ = new QPushButton(QStringLiteral("<"));
    add_->setObjectName(QStringLiteral("AddToList"));
    add_->setAccessibleName(QStringLiteral("Add to the job's skills"));
    // Both arrows start disabled; onPicked enables one only after a pick made while editing.
    add_->setEnabled(false);
    remove_ = new QPushButton(QStringLiteral(">"));
    remove_->setObjectName(QStringLiteral("RemoveFromList"));
    remove_->setAccessibleName(QStringLiteral("Remove from the job's skills"));
    remove_->setEnabled(false);
    auto *save = new QPushButton(QStringLiteral("Edit"));
    save->setObjectName(QStringLiteral("Save"));
    auto *reports = new QPushButton(QStringLiteral("Reports"));
    reports->setObjectName(QStringLiteral("Reports"));
    reports->setEnabled(false);

    auto *left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("&Search"), search_));
    left->addWidget(search_);
    left->addWidget(label(QStringLiteral("Select &Job Title"), jobTitles_));
    left->addWidget(jobTitles_, 1);

    auto *heading = new QLabel(QStringLiteral("Job Skills"));
    heading->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    heading->setAlignment(Qt::AlignCenter);

    auto *title = new QGridLayout;
    title->addWidget(label(QStringLiteral("Title Code"), jobTitleId_), 0, 0);
    title->addWidget(jobTitleId_, 0, 1);
    title->addWidget(label(QStringLiteral("Job Title"), jobTitle_), 1, 0);
    title->addWidget(jobTitle_, 1, 1);
    title->setColumnStretch(1, 1);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(add_);
    arrows->addWidget(remove_);
    arrows->addStretch();
    auto *skills = new QGridLayout;
    skills->addWidget(label(QStringLiteral("Skills &associated with Job"), inList_), 0, 0);
    skills->addWidget(inList_, 1, 0);
    skills->addLayout(arrows, 1, 1);
    skills->addWidget(label(QStringLiteral("Skills &Not associated with Job"), notInList_), 0, 2);
    skills->addWidget(notInList_, 1, 2);
    skills->setColumnStretch(0, 1);
    skills->setColumnStretch(2, 1);
    skills->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reports);
    buttons->addStretch();
    buttons->addWidget(save);

    auto *right = new QVBoxLayout;
    right->addWidget(heading, 0, Qt::AlignRight);
    right->addLayout(title);
    right->addLayout(skills, 1);
    right->addLayout(buttons);

    auto *root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addLayout(right, 3);

    setButtons(save, nullptr, reports);
    connect(reports, &QPushButton::clicked, this, &JobSkillsPanel::onReports);
    SetTabOrder({search_, jobTitles_, jobTitleId_, jobTitle_, inList_, add_, remove_, notInList_, save, reports},
                {0, 0, 10, 255});

    connect(search_, &QLineEdit::textChanged, this, [this] {
        // The guard keeps clearFields from running a search while search_ and jobTitles_ are
        // emptied.
        if (!filling_) db::SearchList(search_, jobTitles_);
    });
    connect(jobTitles_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 arrives when the list is cleared or loses its current entry; only a real row asks
        // EditPanel for a record.
        if (!filling_ && row >= 0) requestRecord(row);
    });
    // A pick in inList_ enables remove_ and disables add_; a pick in notInList_ does the reverse.
    connect(inList_, &QListWidget::itemSelectionChanged, this,
            [this] { onPicked(inList_, notInList_, remove_, add_); });
    connect(notInList_, &QListWidget::itemSelectionChanged, this,
            [this] { onPicked(notInList_, inList_, add_, remove_); });
    connect(add_, &QPushButton::clicked, this, [this] { move(notInList_, inList_); });
    connect(remove_, &QPushButton::clicked, this, [this] { move(inList_, notInList_); });
    // A double click moves in either mode.
    connect(notInList_, &QListWidget::itemDoubleClicked, this, [this] { move(notInList_, inList_); });
    connect(inList_, &QListWidget::itemDoubleClicked, this, [this] { move(inList_, notInList_); });
}

void JobSkillsPanel::onPicked(QListWidget *list, QListWidget *other, QPushButton *out, QPushButton *in)
{
    // An emptied selection returns here too, so clearing a list's selection never touches the
    // arrows.
    if (filling_ || list->selectedItems().isEmpty()) return;
    // Only one list holds a selection; the arrows work only while editing.
    if (isEditing()) {
        out->setEnabled(true);
        in->setEnabled(false);
    }
    // unselect blocks signals, so clearing the other list does not call onPicked back for it.
    unselect(other);
}

void JobSkillsPanel::move(QListWidget *from, QListWidget *to)
{
    // filling_ keeps onPicked from reacting to the selection changes that taking and inserting
    // items cause.
    filling_ = true;
    // Walking from the last row down keeps the rows still to visit at their indexes. Example: with
    // rows 1 and 3 selected, row 3 is taken first; taking row 1 first would shift row 3 to row 2.
    for (int row = from->count() - 1; row >= 0; --row) {
        if (!from->item(row)->isSelected()) continue;
        QListWidgetItem *item = from->takeItem(row);
        // The item is deselected so it lands in `to` without a selection.
        item->setSelected(false);
        // sortedRow keeps `to` in title order whatever order the items are taken in.
        to->insertItem(sortedRow(to, item->text()), item);
    }
    unselect(from);
    unselect(to);
    // Both arrows stay off until a new pick.
    add_->setEnabled(false);
    remove_->setEnabled(false);
    filling_ = false;
    // The move is reported to EditPanel only after filling_ is lowered and both arrows are off.
    MarkChanged();
}

QStringList JobSkillsPanel::ids(const QListWidget *list)
{
    QStringList out;
    // These are the keys fillKeyed stored in Qt::UserRole, not the shown titles.
    for (int row = 0; row < list->count(); ++row) out << list->item(row)->data(Qt::UserRole).toString();
    return out;
}

QWidget *JobSkillsPanel::mainListWidget() const { return jobTitles_; }

void JobSkillsPanel::selectEntry(int index) { db::lists::setCurrentIndex(jobTitles_, index); }

void JobSkillsPanel::clearFields()
{
    // The guard keeps the search and row handlers quiet while the fields and lists are emptied.
    filling_ = true;
    search_->setFocus();
    search_->clear();
    jobTitleId_->clear();
    jobTitle_->clear();
    jobTitles_->clear();
    inList_->clear();
    notInList_->clear();
    filling_ = false;
}

int JobSkillsPanel::fillLists()
{
    reportsButton()->setEnabled(true);
    filling_ = true;
    // With skipPlaceholders the NONE rows are left out, so n can be less than the number of rows
    // the query returns.
    const int n = fillKeyed(jobTitles_, module().OpenRecordset(kJobTitlesSql), true);
    filling_ = false;
    // With no job title to choose, saving is disabled.
    if (n == 0) saveButton()->setEnabled(false);
    return n;
}

void JobSkillsPanel::fillProcedures(QListWidget *list, const QString &sql)
{
    // The id in jobTitleId_ is the one bound value, so showRecord must set that field before
    // calling this.
    fillKeyed(list, module().OpenRecordset(sql, {jobTitleId_->text()}), false);
}

void JobSkillsPanel::showRecord(int index)
{
    // One paint for the new job title, not one per list.
    setUpdatesEnabled(false);
    filling_ = true;
    // Selections and arrows left from the previous job title are dropped before its lists are
    // refilled.
    unselect(inList_);
    unselect(notInList_);
    add_->setEnabled(false);
    remove_->setEnabled(false);
    // keyAt and nameAt read the stored key and the name without its trailing blank; an index
    // outside the list gives empty strings.
    jobTitleId_->setText(keyAt(jobTitles_, index));
    jobTitle_->setText(nameAt(jobTitles_, index));
    // Both lists are read for the id just placed in jobTitleId_.
    fillProcedures(inList_, kRequiredSql);
    fillProcedures(notInList_, kNotRequiredSql);
    filling_ = false;
    setUpdatesEnabled(true);
}

void JobSkillsPanel::lockFields(bool locked)
{
    jobTitleId_->setReadOnly(locked);
    jobTitle_->setReadOnly(locked);
    // Both arrows go off whenever the lock changes; only a new pick brings one back.
    add_->setEnabled(false);
    remove_->setEnabled(false);
    // A pick made while locked left the arrows off, so it is cleared when editing begins and the
    // next pick enables the right arrow.
    if (!locked) {
        unselect(inList_);
        unselect(notInList_);
    }
}

bool JobSkillsPanel::writeRecord()
{
    // Passes the required list's ids in their title order; saveRequirements replaces the stored
    // requirements with them.
    return saveRequirements(module(), jobTitleId_->text(), ids(inList_));
}

void JobSkillsPanel::onReports()
{
    // The report is opened with the shown job title id as its JobTitleId parameter.
    rpt::ShowScreenReports(module(), QStringLiteral("QPRTJS"), {{QStringLiteral("JobTitleId"), jobTitleId_->text()}},
                           appDir());
}

} // namespace method
