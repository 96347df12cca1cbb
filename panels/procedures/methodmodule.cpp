/*
 * Returns one function-local static module named Procedures, built on first call.
 */
#include "methodmodule.h"

#include "kit/shared.h"

namespace method {

db::SharedModule &methodModule()
{
    static db::SharedModule module(QStringLiteral("Procedures"));
    return module;
}

} // namespace method
