#pragma once
// The six catalogue tables: the two single-report corrections of the older
// steps, and the reseeding that dumps, empties and refills each table from
// the one seed the new-database tool uses as well.
#include "upgrade/upgradesession.h"

namespace upgrade {

class Catalogue {
public:
    explicit Catalogue(UpgradeSession &s) : s_(s) {}

    void UpdateReport(const QString &ReportId, const QString &ReportName, const QString &FileName);

    void ResetTblReports();
    void ResetTblReportGroup();
    void ResetTblCodeDscr();
    void ResetTblModuleScreenCodes();
    void ResetTblScreens();
    void ResetTblType();

private:
    UpgradeSession &s_;
};

} // namespace upgrade
