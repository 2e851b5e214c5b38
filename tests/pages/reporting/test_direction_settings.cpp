/*
 * Runs Qt Test checks on DirectionSettings against records that are zeroed, built by withTypes or
 * taken from SimDirections. Each check loads a record with updateSettings and makes it current
 * with setDataPointer before asking anything. It then checks names, validity, modification against
 * the stored block, event support per channel type and execution, pruning of the event filter, and
 * the bytes a write puts on the link. init builds a fresh Overmind and sets execution 0 before
 * every test function and data row; support() changes the execution per row. Data-driven rows
 * carry an Edit functor that changes one record.
 */
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/ProtocolFixture.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/EventSupportTables.h"
#include "sim/SimDirections.h"

#include <QTest>
#include <cstring>
#include <functional>

using Edit = std::function<void(s_ExtMemDataGSMDirection &)>;
// Lets QTest columns and QFETCH hold the std::function type; addColumn<Edit> needs a registered
// metatype.
Q_DECLARE_METATYPE(Edit)

namespace {
// memset clears padding as well as fields, so byte comparisons of two zero() records always match.
s_ExtMemDataGSMDirection zero()
{
    // Left uninitialised on purpose: the memset below sets every byte.
    s_ExtMemDataGSMDirection record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// Builds a zeroed record with only the three channel types set, in the order main, first reserve,
// second reserve; each int is truncated to quint8.
s_ExtMemDataGSMDirection withTypes(int main, int reserve1, int reserve2)
{
    s_ExtMemDataGSMDirection record = zero();
    record.settings.channels[0].type = quint8(main);
    record.settings.channels[1].type = quint8(reserve1);
    record.settings.channels[2].type = quint8(reserve2);
    return record;
}

// Returns a reference so row lambdas edit the record in place; i is not range-checked, and callers
// pass 0 to 2.
s_channelGSMsett &channel(s_ExtMemDataGSMDirection &record, int i)
{
    return record.settings.channels[i];
}
} // namespace

// The Overmind member lives for one test function or data row at a time.
class TestDirectionSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> m_overmind;

private slots:
    // The test runs this before every test function and every data row, so each row starts from
    // execution 0.
    void init()
    {
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().initForExecution(0, 0, 256, 256);
    }
    // Destroys the Overmind so no device state carries into the next row.
    void cleanup() { m_overmind.reset(); }

    // An empty DirectionSettings has no channel wrappers and reports no change. It refuses a name
    // because no record is current. Of the two blocks sent, the one for index 10 is kept and the
    // one for index 11 is dropped.
    void receivedBlocks()
    {
        // A null protocol means no link, so nothing is sent anywhere.
        DirectionSettings settings(nullptr);
        QVERIFY(!settings.channel(0) && !settings.channel(2));
        QVERIFY(!settings.isModified());
        QVERIFY(!settings.setName(QStringLiteral("x")));

        s_ExtMemDataGSMDirection record = SimDirections::direction(10);
        // The versions arrive as 7 and 0, yet the stored copy is expected to hold 1 and 1.
        record.compatibleVersion = 7;
        record.criticalVersion = 0;
        settings.updateSettings(10, record);
        settings.updateSettings(11, record);
        QCOMPARE(settings.directions().keys(), QList<int>{10});
        QCOMPARE(int(settings.directions().value(10).compatibleVersion), 1);
        QCOMPARE(int(settings.directions().value(10).criticalVersion), 1);
    }

