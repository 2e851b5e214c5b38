#include "pages/reporting/DirectionSettings.h"

#include "app/Overmind.h"
#include "link/AnswerWait.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/reporting/DirectionJson.h"
#include "pages/reporting/EventSupportTables.h"

#include <QDebug>
#include <cstring>

namespace {
using F = RecordFields;

RecordFields channelFields()
{
    using C = s_channelGSMsett;
    using Sms = channelGSMUserSMS_t;
    using Quenor = channelGSMQuenor3_t;
    using Call = channelGSMCall_t;
    using Voice = channelGSMVoice_t;
    using Dc09 = channelGSMGPRSDC9_t;
    using Test = channelGSMTest_t;
    RecordFields fields;
    fields.add(RecordFields{RECORD_FIELD(Sms, phone, F::Value),
                            RECORD_FIELD(Sms, options, F::Flags),
                            RECORD_FIELD(Sms, unused9, F::Reserved)},
               int(offsetof(C, userSms)));
    fields.add(RecordFields{RECORD_FIELD(Quenor, phone, F::Value),
                            RECORD_FIELD(Quenor, unused8, F::Reserved)},
               int(offsetof(C, quenor)));
    fields.add(RecordFields{RECORD_FIELD(Call, phone, F::Value),
                            RECORD_FIELD(Call, dialAttempts, F::Value),
                            RECORD_FIELD(Call, unused10, F::Reserved)},
               int(offsetof(C, call)));
    fields.add(RecordFields{RECORD_FIELD(Voice, phone, F::Value),
                            RECORD_FIELD(Voice, dialAttempts, F::Value),
                            RECORD_FIELD(Voice, unused9, F::Reserved)},
               int(offsetof(C, voice)));
    fields.add(
        RecordFields{
            RECORD_FIELD(Dc09, address, F::Value), RECORD_FIELD(Dc09, receiver, F::Value),
            RECORD_FIELD(Dc09, compared108, F::Reserved),
            RECORD_FIELD(Dc09, unused112, F::Reserved), RECORD_FIELD(Dc09, key, F::Value),
            RECORD_FIELD(Dc09, linkChannel, F::Value), RECORD_FIELD(Dc09, sendAttempts, F::Value),
            RECORD_FIELD(Dc09, port, F::Value), RECORD_FIELD(Dc09, answerTimeout, F::Value),
            RECORD_FIELD(Dc09, options, F::Flags), RECORD_FIELD(Dc09, unused70, F::Reserved)}
            // The host name flag tells whether the address holds a name or four numbers.
            .bond(int(offsetof(Dc09, address)), int(sizeof(Dc09::address)),
                  int(offsetof(Dc09, options)), Dc09Option::HostName),
        int(offsetof(C, dc09)));
    fields.add(RECORD_FIELD(C, unused144, F::Reserved));
    RecordFields test;
    // The test times are one list, kept packed and in order: a time added or taken away moves
    // the others to other slots, so the list is the user's whole or the device's whole.
    test.add(RECORD_FIELD(Test, times, F::Value))
        .add(RECORD_FIELD(Test, weekDays, F::Flags))
        .add(RECORD_FIELD(Test, taskType, F::Value))
        .add(RECORD_FIELD(Test, unused18, F::Reserved))
        .add(RECORD_FIELD(Test, interval, F::Value))
        .add(RECORD_FIELD(Test, unused28, F::Reserved))
        .add(RECORD_FIELD(Test, testType, F::Value))
        .add(RECORD_FIELD(Test, testWhen, F::Value))
        .add(RECORD_FIELD(Test, options, F::Flags))
        .add(RECORD_FIELD(Test, periodMode, F::Value));
    fields.add(test, int(offsetof(C, test)));
    return fields.add(RECORD_FIELD(C, timeoutOnError, F::Value))
        .add(RECORD_FIELD(C, unused252, F::Reserved))
        .add(RECORD_FIELD(C, type, F::Value))
        .add(RECORD_FIELD(C, channelUserId, F::Value))
        .add(RECORD_FIELD(C, unused266, F::Reserved));
}

RecordFields filterFields()
{
    using E = eventFilter_t;
    return {RECORD_FIELD(E, partitionEvents, F::Flags),  RECORD_FIELD(E, zoneEvents, F::Flags),
            RECORD_FIELD(E, unused16, F::Reserved),      RECORD_FIELD(E, partitions, F::Flags),
            RECORD_FIELD(E, powerEvents, F::Flags),      RECORD_FIELD(E, systemEvents, F::Flags),
            RECORD_FIELD(E, unused60, F::Reserved),      RECORD_FIELD(E, outEvents, F::Flags),
            RECORD_FIELD(E, loginEvents, F::Flags),      RECORD_FIELD(E, firmwareEvents, F::Flags),
            RECORD_FIELD(E, transmittedEvent, F::Flags), RECORD_FIELD(E, gsmEvents, F::Flags),
            RECORD_FIELD(E, unused86, F::Reserved)};
}
} // namespace

