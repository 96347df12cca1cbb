#pragma once
// One frame of a trainer panel with its own Save button: the company, the
// trainer (or product), the qualification and the new qualification. The
// section keeps its mode itself; the button's caption only shows it.
#include <QList>
#include <QObject>
#include <QString>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QWidget;

namespace coach {

class TrainerPanel;

class TrainerSection : public QObject {
    Q_OBJECT
public:
    // toggles: the button reads "Edit" while locked and "Save" while open;
    // otherwise (the new qualification) it keeps its caption.
    TrainerSection(TrainerPanel &panel, const QString &name, const QString &caption, const QString &buttonCaption,
                   bool toggles);

    QString name() const { return name_; }
    QGroupBox *frame() const { return frame_; }
    QPushButton *button() const { return button_; }
    bool isOpen() const { return open_; }
    bool toggles() const { return toggles_; }
    // Opens (edit mode) or locks (view mode) the fields.
    void setOpen(bool open);
    // The Save button's click: Edit opens; Save without a change locks;
    // otherwise the section's checks and write.
    void click();
    // The save on request: opens a locked section, then saves it.
    void saveOnRequest();
    // The fields in tab order, then the button.
    QList<QWidget *> tabOrder() const;

protected:
    virtual void lockFields(bool locked) = 0;
    // Checks, writes and reloads; leaves the section open when refused.
    virtual void save() = 0;
    // A label and its field in a grid cell pair; the label names the field.
    // holder: the widget placed in the cell when the field sits inside one.
    void addRow(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1,
                QWidget *holder = nullptr);
    // Marks the panel changed on the field's edits.
    void watch(QWidget *field);
    // Adds a field to the tab order (addRow does so itself).
    void ordered(QWidget *field) { order_ << field; }
    QGridLayout *grid() const { return grid_; }
    TrainerPanel &panel_;

private:
    QString name_;
    QGroupBox *frame_;
    QGridLayout *grid_;
    QPushButton *button_;
    bool toggles_;
    bool open_ = false;
    QList<QWidget *> order_;
};

} // namespace coach
