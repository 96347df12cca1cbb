#pragma once
// ProceduresPanes' own copy of the shared module: the connection the container
// stores and every panel of the library uses.
namespace kit { class SharedModule; }

namespace procedures {

kit::SharedModule &proceduresModule();

} // namespace procedures