RecordFields DirectionSettings::recordFields()
{
    using R = s_ExtMemDataGSMDirection;
    // The name's checksum follows the name; they are one text.
    RecordFields fields{RECORD_FIELD(R, name, F::Text), RECORD_FIELD(R, crc32Name, F::Text),
                        RECORD_FIELD(R, reserved, F::Reserved)};
    const int settings = int(offsetof(R, settings));
    fields.add(filterFields(), settings + int(offsetof(s_GSMDirectionSett, filter)));
    for (int i = 0; i < 3; ++i)
        fields.add(channelFields(), settings + int(offsetof(s_GSMDirectionSett, channels)) +
                                        i * int(sizeof(s_channelGSMsett)));
    fields.add(RECORD_FIELD(R, end, F::Reserved)).add(RECORD_FIELD(R, unused996, F::Reserved));
    return fields.addBlockEnd(R::size);
}

namespace {
constexpr int ChannelCount = 3;

int deviceDirectionCount()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->deviceInfo().directionCount() : 0;
}

bool isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

s_ExtMemDataGSMDirection zeroRecord()
{
    s_ExtMemDataGSMDirection record;
    std::memset(&record, 0, sizeof(record));
    return record;
}
} // namespace

DirectionSettings::DirectionSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol), m_current(zeroRecord()),
      m_resetWait(new AnswerWait(this)), m_composed(zeroRecord())
{
    m_current.compatibleVersion = 1;
    m_current.criticalVersion = 1;
    if (protocol) {
        connect(protocol, &Protocol::directionSettings, this, &DirectionSettings::updateSettings,
                Qt::UniqueConnection);
        connect(protocol, &Protocol::blockUnreadable, this, &DirectionSettings::onBlockUnreadable);
        connect(protocol, &Protocol::echoPassedOver, this, &DirectionSettings::onEchoPassedOver);
    }
}

bool DirectionSettings::isUnread(int index) const
{
    if (isViewingMode())
        return m_unreadEntries.contains(index) && !m_directions.contains(index);
    const Protocol *link = protocol();
    return link && link->isBlockUnread(_MenuConfigReadDirection, quint16(index));
}

bool DirectionSettings::canStoreCurrent() const
{
    return !(isViewingMode() && isUnread(m_currentIndex));
}

void DirectionSettings::onBlockUnreadable(quint8 readOperation, quint16 id)
{
    if (readOperation == _MenuConfigReadDirection && isValidIndex(id))
        emit directionUnread(quint8(id));
}

DirectionSettings::~DirectionSettings() = default;

bool DirectionSettings::isValidIndex(int index)
{
    return index >= 0 && index <= deviceDirectionCount();
}

void DirectionSettings::seal(s_ExtMemDataGSMDirection &record)
{
    record.reserved = 0;
    record.end = 0;
    record.compatibleVersion = 1;
    record.criticalVersion = 1;
    record.crc32 = crc32Stm(&record, s_ExtMemDataGSMDirection::crcOffset);
}

int DirectionSettings::receiverCount(const s_ExtMemDataGSMDirection &record)
{
    int count = 0;
    for (const s_channelGSMsett &channel : record.settings.channels)
        count += sendsToReceiver(channel.type) ? 1 : 0;
    return count;
}

