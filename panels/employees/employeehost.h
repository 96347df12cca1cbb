#pragma once
// What the public-data panel needs of the container that holds it: the name
// shown on the private tab, and that tab's access.
#include <QString>

namespace employees {

class EmployeeHost {
public:
    virtual ~EmployeeHost() = default;
    // The name of the employee shown, for the private-data panel.
    virtual void setEmployeeName(const QString &name) = 0;
    // The private tab is enabled exactly when the private screen's access is not "0".
    virtual void updatePrivateTab() = 0;
};

} // namespace employees
