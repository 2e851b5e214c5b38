#include "pages/comms/WirelessSettingsWidget.h"

#include "app/AutoWrite.h"
#include "app/DeviceTexts.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "app/SpinBoxWithValidator.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"
#include "pages/comms/ChangeChannelGroup.h"
#include "pages/comms/ChannelLoadAnalysis.h"
#include "pages/comms/HintLabel.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/radio/UnshownValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {
const char *const IntervalItems[] = {"1.5", "3", "4.5", "6", "9", "12", "15"};

Overmind *overmind()
{
    return Overmind::instance();
}

bool mayWrite()
{
    Overmind *controller = overmind();
    return controller && controller->canEdit() && !controller->isViewingMode();
}

// A viewed file has no device to search its channels; the rights are kept by EditRights.
bool isViewingFile()
{
    Overmind *controller = overmind();
    return controller && controller->isViewingMode();
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

WirelessSettingsWidget::WirelessSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent),
      m_bestChannelWrite(new AutoWrite(QStringLiteral("best radio channel"),
                                       _MenuConfigWriteWireless, AutoWrite::AnyId, this))
{
    recordBinding().setFields(WirelessSettings::recordFields());
    // The radio block is one of the settings a partition armed locks: the move to the best
    // channel waits for the lock to end.
    m_bestChannelWrite->holdWhileLocked();
    connect(m_bestChannelWrite, &AutoWrite::due, this,
            &WirelessSettingsWidget::saveBestChannelIfDue);
    setupUi();
    setupHints();
    setAccessibleNames();
    m_scanTimer.setInterval(ScanTimeoutMs);
    connect(m_save, &QPushButton::clicked, this, &WirelessSettingsWidget::saveSettings);
    if (Overmind *controller = overmind()) {
        connect(controller, &Overmind::connected, this, &WirelessSettingsWidget::connected);
        // The rights are known only after the login, so a device login enables Save again.
        connect(controller, &Overmind::loginSuccessful, this, &WirelessSettingsWidget::connected);
        connect(controller, &Overmind::disconnected, this, &WirelessSettingsWidget::disconnected);
    }
    m_searchDelay.setSingleShot(true);
    m_searchDelay.setInterval(SearchDelayMs);
    connect(&m_searchDelay, &QTimer::timeout, this, &WirelessSettingsWidget::findBestChannel);
    connect(m_chooseBest, &QPushButton::clicked, &m_searchDelay, QOverload<>::of(&QTimer::start));
    connect(m_bestSelect, &QRadioButton::clicked, this, &WirelessSettingsWidget::followChannelMode);
    connect(m_manualSelect, &QRadioButton::clicked, this,
            &WirelessSettingsWidget::followChannelMode);
    connect(m_autoSelect, &QCheckBox::clicked, this, [this](bool on) { m_autoChoice = on; });
    connect(m_launch, &QPushButton::clicked, this, &WirelessSettingsWidget::launchLoadAnalysis);
    connect(m_group, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WirelessSettingsWidget::onChannelGroupChanged);
    connect(m_channel, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_channelTakenWithGroup = false; });
    connect(&m_scanTimer, &QTimer::timeout, this, &WirelessSettingsWidget::onScanTimeout);
    m_group->setCurrentIndex(-1);
    m_channel->clear();
    // The channel the radio worked on is a reading of the device that is gone.
    m_currentChannel->setText(noReadingText());
    setEnabled(false);
}

