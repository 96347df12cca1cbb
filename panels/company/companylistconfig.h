#pragma once
// What tells the department panel from the job-title panel: tables, captions,
// messages, report keys, layout and two small behaviours.
#include <QString>

namespace company {

struct CompanyListConfig {
    // Control names.
    QString searchName, listName, idName, nameName, newName;
    // Data.
    QString table, idColumn, nameColumn, inactiveColumn;
    QString employeeColumn;          // link column in tblEmployeePublic
    bool hasDetails = false;         // Salary Range and Job Description
    // Captions.
    QString heading, listCaption, idCaption, nameCaption, newCaption;
    QString promptTitle;             // of the "Update Changes?" box
    // Messages.
    QString requiredMessage, activeEmployeesMessage, uniqueMessage;
    int uniqueStyle = 0;
    // Reports.
    QString screen, idKey, nameKey;
    // Behaviour.
    bool clearSearchOnLoad = false;  // the search box is emptied on every load
    bool deselectOnNew = false;      // New deselects the list entry

    static const CompanyListConfig &jobTitle();
    static const CompanyListConfig &department();
};

} // namespace company
