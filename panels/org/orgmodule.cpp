/*
 * Hands every caller the same SharedModule, named Company and created on first use.
 */
#include "orgmodule.h"

#include "common/shared.h"

namespace org {

db::SharedModule &orgModule()
{
    static db::SharedModule module(QStringLiteral("Company"));
    return module;
}

} // namespace org
