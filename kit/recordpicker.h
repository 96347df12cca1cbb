#pragma once
// The main list (or tree) of a panel bound to the edit section that shows its
// record: a pick asks "Update Changes?" before the highlight moves (Yes
// saves; a refused save keeps the old record, its edits and its highlight),
// then shows the picked record by key in viewing state.
//
//   picker_ = new kit::RecordPicker(list_, *section_, QStringLiteral("Department"));
//   picker_->show = [this](const QVariant &key) { showDepartment(key); };
//   ...after a reload: picker_->pick(savedKey) or picker_->pickFirst();
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractItemView;

namespace kit {

class EditSection;

class RecordPicker : public QObject {
    Q_OBJECT
public:
    // view: QListWidget, keyed::ListView or QTreeWidget whose entries carry
    // keys (kit/keyedlist.h); a SelectionGuard holds its moves while the
    // section has unsaved edits.
    RecordPicker(QAbstractItemView *view, EditSection &section, QString promptTitle);

    // Fills the fields of the record (the section is not loaded meanwhile, so
    // nothing is marked changed); false when it could not be read, and the
    // section then shows no record (EditSection::loadFailed).
    std::function<bool(const QVariant &key)> show;

    // As a user's pick of the key: asks, then selects and shows it. False
    // when the user's Yes could not save (the old record and its highlight
    // stay) or the key is not listed; a pick whose read failed is made
    // (true), with no record shown.
    bool pick(const QVariant &key);
    // Picks the first entry; false when the view is empty.
    bool pickFirst();
    // The key of the record on screen (invalid while none, e.g. a new record).
    QVariant shownKey() const { return shown_; }
    // No record on screen (New): the view loses its selection quietly.
    void forget();

    QAbstractItemView *view() const { return view_; }

    // After a Yes that saved, the pick goes on to the record chosen (true) or
    // stays with what the save's reload showed (false).
    bool goOnAfterSave = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onUserPick();
    QVariant viewKey() const;
    bool isListed(const QVariant &key) const;
    void selectQuietly(const QVariant &key);

    QPointer<QAbstractItemView> view_;
    EditSection &section_;
    QString title_;
    QVariant shown_;
    int busy_ = 0;
};

} // namespace kit
