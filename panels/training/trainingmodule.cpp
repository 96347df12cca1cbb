/*
 * Hands out one lazily built module, shared by every caller.
 */
#include "trainingmodule.h"

#include "kit/shared.h"

namespace training {

kit::SharedModule &trainingModule()
{
    static kit::SharedModule module(QStringLiteral("Velmora"));
    return module;
}

} // namespace training
