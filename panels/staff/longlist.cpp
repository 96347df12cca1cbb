/*
 * Fills a list widget from one query, giving back the number of entries added.
 */
#include "longlist.h"

#include "common/shared.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace staff {

int fillLongList(db::SharedModule &module, QListWidget *list, const QString &sql)
{
    // With signals blocked, clearing and refilling the list sends no selection or row-change
    // signals.
    const QSignalBlocker block(list);
    list->clear();
    db::RecordsetPtr rs = module.OpenRecordset(sql);
    // An empty result still leaves the list cleared and returns 0.
    if (!db::hasRow(rs)) return 0;
    QStringList texts;
    QVariantList keys;
    const int n = rs->FieldCount();
    for (; !rs->isEOF(); rs->MoveNext()) {
        QString text;
        // Column 0 is the key, so the text is built from column 1 onward; a null value adds
        // neither text nor blank.
        for (int i = 1; i < n; ++i) {
            const QVariant v = rs->field(i);
            if (!v.isNull()) text += v.toString() + QLatin1Char(' ');
        }
        if (db::isPlaceholderEntry(text)) continue;
        texts << text;
        keys << rs->field(0);
    }
    list->addItems(texts);
    // Keys are matched by index, which holds because a skipped row adds to neither texts nor keys.
    for (int i = 0; i < keys.size(); ++i) list->item(i)->setData(Qt::UserRole, keys.at(i));
    return texts.size();
}

} // namespace staff
