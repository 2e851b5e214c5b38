/*
 * Builds and drives the form for one direction of the communicator: a name field, three channel
 * forms for the main channel and its two reserves, a partition list and an event tree, with Save
 * and Reset below. setSettings binds a DirectionSettings object and shows its current record
 * through showSettings. While m_binding is set, control changes are not written back; after that,
 * edits to the name, partitions and events go straight into the settings' current record, and an
 * EditWatch reports each edit to the settings. Save runs checkWritable and then hands the record
 * to the settings to store, while showBeforeSave shows the form again after a refusal. The event
 * tree and partition list are rebuilt on each type announcement and relabelled as partition data
 * arrives.
 */
#include "pages/reporting/DirectionSettingsWidget.h"

#include "app/ContentAwareLineEdit.h"
#include "app/DeviceInfo.h"
#include "app/EditRights.h"
#include "app/EditWatch.h"
#include "app/EventNames.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/SessionQuestion.h"
#include "app/ShownTextValidator.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"
#include "pages/reporting/ChannelSettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/EventSupportTables.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/SensorEventText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
// Each event item keeps its bit number, and each partition row its row, under this role. The tree
// sorts children by text, so a child's position is not its code, and findItem has to look the code
// up here.
constexpr int CodeRole = Qt::UserRole;
// Style for the event tree's header while the filter can be edited; DisabledHeader greys it out to
// match disabled lists.
const char *const EnabledHeader =
    "QHeaderView::section { background-color:white;border: 0px solid #000000;}";
const char *const DisabledHeader =
    "QHeaderView::section { background-color:#f0f0f0;border: 0px solid #f0f0f0;}";

// When above zero, availableScreenWidth returns this value instead of measuring the screens. It is
// shared by every instance in the file and is set through setAvailableScreenWidth.
int screenWidthOverride = 0;
// Receivers the device holds for all its directions together.
constexpr int DeviceReceivers = 4;

// May return null when no controller exists, so every caller here checks the pointer before using
// it.
Overmind *overmind()
{
    return Overmind::instance();
}

// Picks the name function for the group. Any group number not matched, the out group included,
// falls to the output-mode names; the code is narrowed to the width that group's function takes.
QString eventText(int group, int code)
{
    switch (group) {
    case EventSupportTables::PartitionGroup:
        return partitionEventName(quint16(code));
    case EventSupportTables::ZoneGroup:
        return sensorEventText(quint16(code));
    case EventSupportTables::PowerGroup:
        return powerEventName(quint16(code));
    case EventSupportTables::SystemGroup:
        return systemEventName(quint8(code));
    default:
        return outputControlModeName(quint8(code));
    }
}

// Returns the filter field of the group, widened to 64 bits so every group is handled alike; any
// unmatched group reads outEvents.
quint64 groupMask(const eventFilter_t &filter, int group)
{
    switch (group) {
    case EventSupportTables::PartitionGroup:
        return filter.partitionEvents;
    case EventSupportTables::ZoneGroup:
        return filter.zoneEvents;
    case EventSupportTables::PowerGroup:
        return filter.powerEvents;
    case EventSupportTables::SystemGroup:
        return filter.systemEvents;
    default:
        return filter.outEvents;
    }
}

// Sets or clears one bit in the group's field and stores it back narrowed to that field's width
// (32 bits for power and system, 16 for out), so a bit beyond the width is dropped. Example: out
// group, bit 3, on: the mask gains 8 and is stored as a 16-bit value. Callers pass codes below
// EventSupportTables::bitCount(group).
void setGroupBit(eventFilter_t &filter, int group, int bit, bool on)
{
    const quint64 one = quint64(1) << bit;
    const quint64 mask = on ? (groupMask(filter, group) | one) : (groupMask(filter, group) & ~one);
    switch (group) {
    case EventSupportTables::PartitionGroup:
        filter.partitionEvents = mask;
        break;
    case EventSupportTables::ZoneGroup:
        filter.zoneEvents = mask;
        break;
    case EventSupportTables::PowerGroup:
        filter.powerEvents = quint32(mask);
        break;
    case EventSupportTables::SystemGroup:
        filter.systemEvents = quint32(mask);
        break;
    default:
        filter.outEvents = quint16(mask);
        break;
    }
}

// Built once on first use. It allows digits, Latin and Cyrillic letters, the number sign,
// underscore, space and the listed punctuation, 0 to 63 characters in all, matching the field's
// maximum length; checkName separately limits the UTF-8 length the record can hold.
const QString &namePattern()
{
    static const QString pattern =
        QStringLiteral("^[0-9a-zA-Zа-яА-ЯёЁ№_ "
                       "~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\/\\-]{0,%1}$")
            .arg(63);
    return pattern;
}
} // namespace

