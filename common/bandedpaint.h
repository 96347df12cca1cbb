#pragma once
// The raster painter hands a fill more than about a hundred rows tall (a
// long list's scroll bar groove) to the shared thread pool and waits for it;
// waking the worker costs more than the fill, most of all on a busy machine.
// A scroll bar given this drawing is drawn by its own style in bands of fewer
// rows, each on this thread: it looks exactly as before. A group box's frame
// (a picture stretched over the whole box) is drawn the same way. The bands
// of a few bars and frames are kept: a long list's bar or a section's frame,
// the same on every visit, is laid down again instead of drawn.
class QGroupBox;
class QScrollBar;

namespace layout {

void paintInBands(QScrollBar *bar);
void paintInBands(QGroupBox *box);
// Bars the style drew in bands so far (those laid down from kept bands left out).
int barsDrawn();
// Group frames the style drew in bands so far (those laid down left out).
int framesDrawn();

} // namespace layout
