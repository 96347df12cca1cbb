#include "recordpicker.h"
#include "afterevent.h"

#include "editsection.h"
#include "keyedlist.h"
#include "keyedlistview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace panels {

RecordPicker::RecordPicker(QWidget *view, EditSection &section, QString promptTitle)
    : QObject(view), view_(view), section_(section), title_(std::move(promptTitle))
{
    section_.setPromptTitle(title_);
    // A list given the focus by Tab makes its first entry current when none
    // is: that would be a pick nobody made (and leave a new record).
    view->installEventFilter(this);
    if (auto *l = qobject_cast<QListWidget *>(view))
        connect(l, &QListWidget::currentRowChanged, this, [this] { onUserPick(); });
    else if (auto *v = qobject_cast<keyed::ListView *>(view))
        connect(v, &keyed::ListView::currentRowChanged, this, [this] { onUserPick(); });
    else if (auto *c = qobject_cast<QComboBox *>(view))
        connect(c, &QComboBox::currentIndexChanged, this, [this] { onUserPick(); });
    else if (auto *t = qobject_cast<QTreeWidget *>(view))
        connect(t, &QTreeWidget::currentItemChanged, this, [this] { onUserPick(); });
}

QVariant RecordPicker::viewKey() const
{
    if (auto *t = qobject_cast<QTreeWidget *>(view_.data())) return keyed::currentKey(t);
    return keyed::currentKey(view_);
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
        if (!section_.confirmLeave(title_)) {
            restoreSelection();
            return false;
        }
        if (!goOnAfterSave && section_.saveCount() != saves) {
            // The save reloaded and shows its own record; the pick is spent.
            restoreSelection();
            return false;
        }
        // A Yes that saved may have reloaded the view: find the pick again.
        selectQuietly(key);
        if (!keyed::sameKey(viewKey(), key)) {
            restoreSelection();
            return false;
        }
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
    auto *items = qobject_cast<QAbstractItemView *>(view_.data());
    if (items && watched == items && event->type() == QEvent::FocusIn && !viewKey().isValid()) {
        items->viewport()->update();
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

void RecordPicker::restoreSelection()
{
    // A mouse press reports its entry before it selects it: once the press
    // has ended, the highlight goes back to the record shown.
    nowAndAfterEvent(this, [this] { selectQuietly(shown_); });
}

} // namespace panels
