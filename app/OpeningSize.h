#pragma once

class QWidget;

// The size a window opens at: large enough to show the whole contents of its scroll areas,
// so a form is not squeezed into a small box with scroll bars while the screen has room,
// and never larger than the screen's free area.
namespace OpeningSize {

void fitContents(QWidget *window);

} // namespace OpeningSize