    void names()
    {
        // A zeroed record has no name, so the shown name is built from the index plus one: index 0
        // gives "Direction #1".
        DirectionSettings settings(nullptr);
        settings.updateSettings(0, zero());
        settings.setDataPointer(0);
        QCOMPARE(settings.currentName(), QStringLiteral("Direction #1"));
        // An empty name is accepted and stores the zero-padded default "Direction #01" in the
        // block itself.
        QVERIFY(settings.setName(QString()));
        QCOMPARE(DirectionSettings::nameOf(settings.currentRecord()),
                 QStringLiteral("Direction #01"));
        // crc32Name covers the whole 64-byte name field, so setName keeps it in step with the
        // name.
        QCOMPARE(settings.currentRecord().crc32Name, crc32Stm(settings.currentRecord().name, 64));

        // 40 two-byte letters: cut between letters, never inside one.
        const QString longName(40, QChar(0x0416));
        QVERIFY(settings.setName(longName));
        const QString kept = DirectionSettings::nameOf(settings.currentRecord());
        // 40 letters take 80 bytes, but the field keeps 63 bytes and a final zero. 63 bytes hold
        // 31 whole two-byte letters (62 bytes), so byte 62 stays unused and byte 63 stays zero.
        QCOMPARE(kept, QString(31, QChar(0x0416)));
        QCOMPARE(int(settings.currentRecord().name[63]), 0);
    }

    // Every index up to the count is a direction, whatever else the table holds.
    void tableIsKeyedByIndex()
    {
        // Only indexes 0 and 5 are loaded, and 5 is made current.
        DirectionSettings settings(nullptr);
        settings.updateSettings(0, SimDirections::direction(0));
        settings.updateSettings(5, SimDirections::direction(5));
        settings.setDataPointer(5);
        QVERIFY(settings.channel(0));
        QCOMPARE(settings.currentName(), SimDirections::directionName(5));
        QCOMPARE(int(settings.channel(0)->type()), 4);
        QCOMPARE(settings.directionName(0), SimDirections::directionName(0));
        // Index 3 was never received, yet it still gets a default name; index 11 gets none.
        QCOMPARE(settings.directionName(3), QStringLiteral("Direction #4"));
        QCOMPARE(settings.directionName(11), QString());

        QVERIFY(settings.setName(QStringLiteral("Renamed")));
        // With no protocol, the write still commits the renamed current record into the table
        // without adding entries.
        settings.writeToDevice();
        QCOMPARE(DirectionSettings::nameOf(settings.directions().value(5)),
                 QStringLiteral("Renamed"));
        QCOMPARE(settings.directions().size(), 2);
    }

