#pragma once
// A mouse wheel turned over a drop-down, a spin box or a date box changes its
// value only while that box has the focus. Over any other such box the wheel
// scrolls what holds it, as over a label: a notch on the way down a form is
// no edit, and never reaches a Save. Installed once on the application, so it
// holds for every box however it was made (VelmoraMain and the test mains).
class QApplication;

namespace platform {

void guardWheel(QApplication &app);

} // namespace platform
