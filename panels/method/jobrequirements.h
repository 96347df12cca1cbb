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

// Replaces the job title's requirements on active procedures with these
// procedure ids, in one transaction: a failure leaves the stored rows as they
// were. Requirements on retired procedures (shown in neither list) stay.
bool saveRequirements(db::SharedModule &module, const QString &jobTitleId, const QStringList &procedureIds);

} // namespace method
