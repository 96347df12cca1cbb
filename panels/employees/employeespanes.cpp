/*
 * Registers a factory under progids::kEmployees that builds an EmployeeTab on the given parent.
 */
#include "employeespanes.h"

#include "employeetab.h"
#include "kit/progids.h"
#include "platform/registry.h"

void registerEmployeesPanes()
{
    platform::ClassRegistry::instance().add(progids::kEmployees,
                                            [](QWidget *parent) -> QObject * { return new employees::EmployeeTab(parent); });
}
