#pragma once

class QSize;
class QWidget;

// The size a window opens at: large enough to show the whole contents of its scroll areas,
// so a form is not squeezed into a small box with scroll bars while the screen has room,
// and never larger than the screen's free area.
namespace OpeningSize {

void fitContents(QWidget *window);

// Grows a window smaller than its layout asks for to that size, within the screen's free area:
// a size fixed in code must not cut what the window holds.
void growToHint(QWidget *window);

// Takes `room` as the screen's free area instead of the screen's own (an invalid size gives the
// screen's back): lets a run without a real screen lay windows out as on a given one.
void setFreeRoom(const QSize &room);

} // namespace OpeningSize
