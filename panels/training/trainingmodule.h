#pragma once
// TrainingPanes' own copy of the shared module: the connection the training
// container stores and every panel of the library (trainer panels too) uses.
namespace kit { class SharedModule; }

namespace training {

kit::SharedModule &trainingModule();

} // namespace training
