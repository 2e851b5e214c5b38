// Starts as the program does, then prints what a user would read of Qt's own texts and the
// locale: the buttons of a question box, a weekday and an unknown keyboard layout.
#include "app/KeyboardLayoutWatcher.h"
#include "app/Logger.h"
#include "app/StartUp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTextStream>

int main(int argc, char *argv[])
{
    Logger::registerMetaType();
    QApplication app(argc, argv);
    StartUp startUp;
    if (!startUp.begin({}))
        return 1;
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')) << '\n'
        << box.button(QMessageBox::No)->text().remove(QLatin1Char('&')) << '\n'
        << QLocale().dayName(1) << '\n'
        << KeyboardLayoutWatcher::layoutCode(QStringLiteral("FFFFFFFF")) << '\n';
    return 0;
}
