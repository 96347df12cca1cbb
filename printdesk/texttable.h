#pragma once
// Rows of display texts, kept compactly: each distinct text is stored once in
// large shared buffers and a cell is only its number. A large report keeps
// every row while its preview is open, and most of its texts repeat (dates,
// names, titles), so this costs a few bytes a cell instead of a string each.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace printdesk {

class TextTable {
public:
    TextTable();
    TextTable(std::initializer_list<QStringList> rows);

    int size() const { return int(rowStart_.size()); }
    bool isEmpty() const { return rowStart_.empty(); }
    int columnCount(int row) const;

    // The cell's text; empty when the row or column does not exist.
    QString text(int row, int column) const { return textOf(textId(row, column)); }
    // Equal numbers mean equal texts; 0 is the empty text.
    int textId(int row, int column) const;
    QString textOf(int id) const { return viewOf(id).toString(); }
    QStringView viewOf(int id) const;
    // How many distinct texts exist; every number is below it.
    int textCount() const { return int(entries_.size()); }

    void append(const QStringList &row);
    TextTable &operator<<(const QStringList &row)
    {
        append(row);
        return *this;
    }
    // Replaces one existing cell.
    void setText(int row, int column, const QString &text);

    // A whole row as a list (an empty list past the end).
    QStringList value(int row) const;
    const QStringList at(int row) const { return value(row); }
    const QStringList operator[](int row) const { return value(row); }
    const QStringList first() const { return value(0); }
    const QStringList last() const { return value(size() - 1); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringList;
        using difference_type = int;
        using pointer = void;
        using reference = QStringList;
        const_iterator(const TextTable *table, int row) : table_(table), row_(row) {}
        QStringList operator*() const { return table_->value(row_); }
        const_iterator &operator++()
        {
            ++row_;
            return *this;
        }
        bool operator==(const const_iterator &o) const { return row_ == o.row_; }
        bool operator!=(const const_iterator &o) const { return row_ != o.row_; }

    private:
        const TextTable *table_;
        int row_;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    struct Entry {
        std::int32_t block;
        std::int32_t start;
        std::int32_t length;
        std::uint32_t hash;
    };
    int intern(QStringView text);
    void grow();

    std::vector<QString> blocks_;        // texts side by side; a block never moves its characters
    std::deque<Entry> entries_;          // by text number
    std::vector<std::int32_t> slots_;    // open-addressed hash of text numbers, -1 free
    std::deque<std::int32_t> ids_;       // every cell, row after row
    std::deque<std::int32_t> rowStart_;  // first cell of each row in ids_
};

} // namespace printdesk
