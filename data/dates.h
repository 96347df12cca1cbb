#pragma once
// Dates: stored as ISO yyyy-MM-dd text, shown and typed as MM/dd/yyyy.
#include <QDate>
#include <QString>
#include <QVariant>

struct sqlite3;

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
// Stored value -> MM/dd/yyyy, "" for null and for text no reading places.
QString toDisplay(const QVariant &stored);
// The one reading of a stored date, for screens, trees and reports alike:
// ISO yyyy-MM-dd (a time after it ignored); M/D/YYYY as the screens take it
// (also with '-' or '.'); day-first D/M/YYYY where only that reading is a
// date (31/12/2024); a month in words with a day and a four-digit year
// ("12 January 2026", "Jan 12, 2026", "12-Jan-2026"). Anything else ("soon")
// is no date: an invalid QDate.
QDate fromStored(const QVariant &stored);
// The stored text as a date box and a report cell show it: MM/dd/yyyy when
// it reads as a date, else the text as stored (never emptied).
QString shownAsStored(const QVariant &stored);
// The same reading in SQL: STORED_DATE(x) is the ISO text of the date x
// reads as, or null. Registered on every connection the program opens.
inline const char *const kSqlReading = "STORED_DATE";
bool registerSqlReading(sqlite3 *handle);
QString toIso(const QDate &d);

// The renewal rule: date plus whole months, at most 1200, clamped to the end
// of a shorter month (01/31/2004 + 1 = 02/29/2004), never after 12/31/9999.
QDate addRenewal(const QDate &from, int months);

} // namespace dates
