#pragma once
// The public data of the employees: a searchable list of every employee and
// the record of the chosen one (names, job title, department, supervisor,
// contact, dates, active state and photograph).
#include "kit/keyedlistview.h"
#include "kit/panel.h"
#include "employeestore.h"
#include "kit/fieldtable.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kit {
class PictureField;
class RecordPicker;
} // namespace kit

namespace employees {

class EmployeeHost;

class EmployeePanel : public kit::PanelBase {
    Q_OBJECT
public:
    explicit EmployeePanel(kit::SharedModule &module, QWidget *parent = nullptr);

    void setHost(EmployeeHost *host) { host_ = host; }
    // The id in the Employee ID box (typed, for a new employee).
    Q_INVOKABLE QString getEmployeeID() const;
    // The same as its key: a stored employee's as read (text that is not
    // UTF-8 by its bytes), a new one's as typed.
    QVariant employeeKey() const;
    // A new employee not yet stored is on screen.
    bool isNewEmployee() const;

    kit::EditSection *section() const { return section_; }
    QLineEdit *searchBox() const { return search_; }
    keyed::ListView *list() const { return list_; }
    QWidget *dataFrame() const { return frame_; }
    QLineEdit *field(const QString &name) const;
    QCheckBox *inactiveBox() const { return inactive_; }
    QComboBox *jobTitleList() const { return jobTitle_; }
    QComboBox *departmentList() const { return department_; }
    QComboBox *supervisorList() const { return supervisor_; }
    kit::PictureField *photo() const { return photo_; }
    QPushButton *addPhotoButton() const { return addPhoto_; }
    QPushButton *removePhotoButton() const { return removePhoto_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *newButton() const { return new_; }
    QPushButton *reportsButton() const { return reports_; }

    void clickAddPhoto();
    void clickRemovePhoto();
    void clickReports();

protected:
    void load() override;

private:
    void buildUi();
    void wireSection();
    void clearFields();
    // The supervisor pick unchosen and what was shown forgotten; the boxes stay.
    void clearPicks();
    // Shows the stored employee; false when it is not stored.
    bool showEmployee(const QVariant &key);
    static QString pickName(const QString &name, bool listed);
    void fillEmployeeList();
    // Shows the listed employee (the first when it is not listed), or starts
    // a new one in an empty list for a user who may write.
    void showListed(const QVariant &id);
    // After a save: reads again only what the save changed, then shows it.
    void showSaved();
    void blankPhoto();
    void fillPicks();
    void selectPicks();
    void prepareNew();
    bool validate();
    bool write();
    // The key of the NONE entry of the supervisor pick; invalid when it has none.
    QVariant noneSupervisor() const;
    // What an update writes: the columns the user changed, with their values as read.
    db::ColumnChanges changes(const EmployeeWrite &w) const;
    void lockExtras(bool locked);

    EmployeeStore store_;
    EmployeeHost *host_ = nullptr;
    kit::EditSection *section_ = nullptr;
    kit::RecordPicker *picker_ = nullptr;

    QLineEdit *search_ = nullptr;
    keyed::ListView *list_ = nullptr;
    QWidget *frame_ = nullptr;
    QLineEdit *id_ = nullptr, *first_ = nullptr, *mi_ = nullptr, *last_ = nullptr;
    QLineEdit *workPhone_ = nullptr, *extension_ = nullptr, *email_ = nullptr, *office_ = nullptr;
    QLineEdit *hired_ = nullptr, *terminated_ = nullptr, *review_ = nullptr;
    QCheckBox *inactive_ = nullptr;
    QComboBox *jobTitle_ = nullptr, *department_ = nullptr, *supervisor_ = nullptr;
    QLineEdit *txtJobTitle_ = nullptr, *txtDepartment_ = nullptr, *txtSupervisor_ = nullptr;
    kit::PictureField *photo_ = nullptr;
    QPushButton *addPhoto_ = nullptr, *removePhoto_ = nullptr;
    QPushButton *save_ = nullptr, *new_ = nullptr, *reports_ = nullptr;

    EmployeeRecord shown_;       // the stored record on screen (empty for a new one)
    kit::FieldTable *fields_ = nullptr;   // the boxes of its columns, each with its value as read
    EmployeeWrite written_;      // what the last save wrote
    bool writtenNew_ = false;    // ... as a new employee
    bool filling_ = false;
    bool picksFilled_ = false;
    bool supervisorsStale_ = false;   // a save changed who may supervise
};

} // namespace employees
