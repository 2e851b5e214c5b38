/*
 * Holds the output group records, GroupCount fixed-size s_ExtMemDataOutGroup blocks, and moves
 * them between the page, JSON and the device. Names enter through setName and putName, which
 * rewrite the name area, stamp the version, recompute two CRC words and then tell the controller
 * the group's name. writeToDevice sends every group separately; when a write is refused, the group
 * is read back from the device and the first matching answer replaces the local copy.
 * resetToDefault and fromJson both rename groups and then store: resetToDefault only after the
 * settings lock allows it, and fromJson only outside viewing mode.
 */
#include "pages/settings/OutputGroupsSettings.h"

#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>
#include <QTimer>

using namespace SettingsFields;

namespace {
constexpr int ResetLockMs = 2000;
} // namespace

OutputGroupsSettings::OutputGroupsSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol), m_groups(GroupCount)
{
    // Each block is zeroed and then passed to seal before any name is set.
    for (s_ExtMemDataOutGroup &group : m_groups) {
        std::memset(&group, 0, sizeof(group));
        seal(reinterpret_cast<quint8 *>(&group));
    }
    // The controller learns the fixed group count as soon as the object is built.
    if (Overmind *overmind = Overmind::instance())
        overmind->setOutputGroupCount(GroupCount);
}

void OutputGroupsSettings::setName(int group, const QString &name)
{
    // Out-of-range indexes are ignored. The controller gets the name read back from the record, so
    // it sees the fitted text rather than the raw input.
    if (group < 0 || group >= GroupCount)
        return;
    putName(group, name);
    if (Overmind *overmind = Overmind::instance())
        overmind->setOutputGroupName(group, this->name(group));
}

void OutputGroupsSettings::putName(int group, const QString &name)
{
    if (group < 0 || group >= GroupCount)
        return;
    // The order matters here. The version bytes and the name area are written first, then the name
    // CRC over the first NameSize bytes, then the block CRC over everything before CrcOffset,
    // which includes the name CRC just written.
    auto *block = reinterpret_cast<quint8 *>(&m_groups[group]);
    block[VersionOffset] = 1;
    block[VersionOffset + 1] = 1;
    zero(block, 92, 159);
    // The text is fitted to NameSize - 1 bytes, and the whole name area is zeroed before the copy,
    // so at least one zero byte always follows the name.
    const QByteArray bytes =
        fittedText(this, name, NameSize - 1, QStringLiteral("Name of output group %1").arg(group));
    zero(block, 0, NameSize - 1);
    std::memcpy(block, bytes.constData(), size_t(bytes.size()));
    putDword(block, NameSize, crc32Stm(block, NameSize));
    putDword(block, CrcOffset, crc32Stm(block, CrcOffset));
}

// Takes the whole record as given, with no resealing, and passes its name on to the controller.
void OutputGroupsSettings::setRecord(int group, const s_ExtMemDataOutGroup &record)
{
    if (group < 0 || group >= GroupCount)
        return;
    m_groups[group] = record;
    if (Overmind *overmind = Overmind::instance())
        overmind->setOutputGroupName(group, name(group));
}

QByteArray OutputGroupsSettings::records() const
{
    // Returns all groups as one array in index order, GroupCount times the record size long.
    return QByteArray(reinterpret_cast<const char *>(m_groups.constData()),
                      int(sizeof(s_ExtMemDataOutGroup)) * GroupCount);
}

void OutputGroupsSettings::setRecords(const QByteArray &bytes)
{
    // A buffer of any other size is ignored, so the records are never partly overwritten.
    if (bytes.size() == int(sizeof(s_ExtMemDataOutGroup)) * GroupCount)
        std::memcpy(m_groups.data(), bytes.constData(), size_t(bytes.size()));
}

QString OutputGroupsSettings::name(int group) const
{
    if (group < 0 || group >= GroupCount)
        return QString();
    return text(reinterpret_cast<const quint8 *>(&m_groups.at(group)), NameSize);
}

// Asks the device for one group, using the local block as the request payload.
void OutputGroupsSettings::requestGroup(int group)
{
    if (group < 0 || group >= GroupCount || !protocol())
        return;
    protocol()->sendToDevice(_MenuConfigReadOutGroup, quint16(group),
                             reinterpret_cast<const quint8 *>(&m_groups.at(group)),
                             int(sizeof(s_ExtMemDataOutGroup)));
}

void OutputGroupsSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Saving settings"));
    if (!protocol())
        return;
    // Each group is sent on its own, and refusals come back here labelled with the 1-based group
    // number, so index 0 is reported as "1".
    for (int group = 0; group < GroupCount; ++group) {
        // A group not written is told by its number.
        const Protocol::SenderScope scope = refusalsComeHere(QString::number(group + 1));
        protocol()->sendToDevice(_MenuConfigWriteOutGroup, quint16(group),
                                 reinterpret_cast<const quint8 *>(&m_groups.at(group)),
                                 int(sizeof(s_ExtMemDataOutGroup)));
    }
}

