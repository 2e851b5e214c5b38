/*
 * Tests UserModel by feeding it user records as if the device had answered, driving it through a
 * simulated protocol link, and checking its rows, signals, log warnings, the commands it sends and
 * its JSON import and export. ModelFixture ties one model to a ProtocolFixture link and an
 * Overmind and keeps Qt's model tester watching every test. The helpers build records that pass
 * the model's check and read the user id back out of captured command bytes. Tests that expect
 * traffic must activate the link first; the others only call the model directly.
 */
#include "app/Overmind.h"
#include "link/ProtocolFixture.h"
#include "pages/users/UserModel.h"
#include "sim/LogCapture.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

namespace {
// Opcodes the simulated communicator is asked for; sent() and idsOf() read only commands with
// these first bytes.
constexpr quint8 OpWriteUser = 0x79;
constexpr quint8 OpDeleteUser = 0x98;

// Goes through writeToDevice so the returned record counts as intact; the broken rows below damage
// it by flipping one bit of crc32.
s_ExtMemDataUser sealedRecord(quint8 id, const QString &name)
{
    UserSettings user(nullptr, id);
    user.setName(name);
    user.writeToDevice();
    return user.record();
}

// Byte 0 is the opcode and bytes 1 and 2 hold the id, little-endian: bytes 79 05 00 give 5.
quint16 idOf(const QByteArray &command)
{
    return qFromLittleEndian<quint16>(command.constData() + 1);
}

QList<int> idsOf(const QList<QByteArray> &commands)
{
    QList<int> ids;
    for (const QByteArray &command : commands)
        ids.append(idOf(command));
    return ids;
}

QList<int> modelIds(const UserModel &model)
{
    QList<int> ids;
    for (const UserSettings *user : model.users())
        ids.append(user->id());
    return ids;
}
} // namespace

// A model on a real link to a simulated device, watched by Qt's model tester.
struct ModelFixture
{
    // Declared before model on purpose: members are built in declaration order, and model takes
    // link.protocol.get() when it is constructed.
    ProtocolFixture link;
    Overmind overmind;
    UserModel model{link.protocol.get()};
    // Reports any breach of the item-model rules as a failure of the running test for the
    // fixture's whole life.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    ModelFixture() { overmind.deviceInfo().init(0, 0, 0, 0); }

    // Stands in for a device answer, sent through the same userSettings() entry that protocol
    // answers use.
    void answer(quint8 id, const QString &name) { model.userSettings(id, sealedRecord(id, name)); }
    void fill(const QList<int> &ids)
    {
        // Each user is named "User N"; data rows below expect exactly these names.
        for (int id : ids)
            answer(quint8(id), QStringLiteral("User %1").arg(id));
    }
    QList<QByteArray> sent(quint8 operation) { return link.communicator.commandsOf(operation); }
};

