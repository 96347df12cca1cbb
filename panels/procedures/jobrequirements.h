#pragma once
// The procedures a job title requires: what the job-skills panel lists and
// how it writes them back.
#include <QString>
#include <QStringList>

namespace db { class SharedModule; }

namespace method {

// Statements of the two procedure lists, one bound value: the job title id.
// Both show active procedures only, in title order (id, title).
extern const QString kRequiredSql;
extern const QString kNotRequiredSql;
// Active job titles by title (id, title); the NONE row is left out by the list.
extern const QString kJobTitlesSql;

// Writes what the user changed of the job title's requirements, in one
// transaction: the procedures listed now and not when read are added, those
// read and no longer listed removed; every other row (another user's, a
// retired procedure's) stays. When the job title or an added procedure is
// gone, an added requirement is there already or a removed one is not any
// more, nothing is written, the user is told it changed or was removed
// elsewhere, and the result is false.
bool saveRequirements(db::SharedModule &module, const QString &jobTitleId, const QStringList &read,
                      const QStringList &listed);

} // namespace method
