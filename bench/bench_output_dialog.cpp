// The local output dialog opened from the partition page of a viewed file with 100 radio
// devices (the device limit) and an output in temperature control: the longest stall of
// the event loop from the double click until the window has shown and settled, as the median
// of five openings with the machine's own longest stall beside it.
#include "LongestPause.h"
#include "ViewedFile.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "app/Ui_MainWindow.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "radio/LocalOut.h"
#include "radio/PartitionModel.h"
#include "sim/SimOutputs.h"
#include "sim/SimRadioConfiguration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
// Ids 0 to 99 each become one radio device in the viewed file.
constexpr int DeviceCount = 100;
constexpr int Repetitions = 5;
// Temperature and climate devices among the rest, so the feedback list has choices.
const int types[] = {2, 3, 4, 10, 5, 6, 7, 31, 11, 13, 16, 18, 10, 22, 26, 27, 29, 32, 34, 53};

// Builds the radio sections of the viewed file by filling a PartitionModel with the simulated
// configuration's partitions, 100 devices and two outputs, then converting it to JSON.
QJsonObject radioSections()
{
    PartitionModel model(nullptr);
    for (int i = 0; i < SimRadioConfiguration::PartitionCount; ++i) {
        model.setPartitionStatus(quint16(i), SimRadioConfiguration::partitionStatus(i));
        model.setPartitionData(quint16(i), SimRadioConfiguration::partitionBlock(i));
    }
    for (int id = 0; id < DeviceCount; ++id) {
        // The climate feedback id is forced to type 10; the other ids cycle through the 20-entry
        // table, so id 23 takes types[3], which is also 10.
        const int type = id == SimOutputs::ClimateFeedbackId
                             ? 10
                             : types[id % int(sizeof(types) / sizeof(types[0]))];
        // Devices spread over partitions 1 to 4, so id 6 lands in partition 3; names count from 1,
        // so id 0 is named with 1.
        const SimRadioConfiguration::Device device{id, type, 1 + id % 4, 2,
                                                   QStringLiteral("Датчик %1").arg(id + 1)};
        model.setFullSensorData(quint16(id), SimRadioConfiguration::sensorReport(device));
    }
    // Output indices 0 and 1 are written, each with its block and then its status; the search
    // below looks for index 1.
    for (int index = 0; index < 2; ++index) {
        model.setOutData(quint16(index), SimRadioConfiguration::outputBlock(index));
        model.setOutStatus(quint16(index), SimRadioConfiguration::outputStatus(index));
    }
    return model.toJson().toObject();
}

// The page listing local output 1 and the output's row on it.
QModelIndex temperatureOutputRow(MainWindow *window, PartitionWidget *&page)
{
    // Pages are scanned in order and the first page whose model lists a LocalOut with index 1
    // wins. On a miss, page is left as the caller passed it and an invalid index is returned.
    for (QWidget *widget : window->partitionPages()) {
        auto *candidate = qobject_cast<PartitionWidget *>(widget);
        if (!candidate || !candidate->sensorModel())
            continue;
        SensorItemModel *model = candidate->sensorModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            // The cast yields null for rows that hold no LocalOut, so those rows are skipped.
            auto *output = qobject_cast<LocalOut *>(model->sensorAt(row).get());
            if (output && output->index() == 1) {
                page = candidate;
                return model->index(row, 0);
            }
        }
    }
    return {};
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    Logger::registerMetaType();
    // Every modal question is answered Ok, so no box blocks the run.
    ModalAnswerer::setHandler([](const ModalAnswerer::Request &) { return int(QMessageBox::Ok); });
    QTemporaryDir folder;
    StartUp startUp;
    startUp.begin({});
    startUp.window()->resize(1280, 800);
    startUp.window()->show();

    startUp.overmind()->deviceInfo().initForExecution(0, 3, 0, 0x0104);
    const QString path = Bench::writeViewedFile(folder, radioSections());
    startUp.overmind()->viewConfigFile({path});
    MainWindow *window = startUp.window();
    // The partitions tab is made current, and processEvents lets the file's pages build before the
    // search.
    window->form()->twMain->setCurrentWidget(window->form()->tabPartitions);
    app.processEvents();

    PartitionWidget *page = nullptr;
    const QModelIndex row = temperatureOutputRow(window, page);
    // The page pointer, not the index, signals whether a row was found.
    if (!page) {
        std::puts("error: no local output listed");
        return 1;
    }
    if (page->button())
        page->button()->setChecked(true);
    // Settle what viewing the file started before measuring.
    Bench::measure([] {}, [] { return true; }, 1000);

    // Returns the last visible OutSettingsWidget among the top-level widgets, or null when none is
    // shown.
    auto shownDialog = [] {
        OutSettingsWidget *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<OutSettingsWidget *>(widget);
                shown && shown->isVisible())
                dialog = shown;
        return dialog;
    };
    // Each opening starts with the dialog closed.
    const QVector<Bench::Repetition> openings = Bench::repeat(
        Repetitions,
        [&shownDialog] {
            // Closing the dialog and then flushing deferred deletions means any object whose
            // deletion was deferred is destroyed here, in the preparation step, and not during the
            // measured opening.
            if (OutSettingsWidget *open = shownDialog())
                open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [page, row] { page->openSensorSettings(row); });
    // After the fifth opening this finds the dialog that was left open, and the checks below run
    // on it.
    OutSettingsWidget *dialog = shownDialog();
    // findChild searches by object name through all of the dialog's descendants.
    QWidget *temperature =
        dialog ? dialog->findChild<QWidget *>(QStringLiteral("TemperatureMode")) : nullptr;

    QTextStream out(stdout);
    out << "devices in file: " << DeviceCount << "\n";
    out << "output dialog shown: " << (dialog ? 1 : 0) << "\n";
    // isVisible is true only when the block and every ancestor are shown, so a hidden parent
    // section also gives 0.
    out << "temperature block shown: " << (temperature && temperature->isVisible() ? 1 : 0) << "\n";
    out.flush();
    Bench::report(QStringLiteral("output dialog open"), openings);
    // The exit code depends only on the dialog being shown, not on the temperature block.
    return dialog ? 0 : 1;
}
