/*
 * Registers ProcedureTab under the name MethodLib.ProcedureTab, with a factory that builds it on
 * the given parent.
 */
#include "methodpanes.h"

#include "proceduretab.h"
#include "platform/registry.h"

void registerMethodPanes()
{
    platform::ClassRegistry::instance().add(QStringLiteral("MethodLib.ProcedureTab"),
                                            [](QWidget *parent) -> QObject * { return new method::ProcedureTab(parent); });
}