// buildWidgets has to run first, because every connection below uses the controls it creates.
DirectionSettingsWidget::DirectionSettingsWidget(QWidget *parent) : QWidget(parent)
{
    buildWidgets();
    if (Overmind *controller = overmind())
        connect(controller, &Overmind::setKorvelType, this, &DirectionSettingsWidget::onInitWidget);
    connect(m_twEvents, &QTreeWidget::itemChanged, this, &DirectionSettingsWidget::filterChanged);
    connect(m_lwPartitions, &QListWidget::itemChanged, this,
            &DirectionSettingsWidget::partitionsChanged);
    connect(m_pbSave, &QPushButton::clicked, this, &DirectionSettingsWidget::saveSettings);
    // The type chain: the main form's type enables reserve 1, reserve 1's type enables reserve 2,
    // and reserve 2's type only changes which events show.
    connect(m_channelForms[0], &ChannelSettingsWidget::typeChanged, this,
            &DirectionSettingsWidget::gsmChannelTypeChanged);
    connect(m_channelForms[1], &ChannelSettingsWidget::typeChanged, this,
            &DirectionSettingsWidget::gsmReserve1ChannelTypeChanged);
    connect(m_channelForms[2], &ChannelSettingsWidget::typeChanged, this,
            &DirectionSettingsWidget::updateEventItems);
    // When any form's IP-type rows change, the other two forms refresh theirs, so receiver choices
    // across the three channels stay in step.
    connect(m_channelForms[0], &ChannelSettingsWidget::blockDC09Items, this,
            &DirectionSettingsWidget::onBlockDC09ItemsInBothReserves);
    connect(m_channelForms[1], &ChannelSettingsWidget::blockDC09Items, this,
            &DirectionSettingsWidget::onBlockDC09ItemsInOtherReserves);
    connect(m_channelForms[2], &ChannelSettingsWidget::blockDC09Items, this, [this] {
        m_channelForms[0]->updateIpTypeRows();
        m_channelForms[1]->updateIpTypeRows();
    });
    connect(m_pbSettings, &QPushButton::toggled, this, &DirectionSettingsWidget::onSettingsToggled);
    connect(m_pbEvents, &QPushButton::toggled, this, &DirectionSettingsWidget::onEventsToggled);
    connect(m_pbReset, &QPushButton::clicked, this, &DirectionSettingsWidget::onReset);
    // The main channel's type can always be chosen; the reserves are enabled by the chain above as
    // types are shown.
    m_channelForms[0]->setTypeEnabled(true);
    ShownTextValidator::attach(
        m_leDirName, new QRegularExpressionValidator(exactExpression(namePattern()), this));
    m_leDirName->setChecker([this](const QString &text) { return checkName(text); });
    // On a narrow screen only one of the two panels is shown at a time, and events start hidden.
    // Unchecking the toggle runs onEventsToggled, which is already connected.
    m_narrowScreen = availableScreenWidth() < NarrowScreenWidth;
    if (m_narrowScreen)
        m_pbEvents->setChecked(false);
}

DirectionSettingsWidget::~DirectionSettingsWidget() = default;

// Returns the narrowest available width among all screens, or 0 if there are none, which counts as
// narrow. Example: screens of 1920 and 1366 give 1366.
int DirectionSettingsWidget::availableScreenWidth()
{
    if (screenWidthOverride > 0)
        return screenWidthOverride;
    int narrowest = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const int width = screen->availableGeometry().width();
        narrowest = narrowest == 0 ? width : qMin(narrowest, width);
    }
    return narrowest;
}

// Only forms built afterwards see the new width, because the constructor reads it once. A value of
// 0 or below returns to measuring the screens.
void DirectionSettingsWidget::setAvailableScreenWidth(int width)
{
    screenWidthOverride = width;
}

