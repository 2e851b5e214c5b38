#include "support/RadioSession.h"

#include "app/DeviceInfo.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimPartitions.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {
constexpr int Timeout = 60000;
constexpr int LoginTimeout = 120000;
// The update page reads the firmware parts once the settings are in, one part after the
// other from the core on.
constexpr quint16 FirstPart = 15;
} // namespace

RadioSession::RadioSession(bool realisticRadio)
{
    if (realisticRadio)
        SimRadioConfiguration::install(sim.communicator());
    startUp.begin({});
    m_headers = std::make_unique<FirmwareHeaderWatch>(
        overmind()->protocol(), overmind()->hidInterface(), sim.communicator());
}

RadioSession::~RadioSession()
{
    untranslated.verifyNone();
}

Ui_MainWindow *RadioSession::ui()
{
    return window()->form();
}

bool RadioSession::logIn()
{
    window()->show();
    // A question nobody answered would hold the login up until the test timed out.
    std::unique_ptr<ModalRecorder> defaults;
    if (!ModalAnswerer::isActive())
        defaults = std::make_unique<ModalRecorder>();
    if (!waitForLoginDialog())
        return false;
    QSignalSpy ready(overmind(), &Overmind::ready);
    enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
    if (QTest::qWaitFor([&ready] { return ready.count() > 0; }, LoginTimeout))
        return true;
    qWarning("the device was not ready after the login");
    return false;
}

bool RadioSession::logInAndLoad()
{
    const int readouts = m_headers->asked(FirstPart);
    return logIn() && QTest::qWaitFor(
                          [this, readouts] {
                              return overmind()->isSettingsLoaded() && partsReadOut(readouts);
                          },
                          Timeout);
}

// The readout follows the settings and starts again when it is slow: over before the test
// sends anything, so that the test meets only the commands and rows of its own steps.
bool RadioSession::partsReadOut(int readoutsBefore)
{
    return m_headers->asked(FirstPart) > readoutsBefore && m_headers->settled();
}

bool RadioSession::waitForLoginDialog()
{
    if (QTest::qWaitFor(
            [this] { return overmind()->loginWidget() && overmind()->loginWidget()->isVisible(); },
            Timeout))
        return true;
    qWarning() << "no login dialog; devices found:"
               << overmind()->hidInterface()->deviceList().size()
               << "window title:" << window()->windowTitle();
    return false;
}

void RadioSession::enterCredentials(const QString &login, const QString &password)
{
    LoginWidget *dialog = overmind()->loginWidget();
    dialog->findChild<QLineEdit *>("leLogin")->setText(login);
    dialog->findChild<QLineEdit *>("lePassword")->setText(password);
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbLogin"), Qt::LeftButton);
}

// Keep-alives sent before may still be on their way through the transport: counting them would
// end the wait early. This one is told apart by its identifier; the link keeps the order.
bool RadioSession::settle()
{
    static quint16 lastMark = 0;
    const quint16 mark = ++lastMark == 0 ? ++lastMark : lastMark;
    // The device answers in order: once the program has the answer to this keep-alive (or
    // its refusal), it has everything the device sent before taking it.
    bool answered = false;
    const QMetaObject::Connection heard =
        QObject::connect(overmind()->hidInterface(), &HIDInterface::messageReceived,
                         [&answered, mark](const QByteArray &message) {
                             answered = answered || answersKeepAlive(message, mark);
                         });
    const auto forget = qScopeGuard([heard] { QObject::disconnect(heard); });
    overmind()->protocol()->sendToDevice(_SendRequestExtendLogout, mark);
    const bool reached = QTest::qWaitFor(
        [this, mark] {
            const QList<QByteArray> sent = device().commandsOf(_SendRequestExtendLogout);
            return std::any_of(sent.cbegin(), sent.cend(), [mark](const QByteArray &command) {
                return command.size() >= 3 &&
                       qFromLittleEndian<quint16>(command.constData() + 1) == mark;
            });
        },
        Timeout);
    if (!reached || !device().answersItself(_SendRequestExtendLogout))
        return reached;
    return QTest::qWaitFor([&answered] { return answered; }, Timeout);
}

