#pragma once

#include "app/RecordFields.h"
#include "app/Storable.h"
#include "link/SettingsBlocks.h"

#include <QObject>
#include <QStringList>

// One iButton key slot of the communicator: its 256-byte block, written to the device
// and read back, and its object in the "iButton" section of the configuration file.
class IButtonSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Byte offsets inside the block.
    enum Field
    {
        IdAt = 0,
        IdSize = 12,
        PartitionsAt = 24,
        AccessLawAt = 36,
        OwnerAt = 46
    };
    static constexpr quint8 NoOwner = 0xFF;
    static constexpr quint16 LawNotSet = 1;
    static constexpr quint16 MaxLaw = 5;
    // The fields of a key's block.
    static RecordFields recordFields();

    IButtonSettings(Protocol *protocol, quint8 id, QObject *parent = nullptr);
    ~IButtonSettings() override;

    quint8 id() const { return m_id; }
    QString idHex() const;
    void setIdHex(const QString &idHex);
    quint32 partitionsMask() const;
    void setPartitionsMask(quint32 mask);
    quint16 accessLaw() const;
    void setAccessLaw(quint16 law);
    quint8 userId() const;
    void setUserId(quint8 userId);
    const s_ExtMemDataIButton &record() const { return m_record; }
    // The block taken as it is: nothing is reported or announced.
    void setRecord(const s_ExtMemDataIButton &record);

    QString accessibleText(int column) const;
    void addAccessibleText(const QString &text);

    // The names of the access laws 0..5, translated; law 0 has an empty name.
    static const QStringList &lawNames();
    static void retranslateLawNames();
    static QString lawName(int law);
    // The corrections a block from the device gets: a mask beyond the partitions, a law
    // beyond the table. True when something was corrected.
    static bool correctMask(quint32 &mask, int partitionCount);
    static bool correctLaw(quint16 &law);
    // The bits of a mask the key list shows and the user ticks: partitions 1 .. count - 1.
    static quint32 shownBits(int partitionCount);
    // The mask an edit gives when the shown bits of `mask` become `ticks`: the bits the list
    // does not show stay only while the range check still takes the result, so that an edit
    // never writes a mask the program itself drops.
    static quint32 editedMask(quint32 mask, quint32 ticks, int partitionCount);
    // editedMask over the mask as shown, with this key's partition count.
    quint32 maskWithTicks(quint32 ticks) const;

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override { return QStringLiteral("iButton"); }
    // A block of the key came from the device.
    bool isHeldByDevice() const { return m_heldByDevice; }

public slots:
    void setSettings(const s_ExtMemDataIButton &s);

signals:
    void writeSettings(quint8 id, const s_ExtMemDataIButton &s);
    void settingsUpdated(quint8 id);
    // The device refused a write of the key, or the link lost it.
    void writeRefused();

protected:
    void onWriteRefused(const WriteRefusal &refusal) override;

private:
    quint8 *bytes() { return reinterpret_cast<quint8 *>(&m_record); }
    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(&m_record); }

    // Which values of the block as received are out of range: they show corrected until set
    // to another value.
    void checkRanges(bool report);

    quint8 m_id;
    int m_partitionCount;
    bool m_maskCorrected = false;
    bool m_lawCorrected = false;
    bool m_heldByDevice = false;
    s_ExtMemDataIButton m_record;
    QStringList m_accessibleTexts;
};
