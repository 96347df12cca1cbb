#pragma once
// One statement run on SQLite itself, on the connection's handle: what every
// statement of the program passes through (Connection::execute, Recordset,
// Statements::readRows, the reports, the upgrade, the new file's schema). Values are bound and read as they are stored, so
// text that is not UTF-8 (a file filled by another tool, say a spreadsheet
// import of a Windows-encoded list) is read and bound back to the byte.
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

namespace db {

class Connection;

// Text a column holds whose bytes are not UTF-8. Read as this, it binds back
// as the same text to the byte, so a save's held-value check and a key match
// the row stored; toString() gives it for the screen and the reports as
// shownText reads it.
struct TextBytes {
    QByteArray bytes;
    bool operator==(const TextBytes &other) const { return bytes == other.bytes; }
    bool operator!=(const TextBytes &other) const { return bytes != other.bytes; }
};

// Text whose bytes are not all UTF-8, as it is shown and edited: each byte
// outside a UTF-8 sequence read as Windows-1252 (0xFC is "ü"). An edit of it
// is stored as UTF-8; left alone, it stays by its bytes.
QString shownText(QByteArrayView bytes);
// Whether a value read is text kept by its bytes.
bool isTextBytes(const QVariant &value);
// The text SQLite holds, as read: a QString when it is UTF-8, else TextBytes.
QVariant textFromStored(const char *data, int size);

class SqliteStatement {
public:
    explicit SqliteStatement(Connection &conn);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Prepares the text and binds the values in order. False, with the
    // connection's Errors() filled, when the statement may not run now, does
    // not prepare, or its '?' are not as many as the values (unless
    // `unboundAllowed` and no value is given: the marks are then NULL).
    bool prepare(const QString &sql, const QVariantList &params, bool unboundAllowed = false);
    // Binds the next row's values to the statement prepared (run once more).
    bool rebind(const QVariantList &params);

    enum class Step { Row, Done, Failed };
    // Failed fills the connection's Errors().
    Step step();
    bool failed() const { return failed_; }

    QStringList columnNames() const;
    // The current row's values: integers as qint64, reals as double, blobs as
    // QByteArray, UTF-8 text as QString, other text as TextBytes, null as a
    // null QString.
    QVariantList rowValues() const;
    // One value of the current row, read as rowValues reads it; an invalid
    // QVariant for a column the statement does not have.
    QVariant value(int i) const;
    int columnCount() const;
    // The column of that name, without regard to case; -1 when none.
    int columnIndex(const QString &name) const;
    // Whether the statement only reads (SQLite's own judgement).
    bool readOnly() const;
    // Lets go of the file: no more rows are read, and a read lock held ends.
    void finish();
    // Rows the last statement changed.
    int changes() const;

private:
    bool bindAll(const QVariantList &params);
    bool fail(int code, const QString &message = QString());

    Connection &conn_;
    sqlite3_stmt *stmt_ = nullptr;
    bool failed_ = false;
};

} // namespace db

Q_DECLARE_METATYPE(db::TextBytes)