void WirelessSettingsWidget::setupUi()
{
    setObjectName(QStringLiteral("WirelessSettingsWidget"));
    resize(800, 400);
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label(this, "lblCurrentChannelTitle", tr("Current radio channel")), 0, 0);
    m_currentChannel = label(this, "lblCurrentChannel", tr("No information"));
    grid->addWidget(m_currentChannel, 0, 3);

    grid->addWidget(label(this, "lblChannelsGroup", tr("Channels group")), 1, 0);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cbChannelsGroup"));
    EditRights::markChanging(m_group);
    m_group->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    grid->addWidget(m_group, 1, 3);

    grid->addWidget(label(this, "label", tr("Auto select channel")), 2, 0);
    m_autoSelect = new QCheckBox(this);
    m_autoSelect->setObjectName(QStringLiteral("cbAutoSelect"));
    EditRights::markChanging(m_autoSelect);
    grid->addWidget(m_autoSelect, 2, 3);

    m_bestSelect = new QRadioButton(tr("Use the best radio channel"), this);
    m_bestSelect->setObjectName(QStringLiteral("rbBestSelect"));
    EditRights::markChanging(m_bestSelect);
    grid->addWidget(m_bestSelect, 3, 0);
    m_bestChannelTitle = label(this, "lblBestChannel", tr("Best channel :"));
    m_bestChannelTitle->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_bestChannelTitle, 3, 1);
    m_bestChannel = label(this, "lblBestChannelNumb", tr("Undefined"));
    m_bestChannel->setMinimumWidth(100);
    grid->addWidget(m_bestChannel, 3, 2);
    m_chooseBest = new QPushButton(tr("Choose the best channel"), this);
    m_chooseBest->setObjectName(QStringLiteral("pbChooseBestChannel"));
    EditRights::markChanging(m_chooseBest);
    m_chooseBest->setMinimumWidth(200);
    grid->addWidget(m_chooseBest, 3, 3);

    m_manualSelect = new QRadioButton(tr("Manual installation channel"), this);
    m_manualSelect->setObjectName(QStringLiteral("rbManualSelect"));
    EditRights::markChanging(m_manualSelect);
    grid->addWidget(m_manualSelect, 4, 0);
    m_channel = new QComboBox(this);
    m_channel->setObjectName(QStringLiteral("cbWirelessChannel"));
    EditRights::markChanging(m_channel);
    grid->addWidget(m_channel, 4, 3);

    grid->addWidget(label(this, "lblInterval", tr("Sensor loss detection time (minutes)")), 5, 0);
    m_interval = new QComboBox(this);
    m_interval->setObjectName(QStringLiteral("cbInterval"));
    EditRights::markChanging(m_interval);
    for (const char *item : IntervalItems)
        m_interval->addItem(QLatin1String(item), intervalSeconds(QLatin1String(item)));
    grid->addWidget(m_interval, 5, 3);

    grid->addWidget(label(this, "lblConfigTime", tr("Config time")), 6, 0);
    m_configTime = new SpinBoxWithValidator(this);
    m_configTime->setObjectName(QStringLiteral("sbConfigTime"));
    EditRights::markChanging(m_configTime);
    m_configTime->setRange(60, 900);
    m_configTime->setValidator(new QRegularExpressionValidator(
        exactExpression(QStringLiteral("^([6-9]\\d|[0-8]\\d\\d|900)$")), m_configTime));
    grid->addWidget(m_configTime, 6, 3);
    setFocusWidget(m_configTime);

    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 7, 0);
    grid->addWidget(label(this, "lblConfigTime_2", tr("Radio channel load analysis")), 8, 0);
    m_launch = new QPushButton(tr("Launch"), this);
    m_launch->setObjectName(QStringLiteral("pbLaunchLoadAnalysis"));
    m_launch->setMinimumWidth(200);
    grid->addWidget(m_launch, 8, 3);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 9, 0);

    auto *buttons = new QHBoxLayout();
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    EditRights::markChanging(m_save);
    m_save->setMinimumSize(150, 30);
    m_reset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setMinimumSize(150, 30);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    grid->addLayout(buttons, 10, 0, 1, 5);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 11, 0);

    setTabOrder(m_bestSelect, m_chooseBest);
    setTabOrder(m_chooseBest, m_manualSelect);
    setTabOrder(m_manualSelect, m_channel);
    setTabOrder(m_channel, m_interval);
    setTabOrder(m_interval, m_save);
    setTabOrder(m_save, m_reset);

    m_movie = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);
    m_movie->setScaledSize(QSize(20, 20));
}

