#include "selectionguard.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTreeView>
#include <QTreeWidget>

namespace kit {

namespace {

// The view's selection model: a move the guard does not let through never
// changes it, whoever asked for it (a key, type-ahead, a search, code).
class GuardedSelection : public QItemSelectionModel {
public:
    GuardedSelection(QAbstractItemModel *model, SelectionGuard *guard, QObject *parent)
        : QItemSelectionModel(model, parent), guard_(guard)
    {
    }

    void setCurrentIndex(const QModelIndex &index, SelectionFlags command) override
    {
        if (!guard_ || guard_->lets(index)) QItemSelectionModel::setCurrentIndex(index, command);
        else guard_->request(index);
    }

    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, SelectionFlags command) override
    {
        if (guard_ && !guard_->letsDeselect(selection, command)) return;
        // Whatever would select another entry waits for the answer: the view
        // selects after it made an entry current (a press, a drag).
        if (!guard_ || !(command & (Select | Toggle)) || guard_->letsSelect(selection))
            QItemSelectionModel::select(selection, command);
    }

private:
    QPointer<SelectionGuard> guard_;
};

bool sameRow(const QModelIndex &a, const QModelIndex &b)
{
    return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

// Qt 6.4's tree widget keeps telling its items' changes (currentItemChanged,
// itemSelectionChanged, each item's selected state) from the selection model
// it began with: its own slots are moved to the new one, as the list widget
// does by itself.
void relinkTree(QTreeWidget *tree, QItemSelectionModel *before, QItemSelectionModel *now)
{
    const struct {
        const char *signal, *slot, *slotName;
    } links[] = {
        {SIGNAL(currentChanged(QModelIndex,QModelIndex)), SLOT(_q_emitCurrentItemChanged(QModelIndex,QModelIndex)),
         "_q_emitCurrentItemChanged(QModelIndex,QModelIndex)"},
        {SIGNAL(selectionChanged(QItemSelection,QItemSelection)), SLOT(_q_selectionChanged(QItemSelection,QItemSelection)),
         "_q_selectionChanged(QItemSelection,QItemSelection)"},
    };
    for (const auto &link : links) {
        if (tree->metaObject()->indexOfSlot(link.slotName) < 0) continue;
        if (before) QObject::disconnect(before, link.signal, tree, link.slot);
        QObject::connect(now, link.signal, tree, link.slot, Qt::UniqueConnection);
    }
}
} // namespace

SelectionGuard::SelectionGuard(QAbstractItemView *view) : QObject(view), view_(view)
{
    QItemSelectionModel *before = view->selectionModel();
    auto *guarded = new GuardedSelection(view->model(), this, view);
    ++passing_;
    if (before) {
        guarded->setCurrentIndex(before->currentIndex(), QItemSelectionModel::NoUpdate);
        guarded->select(before->selection(), QItemSelectionModel::Select);
    }
    view->setSelectionModel(guarded);
    --passing_;
    if (auto *tree = qobject_cast<QTreeWidget *>(view)) relinkTree(tree, before, guarded);
    if (before && before->parent() == view) before->deleteLater();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool SelectionGuard::asking() const { return mustAsk && mustAsk(); }

bool SelectionGuard::isOtherEntry(const QModelIndex &target) const
{
    return view_ && target.isValid() && !sameRow(target, view_->selectionModel()->currentIndex());
}

bool SelectionGuard::lets(const QModelIndex &target) const
{
    if (!view_ || passing_ > 0 || view_->signalsBlocked()) return true;   // quiet: no pick
    return !isOtherEntry(target) || !asking();
}

bool SelectionGuard::letsSelect(const QItemSelection &selection) const
{
    if (!view_ || passing_ > 0 || view_->signalsBlocked() || !asking()) return true;
    const QModelIndex current = view_->selectionModel()->currentIndex();
    for (const QItemSelectionRange &range : selection) {
        if (!current.isValid() || range.parent() != current.parent() || range.top() != current.row()
            || range.bottom() != current.row())
            return false;
    }
    return true;
}

bool SelectionGuard::letsDeselect(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) const
{
    using Flag = QItemSelectionModel::SelectionFlag;
    if (!view_ || passing_ > 0 || view_->signalsBlocked()) return true;
    if (!(command & (Flag::Deselect | Flag::Toggle)) || (command & (Flag::Clear | Flag::Select))) return true;
    const QModelIndex current = view_->selectionModel()->currentIndex();
    if (!current.isValid()) return true;
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() == current.parent() && range.top() <= current.row() && current.row() <= range.bottom())
            return false;
    }
    return true;
}

void SelectionGuard::request(const QModelIndex &target)
{
    if (!ask) return;
    const QPersistentModelIndex kept(target);
    ++passing_;   // the owner's answer moves, reloads and saves as it must
    ask(kept);
    --passing_;
}

void SelectionGuard::moveTo(const QPersistentModelIndex &target)
{
    if (!view_ || !target.isValid()) return;
    ++passing_;
    view_->setCurrentIndex(target);
    --passing_;
}

QModelIndex SelectionGuard::entryAt(const QPoint &pos) const
{
    const QModelIndex index = view_->indexAt(pos);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled)) return {};
    if (auto *tree = qobject_cast<QTreeView *>(view_.data())) {
        // A press on an entry's expand mark opens or closes it, and picks nothing.
        const int left = tree->visualRect(index).left();
        if (pos.x() < left && pos.x() >= left - tree->indentation() && tree->model()->hasChildren(index)) return {};
    }
    return index;
}

bool SelectionGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!view_) return false;
    if (watched == view_) {
        // Given the focus with no entry current, a view makes its first one
        // current: a pick nobody made, never asked about.
        if (event->type() == QEvent::FocusIn && !view_->selectionModel()->currentIndex().isValid() && asking()) {
            view_->viewport()->update();
            return true;
        }
        return false;
    }
    // A view closed to the user takes no clicks at all.
    if (watched != view_->viewport() || !view_->isEnabled()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press on another entry is kept from the view whole, so it never
        // holds a pressed entry or a drag; the left button's is asked about.
        keepingPress_ = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex target = entryAt(mouse->position().toPoint());
        if (lets(target)) return false;
        keepingPress_ = true;
        if (mouse->button() == Qt::LeftButton) request(target);
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton) {
            keepingPress_ = false;
            return false;
        }
        // The rest of a press kept; and a drag from the current entry selects
        // no other while a move must be asked about.
        return keepingPress_ || !lets(entryAt(mouse->position().toPoint()));
    }
    case QEvent::MouseButtonRelease: {
        const bool kept = keepingPress_;
        if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) keepingPress_ = false;
        return kept;
    }
    default: return false;
    }
}

} // namespace kit
