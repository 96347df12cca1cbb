/*
 * Builds the job-skills panel: a searchable list of active job titles and, for the one picked, two
 * procedure lists with arrow buttons that move selected entries between them. The record picker
 * calls showJobTitle for each picked title. It fills both lists and keeps the required list as
 * read, rows included, in requiredRead_; the section's write hands that snapshot and the current
 * list to saveRequirements. filling_ is raised while the panel itself changes a list or the search
 * box, so the selection and search handlers ignore those changes.
 */
#include "jobskillspanel.h"

#include "jobrequirements.h"
#include "kit/reporting.h"
#include "kit/typinglimit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace procedures {

namespace {

QListWidget *procedureList(const QString &name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    // Extended selection lets several procedures be moved with one arrow or one double click.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

QLineEdit *shownOnly(const QString &name, int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    kit::limitTyping(e, maxLength);
    e->setEnabled(false);
    return e;
}

// Drops the list's selection without counting it as a pick.
void unselect(QListWidget *list)
{
    // The blocker keeps itemSelectionChanged from reaching onPicked, so clearing here never
    // enables or disables an arrow.
    const QSignalBlocker block(list);
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
}

// The stored title of a list entry: its text without the blank the list adds.
QString storedTitle(QWidget *list, int row)
{
    QString text = kit::lists::text(list, row);
    // Only one blank is chopped, so a title stored with its own trailing blank keeps it.
    if (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

// Where an entry goes so the list stays in title order (letter case ignored).
int sortedRow(const QListWidget *list, const QString &text)
{
    int row = 0;
    while (row < list->count() && QString::compare(list->item(row)->text(), text, Qt::CaseInsensitive) <= 0) ++row;
    return row;
}

} // namespace

JobSkillsPanel::JobSkillsPanel(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent)
{
    buildUi();
}

void JobSkillsPanel::buildUi()
{
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("SearchJob"));
    jobTitles_ = new QListWidget(this);
    jobTitles_->setObjectName(QStringLiteral("JobTitleList"));
    jobTitleId_ = shownOnly(QStringLiteral("JobTitleId"), 10, this);
    jobTitle_ = shownOnly(QStringLiteral("JobTitle"), 255, this);
    inList_ = procedureList(QStringLiteral("InList"), this);
    notInList_ = procedureList(QStringLiteral("NotInList"), this);
    add_ = layout::button(QStringLiteral("<"), QStringLiteral("AddToList"), this);
    add_->setAccessibleName(QStringLiteral("Add to the job's skills"));
    remove_ = layout::button(QStringLiteral(">"), QStringLiteral("RemoveFromList"), this);
    remove_->setAccessibleName(QStringLiteral("Remove from the job's skills"));
    auto *save = layout::button(QStringLiteral("Edit"), QStringLiteral("Save"), this);
    reports_ = layout::button(QStringLiteral("Reports"), QStringLiteral("Reports"), this);

    section_ = addSection(save);
    section_->addViewButton(reports_);
    // Written under the job title's key as stored, never the box's text.
    // Only the requirements the user added or removed.
    section_->write = [this] {
        return saveRequirements(module(), picker_->shownKey(), requiredRead_, requirements(inList_));
    };
    // After a save the panel loads again and shows its first job title.
    section_->saved = [this] { reload(); };
    section_->onLock = [this](bool locked) {
        // Both arrows go off on every lock change; only onPicked turns one on again.
        add_->setEnabled(false);
        remove_->setEnabled(false);
        if (!locked) {
            // On unlock the selections are dropped, so the next pick runs onPicked while editing
            // and enables the matching arrow.
            unselect(inList_);
            unselect(notInList_);
        }
    };
    // The panel starts locked, so the arrows are off before any job title is shown.
    section_->onLock(true);
    picker_ = new kit::RecordPicker(jobTitles_, *section_, QStringLiteral("Job Skill"));
    picker_->show = [this](const QVariant &key) { return showJobTitle(key); };
    // A Yes that saved reloads the panel, which shows its first record.
    picker_->goOnAfterSave = false;

    connect(search_, &QLineEdit::textChanged, this, [this] {
        // load clears the search box while it refills the job titles; the guard keeps SearchList
        // off a list being rebuilt.
        if (!filling_) kit::SearchList(search_, jobTitles_);
    });
    // A pick in the required list enables remove and disables add; the next connection does the
    // reverse.
    connect(inList_, &QListWidget::itemSelectionChanged, this, [this] { onPicked(inList_, notInList_, remove_, add_); });
    connect(notInList_, &QListWidget::itemSelectionChanged, this,
            [this] { onPicked(notInList_, inList_, add_, remove_); });
    connect(add_, &QPushButton::clicked, this, [this] { moveSelected(notInList_, inList_); });
    connect(remove_, &QPushButton::clicked, this, [this] { moveSelected(inList_, notInList_); });
    // A double click moves in either mode.
    connect(notInList_, &QListWidget::itemDoubleClicked, this, [this] { moveSelected(notInList_, inList_); });
    connect(inList_, &QListWidget::itemDoubleClicked, this, [this] { moveSelected(inList_, notInList_); });
    connect(reports_, &QPushButton::clicked, this, [this] {
        rpt::ShowScreenReports(module(), screens::kJobSkills, {{QStringLiteral("JobTitleId"), picker_->shownKey().toString()}},
                               appDir());
    });

    auto *left = new QVBoxLayout;
    left->addWidget(layout::caption(QStringLiteral("&Search"), search_));
    left->addWidget(search_);
    left->addWidget(layout::caption(QStringLiteral("Select &Job Title"), jobTitles_));
    left->addWidget(jobTitles_, 1);

    auto *title = layout::form();
    layout::row(title, QStringLiteral("Title Code"), jobTitleId_);
    layout::row(title, QStringLiteral("Job Title"), jobTitle_);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(add_);
    arrows->addWidget(remove_);
    arrows->addStretch();
    auto *skills = new QGridLayout;
    skills->addWidget(layout::caption(QStringLiteral("Skills &associated with Job"), inList_), 0, 0);
    skills->addWidget(inList_, 1, 0);
    skills->addLayout(arrows, 1, 1);
    skills->addWidget(layout::caption(QStringLiteral("Skills &Not associated with Job"), notInList_), 0, 2);
    skills->addWidget(notInList_, 1, 2);
    skills->setColumnStretch(0, 1);
    skills->setColumnStretch(2, 1);
    skills->setRowStretch(1, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(title);
    right->addLayout(skills, 1);
    auto *buttons = layout::buttonRow({save});
    buttons->insertWidget(0, reports_);

    auto *page = layout::page(this, QStringLiteral("Job Skills"));
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    page->addLayout(body, 1);
    page->addLayout(buttons);

    setTabOrder({search_, jobTitles_, jobTitleId_, jobTitle_, inList_, add_, remove_, notInList_, save, reports_});
}

void JobSkillsPanel::onPicked(QListWidget *list, QListWidget *other, QPushButton *out, QPushButton *in)
{
    // An emptied selection, as after a ctrl-click, leaves the arrows as they were.
    if (filling_ || list->selectedItems().isEmpty()) return;
    // Only one list holds a selection; the arrows work only while editing.
    if (section_->isEditing()) {
        out->setEnabled(true);
        in->setEnabled(false);
    }
    // Only the list whose arrow is on keeps a selection.
    unselect(other);
}

void JobSkillsPanel::moveSelected(QListWidget *from, QListWidget *to)
{
    // Taking and inserting items changes selections; filling_ makes onPicked ignore those signals.
    filling_ = true;
    QStringList moved;
    // The texts are gathered first, so admitEntries can fit the target to all of them before any
    // entry moves.
    for (int row = from->count() - 1; row >= 0; --row)
        if (from->item(row)->isSelected()) moved << from->item(row)->text();
    // The other list's entries may be wider than this one was fitted for.
    layout::admitEntries(to, moved);
    // Rows run from the end so taking one never shifts a selected row not yet visited: with rows 1
    // and 3 selected, row 3 goes first and row 1 keeps its index.
    for (int row = from->count() - 1; row >= 0; --row) {
        if (!from->item(row)->isSelected()) continue;
        QListWidgetItem *item = from->takeItem(row);
        // Cleared so the entry does not arrive selected in the target list.
        item->setSelected(false);
        // The item itself moves, carrying its data roles, which ids and requirements read later.
        to->insertItem(sortedRow(to, item->text()), item);
    }
    unselect(from);
    unselect(to);
    add_->setEnabled(false);
    remove_->setEnabled(false);
    filling_ = false;
    section_->markChanged();
}

QStringList JobSkillsPanel::ids(const QListWidget *list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row) out << list->item(row)->data(Qt::UserRole).toString();
    return out;
}

Requirements JobSkillsPanel::requirements(const QListWidget *list)
{
    Requirements out;
    for (int row = 0; row < list->count(); ++row)
        out << Requirement{list->item(row)->data(Qt::UserRole), list->item(row)->data(keyed::kRowRole)};
    return out;
}

void JobSkillsPanel::load()
{
    filling_ = true;
    search_->clear();
    search_->setFocus();
    jobTitleId_->clear();
    jobTitle_->clear();
    inList_->clear();
    notInList_->clear();
    // Cleared so no job title's snapshot outlives the lists it was read from.
    requiredRead_.clear();
    section_->clear();
    picker_->forget();
    keyed::fill(module(), jobTitles_, {kJobTitlesSql, {}}, {true, -1, nullptr, true});
    filling_ = false;
    // A true result leaves the first job title shown.
    if (picker_->pickFirst()) return;
    // No job title: nothing to save, and the next visit of the tab loads again.
    saveButton()->setEnabled(false);
    reset();
}

bool JobSkillsPanel::showJobTitle(const QVariant &key)
{
    // One paint for the new job title, not one per list.
    setUpdatesEnabled(false);
    filling_ = true;
    unselect(inList_);
    unselect(notInList_);
    jobTitleId_->setText(key.toString());
    jobTitle_->setText(storedTitle(jobTitles_, keyed::rowOf(jobTitles_, key)));
    bool requiredRead = false, othersRead = false;
    keyed::fill(module(), inList_, {kRequiredSql, {key}}, {false, -1, &requiredRead, true, kRequiredRow});
    keyed::fill(module(), notInList_, {kNotRequiredSql, {key}}, {false, -1, &othersRead, true});
    const bool read = requiredRead && othersRead;
    // The snapshot is taken straight after the fill, so each entry still carries the row it was
    // read from.
    requiredRead_ = read ? requirements(inList_) : Requirements();
    if (!read) {
        // Lists half read and saved would drop requirements never shown.
        jobTitleId_->clear();
        jobTitle_->clear();
        keyed::clear(inList_);
        keyed::clear(notInList_);
    }
    filling_ = false;
    setUpdatesEnabled(true);
    // The result goes back to the picker through its show hook.
    return read;
}

} // namespace procedures
