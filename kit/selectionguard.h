#pragma once
// Asks before a list's or tree's current entry moves, so that a refused
// answer leaves nothing to put back. While mustAsk() holds (unsaved edits),
// a move to another entry, by a click, a key, type-ahead, a search or a pick
// by code, never reaches the view: ask(target) runs in its place, and the
// view moves only when the owner then calls moveTo(target). A mouse press on
// another entry is kept from the view whole (it never has a pressed entry or
// a drag); keys and code are held at the view's selection model. A move made
// with the view's signals blocked (a quiet selection by code) is no pick and
// goes through, and so does anything the owner does while answering. The
// current entry stays highlighted: a Ctrl+click on it deselects nothing.
//
//   guard_ = new kit::SelectionGuard(list_);
//   guard_->mustAsk = [this] { return section_->isChanged(); };
//   guard_->ask = [this](const QPersistentModelIndex &target) {
//       if (section_->confirmLeave("Group Training")) guard_->moveTo(target);   // Yes that saved, or No
//   };
#include <QItemSelectionModel>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <functional>

class QAbstractItemView;
class QItemSelection;
class QPoint;

namespace kit {

class SelectionGuard : public QObject {
    Q_OBJECT
public:
    // view: a QListWidget, keyed::ListView, QTreeWidget or any item view in
    // single selection. The guard puts its own selection model on the view.
    explicit SelectionGuard(QAbstractItemView *view);

    // Whether a move away from the current entry must be asked about first.
    std::function<bool()> mustAsk;
    // The user's move to target, kept from the view: ask, and call moveTo
    // when the answer lets it go on (target is invalid once a save reloaded
    // the view). Unset: nothing moves while mustAsk holds.
    std::function<void(const QPersistentModelIndex &target)> ask;

    // Makes target the view's current and selected entry as a pick by code
    // does (the view's handlers run; nothing is asked). Nothing happens when
    // target is no longer listed (a save reloaded the view meanwhile).
    void moveTo(const QPersistentModelIndex &target);

    QAbstractItemView *view() const { return view_; }

    // For the guard's selection model: whether the current entry may become
    // target, and whether a selection may be made, without asking.
    bool lets(const QModelIndex &target) const;
    bool letsSelect(const QItemSelection &selection) const;
    // Whether a deselection may go through: the user's (Ctrl+click or
    // Ctrl+Space on the current entry) never takes the highlight from the
    // record the fields show, edits waiting or not; the owner's quiet code may.
    bool letsDeselect(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) const;
    // A move held back: asked about through ask.
    void request(const QModelIndex &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool asking() const;
    bool isOtherEntry(const QModelIndex &target) const;
    // The entry under a point of the viewport, invalid over an empty place
    // or a tree's expand mark.
    QModelIndex entryAt(const QPoint &pos) const;

    QPointer<QAbstractItemView> view_;
    int passing_ = 0;          // the guard's own moves, and the owner answering
    bool keepingPress_ = false;   // the rest of a press kept from the view
};

} // namespace kit
