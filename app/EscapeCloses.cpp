#include "app/EscapeCloses.h"

#include <QShortcut>
#include <QWidget>

// Escape inside the window calls close(), which closeEvent may still refuse.
void EscapeCloses::install(QWidget *window)
{
    new QShortcut(QKeySequence(Qt::Key_Escape), window, window, &QWidget::close);
}
