#pragma once
// The NONE placeholder rows, the supervisor back-fill and the renewal and
// expiry dates that follow from each procedure's renewal period.
#include "upgrade/upgradesession.h"

namespace upgrade {

class DataFixups {
public:
    explicit DataFixups(UpgradeSession &s) : s_(s) {}

    void UpdateEmployeePublic();
    void UpdateDepartment();
    void UpdateJobTitle();
    void UpdateTrainingDetail();
    void UpdateTrainerQualification();

    // Lowest id 9000000..9999999 that no row uses (compared as text, trailing
    // blanks ignored); 0 when all are taken, -1 when the read failed.
    int freePlaceholderId(const QString &table, const QString &idColumn);

private:
    struct Placeholder {
        QString table, idColumn, existsSql, insertSql;
    };
    void ensurePlaceholder(const Placeholder &p);
    void backfillDates(const QString &table, const QString &readSql, const QString &updateSql,
                       const QString &dateColumn, const QString &nothingLine, const QString &successPrefix);

    UpgradeSession &s_;
};

} // namespace upgrade
