#pragma once
// A trainer whose id the user types behind the kind's prefix (external
// trainers, media products): the id box with its prefix label, open only
// while a new trainer is added.
#include "trainerrecord.h"
#include "kit/boundwrite.h"

class QLabel;

namespace coach {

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
    // Inserts a new trainer, in one write unit with the check that its id is
    // free: an id stored already, in any trainer table, ignoring case and
    // surrounding blanks, is refused with `taken` (%1: the stored id) and
    // nothing is written.
    bool insertIfFree(const QString &table, const QString &id, const db::ColumnValues &row, const QString &taken);
    QLabel *prefix() const { return prefix_; }

private:
    QLineEdit *id_;
    QLabel *prefix_;
    bool adding_ = false;
};

} // namespace coach
