/*
 * Hands out one SharedModule named Employees, created on first use.
 */
#include "employeesmodule.h"

#include "kit/shared.h"

namespace employees {

kit::SharedModule &employeesModule()
{
    static kit::SharedModule module(QStringLiteral("Employees"));
    return module;
}

} // namespace employees
