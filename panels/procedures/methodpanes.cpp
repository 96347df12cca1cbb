/*
 * Registers, under the procedures program id, a factory building a ProcedureTab for the given
 * parent.
 */
#include "methodpanes.h"

#include "proceduretab.h"
#include "kit/progids.h"
#include "platform/registry.h"

void registerMethodPanes()
{
    platform::ClassRegistry::instance().add(progids::kProcedures,
                                            [](QWidget *parent) -> QObject * { return new method::ProcedureTab(parent); });
}