void WirelessSettingsWidget::setupHints()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    const struct
    {
        const char *name;
        int row;
        QString heading;
        QString body;
    } hints[] = {
        {"lblChannelsGroupHint", 1, QStringLiteral("Номер группы каналов"),
         QStringLiteral("Прибор поддерживает несколько групп каналов и переключается между "
                        "каналами выбранной группы. Меняйте группу, если на всех каналах группы "
                        "связь с радиоустройствами неустойчива.")},
        {"lblAutoSelectHint", 2, QStringLiteral("Автоматическая смена канала"),
         QStringLiteral("При одновременной потере многих датчиков прибор сам сменит канал в "
                        "пределах выбранной группы.")},
        {"lblChooseBestChannelHint", 3, QStringLiteral("Определить лучший радиоканал"),
         QStringLiteral("Прибор просканирует все каналы и выберет лучший. Это занимает до десяти "
                        "минут, в течение которых радиоустройства не работают.")},
        {"lblWirelessChannelHint", 4, QStringLiteral("Номер радиоканала"),
         QStringLiteral("Ручной выбор канала. Нескольким приборам, расположенным рядом, следует "
                        "назначить разные каналы.")},
        {"lblIntervalHint", 5, QStringLiteral("Время обнаружения потери датчиков (минут)"),
         QStringLiteral("Время, за которое радиоустройство должно выйти на связь, чтобы не "
                        "считаться потерянным. В обычной работе устройства выходят на связь втрое "
                        "чаще. Тревоги передаются сразу, независимо от этой настройки.")},
        {"lblConfigTimeHint", 6, QStringLiteral("Время разрешения подключения радиоустройств."),
         QStringLiteral("Диапазон от 60 до 900 секунд. По истечении этого времени прибор сам "
                        "выходит из режима подключения.")},
    };
    for (const auto &hint : hints)
        grid->addWidget(
            makeHintLabel(this, QLatin1String(hint.name), hintText(hint.heading, hint.body)),
            hint.row, 4);
}

void WirelessSettingsWidget::setAccessibleNames()
{
    for (QWidget *child : findChildren<QWidget *>())
        if (!child->objectName().isEmpty())
            child->setAccessibleName(QStringLiteral("radioSettings") + child->objectName().mid(2));
}

void WirelessSettingsWidget::setSettings(WirelessSettings *settings)
{
    if (m_settings) {
        disconnect(m_settings, nullptr, this, nullptr);
        disconnect(m_reset, nullptr, m_settings, nullptr);
        if (Overmind *controller = overmind())
            disconnect(controller, nullptr, m_settings, nullptr);
    }
    m_settings = settings;
    m_bestChannelWrite->setProtocol(settings ? settings->protocol() : nullptr);
    if (!settings)
        return;
    connect(settings, &WirelessSettings::settingsUpdated, this, [this] {
        // The status read after a scan's block tells the channel.
        const bool scanning = m_scanTimer.isActive();
        showFollowingUser([this] { settingsUpdated(); });
        if (!scanning)
            saveBestChannelIfDue();
    });
    connect(settings, &WirelessSettings::useBestChannelOn, this,
            &WirelessSettingsWidget::onUseBestChannelOn);
    connect(settings, &WirelessSettings::statusUpdated, this,
            &WirelessSettingsWidget::onStatusUpdated);
    if (Overmind *controller = overmind())
        connect(controller, &Overmind::takeDelayUpdated, settings,
                &WirelessSettings::takeDelayUpdated);
    connect(m_reset, &QPushButton::clicked, settings, [this, settings] {
        if (confirmReset())
            settings->resetToDefaults();
    });
}

WirelessSettings *WirelessSettingsWidget::settings() const
{
    return m_settings;
}

QString WirelessSettingsWidget::intervalText(int seconds)
{
    QString text = QString::number(seconds * 3 / 60.0, 'f', 1);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(2);
    return text;
}

int WirelessSettingsWidget::intervalSeconds(const QString &text)
{
    return int(text.toDouble() * 60 / 3);
}

