#pragma once
// An external trainer: a person of a training company (tblTrainersExternal),
// with a typed id stored behind the prefix "ext_".
#include "typedidrecord.h"

namespace training {

class ExternalRecord : public TypedIdRecord {
    Q_OBJECT
public:
    explicit ExternalRecord(TrainerPanel &panel);

    void clear() override;
    bool load(const QString &trainerId) override;
    void startNew() override;

    QLineEdit *firstName() const { return first_; }
    QLineEdit *middleName() const { return middle_; }
    QLineEdit *lastName() const { return last_; }
    QLineEdit *jobTitle() const { return title_; }
    QLineEdit *email() const { return email_; }

protected:

private:
    // The id and both names, then the active dates.
    bool checks();
    bool write();
    QString savedId_;   // the trainer written, shown after the reload
    QVariant companyRead_;   // CompanyId as read: a trainer of no company is updated by it
    QLineEdit *first_, *middle_, *last_, *title_, *email_;
};

} // namespace training
