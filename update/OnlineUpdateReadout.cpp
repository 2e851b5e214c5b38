// The versions of the communicator's firmware parts and of the radio-device firmware it holds.
#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "update/OnlineUpdateWidget.h"
#include "update/Ui_OnlineUpdateWidget.h"
#include "update/UpdateManager.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>

namespace {
// One link of the readout chain: the id passed to readFirmwareVersion, the text logged when that
// part's version arrives, and the untranslated name that is later passed through tr to label the
// table row.
struct PartStep
{
    quint16 id;
    const char *trace;
    const char *name;
};

// A lookup table for stepFor only; the order of the entries does not set the order of the readout,
// which the switch in onFwVersionUpdated decides.
const PartStep PartSteps[] = {
    {15, "Main firmware", QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Core")},
    {17, "Radio firmware", QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Radio")},
    {23, "Web firmware", QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Web")},
    {14, "Base main firmware", QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Core base")},
    {11, "Base radio firmware", QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Radio base")},
    {16, "Bootloader firmware", QT_TRANSLATE_NOOP("OnlineUpdateWidget", "Bootloader")},
};

// Linear search by id. It returns nullptr for an id missing from the table, and onFwVersionUpdated
// then drops the report without touching any row.
const PartStep *stepFor(quint16 id)
{
    for (const PartStep &step : PartSteps)
        if (step.id == id)
            return &step;
    return nullptr;
}

// Reads a fixed-size text field that may not end in a zero byte. Counting stops at the first zero
// or after size bytes, whichever comes first, so "AB\0CD" with size 5 gives "AB", and a field that
// fills all size bytes is taken whole without reading past it.
QString fieldText(const quint8 *bytes, int size)
{
    int length = 0;
    while (length < size && bytes[length])
        ++length;
    return QString::fromLatin1(reinterpret_cast<const char *>(bytes), length);
}

// Compares the first four description bytes with the upper-case marker; lowerToo also accepts the
// lower-case one. Part readouts pass true, while the held-firmware check passes false and accepts
// only the upper-case marker.
bool hasMagic(const s_fw_info &info, bool lowerToo)
{
    const QByteArray magic(reinterpret_cast<const char *>(info.description), 4);
    return magic == "DMIA" || (lowerToo && magic == "dmia");
}

QString dayText(const QDateTime &time)
{
    return QLocale().toString(time.date(), QStringLiteral("dd.MM.yyyy [dddd]"));
}
} // namespace

// The request is dropped without notice when there is no controller or protocol, and the readout
// chain then stops at this part.
void OnlineUpdateWidget::requestVersion(quint16 id)
{
    Overmind *controller = Overmind::instance();
    if (controller && controller->protocol())
        controller->protocol()->readFirmwareVersion(id, 255);
}

// Each answered part requests the next one, so a single request for 15 walks 15, 17, 23, 14, 11
// and, only when the execution is 3, 16. For device type 47 the chain ends after 17. Id 13 is the
// held-firmware report and is handled only once an update manager exists.
void OnlineUpdateWidget::onFwVersionUpdated(quint16 id, const s_fw_info &info)
{
    logTrace(this, QStringLiteral("Firmware info received, id: %1").arg(id));
    if (id == 13) {
        if (m_updateManager)
            handleLoadedFirmware(info);
        return;
    }
    const PartStep *step = stepFor(id);
    if (!step)
        return;
    logTrace(this, QLatin1String(step->trace));
    const QString name = tr(step->name);
    updatePartRow(id, info, name);
    // Runs after updatePartRow, so the row lookup finds the row and the result is judged against
    // the version just read.
    markPartResult(info, name);
    Overmind *controller = Overmind::instance();
    // Without a controller both values are 0, so the 23 step is taken and the 16 step is skipped.
    const int deviceType = controller ? controller->deviceInfo().deviceType() : 0;
    const int execution = controller ? controller->deviceInfo().execution() : 0;
    switch (id) {
    case 15:
        requestVersion(17);
        break;
    case 17:
        if (deviceType != 47)
            requestVersion(23);
        break;
    case 23:
        requestVersion(14);
        break;
    case 14:
        requestVersion(11);
        break;
    case 11:
        if (execution == 3)
            requestVersion(16);
        break;
    default:
        break;
    }
}

void OnlineUpdateWidget::handleLoadedFirmware(const s_fw_info &info)
{
    m_loadedFirmwareInfo = info;
    // Read before stop(), because stopping clears isActive and would lose whether finishTransfer
    // was waiting for this report.
    const bool awaited = m_heldReadout.isActive();
    m_heldReadout.stop();
    Overmind *controller = Overmind::instance();
    const bool updating = controller && controller->isUpdating();
    // The device type must index deviceTypeNames below. A rejected report also empties the stored
    // info, so searchNext finds no fit.
    if (!hasMagic(info, false) || info.deviceType >= DeviceTypeCount) {
        forgetHeldFirmware();
        if (updating)
            send(tr("Firmware not loaded"));
        if (awaited)
            failHeldFirmware();
        return;
    }
    m_updateManager->setLoadedFirmware(info);
    // The major version is in the high byte and the minor in the low byte, padded to two digits:
    // 0x0205 gives "2.05".
    const QString version = QStringLiteral("%1.%2")
                                .arg(info.version >> 8)
                                .arg(info.version & 0xFF, 2, 10, QLatin1Char('0'));
    QString text = tr("%1 - %2").arg(deviceTypeNames[info.deviceType], version);
    // buildTime counts seconds since the epoch. The bracketed build time is added only when the
    // conversion gives a valid time.
    const QDateTime built = QDateTime::fromSecsSinceEpoch(info.buildTime);
    if (built.isValid())
        text += QStringLiteral(" (%1)").arg(
            QLocale().toString(built, QStringLiteral("dd.MM.yyyy [dddd] hh:mm")));
    ui->lblLoadedFirm->setText(text);
    // swVer holds the bare version, which onUpdateStatus copies into a device's firmware column
    // after a successful update.
    ui->lblLoadedFirm->setProperty("swVer", version);
    // The held firmware asked for after an upload decides the next step; with nothing left to
    // start the update ends. A report nobody awaits (the device repeating itself) moves nothing:
    // the device already running would be sent its update again.
    if (updating && awaited)
        onUpdateFinished();
}

void OnlineUpdateWidget::forgetHeldFirmware()
{
    m_loadedFirmwareInfo = s_fw_info{};
    ui->lblLoadedFirm->setText(tr("No information"));
    ui->lblLoadedFirm->setProperty("swVer", QVariant());
}

// After the upload the communicator holds no firmware a radio device takes, or says nothing of
// it in time: the device loaded for is not updated, and nothing more is started.
void OnlineUpdateWidget::failHeldFirmware()
{
    m_heldReadout.stop();
    if (m_updateManager)
        m_updateManager->endRoad();
    // collectSelectedDevices returns at most one device, so the first entry is the device this
    // upload was made for.
    const QList<Sensor::SPtr> devices = collectSelectedDevices();
    const Sensor::SPtr device = devices.isEmpty() ? Sensor::SPtr() : devices.first();
    logError(this, QStringLiteral("No firmware for radio devices reported after the upload"));
    if (device)
        onUpdateStatus(device->id(), UpdateManager::Failed);
    endUpdate();
    setStatus(tr("Korvel-GSM did not report the firmware loaded into it: the update of %1 failed")
                  .arg(device ? device->displayName() : QString()));
}

// Matches rows by their shown, translated name and returns -1 when no row has that name.
int OnlineUpdateWidget::partRow(const QString &name) const
{
    for (int row = 0; row < m_partsModel->rowCount(); ++row)
        if (partName(row) == name)
            return row;
    return -1;
}

// Builds the five cells of a part row. A row whose name lacks the translated "base" gets an
// unchecked box that is only selectable; a base row keeps a bare cell with default flags and no
// check state.
int OnlineUpdateWidget::addPartRow(const QString &name, const s_fw_info &info)
{
    QList<QStandardItem *> items;
    auto *check = new QStandardItem();
    if (!name.contains(tr("base"))) {
        check->setCheckState(Qt::Unchecked);
        check->setFlags(Qt::ItemIsSelectable);
    }
    auto *type = new QStandardItem(name);
    // The first report is kept on the type cell, and completePartInfo may replace it only when it
    // lacks a marker.
    type->setData(QVariant::fromValue(info), Qt::UserRole);
    auto *version = new QStandardItem(tr("No information"));
    auto *build = new QStandardItem(QString::number(info.word64 & 0xFFFF));
    auto *loaded = new QStandardItem();
    items << check << type << version << build << loaded;
    for (QStandardItem *item : {type, version, build, loaded})
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Core is always inserted at the top, which startNextMainPart relies on when it reads row 0 as
    // the Core tick; other parts are appended in the order they arrive.
    const int row = name == tr("Core") ? 0 : m_partsModel->rowCount();
    m_partsModel->insertRow(row, items);
    return row;
}

// A row keeps the part it took first; one made from a refused read took none, and takes the
// first the part reports, or no container would ever match it.
void OnlineUpdateWidget::completePartInfo(int row, const s_fw_info &info)
{
    QStandardItem *type = m_partsModel->item(row, TypeColumn);
    if (hasMagic(info, true) && !hasMagic(type->data(Qt::UserRole).value<s_fw_info>(), true))
        type->setData(QVariant::fromValue(info), Qt::UserRole);
}

void OnlineUpdateWidget::updatePartRow(quint16 id, const s_fw_info &info, const QString &name)
{
    int row = partRow(name);
    if (row < 0)
        row = addPartRow(name, info);
    else
        completePartInfo(row, info);
    QStandardItem *version = m_partsModel->item(row, VersionColumn);
    // A report with neither marker leaves the row at "No information" and the build cell
    // untouched. It rereads the same id after a second while m_readoutRetries lasts. The retry
    // hangs on m_pendingSteps, so replacing that object cancels it. The chain still moves on in
    // onFwVersionUpdated.
    if (!hasMagic(info, true)) {
        version->setText(tr("No information"));
        logWarning(this, QStringLiteral("Broken"));
        if (m_readoutRetries > 0) {
            --m_readoutRetries;
            QTimer::singleShot(1000, m_pendingSteps, [this, id] { requestVersion(id); });
        }
        return;
    }
    // The raw version is stored even when it is 0.
    version->setData(int(info.version), Qt::UserRole + 1);
    if (info.version == 0) {
        version->setText(tr("No information"));
        logWarning(this, QStringLiteral("Broken"));
    } else {
        QString date;
        // These ids carry their build date as text inside the description; the others use the
        // buildTime seconds.
        if (id == 14 || id == 15 || id == 16 || id == 17) {
            date = buildDateText(info);
        } else {
            const QDateTime built = QDateTime::fromSecsSinceEpoch(info.buildTime);
            date = tr("%1 %2").arg(dayText(built), built.time().toString(Qt::TextDate));
        }
        // A part without a build date shows its version alone, not empty brackets.
        const QString shown = fwVersionText(info);
        version->setText(date.trimmed().isEmpty() ? shown
                                                  : QStringLiteral("%1 (%2)").arg(shown, date));
    }
    m_partsModel->item(row, BuildColumn)->setText(QString::number(info.word64 & 0xFFFF));
    logTrace(this, QStringLiteral("Firmware read"));
}

void OnlineUpdateWidget::markPartResult(const s_fw_info &info, const QString &name)
{
    // Only rows whose type cell is disabled are judged; an enabled row is left uncoloured.
    const int row = partRow(name);
    if (row < 0 || m_partsModel->item(row, TypeColumn)->isEnabled())
        return;
    // The part took its image when it now reports the image's version; the row itself has
    // just been given the version read, so it tells nothing.
    const QStandardItem *loaded = m_partsModel->item(row, LoadedColumn);
    const pDMIA installed = loaded ? loaded->data(Qt::UserRole + 1).value<pDMIA>() : pDMIA();
    if (installed && installed == m_currentFirmware && isRunning())
        return; // still being put in place
    // Taken only when a container is attached, the report has a marker, and the major.minor from
    // the packed version equals the container's version. Any other outcome paints every cell of
    // the row as failed.
    const bool took =
        installed && hasMagic(info, true) &&
        QVersionNumber(info.version >> 8, info.version & 0xFF) == installed->firmwareVersion();
    for (int column = 0; column < m_partsModel->columnCount(); ++column)
        if (QStandardItem *item = m_partsModel->item(row, column))
            item->setBackground(took ? SucceededColor : FailedColor);
}

// Uses the same packing as handleLoadedFirmware: 0x0A03 gives "10.03".
QString OnlineUpdateWidget::fwVersionText(const s_fw_info &info)
{
    return QStringLiteral("%1.%2")
        .arg(info.version >> 8)
        .arg(info.version & 0xFF, 2, 10, QLatin1Char('0'));
}

QString OnlineUpdateWidget::buildDateText(const s_fw_info &info) const
{
    // Parsed with an English locale because the month is an English abbreviation; it is shown
    // again in the current locale.
    const QLocale english(QStringLiteral("en_EN"));
    // The date text is at offset 28 and is at most 14 bytes; the time is at offset 42 and is at
    // most 16 bytes.
    QString dateText = fieldText(info.description + 28, 14);
    // A one-digit day comes padded with a space, so the double space becomes a space and a zero,
    // which lets the day match "dd".
    dateText.replace(QStringLiteral("  "), QStringLiteral(" 0"));
    const QDate date = english.toDate(dateText, QStringLiteral("MMM dd yyyy"));
    const QTime time =
        english.toTime(fieldText(info.description + 42, 16), QStringLiteral("hh:mm:ss"));
    // A date or time that fails to parse prints as empty text, which leaves a lone space that
    // updatePartRow trims away to show the version alone.
    return tr("%1 %2").arg(QLocale().toString(date, QStringLiteral("dd.MM.yyyy [dddd]")),
                           time.toString(Qt::TextDate));
}

void OnlineUpdateWidget::showDeviceInfo()
{
    Overmind *controller = Overmind::instance();
    // In viewing mode the labels keep whatever they showed before.
    if (!controller || controller->isViewingMode())
        return;
    const DeviceInfo &info = controller->deviceInfo();
    // Types 47 and 48 also set the HID payload to 59, and uploadReportCount uses that payload to
    // count the reports of an upload.
    if (info.deviceType() == 47 || info.deviceType() == 48) {
        ui->lblType->setText(tr("Korvel LTE"));
        if (controller->hidInterface())
            controller->hidInterface()->setPayloadSize(59);
    } else {
        ui->lblType->setText(tr("Korvel GSM"));
    }
    const int hardware = info.hardwareVersion();
    ui->lblVersion->setText(tr("Version: <b>%1.%2</b>")
                                .arg((hardware >> 8) & 0xFF, 16)
                                .arg(hardware & 0xFF, 2, 16, QLatin1Char('0')));
    ui->lblExecution->setText(tr("Execution: <b>%1</b>").arg(info.execution()));
    ui->lblModification->setText(tr("Modification: <b>%1</b>").arg(info.modification()));
}
