#pragma once
// Dates: stored as ISO yyyy-MM-dd text, shown and typed as MM/dd/yyyy.
#include <QDate>
#include <QString>
#include <QVariant>

namespace dates {

inline const QString kEmptyMask = QStringLiteral("__/__/____");

// True when the text is empty or the bare mask.
bool isBlank(const QString &text);
// The date test of the panels: a real calendar date typed as M/D/YYYY
// (one or two digits for month and day, four for the year).
bool IsDate(const QString &text);
// Parses a typed date; invalid QDate when it is not one.
QDate parse(const QString &text);
// Typed text -> stored value: ISO text, or a null QVariant for blank/invalid.
QVariant toStored(const QString &typed);
// SQL literal of a typed date: 'yyyy-MM-dd' or null.
QString sqlLiteral(const QString &typed);
// Stored value (ISO text, QDate or null) -> MM/dd/yyyy, "" for null.
QString toDisplay(const QVariant &stored);
QDate fromStored(const QVariant &stored);
QString toIso(const QDate &d);

// The renewal rule: date plus whole months, at most 1200, clamped to the end
// of a shorter month (01/31/2004 + 1 = 02/29/2004), never after 12/31/9999.
QDate addRenewal(const QDate &from, int months);

} // namespace dates
