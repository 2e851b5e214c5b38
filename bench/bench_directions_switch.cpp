// Pressing through the directions of the large configuration on the directions page: each
// press binds the direction form and its three channel forms and rebuilds the event tree's
// state, one press per turn of the event loop. Prints the mean time of a press and the longest
// pause of the GUI thread in a round of presses, as the median of the rounds, with the machine's
// own longest stall beside it.
#include "LongestPause.h"
#include "app/Logger.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "sim/SimDirections.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <functional>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    Logger logger;
    ModalAnswerer::setHandler([](const ModalAnswerer::Request &) { return int(QMessageBox::No); });
    Overmind overmind;
    overmind.deviceInfo().initForExecution(0, 0, 256, 256);
    DirectionSettingsWidget::setAvailableScreenWidth(1920);
    DirectionsWidget page;
    page.resize(1400, 800);
    page.show();
    emit overmind.setKorvelType();
    DirectionSettings settings(nullptr);
    page.setSettings(&settings);
    for (int i = 0; i < SimDirections::Count; ++i)
        settings.updateSettings(quint8(i), SimDirections::direction(i));
    QCoreApplication::processEvents();

    constexpr int Rounds = 20;
    const int rows = page.table()->rowCount();
    double total = 0;
    int row = 0;
    std::function<void()> press = [&] {
        QElapsedTimer timer;
        timer.start();
        page.confirmLeave(row, 0);
        total += timer.nsecsElapsed() / 1e6;
        if (++row < rows)
            QTimer::singleShot(0, press);
    };
    QVector<Bench::Repetition> rounds;
    for (int round = 0; round < Rounds; ++round) {
        row = 0;
        rounds.append(Bench::measure(
            press, [&row, rows] { return row >= rows; }, 0));
    }
    QTextStream out(stdout);
    out << "directions pressed: " << Rounds * rows << "\n";
    out << "mean press ms: " << QString::number(total / (Rounds * rows), 'f', 2) << "\n";
    out.flush();
    Bench::report(QStringLiteral("directions"), rounds);
    return 0;
}
