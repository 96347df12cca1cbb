#pragma once
// The trainer (or media product) section: shows, adds and changes one
// trainer. The three kinds share the Inactive box and the active dates with
// their checks; each kind has its own fields and statements.
#include "trainersection.h"
#include "common/storedvalues.h"

#include <QVariant>

class QCheckBox;
class QLineEdit;

namespace coach {

class TrainerRecord : public TrainerSection {
    Q_OBJECT
public:
    explicit TrainerRecord(TrainerPanel &panel);

    // Empties the fields when the panel is rebuilt.
    virtual void clear() = 0;
    // Shows the stored trainer of that id (locking is the caller's); false
    // when the read failed or found no row, the fields then empty.
    virtual bool load(const QString &trainerId) = 0;
    // Empty fields for a new trainer.
    virtual void startNew() = 0;
    // After the section opened for a new trainer.
    virtual void afterStartNew() {}
    // The trainer id as the id box shows it (the report key).
    virtual QString idText() const = 0;

    // The id of the trainer loaded, as stored: what an update goes by.
    QString storedKey() const { return key_; }
    QCheckBox *inactiveBox() const { return inactive_; }
    QLineEdit *activeFrom() const { return from_; }
    QLineEdit *activeTo() const { return to_; }

protected:
    void setStoredKey(const QString &key) { key_ = key; }
    // Adds Inactive, Active From and Active To from this grid row on.
    int addActiveRows(int row, int column = 0);
    // The date checks in order; false after the first failing one's message.
    bool checkActiveDates();
    // The required fields (the box says what is missing), then the dates.
    bool checkRecord(bool filledIn, const QString &missing);
    // Stored values: ISO text, or null when empty (Active To only while inactive).
    QVariant storedFrom() const;
    QVariant storedTo() const;
    QVariant storedInactive() const;
    void showActive(const QVariant &inactive, const QVariant &from, const QVariant &to);
    // Not inactive, both dates empty.
    void clearActive();
    // Not inactive, Active From today, Active To empty.
    void startActive();
    // The Inactive box's click: marks the change, Active To follows it.
    virtual void inactiveClicked();

    // What the shown record was read with: an untouched box writes it back.
    panels::StoredValues stored_;

private:
    QCheckBox *inactive_;
    QLineEdit *from_;
    QLineEdit *to_;
    QString key_;
    QVariant inactiveRead_;   // Inactive as read; invalid while no record is shown
};

} // namespace coach
