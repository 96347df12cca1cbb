#pragma once
// What tells the department panel from the job-title panel: tables, captions,
// messages, report keys, layout and two small behaviours.
#include <QString>

namespace org {

struct OrgListConfig {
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
    // Layout (twips): size, and the tops of the fields that move.
    int width = 0, height = 0;
    int idTop = 0, nameTop = 0, inactiveTop = 0, fromTop = 0, toTop = 0, hintLeft = 0, hintTop = 0;

    static const OrgListConfig &jobTitle();
    static const OrgListConfig &department();
};

} // namespace org