// Lays out three grid rows: name and panel toggles, then the channel tabs beside the partition and
// event lists, then Save, Reset and the message label.
void DirectionSettingsWidget::buildWidgets()
{
    setObjectName(QStringLiteral("DirectionSettingsWidget"));
    setWindowTitle(tr("Direction settings"));
    resize(1022, 500);
    auto *grid = new QGridLayout(this);

    auto *topLine = new QWidget(this);
    m_topLine = topLine;
    topLine->setObjectName(QStringLiteral("topLine"));
    // The name above the two toggles: in one row they are wider than a laptop's window leaves
    // beside the directions.
    auto *top = new QGridLayout(topLine);
    top->setSpacing(6);
    top->setContentsMargins(0, 0, 0, 0);
    auto *nameLabel = new QLabel(tr("Direction name:"), topLine);
    nameLabel->setObjectName(QStringLiteral("labDirName"));
    m_leDirName = new ContentAwareLineEdit(topLine);
    m_leDirName->setObjectName(QStringLiteral("leDirName"));
    m_leDirName->setMinimumSize(100, 30);
    // The limit counts characters, while the record keeps 63 bytes; checkName cuts the UTF-8
    // length further.
    m_leDirName->setMaxLength(63);
    // Both toggles start checked with the open-eye icon, so both panels are visible until the user
    // or a narrow screen hides one.
    auto toggle = [topLine](const QString &name, const QString &text, int width) {
        auto *button =
            new QPushButton(QIcon(QStringLiteral(":/images/eye_open.png")), text, topLine);
        button->setObjectName(name);
        button->setMinimumSize(width, 30);
        button->setCheckable(true);
        button->setChecked(true);
        button->setFlat(true);
        return button;
    };
    m_pbSettings = toggle(QStringLiteral("pbSettings"), tr("Settings"), 120);
    m_pbEvents = toggle(QStringLiteral("pbEvents"), tr("Partitions and events"), 200);
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(m_leDirName, 0, 1, 1, 2);
    top->addWidget(m_pbSettings, 1, 0);
    top->addWidget(m_pbEvents, 1, 1);
    grid->addWidget(topLine, 0, 0);

    auto *mid = new QWidget(this);
    m_body = mid;
    mid->setObjectName(QStringLiteral("mid"));
    auto *middle = new QHBoxLayout(mid);
    middle->setContentsMargins(0, 6, 0, 6);
    m_twSettings = new QTabWidget(mid);
    m_twSettings->setObjectName(QStringLiteral("twSettings"));
    m_twSettings->setMinimumWidth(410);
    // With the Maximum policy the tabs never grow past their size hint, so any spare width goes to
    // the two lists.
    m_twSettings->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    const QStringList tabNames{QStringLiteral("tabMain"), QStringLiteral("tabReserve1"),
                               QStringLiteral("tabReserve2")};
    const QStringList formNames{QStringLiteral("mainTab"), QStringLiteral("reserve1Tab"),
                                QStringLiteral("reserve2Tab")};
    const QStringList titles{tr("Main"), tr("Reserve 1"), tr("Reserve 2")};
    // Form i shows channel i of the settings: 0 is the main channel, 1 and 2 the reserves. The
    // same index is used in showSettings and checkWritable.
    for (int i = 0; i < 3; ++i) {
        auto *tab = new QWidget(m_twSettings);
        tab->setObjectName(tabNames.at(i));
        auto *column = new QVBoxLayout(tab);
        m_channelForms[i] = new ChannelSettingsWidget(tab);
        m_channelForms[i]->setObjectName(formNames.at(i));
        column->addWidget(m_channelForms[i]);
        column->addStretch(1);
        m_twSettings->addTab(tab, titles.at(i));
    }
    m_gbPartitions = new QGroupBox(tr("Partitions"), mid);
    m_gbPartitions->setObjectName(QStringLiteral("gbPartitions"));
    m_lwPartitions = new QListWidget(m_gbPartitions);
    m_lwPartitions->setObjectName(QStringLiteral("lwPartitions"));
    m_lwPartitions->setMinimumWidth(200);
    m_lwPartitions->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(m_gbPartitions))->addWidget(m_lwPartitions);
    m_gbEventList = new QGroupBox(tr("Events that would be sent through this Notifier"), mid);
    m_gbEventList->setObjectName(QStringLiteral("gbEventList"));
    m_twEvents = new QTreeWidget(m_gbEventList);
    m_twEvents->setObjectName(QStringLiteral("twEvents"));
    m_twEvents->setMinimumWidth(380);
    m_twEvents->setColumnCount(1);
    m_twEvents->setHeaderLabels({tr("New Column")});
    (new QVBoxLayout(m_gbEventList))->addWidget(m_twEvents);
    // Room the screen has to spare goes to the lists, so partition names show whole.
    middle->addWidget(m_twSettings, 0, Qt::AlignLeft);
    middle->addWidget(m_gbPartitions, 1);
    middle->addWidget(m_gbEventList, 1);
    grid->addWidget(mid, 1, 0);

    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("bottomLine"));
    bottom->setSpacing(9);
    m_pbSave = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_pbSave->setObjectName(QStringLiteral("pbSaveSettings"));
    EditRights::markChanging(m_pbSave);
    m_pbSave->setMinimumSize(200, 30);
    m_pbReset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_pbReset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_pbReset);
    m_pbReset->setMinimumSize(200, 30);
    m_lblMessage = new QLabel(this);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setMargin(6);
    m_lblMessage->setWordWrap(true);
    bottom->addWidget(m_pbSave);
    bottom->addWidget(m_pbReset);
    bottom->addWidget(m_lblMessage);
    bottom->addStretch(1);
    grid->addLayout(bottom, 2, 0);
    setTabOrder(m_leDirName, m_pbSettings);
    setTabOrder(m_pbSettings, m_pbEvents);
    setTabOrder(m_pbEvents, m_twSettings);
    setTabOrder(m_twSettings, m_lwPartitions);
    setTabOrder(m_lwPartitions, m_twEvents);
    setTabOrder(m_twEvents, m_pbSave);
    setTabOrder(m_pbSave, m_pbReset);
}

// Returns null for an index outside 0 to 2.
ChannelSettingsWidget *DirectionSettingsWidget::channelForm(int i) const
{
    return i >= 0 && i < 3 ? m_channelForms[i] : nullptr;
}

void DirectionSettingsWidget::updateIpTypeRows()
{
    for (ChannelSettingsWidget *form : m_channelForms)
        form->updateIpTypeRows();
}

// Puts the cursor in the name field each time the form is shown.
void DirectionSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_leDirName->setFocus();
}

// Returns 0 without a controller, which leaves the partition list empty.
int DirectionSettingsWidget::partitionCount() const
{
    Overmind *controller = overmind();
    return controller ? controller->deviceInfo().partitionCount() : 0;
}

void DirectionSettingsWidget::onInitWidget()
{
    Overmind *controller = overmind();
    // The two connections are made only once; the trees are still rebuilt on every call, because
    // the partition count can differ from one device to the next.
    if (controller && !m_initConnected) {
        // The type is announced at every login: connect once.
        m_initConnected = true;
        connect(controller, &Overmind::ready, this, &DirectionSettingsWidget::onReadyLoading);
        // Clears the pointer on disconnect so no handler here uses settings that are no longer
        // current.
        connect(controller, &Overmind::disconnected, this, [this] { m_settings = nullptr; });
    }
    createEventFilter();
}

