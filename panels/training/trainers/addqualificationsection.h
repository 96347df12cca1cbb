#pragma once
// A new qualification for the selected trainer: the procedures of the
// panel's type that the trainer does not hold yet, searchable, with the date
// qualified and its expiry. The frame has no Edit state: it opens to add.
#include "kit/shared.h"
#include "trainersection.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace platform { class MaskedEdit; }

namespace training {

class AddQualificationSection : public TrainerSection {
    Q_OBJECT
public:
    explicit AddQualificationSection(TrainerPanel &panel);

    // Fills the list for the trainer and picks its first entry; false when
    // there is nothing to add.
    bool start(const QString &trainerId);
    // The procedures the trainer does not hold yet, in title order.
    void getProcsToNotAssigned(const QString &trainerId);

    QLineEdit *searchBox() const { return search_; }
    QListWidget *procedureList() const { return list_; }
    platform::MaskedEdit *dateQualified() const { return date_; }
    QPlainTextEdit *qualification() const { return text_; }
    QLabel *expiration() const { return expiration_; }
    QString procedureId() const { return procedureId_; }
    QString renewal() const { return renewal_; }

protected:
    // The focus leaving the date field, also when nothing was typed into it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every field filled in; otherwise the box says so.
    bool filledIn();
    bool write();
    void pick(int row);
    // The table of the panel's trainers.
    QString trainerTable() const;
    void dateLeft();
    QLineEdit *search_;
    QListWidget *list_;
    platform::MaskedEdit *date_;
    QPlainTextEdit *text_;
    QLabel *expiration_;
    QString trainerId_, procedureId_, renewal_;
    QString savedProcedure_;   // the procedure written, shown after the reload
    QVector<QString> ids_;   // procedure id of each list entry
};

} // namespace training
