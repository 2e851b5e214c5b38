#pragma once

class QWidget;

// Escape leaves a plain window as its Close button does, as it leaves a dialog: a QWidget made
// a window has no such key of its own. Its closeEvent runs as for the title bar's Close.
class EscapeCloses
{
public:
    static void install(QWidget *window);
};
