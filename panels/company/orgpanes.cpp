/*
 * Registers under the company program id a factory that builds an org::CompanyTab in the given
 * parent.
 */
#include "orgpanes.h"

#include "companytab.h"
#include "kit/progids.h"
#include "platform/registry.h"

void registerOrgPanes()
{
    platform::ClassRegistry::instance().add(progids::kCompany,
                                            [](QWidget *parent) -> QObject * { return new org::CompanyTab(parent); });
}
