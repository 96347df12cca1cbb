#pragma once
// The company container: the company record, departments and job titles on
// one tab strip, each tab opened by the user's access on its screen.
#include "kit/containerbase.h"

namespace company {

class CompanyPanel;
class CompanyListPanel;

class CompanyTab : public kit::ContainerBase {
    Q_OBJECT
public:
    // The title of the module's boxes that name none.
    static inline const QString kBoxTitle = QStringLiteral("Company");

    explicit CompanyTab(QWidget *parent = nullptr);

    CompanyPanel *company() const { return company_; }
    CompanyListPanel *department() const { return department_; }
    CompanyListPanel *jobTitle() const { return jobTitle_; }

private:
    CompanyPanel *company_;
    CompanyListPanel *department_;
    CompanyListPanel *jobTitle_;
};

} // namespace company
