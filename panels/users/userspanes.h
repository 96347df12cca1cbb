#pragma once
// Registers the administration container "AdminLib.DatabaseTab".
void registerUsersPanes();
