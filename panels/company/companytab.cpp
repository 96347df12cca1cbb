#include "companytab.h"

#include "companypanel.h"
#include "orglistconfig.h"
#include "orglistpanel.h"
#include "orgmodule.h"
#include "kit/progids.h"

namespace org {

CompanyTab::CompanyTab(QWidget *parent)
    : ContainerBase(orgModule(), QStringLiteral("Company ") + QStringLiteral(ORGPANES_VERSION), parent)
{
    setObjectName(QStringLiteral("CompanyTab"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    company_ = new CompanyPanel(orgModule());
    company_->setObjectName(QStringLiteral("Company1"));
    department_ = new OrgListPanel(orgModule(), OrgListConfig::department());
    department_->setObjectName(QStringLiteral("Department1"));
    jobTitle_ = new OrgListPanel(orgModule(), OrgListConfig::jobTitle());
    jobTitle_->setObjectName(QStringLiteral("JobTitle1"));

    // The order here is also the order in which SaveChanges saves them.
    addTab(company_, QStringLiteral("Company"), screens::kCompany);
    addTab(department_, QStringLiteral("Department"), screens::kDepartment);
    addTab(jobTitle_, QStringLiteral("Job Titles"), screens::kJobTitle);
}

} // namespace org
