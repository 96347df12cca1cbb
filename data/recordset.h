#pragma once
// Static, client-side recordset: every row is fetched at open, then read
// forward (State, BOF, EOF, fields by name or position, MoveNext).
#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

class Connection;

class Recordset {
public:
    enum { adStateClosed = 0, adStateOpen = 1 };

    Recordset() = default;
    // Runs the query once on conn and keeps all rows. On failure the set stays
    // closed and conn's Errors() say why.
    bool open(const QString &sql, Connection &conn, const QVariantList &params = {});

    int State() const { return open_ ? adStateOpen : adStateClosed; }
    bool BOF() const { return !open_ || rows_.isEmpty() || pos_ < 0; }
    bool isEOF() const { return !open_ || pos_ >= rows_.size(); }
    void MoveNext() { if (pos_ < rows_.size()) ++pos_; }
    void MoveFirst() { pos_ = 0; }

    int FieldCount() const { return names_.size(); }
    QString FieldName(int i) const { return names_.value(i); }
    // Value of the current row; invalid QVariant for an unknown field,
    // a null QVariant for a null value.
    QVariant field(int i) const;
    QVariant field(const QString &name) const;   // without regard to case
    QVariant operator[](const QString &name) const { return field(name); }
    QVariant operator[](int i) const { return field(i); }
    bool isNull(const QString &name) const { return field(name).isNull(); }
    QByteArray blob(const QString &name) const { return field(name).toByteArray(); }
    int fieldIndex(const QString &name) const;

    int RecordCount() const { return open_ ? rows_.size() : -1; }
    const QVector<QVariantList> &rows() const { return rows_; }
    void Close() { open_ = false; rows_.clear(); pos_ = 0; }

private:
    bool open_ = false;
    QStringList names_;
    QVector<QVariantList> rows_;
    int pos_ = 0;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// The caller's tests before reading: an open set, and an open set standing on a row.
inline bool isOpen(const RecordsetPtr &rs) { return rs && rs->State() == Recordset::adStateOpen; }
inline bool hasRow(const RecordsetPtr &rs) { return isOpen(rs) && !rs->BOF() && !rs->isEOF(); }

} // namespace db
