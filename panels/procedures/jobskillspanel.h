#pragma once
// The job-skills panel: for the chosen active job title, the procedures it
// requires and the other active procedures, moved between the two lists and
// saved as the job title's requirements.
#include "jobrequirements.h"
#include "kit/kit.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace procedures {

class JobSkillsPanel : public kit::PanelBase {
    Q_OBJECT
public:
    explicit JobSkillsPanel(kit::SharedModule &module, QWidget *parent = nullptr);

    kit::EditSection *section() const { return section_; }
    QPushButton *saveButton() const { return section_->saveButton(); }
    QPushButton *reportsButton() const { return reports_; }
    QLineEdit *searchBox() const { return search_; }
    QListWidget *jobTitles() const { return jobTitles_; }
    QLineEdit *jobTitleIdField() const { return jobTitleId_; }
    QLineEdit *jobTitleField() const { return jobTitle_; }
    QListWidget *inList() const { return inList_; }
    QListWidget *notInList() const { return notInList_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *removeButton() const { return remove_; }

    // The procedure ids of a list, in list order.
    static QStringList ids(const QListWidget *list);
    // Its entries as requirements: each procedure with the row it was read
    // from (none for one moved in since).
    static Requirements requirements(const QListWidget *list);
    // Moves the selected procedures of `from` into `to`, each at its place in
    // title order.
    void moveSelected(QListWidget *from, QListWidget *to);

protected:
    void load() override;

private:
    void buildUi();
    // Fills the fields and both lists; false when a list could not be read.
    bool showJobTitle(const QVariant &key);
    void onPicked(QListWidget *list, QListWidget *other, QPushButton *out, QPushButton *in);

    kit::EditSection *section_ = nullptr;
    kit::RecordPicker *picker_ = nullptr;
    QLineEdit *search_ = nullptr;
    QListWidget *jobTitles_ = nullptr;
    QLineEdit *jobTitleId_ = nullptr;
    QLineEdit *jobTitle_ = nullptr;
    QListWidget *inList_ = nullptr;
    QListWidget *notInList_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *remove_ = nullptr;
    QPushButton *reports_ = nullptr;
    bool filling_ = false;
    Requirements requiredRead_;   // InList's entries as read, each with its row
};

} // namespace procedures
