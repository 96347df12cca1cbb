#pragma once
// Fills a list of thousands of records in one insertion (one model change
// instead of one per entry), with the keys and entry texts the keyed lists
// use: the key under Qt::UserRole, each shown value followed by a blank,
// placeholder rows left out.
#include <QString>

class QListWidget;
namespace db { class SharedModule; }

namespace staff {

int fillLongList(db::SharedModule &module, QListWidget *list, const QString &sql);

} // namespace staff
