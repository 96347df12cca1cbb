#pragma once
// EmployeesPanes' own copy of the shared module: the connection the container
// stores and both employee panels use; boxes without a title say "Employees".
namespace kit { class SharedModule; }

namespace employees {

kit::SharedModule &employeesModule();

} // namespace employees
