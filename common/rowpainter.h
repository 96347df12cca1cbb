#pragma once
// A long list's rows drawn as the style draws them, from text shaped once.
// The style lays out and shapes an entry's text several times on every
// paint; a list of thousands built again for every visit (the employee
// list) paints some fifty of them each time. Here a plain row (one line of
// text that fits, neither selected nor framed for focus) is drawn from the
// glyphs its text was shaped to, kept by font for the program's run, at the
// very place the style puts them; every other row is left to the style.
// Either way a row looks exactly the same.
#include <QStyledItemDelegate>

namespace keyed {

class RowPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Rows the style drew whole since the list was built.
    int styledRows() const { return styled_; }

private:
    mutable int styled_ = 0;
};

} // namespace keyed
