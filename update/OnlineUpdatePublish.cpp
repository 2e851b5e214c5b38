// Which loaded container fits which part and device, and what the user ticks.
#include "app/DeviceTypeNames.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "update/OnlineUpdateWidget.h"
#include "update/Ui_OnlineUpdateWidget.h"

#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {
// Kinds that publishFirmwares() drops. Kinds are compared as the low byte of the container's
// device type.
const QList<int> IgnoredKinds = {0, 1, 40, 41, 42, 43, 44, 45};
// Kinds placed in the parts table, subject to acceptMainFirmware(). Any kind that is neither
// ignored nor listed here goes to the device table.
const QList<int> MainKinds = {36, 35, 8, 37, 38, 39, 46, 47, 48, 58, 61, 62, 59};
// Kinds that a part of kind 36 accepts, whatever their hardware.
const QList<int> CoreKinds = {8, 35, 36};

int segment(const QVersionNumber &version, int index)
{
    // A missing segment counts as 0, so version 1 has minor 0.
    return version.segmentCount() > index ? version.segmentAt(index) : 0;
}

bool isDefaultBrush(const QBrush &brush)
{
    return brush.style() == Qt::NoBrush;
}

QVersionNumber versionOfWord(int word)
{
    // Only the low 16 bits count, so 0x0203 gives 2.3.
    return QVersionNumber((word >> 8) & 0xFF, word & 0xFF);
}

// The container with the highest firmware version, the first of equals; -1 for none.
int newestOf(const QList<pDMIA> &containers)
{
    // The strict > keeps the first of equal versions; null entries are skipped.
    int newest = -1;
    for (int i = 0; i < containers.size(); ++i)
        if (containers.at(i) && (newest < 0 || containers.at(i)->firmwareVersion() >
                                                   containers.at(newest)->firmwareVersion()))
            newest = i;
    return newest;
}
} // namespace

QString OnlineUpdateWidget::firmwareDescription(const pDMIA &container) const
{
    // Firmware 1.5 becomes "fw 1.05 (" followed by the build date with the locale's day name and
    // the time. A hardware prefix such as "hw 2.01, " is added only when the hardware major is 1
    // or more.
    const QVersionNumber firmware = container->firmwareVersion();
    QString text =
        tr("fw %1.%2 (%3 %4)")
            .arg(segment(firmware, 0))
            .arg(segment(firmware, 1), 2, 10, QLatin1Char('0'))
            .arg(QLocale().toString(container->buildDate(), QStringLiteral("dd.MM.yyyy [dddd]")))
            .arg(container->buildTime().toString(QStringLiteral("hh:mm:ss")));
    const QVersionNumber hardware = container->hardwareVersion();
    if (segment(hardware, 0) >= 1)
        text.prepend(tr("hw %1.%2, ")
                         .arg(segment(hardware, 0))
                         .arg(segment(hardware, 1), 2, 10, QLatin1Char('0')));
    return text;
}

void OnlineUpdateWidget::publishFirmwares(const QList<pDMIA> &containers)
{
    // Containers are handled one by one in list order, so earlier ones may already occupy a row's
    // loaded slot.
    for (const pDMIA &container : containers) {
        const int kind = container->deviceType();
        if (IgnoredKinds.contains(kind))
            continue;
        if (MainKinds.contains(kind)) {
            if (acceptMainFirmware(container))
                publishMainFirmware(container);
        } else {
            publishDeviceFirmware(container);
        }
    }
    updateUpdateButtonState();
}

bool OnlineUpdateWidget::acceptMainFirmware(const pDMIA &container)
{
    // Without a controller, type is 0 and execution is 3, which falls to the else branch. That
    // shows a critical message for every main container and accepts none. Device types 47 and 48
    // decide before update-only mode and execution are looked at.
    Overmind *controller = Overmind::instance();
    const int type = controller ? controller->deviceInfo().deviceType() : 0;
    const int execution = controller ? controller->deviceInfo().execution() : 3;
    const bool updateOnly =
        controller && controller->mainWindow() && controller->mainWindow()->isUpdateOnlyMode();
    QList<int> accepted;
    if (type == 47 || type == 48)
        accepted = {39, 68, 36, 47, 48, 61, 59};
    else if (updateOnly && execution == 0)
        accepted = {8};
    else if (updateOnly && execution == 1)
        accepted = {35};
    else if (updateOnly && execution == 2)
        accepted = {36};
    else if (!updateOnly && execution == 0)
        accepted = {37, 8, 46, 58, 59};
    else if (!updateOnly && execution == 1)
        accepted = {38, 35, 62};
    else {
        MessageBoxU::critical(tr("Unknown execution."), tr("Warning"));
        return false;
    }
    return accepted.contains(container->deviceType());
}

