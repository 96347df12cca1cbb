#pragma once
// CompanyPanes' own copy of the shared module: the connection the container
// stores and every panel of the library uses.
namespace kit { class SharedModule; }

namespace company {

kit::SharedModule &companyModule();

} // namespace company
