/*
 * Runs the edit cycle shared by editing panels. The Save button's text is the state: Edit while
 * the fields are locked, Save while they are open. setControl loads once per initialization, fills
 * the lists, and shows the first record or starts a new one. requestRecord moves between records
 * after asking about unsaved edits, clickSave unlocks, saves and reloads, and clickNew starts an
 * INSERT. loaded_ is false while fields are being filled, so MarkChanged ignores the change
 * signals that filling causes.
 */
#include "panelbase.h"

#include "shared.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

namespace panels {

namespace {
const QString kEdit = QStringLiteral("Edit");
const QString kSave = QStringLiteral("Save");
} // namespace

EditPanel::EditPanel(db::SharedModule &module, QWidget *parent) : QWidget(parent), module_(module) {}

void EditPanel::setPermissions(const QVariant &perms)
{
    // Only the text "2" grants writing, through canWrite.
    perms_ = perms.toString();
    if (save_) db::EnableByAccess(save_, perms_);
    // While editing, the New button stays as SetEditMode left it.
    if (new_ && !isEditing()) new_->setEnabled(canWrite());
    onPermissions();
}

void EditPanel::connection(const db::ConnectionPtr &conn) { module_.setConnection(conn); }

void EditPanel::setButtons(QPushButton *save, QPushButton *newButton, QPushButton *reports)
{
    save_ = save;
    new_ = newButton;
    reports_ = reports;
    if (save_) {
        save_->setText(kEdit);
        connect(save_, &QPushButton::clicked, this, [this] { clickSave(); });
        db::EnableByAccess(save_, perms_);
    }
    if (new_) connect(new_, &QPushButton::clicked, this, [this] { clickNew(); });
}

QVariant EditPanel::setControl()
{
    // Runs once, until reset or a save clears initialized_.
    if (initialized_) return {};
    initialized_ = true;
    loaded_ = false;
    changed_ = false;
    current_ = -1;
    mode_ = QStringLiteral("UPDATE");
    clearFields();
    const int n = fillLists();
    if (new_) new_->setEnabled(canWrite());
    if (n > 0) {
        selectEntry(0);
        // If entry 0 was already current, selecting it fires no handler, so the record is loaded
        // directly.
        if (current_ < 0) requestRecord(0);   // the list already stood on entry 0
        loaded_ = true;
        changed_ = false;
        SetEditMode(true);
        if (save_) db::EnableByAccess(save_, perms_);
    } else if (canWrite()) {
        // An empty list with write access opens a new record at once. Without access the panel
        // stays locked and empty.
        clickNew();
    } else {
        SetEditMode(true);
    }
    return {};
}

bool EditPanel::isEditing() const { return save_ && save_->text() == kSave; }

void EditPanel::SetEditMode(bool locked)
{
    if (save_) save_->setText(locked ? kEdit : kSave);
    if (new_) new_->setEnabled(locked && canWrite());
    if (reports_) reports_->setEnabled(locked);
    lockFields(locked);
    if (save_) db::EnableByAccess(save_, perms_);
}

void EditPanel::MarkChanged()
{
    if (loaded_ && canWrite()) changed_ = true;
}

bool EditPanel::requestRecord(int index)
{
    if (changed_) {
        // Answer 6 saves. Any other answer drops the edits and goes on to the requested record.
        const int answer = module_.ShowMessage(QStringLiteral("Update Changes?"), promptTitle(), 4);
        if (answer == 6) {
            SaveChanges();
            if (changed_) {
                // The save was refused: the old record stays, with its edits.
                if (QWidget *list = mainListWidget()) {
                    const QSignalBlocker block(list);
                    db::lists::setCurrentIndex(list, current_);
                }
                return false;
            }
            // Saved: the panel has reloaded and shows its first record, as after
            // every save; the entry clicked belongs to the list before the reload.
            return true;
        } else {
            changed_ = false;
        }
    }
    loaded_ = false;
    mode_ = QStringLiteral("UPDATE");
    // loaded_ is false around showRecord, so the field changes it causes do not mark the record
    // changed.
    showRecord(index);
    current_ = index;
    if (QWidget *list = mainListWidget()) {
        // Signals are blocked, so setting the list does not call requestRecord again.
        if (db::lists::currentIndex(list) != index) {
            const QSignalBlocker block(list);
            db::lists::setCurrentIndex(list, index);
        }
    }
    loaded_ = true;
    changed_ = false;
    SetEditMode(true);
    return true;
}

void EditPanel::clickSave()
{
    if (!save_) return;
    // While locked, the click only unlocks the fields.
    if (save_->text() == kEdit) {
        SetEditMode(false);
        return;
    }
    if (!changed_) {
        if (mode_ == QLatin1String("INSERT")) {
            // Nothing was typed into the new record: back to the stored ones.
            initialized_ = false;
            setControl();
        } else {
            SetEditMode(true);
        }
        return;
    }
    if (!validate()) return;
    if (!writeRecord()) return;   // reported already; the edits stay on screen
    const int target = recordAfterSave();
    changed_ = false;
    loaded_ = false;
    initialized_ = false;
    setControl();
    // setControl already shows entry 0, so only a later target is selected; -1 keeps the first
    // record.
    if (target > 0) selectEntry(target);
}

void EditPanel::clickNew()
{
    mode_ = QStringLiteral("INSERT");
    loaded_ = false;
    current_ = -1;
    if (QWidget *list = mainListWidget()) {
        const QSignalBlocker block(list);
        // The list shows no pick during a new record, and its handler does not fire.
        db::lists::setCurrentIndex(list, -1);
    }
    prepareNew();
    loaded_ = true;
    changed_ = false;
    SetEditMode(false);
}

bool EditPanel::getChanged() const
{
    if (!save_) return changed_;
    if (save_->text() == kSave) return changed_;
    // A locked panel whose button is disabled reports no changes.
    return save_->isEnabled() ? changed_ : false;
}

void EditPanel::SaveChanges()
{
    if (!save_) return;
    // From the locked state, the first click only unlocks. The second click then saves, or relocks
    // or reloads when nothing changed.
    if (save_->text() != kSave) clickSave();
    if (save_->text() == kSave) clickSave();
}

void EditPanel::watch(QWidget *field)
{
    onFieldChange(this, field, [this] { MarkChanged(); });
}

void EditPanel::SetTabOrder(const QList<QWidget *> &order, const QList<int> &maxLengths)
{
    for (int i = 0; i < order.size(); ++i) {
        QWidget *w = order.at(i);
        w->setFocusPolicy(Qt::StrongFocus);
        // Each widget is chained after the one before it. Line edits get a length only where
        // maxLengths has a positive entry.
        if (i > 0) QWidget::setTabOrder(order.at(i - 1), w);
        if (i < maxLengths.size() && maxLengths.at(i) > 0)
            if (auto *e = qobject_cast<QLineEdit *>(w)) e->setMaxLength(maxLengths.at(i));
    }
}

} // namespace panels
