#pragma once
// Registers the procedure container "MethodLib.ProcedureTab".
void registerProceduresPanes();
