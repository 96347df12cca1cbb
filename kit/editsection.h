#pragma once
// One Edit/Save machine: a frame of fields with its own Save button. A panel
// holds one or more; the panel's getChanged is the OR of its sections and its
// SaveChanges runs them in the order they were added.
//
// The state lives in mode(), never in the button's caption, so any caption
// pair works ("Edit"/"Save", or "Edit"/"Save Procedure").
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>

class QWidget;

namespace kit { class SharedModule; }

namespace kit {

class PanelBase;

// How a field of a section is locked.
enum class Lock {
    Normal,      // read-only while viewing, open while editing
    StaysOpen,   // open while viewing as well (with access "2" only)
    Key,         // the key of a stored record: open only for a new record
    Computed,    // follows other fields: locked in every mode, never takes the focus
};

// Read-only for text fields and spin boxes (still readable and selectable,
// shown on the window's colour), disabled for everything else.
void setLocked(QWidget *field, bool locked);
// Runs mark on every change of the field (text, check, combo or list pick).
void onFieldChange(QObject *context, QWidget *field, const std::function<void()> &mark);

// The Save button's caption while viewing and while editing.
struct SectionCaptions {
    QString edit = QStringLiteral("Edit");
    QString save = QStringLiteral("Save");
};

class EditSection : public QObject {
    Q_OBJECT
public:
    enum class Mode { View, Update, Insert };

    using Captions = SectionCaptions;

    EditSection(PanelBase &panel, QPushButton *save, Captions captions = {});

    // --- set-up ---
    // A field the section locks; its change notification marks the section changed.
    void addField(QWidget *field, Lock lock = Lock::Normal);
    // A field that only marks changes (the section never locks it).
    void watch(QWidget *field);
    // A field the section locks whose changes the panel marks itself.
    void lockField(QWidget *field, Lock lock = Lock::Normal);
    // The New button: enabled while viewing with access "2". A pending
    // change (a box that stays open while viewing) is asked about first.
    void setNewButton(QPushButton *button);
    // The title of the "Update Changes?" box the section asks itself (New).
    void setPromptTitle(const QString &title) { promptTitle_ = title; }
    // Buttons usable only while viewing (Reports).
    void addViewButton(QPushButton *button);
    // Buttons usable only while viewing a record that was read (Delete).
    void addRecordButton(QPushButton *button);
    // A frame without viewing state: its fields stay open and Save, enabled
    // by the first change, only writes (user maintenance).
    void setWriteOnly(bool on);
    // A frame that only adds: Save runs the checks and the write even when
    // nothing was typed (the checks say what is missing); in a write-only
    // frame Save is usable once the frame is loaded.
    void setSavesUnchanged(bool on)
    {
        savesUnchanged_ = on;
        refreshAccess();
    }
    // A separate Edit button: it opens the record shown for editing (after
    // confirmEdit, when set, agrees); Save then keeps its caption and only
    // saves.
    void setEditButton(QPushButton *button);
    // A button that reads "Cancel" while editing and cancels the edit (see
    // cancelEdit); while viewing a record it keeps its caption and runs remove.
    void setCancelButton(QPushButton *button);
    // Save usable only once something was changed.
    void setSaveNeedsChange(bool on);

    // --- hooks (set by the panel) ---
    // Checks in order; shows the first failing rule's box and returns false.
    std::function<bool()> validate;
    // Writes the record (one unit); false when the database refused it: the
    // edits stay on screen, in editing state.
    std::function<bool()> write;
    // After a successful write: reload and show the saved record. Default:
    // back to viewing.
    std::function<void()> saved;
    // Empties the fields for a new record and sets its defaults (New button).
    std::function<void()> prepareNew;
    // Save pressed on a new record into which nothing was typed: back to the
    // stored records. Default: back to viewing.
    std::function<void()> cancelNew;
    // Extra locking beyond the fields (buttons of the frame, ...).
    std::function<void(bool locked)> onLock;
    // Asked before the Edit button opens the record; false keeps it viewing.
    std::function<bool()> confirmEdit;
    // After cancelEdit: shows the record again as stored.
    std::function<void()> cancelled;
    // The cancel button's click while viewing a record (Delete).
    std::function<void()> remove;

    // --- state ---
    Mode mode() const { return mode_; }
    bool isEditing() const { return mode_ != Mode::View; }
    bool isInsert() const { return mode_ == Mode::Insert; }
    bool isLoaded() const { return loaded_; }
    bool isChanged() const { return changed_; }
    QPushButton *saveButton() const { return save_; }
    // Successful writes so far.
    int saveCount() const { return saves_; }
    PanelBase &panel() const { return panel_; }

    // Sets the changed flag, only while loaded and with access "2".
    void markChanged();
    // Drops the edits' flag (the No answer).
    void discard();
    // Leaves editing without writing: the flag dropped, back to viewing (a
    // new record too), then cancelled (or cancelNew for a new record).
    void cancelEdit();

    // Loading a record: beginLoad clears the loaded flag (filling the fields
    // marks nothing); endLoad sets it, clears the changed flag and shows the
    // record in viewing state.
    void beginLoad();
    void endLoad();
    // Forgets any record: not loaded, not changed, viewing.
    void clear();
    // The record's read failed or found no row: its fields are emptied,
    // nothing counts as loaded, and Save (Edit) and the record buttons stay
    // disabled until endLoad or startNew, so no save can write what the
    // fields held before over this record.
    void loadFailed();
    bool readFailed() const { return readFailed_; }

    // Viewing (locked) or editing; editing keeps Insert mode when in it.
    void setEditMode(bool locked);
    // The New button's click: Insert mode, fields emptied and open, the
    // focus in the first key field (else the first field).
    void startNew();
    // The Save button's click.
    void clickSave();
    // The Edit button's click: confirmEdit, then editing.
    void clickEdit();
    // Unsaved edits: the changed flag while editing; while viewing, the flag
    // when Save is usable.
    bool getChanged() const;
    // As the Save button would: to editing when viewing, then save.
    void saveChanges();
    // The question before leaving the record: "Update Changes?" (Yes/No) when
    // changed. Yes saves; true when the caller may go on (saved or No).
    bool confirmLeave(const QString &title);

    // Applies the panel's access value to the buttons and fields.
    void refreshAccess();

signals:
    void modeChanged(kit::EditSection::Mode mode);

private:
    struct Field {
        QPointer<QWidget> widget;
        Lock lock;
    };
    void applyLock(const Field &f);
    void applyLocks();
    bool canWrite() const;
    // Whether the view-mode buttons (New, Reports) are usable: while viewing,
    // and always in a write-only frame.
    bool viewing() const { return writeOnly_ || !isEditing(); }

    PanelBase &panel_;
    kit::SharedModule &module_;
    QPointer<QPushButton> save_, new_, edit_, cancel_;
    QString cancelCaption_;   // the cancel button's caption while viewing
    QList<QPointer<QPushButton>> viewButtons_, recordButtons_;
    QList<Field> fields_;
    Captions captions_;
    QString promptTitle_;
    Mode mode_ = Mode::View;
    bool loaded_ = false;
    bool changed_ = false;
    int saves_ = 0;
    bool writeOnly_ = false;
    bool savesUnchanged_ = false;
    bool saveNeedsChange_ = false;
    bool readFailed_ = false;
};

} // namespace kit
