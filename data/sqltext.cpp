/*
 * Builds the user-facing text for a database file that failed to open, and the escaped or quoted
 * form of a value placed into SQL text. The connection message picks its wording from the first
 * reported error.
 */
#include "sqltext.h"

namespace db {

QString signedNumber(qint32 n) { return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n); }

QString ConnectFailureText(const ErrorList &errors)
{
    // On an empty list value(0) yields a default error, which the isEmpty test below sends to the
    // generic message.
    const ProviderError error = errors.value(0);
    if (errors.isEmpty() || error.Number == kConnectFailure)
        return QStringLiteral("Unable to connect to the selected Database. Please select your "
                              "Database from the Database Location menu option.");
    // Busy or locked: the file is right, another program holds it.
    if (error.SQLState == QLatin1String("HYT00"))
        return QStringLiteral("The selected Database is in use by another program (") + error.Description +
               QStringLiteral("). Please try again once it is free.");
    return QStringLiteral("Unable to Connect - Error number: ") + signedNumber(error.Number) + QStringLiteral(" : ")
           + error.Description;
}

QString FormatSqlValue(QString &text, bool emptyIsNull, bool quote)
{
    QString t = text;
    // Quotes are doubled before the empty test, so with quote set "it's" becomes 'it''s'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (t.isEmpty())
        t = emptyIsNull ? QStringLiteral("NULL") : QString(QLatin1String(""));
    else if (quote)
        t = QLatin1Char('\'') + t + QLatin1Char('\'');
    text = t;
    return t;
}

} // namespace db
