#pragma once
// The company container: the company record, departments and job titles on
// one tab strip, each tab opened by the user's access on its screen.
#include "kit/containerbase.h"

namespace org {

class CompanyPanel;
class OrgListPanel;

class CompanyTab : public panels::ContainerBase {
    Q_OBJECT
public:
    explicit CompanyTab(QWidget *parent = nullptr);

    CompanyPanel *company() const { return company_; }
    OrgListPanel *department() const { return department_; }
    OrgListPanel *jobTitle() const { return jobTitle_; }

private:
    CompanyPanel *company_;
    OrgListPanel *department_;
    OrgListPanel *jobTitle_;
};

} // namespace org
