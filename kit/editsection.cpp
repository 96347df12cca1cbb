/*
 * Ties a panel's fields and buttons to a View, Update and Insert cycle. Fields are registered with
 * a lock kind that decides, per mode and write right, whether they can be typed in, and their
 * change signals set changed_. Loading runs through beginLoad/endLoad, or loadFailed/clear, each
 * resetting the flags and returning to View. setEditMode relabels Save, then refreshAccess enables
 * the buttons and reapplies every lock. Clicks on Save, Edit, Cancel and New run the panel's
 * callbacks (validate, write, saved, cancelled, prepareNew, cancelNew, confirmEdit, remove), with
 * loaded_ dropped while code fills fields so that filling marks nothing.
 */
#include "editsection.h"

#include "panel.h"
#include "shared.h"
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace kit {

namespace {
// A field nobody can type in does not look as if one could: the window's
// colour behind its text instead of the white of an open box.
void showReadOnly(QWidget *field, bool locked)
{
    // The application palette for this widget type supplies both colours, so unlocking restores
    // the ordinary Base rather than what the field last held; the Disabled group is left alone.
    const QPalette normal = QApplication::palette(field);
    QPalette pal = field->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::Base, normal.color(g, locked ? QPalette::Window : QPalette::Base));
    field->setPalette(pal);
}
} // namespace

void setLocked(QWidget *field, bool locked)
{
    if (!field) return;
    // Text and spin fields become read-only; any other widget has no read-only state here, so it
    // is disabled instead and keeps the disabled look, which is why it returns before
    // showReadOnly.
    if (auto *e = qobject_cast<QLineEdit *>(field)) e->setReadOnly(locked);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(field)) t->setReadOnly(locked);
    else if (auto *t = qobject_cast<QTextEdit *>(field)) t->setReadOnly(locked);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(field)) s->setReadOnly(locked);
    else {
        field->setEnabled(!locked);
        return;
    }
    showReadOnly(field, locked);
}

// The section is a child of the panel, so it goes with it; Save starts with the edit caption
// because the section opens in View, and refreshAccess sets every button from the panel's write
// right at once.
EditSection::EditSection(PanelBase &panel, QPushButton *save, Captions captions)
    : QObject(&panel), panel_(panel), module_(panel.module()), save_(save), captions_(std::move(captions))
{
    if (save_) {
        save_->setText(captions_.edit);
        connect(save_, &QPushButton::clicked, this, [this] { clickSave(); });
    }
    refreshAccess();
}

bool EditSection::canWrite() const { return panel_.canWrite(); }

void EditSection::addField(QWidget *field, Lock lock)
{
    lockField(field, lock);
    watch(field);
}

// Registered but not watched: the field follows the locks, yet its edits never mark the record
// changed.
void EditSection::lockField(QWidget *field, Lock lock)
{
    fields_.append({field, lock});
    // Nothing can be typed there, so neither Tab nor a click stops in it.
    if (lock == Lock::Computed) field->setFocusPolicy(Qt::NoFocus);
    // Only the new field: the others' locks have not changed.
    applyLock(fields_.last());
}

// Each kind reports a user change through its own signal; a widget of none of these kinds is
// connected to nothing and never marks a change.
void onFieldChange(QObject *context, QWidget *field, const std::function<void()> &mark)
{
    if (auto *w = qobject_cast<QLineEdit *>(field)) QObject::connect(w, &QLineEdit::textChanged, context, mark);
    else if (auto *w = qobject_cast<QPlainTextEdit *>(field)) QObject::connect(w, &QPlainTextEdit::textChanged, context, mark);
    else if (auto *w = qobject_cast<QTextEdit *>(field)) QObject::connect(w, &QTextEdit::textChanged, context, mark);
    else if (auto *w = qobject_cast<QComboBox *>(field)) QObject::connect(w, &QComboBox::currentIndexChanged, context, mark);
    else if (auto *w = qobject_cast<QListWidget *>(field)) QObject::connect(w, &QListWidget::itemSelectionChanged, context, mark);
    else if (auto *w = qobject_cast<QAbstractButton *>(field)) QObject::connect(w, &QAbstractButton::toggled, context, mark);
}

void EditSection::watch(QWidget *field)
{
    onFieldChange(this, field, [this] { markChanged(); });
}

void EditSection::setNewButton(QPushButton *button)
{
    new_ = button;
    if (new_) {
        // A Yes whose save fails leaves changed_ set, so confirmLeave returns false and no new
        // record starts.
        connect(new_, &QPushButton::clicked, this, [this] {
            if (confirmLeave(promptTitle_)) startNew();
        });
        new_->setEnabled(viewing() && canWrite());
    }
}

