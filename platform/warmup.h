#pragma once
// Work a library does once per program run so that its first use costs no
// more than the next ones (fonts, icons): registered with the library at
// start, run once the user has logged on and the program is idle, each in a
// pass of the event loop of its own.
#include <functional>

namespace platform {

// Long enough for the window's own paints after the log-on to come first.
constexpr int kWarmUpDelayMs = 50;

void addWarmUp(std::function<void()> work);
// Runs every warm-up not run yet, one per pass of the event loop, starting
// after delayMs. A warm-up runs once per program run however often this is called.
void startWarmUps(int delayMs = kWarmUpDelayMs);
// Warm-ups registered and not run yet.
int pendingWarmUps();

} // namespace platform
