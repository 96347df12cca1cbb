/*
 * Builds the company container: a white tab strip with the company record panel and two list
 * panels, departments and job titles, each built on the container's shared module.
 */
#include "companytab.h"

#include "companypanel.h"
#include "companylistconfig.h"
#include "companylistpanel.h"
#include "kit/progids.h"

namespace company {

CompanyTab::CompanyTab(QWidget *parent)
    : ContainerBase(kBoxTitle, kBoxTitle + QLatin1Char(' ') + QStringLiteral(COMPANYPANES_VERSION), parent)
{
    setObjectName(QStringLiteral("CompanyTab"));
    // Without this, the white window colour set below would not be painted behind the panels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    company_ = new CompanyPanel(module());
    company_->setObjectName(QStringLiteral("Company1"));
    // Both list panels are one class; only the config passed tells departments from job titles.
    department_ = new CompanyListPanel(module(), CompanyListConfig::department());
    department_->setObjectName(QStringLiteral("Department1"));
    jobTitle_ = new CompanyListPanel(module(), CompanyListConfig::jobTitle());
    jobTitle_->setObjectName(QStringLiteral("JobTitle1"));

    // The order here is also the order in which SaveChanges saves them.
    addTab(company_, QStringLiteral("Company"), screens::kCompany);
    addTab(department_, QStringLiteral("Department"), screens::kDepartment);
    addTab(jobTitle_, QStringLiteral("Job Titles"), screens::kJobTitle);
}

} // namespace company
