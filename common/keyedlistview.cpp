/*
 * Keeps a large list in three flat arrays. Every text, and each key that is a string, is packed
 * into one QString; other keys go into a QVariantList; and each row is a Span of offsets into
 * them. ListModel serves these arrays to the view, sorts by text when sorted_ is set, removes rows
 * in runs, and repacks the string once most of it is unused. ListView shows the model with single
 * selection and no editing, and forwards the current row as a currentRowChanged signal.
 */
#include "keyedlistview.h"

#include "bandedscrollbar.h"
#include "keyedlist.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>
#include <numeric>
#include <utility>

namespace keyed {

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row());
    if (role == Qt::UserRole) return key(index.row());
    return {};
}

ListModel::Span ListModel::store(const QString &text, const QVariant &key)
{
    // keyLength stays -1 when the key is not kept in chars_, and that -1 marks keyAt as an index
    // into others_.
    Span s{int(chars_.size()), int(text.size()), 0, -1};
    chars_ += text;
    // A null string key would read back as an empty string, so it is kept as a variant instead.
    if (key.typeId() == QMetaType::QString && !key.toString().isNull()) {
        const QString k = key.toString();
        s.keyAt = int(chars_.size());
        s.keyLength = int(k.size());
        chars_ += k;
    } else {
        s.keyAt = int(others_.size());
        others_ << key;
    }
    // listed_ counts only the characters that live rows use. Removed rows leave their characters
    // in chars_ until compact runs.
    listed_ += s.textLength + qMax(0, s.keyLength);
    return s;
}

void ListModel::reset(QStringList texts, QVariantList keys)
{
    // Missing keys become invalid QVariants, and extra keys are dropped.
    keys.resize(texts.size());
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // A list read in the order wanted (the usual case) is only checked.
    if (sorted_ && !std::is_sorted(texts.cbegin(), texts.cend()))
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return texts.at(a) < texts.at(b); });
    qsizetype size = 0;
    for (int i = 0; i < texts.size(); ++i)
        size += texts.at(i).size() + (keys.at(i).typeId() == QMetaType::QString ? keys.at(i).toString().size() : 0);
    beginResetModel();
    chars_ = QString();
    others_ = QVariantList();
    rows_ = QList<Span>();
    listed_ = 0;
    // The exact character count is reserved, so storing never reallocates during the loop.
    chars_.reserve(size);
    rows_.reserve(texts.size());
    for (int i : order) rows_ << store(texts.at(i), keys.at(i));
    endResetModel();
}

int ListModel::add(const QString &text, const QVariant &key)
{
    int row = int(rows_.size());
    if (sorted_) {
        const QStringView t(text);
        // Binary search by text. lower_bound places a new text before any equal texts already
        // listed.
        row = int(std::lower_bound(rows_.cbegin(), rows_.cend(), t,
                                   [this](const Span &s, QStringView v) { return textOf(s).compare(v) < 0; })
                  - rows_.cbegin());
    }
    beginInsertRows({}, row, row);
    rows_.insert(row, store(text, key));
    endInsertRows();
    return row;
}

QList<Entry> ListModel::take(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The rows are now sorted, unique and in range, so the removal runs below are exact.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= rows_.size(); }),
               rows.end());
    QList<Entry> taken;
    taken.reserve(rows.size());
    for (int r : rows) {
        taken.append({text(r), key(r)});
        listed_ -= rows_.at(r).textLength + qMax(0, rows_.at(r).keyLength);
    }
    // Each run of neighbouring rows leaves in one step, the lowest last so
    // the rows above it keep their numbers.
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1) --begin;
        const int first = rows.at(begin), n = int(end - begin);
        beginRemoveRows({}, first, first + n - 1);
        rows_.remove(first, n);
        endRemoveRows();
        end = begin;
    }
    compact();
    return taken;
}

void ListModel::compact()
{
    // Repacks only when chars_ is at least 4096 long and at least half of it is unused. At 10000
    // characters with 4000 listed it repacks; at 3000 characters it never does.
    if (chars_.size() < 4096 || chars_.size() < 2 * listed_) return;
    const QString was = std::exchange(chars_, QString());
    const QVariantList others = std::exchange(others_, QVariantList());
    chars_.reserve(listed_);
    listed_ = 0;
    for (Span &s : rows_) {
        const QString text = was.mid(s.textAt, s.textLength);
        // Spans are rebuilt in place in row order, so each row's offsets point into the new
        // string.
        s = store(text, s.keyLength < 0 ? others.at(s.keyAt) : QVariant(was.mid(s.keyAt, s.keyLength)));
    }
}

QString ListModel::text(int row) const
{
    return row >= 0 && row < rows_.size() ? textOf(rows_.at(row)).toString() : QString();
}

QVariant ListModel::key(int row) const
{
    if (row < 0 || row >= rows_.size()) return {};
    const Span &s = rows_.at(row);
    // Keys kept in chars_ come back as QString variants, whatever type they were given as.
    return s.keyLength < 0 ? others_.at(s.keyAt) : QVariant(chars_.mid(s.keyAt, s.keyLength));
}

int ListModel::findPrefix(QStringView prefix) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (textOf(rows_.at(i)).startsWith(prefix, Qt::CaseInsensitive)) return i;
    return -1;
}

int ListModel::rowOfKey(const QVariant &key) const
{
    if (!key.isValid() || key.isNull()) return -1;
    const QString want = key.toString();
    for (int i = 0; i < rows_.size(); ++i) {
        const Span &s = rows_.at(i);
        // Keys kept in chars_ are compared with the wanted key's string form, the same rule
        // sameKey uses.
        if (s.keyLength < 0 ? sameKey(others_.at(s.keyAt), key)
                            : QStringView(chars_).mid(s.keyAt, s.keyLength) == want)
            return i;
    }
    return -1;
}

// The model is a child of the view, which owns and deletes it.
ListView::ListView(QWidget *parent) : QListView(parent), model_(new ListModel(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One-line entries of one height: the view never measures them one by one.
    setUniformItemSizes(true);
    // Thousands of entries: the scroll bar is as tall as the list.
    layout::paintInBands(verticalScrollBar());
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
}

int ListView::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListView::setCurrentRow(int row)
{
    if (row < 0 || row >= count()) {
        // Clearing the selection model also clears the current index, so currentRowChanged reports
        // -1.
        selectionModel()->clear();
        return;
    }
    // ClearAndSelect makes the row both current and the only selected one.
    selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

QList<int> ListView::selectedRows() const
{
    QList<int> rows;
    // Ranges, not one index per entry: a Shift click can pick thousands.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows << r;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Rows arrive sorted and unique, and the returned entries are in row order.
QList<Entry> ListView::takeSelected() { return model_->take(selectedRows()); }

} // namespace keyed
