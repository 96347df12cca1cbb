/*
 * Registers a factory in the platform class registry that builds a procedures::ProcedureTab for
 * the procedures program id.
 */
#include "procedurespanes.h"

#include "proceduretab.h"
#include "kit/progids.h"
#include "platform/registry.h"

void registerProceduresPanes()
{
    platform::ClassRegistry::instance().add(progids::kProcedures,
                                            [](QWidget *parent) -> QObject * { return new procedures::ProcedureTab(parent); });
}
