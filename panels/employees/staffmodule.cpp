/*
 * Returns one function-local static module titled "Employees", made on first call.
 */
#include "staffmodule.h"

#include "kit/shared.h"

namespace staff {

db::SharedModule &staffModule()
{
    static db::SharedModule module(QStringLiteral("Employees"));
    return module;
}

} // namespace staff
