#include "keyedlistview.h"

#include <QItemSelectionModel>

namespace keyed {

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(texts_.size()); }

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return texts_.at(index.row());
    if (role == Qt::UserRole) return keys_.at(index.row());
    return {};
}

void ListModel::reset(QStringList texts, QVariantList keys)
{
    beginResetModel();
    texts_ = std::move(texts);
    keys_ = std::move(keys);
    endResetModel();
}

void ListModel::append(const QString &text, const QVariant &key)
{
    const int row = int(texts_.size());
    beginInsertRows({}, row, row);
    texts_ << text;
    keys_ << key;
    endInsertRows();
}

QString ListModel::text(int row) const { return row >= 0 && row < texts_.size() ? texts_.at(row) : QString(); }

QVariant ListModel::key(int row) const { return row >= 0 && row < keys_.size() ? keys_.at(row) : QVariant(); }

ListView::ListView(QWidget *parent) : QListView(parent), model_(new ListModel(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One-line entries of one height: the view never measures them one by one.
    setUniformItemSizes(true);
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
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

} // namespace keyed
