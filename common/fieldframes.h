#pragma once
// A line edit's panel (its fill and antialiased rounded frame) costs more to
// draw than all else of the field, and a form shows the same fields on every
// visit. The keeping style draws each panel once per size, state and colours
// into a picture and lays that picture down again, as the style itself does
// for buttons. Only the Fusion style's panels are kept: another style may
// animate its fields. A kept panel matches one drawn directly to within two
// levels of a colour channel along its antialiased edges.
class QStyle;

namespace layout {

// A style over the given one (taking it) that keeps line-edit panels.
QStyle *fieldFrameStyle(QStyle *beneath);
// Puts the application's style under a keeping style; once is enough.
void keepFieldFrames();
// The style under a keeping style; any other style itself.
const QStyle *styleBeneath(const QStyle *style);
// Panels the style drew so far (those laid down again left out).
int fieldFramesDrawn();

} // namespace layout
