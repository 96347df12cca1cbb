#pragma once
// Writes database files of the releases before 1.4.0 as they were laid out:
// the 1.4.0 tables without the columns and rows each release did not have.
// Dates in these files are ISO yyyy-MM-dd text, as the system stores them.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace upgrade_fixtures {

enum class Release { Before1269, R1269, R13 };

// A new file of the release with an older catalogue (a site-added report and
// report-screen pair, older report titles, an extra type row) and the awkward
// rows the upgrade must handle. Returns false with the reason in *error.
bool writeRelease(const QString &path, Release release, QString *error);

// A large file of release 1.2.69 for timing: `employees` employees without
// supervisor and `trainings` training records without renewal dates.
bool writeLarge(const QString &path, int employees, int trainings, QString *error);

// Runs statements on an existing file outside the data layer (test set-up).
bool exec(const QString &path, const QStringList &statements, QString *error = nullptr);

// One value of a query (the first column of the first row); invalid when no row.
QVariant scalar(const QString &path, const QString &sql, const QVariantList &params = {});
// Every row of a query, each as its values joined with "|" (null shown as "<null>").
QStringList rows(const QString &path, const QString &sql, const QVariantList &params = {});

// Table and column definitions and indexes, independent of column order.
QStringList schemaSignature(const QString &path);
// Everything the file holds: its schema text and every row of every table.
QStringList contentSignature(const QString &path);

} // namespace upgrade_fixtures
