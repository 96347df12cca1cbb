#pragma once
// Training by employee ("QTRTBE"): a tree of the employees with the trainings
// each has completed, a record frame that shows, edits and deletes the
// selected record, and an add frame in which a new record is entered. Each
// frame is a kit edit section: the record frame with its own Edit button,
// Delete reading Cancel while editing; the add frame always open.
#include "kit/panel.h"
#include "kit/storedvalues.h"

#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform { class MaskedEdit; }
namespace kit { class FieldTable; }

namespace training {

class EmpTrain : public kit::PanelBase {
    Q_OBJECT
public:
    explicit EmpTrain(kit::SharedModule &module, QWidget *parent = nullptr);

    // --- what the container calls ---
    // Loads the tree; an edit or addition in progress is kept (the container
    // calls this each time the tab is chosen).
    QVariant setControl() override;

    // The employees of the tree, in tree order, each with whether it has
    // records to show; and one employee's records (bound: the id), by title
    // and newest first.
    static QString employeeQuery(bool withInactive);
    static QString recordQuery();
    // Reads an employee node's records into its children, once.
    void fillEmployee(QTreeWidgetItem *employee);
    // Rebuilds the tree and shows its first node, leaving an edit or addition.
    void reloadTree();
    // Selects the node of employee "x<id>" whose text is childText (the
    // employee node itself when childText is empty).
    void setTreeTo(QString parentId, QString childText);
    // Shows a node in the frames (a node click).
    void manage(QTreeWidgetItem *node);

    bool isEditing() const { return info_->isEditing(); }
    bool isAdding() const { return adding_; }
    // Unsaved edits in either frame.
    bool isChanged() const { return info_->isChanged() || add_->isChanged(); }
    kit::EditSection *recordSection() const { return info_; }
    kit::EditSection *addingSection() const { return add_; }

    // Keys of the current selection; the employee's as read (text that is
    // not UTF-8 by its bytes) and as text.
    QVariant employeeKey() const { return employeeId_; }
    QString employeeId() const { return employeeId_.toString(); }
    QString detailId() const { return detailId_; }
    QString procedureId() const { return infoId_; }
    QString trainerId() const { return trainerId_; }

    QTreeWidget *tree() const { return tree_; }
    QCheckBox *showInactive() const { return showInactive_; }
    QLabel *employeeName() const { return employeeName_; }
    QPushButton *addProcedureButton() const { return addProcedure_; }
    QPushButton *reportsButton() const { return reports_; }
    QGroupBox *infoFrame() const { return infoFrame_; }
    QLineEdit *infoProcedureName() const { return infoProcedureName_; }
    platform::MaskedEdit *infoDate() const { return infoDate_; }
    platform::MaskedEdit *infoRenewal() const { return infoRenewal_; }
    QLineEdit *infoQualified() const { return infoQualified_; }
    QComboBox *certified() const { return cmdCertified_; }
    QLineEdit *infoTrainer() const { return infoTrainer_; }
    QLineEdit *infoType() const { return infoType_; }
    QPlainTextEdit *infoComment() const { return infoComment_; }
    QPushButton *infoSave() const { return infoSave_; }
    QPushButton *editButton() const { return cmdEdit_; }
    QPushButton *deleteButton() const { return cmdDelete_; }
    QGroupBox *addFrame() const { return addFrame_; }
    QLineEdit *procedureSearch() const { return procedureSearch_; }
    QListWidget *procedureList() const { return procedureList_; }
    platform::MaskedEdit *addDate() const { return addDate_; }
    platform::MaskedEdit *addRenewal() const { return addRenewal_; }
    QComboBox *addQualified() const { return addQualified_; }
    QComboBox *addTrainer() const { return addTrainer_; }
    QLineEdit *addType() const { return addType_; }
    QPlainTextEdit *addComment() const { return addComment_; }
    QPushButton *addSave() const { return addSave_; }
    QPushButton *addCancel() const { return cmdAddCancel_; }