void OnlineUpdateWidget::publishMainFirmware(const pDMIA &container)
{
    const int kind = container->deviceType();
    const QVersionNumber hardware = container->hardwareVersion();
    const QString description = firmwareDescription(container);
    int matches = 0;
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        // Base parts never receive firmware here.
        if (isBasePart(row))
            continue;
        const s_fw_info info =
            m_partsModel->item(row, TypeColumn)->data(Qt::UserRole).value<s_fw_info>();
        const int part = info.deviceType;
        const int h = info.hardwareVersion;
        // The part's hardware word packs the major in its high byte, so 0x0201 matches a container
        // with hardware 2.1.
        const bool sameHardware =
            segment(hardware, 0) == ((h >> 8) & 0xFF) && segment(hardware, 1) == (h & 0xFF);
        // A core of kind 36 takes a core image of any kind and hardware, never another part's.
        const bool match = (part == 36 && CoreKinds.contains(kind)) || (part == 47 && kind == 8) ||
                           ((part == kind || (part == 0 && kind == 59)) && sameHardware);
        if (!match)
            continue;
        ++matches;
        // A matching row becomes checkable and enabled even when its loaded slot keeps an earlier
        // container.
        QStandardItem *check = m_partsModel->item(row, CheckColumn);
        check->setFlags(check->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        for (int column = TypeColumn; column < m_partsModel->columnCount(); ++column)
            m_partsModel->item(row, column)->setEnabled(true);
        QStandardItem *loaded = m_partsModel->item(row, LoadedColumn);
        // The slot is replaced only under takesLoadedPlace(), so the shown description always
        // belongs to the stored container.
        if (!takesLoadedPlace(loaded->data(Qt::UserRole + 1).value<pDMIA>(), container))
            continue;
        loaded->setData(QVariant::fromValue(container), Qt::UserRole + 1);
        loaded->setText(description);
    }
    ui->tvMasters->viewport()->update();
    QString line;
    // The label prefix follows the container kind. A kind outside these groups can still fill rows
    // but gets no list line.
    if (kind == 8 || kind == 35 || kind == 36)
        line = tr("Core: %1");
    else if (kind == 37 || kind == 38 || kind == 39)
        line = tr("Radio: %1");
    else if (kind == 46 || kind == 47 || kind == 48)
        line = tr("Bootloader: %1");
    else if (kind == 58 || kind == 61 || kind == 62)
        line = tr("Flash: %1");
    else if (kind == 59)
        line = tr("Web: %1");
    if (line.isEmpty())
        return;
    // The list line is enabled only if some row matched. A duplicate text returns null and keeps
    // the state from its first publication.
    if (QStandardItem *item = addFirmwareLine(line.arg(description)))
        item->setEnabled(matches > 0);
}

void OnlineUpdateWidget::publishDeviceFirmware(const pDMIA &container)
{
    const QString description = firmwareDescription(container);
    int matches = 0;
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        const Sensor::SPtr sensor = sensorOfRow(row);
        // Only devices in touch are considered, and only they get the container added to their
        // row.
        if (sensor && sensor->isInTouch() && matchDeviceFirmware(row, container))
            ++matches;
    }
    ui->tvUpdate->viewport()->update();
    const int kind = container->deviceType();
    // A kind outside deviceTypeNames, or one with an empty name, gets no list line, although
    // matching rows were already updated above.
    const QString name = kind < DeviceTypeCount ? deviceTypeNames[size_t(kind)] : QString();
    if (name.isEmpty())
        return;
    if (QStandardItem *item = addFirmwareLine(name + QStringLiteral(": ") + description))
        item->setEnabled(matches > 0);
}

