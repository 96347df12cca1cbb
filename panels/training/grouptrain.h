#pragma once
// Training by group ("QTRTBG"): one procedure, trainer and date entered for a
// group of employees at once, each with whether they qualified and a comment.
// A save writes one training record per employee under one new group number.
// The group is one write-only kit section: its Save is usable once employees
// were moved in, and "Update Changes?" comes before another procedure.
#include "kit/keyedlistview.h"
#include "kit/panel.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace platform { class MaskedEdit; }

namespace training {

class GroupTrain : public kit::PanelBase {
    Q_OBJECT
public:
    explicit GroupTrain(kit::SharedModule &module, QWidget *parent = nullptr);

    // Whether a group waits to be saved.
    bool isChanged() const { return section_->isChanged(); }
    kit::EditSection *section() const { return section_; }

    QString procedureId() const { return procedureId_; }
    QString renewalDate() const { return renewalDate_; }
    QString selectedEmployeeId() const { return selectedEmployeeId_; }

    QLineEdit *procedureSearch() const { return procedureSearch_; }
    QListWidget *procedureList() const { return procedureList_; }
    QComboBox *trainer() const { return trainer_; }
    QLineEdit *trainingType() const { return trainingType_; }
    platform::MaskedEdit *dateQualified() const { return dateQualified_; }
    QLineEdit *employeeSearch() const { return employeeSearch_; }
    keyed::ListView *employeeList() const { return employeeList_; }
    QPushButton *addEmployee() const { return addEmployee_; }
    QPushButton *removeEmployee() const { return removeEmployee_; }
    QComboBox *qualified() const { return qualified_; }
    QPlainTextEdit *comment() const { return comment_; }
    QTableWidget *grid() const { return grid_; }
    QPushButton *reportsButton() const { return reports_; }
    QPushButton *saveButton() const { return save_; }

    // The controls' actions, as the user's clicks run them.
    void chooseProcedure();
    void dateLeft();
    void employeeClicked();
    void moveIn();
    void moveOut();
    void gridClicked();
    void clickSave();
    void clickReports();

protected:
    // Resets the panel (setControl: the first time, after a save, after a
    // procedure that offered no trainer).
    void load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void resetGrid();
    // An empty group, employee search and employee list (the date and
    // comment typed stay).
    void clearEntry();
    void updateSaveButton();
    // The trainer and the date a save needs; false after saying what is missing.
    bool checks();
    // Writes the group in one transaction; false (nothing written) on failure.
    bool writeGroup();
    // Inside the save's unit: false, said, when the procedure or an employee
    // of the group is no longer stored (or a read failed, reported).
    bool groupStillStored();

    kit::EditSection *section_ = nullptr;
    bool choosing_ = false;
    QString procedureId_;
    QString renewalMonths_;
    QString renewalDate_;
    QString selectedEmployeeId_;
    QString commentMovedIn_;   // the comment the last employees moved in were given
    QString qualifiedMovedIn_;   // the Qualified choice they were given
    QString refusedText_;        // the date text last refused on leaving its box

    QLineEdit *procedureSearch_;
    QListWidget *procedureList_;
    QComboBox *trainer_;
    QLineEdit *trainingType_;
    platform::MaskedEdit *dateQualified_;
    QLineEdit *employeeSearch_;
    keyed::ListView *employeeList_;
    QPushButton *addEmployee_, *removeEmployee_;
    QComboBox *qualified_;
    QPlainTextEdit *comment_;
    QTableWidget *grid_;
    QPushButton *reports_, *save_;
};

} // namespace training
