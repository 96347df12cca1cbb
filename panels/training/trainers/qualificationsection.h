#pragma once
// One qualification of a trainer (tblTrainerQualifcation): its text, the
// date qualified and the expiry that follows from the procedure's renewal.
// Trainer and procedure are its key and never change.
#include "trainersection.h"
#include "kit/fieldtable.h"

#include <QString>

class QLabel;
class QPlainTextEdit;

namespace platform { class MaskedEdit; }

namespace training {

// The expiry shown for a date typed as MM/dd/yyyy and a renewal in months;
// "" when the date is not one, and when the procedure is never renewed
// (renewal 0 or none): such a qualification does not expire.
QString expiryOf(const QString &qualified, const QString &renewal);
// Says the qualified date is not one and puts the focus back on it, the
// text typed kept and selected.
void refuseQualifiedDate(TrainerPanel &panel, platform::MaskedEdit *date);

class QualificationSection : public TrainerSection {
    Q_OBJECT
public:
    explicit QualificationSection(TrainerPanel &panel);

    void clear();
    // The qualification of that trainer on that procedure (both as stored).
    // False when the read failed or found no row (the frame then empty).
    bool load(const QString &trainerId, const QString &procedureId);

    QString trainerId() const { return trainerId_; }
    QString procedureId() const { return procedureId_; }
    QLabel *procedureName() const { return name_; }
    platform::MaskedEdit *dateQualified() const { return date_; }
    QPlainTextEdit *qualification() const { return text_; }
    QLabel *expiration() const { return expiration_; }

protected:

private:
    bool write();
    void dateLeft();
    QLabel *name_, *expiration_;
    platform::MaskedEdit *date_;
    QPlainTextEdit *text_;
    QString trainerId_, procedureId_, renewal_;
    QVariant expiryRead_;   // ExpDate as read: the expiry is no box
    QVariant rowid_;        // the row shown, of any copies an older file holds
    // The text and the date qualified with their columns: shown by column
    // name; a save writes only what the user changed.
    kit::FieldTable *fields_ = nullptr;
};

} // namespace training
