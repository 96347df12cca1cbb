#pragma once
// The trainer (or media product) section: shows, adds and changes one
// trainer. The three kinds share the Inactive box and the active dates with
// their checks; each kind has its own fields and statements.
#include "trainersection.h"
#include "kit/fieldtable.h"

#include <QVariant>

class QCheckBox;
class QLineEdit;

namespace training {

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
    // The kind's fields and then Inactive and the active dates, each box made
    // by the table (before the kind lays them out): shown from a row read by
    // column name, and what a save writes. Called first by each kind.
    void useFields(QVector<kit::FieldSpec> specs);
    // Shows the record read (by column name), fields locked by the caller.
    void showRecord(const db::Recordset &rs);
    // The date checks in order, on the dates the user changed; false after
    // the first failing one's message, its text kept and selected.
    bool checkActiveDates();
    // The required fields (the box says what is missing), then the dates.
    bool checkRecord(bool filledIn, const QString &missing);
    // Whether a required text is there: judged only when the user changed
    // it (or the trainer is new); a stored one nobody touched stays as it is.
    bool given(const QString &field, const QString &text) const;
    // Every field of the record empty (Inactive unchecked, Active To off),
    // and nothing counted as read: each box writes what it shows.
    void clearFields();
    // A new trainer's Active From: today.
    void startActive();
    // The Inactive box's click: marks the change, Active To follows it.
    virtual void inactiveClicked();

    // The record's fields: every column for a new record, only the columns
    // the user changed for a stored one (never over a change made elsewhere);
    // Active To goes with Inactive.
    kit::FieldTable *fields_ = nullptr;

private:
    QCheckBox *inactive_ = nullptr;
    QLineEdit *from_ = nullptr;
    QLineEdit *to_ = nullptr;
    QString key_;
};

} // namespace training
