#pragma once
// StaffPanes' own copy of the shared module: the connection the container
// stores and both employee panels use; boxes without a title say "Employees".
namespace db { class SharedModule; }

namespace staff {

db::SharedModule &staffModule();

} // namespace staff