// Signals are blocked while the tree and list are built, so filling them writes nothing into the
// settings' filter.
void DirectionSettingsWidget::createEventFilter()
{
    const QSignalBlocker blocker(m_twEvents);
    m_twEvents->clear();
    const QStringList groups{tr("Partition events"), tr("Sensor events"), tr("Power"),
                             tr("System events"), tr("Out events")};
    for (int group = 0; group < EventSupportTables::GroupCount; ++group) {
        auto *top = new QTreeWidgetItem(m_twEvents, {groups.at(group)});
        // With auto-tristate the group box shows the state of its children, and setting the box
        // sets every child.
        top->setFlags(top->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        top->setCheckState(0, Qt::Checked);
        for (int code = 0; code < EventSupportTables::bitCount(group); ++code) {
            auto *child = new QTreeWidgetItem(top, {eventText(group, code)});
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Checked);
            child->setData(0, CodeRole, code);
        }
        // Sorting by text is why CodeRole, not the child's position, identifies the event.
        top->sortChildren(0, Qt::AscendingOrder);
    }
    m_twEvents->clearSelection();
    const QSignalBlocker listBlocker(m_lwPartitions);
    m_lwPartitions->clear();
    // One row per partition, all labelled as loading until onReadyLoading names them. Row 0 later
    // stands for executive devices.
    for (int row = 0; row < partitionCount(); ++row) {
        auto *item = new QListWidgetItem(tr("Loading..."), m_lwPartitions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(CodeRole, row);
    }
}

// Searches the group's children for the code; returns null if the group or the code is absent.
QTreeWidgetItem *DirectionSettingsWidget::findItem(int group, int code) const
{
    QTreeWidgetItem *top = m_twEvents->topLevelItem(group);
    if (!top)
        return nullptr;
    for (int i = 0; i < top->childCount(); ++i)
        if (top->child(i)->data(0, CodeRole).toInt() == code)
            return top->child(i);
    return nullptr;
}

// Without bound settings nothing counts as supported, so updateEventItems hides every event.
bool DirectionSettingsWidget::isSupported(int group, int code) const
{
    return m_settings && m_settings->isEventSupported(group, code);
}

void DirectionSettingsWidget::setFilterEnabled(bool enabled)
{
    m_lwPartitions->setEnabled(enabled);
    m_twEvents->setEnabled(enabled);
    m_twEvents->header()->setStyleSheet(QLatin1String(enabled ? EnabledHeader : DisabledHeader));
}

// Puts the settings' current direction into the controls.
void DirectionSettingsWidget::showSettings(DirectionSettings *settings, bool following)
{
    // Shows the read state first, so a direction that is unread hides its controls before they are
    // filled.
    const quint8 index = settings->currentIndex();
    showReadState();
    // A record arriving for the direction being edited keeps the name the user typed; any
    // other name shown is the record's, which fits it.
    const bool sameName = following && m_leDirName->text() == settings->currentName();
    // Clearing the flag here drops an earlier verdict on a typed name that is no longer shown.
    if (!sameName)
        m_nameFits = true;
    // Save stores into a viewed file as well, so it is there in viewing mode too.
    updateSaveButton();
    // The reset is the device's command: a viewed file has nothing to reset it with.
    m_pbReset->setEnabled(!(overmind() && overmind()->isViewingMode()));
    // The receivers this direction holds are counted first: the channel forms offer a receiver
    // by the count of all directions as shown.
    int ipChannels = 0;
    // Counts this direction's channels that send to a receiver and stores the count under its
    // index before the forms are set, because setChannel offers receivers by that table.
    for (int i = 0; i < 3; ++i) {
        const ChannelSettings *channel = settings->channel(i);
        if (channel && sendsToReceiver(channel->type()))
            ++ipChannels;
    }
    if (Overmind *controller = overmind())
        controller->ipChannelCounts()[index] = ipChannels;
    for (int i = 0; i < 3; ++i) {
        ChannelSettings *channel = settings->channel(i);
        // A channel form shows a receiver's defaults for a channel of another type itself.
        m_channelForms[i]->setChannel(index, channel, following);
        // A reserve behind a channel that is off, or shown off behind another, shows off.
        if (i > 0 && channel && settings->channel(i - 1))
            m_channelForms[i]->showTypeEnabled(
                !DirectionSettings::isBehindChannelOff(settings->currentRecord(), i));
    }
    {
        // Blocks the name field's signals, so putting the record's name in is not taken as typing.
        const QSignalBlocker blocker(m_leDirName);
        m_leDirName->setText(settings->currentName());
    }
    const int count = partitionCount();
    const quint32 partitions = settings->eventFilter().partitions;
    // Maps filter bits to rows: bits 1 to count-1 go to the same row, and bit count goes to row 0.
    // Bit 0 is never shown, and bits from 32 up are skipped. Example: 4 partitions, so bits 1, 2
    // and 3 map to rows 1 to 3 and bit 4 to row 0, the same mapping partitionsChanged writes back.
    for (int bit = 1; bit <= count && bit < 32; ++bit) {
        QListWidgetItem *row = m_lwPartitions->item(bit == count ? 0 : bit);
        if (row)
            row->setCheckState(partitions & (1u << bit) ? Qt::Checked : Qt::Unchecked);
    }
    for (int group = 0; group < EventSupportTables::GroupCount; ++group)
        loadGroup(group, groupMask(settings->eventFilter(), group));
    // The main channel decides whether the filter can be edited and which events show. Without a
    // main channel the previous state is left as it is.
    if (ChannelSettings *main = settings->channel(0)) {
        const auto type = channelGSMType_t(main->type());
        const bool on = type != ChannelDisabled;
        setFilterEnabled(on);
        updateEventItems(type);
    }
}

void DirectionSettingsWidget::setSettings(DirectionSettings *settings)
{
    logTrace(this, QStringLiteral("Channel settings updated"));
    m_settings = settings;
    if (settings) {
        // UniqueConnection keeps repeated binding of the same settings from doubling these
        // handlers.
        connect(settings, &DirectionSettings::resetUnanswered, this,
                &DirectionSettingsWidget::onResetUnanswered, Qt::UniqueConnection);
        // Any direction arriving may take the name typed here or give it up.
        connect(settings, &DirectionSettings::settingsUpdated, this,
                &DirectionSettingsWidget::updateSaveButton, Qt::UniqueConnection);
    }
    // With no settings the lists are greyed out and nothing else is shown; handlers that check
    // m_settings then do nothing.
    if (!settings) {
        m_lwPartitions->setEnabled(false);
        m_twEvents->setEnabled(false);
        m_twEvents->header()->setStyleSheet(QLatin1String(DisabledHeader));
        m_twEvents->clearSelection();
        logWarning(this, QStringLiteral("Channel settings is nullptr"));
        return;
    }
    {
        // Binding shows the record: nothing the forms do on the way is the user's change.
        const QScopedValueRollback<bool> binding(m_binding, true);
        // A record arriving for the direction being edited leaves what the user is typing as
        // typed; any other shows the record afresh.
        // What the record shows is taken before the typing is put back over it: a text the
        // user left unfinished, taken as a value on its way back, is the user's, as Save
        // writes it.
        if (m_edits && settings->isFollowing()) {
            m_edits->keepTyping([this, settings] {
                showSettings(settings, true);
                settings->rememberShown();
            });
            settings->noteEdits();
        } else {
            if (m_edits)
                m_edits->forgetTyping();
            showSettings(settings, false);
            settings->rememberShown();
        }
    }
    // Each edit is noted as it is made, so a field changed and set back stays the user's.
    if (!m_edits) {
        m_edits = new EditWatch(this, [this] {
            if (m_settings)
                m_settings->noteEdits();
        });
        connect(m_edits, &EditWatch::typingBegins, this, [this] {
            if (m_settings)
                m_settings->typingBegins();
        });
        connect(m_edits, &EditWatch::typingGivenBack, this, [this] {
            if (m_settings)
                m_settings->typingGivenBack();
        });
    }
    m_edits->watchNewControls();
}

// Two passes: first every item whose bit is set is checked, and any visible item whose bit is
// clear is noted. Then every item whose bit is clear is set to a shared state. Example: bits 0 and
// 2 set, item 1 visible, item 3 hidden: item 1 is clear, so items 1 and 3 are unchecked. If item 1
// were hidden too, both would be checked.
void DirectionSettingsWidget::loadGroup(int group, quint64 mask)
{
    const int count = EventSupportTables::bitCount(group);
    bool anySet = false;
    bool visibleClear = false;
    for (int code = 0; code < count; ++code) {
        QTreeWidgetItem *item = findItem(group, code);
        if (!item)
            continue;
        if (mask & (quint64(1) << code)) {
            item->setCheckState(0, Qt::Checked);
            anySet = true;
        } else if (!item->isHidden()) {
            visibleClear = true;
        }
    }
    // Hidden items follow the group: checked exactly when every visible one is.
    const bool hiddenChecked = anySet && !visibleClear;
    for (int code = 0; code < count; ++code) {
        QTreeWidgetItem *item = findItem(group, code);
        // This also unchecks visible clear items, since any one of them forces hiddenChecked
        // false. The check changes reach filterChanged, which writes nothing while binding.
        if (item && !(mask & (quint64(1) << code)))
            item->setCheckState(0, hiddenChecked ? Qt::Checked : Qt::Unchecked);
    }
}

// Only a child's change is written, as one bit of its group. The group box is then brought in line
// with its visible children.
void DirectionSettingsWidget::filterChanged(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!m_settings || !item || !item->parent())
        return;
    QTreeWidgetItem *top = item->parent();
    // A hidden event only follows its group on screen (the group's box sets every child);
    // its stored bit stays as the device holds it.
    if (!m_binding && !item->isHidden()) {
        const int group = m_twEvents->indexOfTopLevelItem(top);
        const int code = item->data(0, CodeRole).toInt();
        eventFilter_t filter = m_settings->eventFilter();
        setGroupBit(filter, group, code, item->checkState(0) == Qt::Checked);
        m_settings->setEventFilter(filter);
    }
    int visible = 0;
    int checked = 0;
    for (int i = 0; i < top->childCount(); ++i) {
        if (top->child(i)->isHidden())
            continue;
        ++visible;
        checked += top->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
    }
    // All visible children checked, or none visible, checks the box, and its auto-tristate then
    // checks the hidden children too. None checked unchecks it; a mix is left to the tristate
    // display.
    if (visible == 0 || checked == visible)
        top->setCheckState(0, Qt::Checked);
    else if (checked == 0)
        top->setCheckState(0, Qt::Unchecked);
}

