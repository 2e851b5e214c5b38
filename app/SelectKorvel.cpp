/*
 * Shows a dialog that lists devices as radio buttons, each keeping its serial in a dynamic
 * property that is read back for the pick. setDevices rebuilds the list and keeps the pick by
 * serial. Every toggle reruns updateConnect, which enables Connect only while a button is checked.
 * showDevices opens a fresh list, keeps the dialog centred on the main window and follows the HID
 * signals that add or lose devices. exec goes through ModalAnswerer whenever that is active.
 */
#include "app/SelectKorvel.h"

#include "app/MainWindow.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// pick and selectedSerial match on this property, not on the button's display text.
const char SerialProperty[] = "serial";

HIDInterface *transport()
{
    Overmind *overmind = Overmind::instance();
    // Null when no Overmind exists; callers then skip the HID wiring and list refresh.
    return overmind ? overmind->hidInterface() : nullptr;
}
} // namespace

SelectKorvel::SelectKorvel(QWidget *parent) : QDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    connect(m_connect, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No buttons exist yet, so Connect starts disabled.
    updateConnect();
}

void SelectKorvel::setupUi()
{
    setObjectName(QStringLiteral("SelectKorvel"));
    resize(400, 240);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    grid->addWidget(m_label, 0, 0, 1, 3);
    m_devices = new QWidget(this);
    m_devices->setObjectName(QStringLiteral("wDevices"));
    m_deviceLayout = new QVBoxLayout(m_devices);
    m_deviceLayout->setSpacing(0);
    m_deviceLayout->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_devices, 1, 0, 1, 3);
    // The device list row takes all spare height; the spacer pushes both buttons to the right.
    grid->setRowStretch(1, 1);
    grid->addItem(new QSpacerItem(67, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 1,
                  1);
    m_connect = new QPushButton(this);
    m_connect->setObjectName(QStringLiteral("pbConnect"));
    m_connect->setMinimumSize(150, 30);
    m_connect->setIcon(QIcon(QStringLiteral(":/images/confirm.png")));
    grid->addWidget(m_connect, 2, 1, 1, 1);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    m_cancel->setMinimumSize(150, 30);
    grid->addWidget(m_cancel, 2, 2, 1, 1);
    retranslateUi();
}

void SelectKorvel::retranslateUi()
{
    setWindowTitle(tr("Multiple devices detected"));
    m_label->setText(tr("Select device:"));
    m_connect->setText(tr("Connect"));
    m_cancel->setText(tr("Cancel"));
}

QList<QRadioButton *> SelectKorvel::deviceButtons() const
{
    // exec maps an answer index onto this same list, so index and button agree.
    return m_devices->findChildren<QRadioButton *>();
}

QRadioButton *SelectKorvel::newDeviceButton(const connect_info &device)
{
    auto *button = new QRadioButton(m_devices);
    button->setText(tr("%1, serial = %2").arg(device.product, device.serial));
    button->setProperty(SerialProperty, device.serial);
    // toggled fires for the button being unchecked as well as the one being checked, so Connect
    // follows every change.
    connect(button, &QRadioButton::toggled, this, &SelectKorvel::updateConnect);
    m_deviceLayout->addWidget(button);
    return button;
}

void SelectKorvel::addDevice(const connect_info &device)
{
    QRadioButton *button = newDeviceButton(device);
    // Only the very first button of a list is checked here; later ones stay unchecked.
    if (deviceButtons().size() == 1)
        button->setChecked(true);
    updateConnect();
}

void SelectKorvel::clearDevices()
{
    const QList<QRadioButton *> buttons = deviceButtons();
    for (QRadioButton *button : buttons) {
        m_deviceLayout->removeWidget(button);
        // Deleting removes the button from m_devices' children at once, so deviceButtons finds
        // none afterwards.
        delete button;
    }
    QCoreApplication::processEvents();
    updateConnect();
}

// A list rebuilt while the user looks at it keeps the pick by serial number: a plugged or
// unplugged neighbour must not move it. A picked device that went away leaves none picked,
// so "Connect" waits for the user's choice rather than taking another device.
void SelectKorvel::setDevices(const QList<connect_info> &devices)
{
    // Both values are taken before clearDevices deletes the buttons they come from.
    const bool fresh = deviceButtons().isEmpty();
    const QString picked = selectedSerial();
    clearDevices();
    for (const connect_info &device : devices)
        newDeviceButton(device);
    // With devices A and B in a fresh list, A is picked. If the user had picked B and B is gone,
    // pick finds nothing, no button is checked and Connect stays disabled.
    if (fresh && !devices.isEmpty())
        pick(devices.first().serial);
    else
        pick(picked);
    updateConnect();
}

void SelectKorvel::pick(const QString &serial)
{
    // An empty serial means nothing was picked, so every button stays unchecked.
    if (serial.isEmpty())
        return;
    for (QRadioButton *button : deviceButtons()) {
        if (button->property(SerialProperty).toString() == serial) {
            button->setChecked(true);
            return;
        }
    }
}

void SelectKorvel::updateConnect()
{
    m_connect->setEnabled(!selectedSerial().isEmpty());
}

void SelectKorvel::showDevices(const QList<connect_info> &devices)
{
    // A new opening starts from the first device, whatever was picked the last time.
    clearDevices();
    setDevices(devices);
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->mainWindow())
        connect(overmind->mainWindow(), &MainWindow::sizeChange, this, &SelectKorvel::centre,
                Qt::UniqueConnection);
    centre();
    if (HIDInterface *hid = transport()) {
        connect(hid, &HIDInterface::findAnyDevices, this, &SelectKorvel::onDevicesFound,
                Qt::UniqueConnection);
        connect(hid, &HIDInterface::lostDeviceConnect, this, &SelectKorvel::onDeviceLost,
                Qt::UniqueConnection);
    }
}

QString SelectKorvel::selectedSerial() const
{
    for (QRadioButton *button : deviceButtons())
        if (button->isChecked())
            return button->property(SerialProperty).toString();
    return QString();
}

int SelectKorvel::exec()
{
    if (!ModalAnswerer::isActive())
        return QDialog::exec();
    const QList<QRadioButton *> buttons = deviceButtons();
    ModalAnswerer::Request request;
    request.kind = QStringLiteral("dialog");
    request.title = windowTitle();
    request.text = m_label->text();
    for (QRadioButton *button : buttons)
        request.buttons.append(button->text());
    const int answer = ModalAnswerer::answer(request);
    // For two devices, an answer of -1 or 2 cancels.
    if (answer < 0 || answer >= buttons.size()) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Checking the button makes selectedSerial return this device, as a user's click would;
    // setResult keeps result() in line with the return value.
    buttons.at(answer)->setChecked(true);
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
}

void SelectKorvel::centre()
{
    Overmind *overmind = Overmind::instance();
    QWidget *window = overmind ? overmind->mainWindow() : nullptr;
    if (!window)
        return;
    // A main window at x 100 and width 800, with a dialog 400 wide, puts the dialog at x 300.
    move(window->x() + window->width() / 2 - width() / 2,
         window->y() + window->height() / 2 - height() / 2);
}

void SelectKorvel::onDevicesFound()
{
    if (HIDInterface *hid = transport())
        setDevices(hid->deviceList());
}

void SelectKorvel::onDeviceLost(const QString &serial)
{
    // Which device went away does not matter: the dialog cancels only when no device is left.
    Q_UNUSED(serial)
    HIDInterface *hid = transport();
    if (!hid || hid->deviceList().isEmpty())
        reject();
}
