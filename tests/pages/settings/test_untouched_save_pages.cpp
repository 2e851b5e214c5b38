#include "app/BaseSettingsWidget.h"
#include "app/ComboBox.h"
#include "app/Overmind.h"
#include "link/ProtocolTypes.h"
#include "pages/comms/CommsSession.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonsWidget.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimKeys.h"
#include "support/ModalRecorder.h"
#include "support/SettingsBlocks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {
constexpr int Timeout = 60000;

using SettingsBlocks::cleared;
using SettingsBlocks::pageBlocks;

QByteArray everyByteSet(int size)
{
    return SimCommunicator::sealBlock(QByteArray(size, char(0xFF)));
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray block(size, '\0');
    for (char &byte : block)
        byte = char(random.bounded(256));
    return SimCommunicator::sealBlock(block);
}

QString offsetsText(const QList<int> &offsets)
{
    QStringList texts;
    for (int offset : offsets)
        texts << QString::number(offset);
    return texts.join(QLatin1Char(','));
}
} // namespace

// Showing a stored block and saving it untouched gives the device the same block back, and a
// change of one control changes that control's field alone: every settings page, with the
// simulated installation's blocks, blocks of every byte set, and random blocks.
class TestUntouchedSavePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommsSession> m_session;
    std::unique_ptr<ModalRecorder> m_boxes;
    QHash<quint32, QByteArray> m_installed; // by read operation and record number

    SimCommunicator &device() { return m_session->device(); }

    BaseSettingsWidget *settingsPage(const QString &name)
    {
        QStackedWidget *stack = m_session->ui()->swSettings;
        for (int i = 0; i < stack->count(); ++i)
            if (QLatin1String(stack->widget(i)->metaObject()->className()) == name)
                return qobject_cast<BaseSettingsWidget *>(stack->widget(i));
        return nullptr;
    }

    QByteArray storedBlock(const QString &record, const PageBlock &block)
    {
        QByteArray blocks;
        for (int id = 0; id < block.count; ++id) {
            if (record == QLatin1String("installed"))
                blocks += m_installed.value(quint32(block.read) << 16 | quint32(id));
            else if (record == QLatin1String("every byte set"))
                blocks += everyByteSet(block.size);
            else
                blocks += randomBytes(block.size, quint32(52 + id));
        }
        return blocks;
    }

    static QByteArray expectedBlock(const QByteArray &stored, const PageBlock &block)
    {
        QByteArray expected;
        for (int id = 0; id < block.count; ++id)
            expected += cleared(stored.mid(id * block.size, block.size), block.cleared);
        return expected;
    }

    // The output groups live in the settings simulator, every other block in the device's records.
    QByteArray deviceRecord(const PageBlock &block, int id)
    {
        if (block.read == _MenuConfigReadOutGroup)
            return SimDeviceSettings::of(device())->group(id);
        return device().record(block.read, quint16(id));
    }

    void setDeviceRecord(const PageBlock &block, int id, const QByteArray &record)
    {
        if (block.read == _MenuConfigReadOutGroup)
            SimDeviceSettings::of(device())->setGroup(id, record);
        else
            device().setRecord(block.read, quint16(id), record);
    }

    // Puts the records into the device and sends them to the program as read answers would.
    void showBlock(BaseSettingsWidget *page, const PageBlock &block, const QByteArray &stored)
    {
        for (int id = 0; id < block.count; ++id) {
            const QByteArray record = stored.mid(id * block.size, block.size);
            setDeviceRecord(block, id, record);
            device().send(SimCommunicator::message(block.read, quint16(id), record));
        }
        QTRY_COMPARE_WITH_TIMEOUT(page->recordBytes().toHex(), stored.toHex(), Timeout);
    }

    QByteArray deviceBlock(const PageBlock &block)
    {
        QByteArray held;
        for (int id = 0; id < block.count; ++id)
            held += deviceRecord(block, id);
        return held;
    }

    void saveAndWait(BaseSettingsWidget *page, const PageBlock &block)
    {
        const int writes = device().commandsOf(block.write).size();
        page->saveSettings();
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(block.write).size() > writes, Timeout);
        // The device echoes a write: two round trips later the page has shown the echo.
        QVERIFY(m_session->settle());
        QVERIFY(m_session->settle());
    }

    // The first check box the user can reach that changes the page; unchecked again when
    // toggling it raises a box.
    QAbstractButton *toggleOneBox(BaseSettingsWidget *page)
    {
        for (QCheckBox *box : page->findChildren<QCheckBox *>()) {
            if (!box->isVisibleTo(page) || !box->isEnabledTo(page))
                continue;
            const int boxes = m_boxes->seen.size();
            const bool was = box->isChecked();
            box->click();
            if (page->hasChanges() && m_boxes->seen.size() == boxes)
                return box;
            if (box->isChecked() != was)
                box->click();
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_boxes = std::make_unique<ModalRecorder>();
        m_session = std::make_unique<CommsSession>();
        QVERIFY(m_session->logInAndLoad());
        for (const PageBlock &block : pageBlocks())
            for (int id = 0; id < block.count; ++id)
                m_installed.insert(quint32(block.read) << 16 | quint32(id),
                                   deviceRecord(block, id));
    }

    void cleanupTestCase()
    {
        m_session.reset();
        m_boxes.reset();
    }

    // Every page of the settings stack is in the table.
    void everyPageIsSwept()
    {
        const QHash<QString, PageBlock> blocks = pageBlocks();
        QStackedWidget *stack = m_session->ui()->swSettings;
        for (int i = 0; i < stack->count(); ++i) {
            auto *page = qobject_cast<BaseSettingsWidget *>(stack->widget(i));
            if (!page || page->recordBytes().isEmpty())
                continue;
            QVERIFY2(blocks.contains(QLatin1String(page->metaObject()->className())),
                     page->metaObject()->className());
        }
    }

    void untouchedSaveKeepsTheBlock_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("record");
        const QStringList pages = pageBlocks().keys();
        for (const QString &page : pages)
            for (const char *record : {"installed", "every byte set", "random"})
                QTest::addRow("%s, %s", qPrintable(page), record) << page << record;
    }

    void untouchedSaveKeepsTheBlock()
    {
        QFETCH(QString, page);
        QFETCH(QString, record);
        const PageBlock block = pageBlocks().value(page);
        BaseSettingsWidget *widget = settingsPage(page);
        QVERIFY(widget);
        const QByteArray stored = storedBlock(record, block);
        QCOMPARE(stored.size(), block.size * block.count);
        m_session->openSettingsPage(widget);
        m_boxes->seen.clear();
        showBlock(widget, block, stored);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!widget->hasChanges());
        QCOMPARE(m_boxes->seen.size(), 0);

        if (widget->isLocked()) {
            // A text as stored fails the page's own rule (an APN, a PIN): it saves nothing.
            widget->saveSettings();
            QVERIFY(m_session->settle());
            QCOMPARE(deviceBlock(block).toHex(), stored.toHex());
            return;
        }
        saveAndWait(widget, block);
        const QByteArray expected = expectedBlock(stored, block);
        QCOMPARE(deviceBlock(block).toHex(), expected.toHex());
        QCOMPARE(m_boxes->seen.size(), 0);
        QVERIFY(!widget->hasChanges());

        QAbstractButton *box = toggleOneBox(widget);
        if (!box)
            return; // nothing on this page the user can tick with this record
        saveAndWait(widget, block);
        const QByteArray written = deviceBlock(block);
        const QList<int> changed = SimCommunicator::differingOffsets(expected, written);
        QVERIFY2(changed.size() == 1,
                 qPrintable(box->objectName() + QLatin1String(": ") + offsetsText(changed)));
        const quint8 bits = quint8(expected.at(changed.first()) ^ written.at(changed.first()));
        QVERIFY2((bits & (bits - 1)) == 0, qPrintable(box->objectName()));
        QVERIFY(!widget->hasChanges());
    }

    // A key's partitions list closed without a change stores nothing, and a change replaces
    // that partition's bit alone: bit 0 and the partitions past the list stay as stored while
    // the mask stays in range. Out of range, the device's copy would read as no partitions:
    // the listed partitions with the change are written.
    void keyPartitionsCellKeepsTheMask_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<bool>("keptPastTheList");
        QTest::newRow("installed") << quint32(SimKeys::keys().at(1).partitions) << true;
        QTest::newRow("bit 0") << 0x3u << true;
        QTest::newRow("slot 17 alone") << 0x20000u << false;
        QTest::newRow("every bit set") << ~quint32(0) << false;
        QTest::newRow("random") << QRandomGenerator(52).generate() << false;
    }

    void keyPartitionsCellKeepsTheMask()
    {
        QFETCH(quint32, mask);
        QFETCH(bool, keptPastTheList);
        constexpr int Row = 1;
        const quint16 slot = quint16(SimKeys::keys().at(Row).slot);
        IButtonModel *keys = m_session->overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), Timeout);
        // The key as the program holds it: bit 0 and the bits past the list are no partition
        // the list offers.
        keys->keyAt(Row)->setPartitionsMask(mask);
        const QByteArray record = device().record(SimKeys::ReadOperation, slot);

        auto *table = m_session->ui()->ibuttonsWidget->findChild<QTableView *>("tvIButtons");
        QVERIFY(table);
        const QModelIndex cell = table->model()->index(Row, IButtonModel::PartitionsColumn);
        QAbstractItemDelegate *delegate = table->itemDelegateForColumn(cell.column());
        QVERIFY(delegate);
        const int writes = device().commandsOf(SimKeys::WriteOperation).size();
        auto *editor = qobject_cast<ComboBox *>(
            delegate->createEditor(table->viewport(), QStyleOptionViewItem(), cell));
        QVERIFY(editor);
        delegate->setEditorData(editor, cell);
        delegate->setModelData(editor, table->model(), cell);
        QVERIFY(m_session->settle());
        QCOMPARE(device().commandsOf(SimKeys::WriteOperation).size(), writes);
        QCOMPARE(keys->keyAt(Row)->partitionsMask(), mask);

        // Partition 3 is the list's third entry.
        const bool third = editor->itemData(2, Qt::CheckStateRole).toInt() == Qt::Checked;
        editor->setItemData(2, third ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        delegate->setModelData(editor, table->model(), cell);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(SimKeys::WriteOperation).size(), writes + 1,
                                  Timeout);
        QVERIFY(m_session->settle());
        const QByteArray written = device().record(SimKeys::ReadOperation, slot);
        const quint32 listed = (1u << IButtonModel::partitionCount()) - 2;
        QCOMPARE(qFromLittleEndian<quint32>(written.constData() + 24),
                 (keptPastTheList ? mask : mask & listed) ^ (1u << 3));
        QCOMPARE(written.left(12).toHex(), record.left(12).toHex());
        delete editor;
    }
};

QTEST_MAIN(TestUntouchedSavePages)
#include "test_untouched_save_pages.moc"