QString DirectionSettings::nameOf(const s_ExtMemDataGSMDirection &record)
{
    const auto *bytes = reinterpret_cast<const char *>(record.name);
    const void *zero = std::memchr(bytes, 0, sizeof(record.name));
    const int length =
        zero ? int(static_cast<const char *>(zero) - bytes) : int(sizeof(record.name));
    return QString::fromUtf8(bytes, length);
}

void DirectionSettings::putName(s_ExtMemDataGSMDirection &record, const QString &name)
{
    constexpr int room = s_ExtMemDataGSMDirection::nameSize - 1;
    QString fitting = name;
    while (fitting.toUtf8().size() > room) {
        // Never split a surrogate pair.
        int cut = fitting.size() - 1;
        if (cut > 0 && fitting.at(cut).isLowSurrogate())
            --cut;
        fitting.truncate(cut);
    }
    const QByteArray bytes = fitting.toUtf8();
    std::memset(record.name, 0, sizeof(record.name));
    std::memcpy(record.name, bytes.constData(), size_t(bytes.size()));
    record.crc32Name = crc32Stm(record.name, sizeof(record.name));
}

QString DirectionSettings::defaultName(int index, bool padded)
{
    return padded ? tr("Direction #%1").arg(index + 1, 2, 10, QLatin1Char('0'))
                  : tr("Direction #%1").arg(index + 1);
}

s_ExtMemDataGSMDirection &DirectionSettings::stored(int index)
{
    auto it = m_directions.find(index);
    if (it == m_directions.end())
        it = m_directions.insert(index, zeroRecord());
    return *it;
}

s_ExtMemDataGSMDirection DirectionSettings::held(int index) const
{
    return m_directions.value(index, zeroRecord());
}

QString DirectionSettings::currentName() const
{
    const QString name = nameOf(m_current);
    return name.isEmpty() ? defaultName(m_currentIndex, false) : name;
}

QString DirectionSettings::storedName() const
{
    const QString name = nameOf(held(m_currentIndex));
    return name.isEmpty() ? defaultName(m_currentIndex, false) : name;
}

QString DirectionSettings::directionName(int index) const
{
    if (index == m_currentIndex)
        return currentName();
    if (!isValidIndex(index))
        return QString();
    const QString name = nameOf(m_directions.value(index, zeroRecord()));
    return name.isEmpty() ? defaultName(index, false) : name;
}

int DirectionSettings::receiversHeld(int index) const
{
    const int held = receiverCount(this->held(index));
    const auto before = m_beforeWrite.constFind(index);
    return before == m_beforeWrite.constEnd() ? held : qMax(held, receiverCount(*before));
}

bool DirectionSettings::holdsName(int index, const QString &name) const
{
    if (directionName(index) == name)
        return true;
    const auto before = m_beforeWrite.constFind(index);
    if (before == m_beforeWrite.constEnd())
        return false;
    const QString taken = nameOf(*before);
    return (taken.isEmpty() ? defaultName(index, false) : taken) == name;
}

bool DirectionSettings::setName(const QString &text)
{
    if (m_directions.isEmpty())
        return false;
    putName(m_current, text.isEmpty() ? defaultName(m_currentIndex, true) : text);
    return true;
}

ChannelSettings *DirectionSettings::channel(int i) const
{
    return i >= 0 && i < m_channels.size() ? m_channels.at(i) : nullptr;
}

void DirectionSettings::bindChannels()
{
    for (int i = 0; i < m_channels.size() && i < ChannelCount; ++i)
        m_channels.at(i)->setDataPointer(&m_current.settings.channels[i]);
}

void DirectionSettings::updateSettings(quint8 index, const s_ExtMemDataGSMDirection &record)
{
    if (!isValidIndex(index))
        return;
    // The device's own block answers the write: nothing is put back any more.
    m_beforeWrite.remove(index);
    if (index == m_composedIndex)
        m_composedIndex = NoSave;
    s_ExtMemDataGSMDirection &block = stored(index);
    block = record;
    block.compatibleVersion = 1;
    block.criticalVersion = 1;
    // The default block answering a reset the user asked for is shown whole.
    if (index == m_resetIndex && m_resetWait->isWaiting()) {
        m_resetIndex = NoReset;
        m_resetWait->cancel();
        if (index == m_currentIndex)
            m_shown.forget();
    }
    // The block read back after a refused Save: what the form still shows as refused follows it.
    if (index == m_currentIndex) {
        m_shown.putBack(m_sinceSave);
        m_sinceSave = {};
    }
    if (index != m_currentIndex || !m_shown.isShown()) {
        emit settingsUpdated(index, block);
        return;
    }
    followHeld();
}

