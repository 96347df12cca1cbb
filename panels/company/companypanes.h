#pragma once
// Registers the organisation container "OrgLib.CompanyTab".
void registerCompanyPanes();
