#pragma once
// CoachPanes' own copy of the shared module: the connection the training
// container stores and every panel of the library (trainer panels too) uses.
namespace db { class SharedModule; }

namespace coach {

db::SharedModule &coachModule();

} // namespace coach
