#pragma once
// The background picture's lines as drawn at build time (titlebake.cpp): once
// in a picture of even and once of odd width, as centring puts them half a
// pixel apart.
namespace shell::titleart::built {

struct Copy {
    int areaWidth, areaHeight;     // the picture they were drawn in, the smallest served
    int left, top, width, height;  // where they lie in it
    const unsigned char *coverage; // width x height, a row after another
};

struct Lines {
    const char *fontKey;   // nullptr: no copy was made
    int dpi;
    Copy copies[2];        // for an even and for an odd picture width
};
extern const Lines lines;

} // namespace shell::titleart::built
