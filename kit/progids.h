#pragma once
// The containers' ProgIDs and the screen codes, in one place: the shell, the
// libraries and their tests all read them from here.
#include <QString>

namespace progids {

inline const QString kTraining = QStringLiteral("CoachLib.Training");
inline const QString kEmployees = QStringLiteral("StaffLib.EmployeeTab");
inline const QString kProcedures = QStringLiteral("MethodLib.ProcedureTab");
inline const QString kCompany = QStringLiteral("OrgLib.CompanyTab");
inline const QString kUsers = QStringLiteral("AdminLib.DatabaseTab");

} // namespace progids

namespace screens {

// Organisation.
inline const QString kCompany = QStringLiteral("QCOTCO");
inline const QString kDepartment = QStringLiteral("QCOTDE");
inline const QString kJobTitle = QStringLiteral("QCOTJT");
// Employees.
inline const QString kEmployeePublic = QStringLiteral("QEMTEP");
inline const QString kEmployeePrivate = QStringLiteral("QEMTEV");
// Procedures.
inline const QString kProcedures = QStringLiteral("QPRTPR");
inline const QString kJobSkills = QStringLiteral("QPRTJS");
// Training.
inline const QString kByEmployee = QStringLiteral("QTRTBE");
inline const QString kByGroup = QStringLiteral("QTRTBG");
inline const QString kInternal = QStringLiteral("QTRTIN");
inline const QString kExternal = QStringLiteral("QTRTEX");
inline const QString kVideo = QStringLiteral("QTRTVI");
inline const QString kComputer = QStringLiteral("QTRTCP");
// User administration.
inline const QString kUserAdmin = QStringLiteral("DBAADM");
// What a container's allowedAccess looks up.
inline const QString kTrainModule = QStringLiteral("TRAIN");
inline const QString kDbAdminModule = QStringLiteral("DBAdmin");

} // namespace screens
