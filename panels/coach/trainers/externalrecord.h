#pragma once
// An external trainer: a person of a training company (tblTrainersExternal),
// with a typed id stored behind the prefix "ext_".
#include "trainerrecord.h"

class QLabel;

namespace coach {

class ExternalRecord : public TrainerRecord {
    Q_OBJECT
public:
    explicit ExternalRecord(TrainerPanel &panel);

    void clear() override;
    void load(const QString &trainerId) override;
    void startNew() override;
    QString idText() const override;

    QLineEdit *idBox() const { return id_; }
    QLineEdit *firstName() const { return first_; }
    QLineEdit *middleName() const { return middle_; }
    QLineEdit *lastName() const { return last_; }
    QLineEdit *jobTitle() const { return title_; }
    QLineEdit *email() const { return email_; }
    bool isAdding() const { return adding_; }

protected:
    void lockFields(bool locked) override;
    void save() override;

private:
    void showAdding(bool adding);
    QLineEdit *id_, *first_, *middle_, *last_, *title_, *email_;
    QLabel *prefix_;
    bool adding_ = false;
};

} // namespace coach
