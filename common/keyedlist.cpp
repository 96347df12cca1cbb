/*
 * Treats a QListWidget or QComboBox, and for some routines a QTreeWidget, as a list of entries
 * that each carry a key in Qt::UserRole. The routines find, select and fill entries by that key.
 * Keys match by their string form through sameKey, so every lookup is a linear scan. fill turns
 * query rows into entries, using field 0 as the key. Clearing, counting and setting the current
 * row go through db::lists.
 */
#include "keyedlist.h"

#include "shared.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace keyed {

namespace {
const QString kInactive = QStringLiteral(" (Inactive)");

QTreeWidgetItem *findUnder(QTreeWidgetItem *item, const QVariant &k)
{
    // Searches depth first, parent before children, so the first match in tree order wins.
    if (sameKey(key(item), k)) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *hit = findUnder(item->child(i), k)) return hit;
    return nullptr;
}
} // namespace

bool sameKey(const QVariant &a, const QVariant &b)
{
    // Invalid or null keys never match anything, not even each other, so a null key selects
    // nothing.
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull()) return false;
    // Compares string forms, so an int 5 and a string "5" count as the same key.
    return a.toString() == b.toString();
}

void add(QWidget *list, const QString &text, const QVariant &key)
{
    // Signals are blocked, so adding never fires a selection handler. Widgets of other types are
    // left unchanged.
    const QSignalBlocker block(list);
    if (auto *l = qobject_cast<QListWidget *>(list)) {
        auto *item = new QListWidgetItem(text, l);
        item->setData(Qt::UserRole, key);
    } else if (auto *c = qobject_cast<QComboBox *>(list)) {
        const bool wasEmpty = c->count() == 0;
        c->addItem(text, key);
        if (wasEmpty) c->setCurrentIndex(-1);   // a list filled by code has no pick yet
    }
}

void clear(QWidget *list) { db::lists::clear(list); }

int count(QWidget *list) { return db::lists::count(list); }

QVariant keyAt(QWidget *list, int row)
{
    if (auto *l = qobject_cast<QListWidget *>(list)) return l->item(row) ? l->item(row)->data(Qt::UserRole) : QVariant();
    if (auto *c = qobject_cast<QComboBox *>(list)) return row >= 0 && row < c->count() ? c->itemData(row) : QVariant();
    return {};
}

int indexOf(QWidget *list, const QVariant &key)
{
    const int n = count(list);
    for (int i = 0; i < n; ++i)
        if (sameKey(keyAt(list, i), key)) return i;
    return -1;
}

QVariant currentKey(QWidget *list) { return keyAt(list, db::lists::currentIndex(list)); }

bool select(QWidget *list, const QVariant &key)
{
    const int row = indexOf(list, key);
    // An unknown key passes -1, which leaves no entry current.
    db::lists::setCurrentIndex(list, row);
    return row >= 0;
}

bool selectQuietly(QWidget *list, const QVariant &key)
{
    const QSignalBlocker block(list);
    return select(list, key);
}

int fill(db::SharedModule &module, QWidget *list, const db::Statement &query, const FillOptions &options)
{
    clear(list);
    db::RecordsetPtr rs = db::open(module, query);
    if (!db::hasRow(rs)) return 0;
    const int n = rs->FieldCount();
    // A list box takes every entry in one insertion: one model change instead
    // of one per entry, which is what makes lists of thousands fill at once.
    auto *box = qobject_cast<QListWidget *>(list);
    QStringList texts;
    QVariantList keys;
    for (; !rs->isEOF(); rs->MoveNext()) {
        QString text;
        bool inactive = false;
        // Field 0 is the key. Every other field except the inactive flag is appended with a
        // trailing space, so the names Smith and John give "Smith John ".
        for (int i = 1; i < n; ++i) {
            const QVariant v = rs->field(i);
            if (i == options.inactiveField) {
                inactive = v.toInt() != 0;
                continue;
            }
            if (!v.isNull()) text += v.toString() + QLatin1Char(' ');
        }
        if (db::isPlaceholderEntry(text)) {
            if (options.skipPlaceholders) continue;
            // A placeholder entry that is kept shows only its first four characters.
            text = text.left(4);
        }
        // Only inactive entries lose the trailing space before the suffix is added.
        if (inactive) text = text.trimmed() + kInactive;
        if (box) {
            texts << text;
            keys << rs->field(0);
        } else {
            add(list, text, rs->field(0));
        }
    }
    if (box) {
        const QSignalBlocker block(box);
        box->addItems(texts);
        // Keys are set by position. This works because clear emptied the box before addItems
        // appended the texts.
        for (int i = 0; i < keys.size(); ++i) box->item(i)->setData(Qt::UserRole, keys.at(i));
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
    // Ancestors are expanded first so scrollToItem can reach the item. Signals are not blocked, so
    // the tree's current-item handlers run.
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->setCurrentItem(item);
    item->setSelected(true);
    tree->scrollToItem(item);
    return true;
}

QVariant currentKey(QTreeWidget *tree) { return key(tree->currentItem()); }

} // namespace keyed
