#include "recordpicker.h"

#include "editsection.h"
#include "keyedlist.h"
#include "keyedlistview.h"
#include "selectionguard.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace kit {

RecordPicker::RecordPicker(QAbstractItemView *view, EditSection &section, QString promptTitle)
    : QObject(view), view_(view), section_(section), title_(std::move(promptTitle))
{
    section_.setPromptTitle(title_);
    // A list given the focus by Tab makes its first entry current when none
    // is: that would be a pick nobody made (and leave a new record).
    view->installEventFilter(this);
    // With unsaved edits the highlight waits for the answer: the pick asks
    // first and moves it itself.
    auto *guard = new SelectionGuard(view);
    guard->mustAsk = [this] { return section_.isChanged(); };
    guard->ask = [this](const QPersistentModelIndex &target) {
        if (target.isValid()) pick(target.sibling(target.row(), 0).data(Qt::UserRole));
    };
    if (auto *l = qobject_cast<QListWidget *>(view))
        connect(l, &QListWidget::currentRowChanged, this, [this] { onUserPick(); });
    else if (auto *v = qobject_cast<keyed::ListView *>(view))
        connect(v, &keyed::ListView::currentRowChanged, this, [this] { onUserPick(); });
    else if (auto *t = qobject_cast<QTreeWidget *>(view))
        connect(t, &QTreeWidget::currentItemChanged, this, [this] { onUserPick(); });
}

QVariant RecordPicker::viewKey() const
{
    if (auto *t = qobject_cast<QTreeWidget *>(view_.data())) return keyed::currentKey(t);
    return keyed::currentKey(view_);
}

bool RecordPicker::isListed(const QVariant &key) const
{
    if (auto *t = qobject_cast<QTreeWidget *>(view_.data())) return keyed::find(t, key) != nullptr;
    return keyed::indexOf(view_, key) >= 0;
}

void RecordPicker::selectQuietly(const QVariant &key)
{
    if (auto *t = qobject_cast<QTreeWidget *>(view_.data())) {
        const QSignalBlocker block(t);
        if (!keyed::select(t, key)) t->setCurrentItem(nullptr);
    } else {
        keyed::selectQuietly(view_, key);
    }
}

void RecordPicker::onUserPick()
{
    if (busy_ > 0) return;
    const QVariant key = viewKey();
    // The entry shown is picked again only to retry a read that failed.
    if (!key.isValid() || (keyed::sameKey(key, shown_) && !section_.readFailed())) return;
    pick(key);
}

bool RecordPicker::pick(const QVariant &key)
{
    ++busy_;   // a save inside may reload the view and pick again
    const bool ok = [&] {
        const int saves = section_.saveCount();
        // Refused or not saved: the highlight never moved.
        if (!section_.confirmLeave(title_)) return false;
        // The save reloaded and shows its own record; the pick is spent.
        if (!goOnAfterSave && section_.saveCount() != saves) return false;
        // A Yes that saved may have reloaded the view: the pick is found
        // again, or the view keeps what the reload showed.
        if (!isListed(key)) return false;
        selectQuietly(key);
        section_.beginLoad();
        shown_ = key;
        if (!show || show(key))
            section_.endLoad();
        else
            section_.loadFailed();
        return true;
    }();
    --busy_;
    return ok;
}

bool RecordPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (view_ && watched == view_ && event->type() == QEvent::FocusIn && !viewKey().isValid()) {
        view_->viewport()->update();
        return true;   // focused, nothing picked
    }
    return QObject::eventFilter(watched, event);
}

bool RecordPicker::pickFirst()
{
    QVariant first;
    if (auto *t = qobject_cast<QTreeWidget *>(view_.data()))
        first = t->topLevelItemCount() > 0 ? keyed::key(t->topLevelItem(0)) : QVariant();
    else
        first = keyed::keyAt(view_, 0);
    return first.isValid() && pick(first);
}

void RecordPicker::forget()
{
    shown_ = QVariant();
    selectQuietly(QVariant());
}

} // namespace kit
