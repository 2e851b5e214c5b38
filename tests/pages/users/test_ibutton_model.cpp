/*
 * Tests the key list model and one key's settings against a simulated device, and then how keys,
 * users and owner choices stay linked across the key window, the table and the key fob window.
 * Helpers turn SimKeys' device records into blocks and read key numbers out of recorded commands.
 * KeyFixture puts a model on a live protocol link whose communicator answers key commands, and
 * tests inspect the commands it recorded. LinkFixture instead takes the controller's own key and
 * user models with no device, and OwnerSurface drives one of three widgets through open, choose,
 * commit and check. main runs both test objects under one QApplication.
 */
#include "app/ComboBox.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/ProtocolFixture.h"
#include "pages/radio/DeviceFixtures.h"
#include "pages/radio/SensorKeychainSettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/ShownRecord.h"
#include "pages/users/IButtonAddDialog.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonUserDelegate.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/OwnerList.h"
#include "pages/users/UserModel.h"
#include "sim/LogCapture.h"
#include "sim/SimKeys.h"
#include "support/ModalRecorder.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace {
// One operation code each for writing, deleting and reading a key; sent() and idsOf() use them to
// pick the recorded commands of that kind.
constexpr quint8 OpWriteKey = 0x71;
constexpr quint8 OpDeleteKey = 0x96;
constexpr quint8 OpReadKey = 0x27;

// Copies the simulated device's byte record of a key into the block struct, so the model sees what
// the device would send; the "sound" row of answersThatMakeNoRow shows such a block passes the
// model's checks.
s_ExtMemDataIButton blockOf(const SimKeys::Key &key)
{
    const QByteArray bytes = SimKeys::record(key);
    s_ExtMemDataIButton block;
    std::memcpy(&block, bytes.constData(), sizeof(block));
    return block;
}

// Defaults give a key that shows "Partition # 01" (mask bit 1) with no owner: owner 0xFF shows as
// "Not set" in the owner cell.
s_ExtMemDataIButton block(int slot, const QString &id, quint32 mask = 2, quint16 law = 2,
                          quint8 owner = 0xFF)
{
    return blockOf({slot, id, mask, law, owner});
}

// Skips the leading byte and reads the little-endian 16-bit key number after it.
quint16 idOf(const QByteArray &command)
{
    return qFromLittleEndian<quint16>(command.constData() + 1);
}

// Keeps send order, so a test can check, for example, that deletes went out as key 2 then key 0.
QList<int> idsOf(const QList<QByteArray> &commands)
{
    QList<int> ids;
    for (const QByteArray &command : commands)
        ids.append(idOf(command));
    return ids;
}

// Rows stay sorted by key number, so the list shows gaps directly: keys 0, 5 and 7 read back as
// {0, 5, 7}.
QList<int> numbers(const IButtonModel &model)
{
    QList<int> list;
    for (int row = 0; row < model.count(); ++row)
        list.append(model.keyAt(quint8(row))->id());
    return list;
}

// Field names match those the model reads in format 2; hostileKeyObjects passes bad values through
// it.
QJsonObject keyObject(const QString &id, int law, qint64 mask, int owner)
{
    return {{"id_hex", id}, {"AccessLaw", law}, {"control_p_mask", mask}, {"UserID", owner}};
}
} // namespace

// A model on a real link to a simulated device, watched by Qt's model tester.
struct KeyFixture
{
    // Declared before model on purpose: members are built in declaration order, and model needs
    // link.protocol to exist already.
    ProtocolFixture link;
    Overmind overmind;
    IButtonModel model{link.protocol.get()};
    // Checks each row insertion, removal and data change against Qt's model rules and fails the
    // running test on any breach.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    KeyFixture()
    {
        overmind.deviceInfo().init(0, 0, 0, 0);
        // Makes the simulated communicator answer key read, write and delete commands like a
        // device.
        SimKeys::install(link.communicator);
    }
    // Each slot gets identifier "A" plus its number, so slot 5 becomes "A5".
    void fill(const QList<int> &keyNumbers)
    {
        for (int slot : keyNumbers)
            model.onIButtonDataReceived(quint16(slot), block(slot, QString("A%1").arg(slot)));
    }
    // Returns the commands of one operation in the order they were sent.
    QList<QByteArray> sent(quint8 operation) { return link.communicator.commandsOf(operation); }
};