// The direction being edited: the form follows the device outside the user's changes.
void DirectionSettings::followHeld()
{
    noteEdits();
    m_current = withUserChanges();
    m_following = true;
    emit settingsUpdated(m_currentIndex, stored(m_currentIndex));
    m_following = false;
}

void DirectionSettings::typingBegins()
{
    m_shown.typingBegins(ShownRecord::bytesOf(m_current));
}

void DirectionSettings::typingGivenBack()
{
    if (!m_shown.isShown() || !m_directions.contains(m_currentIndex))
        return;
    m_shown.typingGivenBack();
    followHeld();
}

void DirectionSettings::rememberShown()
{
    const QByteArray shown = ShownRecord::bytesOf(m_current);
    if (m_shown.isShown()) {
        m_shown.follow(shown);
        return;
    }
    m_shown.setFields(recordFields());
    m_shown.shown(shown);
}

void DirectionSettings::noteEdits()
{
    m_shown.note(ShownRecord::bytesOf(m_current));
}

ShownRecord::Aside DirectionSettings::setAside(int offset, quint8 bits) const
{
    return m_shown.aside(ShownRecord::bytesOf(m_current), offset, bits);
}

quint8 DirectionSettings::takeBack(const ShownRecord::Aside &aside)
{
    return m_shown.takeBack(ShownRecord::bytesOf(held(m_currentIndex)), aside);
}

void DirectionSettings::claim(int offset, int size)
{
    m_shown.claim(ShownRecord::bytesOf(m_current), offset, size);
}

ShownRecord::Marks DirectionSettings::marks(int offset, int size)
{
    noteEdits();
    return m_shown.marks(offset, size);
}

QByteArray DirectionSettings::putBack(const ShownRecord::Marks &marks, const QByteArray &bytes)
{
    const QByteArray device =
        ShownRecord::bytesOf(held(m_currentIndex)).mid(marks.offset, marks.touched.size());
    ShownRecord::Marks followed = marks;
    followed.untouched = marks.following(marks.untouched, device);
    m_shown.putBack(followed);
    return marks.following(bytes, device);
}

int DirectionSettings::offsetOf(const ChannelSettings *channel) const
{
    const int index = m_channels.indexOf(const_cast<ChannelSettings *>(channel));
    if (index < 0 || index >= ChannelCount ||
        channel->block() != &m_current.settings.channels[index])
        return -1;
    return int(offsetof(s_ExtMemDataGSMDirection, settings) +
               offsetof(s_GSMDirectionSett, channels)) +
           index * int(sizeof(s_channelGSMsett));
}

s_ExtMemDataGSMDirection DirectionSettings::withUserChanges() const
{
    s_ExtMemDataGSMDirection record = m_current;
    if (m_shown.isShown())
        ShownRecord::copyInto(record, m_shown.merged(ShownRecord::bytesOf(held(m_currentIndex)),
                                                     ShownRecord::bytesOf(m_current)));
    return record;
}

s_ExtMemDataGSMDirection DirectionSettings::recordToSave() const
{
    s_ExtMemDataGSMDirection record = withUserChanges();
    const QByteArray composed = ShownRecord::bytesOf(m_current);
    const int channels =
        int(offsetof(s_ExtMemDataGSMDirection, settings) + offsetof(s_GSMDirectionSett, channels));
    for (int i = 1; i < ChannelCount; ++i) {
        const int type =
            channels + i * int(sizeof(s_channelGSMsett)) + int(offsetof(s_channelGSMsett, type));
        // A type the user left, or set as the device holds it now, goes as the device holds
        // it, though shown off.
        if (isBehindChannelOff(record, i) && m_shown.isUsers(composed, type, 1) &&
            record.settings.channels[i].type != held(m_currentIndex).settings.channels[i].type)
            record.settings.channels[i].type = ChannelDisabled;
    }
    return record;
}

