#pragma once
// The screen's mouse pointer as one settable value (0 default, 11 hourglass),
// and yielding to the event loop.
namespace platform {

enum { vbDefault = 0, vbHourglass = 11 };

int mousePointer();
void setMousePointer(int value);

// Lets waiting paint and timer events run. User input is excluded on purpose:
// a queued click must not start a second write inside the first.
void doEvents();

// Sets the hourglass and restores the previous pointer when it goes.
class BusyPointer {
public:
    BusyPointer() : saved_(mousePointer()) { setMousePointer(vbHourglass); }
    ~BusyPointer() { setMousePointer(saved_); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
private:
    int saved_;
};

} // namespace platform
