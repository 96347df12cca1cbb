/*
 * Registers under the company program id a factory that builds a company::CompanyTab in the given
 * parent.
 */
#include "companypanes.h"

#include "companytab.h"
#include "kit/progids.h"
#include "platform/registry.h"

void registerCompanyPanes()
{
    platform::ClassRegistry::instance().add(progids::kCompany,
                                            [](QWidget *parent) -> QObject * { return new company::CompanyTab(parent); });
}
