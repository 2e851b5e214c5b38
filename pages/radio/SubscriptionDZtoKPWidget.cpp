/*
 * Builds a check box for each detector offered by the partition model, and for a loop of the water
 * zone type, and maps each box to one bit of a 16-byte mask held by a valve controller device.
 * m_ids and m_boxes stay parallel by index. A RecordBinding with one Flags field over the mask
 * reads the held mask, shows it in the boxes, composes the boxes back into a mask and writes it to
 * the device. Device-list changes rebuild the boxes, and device data updates go to the binding's
 * follow. Without a device the given mask is shown and nothing is written.
 */
#include "pages/radio/SubscriptionDZtoKPWidget.h"

#include "app/EditRights.h"
#include "app/EscapeCloses.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "pages/radio/DeviceListWatch.h"
#include "radio/PartitionModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <cstring>

namespace {
// Exactly these three type codes count as offered detectors.
bool isLeakDetector(int type)
{
    return type == 29 || type == 53 || type == 55;
}

constexpr quint16 WaterZone = 6;
constexpr int MaskSize = 16;

// Bit id % 8 of byte id / 8: id 10 is byte 1, bit mask 0x04. There is no bounds check; ids
// reaching here stay below 128, as addDetector and writeMask's loop keep them.
bool isSet(const QByteArray &mask, int id)
{
    return quint8(mask.at(id / 8)) & (1u << (id % 8));
}

void put(QByteArray &mask, int id, bool on)
{
    const auto bit = quint8(1u << (id % 8));
    const auto byte = quint8(mask.at(id / 8));
    mask[id / 8] = char(on ? byte | bit : byte & ~bit);
}
} // namespace

// The given mask is cut or zero-padded to exactly MaskSize bytes, so heldMask always gives 16
// bytes.
SubscriptionDZtoKPWidget::SubscriptionDZtoKPWidget(Sensor::SPtr device, const QByteArray &mask,
                                                   QWidget *parent)
    : QWidget(parent), m_device(std::move(device)),
      m_mask(mask.left(MaskSize).leftJustified(MaskSize, '\0'))
{
    setObjectName(QStringLiteral("SubscriptionDZtoKPWidget"));
    setWindowTitle(tr("Select the DZ for crane control"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    resize(400, 300);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_list = new QGridLayout(contents);
    m_list->setObjectName(QStringLiteral("gridLayout_2"));
    m_list->setAlignment(Qt::AlignTop);
    scroll->setWidget(contents);
    grid->addWidget(scroll, 0, 0, 1, 3);
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("pbOk"));
    ok->setMinimumWidth(120);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    cancel->setMinimumWidth(120);
    grid->setColumnStretch(0, 1);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    EditRights::markChanging(ok);
    // This window is no dialog: Return on a focused button presses it, as Space does.
    ok->setAutoDefault(true);
    cancel->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &SubscriptionDZtoKPWidget::acceptUsedSensors);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Escape leaves the window as its close button does: nothing written.
    EscapeCloses::install(this);

    // The boxes exist before the binding's first showHeld, so it checks them.
    for (const auto &detector : offeredDetectors())
        addDetector(detector.first, detector.second);
    connect(new DeviceListWatch(this), &DeviceListWatch::changed, this,
            &SubscriptionDZtoKPWidget::followDetectors);
    RecordBinding::Surface surface;
    surface.held = [this] { return heldMask(); };
    surface.show = [this](const QByteArray &mask) { showMask(mask); };
    surface.compose = [this](const QByteArray &mask) { return composeMask(mask); };
    surface.write = [this](const QByteArray &mask) { return writeMask(mask); };
    // One Flags field over the whole mask weighs each bit on its own, so only boxes the user
    // toggled count as the user's.
    m_binding = new RecordBinding(this, RecordFields{{0, MaskSize, RecordFields::Flags}}, surface);
    m_binding->showHeld();
    if (m_device)
        connect(m_device.get(), &Sensor::dataUpdated, m_binding, &RecordBinding::follow);
}

QByteArray SubscriptionDZtoKPWidget::heldMask() const
{
    if (!m_device)
        return m_mask;
    // Reads MaskSize bytes straight from the device's settings.
    return QByteArray(
        reinterpret_cast<const char *>(
            m_device->settingsData()->settings.privateSettings.valveController.leakSensorMask),
        MaskSize);
}

