#include "pages/radio/SelectRetranslator.h"

#include "app/EscapeCloses.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/radio/DeviceListWatch.h"
#include "radio/DeviceTypes.h"
#include "radio/PartitionModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

SelectRetranslator::SelectRetranslator(quint16 sensorId, QWidget *parent)
    : QWidget(parent), m_sensorId(sensorId)
{
    // The device the window was opened for: a device enrolled into its slot meanwhile is
    // another one, and the write gate refuses a choice sent for this one.
    if (Overmind *overmind = Overmind::instance())
        if (PartitionModel *partitions = overmind->partitionModel())
            m_device = partitions->sensor(sensorId);

    setObjectName(QStringLiteral("SetRetranslatorForDeviceWidget"));
    setWindowTitle(tr("Set retranslator for device"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    resize(400, 300);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(tr("Select a repeater from the list"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0, 1, 3);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    grid->addWidget(m_list, 1, 0, 1, 3);
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("pbOk"));
    ok->setMinimumSize(120, 30);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    cancel->setMinimumSize(120, 30);
    // This window is no dialog: Return on a focused button presses it, as Space does.
    ok->setAutoDefault(true);
    cancel->setAutoDefault(true);
    grid->setColumnStretch(0, 1);
    grid->addWidget(ok, 2, 1);
    grid->addWidget(cancel, 2, 2);

    fillTargets();
    connect(new DeviceListWatch(this), &DeviceListWatch::changed, this,
            &SelectRetranslator::fillTargets);

    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &SelectRetranslator::pbOkClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &SelectRetranslator::pbOkClicked);
    // Enter on a row chooses it as a double click does; Escape leaves as Cancel does.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        new QShortcut(QKeySequence(key), m_list, this, &SelectRetranslator::pbOkClicked,
                      Qt::WidgetShortcut);
    EscapeCloses::install(this);
}

// The repeaters listed now; the row the user chose stays chosen while its device is listed.
void SelectRetranslator::fillTargets()
{
    const int row = m_list->currentRow();
    const bool chosen = m_list->currentItem() && m_list->currentItem()->isSelected();
    const int kept = chosen && row >= 0 && row < m_targets.size() ? int(m_targets.at(row)) : -1;
    m_list->clear();
    m_targets.clear();
    m_list->addItem(tr("Reset priority"));
    m_targets.append(ResetPriority);
    m_list->addItem(tr("0. Korvel GSMR"));
    m_targets.append(Communicator);
    Overmind *overmind = Overmind::instance();
    if (PartitionModel *partitions = overmind ? overmind->partitionModel() : nullptr) {
        for (const Sensor::SPtr &device : partitions->sensors()) {
            if (!device || !isRepeaterType(device->type()) || device->id() == m_sensorId)
                continue;
            m_list->addItem(device->displayName());
            m_targets.append(device->id());
        }
    }
    const int again = kept < 0 ? -1 : m_targets.indexOf(quint16(kept));
    if (again >= 0)
        m_list->setCurrentRow(again);
}

void SelectRetranslator::pbOkClicked()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_targets.size() || !m_list->currentItem() ||
        !m_list->currentItem()->isSelected())
        return;
    Overmind *overmind = Overmind::instance();
    if (Protocol *link = overmind ? overmind->protocol() : nullptr)
        send(link, m_targets.at(row));
    close();
}

// Sent for the window's own device object, so the gate tells it apart from a newcomer.
void SelectRetranslator::send(Protocol *link, quint16 target)
{
    if (!m_device) {
        link->setRetranslatorForSensor(m_sensorId, target);
        return;
    }
    const Protocol::SenderScope scope = m_device->refusalsComeHere();
    link->setRetranslatorForSensor(m_sensorId, target);
}