// One rule for the list of fitting containers and for the firmware the communicator holds.
bool OnlineUpdateWidget::deviceTakesFirmware(int deviceType, const QVersionNumber &deviceHardware,
                                             int firmwareType,
                                             const QVersionNumber &firmwareHardware,
                                             const QVersionNumber &firmwareVersion)
{
    if (deviceType != firmwareType)
        return false;
    const bool majorsEqual = segment(deviceHardware, 0) == segment(firmwareHardware, 0);
    // For type 13, hardware 2.6 stands apart. A 2.6 device takes only 2.6 firmware, and any other
    // device takes firmware with an equal major that isn't 2.6. For example, a 2.5 device takes
    // firmware hardware 2.0 but not 2.6.
    if (deviceType == 13) {
        const QVersionNumber v26(2, 6);
        const bool deviceIs26 = deviceHardware == v26;
        return deviceIs26 == (firmwareHardware == v26) && (deviceIs26 || majorsEqual);
    }
    // Type 30 from hardware 1.2 on ignores the firmware's hardware and needs firmware version 1.3
    // or later, so version 1.2 is refused.
    if (deviceType == 30 && deviceHardware >= QVersionNumber(1, 2))
        return firmwareVersion >= QVersionNumber(1, 3);
    return majorsEqual;
}

bool OnlineUpdateWidget::matchDeviceFirmware(int row, const pDMIA &container)
{
    const Sensor::SPtr sensor = sensorOfRow(row);
    if (!sensor)
        return false;
    const bool fits =
        deviceTakesFirmware(sensor->type(), sensor->hardwareVersion(), container->deviceType(),
                            container->hardwareVersion(), container->firmwareVersion());
    if (!fits)
        return false;
    QStandardItem *check = m_deviceModel->item(row, DeviceColumn);
    // A locked row stays uncheckable, but its other cells are still enabled.
    if (m_deviceModel->item(row, StateColumn)->text() != tr("Locked"))
        check->setFlags(check->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // The cells from HwColumn to StateColumn take the check cell's flags plus enabled.
    for (int column = HwColumn; column <= StateColumn; ++column)
        m_deviceModel->item(row, column)->setFlags(check->flags() | Qt::ItemIsEnabled);
    QStandardItem *loaded = m_deviceModel->item(row, LoadedColumn);
    loaded->setEnabled(true);
    // The loaded cell keeps two parallel lists with equal indices: containers under UserRole + 1
    // and their descriptions under UserRole. The shown text selects the entry in use.
    QList<pDMIA> containers = loaded->data(Qt::UserRole + 1).value<QList<pDMIA>>();
    QStringList texts = loaded->data(Qt::UserRole).toStringList();
    // lastIndexOf() finds the latest of equal descriptions. An empty or unknown text gives no held
    // container, so the new container takes the slot.
    const int chosen = texts.lastIndexOf(loaded->text());
    const pDMIA held = chosen >= 0 && chosen < containers.size() ? containers.at(chosen) : pDMIA();
    // Every fitting container is offered in the row, even when it doesn't become the shown one.
    containers.append(container);
    texts.append(firmwareDescription(container));
    loaded->setData(QVariant::fromValue(containers), Qt::UserRole + 1);
    loaded->setData(texts, Qt::UserRole);
    if (takesLoadedPlace(held, container))
        loaded->setText(texts.last());
    return true;
}

// Versions of different kinds say nothing of each other: a row keeps the kind it took first,
// so what it runs is the image it was given for its part.
bool OnlineUpdateWidget::takesLoadedPlace(const pDMIA &held, const pDMIA &later)
{
    // An empty slot takes any container. Otherwise only a strictly newer version of the same kind
    // replaces it, so among equal versions the first one stays.
    return !held || (held->deviceType() == later->deviceType() &&
                     later->firmwareVersion() > held->firmwareVersion());
}

QStandardItem *OnlineUpdateWidget::addFirmwareLine(const QString &text)
{
    // Each text gets a trailing newline and is stored in m_publishedTexts in the same order as the
    // list rows, which onOnlyCompatible() relies on.
    const QString key = text + QLatin1Char('\n');
    if (m_publishedTexts.contains(key))
        return nullptr;
    m_publishedTexts.append(key);
    auto *item = new QStandardItem(key);
    m_firmwareListModel->appendRow(item);
    return item;
}

// ---- selection ----

void OnlineUpdateWidget::itemChanged(QStandardItem *item, QStandardItemModel *model)
{
    // Only changes in the check column matter. The model that changed decides which view makes the
    // row current.
    if (!item || item->column() != CheckColumn)
        return;
    QTableView *view = model == m_partsModel ? ui->tvMasters : ui->tvUpdate;
    view->setCurrentIndex(item->index());
    updateUpdateButtonState();
}

void OnlineUpdateWidget::onItemChanged(QStandardItem *item)
{
    itemChanged(item, m_deviceModel);
}

void OnlineUpdateWidget::onMasterItemChanged(QStandardItem *item)
{
    itemChanged(item, m_partsModel);
}

void OnlineUpdateWidget::updateUpdateButtonState()
{
    bool anyEnabled = false;
    bool anyChecked = false;
    // A disabled view is skipped entirely. Returning on the first checked box ends only that
    // view's scan, and the enabled boxes seen before it have already set anyEnabled.
    const auto scan = [&](QTableView *view, QStandardItemModel *model) {
        if (!view->isEnabled())
            return;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStandardItem *check = model->item(row, CheckColumn);
            if (!check || !check->isEnabled())
                continue;
            anyEnabled = true;
            if (check->checkState() == Qt::Checked) {
                anyChecked = true;
                return;
            }
        }
    };
    scan(ui->tvMasters, m_partsModel);
    scan(ui->tvUpdate, m_deviceModel);
    // Update needs at least one checked box, while the selection buttons need any enabled one.
    ui->pbUpdate->setEnabled(anyChecked);
    for (QPushButton *button : {ui->pbSelectAll, ui->pbDeselectAll, ui->pbOnlyDeprecated})
        button->setEnabled(anyEnabled);
}

