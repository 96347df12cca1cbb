/*
 * Cells are stored as text numbers. intern hashes a text and probes slots_ linearly for an equal
 * earlier entry; if none is found, it copies the characters into the last block and adds an entry.
 * Each row is a run of numbers in ids_ that starts at rowStart_[row], so a read goes from row to
 * ids_, then entries_, then a view into a block. Number 0 stands for every empty text and has
 * neither a block nor a slot.
 */
#include "printdesk/texttable.h"

#include <QHashFunctions>

namespace printdesk {

namespace {
constexpr int kBlockChars = 32 * 1024;   // one allocation holds many texts
}

TextTable::TextTable()
{
    entries_.push_back({0, 0, 0, 0});   // number 0: the empty text, never hashed
    // The slot count must stay a power of two because probing masks indexes with size − 1, and
    // grow doubles it.
    slots_.assign(1024, -1);
}

TextTable::TextTable(std::initializer_list<QStringList> rows)
    : TextTable()
{
    for (const QStringList &row : rows)
        append(row);
}

int TextTable::columnCount(int row) const
{
    if (row < 0 || row >= size())
        return 0;
    // Example: rows of 3 and 2 cells give rowStart_ {0, 3} and five ids; the last row ends at
    // ids_.size(), so it has 5 − 3 = 2 columns.
    const std::size_t end = row + 1 < size() ? std::size_t(rowStart_[row + 1]) : ids_.size();
    return int(end - rowStart_[row]);
}

int TextTable::textId(int row, int column) const
{
    // A row that does not exist has zero columns, so every out-of-range cell reads as text 0.
    if (column < 0 || column >= columnCount(row))
        return 0;
    return ids_[rowStart_[row] + column];
}

QStringView TextTable::viewOf(int id) const
{
    if (id <= 0 || id >= textCount())
        return {};
    const Entry &e = entries_[id];
    return QStringView(blocks_[e.block].constData() + e.start, e.length);
}

void TextTable::append(const QStringList &row)
{
    rowStart_.push_back(std::int32_t(ids_.size()));
    for (const QString &text : row)
        ids_.push_back(intern(text));
}

void TextTable::setText(int row, int column, const QString &text)
{
    if (column >= 0 && column < columnCount(row))
        ids_[rowStart_[row] + column] = intern(text);
}

QStringList TextTable::value(int row) const
{
    QStringList list;
    const int n = columnCount(row);
    list.reserve(n);
    for (int c = 0; c < n; ++c)
        list << text(row, c);
    return list;
}

int TextTable::intern(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const std::uint32_t hash = std::uint32_t(qHash(text));
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    for (; slots_[i] >= 0; i = (i + 1) & mask) {
        const Entry &e = entries_[slots_[i]];
        if (e.hash == hash && viewOf(slots_[i]) == text)
            return slots_[i];
    }
    if (blocks_.empty() || blocks_.back().size() + text.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(qMax<qsizetype>(kBlockChars, text.size()));
    }
    QString &block = blocks_.back();
    const int id = textCount();
    entries_.push_back({std::int32_t(blocks_.size() - 1), std::int32_t(block.size()),
                        std::int32_t(text.size()), hash});
    block.append(text);   // within the reserved room: earlier texts stay where they are
    slots_[i] = id;
    // Growth keeps at most half the slots in use; entry 0 counts too, so 1024 slots double once
    // the 512th non-empty text is added.
    if (std::size_t(textCount()) * 2 > slots_.size())
        grow();
    return id;
}

void TextTable::grow()
{
    std::vector<std::int32_t> table(slots_.size() * 2, -1);
    const std::size_t mask = table.size() - 1;
    // All entries are distinct, so reinsertion needs no comparison, only the first free slot.
    for (int id = 1; id < textCount(); ++id) {
        std::size_t i = entries_[id].hash & mask;
        while (table[i] >= 0)
            i = (i + 1) & mask;
        table[i] = id;
    }
    slots_.swap(table);
}

} // namespace printdesk