void EditSection::addViewButton(QPushButton *button)
{
    viewButtons_ << button;
    button->setEnabled(viewing());
}

void EditSection::addRecordButton(QPushButton *button)
{
    recordButtons_ << button;
    refreshAccess();
}

void EditSection::setEditButton(QPushButton *button)
{
    edit_ = button;
    if (save_) {
        // With a separate Edit button, Save's View caption becomes the save caption, so
        // setEditMode writes the same text in both modes.
        captions_.edit = captions_.save;   // Save only saves
        save_->setText(captions_.save);
    }
    if (edit_) connect(edit_, &QPushButton::clicked, this, [this] { clickEdit(); });
    refreshAccess();
}

void EditSection::setCancelButton(QPushButton *button)
{
    cancel_ = button;
    if (!cancel_) return;
    cancelCaption_ = cancel_->text();
    // While editing Cancel discards the edits; in View it runs remove when set, under the caption
    // it had when given.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (isEditing()) cancelEdit();
        else if (remove) remove();
    });
    refreshAccess();
}

void EditSection::setSaveNeedsChange(bool on)
{
    saveNeedsChange_ = on;
    refreshAccess();
}

void EditSection::discard()
{
    changed_ = false;
    if (saveNeedsChange_) refreshAccess();
}

void EditSection::cancelEdit()
{
    // Taken before mode_ is reset: setEditMode moves a write-only section from View to Update, and
    // an Insert would otherwise survive.
    const bool wasInsert = isInsert();
    changed_ = false;
    mode_ = Mode::View;
    setEditMode(true);
    if (wasInsert) {
        if (cancelNew) cancelNew();
    } else if (cancelled) {
        loaded_ = false;   // showing the stored values again marks nothing
        cancelled();
        loaded_ = true;
    }
}

void EditSection::clickEdit()
{
    // Only a record that was read and can be written opens; confirmEdit may still refuse.
    if (isEditing() || !loaded_ || readFailed_ || !canWrite()) return;
    if (confirmEdit && !confirmEdit()) return;
    setEditMode(false);
}

void EditSection::setWriteOnly(bool on)
{
    writeOnly_ = on;
    setEditMode(true);
}

void EditSection::markChanged()
{
    // Only the first change after a load counts; buttons are refreshed only where Save depends on
    // changed_.
    if (!loaded_ || !canWrite() || changed_) return;
    changed_ = true;
    if (writeOnly_ || saveNeedsChange_) refreshAccess();
}

// Call before filling the fields from a record and endLoad after, so the fill marks nothing.
void EditSection::beginLoad() { loaded_ = false; }

void EditSection::endLoad()
{
    readFailed_ = false;
    loaded_ = true;
    changed_ = false;
    mode_ = Mode::View;   // a stored record: a write-only frame goes on in Update
    setEditMode(true);
}

void EditSection::clear()
{
    readFailed_ = false;
    loaded_ = false;
    changed_ = false;
    mode_ = Mode::View;
    setEditMode(true);
}

namespace {
// Empties a field as a record that was never read leaves it.
void blank(QWidget *field)
{
    if (auto *e = qobject_cast<QLineEdit *>(field)) e->clear();
    else if (auto *t = qobject_cast<QPlainTextEdit *>(field)) t->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(field)) t->clear();
    else if (auto *c = qobject_cast<QComboBox *>(field)) c->setCurrentIndex(-1);
    else if (auto *l = qobject_cast<QListWidget *>(field)) l->clearSelection();
    else if (auto *b = qobject_cast<QAbstractButton *>(field); b && b->isCheckable()) b->setChecked(false);
}
} // namespace

void EditSection::loadFailed()
{
    loaded_ = false;   // emptying the fields marks nothing
    for (const Field &f : fields_) blank(f.widget);
    changed_ = false;
    // Keeps Edit, Save, Cancel and the record buttons off until endLoad, clear or startNew.
    readFailed_ = true;
    mode_ = Mode::View;
    setEditMode(true);
}

void EditSection::applyLock(const Field &f)
{
    const bool viewing = !isEditing();
    bool locked = viewing;
    // A Key field is open only in Insert, so in Update a stored record's code stays locked;
    // StaysOpen ignores the mode, Computed is always locked, any other lock follows View.
    if (f.lock == Lock::StaysOpen) locked = !canWrite();   // access 1: nothing can be typed
    else if (f.lock == Lock::Key) locked = viewing || mode_ != Mode::Insert;
    else if (f.lock == Lock::Computed) locked = true;
    setLocked(f.widget, locked);
}

