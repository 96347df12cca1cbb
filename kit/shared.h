#pragma once
// The shared module as the panels use it: the statement side (statements.h)
// with its failures shown in the system's message boxes and the hourglass
// over every query, plus access lookup, list filling and searching, access
// enabling and message boxes. Each module's container owns one SharedModule
// (its own connection and title) and hands it to its panels.
#include "data/connection.h"
#include "data/recordset.h"
#include "data/row.h"
#include "data/sqltext.h"
#include "data/statements.h"
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QWidget;
class QLineEdit;
class QListWidget;
namespace keyed { class ListView; }

namespace kit {

// Result of FillList: row r belongs to list entry r; field 0 is its key.
struct KeyArray {
    QVector<QVariantList> rows;      // rows[r][f]
    int rowCount() const { return rows.size(); }
    // Field f of row r, invalid QVariant when out of range.
    QVariant at(int field, int row) const;
    QVariant key(int row) const { return at(0, row); }
    QString keyText(int row) const { return at(0, row).toString(); }
};

class SharedModule {
public:
    // appTitle: default message box title of the deliverable ("Velmora",
    // "Company", "Database Maintenance", ...). company: the maker's name used in
    // the recordset error report.
    explicit SharedModule(QString appTitle, QString company = QStringLiteral("Velmora Software"));
    // Its statement side reports to this object.
    SharedModule(const SharedModule &) = delete;
    SharedModule &operator=(const SharedModule &) = delete;

    void setConnection(db::ConnectionPtr conn) { statements_.setConnection(std::move(conn)); }
    db::ConnectionPtr connection() const { return statements_.connection(); }
    QString appTitle() const { return appTitle_; }
    // The statement side alone, for work that shows no window.
    db::Statements &statements() { return statements_; }

    // Runs one action statement; reports each provider error in two boxes.
    bool ExecuteSQL(const QString &sql);
    // Same, with bound parameters (pictures, hashes): the statement shown in
    // the error box never holds the values.
    bool ExecuteSQL(const QString &sql, const QVariantList &params);
    // Same, telling how many rows the statement changed.
    bool ExecuteSQL(const QString &sql, const QVariantList &params, int *rowsAffected);
    // Runs one action statement once for each list of values, prepared once;
    // the first failure is reported as ExecuteSQL reports it and ends the run.
    bool ExecuteEach(const QString &sql, const QList<QVariantList> &rows);
    // Runs one query; a failed query is reported and comes back closed (State 0).
    db::RecordsetPtr OpenRecordset(const QString &sql);
    db::RecordsetPtr OpenRecordset(const QString &sql, const QVariantList &params);
    // Runs one query and hands each row to `row` as it is read, with no copy
    // of the whole result kept (long lists). A failed query is reported as
    // OpenRecordset reports it; false then, and rows already handed may be
    // only part of the result.
    bool ReadRows(const QString &sql, const QVariantList &params, const std::function<void(const db::Row &)> &row);

    // Access value "0", "1" or "2" of user on screen; the password is ignored.
    // A right that could not be read (the file locked) is db::kAccessUnknown,
    // and a box says so (accessUnknownText).
    QString GetScreenAccess(const QString &user, const QString &password, const QString &screen);

    // Fills a QListWidget or QComboBox from the query; returns the keys.
    KeyArray FillList(QWidget *list, const QString &sql, bool skipPlaceholders);

    // Reports the connection's last errors as ExecuteSQL does, for statements
    // run another way (BEGIN and COMMIT of a transaction).
    void ReportLastError(const QString &sql) { statements_.failed(db::StatementFailure::Kind::Action, sql); }

    // Message box through the seam; an empty title means the deliverable's title.
    // A box with only OK asked for while a write transaction is held is kept
    // until the transaction has ended (sayHeld): open on screen it would hold
    // every other program's saves on the lock.
    int ShowMessage(const QString &prompt, const QString &title, int buttons);
    int msg(const QString &prompt, int style = 0) { return ShowMessage(prompt, QString(), style); }
    // Shows the boxes kept, in order, once no write transaction is held
    // (whichever module asked for them).
    static void sayHeld();

private:
    // A failure of the statement side in the system's boxes.
    void report(const db::StatementFailure &failure);
    db::Statements statements_;
    QString appTitle_;
    QString company_;
};

// What the user is told when a right could not be read, and why.
QString accessUnknownText(const QString &why);

// Enables the control exactly when access is "2".
void EnableByAccess(QWidget *control, const QVariant &access, const QVariant &unused = {});
// Selects the entry whose trimmed text equals the trimmed text (case matters); -1 if none.
void SelectListItem(QWidget *list, const QString &text);
// Selects the first entry starting with the box's text, any case; else entry 0.
void SearchList(QLineEdit *box, QListWidget *list);
void SearchList(QLineEdit *box, keyed::ListView *list);

// Generic list access for QListWidget and QComboBox.
namespace lists {
int count(QWidget *list);
QString text(QWidget *list, int i);
int currentIndex(QWidget *list);
void setCurrentIndex(QWidget *list, int i);
void clear(QWidget *list);
void add(QWidget *list, const QString &text);
} // namespace lists

} // namespace kit