bool DirectionSettings::isWrittenOff(int channel) const
{
    return channel > 0 && channel < ChannelCount && isBehindChannelOff(m_current, channel) &&
           recordToSave().settings.channels[channel].type == ChannelDisabled;
}

bool DirectionSettings::isBehindUsersChannelOff(const ChannelSettings *reserve) const
{
    const int channel = m_channels.indexOf(const_cast<ChannelSettings *>(reserve));
    const s_ExtMemDataGSMDirection device = held(m_currentIndex);
    for (int i = 0; i < channel && i < ChannelCount; ++i)
        if (m_current.settings.channels[i].type == ChannelDisabled &&
            device.settings.channels[i].type != ChannelDisabled)
            return true;
    return false;
}

bool DirectionSettings::isBehindChannelOff(const s_ExtMemDataGSMDirection &record, int channel)
{
    for (int i = 0; i < channel && i < ChannelCount; ++i)
        if (record.settings.channels[i].type == ChannelDisabled)
            return true;
    return false;
}

void DirectionSettings::setDataPointer(quint8 index)
{
    // The form of another direction has no record of this one's to go back to.
    if (index != m_composedIndex)
        m_composedIndex = NoSave;
    m_currentIndex = index;
    m_shown.forget();
    m_sinceSave = {};
    if (m_directions.isEmpty() || !isValidIndex(index))
        return;
    m_current = held(index);
    while (m_channels.size() < ChannelCount)
        m_channels.append(new ChannelSettings(nullptr, this));
    bindChannels();
}

void DirectionSettings::cancelSettings()
{
    m_composedIndex = NoSave;
    m_current = held(m_currentIndex);
    m_shown.forget();
    m_sinceSave = {};
    emit settingsUpdated(m_currentIndex, m_current);
}

void DirectionSettings::commitCurrent()
{
    m_current = recordToSave();
    seal(m_current);
    if (isValidIndex(m_currentIndex))
        stored(m_currentIndex) = m_current;
}

void DirectionSettings::send(quint8 index, const s_ExtMemDataGSMDirection &record)
{
    // A viewed file is no session with a device: a link a login attempt left open meanwhile
    // must not carry the file's directions into the device.
    if (isViewingMode())
        return;
    const Protocol::SenderScope scope = refusalsComeHere();
    if (Protocol *link = protocol())
        link->writeDirection(index, record, m_writeFlag != 0);
}

void DirectionSettings::writeToDevice()
{
    // Only the user's fields go over what the device holds now: it may have moved meanwhile.
    m_current = recordToSave();
    m_shown.forget();
    m_sinceSave = {};
    seal(m_current);
    if (!isValidIndex(m_currentIndex))
        return;
    // Until the device answers, what it holds is kept to be put back on a refusal: with several
    // writes on their way, what it held before the first, then the last one it took.
    if (!isViewingMode() && !m_beforeWrite.contains(m_currentIndex))
        m_beforeWrite.insert(m_currentIndex, held(m_currentIndex));
    stored(m_currentIndex) = m_current;
    if (isViewingMode())
        storeToFile();
    bindChannels();
    send(m_currentIndex, m_current);
    m_writeFlag = 0;
    emit settingsUpdated(m_currentIndex, m_current);
}

void DirectionSettings::beginSave()
{
    // A viewed file refuses nothing.
    if (isViewingMode())
        return;
    m_composedIndex = m_currentIndex;
    m_composed = m_current;
}

bool DirectionSettings::storeCurrent()
{
    if (!isViewingMode())
        return store();
    if (!canStoreCurrent())
        return false;
    const Table before = m_directions;
    commitCurrent();
    if (!store()) {
        // The file keeps nothing: the edit stays the user's, still to be saved.
        m_directions = before;
        return false;
    }
    // What is held now is shown everywhere, as a device's answer would be.
    emit settingsUpdated(m_currentIndex, m_current);
    return true;
}