void EditSection::applyLocks()
{
    for (const Field &f : fields_) applyLock(f);
}

void EditSection::refreshAccess()
{
    // A write-only frame that saves unchanged (an add frame) opens Save once
    // loaded, so its checks can say what is missing.
    bool saveOn = canWrite() && !readFailed_ && (!writeOnly_ || changed_ || (savesUnchanged_ && loaded_));
    if (edit_) saveOn = saveOn && isEditing();
    if (saveNeedsChange_) saveOn = saveOn && changed_;
    if (save_) save_->setEnabled(saveOn);
    if (edit_) edit_->setEnabled(!isEditing() && canWrite() && loaded_ && !readFailed_);
    if (cancel_) {
        cancel_->setText(isEditing() ? QStringLiteral("Cancel") : cancelCaption_);
        cancel_->setEnabled(isEditing() || (canWrite() && loaded_ && !readFailed_));
    }
    if (new_) new_->setEnabled(viewing() && canWrite());
    for (const auto &b : recordButtons_)
        if (b) b->setEnabled(viewing() && canWrite() && !readFailed_);
    applyLocks();
}

void EditSection::setEditMode(bool locked)
{
    const Mode before = mode_;
    // A write-only section never locks: View becomes Update, and Insert or Update stay as they
    // are.
    if (writeOnly_) locked = false;
    if (locked) mode_ = Mode::View;
    else if (mode_ == Mode::View) mode_ = Mode::Update;
    if (save_) save_->setText(locked ? captions_.edit : captions_.save);
    for (const auto &b : viewButtons_)
        if (b) b->setEnabled(viewing());
    refreshAccess();
    if (onLock) onLock(locked);
    // Emitted only when the mode actually moved.
    if (mode_ != before) emit modeChanged(mode_);
}

void EditSection::startNew()
{
    readFailed_ = false;
    // Defaults set by prepareNew mark nothing while loaded_ is false; mode_ is Insert before
    // setEditMode so it stays Insert.
    loaded_ = false;
    mode_ = Mode::Insert;
    if (prepareNew) prepareNew();
    loaded_ = true;
    changed_ = false;
    setEditMode(false);
    // setEditMode found Insert both before and after and so did not emit; this announces the new
    // record.
    emit modeChanged(mode_);
    // Typing goes into the new record's code, never into Search or nowhere.
    QWidget *first = nullptr;
    for (const Field &f : fields_) {
        // A read-only field is still enabled, so a Key field is found even when locked; failing
        // one, the first enabled field takes focus.
        if (!f.widget || !f.widget->isEnabled()) continue;
        if (f.lock == Lock::Key) {
            first = f.widget;
            break;
        }
        if (!first) first = f.widget;
    }
    if (first) first->setFocus();
}

void EditSection::clickSave()
{
    if (readFailed_) return;   // nothing loaded to edit or save
    // In View, Save is the switch into edit mode.
    if (!isEditing()) {
        setEditMode(false);
        return;
    }
    // Nothing changed: edit mode closes and a new record is dropped through cancelNew; a
    // write-only section stays as it is.
    if (!changed_ && !savesUnchanged_) {
        if (writeOnly_) return;
        const bool wasInsert = isInsert();
        setEditMode(true);
        if (wasInsert && cancelNew) cancelNew();
        return;
    }
    if (validate && !validate()) return;
    if (!write || !write()) return;   // reported already; the edits stay on screen
    ++saves_;
    changed_ = false;
    // saved reloads the record with loaded_ down so the reload marks nothing; without saved the
    // section simply counts as loaded again.
    loaded_ = false;
    setEditMode(true);
    if (saved) saved();
    else {
        loaded_ = true;
        refreshAccess();
    }
}

bool EditSection::getChanged() const
{
    if (isEditing()) return changed_;
    // Viewing: edits count only when Save could store them.
    return save_ && !save_->testAttribute(Qt::WA_ForceDisabled) ? changed_ : false;
}

void EditSection::saveChanges()
{
    // Without an Edit button, a first call opens edit mode from View and the second saves; with
    // one, only an open edit is saved.
    if (!isEditing() && !edit_) clickSave();
    if (isEditing()) clickSave();
}

bool EditSection::confirmLeave(const QString &title)
{
    // Yes passes only when the save cleared changed_; No drops the flag (the fields keep their
    // text) and lets the caller go on.
    if (!changed_) return true;
    const int answer = module_.ShowMessage(QStringLiteral("Update Changes?"), title, platform::vbYesNo);
    if (answer == platform::vbYes) {
        saveChanges();
        return !changed_;
    }
    changed_ = false;
    return true;
}

} // namespace kit
