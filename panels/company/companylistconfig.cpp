/*
 * Holds the two fixed configurations of the shared company list panel, each built once by an
 * immediately invoked lambda into a function-local static. The panel keeps a reference to its
 * configuration, so each configuration must outlive every panel, which a static does. The table
 * and column names here are spliced into that panel's SQL, so they must match the database's own
 * spelling.
 */
#include "companylistconfig.h"

#include "kit/progids.h"
#include "platform/dialogs.h"

namespace company {

const CompanyListConfig &CompanyListConfig::jobTitle()
{
    static const CompanyListConfig c = [] {
        CompanyListConfig c;
        c.searchName = QStringLiteral("JobSearch");
        c.listName = QStringLiteral("JobTitleList");
        c.idName = QStringLiteral("JobTitleId");
        c.nameName = QStringLiteral("JobTitle");
        c.newName = QStringLiteral("NewJobTitle");
        c.table = QStringLiteral("tblJobTitle");
        c.idColumn = QStringLiteral("JobTitleId");
        c.nameColumn = QStringLiteral("JobTitle");
        // Spelled the way the job-title table spells it; the department table uses "InActive".
        c.inactiveColumn = QStringLiteral("Inactive");
        // The tblEmployeePublic column that holds this record's code, searched for active
        // employees before the record is set inactive.
        c.employeeColumn = QStringLiteral("JobTitleID");
        // Adds the Salary Range and Job Description fields to the form.
        c.hasDetails = true;
        c.heading = QStringLiteral("Job Titles");
        c.listCaption = QStringLiteral("Select Job Title");
        c.idCaption = QStringLiteral("Title Code");
        c.nameCaption = QStringLiteral("Job Title");
        c.newCaption = QStringLiteral("New Job Title");
        c.promptTitle = QStringLiteral("Job Title");
        // Shown when either the code or the title is left empty.
        c.requiredMessage = QStringLiteral("You must supply both the Job Title Code and Job Title to save the information.");
        c.activeEmployeesMessage = QStringLiteral("There are active employees assigned to this job title");
        c.uniqueMessage = QStringLiteral("Both the Title code and Job Title must be unique.");
        // Box style of the uniqueness message; the department panel shows it as information
        // instead.
        c.uniqueStyle = platform::vbOKOnly;
        // The screen code, plus the two keys under which the shown code and name are passed to the
        // reports.
        c.screen = screens::kJobTitle;
        c.idKey = QStringLiteral("JobTitleId");
        c.nameKey = QStringLiteral("JobTitle");
        return c;
    }();
    return c;
}

const CompanyListConfig &CompanyListConfig::department()
{
    static const CompanyListConfig c = [] {
        CompanyListConfig c;
        c.searchName = QStringLiteral("DeptSearch");
        c.listName = QStringLiteral("DeptList");
        c.idName = QStringLiteral("DepartmentId");
        c.nameName = QStringLiteral("DepartmentName");
        c.newName = QStringLiteral("NewDept");
        c.table = QStringLiteral("tblDepartment");
        c.idColumn = QStringLiteral("DepartmentID");
        c.nameColumn = QStringLiteral("DepartmentName");
        c.inactiveColumn = QStringLiteral("InActive");
        c.employeeColumn = QStringLiteral("DepartmentId");
        c.hasDetails = false;
        c.heading = QStringLiteral("Department");
        c.listCaption = QStringLiteral("Select Department");
        c.idCaption = QStringLiteral("Department Code");
        c.nameCaption = QStringLiteral("Department Name");
        c.newCaption = QStringLiteral("New Department");
        c.promptTitle = QStringLiteral("Department");
        c.requiredMessage = QStringLiteral(" Both Department Code and Department Name are required to store to the database");
        c.activeEmployeesMessage = QStringLiteral("There are active employees assigned to this department");
        c.uniqueMessage = QStringLiteral("Both Department Code and Department Name are and must be unique");
        c.uniqueStyle = platform::vbInformation;
        c.screen = screens::kDepartment;
        c.idKey = QStringLiteral("DepartmentId");
        c.nameKey = QStringLiteral("DepartmentName");
        // The department panel empties the search box on every load and drops the list selection
        // on New; the job-title panel keeps both.
        c.clearSearchOnLoad = true;
        c.deselectOnNew = true;
        return c;
    }();
    return c;
}

} // namespace company
