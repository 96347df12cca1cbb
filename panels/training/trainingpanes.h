#pragma once
// Registers the training container "CoachLib.Training".
void registerTrainingPanes();
