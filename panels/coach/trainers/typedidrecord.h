#pragma once
// A trainer whose id the user types behind the kind's prefix (external
// trainers, media products): the id box with its prefix label, open only
// while a new trainer is added.
#include "trainerrecord.h"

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
    QLabel *prefix() const { return prefix_; }

private:
    QLineEdit *id_;
    QLabel *prefix_;
    bool adding_ = false;
};

} // namespace coach
