/*
 * Runs the device's channel load analysis for its own address and plots the noise levels it
 * reports on a time chart. runTest sends the start request and starts a timer that advances the
 * progress bar every 12 s; once the bar reaches its end, progressStep stops the run. Each
 * sensorRadioAnalysis answer spreads its samples evenly over the time since the previous answer,
 * keeping spikes and otherwise drawing an average. Stop, close and the timer all end the run
 * through stopTest, which sends the stop request, while a refused start only stops the window. All
 * times come from now(), which setClock can replace.
 */
#include "pages/comms/ChannelLoadAnalysis.h"

#include "app/EscapeCloses.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/PendingWrites.h"
#include "link/Protocol.h"
#include "pages/comms/RecordBytes.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cstdlib>

using namespace QtCharts;

namespace {
// 100 steps of 12 000 ms take 1 200 000 ms, which is twenty minutes.
constexpr int ProgressIntervalMs = 12000;
constexpr int ProgressEnd = 100;
// The time axis grows one minute at a time.
constexpr qint64 AxisStepMs = 60000;
// Byte offsets in an analysis answer: the mode at 0, the sample count as a word at 3, the address
// at 5 and the signed samples from 6.
constexpr int ModeByte = 0;
constexpr int CountOffset = 3;
constexpr int AddressByte = 5;
constexpr int SamplesOffset = 6;
// A sample 10 dB or more away from the interval's first sample counts as a spike.
constexpr int SpikeDb = 10;

// A function-local static, shared by every window, that is built on first use.
ChannelLoadAnalysis::Clock &clockHolder()
{
    static ChannelLoadAnalysis::Clock clock;
    return clock;
}

// Null when there is no Overmind; every caller checks, so the window also works without a link.
Protocol *protocol()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->protocol() : nullptr;
}
} // namespace

ChannelLoadAnalysis::ChannelLoadAnalysis(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    setupChart();
    // Escape stops the measurement as the title bar's Close does: modal, this window holds the
    // keyboard.
    EscapeCloses::install(this);
    m_progressTimer.setInterval(ProgressIntervalMs);
    connect(m_run, &QPushButton::clicked, this, &ChannelLoadAnalysis::runTest);
    connect(m_stop, &QPushButton::clicked, this, &ChannelLoadAnalysis::stopTest);
    // Answers reach the window only if a link exists when it is built.
    if (Protocol *link = protocol())
        connect(link, &Protocol::sensorRadioAnalysis, this,
                &ChannelLoadAnalysis::sensorRadioAnalysis);
    connect(&m_progressTimer, &QTimer::timeout, this, &ChannelLoadAnalysis::progressStep);
    // The measurement starts as soon as the window opens.
    runTest();
}

ChannelLoadAnalysis::~ChannelLoadAnalysis() = default;

void ChannelLoadAnalysis::setClock(Clock clock)
{
    clockHolder() = std::move(clock);
}