// The page takes group records only while it is open; the group the device kept comes back
// here also when it is not.
void OutputGroupsSettings::onWriteRefused(const WriteRefusal &refusal)
{
    const int group = refusal.id;
    // Refusals of other operations, and ids at or beyond GroupCount, are left alone.
    if (refusal.operation != _MenuConfigWriteOutGroup || group >= GroupCount || !protocol())
        return;
    cancelTakenStepIfOwnSave(refusal);
    emit saveNotTaken();
    // A throwaway QObject is the context of the connection. The first answer for this group
    // deletes it, which ends the connection; answers for other groups leave it waiting.
    auto *answer = new QObject(this);
    connect(protocol(), &Protocol::outGroupSettings, answer,
            [this, answer, group](int index, const s_ExtMemDataOutGroup &record) {
                if (index != group)
                    return;
                answer->deleteLater();
                setRecord(group, record);
                emit settingsUpdated();
            });
    requestGroup(group);
}

QJsonValue OutputGroupsSettings::toJson() const
{
    QJsonArray groups;
    for (int group = 0; group < GroupCount; ++group) {
        const auto *block = reinterpret_cast<const quint8 *>(&m_groups.at(group));
        // used is always 1. settingsVersion comes from the version word at VersionOffset.
        groups.append(QJsonObject{
            {QStringLiteral("id"), group},
            {QStringLiteral("name"), name(group)},
            {QStringLiteral("used"), 1},
            {QStringLiteral("settingsVersion"), settingsVersionToJson(word(block, VersionOffset))},
        });
    }
    return groups;
}

bool OutputGroupsSettings::fromJson(const QJsonValue &value, int /*formatVersion*/)
{
    if (!value.isArray()) {
        logWarning(this, QStringLiteral("Section \"OutputGroups\" is not an array, nothing read"));
        return false;
    }
    const QJsonArray groups = value.toArray();
    for (const QJsonValue &element : groups) {
        const QJsonObject group = element.toObject();
        // Entries without a usable id are skipped, and groups the array leaves out keep their
        // names. Only names are read from the JSON.
        const qint64 id = integer(group.value(QStringLiteral("id")));
        if (id < 0 || id >= GroupCount)
            continue;
        setName(int(id), group.value(QStringLiteral("name")).toString());
    }
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // In viewing mode the file's names are kept and shown but not stored.
    if (!overmind || !overmind->isViewingMode())
        store();
    qDebug() << QStringLiteral("%1 output groups added from JSON").arg(GroupCount);
    return true;
}

void OutputGroupsSettings::resetToDefault()
{
    Overmind *overmind = Overmind::instance();
    // The groups reset as they save, by writing them: the lock a partition armed while the
    // question was open is asked here, as the link asks it for every other block's reset.
    const QString refusal = WriteGate::settingsRefusal();
    if (!refusal.isEmpty()) {
        if (overmind)
            overmind->tellRefusal(refusal);
        return;
    }
    logDebug(this, QStringLiteral("Reset object settings to default"));
    // The main window is disabled for ResetLockMs, which is 2 seconds. The QPointer makes the
    // re-enable do nothing if the window is gone by then.
    if (overmind && overmind->mainWindow()) {
        QPointer<MainWindow> window = overmind->mainWindow();
        window->setEnabled(false);
        // Owned by the window, not by this object: a replaced object still gives it back.
        QTimer::singleShot(ResetLockMs, window, [window] {
            if (window)
                window->setEnabled(true);
        });
    }
    // Every group gets an empty name, and putName still stamps the version and writes fresh CRCs
    // for it.
    for (int group = 0; group < GroupCount; ++group)
        setName(group, QString());
    // The page shows what was written, so a later save does not bring the old names back.
    emit settingsUpdated();
    store();
}

RecordFields OutputGroupsSettings::recordFields()
{
    using F = RecordFields;
    constexpr int Size = int(sizeof(s_ExtMemDataOutGroup));
    // Layout of one group: text over the name and its 4-byte CRC, reserved bytes up to the
    // version, and the end of the block at Size. The same layout is repeated at each group's
    // offset, so group 2 starts at 2 × Size.
    const RecordFields group = RecordFields{
        {0, NameSize + 4, F::Text},
        {NameSize + 4, VersionOffset - NameSize - 4,
         F::Reserved}}.addBlockEnd(Size);
    RecordFields fields;
    for (int index = 0; index < GroupCount; ++index)
        fields.add(group, index * Size);
    return fields;
}
