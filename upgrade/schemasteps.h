#pragma once
// The three release steps in their fixed order, the two generic column
// routines, the report-screen pairs of 1.2.69 and the version row.
#include "upgrade/catalogue.h"
#include "upgrade/datafixups.h"
#include "upgrade/referenceschema.h"
#include "upgrade/upgradesession.h"

namespace upgrade {

class SchemaSteps {
public:
    explicit SchemaSteps(UpgradeSession &s) : s_(s), catalogue_(s), fixups_(s) {}

    void UpgradeTo1269();
    void UpgradeTo13();
    void UpgradeTo14();

    void UpdateReportGroup(const QString &CODE);
    void UpdateColumnSize(const QString &TableName, const QString &columnName, int Size);
    void AddColumn(const QString &TableName, const QString &columnName, const QString &columnType);
    void UpdateVersionID(const QString &myVersion);

private:
    UpgradeSession &s_;
    Catalogue catalogue_;
    DataFixups fixups_;
    ReferenceSchema reference_;
};

} // namespace upgrade