    // The buttons' actions, as a click runs them.
    void clickAddProcedure();
    void chooseProcedure();
    void clickAddSave();
    void clickAddCancel();
    void clickEdit();
    void clickInfoSave();
    void clickDelete();
    void clickReports();
    // Leaving a completion-date field.
    void addDateLeft();
    void infoDateLeft();

protected:
    void load() override { reloadTree(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildSections();
    // Adding: the checks and the INSERT; editing: the question, the checks
    // and the UPDATE of the shown record by its key.
    bool addChecks();
    bool writeAdded();
    bool editChecks();
    bool writeEdited();
    void deleteRecord();
    void buildTree();
    void enableAddProcedure();
    static bool isFilled(const QTreeWidgetItem *employee);
    // Reads one employee's records again after a save; the node, or null
    // when the tree does not list the employee.
    QTreeWidgetItem *refreshEmployee(const QVariant &id);
    void getSelectedEmp();
    // Loads the record node's record into the frame; false when no row was
    // read (readOpened_ tells a record gone from a read that failed).
    bool getSelectedProcedure(QTreeWidgetItem *node);
    // The record shown read again (Cancel after a refused save): as stored
    // now, or said to be gone with nothing left to edit or delete.
    void readShownAgain();
    void showRecordDates();
    void loadAddProcedure();
    void leaveAdding();
    void leaveEditing();
    // After a write or a delete: the employee's node read again and the
    // record (recordKey) shown while it is there, else the employee's node of
    // the title childText, else the employee.
    void showSaved(const QVariant &employee, const QString &childText, const QString &recordKey = QString());
    // The same without reading the employee's records again.
    void showNode(const QVariant &employee, const QString &childText, const QString &recordKey = QString());
    void selectNode(QTreeWidgetItem *node);
    // The one question before an edit or addition is left ("Update
    // Changes?"): true when the caller may go on (nothing changed, saved, or
    // No); false when Yes met a refused save and the entry stays.
    bool confirmLeave();
    // Selects again the node shown in the frames.
    void holdCurrent();
    // Leaving a completion date: refuses a date that is none, else fills
    // the renewal date beside it and opens its Save button (access 2).
    void dateLeft(platform::MaskedEdit *date, platform::MaskedEdit *renewal);
    // Refuses an empty or invalid completion date with a box, the text kept
    // and selected; false then.
    bool completionDateOk(platform::MaskedEdit *field);
    static QString completionDateRefusal(const platform::MaskedEdit *field);
    // Whether the user changed the shown record's completion date.
    bool completionDateTouched() const;
    QString selectedProcedureText() const;

    QHash<QByteArray, QTreeWidgetItem *> employees_;   // employee nodes by id, to the byte
    QString shownKey_;   // the node shown in the frames
    kit::EditSection *info_ = nullptr;   // the record frame
    kit::EditSection *add_ = nullptr;    // the add frame: open while adding
    QVariant savedEmployee_;   // the node a save shows afterwards
    QString savedChild_, savedRecord_;
    bool readAgain_ = false;    // a save of the shown record was refused
    bool readOpened_ = false;   // the last record read could be run
    bool cancelling_ = false;
    // The date text last refused on leaving its box: said once, kept.
    QPointer<QWidget> refusedBox_;
    QString refusedText_;
    bool adding_ = false;    // the add frame is open
    bool selecting_ = false;
    QString chosenTitle_;  // the add frame's procedure, by its title as the tree shows it
    QVariant employeeId_;   // as read: it goes back to SQLite as it came
    QString detailId_, infoId_, trainerId_, renewal_ = QStringLiteral("0");
    // The record shown as stored: certified, renewal date, and the columns
    // the field table shows (completion date, comment).
    struct Shown {
        bool valid = false;
        QVariant certified, renewalDate;
        kit::RowValues row;
    } shown_;
    kit::FieldTable *recordFields_ = nullptr;

    QTreeWidget *tree_;
    QCheckBox *showInactive_;
    QLabel *employeeName_;
    QPushButton *addProcedure_, *reports_;
    QGroupBox *infoFrame_;
    QLineEdit *infoProcedureName_;
    platform::MaskedEdit *infoDate_, *infoRenewal_;
    QLabel *certifiedLabel_;
    QLineEdit *infoQualified_;
    QComboBox *cmdCertified_;
    QLineEdit *infoTrainer_, *infoType_;
    QPlainTextEdit *infoComment_;
    QPushButton *infoSave_, *cmdEdit_, *cmdDelete_;
    QGroupBox *addFrame_;
    QLineEdit *procedureSearch_;
    QListWidget *procedureList_;
    platform::MaskedEdit *addDate_, *addRenewal_;
    QComboBox *addQualified_, *addTrainer_;
    QLineEdit *addType_;
    QPlainTextEdit *addComment_;
    QPushButton *addSave_, *cmdAddCancel_;
};

} // namespace training
