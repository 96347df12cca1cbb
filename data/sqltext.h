#pragma once
// Texts of the data layer that need no window: value quoting for SQL text and
// the failure texts of a connection. The upgrade uses these without pulling
// in the panels' message boxes.
#include "connection.h"
#include <QString>

namespace db {

// " 5" for a number that is not negative, "-5" otherwise, as error reports write them.
QString signedNumber(qint32 n);
// The message for a database file that could not be opened, from the errors
// Connection::open gave.
QString ConnectFailureText(const ErrorList &errors);
// The description of the first error of the connection's last call ("" when none).
inline QString firstErrorText(const Connection &conn)
{
    return conn.Errors().isEmpty() ? QString() : conn.Errors().first().Description;
}

// Doubles single quotes; with emptyIsNull an empty text is NULL, with quote a
// non-empty one is put between single quotes. Replaces text and returns it.
QString FormatSqlValue(QString &text, bool emptyIsNull, bool quote);
inline QString FormatSqlValue(const QString &text, bool emptyIsNull = false, bool quote = false)
{
    QString t = text;
    return FormatSqlValue(t, emptyIsNull, quote);
}

// A text between single quotes with its quotes doubled: the form every
// writer uses when it puts the quotes around a value itself.
inline QString quotedSql(const QString &text)
{
    return QLatin1Char('\'') + FormatSqlValue(text, false, false) + QLatin1Char('\'');
}

} // namespace db
