#pragma once
// The employee container: public data on the first tab, private data on the
// second. Private data is entered only for an employee whose public record is
// stored, and it is always the private data of the employee shown publicly.
#include "kit/containerbase.h"
#include "employeehost.h"

namespace employees {

class EmployeePanel;
class PrivatePanel;

class EmployeeTab : public kit::ContainerBase, public EmployeeHost {
    Q_OBJECT
public:
    // The title of the module's boxes that name none.
    static inline const QString kBoxTitle = QStringLiteral("Employees");

    explicit EmployeeTab(QWidget *parent = nullptr);

    EmployeePanel *employee() const { return employee_; }
    PrivatePanel *employeePrivate() const { return private_; }

    // EmployeeHost
    void setEmployeeName(const QString &name) override;
    void updatePrivateTab() override;

protected:
    int accessPass() override;
    void onTabChanged(int index) override;

private:
    void enterPrivate();
    void enterPublic();
    void refusePrivate();

    EmployeePanel *employee_;
    PrivatePanel *private_;
};

} // namespace employees
