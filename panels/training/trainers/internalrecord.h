#pragma once
// An internal trainer: an employee who trains (tblTrainersInternal). Name and
// job title come from the employee and are shown only; a new trainer is
// picked from the active employees who are not trainers yet.
#include "kit/shared.h"
#include "trainerrecord.h"

class QLabel;
class QListWidget;
class QWidget;

namespace training {

class InternalRecord : public TrainerRecord {
    Q_OBJECT
public:
    explicit InternalRecord(TrainerPanel &panel);

    void clear() override;
    bool load(const QString &trainerId) override;
    void startNew() override;
    void afterStartNew() override;
    QString idText() const override { return employeeId_; }

    QLineEdit *searchBox() const { return search_; }
    QListWidget *employeeList() const { return list_; }
    QWidget *searchFrame() const { return searchFrame_; }
    QLabel *firstName() const { return first_; }
    QLabel *middleName() const { return middle_; }
    QLabel *lastName() const { return last_; }
    QLabel *jobTitle() const { return title_; }
    bool isAdding() const { return adding_; }

protected:
    void inactiveClicked() override;

private:
    // The active dates, then a picked employee when adding.
    bool checks();
    bool write();
    // The employee of list entry `row`, found by the id kept with the entry.
    void pick(int row);
    void clearLabels();
    QWidget *searchFrame_;
    QLineEdit *search_;
    QListWidget *list_;
    QLabel *first_, *middle_, *last_, *title_;
    QString employeeId_;
    kit::KeyArray keys_;
    bool adding_ = false;
};

} // namespace training
