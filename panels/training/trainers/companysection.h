#pragma once
// The trainer company of the external and media panels: one row of
// tblTrainerCompany, shown, added and changed; never deleted.
#include "trainersection.h"

#include <QList>

class QLineEdit;

namespace platform { class MaskedEdit; }
namespace kit { class FieldTable; }

namespace training {

class CompanySection : public TrainerSection {
    Q_OBJECT
public:
    explicit CompanySection(TrainerPanel &panel);

    void clear();
    // Shows the stored company; false when the read failed or found no row
    // (the fields are then empty).
    bool load(const QString &companyId);
    // Empty fields for a new company.
    void startNew();

    QString saveMode() const { return saveMode_; }
    QLineEdit *field(const QString &name) const;
    platform::MaskedEdit *phone() const { return phone_; }
    platform::MaskedEdit *fax() const { return fax_; }

protected:

private:
    bool write();
    QList<QLineEdit *> boxes_;   // in the order of the table's columns
    // The boxes with their columns: shown by column name; a save writes a new
    // company whole, a stored one only as changed.
    kit::FieldTable *fields_ = nullptr;
    platform::MaskedEdit *phone_ = nullptr;
    platform::MaskedEdit *fax_ = nullptr;
    QString saveMode_;
    QString savedId_;   // the company written, shown after the reload
};

} // namespace training
