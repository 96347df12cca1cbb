#pragma once
// Picks and keys as a person gives them: a mouse click on a list entry's
// place in the viewport, never a row set in code.
#include "kit/keyedlist.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace testing_support {

// Shows the panel at a usable size so its lists have places to click.
inline bool showForClicks(QWidget *w)
{
    w->resize(1000, 700);
    w->show();
    const bool ok = QTest::qWaitForWindowExposed(w);
    QCoreApplication::processEvents();
    return ok;
}

// Clicks the entry in the row (scrolled into view first), with Ctrl or
// Shift held when given.
inline void clickRow(QAbstractItemView *view, int row, Qt::KeyboardModifiers keys = {})
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
    QCoreApplication::processEvents();
}

// Clicks the entry that carries the key; false when it is not listed.
inline bool clickKey(QAbstractItemView *view, const QVariant &key)
{
    const int row = keyed::indexOf(view, key);
    if (row < 0) return false;
    clickRow(view, row);
    return true;
}

} // namespace testing_support
