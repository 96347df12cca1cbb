/*
 * Fills a list widget in one batch from a (key, name) recordset and reads back the key or name
 * stored on an entry; the item data, not the entry text, carry the values.
 */
#include "keyedfill.h"

#include "common/shared.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace method {

int fillKeyed(QListWidget *list, const db::RecordsetPtr &rs, bool skipPlaceholders)
{
    const QSignalBlocker block(list);
    list->clear();
    if (!db::hasRow(rs)) return 0;
    QStringList entries;
    QVector<const QVariantList *> kept;
    entries.reserve(rs->RecordCount());
    kept.reserve(rs->RecordCount());
    for (const QVariantList &row : rs->rows()) {
        // A null name gives an empty entry with no trailing blank.
        const QString entry = row.value(1).isNull() ? QString() : row.value(1).toString() + QLatin1Char(' ');
        if (skipPlaceholders && db::isPlaceholderEntry(entry)) continue;
        entries << entry;
        kept << &row;
    }
    list->addItems(entries);
    // Item i matches kept row i because the list was cleared and addItems appends in order.
    for (int i = 0; i < kept.size(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setData(Qt::UserRole, kept.at(i)->value(0));
        item->setData(kNameRole, kept.at(i)->value(1));
    }
    return entries.size();
}

QString keyAt(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString nameAt(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->data(kNameRole).toString() : QString();
}

} // namespace method