void SubscriptionDZtoKPWidget::showMask(const QByteArray &mask)
{
    // Ids without a box are not shown.
    for (int i = 0; i < m_ids.size(); ++i)
        m_boxes.at(i)->setChecked(isSet(mask, m_ids.at(i)));
}

QByteArray SubscriptionDZtoKPWidget::composeMask(QByteArray mask) const
{
    // Bits with no box keep what the given mask holds.
    for (int i = 0; i < m_ids.size(); ++i)
        put(mask, m_ids.at(i), m_boxes.at(i)->isChecked());
    return mask;
}

// A detector no longer offered (deleted, or no more a leak detector) loses its bit.
bool SubscriptionDZtoKPWidget::writeMask(QByteArray mask)
{
    // Without a device, or with a mask of another size, nothing is written and false is returned.
    if (!m_device || mask.size() != MaskSize)
        return false;
    // Every bit whose id has no box is cleared before writing.
    for (int id = 0; id < 8 * MaskSize; ++id)
        if (!m_ids.contains(id))
            put(mask, id, false);
    quint8 bits[MaskSize];
    std::memcpy(bits, mask.constData(), MaskSize);
    return m_device->writeAsked([this, &bits] { m_device->setLeakSensorMask(bits); });
}

QList<std::pair<int, QString>> SubscriptionDZtoKPWidget::offeredDetectors() const
{
    QList<std::pair<int, QString>> offered;
    Overmind *overmind = Overmind::instance();
    PartitionModel *partitions = overmind ? overmind->partitionModel() : nullptr;
    // With no Overmind instance or partition model, nothing is offered.
    if (!partitions)
        return offered;
    for (const Sensor::SPtr &detector : partitions->sensors())
        if (detector && isLeakDetector(detector->type()))
            offered.append({detector->id(), detector->displayName()});
    const Sensor::SPtr loop = partitions->loop();
    // The loop takes LoopBit only when its zone type equals WaterZone.
    if (loop && loop->zoneType() == WaterZone)
        offered.append({LoopBit, loop->displayName()});
    return offered;
}

void SubscriptionDZtoKPWidget::followDetectors()
{
    const QList<std::pair<int, QString>> offered = offeredDetectors();
    QList<int> offeredIds;
    for (const auto &detector : offered)
        offeredIds << detector.first;
    // Walking backwards keeps the lower, unvisited indexes in place when index i is removed.
    for (int i = m_ids.size() - 1; i >= 0; --i) {
        const int at = offeredIds.indexOf(m_ids.at(i));
        if (at >= 0) {
            m_boxes.at(i)->setText(offered.at(at).second);
            continue;
        }
        delete m_boxes.takeAt(i);
        m_ids.removeAt(i);
    }
    // New boxes take the device's held mask, not what the user composed.
    const QByteArray held = heldMask();
    for (const auto &detector : offered) {
        if (m_ids.contains(detector.first))
            continue;
        addDetector(detector.first, detector.second);
        // addDetector refuses ids outside 0 to 127 and duplicates, so the last box is set only
        // when this id was added.
        if (m_ids.contains(detector.first))
            m_boxes.last()->setChecked(isSet(held, detector.first));
    }
}

void SubscriptionDZtoKPWidget::addDetector(int id, const QString &name)
{
    if (id < 0 || id >= 128 || m_ids.contains(id))
        return;
    auto *box = new QCheckBox(name, m_list->parentWidget());
    box->setObjectName(QStringLiteral("cbDetector%1").arg(id));
    // Rows of deleted detectors stay empty: a new one goes below the last.
    m_list->addWidget(box, m_boxes.isEmpty() ? 0 : m_list->rowCount(), 0);
    m_ids.append(id);
    m_boxes.append(box);
}

// The boxes the user ticked or cleared over the mask the device holds now.
void SubscriptionDZtoKPWidget::acceptUsedSensors()
{
    // Saving runs through the binding set up in the constructor, whose write surface is writeMask;
    // the window closes whatever that returns.
    m_binding->save();
    close();
}