class TestUserModel : public QObject
{
    Q_OBJECT
private slots:
    // Each row answers one record to a model already holding users 0 and 3, then lists the ids
    // expected after it, the name user id & 0xFF should have (or none), and how often maxCount
    // fires. An answer for the highest id 63 fires maxCount twice and one past the users fires it
    // never.
    void answersAddReplaceOrAreDropped_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxCounts");
        QTest::newRow("new user") << 5 << false << QList<int>{0, 3, 5} << "Fresh" << 1;
        QTest::newRow("known user replaced") << 3 << false << QList<int>{0, 3} << "Fresh" << 1;
        QTest::newRow("broken known") << 3 << true << QList<int>{0, 3} << "User 3" << 1;
        QTest::newRow("broken new") << 9 << true << QList<int>{0, 3} << QString() << 1;
        QTest::newRow("broken last id") << 63 << true << QList<int>{0, 3} << QString() << 2;
        QTest::newRow("new last id") << 63 << false << QList<int>{0, 3, 63} << "Fresh" << 2;
        QTest::newRow("beyond the users") << 64 << false << QList<int>{0, 3} << QString() << 0;
        // 259 has the low byte 3, so user 3 must keep "User 3" and not take the record.
        QTest::newRow("beyond a byte, known user's low byte")
            << 256 + 3 << false << QList<int>{0, 3} << "User 3" << 0;
        QTest::newRow("beyond a byte, new user's low byte")
            << 256 + 5 << false << QList<int>{0, 3} << QString() << 0;
    }

    void answersAddReplaceOrAreDropped()
    {
        QFETCH(int, id);
        QFETCH(bool, broken);
        QFETCH(QList<int>, ids);
        QFETCH(QString, name);
        QFETCH(int, maxCounts);
        ModelFixture f;
        // Filled before the spies exist, so the two inserts for 0 and 3 are not counted.
        f.fill({0, 3});
        LogCapture log;
        QSignalSpy maxCount(&f.model, &UserModel::maxCount);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        s_ExtMemDataUser record = sealedRecord(quint8(id), "Fresh");
        if (broken)
            record.crc32 ^= 1;
        // Passed as 16 bits so 259 and 261 reach the model unchanged; only the lookup below
        // narrows to 8 bits.
        f.model.userSettings(quint16(id), record);
        QCOMPARE(modelIds(f.model), ids);
        // No user with that id means nothing to compare; 261 narrows to 5, which must stay absent.
        if (UserSettings *user = f.model.userById(quint8(id)))
            QCOMPARE(user->jsonKey(), name);
        // QTRY lets the event loop run until the log line arrives or the wait times out.
        QTRY_COMPARE(log.count("dropped"), id >= 64 ? 1 : 0);
        QCOMPARE(maxCount.count(), maxCounts);
        // Users 0 and 3 were there already, so one insert is expected only when the answer added a
        // user.
        QCOMPARE(inserted.count(), ids.size() - 2);
        QTRY_COMPARE(log.count("User settings broken"), broken ? 1 : 0);
    }

    void protocolAnswersReachTheModel()
    {
        ModelFixture f;
        QVERIFY(f.link.activate());
        const s_ExtMemDataUser record = sealedRecord(48, "Far");
        // An answer numbered beyond the device's users names none of them.
        for (quint16 id : {quint16(300 + 4), quint16(48)})
            f.link.communicator.setRecord(0x2F, id,
                                          QByteArray(reinterpret_cast<const char *>(&record), 512));
        f.link.protocol->readUserSettings(300 + 4);
        f.link.protocol->readUserSettings(48);
        QTRY_COMPARE(f.model.rowCount(), 1);
        QCOMPARE(f.model.users().first()->id(), quint8(48));
    }

    void tableColumns()
    {
        ModelFixture f;
        // Marks user 3, row 1, as logged in before the table is read.
        f.overmind.onSuccesfullLogin(3);
        f.fill({0, 3, 10});
        f.model.userById(10)->setName(QString());
        f.model.userById(3)->setLogin("ivan");
        f.model.userById(3)->setPhone("79161234567");
        const QModelIndex loggedIn = f.model.index(1, UserModel::NameColumn);
        // Row 2 holds user 10; the index column shows id + 1, here 11.
        QCOMPARE(f.model.index(2, UserModel::IndexColumn).data(), QVariant(11));
        // An empty name is shown as "User #" with the same id + 1.
        QCOMPARE(f.model.index(2, UserModel::NameColumn).data().toString(),
                 UserSettings::tr("User #%1").arg(11));
        QCOMPARE(f.model.index(1, UserModel::LoginColumn).data().toString(), QString("ivan"));
        // The stored digits are shown with a leading plus.
        QCOMPARE(f.model.index(1, UserModel::PhoneColumn).data().toString(),
                 QString("+79161234567"));
        QVERIFY(loggedIn.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!f.model.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(loggedIn.data(Qt::UserRole).toBool());
        // UserRole is true for user 0 and for the logged-in user, false for user 10.
        QVERIFY(f.model.index(0, 1).data(Qt::UserRole).toBool());
        QVERIFY(!f.model.index(2, 1).data(Qt::UserRole).toBool());
        QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), UserModel::tr("Username"));
        // The vertical header counts rows from 1: row 2 reads 3.
        QCOMPARE(f.model.headerData(2, Qt::Vertical).toInt(), 3);
        // Rows are not added through insertRows, so the count stays at 3.
        QVERIFY(!f.model.insertRows(0, 2));
        QCOMPARE(f.model.rowCount(), 3);
    }

    void addTakesTheFirstFreeId()
    {
        ModelFixture f;
        f.fill({0, 1, 3});
        QCOMPARE(f.model.firstFreeId(), 2);
        QSignalSpy listUpdated(&f.model, &UserModel::signalUpdateUserList);
        // Created with id 40, yet the model files it under the first free id, 2, without writing
        // it to the device.
        auto *user = new UserSettings(nullptr, 40);
        QCOMPARE(f.model.addUser(user), user);
        QCOMPARE(modelIds(f.model), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(listUpdated.count(), 1);
        QVERIFY(f.sent(OpWriteUser).isEmpty());

        QList<int> all;
        for (int id = 4; id < 64; ++id)
            all.append(id);
        f.fill(all);
        // With ids 0 to 63 all taken, no id is free and addUser refuses.
        QCOMPARE(f.model.firstFreeId(), -1);
        UserSettings spare(nullptr, 0);
        QCOMPARE(f.model.addUser(&spare), nullptr);
        QCOMPARE(f.model.rowCount(), 64);
    }

    void removingRowsDeletesExactlyThoseUsers()
    {
        ModelFixture f;
        QVERIFY(f.link.activate());
        f.fill({0, 5, 6, 7});
        QSignalSpy listUpdated(&f.model, &UserModel::signalUpdateUserList);
        QVERIFY(f.model.removeUsers(
            {f.model.index(3, 0), f.model.index(1, 2), f.model.index(1, 0), f.model.index(3, 5)}));
        QCOMPARE(modelIds(f.model), (QList<int>{0, 6}));
        QCOMPARE(listUpdated.count(), 1);
        QTRY_COMPARE(f.sent(OpDeleteUser).size(), 2);
        // Deletes go out from the highest row down: user 7 before user 5.
        QCOMPARE(idsOf(f.sent(OpDeleteUser)), (QList<int>{7, 5}));
    }

    void deleteAllSparesTheLoggedInUserOnTheDevice()
    {
        ModelFixture f;
        QVERIFY(f.link.activate());
        f.overmind.onSuccesfullLogin(2);
        f.fill({0, 1, 2, 3});
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        f.model.deleteAllUsers();
        QCOMPARE(f.model.rowCount(), 0);
        QCOMPARE(reset.count(), 1);
        QTRY_COMPARE(f.sent(OpDeleteUser).size(), 3);
        // User 2 is logged in, so it leaves the model but gets no delete; the rest go out highest
        // id first.
        QCOMPARE(idsOf(f.sent(OpDeleteUser)), (QList<int>{3, 1, 0}));
    }

    // The write is paced by a timer: the caller gets control back at once and the
    // event loop runs between users.
    void writeAllSendsUserZeroLast()
    {
        ModelFixture f;
        QVERIFY(f.link.activate());
        f.fill({0, 1, 2});
        QSignalSpy finished(&f.model, &UserModel::writeAllFinished);
        // Returns at once; the write is still under way until writeAllFinished.
        f.model.writeAllToDevice();
        QVERIFY(f.model.isWritingAll());
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!f.model.isWritingAll());
        QTRY_COMPARE(f.sent(OpWriteUser).size(), 3);
        const QList<QByteArray> writes = f.sent(OpWriteUser);
        // User 0 goes last, after the others in row order.
        QCOMPARE(idsOf(writes), (QList<int>{1, 2, 0}));
        for (const QByteArray &write : writes) {
            // A 3-byte header, the 512-byte record, then two 32-bit little-endian values at 512
            // and 516 expected to read 1 and 0.
            QCOMPARE(write.size(), 3 + 520);
            QCOMPARE(qFromLittleEndian<quint32>(write.constData() + 3 + 512), quint32(1));
            QCOMPARE(qFromLittleEndian<quint32>(write.constData() + 3 + 516), quint32(0));
        }
    }

    void writeAllSkipsAUserRemovedMeanwhile()
    {
        ModelFixture f;
        QVERIFY(f.link.activate());
        f.fill({0, 1, 2, 3});
        QSignalSpy finished(&f.model, &UserModel::writeAllFinished);
        f.model.writeAllToDevice();
        // Row 2 is user 2, still queued because the write has only just begun.
        f.model.removeUsers({f.model.index(2, 0)});
        QTRY_COMPARE(finished.count(), 1);
        QTRY_COMPARE(f.sent(OpWriteUser).size(), 3);
        QCOMPARE(idsOf(f.sent(OpWriteUser)), (QList<int>{1, 3, 0}));
    }

    // A record the device sends while the write runs: a user still queued goes out as the
    // model held him when the write began, and so does one written already.
    void writeAllWritesTheQueuedRecord_data()
    {
        QTest::addColumn<int>("id");
        // The name expected in that user's write: always the filled one, never "Device".
        QTest::addColumn<QString>("written");
        QTest::newRow("user 0, written last") << 0 << "User 0";
        QTest::newRow("a queued user") << 3 << "User 3";
        QTest::newRow("the user written first") << 1 << "User 1";
    }

    void writeAllWritesTheQueuedRecord()
    {
        QFETCH(int, id);
        QFETCH(QString, written);
        ModelFixture f;
        QVERIFY(f.link.activate());
        f.fill({0, 1, 2, 3});
        QSignalSpy finished(&f.model, &UserModel::writeAllFinished);
        f.model.writeAllToDevice();
        // Arrives between start and the first paced write, while every user is still queued.
        f.answer(quint8(id), "Device");
        QTRY_COMPARE(finished.count(), 1);
        QTRY_COMPARE(f.sent(OpWriteUser).size(), 4);
        for (const QByteArray &write : f.sent(OpWriteUser))
            if (idOf(write) == id)
                QCOMPARE(QString::fromUtf8(write.mid(3, 96).constData()), written);
    }

    void writeAllAtTheLimitReportsTheCount()
    {
        ModelFixture f;
        QList<int> all;
        for (int id = 0; id < 64; ++id)
            all.append(id);
        f.fill(all);
        f.model.writeAllToDevice();
        // Spies created after the start see only what the write itself emits.
        QSignalSpy maxCount(&f.model, &UserModel::maxCount);
        QSignalSpy finished(&f.model, &UserModel::writeAllFinished);
        // Sixty-four paced writes take longer than the default QTRY wait.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 30000);
        QCOMPARE(maxCount.count(), 1);
    }

    void sectionRoundTrip()
    {
        ModelFixture f;
        f.fill({0, 4, 9});
        f.model.userById(4)->setLogin("ivan");
        f.model.userById(4)->setPasswordText("Pa$$word");
        f.model.userById(9)->setPhone("380501234567");
        f.model.userById(9)->setSmsPassword("13579");
        f.model.userById(9)->setPartitions(0x0000A004);
        const QJsonValue section = f.model.toJson();

        // Built without a protocol, so importing can send nothing.
        UserModel fresh(nullptr);
        QAbstractItemModelTester tester(&fresh,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Version 2 reads the keys this model writes, as the id checks below show with "id" and
        // "userName".
        QVERIFY(fresh.fromJson(section, 2));
        QCOMPARE(modelIds(fresh), (QList<int>{0, 4, 9}));
        for (int i = 0; i < 3; ++i) {
            const auto *a = reinterpret_cast<const char *>(&f.model.users().at(i)->record());
            const auto *b = reinterpret_cast<const char *>(&fresh.users().at(i)->record());
            // The version bytes and the CRC are set again by the next write.
            QCOMPARE(QByteArray(b, 506), QByteArray(a, 506));
        }
    }

    void olderSectionImportsRights()
    {
        ModelFixture f;
        const QJsonArray users{
            QJsonObject{{"Id", 0}, {"Name", "Boss"}, {"IsAdmin", true}, {"Phone", "+79001112233"}},
            QJsonObject{{"Id", 2}, {"Name", "Ann"}, {"TakeOn", true}, {"callControlGroup", 16}},
            QJsonObject{{"Id", 5}, {"Name", "Olga"}, {"IsQuenor3", true}}};
        // Version 1 reads the older keys, including the separate right flags named in each object.
        QVERIFY(f.model.fromJson(users, 1));
        QCOMPARE(modelIds(f.model), (QList<int>{0, 2, 5}));
        QVERIFY(f.model.userById(0)->isAdmin());
        QVERIFY(f.model.userById(2)->canTakeOn());
        QCOMPARE(int(f.model.userById(2)->callControlGroup()), 16);
        QVERIFY(f.model.userById(5)->isQuenor3());
        // Only "Boss" carries IsAdmin, so exactly one admin.
        QCOMPARE(f.model.adminCount(), 1);
    }

    // A section the model cannot take leaves the model and the device alone.
    void sectionThatIsNoListChangesNothing_data()
    {
        QTest::addColumn<QJsonValue>("section");
        QTest::newRow("object") << QJsonValue(QJsonObject{{"id", 1}});
        QTest::newRow("number") << QJsonValue(3);
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
    }

    void sectionThatIsNoListChangesNothing()
    {
        QFETCH(QJsonValue, section);
        ModelFixture f;
        QVERIFY(f.link.activate());
        f.fill({0, 1});
        QVERIFY(!f.model.fromJson(section, 2));
        // Both versions must refuse a section that is no array.
        QVERIFY(!f.model.fromJson(section, 1));
        QCOMPARE(modelIds(f.model), (QList<int>{0, 1}));
        // Sent only to have a later command to wait for: once 0x50 shows up, a delete queued by
        // the refused imports would be expected among the sent commands too.
        f.link.protocol->sendToDevice(_SendRequestExtendLogout, 0);
        QTRY_COMPARE(f.link.communicator.commandsOf(0x50).size(), 1);
        QVERIFY(f.sent(OpDeleteUser).isEmpty());
    }

    // Ids outside the device's range, repeated ids, elements without a number or that are
    // no object and elements beyond the limit are skipped, each with a warning; 256 is not
    // folded onto user 0.
    void sectionIdsAreChecked_data()
    {
        QTest::addColumn<QJsonArray>("section");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("warnings");
        // Builds a version 2 element; "x" names one that must be skipped.
        auto user = [](QJsonValue id, const QString &name) {
            return QJsonObject{{"id", id}, {"userName", name}};
        };
        QTest::newRow("in range") << QJsonArray{user(0, "a"), user(63, "b")} << QList<int>{0, 63}
                                  << 0;
        // 256 would become user 0 if cut to a byte, so it must be refused.
        QTest::newRow("256 is not user 0")
            << QJsonArray{user(256, "far"), user(1, "b")} << QList<int>{1} << 1;
        QTest::newRow("64 and negative")
            << QJsonArray{user(64, "x"), user(-1, "y"), user(2, "c")} << QList<int>{2} << 2;
        // 2.5 is not a whole id and is skipped.
        QTest::newRow("fraction") << QJsonArray{user(2.5, "x")} << QList<int>{} << 1;
        // Only the first of two equal ids is kept.
        QTest::newRow("repeated") << QJsonArray{user(3, "first"), user(3, "second")}
                                  << QList<int>{3} << 1;
        // None of these is user 0, whom they would replace.
        QTest::newRow("no number")
            << QJsonArray{QJsonObject{{"userName", "x"}}, user(0, "a")} << QList<int>{0} << 1;
        QTest::newRow("number as text")
            << QJsonArray{user("3", "x"), user(0, "a")} << QList<int>{0} << 1;
        QTest::newRow("number null")
            << QJsonArray{user(QJsonValue::Null, "x"), user(0, "a")} << QList<int>{0} << 1;
        QTest::newRow("empty object")
            << QJsonArray{QJsonObject(), user(0, "a")} << QList<int>{0} << 1;
        // Four elements are no object, one warning each; user 1 is taken.
        QTest::newRow("no objects")
            << QJsonArray{"junk", QJsonValue::Null, 0, QJsonArray{}, user(1, "b")} << QList<int>{1}
            << 4;
        QJsonArray many;
        QList<int> first64;
        for (int i = 0; i < 300; ++i) {
            // Ids run 0 to 69 and repeat; names are 5000 characters, each two bytes in UTF-8.
            many.append(user(i % 70, QString(5000, QChar(0x0416))));
            if (i < 64)
                first64.append(i);
        }
        // The first 64 elements give ids 0 to 63; the other 236 are out of range or repeated, one
        // warning each.
        QTest::newRow("300 elements with huge names") << many << first64 << 300 - 64;
    }

    void sectionIdsAreChecked()
    {
        QFETCH(QJsonArray, section);
        QFETCH(QList<int>, ids);
        QFETCH(int, warnings);
        ModelFixture f;
        LogCapture log;
        // acceptedIds must predict the import exactly before fromJson runs.
        QCOMPARE(f.model.acceptedIds(section, 2), ids);
        QVERIFY(f.model.fromJson(section, 2));
        QCOMPARE(modelIds(f.model), ids);
        QTRY_COMPARE(log.count("skipped"), warnings);
        // "x" marks an element to be skipped: never taken in another's place.
        for (const UserSettings *user : f.model.users()) {
            // Long names are cut to at most 95 bytes of UTF-8.
            QVERIFY(user->name().toUtf8().size() <= 95);
            QVERIFY(user->name() != "x");
        }
    }
};

QTEST_MAIN(TestUserModel)
#include "test_user_model.moc"
