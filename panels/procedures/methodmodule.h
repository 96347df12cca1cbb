#pragma once
// MethodPanes' own copy of the shared module: the connection the container
// stores and every panel of the library uses.
namespace db { class SharedModule; }

namespace method {

db::SharedModule &methodModule();

} // namespace method
