#pragma once
// Records by key: every entry of a list (QListWidget, keyed::ListView,
// QComboBox) or tree (QTreeWidget) keeps the key of its record under
// Qt::UserRole, so a panel selects, reads and reselects records by key,
// never by row.
//
//   keyed::fill(module, list, db::selectWhere("tblDepartment", {"DepartmentID", "DepartmentName"}, {},
//                                             "DepartmentName"));
//   keyed::select(list, savedKey);          // runs the list's handler, as a click does
//   QVariant key = keyed::currentKey(list);
//
// Keys compare by their text, so 5 and "5" are the same key; text that is
// not UTF-8 compares by its bytes.
#include "data/boundstatements.h"

#include <QString>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kit { class SharedModule; }

namespace keyed {

struct FillOptions {
    // Leaves out the placeholder rows (db::isPlaceholderEntry).
    bool skipPlaceholders = true;
    // Column (from 1) whose true value marks an inactive record: it is not
    // shown as text; the entry gets " (Inactive)" after its text. -1: none.
    int inactiveField = -1;
    // When given, set to whether the query could be read (an empty list
    // alone does not tell a failed read from no rows).
    bool *readOk = nullptr;
    // A QListWidget whose entries are layout::oneLineEntries is told so
    // (uniform item sizes): the view then measures one entry for all, not
    // each of hundreds again whenever it lays them out. Entries added
    // later by keyed::add keep it true to them; a panel that inserts entries
    // of its own hands them to layout::admitEntries first.
    bool oneLineEntries = false;
    // Column (from 1) kept with each entry under kRowRole and not shown: the
    // row it was read from (db::kRowid), for a table that may hold a row
    // twice, so the entry acts on its own row. -1: none. QListWidget and
    // QComboBox.
    int rowField = -1;
};
// Where an entry keeps its row (FillOptions::rowField).
constexpr int kRowRole = Qt::UserRole + 1;

// Fills a QListWidget, keyed::ListView or QComboBox from the query: column 0
// is the key, the other columns make the entry's text as FillList writes it
// (each value followed by one blank). Nothing is selected afterwards and no
// selection handler runs. Returns the number of entries (0 after a failed query).
int fill(kit::SharedModule &module, QWidget *list, const db::BoundStatement &query, const FillOptions &options = {});

// Adds one entry with its key (no handler runs).
void add(QWidget *list, const QString &text, const QVariant &key);
// Empties the list (no handler runs).
void clear(QWidget *list);
int count(QWidget *list);
QVariant keyAt(QWidget *list, int row);
// Row of the key, -1 when the list does not hold it.
int indexOf(QWidget *list, const QVariant &key);
// The same, found without a search when the current entry has the key (the
// record just picked).
int rowOf(QWidget *list, const QVariant &key);
// Key of the current entry; invalid QVariant for none.
QVariant currentKey(QWidget *list);
// Makes the key's entry current, running the list's handler as a click does;
// false (and no entry current) when the key is not listed.
bool select(QWidget *list, const QVariant &key);
// Same without running any handler.
bool selectQuietly(QWidget *list, const QVariant &key);

// Trees.
void setKey(QTreeWidgetItem *item, const QVariant &key);
QVariant key(const QTreeWidgetItem *item);
// The first item (depth first) with the key, nullptr when none.
QTreeWidgetItem *find(QTreeWidget *tree, const QVariant &key);
// Makes the key's item current (its parents expanded), running the tree's
// handler; false when the key is not in the tree.
bool select(QTreeWidget *tree, const QVariant &key);
QVariant currentKey(QTreeWidget *tree);

// Whether two keys are the same record: the key as stored, to the byte, so
// records whose keys differ only in blanks or case stay apart, and so do
// keys of text that is not UTF-8 (by their bytes) however alike they show.
bool sameKey(const QVariant &a, const QVariant &b);

// A key or code stored in another record (an employee's department, a
// procedure's type) against a pick list's entries: the key columns compare
// without regard to case, and blanks around either side do not count.
//
//   keyed::selectStored(department_, shown.departmentId);     // "d1" shows D1
//   w.departmentId = keyed::keyToStore(department_, shown.departmentId);   // still "d1"
bool sameCode(const QVariant &stored, const QVariant &entry);
// Row of the entry a stored key stands for: the entry with exactly that key,
// else the first that is the same code; -1 when none is.
int indexOfStored(QWidget *list, const QVariant &stored);
// Makes that entry current (running the list's handler, as select does);
// false, and no entry current, when none is.
bool selectStored(QWidget *list, const QVariant &stored);
// What a save writes for the pick: the stored key as stored while the entry
// it stands for is still the current one, else the key of the entry picked.
QVariant keyToStore(QWidget *list, const QVariant &stored);

} // namespace keyed
