#pragma once
// Registers the report library's class "rptMora.Reports".
void registerPrintDesk();
