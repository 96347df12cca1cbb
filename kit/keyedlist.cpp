#include "keyedlist.h"

#include "keyedlistview.h"
#include "formkit.h"
#include "shared.h"
#include "data/sqlitestatement.h"
#include "data/storedreadings.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QVarLengthArray>

namespace keyed {

namespace {
const QString kInactive = QStringLiteral(" (Inactive)");

QTreeWidgetItem *findUnder(QTreeWidgetItem *item, const QVariant &k)
{
    if (sameKey(key(item), k)) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *hit = findUnder(item->child(i), k)) return hit;
    return nullptr;
}
} // namespace

bool sameKey(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull()) return false;
    // Text that is not UTF-8 is its bytes: two such keys shown alike may be two rows.
    const bool aBytes = db::isTextBytes(a), bBytes = db::isTextBytes(b);
    if (aBytes || bBytes)
        return aBytes && bBytes && a.value<db::TextBytes>() == b.value<db::TextBytes>();
    return a.toString() == b.toString();
}

bool sameCode(const QVariant &stored, const QVariant &entry)
{
    if (!stored.isValid() || !entry.isValid() || stored.isNull() || entry.isNull()) return false;
    return stored.toString().trimmed().compare(entry.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

int indexOfStored(QWidget *list, const QVariant &stored)
{
    const int exact = indexOf(list, stored);
    if (exact >= 0 || !stored.isValid() || stored.isNull()) return exact;
    const int n = count(list);
    for (int i = 0; i < n; ++i)
        if (sameCode(stored, keyAt(list, i))) return i;
    return -1;
}

bool selectStored(QWidget *list, const QVariant &stored)
{
    const int row = indexOfStored(list, stored);
    kit::lists::setCurrentIndex(list, row);
    return row >= 0;
}

QVariant keyToStore(QWidget *list, const QVariant &stored)
{
    const int current = kit::lists::currentIndex(list);
    if (current >= 0 && current == indexOfStored(list, stored)) return stored;
    return keyAt(list, current);
}

void add(QWidget *list, const QString &text, const QVariant &key)
{
    const QSignalBlocker block(list);
    if (auto *l = qobject_cast<QListWidget *>(list)) {
        layout::admitEntries(l, {text});
        auto *item = new QListWidgetItem(text, l);
        item->setData(Qt::UserRole, key);
    } else if (auto *v = qobject_cast<ListView *>(list)) {
        v->entries()->add(text, key);
    } else if (auto *c = qobject_cast<QComboBox *>(list)) {
        const bool wasEmpty = c->count() == 0;
        c->addItem(text, key);
        if (wasEmpty) c->setCurrentIndex(-1);   // a list filled by code has no pick yet
    }
}

void clear(QWidget *list) { kit::lists::clear(list); }

int count(QWidget *list) { return kit::lists::count(list); }

QVariant keyAt(QWidget *list, int row)
{
    if (auto *l = qobject_cast<QListWidget *>(list)) return l->item(row) ? l->item(row)->data(Qt::UserRole) : QVariant();
    if (auto *v = qobject_cast<ListView *>(list)) return v->entries()->key(row);
    if (auto *c = qobject_cast<QComboBox *>(list)) return row >= 0 && row < c->count() ? c->itemData(row) : QVariant();
    return {};
}

int indexOf(QWidget *list, const QVariant &key)
{
    if (auto *v = qobject_cast<ListView *>(list)) return v->entries()->rowOfKey(key);
    const int n = count(list);
    for (int i = 0; i < n; ++i)
        if (sameKey(keyAt(list, i), key)) return i;
    return -1;
}

QVariant currentKey(QWidget *list) { return keyAt(list, kit::lists::currentIndex(list)); }

int rowOf(QWidget *list, const QVariant &key)
{
    const int current = kit::lists::currentIndex(list);
    return sameKey(keyAt(list, current), key) ? current : indexOf(list, key);
}

bool select(QWidget *list, const QVariant &key)
{
    // Picking the current entry again (after a save, say) needs no search.
    const int row = rowOf(list, key);
    kit::lists::setCurrentIndex(list, row);
    return row >= 0;
}

bool selectQuietly(QWidget *list, const QVariant &key)
{
    const QSignalBlocker block(list);
    return select(list, key);
}

int fill(kit::SharedModule &module, QWidget *list, const db::BoundStatement &query, const FillOptions &options)
{
    clear(list);
    if (options.readOk) *options.readOk = false;
    if (query.sql.isEmpty()) {
        module.msg(QStringLiteral("The statement could not be built."), 48);
        return 0;
    }
    QStringList texts;
    QVariantList keys, rowids;
    // Rows are read straight into the entries: a long list is never copied
    // whole into a recordset first.
    int n = -1, rows = 0;
    const bool ok = module.ReadRows(query.sql, query.params, [&](const db::Row &row) {
        if (n < 0) n = row.count();
        ++rows;
        bool inactive = false;
        QVariant rowid;
        QVarLengthArray<QString, 8> values;
        qsizetype size = 0;
        for (int i = 1; i < n; ++i) {
            const QVariant v = row.value(i);
            if (i == options.inactiveField) {
                inactive = db::flagSet(v);
                continue;
            }
            if (i == options.rowField) {
                rowid = v;
                continue;
            }
            if (v.isNull()) continue;
            values.append(v.toString());
            size += values.last().size() + 1;
        }
        // The entry is made at its full length at once: thousands of entries
        // are each one allocation, not one per value and blank.
        QString text(size, Qt::Uninitialized);
        QChar *out = text.data();
        for (const QString &value : values) {
            out = std::copy(value.cbegin(), value.cend(), out);
            *out++ = QLatin1Char(' ');
        }
        if (db::isPlaceholderEntry(text)) {
            if (options.skipPlaceholders) return;
            text = text.left(4);
        }
        if (inactive) text = text.trimmed() + kInactive;
        texts << text;
        keys << row.value(0);
        if (options.rowField > 0) rowids << rowid;
    });
    if (options.readOk) *options.readOk = ok;
    if (!ok || rows == 0) return 0;
    // All entries go in with one insertion, and the keys (never shown) are
    // set without telling the views: one model change for the whole list
    // instead of two per entry, which is what makes thousands fill at once.
    auto *box = qobject_cast<QListWidget *>(list);
    if (box && options.oneLineEntries)
        box->setUniformItemSizes(layout::fitOneLineEntries(box, texts));
    else
        layout::fitEntries(list, texts);
    const QSignalBlocker block(list);
    if (auto *view = qobject_cast<ListView *>(list)) {
        view->entries()->reset(std::move(texts), std::move(keys));
    } else if (box) {
        box->addItems(texts);
        const QSignalBlocker quiet(box->model());
        for (int i = 0; i < keys.size(); ++i) box->item(i)->setData(Qt::UserRole, keys.at(i));
        for (int i = 0; i < rowids.size(); ++i) box->item(i)->setData(kRowRole, rowids.at(i));
    } else if (auto *c = qobject_cast<QComboBox *>(list)) {
        // Its least width was just fitted to its widest entry: Qt need not
        // measure every entry again when the box is first shown (thousands
        // of supervisors at the first Edit of every Employee open).
        if (c->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
            c->setMinimumContentsLength(1);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
        auto *model = qobject_cast<QStandardItemModel *>(c->model());
        if (model && c->count() == 0) {
            QList<QStandardItem *> items;
            items.reserve(texts.size());
            for (int i = 0; i < texts.size(); ++i) {
                auto *item = new QStandardItem(texts.at(i));
                item->setData(keys.at(i), Qt::UserRole);
                if (i < rowids.size()) item->setData(rowids.at(i), kRowRole);
                items << item;
            }
            model->invisibleRootItem()->appendRows(items);
        } else {
            for (int i = 0; i < texts.size(); ++i) {
                c->addItem(texts.at(i), keys.at(i));
                if (i < rowids.size()) c->setItemData(c->count() - 1, rowids.at(i), kRowRole);
            }
        }
        c->setCurrentIndex(-1);   // a list filled by code has no pick yet
    }
    return count(list);
}

void setKey(QTreeWidgetItem *item, const QVariant &key) { item->setData(0, Qt::UserRole, key); }

QVariant key(const QTreeWidgetItem *item) { return item ? item->data(0, Qt::UserRole) : QVariant(); }

QTreeWidgetItem *find(QTreeWidget *tree, const QVariant &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *hit = findUnder(tree->topLevelItem(i), key)) return hit;
    return nullptr;
}

bool select(QTreeWidget *tree, const QVariant &key)
{
    QTreeWidgetItem *item = find(tree, key);
    if (!item) return false;
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->setCurrentItem(item);
    // A pick asked about and refused leaves the tree as it was.
    if (tree->currentItem() == item) item->setSelected(true);
    tree->scrollToItem(item);
    return true;
}

QVariant currentKey(QTreeWidget *tree) { return key(tree->currentItem()); }

} // namespace keyed
