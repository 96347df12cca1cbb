#pragma once
// A list of thousands of records by key (the employee list): its entries are
// two plain arrays behind a small model, so a fill is one model reset instead
// of an item object (and a key stored on it) per entry. The keyed:: and
// db::lists routines treat it like a QListWidget.
#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QVariantList>

namespace keyed {

class ListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Replaces every entry at once.
    void reset(QStringList texts, QVariantList keys);
    void append(const QString &text, const QVariant &key);
    QString text(int row) const;
    QVariant key(int row) const;

private:
    QStringList texts_;
    QVariantList keys_;
};

class ListView : public QListView {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);
    ListModel *entries() const { return model_; }
    int count() const { return model_->rowCount(); }
    QString text(int row) const { return model_->text(row); }
    int currentRow() const;
    // -1 leaves no entry current.
    void setCurrentRow(int row);

signals:
    // As QListWidget's: the current entry changed (-1: none).
    void currentRowChanged(int row);

private:
    ListModel *model_;
};

} // namespace keyed
