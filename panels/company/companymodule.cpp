/*
 * Hands out the single "Company" shared module, made on first call.
 */
#include "companymodule.h"

#include "kit/shared.h"

namespace company {

kit::SharedModule &companyModule()
{
    static kit::SharedModule module(QStringLiteral("Company"));
    return module;
}

} // namespace company
