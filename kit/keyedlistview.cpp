/*
 * Backs a keyed list with two parallel arrays, texts_ and keys_, that always have the same length.
 * ListModel exposes them to Qt as a flat one-column model, and ListView shows it with single
 * selection and no editing. A fill replaces both arrays in one model reset, add inserts one entry,
 * and take removes entries in runs. ListView also re-emits the selection model's current-row
 * changes as a row number, using -1 for none.
 */
#include "keyedlistview.h"

#include "keyedlist.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <numeric>

namespace keyed {

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(texts_.size()); }

QModelIndex ListModel::index(int row, int column, const QModelIndex &parent) const
{
    // Any column other than 0, and any valid parent, gives an invalid index, so the list stays
    // flat with no children.
    return row >= 0 && row < texts_.size() && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return texts_.at(index.row());
    if (role == Qt::UserRole) return keys_.at(index.row());
    return {};
}

void ListModel::reset(QStringList texts, QVariantList keys)
{
    // Keeps the arrays parallel: missing keys become invalid QVariants and surplus keys are
    // dropped.
    keys.resize(texts.size());
    // A list read in the order wanted (the usual case) is only checked.
    if (sorted_ && !std::is_sorted(texts.cbegin(), texts.cend())) {
        // The row numbers are sorted instead of the texts, so each key moves with its text.
        // stable_sort keeps entries with the same text in the order they were read; texts
        // {"b","a","b"} give the order {1,0,2}.
        QList<int> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return texts.at(a) < texts.at(b); });
        QStringList sortedTexts;
        QVariantList sortedKeys;
        sortedTexts.reserve(texts.size());
        sortedKeys.reserve(keys.size());
        for (int i : order) {
            sortedTexts << texts.at(i);
            sortedKeys << keys.at(i);
        }
        texts = std::move(sortedTexts);
        keys = std::move(sortedKeys);
    }
    beginResetModel();
    texts_ = std::move(texts);
    keys_ = std::move(keys);
    endResetModel();
}

int ListModel::add(const QString &text, const QVariant &key)
{
    // lower_bound assumes texts_ is already in order, and puts the new entry before any entries
    // with the same text: adding "c" to {"a","c","c"} gives row 1.
    const int row = sorted_ ? int(std::lower_bound(texts_.cbegin(), texts_.cend(), text) - texts_.cbegin())
                            : int(texts_.size());
    beginInsertRows({}, row, row);
    texts_.insert(row, text);
    keys_.insert(row, key);
    endInsertRows();
    return row;
}

QList<Entry> ListModel::take(QList<int> rows)
{
    // Rows are sorted, duplicates are dropped, and rows outside the list are dropped, so {5,2,2,9}
    // on six entries becomes {2,5} and each entry is taken once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= texts_.size(); }),
               rows.end());
    QList<Entry> taken;
    taken.reserve(rows.size());
    for (int r : rows) taken.append({texts_.at(r), keys_.at(r)});
    // Each run of neighbouring rows leaves in one step, the lowest last so
    // the rows above it keep their numbers.
    for (qsizetype end = rows.size(); end > 0;) {
        // Walks back from the highest row to the start of its run of consecutive rows. For
        // {1,2,5}, row 5 is removed first, then rows 1 and 2 together.
        qsizetype begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1) --begin;
        const int first = rows.at(begin), n = int(end - begin);
        beginRemoveRows({}, first, first + n - 1);
        texts_.remove(first, n);
        keys_.remove(first, n);
        endRemoveRows();
        end = begin;
    }
    return taken;
}

QString ListModel::text(int row) const { return row >= 0 && row < texts_.size() ? texts_.at(row) : QString(); }

QVariant ListModel::key(int row) const { return row >= 0 && row < keys_.size() ? keys_.at(row) : QVariant(); }

int ListModel::findPrefix(QStringView prefix) const
{
    for (int i = 0; i < texts_.size(); ++i)
        if (texts_.at(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
    return -1;
}

int ListModel::rowOfKey(const QVariant &key) const
{
    for (int i = 0; i < keys_.size(); ++i)
        if (sameKey(keys_.at(i), key)) return i;
    return -1;
}

ListView::ListView(QWidget *parent) : QListView(parent), model_(new ListModel(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One-line entries of one height: the view never measures them one by one.
    setUniformItemSizes(true);
}

void ListView::setSelectionModel(QItemSelectionModel *selection)
{
    QListView::setSelectionModel(selection);
    // The relay to the old selection model is dropped first, so only the current model drives
    // currentRowChanged.
    disconnect(currentRelay_);
    currentRelay_ = connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
}

int ListView::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListView::setCurrentRow(int row)
{
    // A row outside the list clears the selection and the current index, so no entry stays
    // current.
    if (row < 0 || row >= count()) {
        selectionModel()->clear();
        return;
    }
    // ClearAndSelect makes the row both the current entry and the only selected one.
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

QList<Entry> ListView::takeSelected() { return model_->take(selectedRows()); }

void ListView::reset()
{
    QListView::reset();
    // A visible, non-empty list is laid out at once rather than on a delayed layout.
    if (isVisible() && model_->rowCount() > 0) executeDelayedItemsLayout();
}

void ListView::doItemsLayout()
{
    ++layouts_;
    QListView::doItemsLayout();
}

} // namespace keyed
