#pragma once
// The 1.4.0 schema and the catalogue rows the system ships with.
#include "connection.h"
#include <QString>
#include <QStringList>
#include <QVector>

namespace schema {

inline const QString kVersion = QStringLiteral("1.4.0");

// How a version text (tblVersion.VersionId, trimmed) stands against this
// release, read one way by the log-on and the upgrade: runs of ASCII digits
// between points, compared as numbers, a missing part read as 0 ("1.4" is
// 1.4.0). Empty: Older (no version row, a release before 1.3). Anything else
// ("v2.0", "1.4.x", "1.4.", blanks inside) is no release number: Unplaced.
enum class VersionStanding { Older, Current, Later, Unplaced };
VersionStanding standingOf(const QString &version);

// CREATE TABLE / CREATE INDEX statements of schema 1.4.0, one per entry.
QStringList createStatements();
// The indexes of schema 1.4.0 and their CREATE INDEX IF NOT EXISTS
// statements (also run by the upgrade, so an upgraded file has them too).
struct IndexRow { QString name, table, columns; };
const QVector<IndexRow> &indexes();
QString indexStatement(const IndexRow &index);
QStringList indexStatements();
// A file at this version made before an index was added gets it, and nothing
// else changes; a file already holding them all is not written at all. Run
// when a file is opened for writing. Returns the names of the indexes made.
QStringList ensureIndexes(const db::ConnectionPtr &conn);
// Names of the 24 tables.
QStringList tableNames();

// Catalogue seed, in insert order. Shared by the new-database tool and the upgrade.
struct ReportRow { QString id, name, file; QStringList screens; };
struct ScreenRow { QString screen, caption; };
struct ModuleScreenRow { QString module, code, description; int sortSeq; };
struct CodeRow { QString codeName, codeValue, codeDesc; int sortSeq; QString subCode; };
struct TypeRow { QString type, description; };

const QVector<ReportRow> &reports();
const QVector<ScreenRow> &screens();
const QVector<ModuleScreenRow> &moduleScreenCodes();
const QVector<CodeRow> &codes();
const QVector<TypeRow> &types();

// Writes a new database file at schema 1.4.0 with the catalogue, the NONE
// placeholders, the company row, the no-picture image, the version row and
// the administrator "dbo" (access 2 on every screen) with the given password.
// Refuses an existing file. Returns false with the reason in *error.
bool createDatabase(const QString &path, const QString &dboPassword, QString *error);

} // namespace schema
