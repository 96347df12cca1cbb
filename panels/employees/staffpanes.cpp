/*
 * Registers "StaffLib.EmployeeTab" with a factory making an employee tab under the given parent.
 */
#include "staffpanes.h"

#include "employeetab.h"
#include "platform/registry.h"

void registerStaffPanes()
{
    platform::ClassRegistry::instance().add(QStringLiteral("StaffLib.EmployeeTab"),
                                            [](QWidget *parent) -> QObject * { return new staff::EmployeeTab(parent); });
}
