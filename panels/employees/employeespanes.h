#pragma once
// Registers the employee container "StaffLib.EmployeeTab".
void registerEmployeesPanes();
