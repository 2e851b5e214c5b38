#pragma once

class QWidget;

// Places the program's own windows over the main window: a window without a parent would
// otherwise open wherever the window system puts it, often the screen's top-left corner.
namespace DialogPlacement {

// Centres the window over `anchor`, kept within the anchor's screen.
void centreOver(QWidget *window, const QWidget *anchor);

// Centres the window over `anchor` each time it is shown, once it has taken its size.
void centreWhenShown(QWidget *window, const QWidget *anchor);

// Every window and dialog of the program opens centred over `anchor` (the main window), on
// the screen and no smaller than its contents ask for: one rule for all of them instead of a
// placement per dialog. Lasts while the anchor lives.
void placeEveryWindowOver(QWidget *anchor);

} // namespace DialogPlacement
