#pragma once
// The department and job-title panels: a searchable list of every record of
// the table and the fields of the chosen one. Records are retired, never
// deleted. One class; CompanyListConfig says which of the two it is.
#include "kit/kit.h"
#include "companylistconfig.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace company {

class CompanyListPanel : public kit::PanelBase {
    Q_OBJECT
public:
    CompanyListPanel(kit::SharedModule &module, const CompanyListConfig &config, QWidget *parent = nullptr);

    const CompanyListConfig &config() const { return cfg_; }
    kit::EditSection *section() const { return section_; }
    bool isLoaded() const { return section_->isLoaded(); }

    QLineEdit *searchBox() const { return search_; }
    QListWidget *list() const { return list_; }
    QLineEdit *codeField() const;
    QLineEdit *nameField() const;
    QLineEdit *salaryField() const;             // job titles only
    QPlainTextEdit *descriptionField() const;   // job titles only
    QCheckBox *inactiveBox() const;
    QLineEdit *activeFromField() const;
    QLineEdit *activeToField() const;
    QPushButton *saveButton() const { return save_; }
    QPushButton *newButton() const { return new_; }
    QPushButton *reportsButton() const { return reports_; }

protected:
    void load() override;

private:
    void buildUi();
    bool showRecord(const QVariant &code);
    QVariant recordKey() const;
    void prepareNew();
    bool validate();
    bool writeRecord();
    void onReports();
    // Whether code and name are free; false as well when the lookup failed
    // (the failure has been reported).
    bool checkUnique();
    bool hasActiveEmployees(bool *failed);

    const CompanyListConfig &cfg_;
    kit::FieldTable *fields_ = nullptr;
    kit::EditSection *section_ = nullptr;
    kit::RecordPicker *picker_ = nullptr;
    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *new_ = nullptr;
    QPushButton *reports_ = nullptr;
    bool filling_ = false;
    QString storedName_;   // the name as read, to tell whether it changed
};

} // namespace company