// Row 0 is written to bit partitionCount() and other rows to their own bit, matching showSettings.
// Example: 8 partitions, so row 0 sets bit 8 and row 3 sets bit 3. Bits of 32 and above are
// ignored, because the mask is 32 bits wide.
void DirectionSettingsWidget::partitionsChanged(QListWidgetItem *item)
{
    if (!m_settings || !item || m_binding)
        return;
    const int row = m_lwPartitions->row(item);
    const int bit = row == 0 ? partitionCount() : row;
    if (bit >= 32)
        return;
    eventFilter_t filter = m_settings->eventFilter();
    if (item->checkState() == Qt::Checked)
        filter.partitions |= 1u << bit;
    else
        filter.partitions &= ~(1u << bit);
    m_settings->setEventFilter(filter);
}

void DirectionSettingsWidget::updateEventItems(channelGSMType_t type)
{
    // With the channel off the event tree keeps the items it last showed. Support itself comes
    // from the settings, not from this type.
    if (type == ChannelDisabled)
        return;
    for (int group = 0; group < EventSupportTables::GroupCount; ++group) {
        QTreeWidgetItem *top = m_twEvents->topLevelItem(group);
        for (int code = 0; code < EventSupportTables::bitCount(group); ++code) {
            QTreeWidgetItem *item = findItem(group, code);
            if (!item)
                continue;
            if (isSupported(group, code)) {
                // The item is shown under binding so the check set here is not written back as an
                // edit.
                if (item->isHidden() && m_settings) {
                    // Coming into view, an event shows its stored bit, not the group it followed.
                    const QScopedValueRollback<bool> binding(m_binding, true);
                    const bool set =
                        groupMask(m_settings->eventFilter(), group) & (quint64(1) << code);
                    item->setHidden(false);
                    item->setCheckState(0, set ? Qt::Checked : Qt::Unchecked);
                }
                item->setHidden(false);
                continue;
            }
            // An unsupported event is hidden and follows its group box: checked only when the box
            // is fully checked, unchecked when the box is partial or clear.
            item->setHidden(true);
            item->setCheckState(0, top->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void DirectionSettingsWidget::gsmChannelTypeChanged(channelGSMType_t type)
{
    // Turning the main channel off greys out the filter and blocks reserve 1's type choice.
    const bool on = type != ChannelDisabled;
    // While binding, the next form still shows the previous direction.
    if (!m_binding)
        m_channelForms[1]->setTypeEnabled(on);
    setFilterEnabled(on);
    updateEventItems(type);
}

void DirectionSettingsWidget::gsmReserve1ChannelTypeChanged(channelGSMType_t type)
{
    updateEventItems(type);
    // Reserve 2 can take a type only while reserve 1's type index is not 0.
    if (!m_binding)
        m_channelForms[2]->setTypeEnabled(m_channelForms[1]->typeIndex() != 0);
}

// Main form's change: both reserves refresh their IP-type rows.
void DirectionSettingsWidget::onBlockDC09ItemsInBothReserves()
{
    m_channelForms[1]->updateIpTypeRows();
    m_channelForms[2]->updateIpTypeRows();
}

// Reserve 1's change: the main form and reserve 2 refresh theirs.
void DirectionSettingsWidget::onBlockDC09ItemsInOtherReserves()
{
    m_channelForms[0]->updateIpTypeRows();
    m_channelForms[2]->updateIpTypeRows();
}

// Checks a typed name against the record's byte limit; the limit may cut the field's own text. A
// name that fits goes to the settings, taken from the field when it checks its own text so a cut
// is kept. Returns whether it fits and updates Save.
bool DirectionSettingsWidget::checkName(const QString &typed)
{
    const bool own = typed == m_leDirName->text();
    m_nameFits = Overmind::limitUtf8Length(typed, m_leDirName);
    // The limit takes back letters the record cannot hold: what stays is the name.
    if (m_settings && m_nameFits)
        m_settings->setName(own ? m_leDirName->text() : typed);
    updateSaveButton();
    return m_nameFits;
}

// A name equal to the stored one is never taken, even if another direction holds it too. Otherwise
// every other index below the device's direction count is checked for that name.
bool DirectionSettingsWidget::isNameTaken() const
{
    Overmind *controller = overmind();
    if (!m_settings || !controller)
        return false;
    const QString name = m_settings->currentName();
    if (name == m_settings->storedName())
        return false;
    const int count = controller->deviceInfo().directionCount();
    for (int i = 0; i < count; ++i)
        if (i != m_settings->currentIndex() && m_settings->holdsName(i, name))
            return true;
    return false;
}

bool DirectionSettingsWidget::isSaveable() const
{
    return m_nameFits && !isNameTaken();
}

// Save needs a fitting, free name, bound settings, and a current direction the settings can store.
void DirectionSettingsWidget::updateSaveButton()
{
    m_pbSave->setEnabled(isSaveable() && m_settings && m_settings->canStoreCurrent());
}

void DirectionSettingsWidget::setMessage(const QString &text)
{
    m_message = text;
    showMessages();
}

// Shows the unread note above the last message, one per line; empty texts are left out.
void DirectionSettingsWidget::showMessages()
{
    QStringList lines;
    for (const QString &text : {m_unreadNote, m_message})
        if (!text.isEmpty())
            lines << text;
    m_lblMessage->setText(lines.join(QLatin1Char('\n')));
}

void DirectionSettingsWidget::showReadState()
{
    // With no settings, index -1 is used and the direction counts as read.
    const int index = m_settings ? m_settings->currentIndex() : -1;
    const bool unread = m_settings && m_settings->isUnread(index);
    // Blanks in the fields would read as the direction's values.
    m_topLine->setVisible(!unread);
    m_body->setVisible(!unread);
    m_unreadNote = unread ? unreadNote(index) : QString();
    showMessages();
    updateSaveButton();
}

QString DirectionSettingsWidget::unreadNote(int index) const
{
    Overmind *controller = overmind();
    // In viewing mode the file's entry is the only source, so the note speaks of the file.
    if (controller && controller->isViewingMode())
        return tr("This direction of the file could not be read: it is not shown, and the file "
                  "keeps it as it is.");
    const Protocol *link = controller ? controller->protocol() : nullptr;
    // A direction is damaged when the link lists the pair of its read operation and index among
    // damaged blocks; otherwise it simply never arrived.
    const QPair<quint8, quint16> block(_MenuConfigReadDirection, quint16(index));
    if (link && link->damagedBlocks().contains(block))
        return Overmind::damagedBlocksText(Protocol::blockSubject(block.first, block.second));
    return Protocol::firmwareUpdateErrorString(Protocol::unreadBlock);
}

void DirectionSettingsWidget::setSurGardHidden(bool hidden)
{
    for (ChannelSettingsWidget *form : m_channelForms)
        form->setSurGardHidden(hidden);
}

// Counts receivers as Save would leave them: this direction's record to save plus what every other
// direction holds. Example: 2 in the record, and others holding 1 and 2, gives 5. It reads
// m_settings without a check, so it runs only after checkWritable's null test.
int DirectionSettingsWidget::receiversAfterWrite() const
{
    Overmind *controller = overmind();
    const int count = controller ? controller->deviceInfo().directionCount() : 0;
    const int current = m_settings->currentIndex();
    int used = DirectionSettings::receiverCount(m_settings->recordToSave());
    for (int i = 0; i < count; ++i)
        if (i != current)
            used += m_settings->receiversHeld(i);
    return used;
}

// Checks run in order, and the first failure shows its warning and returns false: name taken,
// empty phone number, unfinished receiver address, receiver total, then each form's own refusal.
bool DirectionSettingsWidget::checkWritable()
{
    if (!m_settings)
        return false;
    const QString title = tr("Settings saving");
    // The name was free when typed; another direction may have got it since.
    if (isNameTaken()) {
        updateSaveButton();
        MessageBoxU::warning(tr("Another direction has the name \"%1\".\nSettings cannot be "
                                "saved.")
                                 .arg(m_settings->currentName()),
                             title);
        return false;
    }
    // A reserve Save writes off behind a channel that is off is not written: nothing of it to
    // check. One it writes with the device's type is checked as ever.
    const auto shownOff = [this](int i) { return m_settings->isWrittenOff(i); };
    for (int i = 0; i < 3; ++i) {
        ChannelSettings *channel = m_settings->channel(i);
        if (!channel || shownOff(i))
            continue;
        const quint8 type = channel->type();
        if ((type == ChannelUserSms || type == ChannelQuenorSms || type == ChannelCall) &&
            !channel->hasPhoneNumber()) {
            MessageBoxU::warning(i == 0 ? tr("Phone number is empty.")
                                        : tr("Phone number is empty. (Reserve %1)").arg(i),
                                 title);
            return false;
        }
        if (sendsToReceiver(type) && m_channelForms[i]->holdsUnfinishedAddress()) {
            MessageBoxU::warning(
                i == 0 ? tr("The receiver's address is not complete: a part of it is empty.")
                       : tr("The receiver's address is not complete: a part of it is empty. "
                            "(Reserve %1)")
                             .arg(i),
                title);
            return false;
        }
    }
    // The counts on screen may lag behind the device; the write is what must hold. A direction
    // that adds no receiver is written even where the device already holds more.
    const int used = receiversAfterWrite();
    const int own = DirectionSettings::receiverCount(m_settings->recordToSave());
    const int held = m_settings->receiversHeld(m_settings->currentIndex());
    // Example: a total of 5 is above 4, but this direction writing 1 receiver where it already
    // holds 1 passes. Writing 2 where it holds 1 is refused.
    if (used > DeviceReceivers && own > held) {
        MessageBoxU::warning(tr("All directions together can send to four receivers (DC-09 or "
                                "SurGard channels) at most; these settings would make %1.\n"
                                "Settings \"%2\" cannot be saved.")
                                 .arg(used)
                                 .arg(m_settings->currentName()),
                             title);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // A reserve that Save writes off gives no refusal to check.
        const QString refusal = shownOff(i) ? QString() : m_channelForms[i]->writeRefusal();
        if (!refusal.isEmpty()) {
            MessageBoxU::warning(i == 0 ? refusal : tr("%1 (Reserve %2)").arg(refusal).arg(i),
                                 title);
            return false;
        }
    }
    return true;
}

void DirectionSettingsWidget::saveSettings()
{
    save();
}

// beginSave must come first, so that a refusal gives back the record as the user composed it,
// before the forms fix their choices, test kinds are set and events are pruned. Returns false if a
// check fails, otherwise what storeCurrent returns.
bool DirectionSettingsWidget::save()
{
    if (!checkWritable())
        return false;
    m_settings->beginSave();
    for (ChannelSettingsWidget *form : m_channelForms)
        form->keepChoices();
    applyTestKinds();
    m_settings->pruneEventFilter();
    return m_settings->storeCurrent();
}

void DirectionSettingsWidget::showBeforeSave()
{
    if (!m_settings)
        return;
    // The forms give back their choices first; the record is then shown again as following, so the
    // user's edits and typing stay.
    for (ChannelSettingsWidget *form : m_channelForms)
        form->giveBackChoices();
    // Nothing the forms do on the way is the user's change; what is being typed stays.
    const QScopedValueRollback<bool> binding(m_binding, true);
    const auto show = [this] { showSettings(m_settings, true); };
    if (m_edits)
        m_edits->keepTyping(show);
    else
        show();
}

// The test each channel sends follows its type: a receiver's own kind, or none of a receiver's
// on a phone channel.
void DirectionSettingsWidget::applyTestKinds()
{
    // Phone channels holding test kind 3, the kind ChannelDc09 is given here, fall back to 0.
    // ChannelDc09 always gets 3 and ChannelSurGard 4; other types keep theirs. This runs between
    // keepChoices and pruneEventFilter in save.
    for (int i = 0; i < 3; ++i) {
        ChannelSettings *channel = m_settings->channel(i);
        if (!channel)
            continue;
        switch (channel->type()) {
        case ChannelUserSms:
        case ChannelQuenorSms:
        case ChannelCall:
            if (channel->testType() == 3)
                channel->setTestType(0);
            break;
        case ChannelDc09:
            channel->setTestType(3);
            break;
        case ChannelSurGard:
            channel->setTestType(4);
            break;
        default:
            break;
        }
    }
}

void DirectionSettingsWidget::onReset()
{
    // Nothing happens unless the user confirms and settings are bound.
    if (!SessionQuestion(this).confirmReset() || !m_settings)
        return;
    // The settings may have been locked while the question was open: the edit stays.
    const QString refusal = WriteGate::commandRefusal(_MenuConfigResetSettings, ResetDirection, {});
    Overmind *overmind = Overmind::instance();
    if (!refusal.isEmpty() && overmind) {
        overmind->tellRefusal(refusal);
        return;
    }
    // The answer arrives later: if none comes, the settings emit resetUnanswered, handled below.
    m_settings->resetSettings();
}

// The form keeps showing the direction as the device last sent it, with the user's edits.
void DirectionSettingsWidget::onResetUnanswered()
{
    // Only warns; the form is left unchanged.
    MessageBoxU::warning(tr("The device did not answer the reset of the direction to default "
                            "settings."),
                         tr("Error"));
}

// On a narrow screen, showing settings unchecks the events toggle, which hides that panel through
// onEventsToggled. Hiding either panel never shows the other, so both can be hidden at once.
void DirectionSettingsWidget::onSettingsToggled(bool on)
{
    if (m_narrowScreen && on)
        m_pbEvents->setChecked(false);
    m_pbSettings->setIcon(QIcon(on ? QStringLiteral(":/images/eye_open.png")
                                   : QStringLiteral(":/images/eye_closed.png")));
    m_twSettings->setVisible(on);
}

// Mirror of onSettingsToggled for the partition and event lists.
void DirectionSettingsWidget::onEventsToggled(bool on)
{
    if (m_narrowScreen && on)
        m_pbSettings->setChecked(false);
    m_pbEvents->setIcon(QIcon(on ? QStringLiteral(":/images/eye_open.png")
                                 : QStringLiteral(":/images/eye_closed.png")));
    m_gbPartitions->setVisible(on);
    m_gbEventList->setVisible(on);
}

// Row 0 is always executive devices. Other rows show the model's partition as number and key, or
// the loading text until the model has it.
QString DirectionSettingsWidget::partitionRowText(int row) const
{
    if (row == 0)
        return tr("Executive devices");
    Partition *partition = m_partitionModel ? m_partitionModel->partition(row) : nullptr;
    if (!partition)
        return tr("Loading...");
    return QStringLiteral("%1. %2").arg(partition->number()).arg(partition->jsonKey());
}

void DirectionSettingsWidget::onReadyLoading()
{
    Overmind *controller = overmind();
    if (!controller)
        return;
    // A new model is adopted and its updates rerun this method; UniqueConnection stops repeated
    // ready signals from adding handlers.
    if (controller->partitionModel() != m_partitionModel) {
        m_partitionModel = controller->partitionModel();
        if (m_partitionModel)
            connect(m_partitionModel, &PartitionModel::updatePartitionData, this,
                    &DirectionSettingsWidget::onReadyLoading, Qt::UniqueConnection);
    }
    // Signals are blocked so relabelling rows is not taken as a partition check change.
    const QSignalBlocker blocker(m_lwPartitions);
    for (int row = 0; row < m_lwPartitions->count(); ++row)
        m_lwPartitions->item(row)->setText(partitionRowText(row));
    if (Protocol *link = controller->protocol())
        connect(link, &Protocol::partitionData, this, &DirectionSettingsWidget::onPartitionData,
                Qt::UniqueConnection);
}

// Only the low byte of the index selects the row. Example: 0x0103 relabels row 3. Row 0 shows the
// model's partition 0 once it exists, and executive devices otherwise; rows past the list are
// ignored.
void DirectionSettingsWidget::onPartitionData(quint16 index, const s_ExtMemDataPartition &)
{
    const int row = index & 0xFF;
    if (row < m_lwPartitions->count()) {
        const QSignalBlocker blocker(m_lwPartitions);
        m_lwPartitions->item(row)->setText(row == 0 && m_partitionModel &&
                                                   m_partitionModel->partition(0)
                                               ? QStringLiteral("%1. %2")
                                                     .arg(m_partitionModel->partition(0)->number())
                                                     .arg(m_partitionModel->partition(0)->jsonKey())
                                               : partitionRowText(row));
    }
}