void OnlineUpdateWidget::onSelectAll()
{
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        QStandardItem *check = m_deviceModel->item(row, DeviceColumn);
        // Disabled check items, such as those of locked devices, are left unchecked.
        if (check->isEnabled())
            check->setCheckState(Qt::Checked);
    }
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        QStandardItem *check = m_partsModel->item(row, CheckColumn);
        if (check && check->isEnabled() && !isBasePart(row))
            check->setCheckState(Qt::Checked);
    }
}

void OnlineUpdateWidget::onDeselectAll()
{
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        QStandardItem *check = m_deviceModel->item(row, DeviceColumn);
        check->setCheckState(Qt::Unchecked);
        // Each check item is unchecked, then enabled if its background has a brush set.
        if (!isDefaultBrush(check->background()))
            check->setEnabled(true);
    }
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        QStandardItem *check = m_partsModel->item(row, CheckColumn);
        if (!check || isBasePart(row))
            continue;
        check->setCheckState(Qt::Unchecked);
        if (!isDefaultBrush(check->background()))
            check->setEnabled(true);
    }
}

void OnlineUpdateWidget::onOnlyDeprecated()
{
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        QStandardItem *check = m_deviceModel->item(row, DeviceColumn);
        const Sensor::SPtr sensor = sensorOfRow(row);
        if (!check->isEnabled() || !sensor || !sensor->isInTouch())
            continue;
        QStandardItem *loaded = m_deviceModel->item(row, LoadedColumn);
        const auto containers = loaded->data(Qt::UserRole + 1).value<QList<pDMIA>>();
        const QStringList texts = loaded->data(Qt::UserRole).toStringList();
        // The device is updated to the newest container, the one that made it out of date.
        const int newest = newestOf(containers);
        const bool outdated =
            newest >= 0 && containers.at(newest)->firmwareVersion() > sensor->firmwareVersion();
        // The loaded text switches to the newest container, so the update runs that one. Texts and
        // containers share indices.
        if (outdated && newest < texts.size())
            loaded->setText(texts.at(newest));
        check->setCheckState(outdated ? Qt::Checked : Qt::Unchecked);
    }
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        // A parts row is ticked when its loaded container's firmware is newer than the word in the
        // version column. The word 0x0104 reads as 1.4, so 1.5 is ticked and 1.4 isn't. Rows
        // without a loaded container or check item keep their state.
        const pDMIA container =
            m_partsModel->item(row, LoadedColumn)->data(Qt::UserRole + 1).value<pDMIA>();
        QStandardItem *check = m_partsModel->item(row, CheckColumn);
        if (!container || !check)
            continue;
        const int word = m_partsModel->item(row, VersionColumn)->data(Qt::UserRole + 1).toInt();
        check->setCheckState(container->firmwareVersion() > versionOfWord(word) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
}

void OnlineUpdateWidget::onOnlyCompatible(bool checked)
{
    // Rows are bounded by both the list model and m_publishedTexts. When checked, disabled lines,
    // which matched no row, are hidden; unchecking shows them all again.
    for (int row = 0; row < m_firmwareListModel->rowCount() && row < m_publishedTexts.size();
         ++row) {
        const bool hide = checked && !m_firmwareListModel->item(row)->isEnabled();
        ui->lvFirmwares->setRowHidden(row, hide);
    }
}