qint64 ChannelLoadAnalysis::now()
{
    const Clock &clock = clockHolder();
    // An empty std::function falls back to the system time.
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

void ChannelLoadAnalysis::setupUi()
{
    setObjectName(QStringLiteral("ChannelLoadAnalysis"));
    resize(1024, 600);
    setMinimumHeight(400);
    setWindowTitle(tr("Radio channel load analysis"));
    auto *grid = new QGridLayout(this);
    m_chartView = new QChartView(this);
    m_chartView->setObjectName(QStringLiteral("chartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    grid->addWidget(m_chartView, 0, 0, 1, 8);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setRange(0, ProgressEnd);
    m_progress->setValue(0);
    grid->addWidget(m_progress, 1, 0, 1, 8);
    m_run = new QPushButton(QIcon(QStringLiteral(":/images/rssi.png")), tr("Run"), this);
    m_run->setObjectName(QStringLiteral("pbRun"));
    m_run->setMinimumSize(120, 40);
    grid->addWidget(m_run, 2, 0);
    m_stop = new QPushButton(QIcon(QStringLiteral(":/images/stop.png")), tr("Stop"), this);
    m_stop->setObjectName(QStringLiteral("pbStop"));
    m_stop->setMinimumSize(120, 40);
    grid->addWidget(m_stop, 2, 1);
    // This window is no dialog: Return on a focused button presses it, as Space does.
    m_run->setAutoDefault(true);
    m_stop->setAutoDefault(true);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    m_gif = new QLabel(this);
    m_gif->setObjectName(QStringLiteral("lblGif"));
    m_gif->setFixedSize(40, 40);
    grid->addWidget(m_gif, 2, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    grid->addWidget(m_status, 2, 5, 1, 2);
    m_skipped = new QLabel(this);
    m_skipped->setObjectName(QStringLiteral("lblSkipped"));
    m_skipped->setMinimumWidth(60);
    grid->addWidget(m_skipped, 2, 7);
    m_movie = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);
}

void ChannelLoadAnalysis::setupChart()
{
    auto *chart = new QChart();
    chart->setTitle(windowTitle());
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    m_levelAxis = new QValueAxis(chart);
    m_levelAxis->setRange(-130, 0);
    m_levelAxis->setTickCount(13);
    m_levelAxis->setLabelFormat(QStringLiteral("%i"));
    m_timeAxis = new QDateTimeAxis(chart);
    m_timeAxis->setTickCount(10);
    m_timeAxis->setFormat(QStringLiteral("hh:mm:ss"));
    chart->addAxis(m_levelAxis, Qt::AlignLeft);
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    m_series = new QLineSeries(chart);
    m_series->setName(tr("Radio channel load analysis"));
    QPen pen(QColor(0, 170, 255));
    pen.setWidth(4);
    m_series->setPen(pen);
    chart->addSeries(m_series);
    m_series->attachAxis(m_timeAxis);
    m_series->attachAxis(m_levelAxis);
    m_chartView->setChart(chart);
    restartTimeAxis(now());
}

void ChannelLoadAnalysis::restartTimeAxis(qint64 start)
{
    // m_axisEnd is kept so that sensorRadioAnalysis can extend the axis later.
    m_axisEnd = start + AxisStepMs;
    m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(start),
                         QDateTime::fromMSecsSinceEpoch(m_axisEnd));
}

void ChannelLoadAnalysis::showStatus(const QString &text, const QString &style)
{
    m_status->setText(text);
    // An empty style keeps the previous colour, as the per-answer status does.
    if (!style.isEmpty())
        m_status->setStyleSheet(style);
}

void ChannelLoadAnalysis::runTest()
{
    m_run->setEnabled(false);
    m_stop->setEnabled(true);
    m_skipped->clear();
    showStatus(tr("Radio channel load analysis launched"), QStringLiteral("color: green"));
    const qint64 start = now();
    // A restart clears the previous run's points and its axis; on the first run the axis from
    // setupChart stays.
    if (m_series->count() > 0) {
        m_series->clear();
        restartTimeAxis(start);
    }
    // The first answer's samples span from this moment.
    m_intervalStart = start;
    m_gif->setMovie(m_movie);
    m_movie->start();
    m_progress->setValue(0);
    m_progressTimer.start();
    if (Protocol *link = protocol()) {
        // The link tells the user of a refusal; the window only stops measuring.
        PendingWrites::Sender sender;
        sender.object = this;
        sender.onRefused = [this](const WriteRefusal &) { onStartRefused(); };
        const Protocol::SenderScope scope(link, sender);
        link->rssiTestStart(LoadAnalysisMode, OwnAddress, true);
    }
}

void ChannelLoadAnalysis::stopTest()
{
    halt();
    showStatus(tr("Radio channel load analysis stopped"), QStringLiteral("color: red"));
    if (Protocol *link = protocol())
        link->rssiTestStart(LoadAnalysisMode, OwnAddress, false);
}

void ChannelLoadAnalysis::halt()
{
    m_run->setEnabled(true);
    m_stop->setEnabled(false);
    m_movie->stop();
    m_gif->clear();
    m_progressTimer.stop();
}

void ChannelLoadAnalysis::onStartRefused()
{
    // If the run has already stopped, by Stop or by closing, a late refusal changes nothing.
    if (!m_stop->isEnabled())
        return;
    // Nothing runs on the device: there is nothing to stop there.
    halt();
    showStatus(tr("Radio channel load analysis not started"), QStringLiteral("color: red"));
}

void ChannelLoadAnalysis::progressStep()
{
    const int value = m_progress->value();
    // The value goes from 0 to 100, and the tick after that stops, so a run lasts 101 ticks of 12
    // s, which is 1212 s.
    if (value < ProgressEnd) {
        m_progress->setValue(value + 1);
        return;
    }
    stopTest();
    // Set after stopTest so that it replaces the "stopped" status.
    showStatus(tr("Finished at %1")
                   .arg(QDateTime::fromMSecsSinceEpoch(now()).toString(QStringLiteral("hh:mm:ss"))),
               QStringLiteral("color: green"));
}

void ChannelLoadAnalysis::closeEvent(QCloseEvent *event)
{
    // An enabled Stop button means a run is active; the stop request keeps the device from
    // measuring after the window is gone.
    if (m_stop->isEnabled())
        stopTest();
    event->accept();
}

void ChannelLoadAnalysis::sensorRadioAnalysis(const s_rssiTestAnswer &answer)
{
    const quint8 *bytes = answer.bytes;
    // Answers in another mode, or answers arriving while nothing runs, are ignored.
    if (bytes[ModeByte] != LoadAnalysisMode || !m_stop->isEnabled())
        return;
    // An answer for another address is only reported in the side label and is not plotted.
    if (bytes[AddressByte] != OwnAddress) {
        m_skipped->setText(tr("Wrong addr = %1").arg(bytes[AddressByte]));
        return;
    }
    int count = RecordBytes::word(bytes, CountOffset);
    if (count == 0)
        return;
    if (count > MaxSamples) {
        // The record holds no more; reading on would run past it.
        logWarning(
            this,
            tr("A noise answer claims %1 samples; only %2 are read").arg(count).arg(MaxSamples));
        count = MaxSamples;
    }
    // Samples are signed bytes, so 0xB0 reads as -80.
    const auto sample = [bytes](int i) { return int(qint8(bytes[SamplesOffset + i])); };
    const qint64 start = m_intervalStart;
    const qint64 end = now();
    // Integer division: 55 samples over 11 000 ms give a step of 200 ms.
    const qint64 step = (end - start) / count;
    const int first = sample(0);
    QList<QPointF> points{QPointF(start, first)};
    bool varying = false;
    int sum = first;
    for (int i = 1; i < count; ++i) {
        const int level = sample(i);
        // For a spike, the previous sample, the spike and the next sample (if there is one) are
        // plotted at their own times; a level that is not a spike goes into the sum.
        if (std::abs(level - first) >= SpikeDb) {
            points.append(QPointF(start + (i - 1) * step, sample(i - 1)));
            points.append(QPointF(start + i * step, level));
            if (i < count - 1)
                points.append(QPointF(start + (i + 1) * step, sample(i + 1)));
            varying = true;
        } else {
            sum += level;
        }
    }
    // Without a spike, the interval is drawn from the first sample to the mean at the last
    // sample's time: -100, -102 and -98 give -300 / 3 = -100. Integer division truncates toward
    // zero.
    if (!varying)
        points.append(QPointF(start + (count - 1) * step, sum / count));
    m_series->append(points);
    // The next answer starts where this one ended.
    m_intervalStart = end;
    showStatus(tr("Noise measuring going on. Updated at %1")
                   .arg(QDateTime::fromMSecsSinceEpoch(end).toString(QStringLiteral("hh:mm:ss"))),
               QString());
    // The axis grows by one step per answer: with its end at 60 000, an answer at 65 000 moves the
    // end to 120 000, and the start stays where it was.
    if (end > m_axisEnd) {
        m_axisEnd += AxisStepMs;
        m_timeAxis->setMax(QDateTime::fromMSecsSinceEpoch(m_axisEnd));
    }
}
