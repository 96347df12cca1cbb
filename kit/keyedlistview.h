#pragma once
// A list of thousands of records by key (the employee list): its entries are
// two plain arrays behind a small model, so a fill is one model reset that
// takes over the arrays read instead of an item object (and a key stored on
// it) per entry. The keyed:: and kit::lists routines treat it like a
// QListWidget.
#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QVariantList>

namespace keyed {

// One entry with the key of its record.
struct Entry {
    QString text;
    QVariant key;
};

class ListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    // Asked once per entry whenever the view lays the list out: no virtual
    // row and column counts asked each time.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // A sorted list keeps its entries in text order, as a sorted QListWidget
    // does: a fill is put in order (entries of one text keep their order) and
    // an entry added goes into its place, before entries of the same text.
    void setSorted(bool sorted) { sorted_ = sorted; }
    bool isSorted() const { return sorted_; }

    // Replaces every entry at once.
    void reset(QStringList texts, QVariantList keys);
    // Adds one entry (into its place when sorted, else last); returns its row.
    int add(const QString &text, const QVariant &key);
    // Takes the entries of the rows out of the list, in row order.
    QList<Entry> take(QList<int> rows);
    QString text(int row) const;
    QVariant key(int row) const;
    // Row of the first entry whose text begins with the prefix, case
    // ignored; -1 when none.
    int findPrefix(QStringView prefix) const;
    // Row of the first entry with the key (keys compare by their text); -1
    // when none.
    int rowOfKey(const QVariant &key) const;

private:
    QStringList texts_;
    QVariantList keys_;
    bool sorted_ = false;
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
    // Rows of the selected entries, top to bottom.
    QList<int> selectedRows() const;
    // Takes the selected entries out of the list, top to bottom.
    QList<Entry> takeSelected();

    // A list on screen lays out entries given all at once straight away:
    // no entry is held by index yet, and the layout looks every row up among
    // those held (thousands of look-ups once the first entry is picked).
    void reset() override;
    void doItemsLayout() override;
    // currentRowChanged follows the selection model put in (a guard's too).
    void setSelectionModel(QItemSelectionModel *selection) override;
    // Times the entries were laid out (a test reads it).
    int layouts() const { return layouts_; }

signals:
    // As QListWidget's: the current entry changed (-1: none).
    void currentRowChanged(int row);

private:
    ListModel *model_;
    QMetaObject::Connection currentRelay_;
    int layouts_ = 0;
};

} // namespace keyed
