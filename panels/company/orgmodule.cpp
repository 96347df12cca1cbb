/*
 * One module named Company, built on the first call and returned to every caller.
 */
#include "orgmodule.h"

#include "kit/shared.h"

namespace org {

db::SharedModule &orgModule()
{
    static db::SharedModule module(QStringLiteral("Company"));
    return module;
}

} // namespace org
