#pragma once
// The panel contract shared by every editing panel: the Edit/Save toggle, the
// loaded and changed flags, MarkChanged, the "Update Changes?" flow,
// getChanged, SaveChanges, setControl, New, tab order and field lengths.
//
// A panel adds its fields and overrides the hooks; everything else is here.
#include "connection.h"
#include "panel.h"
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QPushButton>
#include <QWidget>


namespace db { class SharedModule; }

namespace panels {

class EditPanel : public QWidget, public PanelApi {
    Q_OBJECT
public:
    EditPanel(db::SharedModule &module, QWidget *parent = nullptr);

    // --- members reached late-bound by the container ---
    Q_INVOKABLE void setPermissions(const QVariant &perms) override;
    Q_INVOKABLE void setAppDir(const QString &dir) override { appDir_ = dir; }
    Q_INVOKABLE void connection(const db::ConnectionPtr &conn) override;
    Q_INVOKABLE QVariant setControl() override;
    Q_INVOKABLE bool getChanged() const override;
    Q_INVOKABLE void SaveChanges() override;

    QString perms() const { return perms_; }
    QString appDir() const { return appDir_; }
    bool isLoaded() const { return loaded_; }
    bool isChanged() const { return changed_; }
    QString mode() const { return mode_; }
    bool canWrite() const { return perms_ == QLatin1String("2"); }
    // Forgets the loaded state so the next setControl loads again.
    void reset() override { initialized_ = false; }

    QPushButton *saveButton() const { return save_; }
    QPushButton *newButton() const { return new_; }
    QPushButton *reportsButton() const { return reports_; }

    // Sets the changed flag, only while loaded and with access "2".
    void MarkChanged();
    // Viewing (locked) or editing state.
    void SetEditMode(bool locked);
    bool isEditing() const;

    // The Save/Edit button's click.
    void clickSave();
    // The New button's click.
    void clickNew();
    // Loads record `index` of the main list after the "Update Changes?"
    // question; false when the user's Yes could not save (old record stays).
    // A Yes that saves reloads the panel, which then shows its first record.
    bool requestRecord(int index);

protected:
    // --- hooks ---
    virtual void clearFields() = 0;
    // Fills the lists; returns the number of records in the main list.
    virtual int fillLists() = 0;
    // Shows record `index` of the main list (fields are filled while not loaded).
    virtual void showRecord(int index) = 0;
    // Locks or unlocks the fields (mode tells whether the key stays locked).
    virtual void lockFields(bool locked) = 0;
    // Empties the fields for a new record and sets its defaults.
    virtual void prepareNew() { clearFields(); }
    // Checks the fields in order; shows the first failing rule's box and
    // returns false.
    virtual bool validate() = 0;
    // Writes the record (one unit); false when the database refused it.
    virtual bool writeRecord() = 0;
    // After a successful write: the record to show on reload (-1: the first).
    virtual int recordAfterSave() { return -1; }
    // The title of the "Update Changes?" box.
    virtual QString promptTitle() const { return QString(); }
    // Selects list entry `index` so the record shows (selecting fires the
    // list's handler, which calls requestRecord).
    virtual void selectEntry(int index) = 0;
    virtual void onPermissions() {}
    // The main list, so a refused change of record can put its selection back
    // without running the list's handler; nullptr when the panel has none.
    virtual QWidget *mainListWidget() const { return nullptr; }

    // Buttons the panel lays out itself; the base wires their clicks.
    void setButtons(QPushButton *save, QPushButton *newButton, QPushButton *reports);
    // Connects a field's change notification to MarkChanged (QLineEdit,
    // QTextEdit, QPlainTextEdit, QCheckBox, QComboBox, QListWidget selection).
    void watch(QWidget *field);
    // Tab order in the given sequence; maxLength per line edit (0 = unset).
    void SetTabOrder(const QList<QWidget *> &order, const QList<int> &maxLengths = {});

    db::SharedModule &module() { return module_; }
    void setMode(const QString &m) { mode_ = m; }
    void setLoaded(bool v) { loaded_ = v; }
    void setChanged(bool v) { changed_ = v; }

private:
    db::SharedModule &module_;
    QString perms_ = QStringLiteral("0");
    QString appDir_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool changed_ = false;
    int current_ = -1;
    QString mode_ = QStringLiteral("UPDATE");
    QPointer<QPushButton> save_, new_, reports_;
};

} // namespace panels