bool DirectionSettings::isValid() const
{
    for (int i = 0; i < m_channels.size(); ++i) {
        // A reserve Save writes off needs no number.
        const ChannelSettings *channel = m_channels.at(i);
        const quint8 type = channel->type();
        if (type >= ChannelUserSms && type <= ChannelCall && !channel->hasPhoneNumber() &&
            !isWrittenOff(i))
            return false;
    }
    return true;
}

// Every field the user can edit counts, whatever the channel types: a change of any one of
// them is what Save would write. The device's own bytes and the checksums do not.
bool DirectionSettings::isModified() const
{
    return differsFromHeld(m_current);
}

bool DirectionSettings::hasChangesToSave() const
{
    s_ExtMemDataGSMDirection saved = m_current;
    saved.settings.filter = prunedEventFilter();
    return differsFromHeld(saved);
}

bool DirectionSettings::differsFromHeld(const s_ExtMemDataGSMDirection &record) const
{
    if (m_channels.isEmpty() || !isValidIndex(m_currentIndex))
        return false;
    static const RecordFields fields = recordFields();
    const QByteArray now = ShownRecord::bytesOf(record);
    const QByteArray was = ShownRecord::bytesOf(held(m_currentIndex));
    for (const RecordFields::Field &field : fields.fields()) {
        if (field.kind == RecordFields::Reserved || field.kind == RecordFields::Checksum)
            continue;
        for (int i = field.offset; i < field.offset + field.size && i < now.size(); ++i) {
            if ((now.at(i) ^ was.at(i)) & char(field.bitsAt(i)))
                return true;
        }
    }
    return false;
}

void DirectionSettings::resetSettings()
{
    // The default block the device answers with is shown whole: the user asked for it.
    // Until it comes the user's edits stay, and a refused reset keeps them. The receivers
    // stay counted until the device's default block replaces them too.
    // The device sends the default block of a reset it takes, or refuses it, before it answers
    // a keep-alive sent after it: the reset waits for no longer than that.
    m_resetIndex = m_currentIndex;
    Protocol *link = protocol();
    {
        const Protocol::SenderScope scope = refusalsComeHere();
        if (link)
            link->resetSettings(ResetDirection, m_currentIndex);
    }
    if (!m_resetWait->start(link, [this] { onResetAnswered(); }))
        m_resetIndex = NoReset;
}

void DirectionSettings::onResetAnswered()
{
    if (m_resetIndex == NoReset)
        return;
    m_resetIndex = NoReset;
    emit resetUnanswered();
}

void DirectionSettings::onWriteRefused(const WriteRefusal &refusal)
{
    if (refusal.operation == _MenuConfigResetSettings) {
        m_resetIndex = NoReset;
        m_resetWait->cancel();
    }
    if (refusal.operation == _MenuConfigWriteDirection)
        putBackRefused(refusal.id);
    Storable::onWriteRefused(refusal);
}

void DirectionSettings::onEchoPassedOver(quint8 readOperation, quint16 id, const QByteArray &block)
{
    const auto before = m_beforeWrite.find(int(id));
    if (readOperation != _MenuConfigReadDirection || before == m_beforeWrite.end() ||
        block.size() < int(sizeof(s_ExtMemDataGSMDirection)))
        return;
    std::memcpy(&*before, block.constData(), sizeof(s_ExtMemDataGSMDirection));
    before->compatibleVersion = 1;
    before->criticalVersion = 1;
}

// The device did not take the write: the program holds what the device holds, the last write
// it took, whether or not the block read back after the refusal ever comes.
void DirectionSettings::putBackRefused(int index)
{
    const auto before = m_beforeWrite.constFind(index);
    if (before == m_beforeWrite.constEnd())
        return;
    stored(index) = *before;
    m_beforeWrite.erase(before);
    if (index != m_currentIndex) {
        emit settingsUpdated(quint8(index), held(index));
        return;
    }
    // The form goes on from where it stood before the Save, changed against the device's
    // again and written whole by the next Save; the edits made since the Save were not in the
    // write and stay the user's. The block read back shows what was refused as the device
    // holds it, and only the edits made since the Save over it.
    noteEdits();
    const ShownRecord::Marks sinceSave = m_shown.marks(0, int(sizeof(s_ExtMemDataGSMDirection)));
    if (m_composedIndex != index) {
        keepUntilReadBack(sinceSave);
        emit refusedAfterRebind(quint8(index));
        return;
    }
    m_composedIndex = NoSave;
    s_ExtMemDataGSMDirection record = m_composed;
    if (m_shown.isShown())
        ShownRecord::copyInto(record, m_shown.merged(ShownRecord::bytesOf(m_composed),
                                                     ShownRecord::bytesOf(m_current)));
    m_current = record;
    keepUntilReadBack(sinceSave);
    emit saveRefused(quint8(index));
}

