/*
 * One static module, made on first call and returned to every caller.
 */
#include "coachmodule.h"

#include "kit/shared.h"

namespace coach {

db::SharedModule &coachModule()
{
    static db::SharedModule module(QStringLiteral("Velmora"));
    return module;
}

} // namespace coach
