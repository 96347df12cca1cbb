#pragma once
// A trainer whose id the user types behind the kind's prefix (external
// trainers, media products): the id box with its prefix label, open only
// while a new trainer is added.
#include "trainerrecord.h"
#include "kit/boundwrite.h"

class QLabel;

namespace training {

class TypedIdRecord : public TrainerRecord {
    Q_OBJECT
public:
    explicit TypedIdRecord(TrainerPanel &panel);

    QString idText() const override;
    QLineEdit *idBox() const { return id_; }
    bool isAdding() const { return adding_; }

protected:
    // The id box with the prefix before it, open only while adding.
    void showAdding(bool adding);
    // The id of a new trainer: the prefix and the typed id, trimmed.
    QString typedId(const QString &prefix) const;
    // Inserts a new trainer under its company, in one write unit with the
    // checks: a company removed elsewhere meanwhile is said and nothing is
    // written; so is an id stored already, in any trainer table, ignoring
    // case and surrounding blanks, refused with `taken` (%1: the stored id).
    bool insertIfFree(const QString &table, const QString &id, qlonglong companyId, const db::ColumnValues &row,
                      const QString &taken);
    // Saves a stored trainer's changes by its key (kit::writeChanges), in one
    // write unit with the check that its company is still stored: a row
    // beside a company that is gone is seen in no tree, so it is refused,
    // said, and the edits stay on screen.
    bool updateUnderCompany(const QString &table, const db::ColumnChanges &changes, const db::ColumnValues &key,
                            qlonglong companyId);
    QLabel *prefix() const { return prefix_; }

private:
    // Inside a write unit: whether the company is still stored; false (said
    // once the unit is over) when it is gone or the read failed.
    bool companyStored(qlonglong companyId);
    QLineEdit *id_;
    QLabel *prefix_;
    bool adding_ = false;
};

} // namespace training
