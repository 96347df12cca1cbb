#pragma once
// Lists whose entries carry their record's key: filled in one batch from a
// query of (key, name), so a list of a thousand records fills at once.
#include "common/recordset.h"
#include <QString>

class QListWidget;

namespace method {

// Role of an entry's stored name (the text without the list's trailing blank).
constexpr int kNameRole = Qt::UserRole + 1;

// Each row becomes an entry "name " with the key in Qt::UserRole; with
// skipPlaceholders the NONE rows are left out. An unreadable set leaves the
// list empty. Returns the number of entries; no selection handler runs.
int fillKeyed(QListWidget *list, const db::RecordsetPtr &rs, bool skipPlaceholders);

QString keyAt(const QListWidget *list, int row);
QString nameAt(const QListWidget *list, int row);

} // namespace method
