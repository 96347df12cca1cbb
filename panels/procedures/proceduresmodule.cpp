/*
 * One static module named Procedures, built on first call, then shared.
 */
#include "proceduresmodule.h"

#include "kit/shared.h"

namespace procedures {

kit::SharedModule &proceduresModule()
{
    static kit::SharedModule module(QStringLiteral("Procedures"));
    return module;
}

} // namespace procedures