// Checks a key's record layout, range corrections, JSON forms and the model's numbering, deletes
// and display.
class TestIButtonModel : public QObject
{
    Q_OBJECT
private slots:
    // The identifier field holds up to 12 characters with no terminator when full.
    void identifierField_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("zerosFrom");
        QTest::newRow("12 digits") << "0123456789AB"
                                   << "0123456789AB" << 12;
        QTest::newRow("short") << "AB12"
                               << "AB12" << 4;
        QTest::newRow("13 cut") << "0123456789ABC"
                                << "0123456789AB" << 12;
    }
    // Row "short" stores "AB12", so bytes 4 to 11 must be zero; row "13 cut" keeps only the first
    // 12 characters.
    void identifierField()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(int, zerosFrom);
        IButtonSettings key(nullptr, 3);
        key.setIdHex(given);
        // Reads the record struct as raw bytes; the identifier is checked from byte 0.
        const quint8 *bytes = reinterpret_cast<const quint8 *>(&key.record());
        for (int i = zerosFrom; i < 12; ++i)
            QCOMPARE(int(bytes[i]), 0);
        // A neighbour byte that is not zero must not join the identifier.
        s_ExtMemDataIButton record = key.record();
        // Filling byte 12 with a letter shows the identifier reader stops at 12 bytes and does not
        // run on into the next field.
        record.body[12] = 'F';
        key.setSettings(record);
        QCOMPARE(key.idHex(), stored);
    }

    void deviceBlockCorrections_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint16>("law");
        QTest::addColumn<quint32>("keptMask");
        QTest::addColumn<quint16>("keptLaw");
        QTest::addColumn<QString>("error");
        QTest::newRow("mask at the bound")
            << 0x20000u << quint16(2) << 0x20000u << quint16(2) << QString();
        QTest::newRow("mask above") << 0x20001u << quint16(2) << 0u << quint16(2)
                                    << "Partitions set incorrectly. Dropping to no partitions";
        QTest::newRow("law 6") << 0x2u << quint16(6) << 0x2u << quint16(1)
                               << "Access law set incorrectly. Dropping to KeyLawNotSet";
        QTest::newRow("law 0") << 0x2u << quint16(0) << 0x2u << quint16(0) << QString();
    }
    void deviceBlockCorrections()
    {
        QFETCH(quint32, mask);
        QFETCH(quint16, law);
        QFETCH(quint32, keptMask);
        QFETCH(quint16, keptLaw);
        QFETCH(QString, error);
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        LogCapture log;
        IButtonSettings key(nullptr, 1);
        QSignalSpy updated(&key, &IButtonSettings::settingsUpdated);
        // One setSettings call emits settingsUpdated once, whether or not it corrected a value:
        // mask 0x20001 comes back as 0, law 6 as 1, and mask 0x20000 and law 0 stay as given.
        key.setSettings(block(1, "AB", mask, law));
        QCOMPARE(key.partitionsMask(), keptMask);
        QCOMPARE(key.accessLaw(), keptLaw);
        QCOMPARE(updated.count(), 1);
        if (!error.isEmpty())
            QTRY_COMPARE(log.count(error), 1);
    }

    // A mask or law out of range shows corrected in the list, and stays in the block as the
    // device holds it: showing the key changes nothing, and the edit window accepted untouched
    // hands back the block's values, which the list again shows corrected.
    void outOfRangeStaysInTheBlock_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint16>("law");
        QTest::addColumn<QString>("shownPartitions");
        QTest::addColumn<QString>("shownLaw");
        QTest::newRow("law 768") << 0x2u << quint16(768) << "Partition # 01"
                                 << "Not set";
        QTest::newRow("mask 0x7e000002") << 0x7e000002u << quint16(5) << "No partitions"
                                         << "COP";
    }
    void outOfRangeStaysInTheBlock()
    {
        QFETCH(quint32, mask);
        QFETCH(quint16, law);
        KeyFixture f;
        f.model.onIButtonDataReceived(3, block(3, "A3", mask, law));
        IButtonSettings *key = f.model.keyAt(0);
        // Snapshot of the bytes as received, compared after every display and after the edit.
        const QByteArray received = ShownRecord::bytesOf(key->record());
        const auto cell = [&f](int column) { return f.model.index(0, column).data().toString(); };
        const auto checkShown = [&] {
            QTEST(cell(IButtonModel::PartitionsColumn), "shownPartitions");
            QTEST(cell(IButtonModel::PermissionsColumn), "shownLaw");
            // Reads every column so that no cell's data() may change the record, not only the two
            // whose text is checked.
            for (int column = 0; column < f.model.columnCount(); ++column)
                (void)cell(column);
            QCOMPARE(ShownRecord::bytesOf(key->record()), received);
        };
        checkShown();

        IButtonAddDialog dialog(IButtonAddDialog::EditMode, &f.model, 3);
        dialog.setSettings(
            IButtonSetts{key->idHex(), key->partitionsMask(), key->accessLaw(), key->userId()});
        IButtonSetts handed;
        connect(&dialog, &IButtonAddDialog::settsChanged,
                [&handed](const IButtonSetts &setts) { handed = setts; });
        // Accepting untouched hands back the raw values: mask 0x7e000002 and law 768 come back as
        // they arrived, not as the list shows them.
        dialog.acceptSettings();
        QCOMPARE(handed.partitions, mask);
        QCOMPARE(handed.accessLaw, law);
        // As the key list takes an edit.
        key->setPartitionsMask(handed.partitions);
        key->setAccessLaw(handed.accessLaw);
        checkShown();
    }

    // Reserved bytes 13-15, 28-35, 38-45 and 48-51 go out as zero; the rest as received.
    // Every stored law shows in its cell; one without a name as its number.
    void permissionCellShowsTheStoredLaw_data()
    {
        QTest::addColumn<quint16>("law");
        QTest::addColumn<QString>("shown");
        QTest::newRow("law 0") << quint16(0) << "0";
        QTest::newRow("not set") << quint16(1) << "Not set";
        QTest::newRow("COP") << quint16(5) << "COP";
    }
    void permissionCellShowsTheStoredLaw()
    {
        QFETCH(quint16, law);
        KeyFixture f;
        f.model.onIButtonDataReceived(3, block(3, "A3", 2, law));
        // Law 0 has no name and shows as "0"; laws 1 and 5 show their names.
        QTEST(f.model.index(0, IButtonModel::PermissionsColumn).data().toString(), "shown");
        // The shown text is derived at display time; the stored law stays as received.
        QCOMPARE(f.model.keyAt(0)->accessLaw(), law);
    }

    void writeZeroesReservedBytesAndSeals()
    {
        IButtonSettings key(nullptr, 7);
        s_ExtMemDataIButton received = block(7, "1B4F0C", 0x30, 2, 5);
        quint8 *raw = received.body;
        // Marks reserved bytes and kept bytes alike with 0xEE so the write can show which ones it
        // clears; 28/35, 38/45 and 48/51 are the ends of the reserved ranges.
        for (int at : {13, 14, 15, 28, 35, 38, 45, 48, 51, 16, 23, 47, 52, 249})
            raw[at] = 0xEE;
        key.setSettings(received);
        QSignalSpy written(&key, &IButtonSettings::writeSettings);
        // writeToDevice emits writeSettings with the key number and the block to send, and the
        // block is checked from that signal.
        key.writeToDevice();
        QCOMPARE(written.count(), 1);
        QCOMPARE(written.first().at(0).value<quint8>(), quint8(7));
        const auto sent = written.first().at(1).value<s_ExtMemDataIButton>();
        const quint8 *bytes = reinterpret_cast<const quint8 *>(&sent);
        for (int at : {13, 14, 15, 28, 35, 38, 45, 48, 51})
            QCOMPARE(int(bytes[at]), 0);
        // Byte 12 comes out as 1; the other kept bytes keep the 0xEE they arrived with.
        for (int at : {12, 16, 23, 47, 52, 249})
            QCOMPARE(int(bytes[at]), at == 12 ? 0x01 : 0xEE);
        QCOMPARE(int(bytes[250]), 1);
        QCOMPARE(int(bytes[251]), 1);
        // The last four bytes hold crc32Stm of bytes 0 to 251, little-endian; bytes 250 and 251
        // are set to 1 before it.
        QCOMPARE(qFromLittleEndian<quint32>(bytes + 252), crc32Stm(bytes, 252));
        // Sealing the outgoing block leaves the key's own identifier unchanged.
        QCOMPARE(key.idHex(), QString("1B4F0C"));
    }

    void keyObjects()
    {
        IButtonSettings key(nullptr, 4);
        // In format 2 the "id" field is ignored: toJson later reports the key's own number, 4, not
        // 40.
        QVERIFY(key.fromJson(QJsonObject{{"id", 40},
                                         {"id_hex", "ab12"},
                                         {"AccessLaw", 3},
                                         {"control_p_mask", 6},
                                         {"UserID", 255}},
                             2));
        // Identifiers are stored upper-case: "ab12" becomes "AB12".
        QCOMPARE(key.idHex(), QString("AB12"));
        const QJsonObject object = key.toJson().toObject();
        QCOMPARE(object.value("id").toInt(), 4);
        QCOMPARE(object.value("UserID").toInt(), 255);
        QCOMPARE(object.value("used").toInt(), 1);
        QCOMPARE(object.value("AccessLaw").toInt(), 3);
        QCOMPARE(object.value("control_p_mask").toInt(), 6);
        QCOMPARE(object.value("settingsVersion").toObject().value("critical").toInt(), 1);

        IButtonSettings old(nullptr, 0);
        // Format 1 uses Id, Partitions, Permissions and UserId; its id_hex "FFFF" is ignored in
        // favour of Id.
        old.fromJson(QJsonObject{{"Id", "00c1"},
                                 {"Partitions", 8},
                                 {"Permissions", 4},
                                 {"UserId", 2},
                                 {"id_hex", "FFFF"}},
                     1);
        QCOMPARE(old.idHex(), QString("00C1"));
        QCOMPARE(old.partitionsMask(), 8u);
        QCOMPARE(old.accessLaw(), quint16(4));
        QCOMPARE(old.userId(), quint8(2));
        // Numbers beyond what a record holds keep their low bits, nonsense reads as 0.
        old.fromJson(QJsonObject{{"Id", 5}, {"Partitions", 1e300}, {"Permissions", 65537}}, 1);
        QCOMPARE(old.idHex(), QString());
        QCOMPARE(old.partitionsMask(), 0u);
        QCOMPARE(old.accessLaw(), quint16(1));
    }

    // Keys 0, 5, 7 arrive; new ones fill the gaps, the list stays in number order.
    void newKeysTakeTheSmallestFreeNumbers()
    {
        KeyFixture f;
        QSignalSpy added(&f.model, &IButtonModel::newIButton);
        // newIButton fires once per new key; its argument after the third arrival is 3.
        f.fill({0, 5, 7});
        QCOMPARE(numbers(f.model), QList<int>({0, 5, 7}));
        QCOMPARE(added.count(), 3);
        QCOMPARE(added.last().first().toInt(), 3);
        // Each pass adds at the number firstFreeIndex reports, so the gaps fill in ascending
        // order: 1 to 4, then 6, then 8 past the highest key.
        for (int expected : {1, 2, 3, 4, 6, 8}) {
            QCOMPARE(f.model.firstFreeIndex(), expected);
            IButtonSettings *key =
                f.model.addKey("B", 2, 2, IButtonModel::Auto, quint8(f.model.firstFreeIndex()));
            QVERIFY(key);
            QCOMPARE(int(key->id()), expected);
        }
        QCOMPARE(numbers(f.model), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
        // An answer for a known key replaces it without a new row.
        f.model.onIButtonDataReceived(5, block(5, "C5"));
        QCOMPARE(f.model.rowCount(), 9);
        QCOMPARE(f.model.index(5, 0).data().toString(), QString("C5"));
    }

    void answersThatMakeNoRow_data()
    {
        QTest::addColumn<int>("slot");
        // Case 3, the zero-filled block, has no entry in this legend.
        QTest::addColumn<int>("damage"); // 0 none, 1 CRC, 2 empty slot
        QTest::addColumn<int>("rows");
        QTest::newRow("sound") << 3 << 0 << 1;
        QTest::newRow("broken CRC") << 3 << 1 << 0;
        QTest::newRow("empty slot") << 3 << 2 << 0;
        QTest::newRow("zero-filled") << 3 << 3 << 0;
        // Slots run 0 to 63, so 64 is refused.
        QTest::newRow("beyond the slots") << 64 << 0 << 0;
        // Row 259 has low byte 3, a free slot, yet still makes no row: the whole 16-bit number is
        // checked.
        QTest::newRow("beyond a byte, its low byte a free slot") << 256 + 3 << 0 << 0;
    }
    void answersThatMakeNoRow()
    {
        QFETCH(int, slot);
        QFETCH(int, damage);
        QFETCH(int, rows);
        KeyFixture f;
        // The block carries only the low byte, so the slot number sent with the answer is all that
        // can fail these rows.
        s_ExtMemDataIButton answer = block(slot & 0xFF, "AB");
        if (damage == 1)
            answer.crc32 ^= 1;
        if (damage == 2) {
            // A zero first byte marks an empty slot; the block is resealed so its CRC is valid and
            // only the emptiness refuses it.
            answer.body[0] = 0;
            QByteArray bytes(reinterpret_cast<const char *>(&answer), 256);
            bytes = SimCommunicator::sealBlock(bytes);
            std::memcpy(&answer, bytes.constData(), 256);
        }
        if (damage == 3)
            std::memset(&answer, 0, sizeof(answer));
        f.model.onIButtonDataReceived(quint16(slot), answer);
        QCOMPARE(f.model.rowCount(), rows);
        if (rows)
            QCOMPARE(int(f.model.keyAt(0)->id()), slot & 0xFF);
    }

    void theLastSlotSignalsMaxCount()
    {
        KeyFixture f;
        QSignalSpy full(&f.model, &IButtonModel::maxCount);
        f.fill({62});
        // Slot 62 arriving does not fire maxCount; the highest slot, 63, fires it once.
        QCOMPARE(full.count(), 0);
        f.fill({63});
        QCOMPARE(full.count(), 1);
        // 64 keys: no room for another.
        for (int slot = 0; slot < 62; ++slot)
            f.fill({slot});
        QCOMPARE(f.model.rowCount(), 64);
        // With all 64 slots held, addKey returns null instead of a key.
        QVERIFY(!f.model.addKey("FF", 1, 0));
    }

    // Only the key at the row is asked for; rows go with the acknowledgement.
    void removeRowsAsksAndTheAcknowledgementRemoves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("count 0") << 0 << QList<int>();
        QTest::newRow("count 1") << 1 << QList<int>({5});
        QTest::newRow("count 5") << 5 << QList<int>({5});
    }
    void removeRowsAsksAndTheAcknowledgementRemoves()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, asked);
        KeyFixture f;
        QVERIFY(f.link.activate());
        // The simulated device does not answer deletes here, so rows can be checked before any
        // acknowledgement arrives.
        SimKeys::of(f.link.communicator)->setAcknowledgeDeletes(false);
        f.fill({0, 5, 7});
        // removeRows returns true even for count 0, yet asks the device to delete only the key at
        // row 1 (key 5), whatever the count.
        QVERIFY(f.model.removeRows(1, count));
        // Row 3 lies past the last row, so the call is refused.
        QVERIFY(!f.model.removeRows(3, 1));
        // The logout request and the wait for a 0x50 command give earlier queued commands time to
        // go out before the recorded deletes are checked.
        f.link.protocol->sendToDevice(_SendRequestExtendLogout, 0);
        QTRY_VERIFY(!f.link.communicator.commandsOf(0x50).isEmpty());
        QCOMPARE(idsOf(f.sent(OpDeleteKey)), asked);
        QCOMPARE(f.model.rowCount(), 3);
        QSignalSpy full(&f.model, &IButtonModel::maxCount);
        if (!asked.isEmpty()) {
            // Without an answer the row stays; the acknowledgement takes it out.
            f.link.communicator.send(SimCommunicator::message(OpDeleteKey, 5));
            QTRY_COMPARE(f.model.rowCount(), 2);
            QCOMPARE(numbers(f.model), QList<int>({0, 7}));
            QCOMPARE(full.count(), 1);
        }
        // 42 names no held key and changes nothing.
        f.model.onIButtonDeleteAcknowledge(42);
        // An acknowledgement numbered beyond the slots names no key: 256 + 7 is not key 7.
        f.model.onIButtonDeleteAcknowledge(256 + 7);
        QCOMPARE(f.model.rowCount(), asked.isEmpty() ? 3 : 2);
    }

    // The key of user 3 stays on the device: it stays in the table, its slot not given to
    // the next key, and is read again in case the device dropped it with its user.
    void clearDeletesTheKeysOfNoOwnerOrUserZero()
    {
        KeyFixture f;
        QVERIFY(f.link.activate());
        f.model.onIButtonDataReceived(0, block(0, "A0", 2, 2, 0));
        f.model.onIButtonDataReceived(1, block(1, "A1", 2, 2, 3));
        f.model.onIButtonDataReceived(2, block(2, "A2", 2, 2, 0xFF));
        // Keys with owner 0 or 0xFF leave the table at once, before any device answer; the key of
        // owner 3 stays.
        f.model.clear();
        QCOMPARE(numbers(f.model), QList<int>({1}));
        // Key 0 left the table, so its number is free again at once.
        QCOMPARE(f.model.firstFreeIndex(), 0);
        QTRY_COMPARE(idsOf(f.sent(OpReadKey)), QList<int>({1}));
        QTRY_COMPARE(f.sent(OpDeleteKey).size(), 2);
        // Deletes go out from the highest number down: key 2, then key 0.
        QCOMPARE(idsOf(f.sent(OpDeleteKey)), QList<int>({2, 0}));
        f.link.protocol->sendToDevice(_SendRequestExtendLogout, 0);
        QTRY_VERIFY(!f.link.communicator.commandsOf(0x50).isEmpty());
        // After the barrier the count is still two: clear does not send more deletes later.
        QCOMPARE(f.sent(OpDeleteKey).size(), 2);
    }

    void containsKeyId_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        // Leading zeros are ignored on both sides, so "00AB" and "AB" match and "000" matches "0".
        QTest::newRow("leading zeros") << "AB"
                                       << "0000000000AB" << true;
        QTest::newRow("held with zeros") << "00AB"
                                         << "AB" << true;
        QTest::newRow("zeros only") << "000"
                                    << "0" << true;
        // Comparison is case-sensitive: held "AB" does not match asked "ab".
        QTest::newRow("case") << "AB"
                              << "ab" << false;
        QTest::newRow("other") << "AB"
                               << "ABC" << false;
    }
    void containsKeyId()
    {
        QFETCH(QString, held);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        KeyFixture f;
        f.model.onIButtonDataReceived(4, block(4, held));
        QCOMPARE(f.model.containsKeyId(asked), found);
        // The key itself does not count when it is the one being edited.
        QVERIFY(!f.model.containsKeyId(asked, 4));
    }

    void displayAndFlags()
    {
        KeyFixture f;
        f.model.onIButtonDataReceived(0, block(0, "AB", 0x4, 3, 0xFF));
        // Bit 0 and bits beyond the partitions are not shown.
        f.model.keyAt(0)->setPartitionsMask(0x1 | 0x4 | 0x100000);
        QCOMPARE(f.model.index(0, 1).data().toString(), QString("Partition # 02"));
        QCOMPARE(f.model.index(0, 2).data().toString(), QString("Take on"));
        QCOMPARE(f.model.index(0, 3).data().toString(), QString("Not set"));
        // Column 3's UserRole gives the raw owner, here 0xFF, behind its "Not set" text.
        QCOMPARE(f.model.index(0, 3).data(Qt::UserRole).toInt(), 0xFF);
        QCOMPARE(f.model.index(0, 1).data(Qt::UserRole).toInt(), 0);
        QCOMPARE(f.model.index(0, 0).data(Qt::AccessibleTextRole).toString(), QString("item"));
        // The vertical header counts from 1, so row 0 is shown as key 1.
        QCOMPARE(f.model.headerData(0, Qt::Vertical).toInt(), 1);
        // The identifier column is selectable but not editable; column 3, the owner, is editable.
        QCOMPARE(f.model.flags(f.model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(f.model.flags(f.model.index(0, 3)) & Qt::ItemIsEditable);
        f.model.keyAt(0)->setPartitionsMask(0);
        QCOMPARE(f.model.index(0, 1).data().toString(), QString("No partitions"));
    }

    // A changed cell is written once; the same value again writes nothing.
    void setDataWritesOnce()
    {
        KeyFixture f;
        QVERIFY(f.link.activate());
        f.fill({2});
        // Column 2 is the law; setting the same value again returns false and sends nothing.
        QVERIFY(f.model.setData(f.model.index(0, 2), 5));
        QVERIFY(!f.model.setData(f.model.index(0, 2), 5));
        // Column 1 takes the mask as an unsigned value.
        QVERIFY(f.model.setData(f.model.index(0, 1), 6u));
        QTRY_COMPARE(f.sent(OpWriteKey).size(), 2);
        // The first write is for key 2, the only key filled.
        QCOMPARE(int(idOf(f.sent(OpWriteKey).first())), 2);
        QCOMPARE(f.model.keyAt(0)->accessLaw(), quint16(5));
        QCOMPARE(f.model.keyAt(0)->partitionsMask(), 6u);
    }

    // Saved in format 2 and read into a fresh model: the same keys, numbered from 0.
    void sectionRoundTrip()
    {
        KeyFixture f;
        for (const SimKeys::Key &key : SimKeys::keys())
            f.model.onIButtonDataReceived(quint16(key.slot + 10), blockOf(key));
        const QJsonValue section = f.model.toJson();
        QCOMPARE(section.toArray().size(), SimKeys::keys().size());

        // A model with no protocol, only for reading the section back.
        IButtonModel fresh(nullptr);
        QAbstractItemModelTester tester(&fresh,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A key held before loading must not survive: the count after fromJson equals the saved
        // keys alone.
        fresh.addKey("DEAD", 1, 0);
        QVERIFY(fresh.fromJson(section, 2));
        QCOMPARE(fresh.count(), SimKeys::keys().size());
        for (int row = 0; row < fresh.count(); ++row) {
            const IButtonSettings *was = f.model.keyAt(quint8(row));
            const IButtonSettings *now = fresh.keyAt(quint8(row));
            // Keys read back are numbered by row from 0, not by the slots they came from.
            QCOMPARE(int(now->id()), row);
            QCOMPARE(now->idHex(), was->idHex());
            QCOMPARE(now->partitionsMask(), was->partitionsMask());
            QCOMPARE(now->accessLaw(), was->accessLaw());
            QCOMPARE(now->userId(), was->userId());
        }
    }

    void formatOneSections_data()
    {
        QTest::addColumn<QJsonObject>("section");
        QTest::addColumn<QStringList>("ids");
        const QJsonObject a{{"Id", "0a"}, {"Permissions", 2}, {"Partitions", 2}, {"UserId", 1}};
        const QJsonObject b{{"Id", "0B"}, {"Permissions", 3}, {"Partitions", 4}, {"UserId", 255}};
        QTest::newRow("list") << QJsonObject{{"IButtons", QJsonArray{a, b}}}
                              << QStringList({"HELD", "0A", "0B"});
        // An "IButtons" array wins over a single "Id" at the same level: "CC" is not read.
        QTest::newRow("list over Id") << QJsonObject{{"IButtons", QJsonArray{b}}, {"Id", "CC"}}
                                      << QStringList({"HELD", "0B"});
        QTest::newRow("one key") << a << QStringList({"HELD", "0A"});
        // A section with neither form adds nothing, yet fromJson still returns true.
        QTest::newRow("nothing") << QJsonObject{{"Other", 1}} << QStringList({"HELD"});
    }
    void formatOneSections()
    {
        QFETCH(QJsonObject, section);
        QFETCH(QStringList, ids);
        KeyFixture f;
        f.model.addKey("HELD", 1, 0);
        // In format 1 the key held before, "HELD", stays first, and the read keys follow it.
        QVERIFY(f.model.fromJson(section, 1));
        QStringList read;
        for (int row = 0; row < f.model.count(); ++row)
            read << f.model.keyAt(quint8(row))->idHex();
        QCOMPARE(read, ids);
    }

    // A section of the wrong shape is refused before anything is emptied or deleted.
    void wrongShapeLosesNothing_data()
    {
        QTest::addColumn<QJsonValue>("section");
        QTest::addColumn<int>("format");
        // Format 2 takes only an array and format 1 only an object; any other shape is refused.
        QTest::newRow("format 2 object") << QJsonValue(QJsonObject{{"id_hex", "AA"}}) << 2;
        QTest::newRow("format 2 text") << QJsonValue("keys") << 2;
        QTest::newRow("format 1 array") << QJsonValue(QJsonArray{QJsonObject{{"Id", "AA"}}}) << 1;
        QTest::newRow("format 1 null") << QJsonValue() << 1;
    }
    void wrongShapeLosesNothing()
    {
        QFETCH(QJsonValue, section);
        QFETCH(int, format);
        KeyFixture f;
        QVERIFY(f.link.activate());
        f.model.onIButtonDataReceived(0, block(0, "A0", 2, 2, 0));
        f.model.onIButtonDataReceived(1, block(1, "A1", 2, 2, 0xFF));
        LogCapture log;
        // The refusal returns false, leaves both rows, and logs a line naming the section.
        QVERIFY(!f.model.fromJson(section, format));
        QCOMPARE(f.model.rowCount(), 2);
        QTRY_VERIFY(log.contains("The section \"iButton\""));
        f.link.protocol->sendToDevice(_SendRequestExtendLogout, 0);
        QTRY_VERIFY(!f.link.communicator.commandsOf(0x50).isEmpty());
        // No delete or write is sent, so the device keeps its keys too.
        QVERIFY(f.sent(OpDeleteKey).isEmpty());
        QVERIFY(f.sent(OpWriteKey).isEmpty());
    }

    // Hostile key objects inside a well-shaped section: nothing crashes, the table never
    // holds more than the device's keys.
    void hostileKeyObjects()
    {
        KeyFixture f;
        QJsonArray array;
        // Entries that are not objects are skipped without error.
        array.append(QJsonValue("text"));
        array.append(QJsonArray{1, 2});
        // A 40-character identifier, a negative law, a negative mask and an owner above a byte.
        array.append(keyObject(QString(40, QChar(0x416)), -7, -1, 100000));
        array.append(keyObject("ZZ", 99999, qint64(1) << 40, -1));
        array.append(keyObject("AB", 2, qint64(1) << 40, -1));
        // Seventy well-formed keys, more than the 64 slots; the surplus is dropped.
        for (int i = 0; i < 70; ++i)
            array.append(keyObject(QString::number(i, 16), 2, 2, 0));
        QVERIFY(f.model.fromJson(array, 2));
        // AB plus 63 of the seventy fill the 64 slots.
        QCOMPARE(f.model.rowCount(), 64);
        // Identifiers the key window refuses stay out; a fit one keeps 32 bits of its mask.
        QCOMPARE(f.model.keyAt(0)->idHex(), QStringLiteral("AB"));
        // 1 << 40 has no bits in its low 32, so the kept mask is 0.
        QCOMPARE(f.model.keyAt(0)->partitionsMask(), 0u);
        for (int row = 0; row < f.model.rowCount(); ++row)
            QVERIFY(f.model.keyAt(quint8(row))->idHex().size() <= 12);
    }
};

// The controller's own key and user models, without a device.
struct LinkFixture
{
    Overmind overmind;
    LinkFixture()
    {
        overmind.deviceInfo().init(0, 0, 0, 0);
        // Builds the key and user models that keys() and users() return.
        overmind.createSettingsObjects(false);
    }
    IButtonModel *keys() { return overmind.iButtonModel(); }
    UserModel *users() { return overmind.userModel(); }
    // Each UserSettings is passed to addUser with no parent.
    void addUsers(const QList<int> &ids)
    {
        for (int id : ids)
            users()->addUser(new UserSettings(nullptr, quint8(id)));
    }
    // A user's record as the device sends it.
    void userArrives(int id, const QString &name)
    {
        UserSettings user(nullptr, quint8(id));
        user.setName(name);
        user.writeToDevice();
        users()->userSettings(quint16(id), user.record());
    }
    // Finds the user's row by number and removes it through column 1's index; returns false when
    // no row holds that number.
    bool removeUser(int id)
    {
        for (int row = 0; row < users()->rowCount(); ++row)
            if (users()->users().at(row)->id() == id)
                return users()->removeUsers({users()->index(row, 1)});
        return false;
    }
};

// The owner of key 3 (the table's first row) offered in the key window or in the table's cell,
// or the owner of a key fob (radio device 1, owner 1) offered in its window.
class OwnerSurface
{
public:
    // Selects which widget offers the owner list; the key fob case also creates a device.
    enum Kind
    {
        KeyWindow,
        OwnerCell,
        KeyFobWindow
    };

    OwnerSurface(IButtonModel *keys, Kind kind) : m_keys(keys), m_cell(kind == OwnerCell)
    {
        // Popups open at once for the test; the destructor sets the value back to 250.
        ComboBox::minimumPopupMs = 0;
        m_table.setModel(keys);
        m_table.setItemDelegateForColumn(IButtonModel::UserColumn, &m_delegate);
        if (kind == KeyFobWindow) {
            // The fob's private settings get owner 1 written into its owner byte, matching the
            // owner of key 3.
            m_fob = makeDevice(1, 11);
            u_RFDevPrivateSettings area = m_fob->privateSettings();
            area.raw[SensorKeychainSettingsWidget::ownerByte()] = 1;
            m_fob->setPrivateSettings(area);
        }
    }
    ~OwnerSurface()
    {
        // QPointer gives null once a window is gone, and delete of null does nothing, so closed
        // windows are skipped.
        delete m_dialog.data();
        delete m_fobWindow.data();
        ComboBox::minimumPopupMs = 250;
    }

    // Returns the owner combo box of the chosen surface, or null when the cell's list failed to
    // open.
    QComboBox *open()
    {
        if (m_fob) {
            m_fobWindow = new SensorSettingsWidget();
            m_fobWindow->setSensor(m_fob);
            m_fobWindow->show();
            return m_fobWindow->findChild<QComboBox *>("cbUser");
        }
        if (m_cell) {
            m_table.show();
            m_table.edit(m_keys->index(0, IButtonModel::UserColumn));
            auto *combo = m_table.viewport()->findChild<ComboBox *>();
            // Only an open popup counts, since the tests read the list while it is shown.
            return combo && combo->view()->isVisible() ? combo : nullptr;
        }
        const IButtonSettings *key = m_keys->keyAt(0);
        m_dialog = new IButtonAddDialog(IButtonAddDialog::EditMode, m_keys, 3);
        m_dialog->setSettings(
            IButtonSetts{key->idHex(), key->partitionsMask(), key->accessLaw(), key->userId()});
        m_dialog->show();
        QObject::connect(m_dialog.data(), &IButtonAddDialog::settsChanged,
                         [this](const IButtonSetts &setts) { m_handed = setts.userId; });
        // A change of the law, so Ok has something to hand over.
        auto *law = m_dialog->findChild<QComboBox *>("cbAccess");
        // Switches between index 0 and 1, so the law always changes whichever was current.
        law->setCurrentIndex(law->currentIndex() == 0 ? 1 : 0);
        return m_dialog->findChild<QComboBox *>("cbUsers");
    }
    // The cell closes its list; the windows are left open by a refusal.
    QComboBox *reopen()
    {
        if (m_fob)
            return m_fobWindow->findChild<QComboBox *>("cbUser");
        // The cell closed its editor on commit, so it has to be opened again; the windows still
        // have their own list.
        return m_cell ? open() : m_dialog->findChild<QComboBox *>("cbUsers");
    }

    // The list closed on the choice, or Ok or Save pressed.
    bool commit()
    {
        if (m_fob) {
            QTest::mouseClick(m_fobWindow->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
            return true;
        }
        if (m_cell) {
            auto *combo = m_table.viewport()->findChild<ComboBox *>();
            if (!combo)
                return false;
            combo->hidePopup();
            // The cell counts as committed once its editor is destroyed, which is when the
            // delegate hands the choice to the model.
            return QTest::qWaitFor([this] { return !m_table.viewport()->findChild<ComboBox *>(); });
        }
        auto *ok = m_dialog->findChild<QPushButton *>("pbOk");
        if (!ok->isEnabled())
            return false;
        ok->click();
        return true;
    }
    // The owner the key was given: by the cell the key's own, by the key window what Ok handed,
    // by the key fob window the owner written once it closed on the save.
    int stored() const
    {
        // A fob window still shown means the save was refused, reported as -1.
        if (m_fob)
            return m_fobWindow && m_fobWindow->isVisible()
                       ? -1
                       : int(m_fob->privateSettings()
                                 .raw[SensorKeychainSettingsWidget::ownerByte()]);
        // The key window's value is -1 until Ok has handed something over.
        return m_cell ? int(m_keys->keyAt(0)->userId()) : m_handed;
    }

private:
    IButtonModel *m_keys;
    bool m_cell;
    QTableView m_table;
    IButtonUserDelegate m_delegate;
    // QPointer, so a window that closed itself is seen as gone.
    QPointer<IButtonAddDialog> m_dialog;
    Sensor::SPtr m_fob;
    QPointer<SensorSettingsWidget> m_fobWindow;
    // Set only by the key window's settsChanged.
    int m_handed = -1;
};

// Checks that keys, users and the owner lists stay consistent as either side changes.
class TestIButtonLinks : public QObject
{
    Q_OBJECT
private slots:
    void usersListTheirKeysAndLoseThemWhenDeleted()
    {
        LinkFixture f;
        f.addUsers({0, 1, 2});
        for (const auto &key : QList<SimKeys::Key>{
                 {0, "A0", 2, 2, 1}, {1, "A1", 2, 2, 2}, {2, "A2", 2, 2, 1}, {3, "A3", 2, 2, 0xFF}})
            f.keys()->onIButtonDataReceived(quint16(key.slot), blockOf(key));
        // Key numbers in the text count from 1, so keys 0 and 2 of user 1 read "1, 3".
        QCOMPARE(f.users()->userById(1)->keysText(), UserSettings::tr("Keys ##: %1").arg("1, 3"));
        QCOMPARE(f.users()->userById(0)->keysText(), UserSettings::tr("No keys assigned"));
        QCOMPARE(f.users()->index(1, UserModel::KeysColumn).data().toString(),
                 UserSettings::tr("Keys ##: %1").arg("1, 3"));

        QList<QSignalSpy *> writes;
        for (int row = 0; row < 4; ++row)
            writes.append(
                new QSignalSpy(f.keys()->keyAt(quint8(row)), &IButtonSettings::writeSettings));
        // Removes user 1 through its row's column-1 index.
        QVERIFY(f.users()->removeUsers({f.users()->index(1, 1)}));
        // No device took the deletion: the keys keep the owner the device holds, with no name.
        for (int row : {0, 2}) {
            // The key keeps owner 1 but shows "Not set", since no user of that number is left.
            QCOMPARE(f.keys()->keyAt(quint8(row))->userId(), quint8(1));
            QCOMPARE(f.keys()->index(row, 3).data().toString(), IButtonModel::tr("Not set"));
        }
        QCOMPARE(f.keys()->keyAt(1)->userId(), quint8(2));
        // No key was written to the device because of the deletion.
        for (QSignalSpy *spy : qAsConst(writes))
            QCOMPARE(spy->count(), 0);
        qDeleteAll(writes);
    }

    // The owners offered by the key window, by the table's owner cell and by the key fob window
    // follow the users while open, the choice kept. An owner the user chose who is deleted since is
    // refused, never stored; a stored owner the user left goes back as the key holds it.
    void ownersFollowTheUsers_data()
    {
        QTest::addColumn<int>("surface");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("chosen"); // the owner picked before the change; -1: none
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("handed"); // the owner stored; -1: refused
        const QList<QPair<int, const char *>> surfaces{
            {OwnerSurface::KeyWindow, "key window"},
            {OwnerSurface::OwnerCell, "owner cell"},
            {OwnerSurface::KeyFobWindow, "key fob window"}};
        for (const auto &surface : surfaces) {
            // Names each row after its surface and puts the surface kind first, so the same cases
            // run on all three.
            const auto row = [surface](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", surface.second, name) << surface.first;
            };
            row("user added") << "add" << -1 << QStringList{"Boss", "Guard", "Cook", "Maid"} << 1;
            row("chosen user renamed")
                << "rename 2" << 2 << QStringList{"Boss", "Guard", "Chef"} << 2;
            row("another user deleted") << "delete 2" << -1 << QStringList{"Boss", "Guard"} << 1;
            row("chosen user deleted")
                << "delete 2" << 2 << QStringList{"Boss", "Guard", "Cook"} << -1;
            // The deleted stored owner stays listed, moved after the others, so a key that keeps
            // it can still show it.
            row("stored owner deleted, left alone")
                << "delete 1" << -1 << QStringList{"Boss", "Cook", "Guard"} << 1;
        }
    }
    void ownersFollowTheUsers()
    {
        QFETCH(int, surface);
        QFETCH(QString, change);
        QFETCH(int, chosen);
        QFETCH(QStringList, listed);
        QFETCH(int, handed);
        ModalRecorder boxes;
        LinkFixture f;
        f.userArrives(0, "Boss");
        f.userArrives(1, "Guard");
        f.userArrives(2, "Cook");
        // Key 3 is owned by user 1, so every surface opens with owner 1 current.
        f.keys()->onIButtonDataReceived(3, blockOf({3, "A3", 2, 2, 1}));
        const bool cell = surface == OwnerSurface::OwnerCell;
        OwnerSurface owned(f.keys(), OwnerSurface::Kind(surface));
        QComboBox *owners = owned.open();
        QVERIFY(owners);
        QCOMPARE(owners->currentData().toInt(), 1);
        if (chosen >= 0)
            owners->setCurrentIndex(owners->findData(chosen));
        // Lets the surface react to the choice before the users change.
        QCoreApplication::processEvents();

        // The number after the space: "delete 2" gives 2; "add" has none and gives 0.
        const int user = change.section(' ', 1).toInt();
        if (change == "add") {
            auto *maid = new UserSettings(nullptr, 3);
            maid->setName("Maid");
            QVERIFY(f.users()->addUser(maid));
        } else if (change.startsWith("rename")) {
            // A new record for the same user number with another name counts as a rename.
            f.userArrives(user, "Chef");
        } else {
            QVERIFY(f.removeUser(user));
        }
        QStringList shown;
        for (int row = 0; row < owners->count(); ++row)
            shown << owners->itemText(row);
        QCOMPARE(shown, listed);
        // The current entry stays on the chosen owner, or on owner 1 when nothing was chosen,
        // through every change.
        QCOMPARE(owners->currentData().toInt(), chosen >= 0 ? chosen : 1);

        QVERIFY(owned.commit());
        const QString gone =
            OwnerList::tr("The chosen user has been deleted. Choose another user.");
        if (handed >= 0) {
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            QCOMPARE(owned.stored(), handed);
            return;
        }
        QTRY_VERIFY(boxes.sawText(gone));
        QCOMPARE(boxes.seen.size(), 1);
        // A refusal leaves the cell with the key's own owner, 1, while the windows stay open and
        // store nothing.
        QCOMPARE(owned.stored(), cell ? 1 : -1);
        // The key itself still holds owner 1 after the refusal.
        QCOMPARE(f.keys()->keyAt(0)->userId(), quint8(1));
        // Another owner picked: it is taken.
        owners = owned.reopen();
        QVERIFY(owners);
        // Owner 0 still exists, so this commit is taken.
        owners->setCurrentIndex(owners->findData(0));
        QVERIFY(owned.commit());
        QCOMPARE(owned.stored(), 0);
    }

    // A format-1 file whose two users carry two keys each, read with no device: exactly those
    // four keys, none of the table's before.
    void formatOneUsersCarryTheirKeys()
    {
        LinkFixture f;
        // Keys held before the load; none must survive it.
        f.keys()->addKey("OLD1", 2, 2)->setUserId(0);
        f.keys()->addKey("OLD2", 2, 2)->setUserId(7);
        const auto key = [](const char *id, int owner) {
            return QJsonObject{
                {"Id", id}, {"Permissions", 2}, {"Partitions", 6}, {"UserId", owner}};
        };
        const QJsonArray users{
            QJsonObject{
                {"Id", 0}, {"Name", "Boss"}, {"Keys", QJsonArray{key("0a1", 0), key("B2", 0)}}},
            QJsonObject{
                {"Id", 1}, {"Name", "Guard"}, {"Keys", QJsonArray{key("C3", 1), key("D4", 1)}}}};
        // Keys come only nested in their users' objects; fromJson on the user model fills the key
        // model too.
        QVERIFY(f.users()->fromJson(users, 1));
        QStringList ids;
        for (int row = 0; row < f.keys()->count(); ++row)
            ids << f.keys()->keyAt(quint8(row))->idHex();
        // Keys are numbered in the order read, and "0a1" is upper-cased.
        QCOMPARE(ids, QStringList({"0A1", "B2", "C3", "D4"}));
        QCOMPARE(f.keys()->keyAt(3)->userId(), quint8(1));
        QCOMPARE(f.keys()->keyAt(3)->partitionsMask(), 6u);
        // User 1's keys are the third and fourth, shown counting from 1.
        QCOMPARE(f.users()->userById(1)->keysText(), UserSettings::tr("Keys ##: %1").arg("3, 4"));
    }

    void pageRefusalsAndQuestion()
    {
        ModalRecorder boxes;
        LinkFixture f;
        IButtonsWidget page;
        page.setModel(f.keys());
        // A double click with no selected row only shows a message.
        page.onDoubleClicked();
        QVERIFY(boxes.sawText(
            IButtonsWidget::tr("To perform the actions you need to choose a key from the list.")));
        // Fills all 64 slots with distinct hex identifiers 1 to 40.
        for (int number = 0; number < 64; ++number)
            QVERIFY(f.keys()->addKey(QString::number(number + 1, 16), 1, 0));
        page.addIButtonCliked();
        QVERIFY(boxes.sawText(IButtonsWidget::tr("You cannot create more than 64 keys.")));
        // The add refusal opens no key window.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<IButtonAddDialog *>(widget));
        QCOMPARE(IButtonsWidget::deleteQuestion({"AB"}),
                 IButtonsWidget::tr("Are you sure you want to delete key(s): %1").arg("AB"));
        // With several identifiers the question puts each on its own line, with a line break
        // before the first and after the last.
        QCOMPARE(
            IButtonsWidget::deleteQuestion({"AB", "CD"}),
            IButtonsWidget::tr("Are you sure you want to delete key(s): %1").arg("\nAB\nCD\n"));
    }

    // Viewing a file: the keys page is read-only.
    void viewingModeIsReadOnly()
    {
        ModalRecorder boxes; // the viewed file has no path to be written to
        LinkFixture f;
        f.overmind.setViewingMode(true);
        f.addUsers({0});
        f.keys()->addKey("AB", 2, 2)->setUserId(0);
        f.keys()->addKey("CD", 2, 2)->setUserId(0);
        IButtonsWidget page;
        page.setModel(f.keys());
        // Login signalled so the page sets its buttons for viewing mode.
        emit f.overmind.loginSuccessful();
        for (const char *name : {"pbAllowAddNew", "pbAddNew", "pbDeleteSelected"})
            QVERIFY(!page.findChild<QPushButton *>(name)->isEnabled());
        for (int column = 0; column < 4; ++column)
            QVERIFY(!(f.keys()->flags(f.keys()->index(0, column)) & Qt::ItemIsEditable));
        auto *table = page.findChild<QTableView *>("tvIButtons");
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Selects a real row, so the actions below are refused by the mode and not for lack of a
        // selection.
        table->selectRow(1);
        page.onDoubleClicked();
        page.deleteSelected();
        // The Delete key is refused like the button.
        QTest::keyClick(&page, Qt::Key_Delete);
        QCOMPARE(f.keys()->rowCount(), 2);
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!widget->isVisible() || widget == &page);
        // Not even a delete question is asked.
        QCOMPARE(boxes.count("question"), 0);
    }
};

int main(int argc, char *argv[])
{
    // One application for both test objects, since the widget tests need it.
    QApplication app(argc, argv);
    int status = 0;
    {
        TestIButtonModel model;
        // Statuses are combined with OR, so a failure in either object makes the program fail;
        // each object is destroyed before the next runs.
        status |= QTest::qExec(&model, argc, argv);
    }
    {
        TestIButtonLinks links;
        status |= QTest::qExec(&links, argc, argv);
    }
    return status;
}
#include "test_ibutton_model.moc"