// Until the block read back arrives, every field the form holds otherwise than the device is
// the user's, the refused ones too. Then only the edits made since the Save stay the user's,
// and those made after the refusal: what still shows as refused follows the device.
void DirectionSettings::keepUntilReadBack(const ShownRecord::Marks &sinceSave)
{
    m_sinceSave = {};
    if (!m_shown.isShown() || sinceSave.offset < 0) {
        m_shown.forget();
        return;
    }
    m_sinceSave = sinceSave;
    m_sinceSave.untouched =
        sinceSave.following(sinceSave.untouched, ShownRecord::bytesOf(m_current));
    m_shown.follow(ShownRecord::bytesOf(held(m_currentIndex)));
    noteEdits();
}

bool DirectionSettings::isEventSupported(int group, int n) const
{
    for (int i = 0; i < m_channels.size(); ++i) {
        const quint8 type = m_channels.at(i)->type();
        if (i == 0 && (type == ChannelDisabled || type > ChannelSurGard))
            return true;
        const bool outputs = group == EventSupportTables::OutputGroup;
        if (type == ChannelQuenorSms && !EventSupportTables::quenorSupports(group, n))
            return false;
        if (type == ChannelDc09) {
            const bool carried = EventSupportTables::dc09Supports(group, n) &&
                                 (!outputs || EventSupportTables::surGardSupports(group, n));
            if (!carried)
                return false;
            if (outputs && i == 0)
                return true;
        }
        if (type == ChannelSurGard) {
            if (!EventSupportTables::surGardSupports(group, n))
                return false;
            if (outputs && i == 0)
                return true;
        }
    }
    Overmind *overmind = Overmind::instance();
    const int execution = overmind ? overmind->deviceInfo().execution() : 0;
    return EventSupportTables::anyChannelSupports(group, n, execution);
}

bool DirectionSettings::isPartitionEventSupported(int n) const
{
    return isEventSupported(EventSupportTables::PartitionGroup, n);
}

bool DirectionSettings::isZoneEventSupported(int n) const
{
    return isEventSupported(EventSupportTables::ZoneGroup, n);
}

bool DirectionSettings::isPowerEventSupported(int n) const
{
    return isEventSupported(EventSupportTables::PowerGroup, n);
}

bool DirectionSettings::isSystemEventSupported(int n) const
{
    return isEventSupported(EventSupportTables::SystemGroup, n);
}

bool DirectionSettings::isOutEventSupported(int n) const
{
    return isEventSupported(EventSupportTables::OutputGroup, n);
}

void DirectionSettings::pruneEventFilter()
{
    m_current.settings.filter = prunedEventFilter();
}

// Clears the events the channels cannot carry that were not stored so: a bit the record
// already held goes back as it was, so a shown direction is not changed by looking at it.
eventFilter_t DirectionSettings::prunedEventFilter() const
{
    eventFilter_t filter = m_current.settings.filter;
    const s_ExtMemDataGSMDirection base = m_directions.value(m_currentIndex, zeroRecord());
    const eventFilter_t &stored = base.settings.filter;
    auto prune = [this](int group, auto &mask, auto storedMask) {
        using Mask = std::remove_reference_t<decltype(mask)>;
        for (int bit = 0; bit < EventSupportTables::bitCount(group); ++bit)
            if (!isEventSupported(group, bit) && !((Mask(storedMask) >> bit) & 1))
                mask &= Mask(~(Mask(1) << bit));
    };
    // The filter is packed: prune copies, then store them.
    quint32 power = filter.powerEvents;
    quint64 partition = filter.partitionEvents;
    quint64 zone = filter.zoneEvents;
    quint32 system = filter.systemEvents;
    quint16 out = filter.outEvents;
    prune(EventSupportTables::PowerGroup, power, quint32(stored.powerEvents));
    prune(EventSupportTables::PartitionGroup, partition, quint64(stored.partitionEvents));
    prune(EventSupportTables::ZoneGroup, zone, quint64(stored.zoneEvents));
    prune(EventSupportTables::SystemGroup, system, quint32(stored.systemEvents));
    prune(EventSupportTables::OutputGroup, out, quint16(stored.outEvents));
    filter.powerEvents = power;
    filter.partitionEvents = partition;
    filter.zoneEvents = zone;
    filter.systemEvents = system;
    filter.outEvents = out;
    return filter;
}

