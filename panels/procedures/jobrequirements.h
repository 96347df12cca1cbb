#pragma once
// The procedures a job title requires: what the job-skills panel lists and
// how it writes them back.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kit { class SharedModule; }

namespace procedures {

// Statements of the two procedure lists, one bound value: the job title id.
// Both show active procedures only, in title order (id, title); the required
// one gives each requirement's row as well (id, title, rowid: kRequiredRow),
// as an older file may hold a requirement twice.
extern const QString kRequiredSql;
constexpr int kRequiredRow = 2;
extern const QString kNotRequiredSql;
// Active job titles by title (id, title); the NONE row is left out by the list.
extern const QString kJobTitlesSql;

// One entry of the required list: its procedure as stored, and the row it
// was read from (invalid for a procedure moved in since).
struct Requirement {
    QVariant procedureId;
    QVariant rowid;
};
using Requirements = QList<Requirement>;

// Writes what the user changed of the job title's requirements, in one
// transaction: the procedures listed now that were not read are added, and
// each row read whose entry is no longer listed is removed, that row alone
// (a copy an older file holds beside it stays while its own entry is
// listed); every other row (another user's, a retired procedure's) stays.
// When the job title or an added procedure is gone, an added requirement is
// there already or a removed row is not any more, nothing is written, the
// user is told it changed or was removed elsewhere, and the result is false.
bool saveRequirements(kit::SharedModule &module, const QVariant &jobTitleId, const Requirements &read,
                      const Requirements &listed);

} // namespace procedures
