#pragma once
// One frame of a trainer panel with its own Save button: the company, the
// trainer (or product), the qualification and the new qualification. The
// frame's Edit/Save state and the locking of its fields are a kit edit
// section; the frame only lays its fields out and tells the panel when it
// opens or closes.
#include "kit/editsection.h"

#include <QList>
#include <QObject>
#include <QString>

class QGridLayout;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace training {

class TrainerPanel;

class TrainerSection : public QObject {
    Q_OBJECT
public:
    // toggles: the button reads "Edit" while locked and "Save" while open;
    // otherwise (the new qualification) it keeps its caption and its Save
    // runs the checks even when nothing was typed.
    TrainerSection(TrainerPanel &panel, const QString &name, const QString &caption, const QString &buttonCaption,
                   bool toggles);

    QString name() const { return name_; }
    QGroupBox *frame() const { return frame_; }
    QPushButton *button() const { return button_; }
    kit::EditSection *edit() const { return edit_; }
    bool isOpen() const { return edit_->isEditing(); }
    bool toggles() const { return toggles_; }
    // The Save button's click.
    void click() { edit_->clickSave(); }
    // The fields in tab order, then the button.
    QList<QWidget *> tabOrder() const;

protected:
    // A label and its field in a grid cell pair; the label names the field.
    // holder: the widget placed in the cell when the field sits inside one.
    void addRow(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1,
                QWidget *holder = nullptr);
    // A field the section locks while viewing; its edits mark it changed.
    void lock(QWidget *field, kit::Lock how = kit::Lock::Normal) { edit_->addField(field, how); }
    // A field the section locks while viewing; the frame marks its changes.
    void lockOnly(QWidget *field) { edit_->lockField(field); }
    // Marks the section changed on the field's edits (never locked).
    void watch(QWidget *field) { edit_->watch(field); }
    // Adds a field to the tab order (addRow does so itself).
    void ordered(QWidget *field) { order_ << field; }
    QGridLayout *grid() const { return grid_; }
    // The entry of `row` in a pick list, whose record was not read, is no
    // pick: unless `pickedKey` holds a key by then.
    void unpick(QListWidget *list, int row, const QString &pickedKey);
    TrainerPanel &panel_;

private:
    QString name_;
    QGroupBox *frame_;
    QGridLayout *grid_;
    QPushButton *button_;
    kit::EditSection *edit_;
    bool toggles_;
    QList<QWidget *> order_;
};

} // namespace training