QJsonValue DirectionSettings::toJson() const
{
    QMap<int, QJsonObject> entries = m_unreadEntries;
    for (auto it = m_directions.cbegin(); it != m_directions.cend(); ++it)
        entries.insert(it.key(), DirectionJson::toJson(it.key(), *it));
    QJsonArray array;
    for (const QJsonObject &entry : qAsConst(entries))
        array.append(entry);
    for (const QJsonValue &entry : m_unplacedEntries)
        array.append(entry);
    return array;
}

bool DirectionSettings::fromJson(const QJsonValue &value, int fileVersion)
{
    if (fileVersion != 1 && !value.isArray()) {
        qWarning() << "Directions: the section is not an array; nothing read";
        return true;
    }
    const QJsonArray array = value.toArray();
    if (array.isEmpty())
        return false;
    if (fileVersion != 1)
        m_writeFlag = 1;
    m_unreadEntries.clear();
    m_unplacedEntries = QJsonArray();
    emit loadingStarted();
    bool allRead = true;
    for (const QJsonValue &element : array)
        if (element.isObject())
            allRead = readDirection(element.toObject(), fileVersion) && allRead;
    // The form edits the current record: it must be the block of the current index.
    setDataPointer(m_currentIndex);
    emit loadingFinished();
    qDebug().noquote() << tr("%1 directions updated from JSON").arg(array.size());
    return allRead;
}

void DirectionSettings::reportRefused(const QString &text)
{
    if (Overmind *overmind = Overmind::instance())
        overmind->reportWriteInProblem(text);
}

bool DirectionSettings::readDirection(const QJsonObject &object, int fileVersion)
{
    DirectionJson reader(fileVersion);
    const int index = reader.index(object);
    if (!reader.ok() || !isValidIndex(index)) {
        qWarning().noquote() << QStringLiteral("Directions: direction index %1 refused")
                                    .arg(object
                                             .value(fileVersion == 1 ? QLatin1String("index")
                                                                     : QLatin1String("id"))
                                             .toVariant()
                                             .toString());
        reportRefused(tr("A direction of the file has a wrong number: it was not written."));
        if (isViewingMode())
            m_unplacedEntries.append(object);
        return false;
    }
    m_currentIndex = quint8(index);
    // Ordinary directions are rebuilt from the file; the managing user's block keeps the
    // bytes the file does not carry.
    s_ExtMemDataGSMDirection block =
        index < deviceDirectionCount() ? zeroRecord() : m_directions.value(index, zeroRecord());
    if (!reader.read(object, index, block)) {
        qWarning().noquote() << QStringLiteral("Directions: direction %1: value of \"%2\" refused")
                                    .arg(index)
                                    .arg(reader.badKey());
        reportRefused(tr("Direction %1: the value of \"%2\" was refused, the direction was not "
                         "written.")
                          .arg(index + 1)
                          .arg(reader.badField()));
        if (isViewingMode())
            m_unreadEntries.insert(index, object);
        return false;
    }
    block.compatibleVersion = 1;
    block.crc32 = crc32Stm(&block, s_ExtMemDataGSMDirection::crcOffset);
    s_ExtMemDataGSMDirection &held = stored(index);
    held = block;
    send(quint8(index), held);
    emit settingsUpdated(quint8(index), held);
    return true;
}