bool RadioSession::disarmTakenPartitions()
{
    PartitionModel *partitions = overmind()->partitionModel();
    if (!partitions)
        return false;
    SimPartitions *keypad = SimPartitions::attach(device());
    for (int slot = 0; slot < overmind()->deviceInfo().partitionCount(); ++slot) {
        const Partition *partition = partitions->partition(uchar(slot));
        if (partition && DeviceInfo::isPartitionTaken(partition->state()))
            keypad->armFromKeypad(slot, false);
    }
    return QTest::qWaitFor([this] { return overmind()->lockRefusal().isEmpty(); }, Timeout);
}

bool RadioSession::answersKeepAlive(const QByteArray &message, quint16 mark)
{
    constexpr quint8 Refusal = 0xF0;
    if (message.size() >= 3 && quint8(message.at(0)) == _SendRequestExtendLogout)
        return qFromLittleEndian<quint16>(message.constData() + 1) == mark;
    return message.size() >= 9 && quint8(message.at(0)) == Refusal &&
           quint8(message.at(3)) == _SendRequestExtendLogout &&
           qFromLittleEndian<quint16>(message.constData() + 7) == mark;
}

void RadioSession::clickTab(QWidget *page)
{
    QTabBar *bar = ui()->twMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(ui()->twMain->indexOf(page)).center());
}

PartitionWidget *RadioSession::page(int index)
{
    return qobject_cast<PartitionWidget *>(window()->partitionPages().value(index + 1));
}

PartitionWidget *RadioSession::showPage(int index)
{
    window()->form()->twMain->setCurrentWidget(window()->form()->tabPartitions);
    // Through the all-devices button, which alone hides the page shown at first.
    if (PartitionWidget *all = page(-1))
        all->button()->setChecked(true);
    PartitionWidget *shown = page(index);
    if (shown && shown->button())
        shown->button()->setChecked(true);
    QCoreApplication::processEvents();
    // The view lays its cards out again a moment after a resize; now, for the pictures.
    if (shown)
        shown->sensorView()->doItemsLayout();
    return shown;
}

PartitionWidget *RadioSession::clickDevice(int partition, quint16 id)
{
    window()->form()->twMain->setCurrentWidget(window()->form()->tabPartitions);
    for (QWidget *widget : window()->partitionPages()) {
        auto *page = qobject_cast<PartitionWidget *>(widget);
        if (!page || !page->partition() || page->partition()->index() != partition)
            continue;
        if (page->button())
            QTest::mouseClick(page->button(), Qt::LeftButton);
        if (!QTest::qWaitFor([page] { return page->isVisible(); }, Timeout))
            return nullptr;
        const Sensor::SPtr device = overmind()->partitionModel()->sensor(id);
        const QModelIndex index = page->sensorModel()->indexOf(device.get());
        SensorListView *cards = page->sensorView();
        // The press may open a question that outlasts the page: no release on a page gone.
        const QPointer<PartitionWidget> alive(page);
        const QPoint at = cardCentre(cards, index);
        QTest::mousePress(cards->viewport(), Qt::LeftButton, {}, at);
        if (alive)
            QTest::mouseRelease(cards->viewport(), Qt::LeftButton, {}, at);
        return alive.data();
    }
    return nullptr;
}

SensorPropertiesWidget *RadioSession::pickDevice(int partition, quint16 id)
{
    PartitionWidget *page = clickDevice(partition, id);
    if (!page)
        return nullptr;
    const Sensor::SPtr device = overmind()->partitionModel()->sensor(id);
    SensorPropertiesWidget *view = page->propertiesView();
    if (!QTest::qWaitFor([view, device] { return view->sensor() == device; }, Timeout))
        return nullptr;
    return view;
}

QList<QByteArray> RadioSession::payloadsOf(quint8 operation, quint16 id)
{
    QList<QByteArray> found;
    for (const QByteArray &command : device().commandsOf(operation))
        if (command.size() >= 3 &&
            quint16(quint8(command.at(1)) | quint8(command.at(2)) << 8) == id)
            found << command.mid(3);
    return found;
}

QPoint RadioSession::cardCentre(SensorListView *cards, const QModelIndex &index)
{
    cards->scrollTo(index);
    return cards->visualRect(index).center();
}

void RadioSession::openCard(SensorListView *cards, const QModelIndex &index)
{
    const QPoint centre = cardCentre(cards, index);
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(cards->viewport(), Qt::LeftButton, {}, centre);
}