bool WirelessSettingsWidget::isChannelInList(int channel) const
{
    if (channel == WirelessSettings::NoBestChannel)
        return false;
    return m_channel->findText(QString::number(channel + 1),
                               Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void WirelessSettingsWidget::followChannelMode()
{
    m_channel->setEnabled(m_manualSelect->isChecked());
    showAutoSelect();
}

// Automatic channel change works in the best-channel mode only: in the other mode the box is
// greyed and clear, as a channel chosen by hand is never changed, while the bit itself stays
// as it was, so choosing a mode changes no other setting.
void WirelessSettingsWidget::showAutoSelect()
{
    const bool best = m_bestSelect->isChecked();
    m_autoSelect->setChecked(best && m_autoChoice);
    m_autoSelect->setEnabled(best);
}

void WirelessSettingsWidget::updateWidget()
{
    settingsUpdated();
}

void WirelessSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    WirelessSettings &object = *m_settings;
    if (m_scanTimer.isActive())
        qDebug() << "The search for the best radio channel is over. The best radio channel is"
                 << object.bestChannel() + 1;
    // The block that ends a scan is shown as any other: a page left as it was before the scan
    // would show values the device no longer holds.
    {
        // Showing the stored group is no user's choice: nothing to ask.
        const QSignalBlocker blocker(m_group);
        UnshownValues::showIndex(m_group, object.channelGroup(),
                                 QString::number(object.channelGroup() + 1));
    }
    showStoredChannel();
    UnshownValues::showValue(m_configTime, int(object.configEnableTime()));
    UnshownValues::showData(m_interval, object.connectionInterval(),
                            intervalText(object.connectionInterval()));
    m_autoChoice = object.autoSwitch();
    if (object.useBestChannel())
        m_bestSelect->setChecked(true);
    else
        m_manualSelect->setChecked(true);
    showAutoSelect();
    rememberShownRecord();
    // It waits while scanning: the status read after the scan's block tells the channel.
    if (object.useBestChannel())
        saveBestChannelIfDue();
    m_scanTimer.stop();
    showBestChannel();
    m_movie->stop();
    m_chooseBest->setEnabled(!isViewingFile());
    followChannelMode();
    if (Overmind *controller = overmind()) {
        // The device's interval, not one the user picked and has not saved.
        controller->storeMinimumTakeDelay(WirelessSettings::connectionIntervalIn(heldRecord()));
        controller->setRadioState(RadioReady);
    }
}

void WirelessSettingsWidget::onStatusUpdated()
{
    if (!m_settings)
        return;
    m_currentChannel->setText(QString::number(m_settings->currentChannel() + 1));
    saveBestChannelIfDue();
}

// Writing the record again moves the device to its best channel. The program does it on its
// own only when the status, really read, says the channels differ: the record goes back as
// the device holds it, once for each pair of channels.
void WirelessSettingsWidget::saveBestChannelIfDue()
{
    // While the page shows a record the settings hold the user's unsaved edits over it: the
    // mode the user picked is no reason to write, and must not go out with the record.
    if (!m_settings || m_scanTimer.isActive() || recordBinding().isShowing())
        return;
    WirelessSettings &object = *m_settings;
    const quint8 best = object.bestChannel();
    const quint8 current = object.currentChannel();
    if (!object.useBestChannel() || !object.hasStatus() || !isChannelInList(best) ||
        best == current)
        return;
    if (m_bestChannelWrite->claim((quint64(best) << 8) | current))
        object.store();
}

void WirelessSettingsWidget::connected()
{
    // In viewing mode Save stores into the file: only while the file keeps the section, and
    // no control takes an edit there that Save cannot keep.
    const bool storable = mayStore(QStringLiteral("Wireless"));
    const bool viewing = overmind() && overmind()->isViewingMode();
    setEnabled(storable || !viewing);
    // A file holds no channel the radio works on: none from the session before stays either.
    if (viewing)
        m_currentChannel->setText(noReadingText());
    if (Protocol *link = overmind() ? overmind()->protocol() : nullptr)
        connect(link, &Protocol::bestChannelSearchRefused, this,
                &WirelessSettingsWidget::onSearchRefused, Qt::UniqueConnection);
    const bool writable = mayWrite();
    for (QPushButton *button : {m_reset, m_launch, m_chooseBest})
        button->setEnabled(writable);
    m_save->setEnabled(storable);
}

void WirelessSettingsWidget::disconnected()
{
    // A search due after a Save made on the way out belongs to the session that ended.
    m_searchDelay.stop();
    if (m_settings)
        m_settings->cancelTakenStep();
    // The search's answer cannot come any more.
    if (m_scanTimer.isActive())
        endScan();
    m_channel->clear();
    // The channel the radio worked on is a reading of the device that is gone.
    m_currentChannel->setText(noReadingText());
    setEnabled(false);
}

void WirelessSettingsWidget::channelGroupChange(int group)
{
    m_channel->clear();
    for (int channel : WirelessSettings::groupChannels(group))
        m_channel->addItem(QString::number(channel + 1), channel);
}

void WirelessSettingsWidget::showStoredChannel()
{
    channelGroupChange(m_settings->channelGroup());
    UnshownValues::showData(m_channel, m_settings->channel(),
                            QString::number(m_settings->channel() + 1));
}

void WirelessSettingsWidget::onChannelGroupChanged(int /*index*/)
{
    const int group = int(UnshownValues::pickedIndex(m_group));
    if (m_channel->count() == 0 || !m_settings) {
        channelGroupChange(group);
        return;
    }
    if (m_settings->channelGroup() == group) {
        showStoredChannel();
        // Back at the stored group the channel is the device's again, unless the user chose it.
        if (m_channelTakenWithGroup)
            recordBinding().release(WirelessSettings::ChannelByte, 1);
        m_channelTakenWithGroup = false;
        return;
    }
    askGroupChange(group);
}

// The question belongs to its session: it closes, unanswered, when the session ends.
void WirelessSettingsWidget::askGroupChange(int index)
{
    auto *question = new ChangeChannelGroup();
    connect(question, &ChangeChannelGroup::btnClicked, this, [this, index](int code) {
        if (code == ChangeChannelGroup::Yes)
            takeGroup(index);
        else
            keepStoredGroup();
    });
    if (Overmind *controller = overmind())
        controller->registerDialog(question);
    question->show();
}

// The channel the list shows with the group is the user's choice with it, also where it is
// the one the device works on: a record moving the device to another channel of its old group
// must not put that channel beside the new group.
void WirelessSettingsWidget::takeGroup(int group)
{
    channelGroupChange(group);
    recordBinding().claim(WirelessSettings::ChannelByte, 1);
    m_channelTakenWithGroup = true;
}

// The group stays as stored and is no edit of the user's; the list offers its channels again,
// as a record that came while the question was open filled it for the group asked about. The
// channel stays the user's if the user picked it, otherwise it is the device's, which a record
// may have moved meanwhile.
void WirelessSettingsWidget::keepStoredGroup()
{
    if (!m_settings)
        return;
    const int group = m_settings->channelGroup();
    {
        const QSignalBlocker blocker(m_group);
        UnshownValues::showIndex(m_group, group, QString::number(group + 1));
    }
    recordBinding().release(WirelessSettings::GroupByte, 1);
    if (m_channel->count() == 0 || listShowsGroup(group))
        return;
    const QByteArray record = recordBinding().toSave();
    channelGroupChange(group);
    const int kept = record.size() > WirelessSettings::ChannelByte
                         ? quint8(record.at(WirelessSettings::ChannelByte)) & 0x7F
                         : -1;
    const int shown = m_channel->findData(kept);
    if (shown >= 0)
        m_channel->setCurrentIndex(shown);
    else
        showStoredChannel();
}

bool WirelessSettingsWidget::listShowsGroup(int group) const
{
    const QList<int> channels = WirelessSettings::groupChannels(group);
    if (m_channel->count() != channels.size())
        return false;
    for (int i = 0; i < channels.size(); ++i)
        if (m_channel->itemData(i).toInt() != channels.at(i))
            return false;
    return true;
}

bool WirelessSettingsWidget::hasChanges()
{
    return m_settings && controlsChanged();
}

void WirelessSettingsWidget::saveSettings()
{
    if (!m_settings || m_group->currentIndex() < 0)
        return;
    WirelessSettings &object = *m_settings;
    // The take delay and the search follow the record the device took: a record it refused or
    // lost leaves the delay and its least value as they were, and searches nothing.
    const QPointer<WirelessSettingsWidget> page(this);
    applyUserChanges([this, &object, page] {
        const quint16 interval = object.connectionInterval();
        const bool search = searchFollowsSave();
        return object.storeThen([page, interval, search] {
            if (!page)
                return;
            page->followWorkInterval(interval);
            if (search)
                page->m_searchDelay.start();
        });
    });
}

// A viewed file has no device to search the channels: a search would hold the page's controls
// until it times out.
bool WirelessSettingsWidget::searchFollowsSave()
{
    return !isViewingFile() && m_bestSelect->isChecked() && m_chooseBest->isEnabledTo(this) &&
           !isChannelInList(m_settings->bestChannel());
}

void WirelessSettingsWidget::followWorkInterval(quint16 interval)
{
    Overmind *controller = overmind();
    if (!controller)
        return;
    controller->storeMinimumTakeDelay(interval);
    if (!controller->hasEnergySavingSensors())
        return;
    // The device may have taken the interval after a partition was armed: the object block is
    // locked then, and the raise waits for the lock to end.
    if (interval > controller->takeDelay() && !WriteGate::settingsRefusal().isEmpty()) {
        controller->raiseTakeDelayIfDue();
    } else if (interval > controller->takeDelay()) {
        controller->setTakeDelay(interval);
        MessageBoxU::information(tr("Take delay less than work interval. For correct device work "
                                    "take delay will be updated"),
                                 tr("Wireless settings saving"));
    }
    controller->setMinimumTakeDelay();
}

void WirelessSettingsWidget::applyControls()
{
    WirelessSettings &object = *m_settings;
    object.setChannelGroup(quint8(UnshownValues::pickedIndex(m_group)));
    if (m_channel->currentIndex() >= 0)
        object.setChannel(quint8(UnshownValues::pickedData(m_channel)));
    object.setConfigEnableTime(quint16(m_configTime->value()));
    object.setConnectionInterval(quint16(UnshownValues::pickedData(m_interval)));
    object.setUseBestChannel(m_bestSelect->isChecked());
    // Greyed and clear in the manual mode, the box shows no choice: the bit stays as held.
    if (m_bestSelect->isChecked())
        object.setAutoSwitch(m_autoChoice);
}

QByteArray WirelessSettingsWidget::recordBytes() const
{
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void WirelessSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

void WirelessSettingsWidget::findBestChannel()
{
    if (!m_settings)
        return;
    qDebug() << "The search for the best radio channel has started";
    // The record keeps the device's best channel until the device reports another: the label
    // alone tells that a scan runs.
    if (Protocol *link = m_settings->protocol())
        link->sendToDevice(_MenuConfigBestChannelSearch);
    m_bestChannel->clear();
    m_bestChannel->setMovie(m_movie);
    m_bestChannelTitle->setText(tr("Channel Scan :"));
    m_movie->start();
    m_scanTimer.start();
    m_chooseBest->setEnabled(false);
}

void WirelessSettingsWidget::endScan()
{
    m_scanTimer.stop();
    m_movie->stop();
    showBestChannel();
    m_chooseBest->setEnabled(!isViewingFile());
}

// The best channel the device holds; after a scan that ended with no answer too.
void WirelessSettingsWidget::showBestChannel()
{
    m_bestChannelTitle->setText(tr("Best channel :"));
    const int best = m_settings ? m_settings->bestChannel() : WirelessSettings::NoBestChannel;
    m_bestChannel->setText(isChannelInList(best) ? QString::number(best + 1) : tr("Undefined"));
}

void WirelessSettingsWidget::onScanTimeout()
{
    endScan();
    MessageBoxU::warning(tr("The device did not report the best radio channel. Start the "
                            "search again."),
                         tr("Radio mode"));
}

// A search the program kept back (no rights, the settings locked) is explained by the gate's
// own box already.
void WirelessSettingsWidget::onSearchRefused(quint16 code)
{
    if (!m_scanTimer.isActive())
        return;
    endScan();
    if (Protocol::isKeptBack(code))
        return;
    MessageBoxU::warning(tr("The device did not search for the best radio channel.\n%1")
                             .arg(Protocol::firmwareUpdateErrorString(code)),
                         tr("Radio mode"));
}

void WirelessSettingsWidget::offBestChannel()
{
    if (!m_settings)
        return;
    m_settings->setBestChannel(WirelessSettings::NoBestChannel);
    m_settings->setUseBestChannel(false);
    m_settings->store();
}

void WirelessSettingsWidget::onUseBestChannelOn()
{
    const QString title = tr("Radio mode");
    const QString text = tr("The 'Use best radio channel' mode is selected. For correct operation "
                            "it is necessary to perform a channel scan.");
    const QString question = tr("Should I start scanning now or change the mode to manual?");
    const QString startScan = tr("Start scan");
    const QString changeMode = tr("Change mode");
    int answer = -1;
    if (ModalAnswerer::isActive()) {
        ModalAnswerer::Request request;
        request.kind = QStringLiteral("question");
        request.title = title;
        request.text = text + QLatin1Char('\n') + question;
        request.buttons = QStringList{startScan, changeMode};
        answer = ModalAnswerer::answer(request);
    } else {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, this);
        box.setInformativeText(question);
        QPushButton *scan = box.addButton(startScan, QMessageBox::ActionRole);
        QPushButton *change = box.addButton(changeMode, QMessageBox::ActionRole);
        scan->setMinimumWidth(250);
        change->setMinimumWidth(250);
        box.exec();
        answer = box.clickedButton() == scan ? 0 : (box.clickedButton() == change ? 1 : -1);
    }
    if (answer == 0)
        findBestChannel();
    else if (answer == 1)
        offBestChannel();
}

void WirelessSettingsWidget::launchLoadAnalysis()
{
    auto *window = new ChannelLoadAnalysis();
    if (Overmind *controller = overmind())
        controller->registerDialog(window);
    window->show();
}
