#pragma once
// The private data of one employee: identity number, home address and phone,
// birth date, salary, billing rate, spouse, emergency contact and notes. The
// container says which employee; the row is made on the first save.
#include "kit/panel.h"
#include "privatestore.h"
#include "kit/fieldtable.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace employees {

class PrivatePanel : public kit::PanelBase {
    Q_OBJECT
public:
    explicit PrivatePanel(kit::SharedModule &module, QWidget *parent = nullptr);

    Q_INVOKABLE void setEmployeeID(const QString &id) { employeeKey_ = id; }
    Q_INVOKABLE QString getEmployeeID() const { return employeeKey_.toString(); }
    // The employee's key as read from the public row (text that is not UTF-8
    // by its bytes), so the private row is found and written by it.
    void setEmployeeKey(const QVariant &key) { employeeKey_ = key; }
    QVariant employeeKey() const { return employeeKey_; }
    Q_INVOKABLE void setEmployeeName(const QString &name);
    // False makes the next setControl read the employee's row again.
    Q_INVOKABLE void setRowRead(bool read);
    Q_INVOKABLE QString getPermissions() const { return perms(); }
    // False drops unsaved edits (the container's No).
    Q_INVOKABLE void setChanged(bool changed);

    // The fields are made when first needed (the first visit of the tab):
    // opening the module does not wait for a page it may never show.
    kit::EditSection *section() { return built()->section_; }
    QLineEdit *field(const QString &name);
    QPlainTextEdit *notes() { return built()->notes_; }
    QLabel *employeeDisplay() { return built()->display_; }
    QPushButton *saveButton() { return built()->save_; }
    QPushButton *reportsButton() { return built()->reports_; }
    // Whether the employee had a private row at the last load.
    bool hasRow() const { return hasRow_; }

    void clickReports();

protected:
    void load() override;

private:
    // This panel with its fields made.
    PrivatePanel *built();
    void buildUi(QWidget *body);
    void showStored(const PrivateRecord &r);
    PrivateRecord collect() const;
    bool write();
    bool validate();
    // Reads one money box into what its column gets; false (with the message)
    // when refused.
    bool checkMoney(QLineEdit *box, const QVariant &storedColumn, const QString &what, QVariant *column);

    PrivateStore store_;
    kit::EditSection *section_ = nullptr;
    QLineEdit *birth_ = nullptr, *salary_ = nullptr, *billing_ = nullptr;
    QPlainTextEdit *notes_ = nullptr;
    QLabel *display_ = nullptr;
    QPushButton *save_ = nullptr, *reports_ = nullptr;

    QWidget *body_ = nullptr;   // the fields, once made
    QString employeeName_;
    bool named_ = false;        // a name arrived before the fields were made
    QVariant employeeKey_;
    bool hasRow_ = false;
    PrivateRecord stored_;   // as last read, to put back a refused entry
    // Every box, in tab order; the text boxes and the notes by column, each
    // with its value as read.
    kit::FieldTable *columns_ = nullptr;
    QVariant salaryColumn_, billingColumn_;   // as checked by the last save
};

} // namespace employees
