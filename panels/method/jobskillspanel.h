#pragma once
// The job-skills panel: for the chosen active job title, the procedures it
// requires and the other active procedures, moved between the two lists and
// saved as the job title's requirements.
#include "common/panelbase.h"
#include "common/shared.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace method {

class JobSkillsPanel : public panels::EditPanel {
    Q_OBJECT
public:
    explicit JobSkillsPanel(db::SharedModule &module, QWidget *parent = nullptr);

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

    // Moves the selected procedures of `from` into `to`, each at its place in
    // title order.
    void move(QListWidget *from, QListWidget *to);

protected:
    void clearFields() override;
    int fillLists() override;
    void showRecord(int index) override;
    void lockFields(bool locked) override;
    bool validate() override { return true; }
    bool writeRecord() override;
    QString promptTitle() const override { return QStringLiteral("Job Skill"); }
    void selectEntry(int index) override;
    QWidget *mainListWidget() const override;

private:
    void buildUi();
    void fillProcedures(QListWidget *list, const QString &sql);
    void onPicked(QListWidget *list, QListWidget *other, QPushButton *out, QPushButton *in);
    void onReports();

    QLineEdit *search_ = nullptr;
    QListWidget *jobTitles_ = nullptr;
    QLineEdit *jobTitleId_ = nullptr;
    QLineEdit *jobTitle_ = nullptr;
    QListWidget *inList_ = nullptr;
    QListWidget *notInList_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *remove_ = nullptr;
    bool filling_ = false;
};

} // namespace method
