#pragma once
// The department and job-title panels: a searchable list of every record of
// the table and the fields of the chosen one. Records are retired, never
// deleted. One class; OrgListConfig says which of the two it is.
#include "common/panelbase.h"
#include "common/shared.h"
#include "orglistconfig.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace org {

class OrgListPanel : public panels::EditPanel {
    Q_OBJECT
public:
    OrgListPanel(db::SharedModule &module, const OrgListConfig &config, QWidget *parent = nullptr);

    const OrgListConfig &config() const { return cfg_; }

    QLineEdit *searchBox() const { return search_; }
    QListWidget *list() const { return list_; }
    QLineEdit *codeField() const { return code_; }
    QLineEdit *nameField() const { return name_; }
    QLineEdit *salaryField() const { return salary_; }         // job titles only
    QPlainTextEdit *descriptionField() const { return description_; }  // job titles only
    QCheckBox *inactiveBox() const { return inactive_; }
    QLineEdit *activeFromField() const { return activeFrom_; }
    QLineEdit *activeToField() const { return activeTo_; }

protected:
    void clearFields() override;
    int fillLists() override;
    void showRecord(int index) override;
    void lockFields(bool locked) override;
    void prepareNew() override;
    bool validate() override;
    bool writeRecord() override;
    QString promptTitle() const override { return cfg_.promptTitle; }
    void selectEntry(int index) override;
    QWidget *mainListWidget() const override;

private:
    void buildUi();
    void onListRow(int row);
    void onReports();
    // Whether code and name are free; false as well when the lookup failed
    // (the failure has been reported).
    bool checkUnique();
    bool hasActiveEmployees(bool *failed);

    const OrgListConfig &cfg_;
    db::KeyArray keys_;
    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QLineEdit *code_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLineEdit *salary_ = nullptr;
    QPlainTextEdit *description_ = nullptr;
    QCheckBox *inactive_ = nullptr;
    QLineEdit *activeFrom_ = nullptr;
    QLineEdit *activeTo_ = nullptr;
    bool filling_ = false;
    int shownRow_ = -1;   // list row of the record last shown
};

} // namespace org
