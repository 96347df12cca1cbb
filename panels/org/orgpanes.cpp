#include "orgpanes.h"

#include "companytab.h"
#include "platform/registry.h"

// Registers a factory under "OrgLib.CompanyTab" that builds an org::CompanyTab under the given
// parent.
void registerOrgPanes()
{
    platform::ClassRegistry::instance().add(QStringLiteral("OrgLib.CompanyTab"),
                                            [](QWidget *parent) -> QObject * { return new org::CompanyTab(parent); });
}