    // Each row edits a zeroed record at index 2; "valid" is what isValid must return for it.
    void validity_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("valid");
        QTest::newRow("disabled") << Edit([](s_ExtMemDataGSMDirection &) {}) << true;
        // The main SMS channel has no number, and only the call reserve has one; the row expects
        // the direction to be invalid.
        QTest::newRow("SMS without number, call with one") << Edit([](s_ExtMemDataGSMDirection &r) {
            r = withTypes(1, 3, 0);
            channel(r, 1).call.phone = 79161234567ULL;
        }) << false;
        // The number sits only in the userSms field of a call-type main channel, so the call field
        // stays zero and the row expects invalid.
        QTest::newRow("call number in the SMS slot only") << Edit([](s_ExtMemDataGSMDirection &r) {
            r = withTypes(3, 0, 0);
            channel(r, 0).userSms.phone = 79161234567ULL;
        }) << false;
        QTest::newRow("DC-09 needs no number")
            << Edit([](s_ExtMemDataGSMDirection &r) { r = withTypes(4, 5, 0); }) << true;
        QTest::newRow("reserve 2 Quenor with number") << Edit([](s_ExtMemDataGSMDirection &r) {
            r = withTypes(4, 0, 2);
            channel(r, 2).quenor.phone = 112;
        }) << true;
    }
    // Index 2 has no meaning here; updateSettings and then setDataPointer make the record current
    // before isValid reads it.
    void validity()
    {
        QFETCH(Edit, edit);
        s_ExtMemDataGSMDirection record = zero();
        edit(record);
        DirectionSettings settings(nullptr);
        settings.updateSettings(2, record);
        settings.setDataPointer(2);
        QTEST(settings.isValid(), "valid");
    }

    // Each row names a direction index, an edit to a copy of its current record, and whether
    // isModified must report the edit. Named fields count even on direction 6 and on direction 3,
    // where the row names say the direction is disabled or not testing. Bytes in unused996 and
    // unused144 and the block's own crc32 must not count.
    void modification_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("modified");
        auto row = [](const char *name, int index, Edit edit, bool modified) {
            QTest::newRow(name) << index << edit << modified;
        };
        row(
            "nothing", 0, [](s_ExtMemDataGSMDirection &) {}, false);
        row(
            "name", 0, [](s_ExtMemDataGSMDirection &r) { r.name[0] = 'X'; }, true);
        // Every field counts, whatever the hand-picked lists of old left out.
        row(
            "DC-09 send attempts", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 0).dc09.sendAttempts += 1; }, true);
        row(
            "DC-09 answer timeout", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 0).dc09.answerTimeout += 1; }, true);
        row(
            "timeout on error", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 1).timeoutOnError += 60; }, true);
        row(
            "DC-09 port", 0, [](s_ExtMemDataGSMDirection &r) { channel(r, 0).dc09.port += 1; },
            true);
        row(
            "DC-09 key", 0, [](s_ExtMemDataGSMDirection &r) { channel(r, 0).dc09.key[3] ^= 1; },
            true);
        row(
            "SurGard key", 1, [](s_ExtMemDataGSMDirection &r) { channel(r, 0).dc09.key[3] ^= 1; },
            true);
        row(
            "zone filter", 0,
            [](s_ExtMemDataGSMDirection &r) { r.settings.filter.zoneEvents ^= 4; }, true);
        row(
            "partitions", 0, [](s_ExtMemDataGSMDirection &r) { r.settings.filter.partitions ^= 2; },
            true);
        row(
            "output filter", 0,
            [](s_ExtMemDataGSMDirection &r) { r.settings.filter.outEvents ^= 1; }, true);
        row(
            "filter of a disabled direction", 6,
            [](s_ExtMemDataGSMDirection &r) { r.settings.filter.zoneEvents ^= 4; }, true);
        row(
            "reserve of a disabled direction", 6,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 1).call.phone = 5; }, true);
        row(
            "reserve type", 0, [](s_ExtMemDataGSMDirection &r) { channel(r, 2).type = 3; }, true);
        row(
            "reserve user", 0, [](s_ExtMemDataGSMDirection &r) { channel(r, 1).channelUserId = 4; },
            true);
        row(
            "reserve SMS number", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 1).userSms.phone += 1; }, true);
        // Changing the call field of a channel whose type is SMS still counts, so comparison is
        // not limited to the active type's fields.
        row(
            "call bytes of an SMS channel", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 1).call.phone += 1; }, true);
        row(
            "test time while testing", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 0).test.weekDays ^= 0x40; }, true);
        row(
            "test time without testing", 3,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 0).test.weekDays ^= 0x40; }, true);
        row(
            "bytes the device keeps", 0, [](s_ExtMemDataGSMDirection &r) { r.unused996[100] ^= 1; },
            false);
        row(
            "a byte no field names", 0,
            [](s_ExtMemDataGSMDirection &r) { channel(r, 0).unused144[5] ^= 1; }, false);
        row(
            "the block's checksum", 0, [](s_ExtMemDataGSMDirection &r) { r.crc32 ^= 1; }, false);
    }
    // isModified must start false. The edited copy is then written back through a const_cast into
    // the record that currentRecord refers to, so isModified compares that held record with the
    // stored block. cancelSettings must bring it back to unmodified.
    void modification()
    {
        QFETCH(int, index);
        QFETCH(Edit, edit);
        DirectionSettings settings(nullptr);
        settings.updateSettings(quint8(index), SimDirections::direction(index));
        settings.setDataPointer(quint8(index));
        QVERIFY(!settings.isModified());
        s_ExtMemDataGSMDirection record = settings.currentRecord();
        edit(record);
        s_ExtMemDataGSMDirection &current =
            const_cast<s_ExtMemDataGSMDirection &>(settings.currentRecord());
        current = record;
        QTEST(settings.isModified(), "modified");
        settings.cancelSettings();
        QVERIFY(!settings.isModified());
    }

    // Showing a stored port of 0 keeps it, so a port the user then sets is his change.
    void portSetOverAStoredZero()
    {
        s_ExtMemDataGSMDirection record = SimDirections::direction(0);
        channel(record, 0).dc09.port = 0;
        DirectionSettings settings(nullptr);
        settings.updateSettings(0, record);
        // Showing the record with port 0 must not rewrite it; otherwise isModified would already
        // be true here.
        settings.setDataPointer(0);
        QVERIFY(!settings.isModified());
        // channel(0) wraps the current record's main channel, so setPort writes straight into the
        // compared record.
        settings.channel(0)->setPort(4000);
        QVERIFY(settings.isModified());
    }

    // The columns hold the three channel types, the execution given to initForExecution, an event
    // group and bit, and the expected isEventSupported answer.
    void support_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("execution");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("supported");
        const int P = EventSupportTables::PartitionGroup;
        const int Z = EventSupportTables::ZoneGroup;
        const int W = EventSupportTables::PowerGroup;
        const int S = EventSupportTables::SystemGroup;
        const int O = EventSupportTables::OutputGroup;
        auto row = [](const char *name, QList<int> types, int execution, int group, int bit,
                      bool supported) {
            QTest::newRow(name) << types << execution << group << bit << supported;
        };
        // A main channel of type 0 or 7 is expected to support every bit, whatever the reserves
        // are.
        row("disabled main takes all", {0, 4, 2}, 0, P, 10, true);
        row("type 7 main takes all", {7, 0, 0}, 0, Z, 0, true);
        row("SMS: any-channel 0", {1, 0, 0}, 0, P, 9, false);
        row("SMS: unlisted bit", {1, 0, 0}, 0, P, 0, false);
        row("SMS: any-channel 1", {1, 0, 0}, 0, P, 6, true);
        // These rows follow entries of EventSupportTables named by the row titles; each expects
        // the bit refused.
        row("DC-09: kind 0 despite Quenor code", {4, 0, 0}, 0, P, 10, false);
        row("DC-09: zone kind 0 despite a code", {4, 0, 0}, 0, Z, 10, false);
        row("DC-09: kind set, any-channel 0", {4, 0, 0}, 0, P, 9, false);
        row("SurGard reserve: kind 0", {1, 5, 0}, 0, P, 32, false);
        row("DC-09 reserve: kind 5", {1, 4, 0}, 0, P, 32, true);
        row("Quenor reserve: code 0", {3, 2, 0}, 0, Z, 40, false);
        row("call only: any-channel 1", {3, 0, 0}, 0, Z, 40, true);
        // Power bit 5 depends on execution alone here: rows 1 and 3 expect support, rows 0 and 2
        // do not.
        row("power 5, execution 1", {1, 0, 0}, 1, W, 5, true);
        row("power 5, execution 0", {1, 0, 0}, 0, W, 5, false);
        row("power 5, execution 2", {1, 0, 0}, 2, W, 5, false);
        row("power 5, execution 3", {1, 0, 0}, 3, W, 5, true);
        row("system 13 over SMS", {1, 0, 0}, 0, S, 13, true);
        row("system 13 over DC-09", {4, 0, 0}, 0, S, 13, false);
        row("output 3 over DC-09", {4, 0, 0}, 0, O, 3, true);
        row("output 0 over DC-09", {4, 0, 0}, 0, O, 0, false);
        row("output 0 over SurGard reserve", {1, 5, 0}, 0, O, 0, false);
        row("output 0 over Quenor", {2, 1, 3}, 0, O, 0, true);
        // Bit 42 lies past the partition table and -1 lies before it; both must be refused rather
        // than read out of range.
        row("bit past the table", {1, 0, 0}, 0, P, 42, false);
        row("negative bit", {1, 0, 0}, 0, Z, -1, false);
    }
    // Execution is reset before the settings object is built, so isEventSupported sees this row's
    // value.
    void support()
    {
        QFETCH(QList<int>, types);
        QFETCH(int, execution);
        m_overmind->deviceInfo().initForExecution(execution, 0, 256, 256);
        DirectionSettings settings(nullptr);
        // types must hold three entries; withTypes reads indexes 0 to 2 without a check.
        settings.updateSettings(1, withTypes(types[0], types[1], types[2]));
        settings.setDataPointer(1);
        QFETCH(int, group);
        QFETCH(int, bit);
        QTEST(settings.isEventSupported(group, bit), "supported");
    }

    // Events set over the stored record that the channels cannot carry are cleared.
    void pruning()
    {
        DirectionSettings settings(nullptr);
        settings.updateSettings(0, withTypes(1, 0, 0));
        settings.setDataPointer(0);
        // Every bit is set in every group, including fields that are not about channels, so the
        // checks below show exactly which bits the prune touches.
        eventFilter_t filter = settings.eventFilter();
        filter.partitionEvents = ~quint64(0);
        filter.zoneEvents = ~quint64(0);
        filter.powerEvents = ~quint32(0);
        filter.systemEvents = ~quint32(0);
        filter.outEvents = 0xFFFF;
        filter.partitions = 0x12345678;
        filter.loginEvents = filter.firmwareEvents = filter.gsmEvents = 0xBEEF;
        filter.transmittedEvent = 0x1234;
        settings.setEventFilter(filter);
        settings.pruneEventFilter();
        const eventFilter_t pruned = settings.eventFilter();
        // User SMS alone: exactly the any-channel entries survive.
        quint64 partitionBits = 0;
        for (int bit : {6, 8, 11, 16, 17, 21, 22, 24, 25, 29, 32, 33})
            partitionBits |= quint64(1) << bit;
        // The mask (1 << 42) - 1 keeps bits 0 to 41; only the 12 listed bits may survive in that
        // range.
        QCOMPARE(pruned.partitionEvents & ((quint64(1) << 42) - 1), partitionBits);
        // Bits 42 and up, zone bits 44 and up and power bits 24 to 31 lie beyond what the tables
        // cover and are left set.
        QCOMPARE(pruned.partitionEvents >> 42, ~quint64(0) >> 42);
        QCOMPARE(pruned.zoneEvents >> 44, ~quint64(0) >> 44);
        QCOMPARE(pruned.powerEvents >> 24, quint32(0xFF));
        // Output events, partitions, login, GSM and transmitted fields pass through unchanged.
        QCOMPARE(int(pruned.outEvents), 0xFFFF);
        QCOMPARE(pruned.partitions, quint32(0x12345678));
        QCOMPARE(int(pruned.loginEvents), 0xBEEF);
        QCOMPARE(int(pruned.gsmEvents), 0xBEEF);
        QCOMPARE(int(pruned.transmittedEvent), 0x1234);
        // System bit 9 is cleared for this channel while bit 11 stays.
        QVERIFY(!(pruned.systemEvents & (1u << 9)));
        QVERIFY(pruned.systemEvents & (1u << 11));

        // A disabled main channel keeps every bit.
        DirectionSettings open(nullptr);
        open.updateSettings(0, withTypes(0, 4, 4));
        open.setDataPointer(0);
        eventFilter_t all = open.eventFilter();
        all.partitionEvents = ~quint64(0);
        open.setEventFilter(all);
        open.pruneEventFilter();
        QCOMPARE(open.eventFilter().partitionEvents, ~quint64(0));

        // Bits the stored record holds stay, though the channels cannot carry them.
        s_ExtMemDataGSMDirection stored = withTypes(1, 0, 0);
        stored.settings.filter.partitionEvents = ~quint64(0);
        stored.settings.filter.systemEvents = 1u << 9;
        DirectionSettings kept(nullptr);
        kept.updateSettings(0, stored);
        kept.setDataPointer(0);
        // The prune leaves bits that come from the stored block, so the record still matches it
        // and isModified stays false.
        kept.pruneEventFilter();
        QCOMPARE(kept.eventFilter().partitionEvents, ~quint64(0));
        QCOMPARE(kept.eventFilter().systemEvents, 1u << 9);
        QVERIFY(!kept.isModified());

        // A tick the channels cannot carry is nothing to save, and asking leaves it in place;
        // a tick they carry is a change.
        DirectionSettings ticked(nullptr);
        ticked.updateSettings(0, withTypes(1, 0, 0));
        ticked.setDataPointer(0);
        eventFilter_t edited = ticked.eventFilter();
        edited.systemEvents = 1u << 9;
        ticked.setEventFilter(edited);
        // The filter differs from the stored block, so isModified is true. The only difference is
        // bit 9, which the channels cannot carry, so hasChangesToSave is false and the bit stays
        // in the filter.
        QVERIFY(ticked.isModified());
        QVERIFY(!ticked.hasChangesToSave());
        QCOMPARE(ticked.eventFilter().systemEvents, 1u << 9);
        edited.systemEvents = (1u << 9) | (1u << 11);
        ticked.setEventFilter(edited);
        QVERIFY(ticked.hasChangesToSave());
    }

    // The write as the device receives it, through the real transport.
    void writeSendsTheSealedBlock()
    {
        // Registers the logger's metatypes before the fixture starts the link.
        Logger::registerMetaType();
        ProtocolFixture link;
        QVERIFY(link.activate());
        DirectionSettings settings(link.protocol.get());
        s_ExtMemDataGSMDirection record = SimDirections::direction(3);
        record.reserved = 0x11111111;
        record.end = 0x22222222;
        settings.updateSettings(3, record);
        settings.setDataPointer(3);
        settings.writeToDevice();
        // Exactly one command 0x7C is expected. Its 1547 bytes are one leading byte, the index 3
        // as two little-endian bytes, and a 1544-byte payload.
        QTRY_COMPARE(link.communicator.commandsOf(0x7C).size(), 1);
        const QByteArray command = link.communicator.commandsOf(0x7C).constFirst();
        QCOMPARE(command.size(), 3 + 1544);
        QCOMPARE(command.mid(1, 2), QByteArray::fromHex("0300"));
        const QByteArray payload = command.mid(3);
        // Bytes 68 to 71 and 992 to 995 are expected to be zero, although reserved and end were
        // set nonzero above.
        QCOMPARE(payload.mid(68, 4), QByteArray(4, '\0'));
        QCOMPARE(payload.mid(992, 4), QByteArray(4, '\0'));
        QCOMPARE(payload.mid(1530, 2), QByteArray::fromHex("0101"));
        // The checksum over the first 1532 bytes must sit at 1532 to 1535 in host byte order,
        // which is the order the memcpy-style QByteArray below uses.
        const quint32 crc = crc32Stm(payload.constData(), 1532);
        QCOMPARE(payload.mid(1532, 4), QByteArray(reinterpret_cast<const char *>(&crc), 4));
        // The trailing 8 bytes are zero on a plain write; byte 1536 among them is the write flag
        // checked at the end.
        QCOMPARE(payload.mid(1536, 8), QByteArray(8, '\0'));
        // The device took it as it is.
        QTRY_COMPARE(link.communicator.record(0x31, 3), payload.left(1536));

        // An imported version-2 file marks its writes, and the next save once more.
        DirectionSettings source(nullptr);
        source.updateSettings(3, SimDirections::direction(3));
        // The import itself sends one write. With the two saves after it, the count reaches 4, and
        // the flags read 0 for the first write, 1 for the import, 1 for the next save and 0 after
        // that.
        QVERIFY(settings.fromJson(source.toJson(), 2));
        settings.writeToDevice();
        settings.writeToDevice();
        QTRY_COMPARE(link.communicator.commandsOf(0x7C).size(), 4);
        QList<char> flags;
        for (const QByteArray &write : link.communicator.commandsOf(0x7C))
            flags.append(write.at(3 + 1536));
        QCOMPARE(flags, (QList<char>{0, 1, 1, 0}));
    }
};

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// QObject class is declared in this .cpp.
QTEST_MAIN(TestDirectionSettings)
#include "test_direction_settings.moc"
