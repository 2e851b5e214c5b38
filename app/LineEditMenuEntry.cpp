#include "app/LineEditMenuEntry.h"

#include <QAction>
#include <QCoreApplication>

bool isLineEditMenuEntry(const QAction *action, const char *text)
{
    // Not a text of this program: kept out of its translations.
    static const char *const context = "QLineEdit";
    return action->text().section(QLatin1Char('\t'), 0, 0) ==
           QCoreApplication::translate(context, text);
}
