#include "app/BaseSettingsWidget.h"
#include "app/ConfigFile.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorPrivateSettingsWidget.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/BeeperSettings.h"
#include "pages/settings/DeviceSettings.h"
#include "pages/settings/IButtonConfig.h"
#include "pages/settings/LedsSettings.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/users/IButtonAddDialog.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "pages/users/UsersWidget.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/LoopRecords.h"
#include "radio/OutputRecords.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/SensorFileObject.h"
#include "radio/SensorRecords.h"
#include "sim/SimCommunicator.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimKeys.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimUsers.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SettingsBlocks.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

// A seeded walk of a user through the settings pages, the windows of the radio devices, the
// loop, the local outputs and the users, while the device changes its records underneath and
// refuses writes now and then. After every save the device holds the record it held before the
// step with exactly the user's changed fields replaced; nothing is written without a save;
// reopened, every control the user changed shows the value the user left in it.
//
// A failing walk names its seed and every step it took, so that it can be replayed alone with
// the row `seed<n>`.

namespace {
constexpr int Timeout = 60000;

constexpr quint8 SensorBlockRead = 0x24;
constexpr quint8 SensorWrite = 0x6E;
constexpr quint8 LoopBlockRead = 0x2D;
constexpr quint8 LoopWrite = 0x77;
constexpr quint8 OutputBlockRead = 0x26;
constexpr quint8 OutputWrite = 0x70;
constexpr quint8 ClockWrite = 0x64;
constexpr quint8 UserWrite = 0x79;
constexpr quint8 DirectionRead = 0x31;
constexpr quint8 DirectionWrite = 0x7C;
// Bytes a settings block ends with: two version bytes and the CRC-32.
constexpr int Seal = 6;
// A device block starts with a name of 64 bytes and its CRC-32, one field taken whole.
constexpr int NameSize = 64;
constexpr int NameWithCheck = NameSize + 4;
// How far from a byte the user changed the device side leaves the record alone: no field is
// wider, so the device never changes a part of a number the user changed another part of.
constexpr int FieldReach = 8;

// Bits of one byte of a record the user set, and their values.
struct UserBits
{
    quint8 mask = 0;
    quint8 value = 0;
};

// How the walk reads a change of the bytes of a record: a value is replaced whole (a number,
// a code, a text with its check), flags bit by bit; reserved bytes and checks are never the
// user's.
enum class FieldKind
{
    Value,
    Flags,
    Reserved,
    Check,
};

struct Field
{
    int offset;
    int size;
    FieldKind kind;
    quint8 bits = 0xFF; // of the last byte: a number may share its top byte with a flag

    quint8 bitsAt(int byte) const { return byte == offset + size - 1 ? bits : quint8(0xFF); }
};

// The walk's reading of a record's field table.
QVector<Field> fieldsOf(const RecordFields &table)
{
    QVector<Field> fields;
    for (const RecordFields::Field &field : table.fields()) {
        FieldKind kind = FieldKind::Value; // a number, a code, a text with its check
        if (field.kind == RecordFields::Flags)
            kind = FieldKind::Flags;
        else if (field.kind == RecordFields::Reserved)
            kind = FieldKind::Reserved;
        else if (field.kind == RecordFields::Checksum)
            kind = FieldKind::Check;
        fields << Field{field.offset, field.size, kind, field.bits};
    }
    return fields;
}

bool operator==(const Field &a, const Field &b)
{
    return a.offset == b.offset && a.size == b.size && a.kind == b.kind && a.bits == b.bits;
}

struct Range
{
    int offset;
    int size;
};

// One place the user edits records: a settings page or a device window.
struct Surface
{
    QString name;
    quint8 read;
    quint8 write;
    QList<quint16> ids;       // the records it edits, in the order it composes them
    int size;                 // of one record
    QVector<Cleared> cleared; // reserved bytes every write clears
    QList<Range> identity;    // bytes that say which device it is: the device keeps them
    bool window;              // a window closes on Save, Cancel and Escape; a page stays
    bool nameChecked;         // starts with a name and its CRC-32
    int type = 0;             // the radio device's type
    // The fields of one record as the surface shows it; without a table each byte is a
    // value of its own and a name with its check one value.
    std::function<QVector<Field>(QWidget *)> fields = nullptr;
    std::function<QWidget *()> open = nullptr;
    std::function<QByteArray(QWidget *)> composed = nullptr;
    // In viewing mode: the record as the viewed file's section reads back.
    std::function<QByteArray(const ConfigFile &, quint16)> fromFile = nullptr;
    // The property view of a device: every edit is committed on its own, no Save.
    Sensor::SPtr shownDevice = nullptr;
    // The device object a window edits: closed without Save, the window leaves it as it was.
    Sensor::SPtr edited = nullptr;
    // In viewing mode: a page whose edits the viewed file cannot take; it offers none.
    bool shownOnly = false;
    // A page that is no settings page: how it saves (false when it offers no save) and how it
    // is left with its edits dropped.
    std::function<bool(QWidget *)> press = nullptr;
    std::function<void(QWidget *)> away = nullptr;
    // Keeps a record the walk makes up within what the surface can show: a value out of range
    // is another rule, with tables of its own.
    std::function<void(QByteArray &)> inRange = nullptr;
};

QByteArray nameSealed(QByteArray block)
{
    qToLittleEndian(crc32Stm(block.constData(), NameSize), block.data() + NameSize);
    return block;
}

// A file's section read into a settings object of its own, as a file being opened is read:
// the record it gives back.
template <class Settings> QByteArray sectionRecord(const ConfigFile &file)
{
    Settings settings(nullptr);
    settings.fromJson(file.value(settings.jsonKey()), file.formatVersion());
    return QByteArray(reinterpret_cast<const char *>(&settings.data()), sizeof settings.data());
}

QByteArray deviceSectionRecord(const ConfigFile &file)
{
    DeviceSettings settings(nullptr);
    settings.fromJson(file.value(settings.jsonKey()), file.formatVersion());
    return QByteArray(reinterpret_cast<const char *>(&settings.record()), sizeof settings.record());
}

// The element of the file's list with the number, as the file names it.
QJsonObject elementOf(const ConfigFile &file, const QString &list, const QString &key, int id)
{
    for (const QJsonValue &element : file.value(list).toArray())
        if (SensorFileObject::wholeNumber(element.toObject().value(key)) == id)
            return element.toObject();
    return QJsonObject();
}

// A radio device's element of the file read as a file being opened reads it: the settings
// block it gives.
QByteArray radioDeviceFileRecord(const ConfigFile &file, quint16 id)
{
    s_FullSensorData report;
    std::memset(&report, 0, sizeof report);
    int read = 0;
    if (!SensorFileObject::reportFromJson(
            elementOf(file, QStringLiteral("Sensors"), QStringLiteral("id"), id), report, read))
        return QByteArray();
    s_ExtMemDataSensor block;
    std::memset(&block, 0, sizeof block);
    std::memcpy(block.name, report.name, sizeof block.name);
    block.settings = report.settings;
    return nameSealed(QByteArray(reinterpret_cast<const char *>(&block), sizeof block));
}

QByteArray outputFileRecord(const ConfigFile &file, quint16 id)
{
    const s_ExtMemDataOutput block = SensorFileObject::outputBlockFromJson(
        elementOf(file, QStringLiteral("Output"), QStringLiteral("id"), id), 2);
    return nameSealed(QByteArray(reinterpret_cast<const char *>(&block), sizeof block));
}

// The loop's element of the file read as a file being opened reads it: the settings block it
// gives.
QByteArray loopFileRecord(const ConfigFile &file, quint16)
{
    // The file keeps the loop as a list of one, as it keeps the other devices.
    const s_FullLoopData report = SensorFileObject::loopReportFromJson(
        file.value(QStringLiteral("Loop")).toArray().at(0).toObject(), file.formatVersion());
    s_ExtMemDataLoop block;
    std::memset(&block, 0, sizeof block);
    std::memcpy(block.name, report.name, sizeof block.name);
    block.settings = report.loop.settings;
    return nameSealed(QByteArray(reinterpret_cast<const char *>(&block), sizeof block));
}

// A user's element of the file's users read into a user of its own: the record it gives.
QByteArray userFileRecord(const ConfigFile &file, quint16 id)
{
    const QJsonObject element = elementOf(file, QStringLiteral("Users"), QStringLiteral("id"), id);
    if (element.isEmpty())
        return QByteArray();
    UserSettings user(nullptr, quint8(id));
    user.fromJson(element, file.formatVersion());
    return QByteArray(reinterpret_cast<const char *>(&user.record()), sizeof user.record());
}

// The pages whose records the viewed file holds, by the page's class name.
QHash<QString, QByteArray (*)(const ConfigFile &)> viewedPageRecords()
{
    return {{"ObjectSettingsWidget", sectionRecord<ObjectSettings>},
            {"DeviceSettingsWidget", deviceSectionRecord},
            {"LedsSettingsWidget", sectionRecord<LedsSettings>},
            {"BeeperSettingsWidget", sectionRecord<BeeperSettings>},
            {"EthernetSettingsWidget", sectionRecord<EthernetSettings>},
            {"WirelessSettingsWidget", sectionRecord<WirelessSettings>},
            {"IButtonConfigWidget", sectionRecord<IButtonConfig>},
            {"GSMSettingsWidget", sectionRecord<GSMSettings>}};
}

// The tilt detectors' one-shot fix request is never stored: the program drops it as the record
// comes in.
QByteArray withoutOneShotRequest(QByteArray block, int type)
{
    if ((type == 16 || type == 24) && (block.at(120) & 0x10))
        block[120] = char(block.at(120) & ~0x10);
    return block;
}

// A combo whose items are ticked one by one, as a list of partitions: its value is the set of
// rows ticked.
QAbstractItemModel *tickedList(QWidget *editor)
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    QAbstractItemModel *rows = combo ? combo->model() : nullptr;
    for (int row = 0; rows && row < rows->rowCount(); ++row)
        if (rows->flags(rows->index(row, 0)) & Qt::ItemIsUserCheckable)
            return rows;
    return nullptr;
}

qulonglong tickedRows(QAbstractItemModel *rows)
{
    qulonglong ticked = 0;
    for (int row = 0; row < rows->rowCount() && row < 64; ++row)
        if (rows->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked |= 1ull << row;
    return ticked;
}

bool isEditor(QWidget *widget)
{
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget) ||
        qobject_cast<QComboBox *>(widget) || qobject_cast<QSpinBox *>(widget) ||
        qobject_cast<QDoubleSpinBox *>(widget))
        return true;
    auto *line = qobject_cast<QLineEdit *>(widget);
    return line && !line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(line->parent()) &&
           !qobject_cast<QComboBox *>(line->parent());
}

// Every editor of the surface in the order the surface built them, named so that a reopened
// surface finds the same one again.
QList<QPair<QString, QWidget *>> editorsOf(QWidget *surface)
{
    QList<QPair<QString, QWidget *>> editors;
    int index = 0;
    for (QWidget *widget : surface->findChildren<QWidget *>()) {
        if (!isEditor(widget))
            continue;
        editors << qMakePair(QStringLiteral("%1#%2").arg(widget->objectName()).arg(index++),
                             widget);
    }
    return editors;
}

QWidget *editorNamed(QWidget *surface, const QString &name)
{
    for (const auto &editor : editorsOf(surface))
        if (editor.first == name)
            return editor.second;
    return nullptr;
}

bool reachable(QWidget *editor, QWidget *surface)
{
    return editor->isVisibleTo(surface) && editor->isEnabledTo(surface);
}

QVariant valueOf(QWidget *editor)
{
    if (QAbstractItemModel *rows = tickedList(editor))
        return tickedRows(rows);
    if (auto *box = qobject_cast<QAbstractButton *>(editor))
        return box->isChecked();
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentIndex();
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        return spin->value();
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
        return spin->value();
    return static_cast<QLineEdit *>(editor)->text();
}

// What the user sees in the editor.
QString shownIn(QWidget *editor)
{
    if (QAbstractItemModel *rows = tickedList(editor))
        return QStringLiteral("ticked %1").arg(tickedRows(rows), 0, 2);
    if (auto *box = qobject_cast<QAbstractButton *>(editor))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        return spin->text();
    return static_cast<QLineEdit *>(editor)->text();
}

// Puts the value into the editor the way the user's keys and clicks do.
void enter(QWidget *editor, const QVariant &value)
{
    if (QAbstractItemModel *rows = tickedList(editor)) {
        // Each row ticked or unticked as a click in the open list does.
        const qulonglong wanted = value.toULongLong();
        for (int row = 0; row < rows->rowCount() && row < 64; ++row) {
            const QModelIndex index = rows->index(row, 0);
            const bool ticked = wanted & (1ull << row);
            if ((tickedRows(rows) & (1ull << row)) == (wanted & (1ull << row)))
                continue;
            rows->setData(index, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            emit static_cast<QComboBox *>(editor)->view()->clicked(index);
        }
        return;
    }
    if (auto *box = qobject_cast<QAbstractButton *>(editor)) {
        if (box->isChecked() != value.toBool())
            box->click();
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->currentIndex() == value.toInt())
            return;
        combo->setCurrentIndex(value.toInt());
        emit combo->activated(value.toInt());
        emit combo->textActivated(combo->currentText());
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setValue(value.toInt());
        emit spin->editingFinished();
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        spin->setValue(value.toDouble());
        emit spin->editingFinished();
    } else {
        auto *line = static_cast<QLineEdit *>(editor);
        line->selectAll();
        if (value.toString().isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            // Key by key, the way a keyboard layout of any language types it.
            for (const QChar letter : value.toString())
                QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
    }
}

// A value the editor does not show now; invalid when it has no other.
QVariant otherValue(QWidget *editor, QRandomGenerator &random)
{
    if (QAbstractItemModel *rows = tickedList(editor)) {
        QList<int> open;
        for (int row = 0; row < rows->rowCount() && row < 64; ++row)
            if ((rows->flags(rows->index(row, 0)) & Qt::ItemIsUserCheckable) &&
                (rows->flags(rows->index(row, 0)) & Qt::ItemIsEnabled))
                open << row;
        if (open.isEmpty())
            return QVariant();
        return tickedRows(rows) ^ (1ull << open.at(int(random.bounded(open.size()))));
    }
    if (auto *box = qobject_cast<QAbstractButton *>(editor)) {
        if (qobject_cast<QRadioButton *>(editor) && box->isChecked())
            return QVariant();
        return !box->isChecked();
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->count() < 2)
            return QVariant();
        const int index = int(random.bounded(combo->count() - 1));
        return index >= combo->currentIndex() ? index + 1 : index;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        if (spin->minimum() == spin->maximum())
            return QVariant();
        const int value =
            spin->minimum() + int(random.bounded(quint32(spin->maximum() - spin->minimum()) + 1));
        return value == spin->value() ? QVariant() : QVariant(value);
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        if (spin->minimum() >= spin->maximum())
            return QVariant();
        const int steps = int((spin->maximum() - spin->minimum()) / spin->singleStep());
        const double value =
            spin->minimum() + spin->singleStep() * random.bounded(quint32(steps) + 1);
        return qFuzzyCompare(value, spin->value()) ? QVariant() : QVariant(value);
    }
    static const QString letters = QStringLiteral("abcXYZ0189 _-Дом");
    QString text;
    const int length = 1 + int(random.bounded(14));
    for (int i = 0; i < length; ++i)
        text += letters.at(int(random.bounded(quint32(letters.size()))));
    return text == valueOf(editor).toString() ? QVariant() : QVariant(text);
}

// Clicks the value cell of the row and returns the editor the view opened there.
QWidget *openRowEditor(QTreeWidget *tree, QTreeWidgetItem *row)
{
    tree->scrollToItem(row);
    const QRect cell = tree->visualItemRect(row);
    const int x = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    for (QWidget *editor :
         tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// The control of a row's editor that holds its value; none for a row that is an action.
QWidget *controlIn(QWidget *editor)
{
    if (qobject_cast<QPushButton *>(editor) || editor->findChild<QPushButton *>() ||
        editor->findChild<QToolButton *>())
        return nullptr;
    if (isEditor(editor))
        return editor;
    for (QWidget *child : editor->findChildren<QWidget *>())
        if (isEditor(child))
            return child;
    return nullptr;
}

QString offsetsText(const QByteArray &expected, const QByteArray &actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
    QStringList texts;
    for (int i = 0; i < expected.size() && texts.size() < 12; ++i)
        if (expected.at(i) != actual.at(i))
            texts << QStringLiteral("%1:%2 (expected %3)")
                         .arg(i)
                         .arg(quint8(actual.at(i)), 2, 16, QLatin1Char('0'))
                         .arg(quint8(expected.at(i)), 2, 16, QLatin1Char('0'));
    return texts.join(QLatin1Char(' '));
}
} // namespace

class TestRandomSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<RadioSession> m_session;
    std::unique_ptr<ModalRecorder> m_boxes;
    QList<Surface> m_surfaces;
    QStringList m_steps; // of the walk so far, for the report of a fault
    // Once the walk views a configuration file: the file, in a folder of the test's own.
    QTemporaryDir m_folder;
    QString m_viewed;
    int m_partitionSaves = 0; // every other save of a partition page is a leave answered "Yes"
    QList<int> m_editors;     // the surfaces of partitions and keys
    // The direction editors, walked by seeds of their own.
    QList<Surface> m_directions;

    SimCommunicator &device() { return m_session->device(); }

    // ---- the records as the device holds them ----

    bool viewing() const { return !m_viewed.isEmpty(); }

    QByteArray viewedFile()
    {
        QFile file(m_viewed);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray deviceRecord(const Surface &surface, quint16 id)
    {
        if (viewing()) {
            ConfigFile file;
            return file.load(m_viewed) == ConfigFile::Loaded ? surface.fromFile(file, id)
                                                             : QByteArray();
        }
        if (surface.read == _MenuConfigReadOutGroup)
            return SimDeviceSettings::of(device())->group(id);
        return device().record(surface.read, id);
    }

    QByteArray deviceRecords(const Surface &surface)
    {
        QByteArray records;
        for (quint16 id : surface.ids)
            records += deviceRecord(surface, id);
        return records;
    }

    // Stores the record in the device and sends it as a read answer, as the device does when
    // its settings change.
    void push(const Surface &surface, quint16 id, const QByteArray &record)
    {
        if (surface.read == _MenuConfigReadOutGroup)
            SimDeviceSettings::of(device())->setGroup(id, record);
        else
            device().setRecord(surface.read, id, record);
        device().send(SimCommunicator::message(surface.read, id, record));
    }

    // The device answered everything sent so far; a viewed file is written at once.
    bool settled()
    {
        if (viewing()) {
            QCoreApplication::processEvents();
            return true;
        }
        // A channel search started by a Save ends with the device's record, and may end in
        // the page's own write of the best channel: both belong to that Save's step.
        return QTest::qWaitFor([this] { return !radioScanRuns(); }, Timeout) &&
               m_session->settle() && m_session->settle();
    }

    bool radioScanRuns()
    {
        auto *shown = m_session->ui()->wirelessSettingsWidget->findChild<QLabel *>(
            QStringLiteral("lblBestChannelNumb"));
        return shown && shown->movie() && shown->movie()->state() == QMovie::Running;
    }

    // Counts the writes to the device; in viewing mode any change of the viewed file counts.
    int writes()
    {
        int count = viewing() ? int(qHash(viewedFile())) : 0;
        for (const QByteArray &command : device().commands())
            if (SimCommunicator::isBlockWrite(quint8(command.at(0))) ||
                quint8(command.at(0)) == ClockWrite)
                ++count;
        return count;
    }

    // The operation and record of the last write, for the report of a fault.
    QString lastWrite()
    {
        const QList<QByteArray> commands = device().commands();
        for (int i = commands.size() - 1; i >= 0; --i) {
            const QByteArray &command = commands.at(i);
            if (SimCommunicator::isBlockWrite(quint8(command.at(0))) ||
                quint8(command.at(0)) == ClockWrite)
                return QStringLiteral("last write %1")
                    .arg(QString::fromLatin1(command.left(3).toHex()));
        }
        return QStringLiteral("no write");
    }

    int writesOf(quint8 operation)
    {
        if (viewing()) // no clock in a file: the date page is not walked there
            return operation == ClockWrite ? 0 : writes();
        return device().commandsOf(operation).size();
    }

    // ---- the surfaces ----

    void addSettingsPages()
    {
        const QHash<QString, PageBlock> blocks = SettingsBlocks::pageBlocks();
        QStackedWidget *stack = m_session->ui()->swSettings;
        for (int i = 0; i < stack->count(); ++i) {
            auto *page = qobject_cast<BaseSettingsWidget *>(stack->widget(i));
            if (!page)
                continue;
            const QString name = QLatin1String(page->metaObject()->className());
            if (!blocks.contains(name))
                continue;
            const PageBlock block = blocks.value(name);
            Surface surface{name,          block.read, block.write, {},   block.size,
                            block.cleared, {},         false,       false};
            for (int id = 0; id < block.count; ++id)
                surface.ids << quint16(id);
            surface.open = [this, page] {
                m_session->ui()->twMain->setCurrentWidget(m_session->ui()->tabSettings);
                m_session->ui()->swSettings->setCurrentWidget(page);
                return page;
            };
            surface.composed = [](QWidget *widget) {
                return static_cast<BaseSettingsWidget *>(widget)->composedRecord();
            };
            if (block.fields)
                surface.fields = [table = block.fields](QWidget *) { return fieldsOf(table()); };
            if (viewing()) {
                const auto read = viewedPageRecords().value(name);
                if (!read)
                    continue;
                surface.fromFile = [read](const ConfigFile &file, quint16) { return read(file); };
            }
            m_surfaces << surface;
        }
    }

    // Saves the simulated device's configuration to a file and opens it for viewing; the
    // walk goes on over the pages and windows whose sections the file holds.
    bool viewConfiguration()
    {
        if (viewing())
            return true;
        const QString path = m_folder.filePath(QStringLiteral("viewed.cfg"));
        m_boxes->reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "chooser" || request.kind == "dialog")
                return 0;
            return int(QMessageBox::Ok);
        };
        if (!m_session->overmind()->onSaveSettings(path))
            return false;
        m_session->overmind()->viewConfigFile({path});
        if (!QTest::qWaitFor([this] { return m_session->overmind()->isViewingMode(); }, Timeout))
            return false;
        m_boxes->reply = nullptr;
        m_viewed = path;
        m_surfaces.clear();
        addSettingsPages();
        addDeviceWindows();
        addUserWindows();
        addShownOnlyPages();
        addPropertyViews();
        for (Surface &surface : m_surfaces) {
            surface.size = deviceRecord(surface, surface.ids.first()).size();
            if (surface.size == 0)
                return false; // the file lacks the section
        }
        // Every page, every radio device, the loop, both local outputs, every user and the
        // property view of every device type.
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices())
            types << known.type;
        return m_surfaces.size() == SettingsBlocks::pageBlocks().size() +
                                        SimRadioConfiguration::devices().size() + 3 +
                                        SimUsers::users().size() + types.size();
    }

    // The pages whose edits a viewed file does not take: the walk checks that they offer none
    // and that the file stays as it is.
    void addShownOnlyPages()
    {
        const QHash<QString, PageBlock> blocks = SettingsBlocks::pageBlocks();
        QStackedWidget *stack = m_session->ui()->swSettings;
        for (int i = 0; i < stack->count(); ++i) {
            auto *page = qobject_cast<BaseSettingsWidget *>(stack->widget(i));
            const QString name = page ? QLatin1String(page->metaObject()->className()) : QString();
            if (!blocks.contains(name) || viewedPageRecords().contains(name))
                continue;
            Surface surface{name, 0, 0, {0}, 0, {}, {}, false, false};
            surface.shownOnly = true;
            surface.open = [this, page] {
                m_session->ui()->twMain->setCurrentWidget(m_session->ui()->tabSettings);
                m_session->ui()->swSettings->setCurrentWidget(page);
                return page;
            };
            surface.composed = [](QWidget *widget) {
                return static_cast<BaseSettingsWidget *>(widget)->composedRecord();
            };
            surface.fromFile = [](const ConfigFile &file, quint16) {
                return QJsonDocument(file.object()).toJson();
            };
            m_surfaces << surface;
        }
    }

    // A page shown only: no control takes an edit, no button changes anything, and the
    // file stays as it is.
    QString walkShownOnly(const Surface &surface, QRandomGenerator &random)
    {
        m_steps << QStringLiteral("%1, shown only").arg(surface.name);
        const QByteArray file = viewedFile();
        Visit visit;
        if (!open(surface, visit))
            return QStringLiteral("not shown");
        // The page itself may be disabled as a whole.
        const auto usable = [&visit](QWidget *widget) {
            return widget->isVisibleTo(visit.widget) && widget->isEnabled();
        };
        // A table's cell opens its editor on a double click.
        for (QTableView *table : visit.widget->findChildren<QTableView *>()) {
            QAbstractItemModel *cells = table->model();
            if (!usable(table) || !cells || cells->rowCount() == 0)
                continue;
            const QModelIndex cell = cells->index(int(random.bounded(cells->rowCount())),
                                                  int(random.bounded(cells->columnCount())));
            table->scrollTo(cell);
            const QPoint at = table->visualRect(cell).center();
            m_steps
                << QStringLiteral("  double click cell %1,%2").arg(cell.row()).arg(cell.column());
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        }
        QStringList editable;
        for (const auto &editor : editorsOf(visit.widget))
            if (usable(editor.second))
                editable << editor.first;
        for (QAbstractSpinBox *box : visit.widget->findChildren<QAbstractSpinBox *>())
            if (!isEditor(box) && usable(box) && !box->isReadOnly())
                editable << box->objectName();
        for (QPushButton *button : visit.widget->findChildren<QPushButton *>())
            if (usable(button))
                editable << button->objectName();
        if (!editable.isEmpty())
            return QStringLiteral("takes edits it cannot store: %1")
                .arg(editable.join(QStringLiteral(", ")));
        const QString left = leave(surface, visit);
        if (!left.isEmpty())
            return left;
        if (viewedFile() != file)
            return QStringLiteral("the file was written");
        return QString();
    }

    // Opens the device's window the way a double click on its card does, on the first
    // partition page that lists it.
    QWidget *openDeviceWindow(const Sensor::SPtr &sensor)
    {
        m_session->window()->form()->twMain->setCurrentWidget(
            m_session->window()->form()->tabPartitions);
        for (QWidget *widget : m_session->window()->partitionPages()) {
            auto *page = qobject_cast<PartitionWidget *>(widget);
            const QModelIndex index =
                page ? page->sensorModel()->indexOf(sensor.get()) : QModelIndex();
            if (!index.isValid())
                continue;
            if (page->button())
                QTest::mouseClick(page->button(), Qt::LeftButton);
            const QWidgetList before = QApplication::topLevelWidgets();
            page->openSensorSettings(index);
            for (QWidget *window : QApplication::topLevelWidgets())
                if (!before.contains(window) && window->isVisible())
                    return window;
            for (QWidget *window : page->findChildren<SensorSettingsWidget *>())
                if (window->isVisible())
                    return window;
            return nullptr;
        }
        return nullptr;
    }

    void addDeviceWindows()
    {
        PartitionModel *model = m_session->overmind()->partitionModel();
        const auto composedByDeviceWindow = [](QWidget *window) {
            return static_cast<SensorSettingsWidget *>(window)->composedRecord();
        };
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            Sensor::SPtr sensor = model->sensor(known.id);
            if (!sensor)
                continue;
            Surface surface{QStringLiteral("device %1 type %2").arg(known.id).arg(known.type),
                            SensorBlockRead,
                            SensorWrite,
                            {quint16(known.id)},
                            0,
                            {},
                            {{72, 10}, {96, 2}},
                            true,
                            true,
                            known.type};
            surface.open = [this, sensor] { return openDeviceWindow(sensor); };
            surface.edited = sensor;
            surface.composed = composedByDeviceWindow;
            surface.fields = [](QWidget *window) {
                SensorPrivateSettingsWidget *panel =
                    static_cast<SensorSettingsWidget *>(window)->panel();
                return fieldsOf(sensorRecordFields(panel ? panel->valueFields() : RecordFields()));
            };
            surface.fromFile = radioDeviceFileRecord;
            m_surfaces << surface;
        }
        Sensor::SPtr loop = model->loop();
        Surface loopSurface{QStringLiteral("loop"),
                            LoopBlockRead,
                            LoopWrite,
                            {0},
                            0,
                            {},
                            {{120, 2}},
                            true,
                            true,
                            loop->type()};
        loopSurface.open = [this, loop] { return openDeviceWindow(loop); };
        loopSurface.composed = composedByDeviceWindow;
        loopSurface.fields = [](QWidget *) { return fieldsOf(loopRecordFields()); };
        loopSurface.fromFile = loopFileRecord;
        m_surfaces << loopSurface;
        addLocalOutputs(model);
    }

    void addLocalOutputs(PartitionModel *model)
    {
        for (int index = 0; index < 2; ++index) {
            const Sensor::SPtr output = model->localOut(index);
            Surface surface{QStringLiteral("output %1").arg(index),
                            OutputBlockRead,
                            OutputWrite,
                            {quint16(index)},
                            0,
                            {},
                            {},
                            true,
                            true};
            surface.open = [this, output] { return openDeviceWindow(output); };
            surface.composed = [](QWidget *window) {
                return static_cast<OutSettingsWidget *>(window)->composedRecord();
            };
            surface.fields = [](QWidget *) { return fieldsOf(outputRecordFields()); };
            surface.fromFile = outputFileRecord;
            m_surfaces << surface;
        }
    }

    // The property view of the first device of every simulated type, shown as a click on the
    // device's card shows it.
    void addPropertyViews()
    {
        PartitionModel *model = m_session->overmind()->partitionModel();
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            Sensor::SPtr sensor = model->sensor(known.id);
            if (!sensor || types.contains(known.type))
                continue;
            types << known.type;
            Surface surface{
                QStringLiteral("property view of device %1 type %2").arg(known.id).arg(known.type),
                SensorBlockRead,
                SensorWrite,
                {quint16(known.id)},
                0,
                {},
                {{72, 10}, {96, 2}},
                false,
                true,
                known.type};
            surface.shownDevice = sensor;
            surface.open = [this, sensor]() -> QWidget * {
                for (QWidget *widget : m_session->window()->partitionPages()) {
                    auto *page = qobject_cast<PartitionWidget *>(widget);
                    if (page && page->partition() &&
                        page->sensorModel()->indexOf(sensor.get()).isValid())
                        return m_session->pickDevice(page->partition()->index(), sensor->id());
                }
                return nullptr;
            };
            surface.composed = [sensor](QWidget *) { return sensor->recordBytes(); };
            surface.fields = [](QWidget *) { return fieldsOf(sensorRecordFields()); };
            surface.fromFile = radioDeviceFileRecord;
            m_surfaces << surface;
        }
    }

    // Opens the user's window the way a double click on the user's row does.
    QWidget *openUserWindow(int id)
    {
        Ui_MainWindow *ui = m_session->ui();
        ui->twMain->setCurrentWidget(ui->tabUsers);
        auto *table = ui->usersWidget->findChild<QTableView *>();
        QAbstractItemModel *rows = table->model();
        const QList<UserSettings *> users = m_session->overmind()->userModel()->users();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            const auto *proxy = qobject_cast<QAbstractProxyModel *>(rows);
            const int source = proxy ? proxy->mapToSource(index).row() : row;
            if (source < 0 || source >= users.size() || users.at(source)->id() != id)
                continue;
            table->setCurrentIndex(index);
            ui->usersWidget->openUserAddDialog();
            for (UserAddDialog *window : ui->usersWidget->findChildren<UserAddDialog *>())
                if (window->isVisible())
                    return window;
        }
        return nullptr;
    }

    // Every user but the administrator the walk logged in as.
    void addUserWindows()
    {
        for (const SimUsers::User &known : SimUsers::users()) {
            // Viewing a file logs nobody in: the administrator's record is the file's too.
            if (known.id == 0 && !viewing())
                continue;
            Surface surface{QStringLiteral("user %1").arg(known.id),
                            SimUsers::ReadOperation,
                            UserWrite,
                            {quint16(known.id)},
                            0,
                            {{252, 4, 0}, {272, 4, 0}}, // every write of a user clears them
                            {},
                            true,
                            false};
            surface.open = [this, id = known.id] { return openUserWindow(id); };
            surface.composed = [](QWidget *window) {
                return static_cast<UserAddDialog *>(window)->composedRecord();
            };
            surface.fields = [](QWidget *) { return fieldsOf(UserSettings::recordFields()); };
            surface.fromFile = userFileRecord;
            m_surfaces << surface;
        }
    }

    // Answers the question on leaving a page, "Save changes?", with the button.
    void leavePartitionPage(QMessageBox::StandardButton answer)
    {
        m_boxes->reply = [answer](const ModalAnswerer::Request &request) {
            return int(request.kind == "question" ? answer : QMessageBox::Ok);
        };
        m_session->showPage(-1);
        m_boxes->reply = nullptr;
    }

    // The pages of the first partitions: number, name, flags and the partitions each controls.
    // Saved by Save or by the answer "Yes" to the question on leaving, left with "No".
    void addPartitionPages()
    {
        for (int index = 1; index <= 2; ++index) {
            PartitionWidget *page = m_session->page(index);
            if (!page || !page->partition() || page->partition()->kind() != 1)
                continue;
            Surface surface{QStringLiteral("partition %1").arg(index),
                            _MenuConfigReadPartition,
                            _MenuConfigWritePartition,
                            {quint16(index)},
                            0,
                            // What the program clears in every write.
                            {{int(offsetof(s_ExtMemDataPartition, reserved100)), 4, 0},
                             {int(offsetof(s_ExtMemDataPartition, settings) +
                                  offsetof(s_PartitionSett, reserved32)),
                              4, 0}},
                            {},
                            false,
                            false};
            surface.open = [this, index] { return m_session->showPage(index); };
            surface.composed = [](QWidget *widget) {
                return static_cast<PartitionWidget *>(widget)->composedRecord();
            };
            surface.fields = [](QWidget *) { return fieldsOf(partitionRecordFields()); };
            surface.press = [this, index](QWidget *widget) {
                auto *save = widget->findChild<QPushButton *>(QStringLiteral("pbSave"));
                if (!save->isEnabled())
                    return false;
                if (m_partitionSaves++ % 2 == 0) {
                    const int asked = m_boxes->count(QStringLiteral("question"));
                    leavePartitionPage(QMessageBox::Yes);
                    if (m_boxes->count(QStringLiteral("question")) > asked)
                        return true;
                    // Nothing to ask about: the page is saved as it is.
                    m_session->showPage(index);
                }
                save->click();
                return true;
            };
            surface.away = [this](QWidget *) { leavePartitionPage(QMessageBox::No); };
            m_editors << m_surfaces.size();
            m_surfaces << surface;
        }
    }

    // Opens the key's dialog the way a double click on the key's row does.
    QWidget *openKeyDialog(int slot)
    {
        Ui_MainWindow *ui = m_session->ui();
        ui->twMain->setCurrentWidget(ui->tabIButtons);
        IButtonModel *keys = m_session->overmind()->iButtonModel();
        auto *table = ui->ibuttonsWidget->findChild<QTableView *>(QStringLiteral("tvIButtons"));
        for (int row = 0; keys && table && row < keys->rowCount(); ++row) {
            if (keys->keyAt(quint8(row))->id() != slot)
                continue;
            table->selectRow(row);
            const QWidgetList before = QApplication::topLevelWidgets();
            ui->ibuttonsWidget->onDoubleClicked();
            for (QWidget *window : QApplication::topLevelWidgets())
                if (!before.contains(window) && qobject_cast<IButtonAddDialog *>(window) &&
                    window->isVisible())
                    return window;
        }
        return nullptr;
    }

    // The dialogs of the first keys.
    void addKeyDialogs()
    {
        for (int index = 0; index < 2 && index < SimKeys::keys().size(); ++index) {
            const int slot = SimKeys::keys().at(index).slot;
            Surface surface{QStringLiteral("key %1").arg(slot),
                            SimKeys::ReadOperation,
                            SimKeys::WriteOperation,
                            {quint16(slot)},
                            0,
                            // What the program clears in every write.
                            {{13, 3, 0}, {28, 8, 0}, {38, 8, 0}, {48, 4, 0}},
                            {},
                            true,
                            false};
            surface.open = [this, slot] { return openKeyDialog(slot); };
            surface.composed = [](QWidget *window) {
                return static_cast<IButtonAddDialog *>(window)->composedRecord();
            };
            surface.fields = [](QWidget *) { return fieldsOf(IButtonSettings::recordFields()); };
            // Partitions past the last one make the whole mask one the list shows empty.
            surface.inRange = [](QByteArray &record) {
                const auto mask = qFromLittleEndian<quint32>(record.constData() + 24);
                qToLittleEndian<quint32>(mask & 0x1FFFF, record.data() + 24);
            };
            m_editors << m_surfaces.size();
            m_surfaces << surface;
        }
    }

    DirectionsWidget *directionsPage()
    {
        return m_session->window()->findChild<DirectionsWidget *>();
    }

    // Shows the direction the way a press on its row does.
    QWidget *openDirection(int index)
    {
        Ui_MainWindow *ui = m_session->ui();
        ui->twMain->setCurrentWidget(ui->tabChannels);
        DirectionsWidget *page = directionsPage();
        QTableWidget *table = page ? page->table() : nullptr;
        if (!table || index >= table->rowCount())
            return nullptr;
        const QPoint at = table->visualRect(table->model()->index(index, 0)).center();
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
        return page->currentRow() == index ? page->form() : nullptr;
    }

    // The form of the first directions: a name and three channels. Saved by its Save, left by
    // a press on another row with the question on leaving answered "No".
    void addDirectionEditors()
    {
        for (int index = 0; index < 2; ++index) {
            Surface surface{QStringLiteral("direction %1").arg(index),
                            DirectionRead,
                            DirectionWrite,
                            {quint16(index)},
                            0,
                            // What the program clears in every write.
                            {{int(offsetof(s_ExtMemDataGSMDirection, reserved)), 4, 0},
                             {int(offsetof(s_ExtMemDataGSMDirection, end)), 4, 0}},
                            {},
                            false,
                            true};
            surface.open = [this, index] { return openDirection(index); };
            surface.composed = [this](QWidget *) {
                return ShownRecord::bytesOf(
                    m_session->overmind()->directionSettings()->currentRecord());
            };
            surface.fields = [](QWidget *) { return fieldsOf(DirectionSettings::recordFields()); };
            surface.press = [](QWidget *form) {
                auto *save = form->findChild<QPushButton *>(QStringLiteral("pbSaveSettings"));
                if (!save->isEnabled())
                    return false;
                save->click();
                return true;
            };
            surface.away = [this, index](QWidget *) {
                m_boxes->reply = [](const ModalAnswerer::Request &request) {
                    return int(request.kind == "question" ? QMessageBox::No : QMessageBox::Ok);
                };
                openDirection(index == 0 ? 1 : 0);
                m_boxes->reply = nullptr;
                // A name the page cannot take keeps the row: the user drops the edits then.
                if (directionsPage()->currentRow() == index)
                    directionsPage()->settings()->cancelSettings();
            };
            m_directions << surface;
        }
    }

    // ---- records of every kind ----

    QByteArray sealed(const Surface &surface, QByteArray record)
    {
        if (surface.nameChecked)
            record = nameSealed(record);
        return SimCommunicator::sealBlock(withoutOneShotRequest(record, surface.type));
    }

    // The device's record as it is, every byte set, or seeded random bytes; what says which
    // device it is stays.
    QByteArray recordOfKind(const Surface &surface, quint16 id, int kind, QRandomGenerator &random)
    {
        const QByteArray held = deviceRecord(surface, id);
        if (kind == 0)
            return held;
        QByteArray record(held.size(), char(0xFF));
        if (kind == 2)
            for (char &byte : record)
                byte = char(random.bounded(256));
        for (const Range &range : surface.identity)
            record.replace(range.offset, range.size, held.mid(range.offset, range.size));
        if (surface.inRange)
            surface.inRange(record);
        return sealed(surface, record);
    }

    struct Visit
    {
        QPointer<QWidget> widget;
        QMap<int, UserBits> user;        // by offset in the composed records
        QMap<QString, QVariant> opening; // editors the user changed, as first shown
        QSet<QString> shown;             // editors whose value the record holds
        QList<Field> values;             // value fields the user changed, offsets in records
        QByteArray openingComposed;      // what the controls composed when shown
        QByteArray openingHeld;          // what the device held then
        QByteArray object;               // the edited device object as the device last set it
        bool unseenPreset = false;       // a preset changed editors the record does not show
        bool clockAllowed = false;

        QByteArray userValue(const Field &field) const
        {
            QByteArray value;
            for (int byte = field.offset; byte < field.offset + field.size; ++byte)
                value += char(user.value(byte).value);
            return value;
        }
        // A value the user changed and set back to what the surface showed at first.
        bool isSetBack(const Field &field) const
        {
            return sameBits(openingComposed, userValue(field), field, 0);
        }
        // Whether `a` at the field and `b` from `from` on agree in the field's bits.
        static bool sameBits(const QByteArray &a, const QByteArray &b, const Field &field, int from)
        {
            for (int i = 0; i < field.size; ++i)
                if ((a.at(field.offset + i) ^ b.at(from + i)) & field.bitsAt(field.offset + i))
                    return false;
            return true;
        }
        // A set back value the device still holds as it did: it stays as stored.
        bool keepsStored(const Field &field, const QByteArray &held) const
        {
            return isSetBack(field) &&
                   sameBits(held, openingHeld.mid(field.offset, field.size), field, 0);
        }
    };

    // The fields of the surface's record that hold bits of the byte, their offsets counted
    // from the start of the records.
    static QVector<Field> fieldsAt(const Surface &surface, const QVector<Field> &fields, int offset)
    {
        const int base = offset - offset % surface.size;
        const int inRecord = offset - base;
        QVector<Field> found;
        if (inRecord >= surface.size - Seal)
            found << Field{surface.size - Seal, Seal, FieldKind::Check};
        else
            for (const Field &field : fields)
                if (inRecord >= field.offset && inRecord < field.offset + field.size)
                    found << field;
        if (found.isEmpty() && surface.nameChecked && inRecord < NameWithCheck)
            found << Field{0, NameWithCheck, FieldKind::Value};
        if (found.isEmpty())
            found << Field{inRecord, 1, FieldKind::Value};
        for (Field &field : found)
            field.offset += base;
        return found;
    }

    // Whether the device side may change the byte while the user has changed `user`: not in
    // a field the user changed, not a check, not what says which device it is.
    bool deviceMayChange(const Surface &surface, const QVector<Field> &fields, int offset,
                         const Visit &visit)
    {
        const int base = offset - offset % surface.size;
        for (const Range &range : surface.identity)
            if (offset - base >= range.offset && offset - base < range.offset + range.size)
                return false;
        for (const Field &field : fieldsAt(surface, fields, offset)) {
            if (field.kind == FieldKind::Check)
                return false;
            // A value the user set back is the user's to keep even when the device changes it.
            if (!fields.isEmpty() && visit.values.contains(field) && visit.isSetBack(field))
                continue;
            // Without a table of the record's fields a number may be wider than a byte.
            const int reach = fields.isEmpty() ? FieldReach : 0;
            for (int byte = field.offset - reach; byte < field.offset + field.size + reach; ++byte)
                if (visit.user.value(byte).mask & (reach ? 0xFF : field.bitsAt(byte)))
                    return false;
        }
        return true;
    }

    // ---- one open surface and what the user did in it ----

    bool open(const Surface &surface, Visit &visit)
    {
        visit = Visit();
        m_boxes->seen.clear();
        visit.widget = surface.open();
        if (!visit.widget || !QTest::qWaitForWindowExposed(visit.widget->window()) || !settled())
            return false;
        visit.openingComposed = surface.composed(visit.widget);
        visit.openingHeld = deviceRecords(surface);
        if (surface.edited)
            visit.object = surface.edited->recordBytes();
        return true;
    }

    // Adds what the user's step changed in the composed records to the visit's model, field
    // by field; the fields changed, for the step's report.
    QStringList takeUserChange(const Surface &surface, Visit &visit, const QByteArray &before,
                               const QByteArray &after)
    {
        QStringList changed;
        const QVector<Field> fields =
            surface.fields ? surface.fields(visit.widget) : QVector<Field>();
        for (int i = 0; i < qMin(before.size(), after.size()); ++i) {
            if (before.at(i) == after.at(i))
                continue;
            for (const Field &field : fieldsAt(surface, fields, i)) {
                const quint8 flipped = quint8(before.at(i) ^ after.at(i)) & field.bitsAt(i);
                if (!flipped)
                    continue;
                if (field.kind == FieldKind::Value) {
                    for (int byte = field.offset; byte < field.offset + field.size; ++byte) {
                        visit.user[byte].mask |= field.bitsAt(byte);
                        visit.user[byte].value = quint8(after.at(byte));
                    }
                    if (!visit.values.contains(field))
                        visit.values << field;
                } else if (field.kind == FieldKind::Flags) {
                    visit.user[i].mask |= flipped;
                    visit.user[i].value = quint8(after.at(i));
                } else {
                    continue;
                }
                const QString name = QString::number(field.offset);
                if (!changed.contains(name))
                    changed << name;
            }
        }
        return changed;
    }

    // Changes one editor the user can reach, or sets one changed before back; false when the
    // surface offers none.
    bool changeEditor(const Surface &surface, Visit &visit, QRandomGenerator &random, bool back)
    {
        QList<QPair<QString, QWidget *>> candidates;
        for (const auto &editor : editorsOf(visit.widget))
            if (reachable(editor.second, visit.widget) &&
                (!back || visit.opening.contains(editor.first)))
                candidates << editor;
        while (!candidates.isEmpty()) {
            const auto editor = candidates.takeAt(int(random.bounded(candidates.size())));
            const QVariant value =
                back ? visit.opening.value(editor.first) : otherValue(editor.second, random);
            if (!value.isValid() || value == valueOf(editor.second))
                continue;
            if (!visit.opening.contains(editor.first))
                visit.opening.insert(editor.first, valueOf(editor.second));
            const QByteArray before = surface.composed(visit.widget);
            m_steps << QStringLiteral("  %1 %2: %3 -> %4")
                           .arg(back ? QStringLiteral("set back") : QStringLiteral("change"),
                                editor.first, valueOf(editor.second).toString(), value.toString());
            enter(editor.second, value);
            if (!visit.widget)
                return true; // the editor's own key closed the window
            const QByteArray after = surface.composed(visit.widget);
            const QStringList changed = takeUserChange(surface, visit, before, after);
            // An editor whose change the record does not tell (two entries for one stored
            // value, a summary of checks) has no value to show again.
            if (changed.isEmpty())
                visit.shown.remove(editor.first);
            else
                visit.shown.insert(editor.first);
            m_steps.last() += QStringLiteral(" (fields %1)").arg(changed.join(QLatin1Char(',')));
            if (surface.name == QLatin1String("DateTimeSettingsWidget"))
                visit.clockAllowed = true;
            return true;
        }
        return false;
    }

    // Clicks one of the output tactic presets the window shows: it changes the editors only,
    // but for a local output the device holds in another mode, whose standard mode is written
    // first and alone (checked here, so that write is this step's own).
    bool pressPreset(const Surface &surface, Visit &visit, QRandomGenerator &random, int &written,
                     QString &fault)
    {
        const bool output = qobject_cast<OutSettingsWidget *>(visit.widget.data());
        if (output) {
            // Often after another edit of the window, which the press must leave unwritten.
            changeEditor(surface, visit, random, false);
            if (!visit.widget)
                return true;
            chooseStandardMode(surface, visit);
        }
        QList<QPushButton *> presets;
        for (QWidget *group : visit.widget->findChildren<QWidget *>(QStringLiteral("gpPresets")))
            for (QPushButton *button : group->findChildren<QPushButton *>())
                if (reachable(button, visit.widget))
                    presets << button;
        if (presets.isEmpty())
            return false;
        QPushButton *button = presets.at(int(random.bounded(presets.size())));
        const QByteArray before = surface.composed(visit.widget);
        const QByteArray held = deviceRecords(surface);
        m_steps << QStringLiteral("  preset %1").arg(button->objectName());
        button->click();
        if (!visit.widget)
            return true;
        if (output) {
            fault = standardModeWritten(surface, held);
            written = writes();
            if (!fault.isEmpty() || !visit.widget)
                return true;
        }
        const QStringList changed =
            takeUserChange(surface, visit, before, surface.composed(visit.widget));
        m_steps.last() += QStringLiteral(" (fields %1)").arg(changed.join(QLatin1Char(',')));
        // The output editors of a relay module write their tactic at Save without composing it
        // into the window's record: the walk cannot tell what such a Save writes, so the
        // window is closed without saving (the device object must stay as it was).
        visit.unseenPreset = visit.unseenPreset || (changed.isEmpty() && !output);
        return true;
    }

    // A local output shows its presets in the standard mode only: the user picks it first.
    void chooseStandardMode(const Surface &surface, Visit &visit)
    {
        auto *presets = visit.widget->findChild<QWidget *>(QStringLiteral("gpPresets"));
        if (!presets || !presets->isEnabledTo(visit.widget))
            return; // a viewed file has no device to ask
        for (const auto &editor : editorsOf(visit.widget)) {
            if (!editor.first.startsWith(QLatin1String("cbMode#")) ||
                !reachable(editor.second, visit.widget) || valueOf(editor.second) == 1)
                continue;
            if (!visit.opening.contains(editor.first))
                visit.opening.insert(editor.first, valueOf(editor.second));
            const QByteArray before = surface.composed(visit.widget);
            m_steps << QStringLiteral("  change %1: %2 -> 1")
                           .arg(editor.first, valueOf(editor.second).toString());
            enter(editor.second, 1);
            const QStringList changed =
                takeUserChange(surface, visit, before, surface.composed(visit.widget));
            visit.shown.insert(editor.first);
            m_steps.last() += QStringLiteral(" (fields %1)").arg(changed.join(QLatin1Char(',')));
        }
    }

    // A preset pressed on a local output: the device holds what it held with the standard
    // mode put in, and nothing else of the window; already in that mode, nothing is written.
    QString standardModeWritten(const Surface &surface, const QByteArray &held)
    {
        if (!settled())
            return QStringLiteral("the link did not settle");
        constexpr int ModeAt =
            int(offsetof(s_ExtMemDataOutput, mode) + offsetof(s_OutputModeSett, Mode));
        const QByteArray standard = QByteArray::fromHex("0100");
        const QByteArray expected =
            held.mid(ModeAt, 2) == standard
                ? held
                : sealed(surface, QByteArray(held).replace(ModeAt, 2, standard));
        const QByteArray now = deviceRecords(surface);
        if (now != expected)
            return QStringLiteral("the preset press left the device holding %1")
                .arg(offsetsText(expected, now));
        return QString();
    }

    void changeOnDevice(const Surface &surface, Visit &visit, QRandomGenerator &random)
    {
        if (viewing())
            return; // a viewed file has no device behind it
        const int index = int(random.bounded(surface.ids.size()));
        const quint16 id = surface.ids.at(index);
        QByteArray record = deviceRecord(surface, id);
        const int base = index * record.size();
        const QVector<Field> fields =
            surface.fields ? surface.fields(visit.widget) : QVector<Field>();
        QStringList changed;
        for (int tries = 0, count = 1 + int(random.bounded(4)); tries < 64 && count > 0; ++tries) {
            const int offset = int(random.bounded(record.size()));
            if (!deviceMayChange(surface, fields, base + offset, visit))
                continue;
            record[offset] = char(random.bounded(256));
            changed << QString::number(offset);
            --count;
        }
        if (surface.inRange)
            surface.inRange(record);
        m_steps << QStringLiteral("  device changes record %1 at %2")
                       .arg(id)
                       .arg(changed.join(QLatin1Char(',')));
        push(surface, id, sealed(surface, record));
        // The program has the record before the user's next step, whatever the surface.
        const bool arrived = settled();
        if (surface.edited && arrived)
            visit.object = surface.edited->recordBytes();
    }

    // The user's window after the device sent the user's record: outside the user's changes it
    // shows what a window opened now shows.
    QString userWindowFollows(const Surface &surface, const Visit &visit)
    {
        auto *window = qobject_cast<UserAddDialog *>(visit.widget.data());
        if (!window || !settled())
            return QString();
        UserSettings *user =
            m_session->overmind()->userModel()->userById(quint8(surface.ids.first()));
        if (!user)
            return QStringLiteral("the user is gone");
        QByteArray shown = window->composedRecord();
        QByteArray fresh = UserAddDialog(user, UserAddDialog::ViewMode).composedRecord();
        for (int i = 0; i < shown.size() && i < fresh.size(); ++i) {
            const auto others = quint8(~visit.user.value(i).mask);
            shown[i] = char(shown.at(i) & others);
            fresh[i] = char(fresh.at(i) & others);
        }
        if (shown != fresh)
            return QStringLiteral("the window does not follow the device at %1")
                .arg(offsetsText(fresh, shown));
        return QString();
    }

    // What the device must hold after a save from `before`: the user's bytes in, the reserved
    // ranges cleared, every record sealed.
    QByteArray expectedAfterSave(const Surface &surface, const QByteArray &before,
                                 const QByteArray &held, const Visit &visit)
    {
        QByteArray expected = before;
        for (auto it = visit.user.cbegin(); it != visit.user.cend(); ++it)
            if (it.key() < expected.size())
                expected[it.key()] =
                    char((quint8(expected.at(it.key())) & ~it->mask) | (it->value & it->mask));
        // A value set back stays as the device holds it unless the device changed it since
        // the surface showed it: then what the user set back to is written. Where the device
        // did not change it, writing what the user set back to shows the same and is taken too.
        for (const Field &field : visit.values)
            if (visit.keepsStored(field, before) &&
                !Visit::sameBits(held, visit.userValue(field), field, 0))
                for (int byte = field.offset; byte < field.offset + field.size; ++byte)
                    expected[byte] = char((quint8(expected.at(byte)) & ~field.bitsAt(byte)) |
                                          (quint8(before.at(byte)) & field.bitsAt(byte)));
        const int size = before.size() / surface.ids.size();
        QByteArray records;
        for (int i = 0; i < surface.ids.size(); ++i) {
            QByteArray record = expected.mid(i * size, size);
            if (!surface.cleared.isEmpty())
                record = SettingsBlocks::cleared(record, surface.cleared);
            records += sealed(surface, record);
        }
        return records;
    }

    // The records without their seals where the file does not carry them: a section read back
    // has its own.
    QByteArray unsealed(const Surface &surface, QByteArray records)
    {
        if (viewing())
            for (int end = surface.size; end <= records.size(); end += surface.size)
                records.replace(end - Seal, Seal, QByteArray(Seal, 0));
        return records;
    }

    // Presses the first of the buttons the window has; false when it cannot be pressed.
    bool pressButton(QWidget *window, const QStringList &names)
    {
        for (const QString &name : names)
            if (auto *button = window->findChild<QPushButton *>(name)) {
                button->click();
                return button->isEnabled();
            }
        window->close();
        return true;
    }

    // Saves; checks the device's records and that every editor the user changed shows the
    // user's value once the surface is shown again. The surface is closed afterwards.
    QString save(const Surface &surface, Visit &visit, bool refused)
    {
        refused = refused && !viewing();
        const QByteArray before = deviceRecords(surface);
        // The user's bits to find again once shown anew: not a value set back that stays as
        // the device holds it.
        QMap<int, UserBits> user = visit.user;
        for (const Field &field : visit.values)
            if (visit.keepsStored(field, before))
                for (int byte = field.offset; byte < field.offset + field.size; ++byte)
                    user[byte].mask &= quint8(~field.bitsAt(byte));
        QMap<QString, QString> shown;
        for (const QString &name : qAsConst(visit.shown))
            if (QWidget *editor = editorNamed(visit.widget, name))
                shown.insert(name, shownIn(editor));
        const int blockWrites = writesOf(surface.write);
        const int clockWrites = writesOf(ClockWrite);
        if (refused)
            device().failNext(surface.write, SimCommunicator::ErrParameter);
        m_steps << (refused ? QStringLiteral("  save, refused") : QStringLiteral("  save"));
        bool locked = false;
        bool offered = true; // whether Save could be pressed
        const int boxes = m_boxes->seen.size();
        if (surface.window) {
            offered = pressButton(visit.widget, {QStringLiteral("pbSave"), QStringLiteral("pbOk")});
        } else if (surface.press) {
            locked = !surface.press(visit.widget);
        } else {
            auto *page = static_cast<BaseSettingsWidget *>(visit.widget.data());
            locked = page->isLocked();
            // The user saves with the page's button: a page that took edits its Save cannot
            // store loses them.
            auto *button = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
            if (button && !locked && !button->isEnabled())
                return QStringLiteral("Save cannot be pressed");
            if (button && button->isEnabled())
                button->click();
            else
                page->saveSettings();
        }
        // A window closes as it takes a save; one still open said why it did not.
        bool turnedDown = surface.window && visit.widget && visit.widget->isVisible();
        // A page warns of a value it cannot take and saves nothing.
        bool warned = false;
        for (int i = boxes; i < m_boxes->seen.size(); ++i)
            warned = warned || (!surface.window && m_boxes->seen.at(i).kind == "warning");
        if (warned && settled() && writesOf(surface.write) == blockWrites)
            turnedDown = true;
        if (locked || turnedDown) {
            m_steps << QStringLiteral("  (the surface saves nothing)");
            // What the user did not touch is saved as it is stored, whatever it holds.
            if (offered && visit.opening.isEmpty())
                return QStringLiteral("an untouched save was turned down: %1")
                    .arg(m_boxes->seen.size() > boxes ? m_boxes->seen.last().text : QString());
            // The surface said why it saves nothing: nothing may reach the device.
            if (!settled())
                return QStringLiteral("the link did not settle");
            if (refused)
                device().failNext(surface.write, 0, 0);
            const QString left = leave(surface, visit);
            if (!left.isEmpty())
                return left;
            if (writesOf(surface.write) != blockWrites)
                return QStringLiteral("a save the surface turned down wrote");
            return QString();
        }
        if (!viewing() &&
            !QTest::qWaitFor([&] { return writesOf(surface.write) > blockWrites; }, Timeout))
            return QStringLiteral("Save wrote nothing");
        if (!settled())
            return QStringLiteral("the link did not settle");
        if (writesOf(ClockWrite) != clockWrites && !visit.clockAllowed)
            return QStringLiteral("Save wrote the clock the user did not set");
        const QByteArray held = deviceRecords(surface);
        const QByteArray expected =
            refused ? before : expectedAfterSave(surface, before, held, visit);
        if (unsealed(surface, held) != unsealed(surface, expected))
            return QStringLiteral("the %1 holds %2")
                .arg(viewing() ? QStringLiteral("file") : QStringLiteral("device"),
                     offsetsText(unsealed(surface, expected), unsealed(surface, held)));
        // A refused save may keep the window open; it is left without saving then.
        if (surface.window && !refused && !QTest::qWaitFor([&] { return !visit.widget; }, Timeout))
            return QStringLiteral("the window stayed open after saving");
        const QString left = leave(surface, visit);
        if (!left.isEmpty())
            return left;
        if (refused)
            return QString();
        // Shown again, the editors show what the user left in them: the choices and numbers as
        // the user saw them, a text as what it stands for (a typed text is shown formatted).
        if (!open(surface, visit))
            return QStringLiteral("could not be shown again");
        QStringList wrong;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            QWidget *editor = editorNamed(visit.widget, it.key());
            if (editor && !qobject_cast<QLineEdit *>(editor) && shownIn(editor) != it.value())
                wrong << QStringLiteral("%1 shows \"%2\", the user left \"%3\"")
                             .arg(it.key(), shownIn(editor), it.value());
        }
        // What the controls compose holds the user's bits as saved (the record format clears
        // some of them).
        const QByteArray composed = surface.composed(visit.widget);
        for (auto it = user.cbegin(); it != user.cend(); ++it) {
            const quint8 composedBits = quint8(composed.at(it.key())) & it->mask;
            const quint8 savedBits = quint8(held.at(it.key())) & it->mask;
            if (composedBits != savedBits)
                wrong << QStringLiteral("shown again, byte %1 composes %2, saved %3")
                             .arg(it.key())
                             .arg(composedBits, 2, 16, QLatin1Char('0'))
                             .arg(savedBits, 2, 16, QLatin1Char('0'));
        }
        const QString closed = leave(surface, visit);
        if (!closed.isEmpty())
            wrong << closed;
        return wrong.join(QStringLiteral("; "));
    }

    // Closes the window without saving, or leaves the page with its changes dropped as the
    // answer "No" to the leave question does.
    QString leave(const Surface &surface, Visit &visit, bool escape = false)
    {
        if (surface.window && visit.widget) {
            if (escape)
                QTest::keyClick(visit.widget, Qt::Key_Escape);
            else
                pressButton(visit.widget, {QStringLiteral("pbClose"), QStringLiteral("pbCancel")});
            if (visit.widget && visit.widget->isVisible()) {
                m_steps << QStringLiteral("  the window stays open");
                return QString(); // a window Escape does not close keeps the user's edits
            }
            if (!QTest::qWaitFor([&] { return !visit.widget; }, Timeout))
                return QStringLiteral("the closed window was kept");
            if (surface.edited && !visit.object.isEmpty() &&
                surface.edited->recordBytes() != visit.object)
                return QStringLiteral("the window closed without Save changed the device object "
                                      "at %1")
                    .arg(offsetsText(visit.object, surface.edited->recordBytes()));
        } else if (visit.widget && surface.away) {
            surface.away(visit.widget);
        } else if (visit.widget) {
            static_cast<BaseSettingsWidget *>(visit.widget.data())->updateWidget();
        }
        visit = Visit();
        return QString();
    }

    // One step in the property view: a row's value changed and committed, or an edit
    // abandoned with Escape. The device holds what it held with the fields the edit changed in
    // the device object replaced; an abandoned edit writes nothing and changes nothing.
    QString editRow(const Surface &surface, SensorPropertiesWidget *view, QRandomGenerator &random,
                    bool escape)
    {
        QTreeWidget *tree = view ? view->browser()->findChild<QTreeWidget *>() : nullptr;
        if (!tree || view->sensor() != surface.shownDevice)
            return QStringLiteral("the property view does not show the device");
        tree->expandAll(); // rows inside groups too
        QList<QTreeWidgetItem *> rows;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (!(*it)->isDisabled() && (*it)->childCount() == 0)
                rows << *it;
        const Sensor::SPtr &sensor = surface.shownDevice;
        for (int tries = 0; tries < 12 && !rows.isEmpty(); ++tries) {
            QTreeWidgetItem *row = rows.takeAt(int(random.bounded(rows.size())));
            QWidget *editor = openRowEditor(tree, row);
            QWidget *control = editor ? controlIn(editor) : nullptr;
            const bool typed = control && (qobject_cast<QAbstractSpinBox *>(control) ||
                                           qobject_cast<QLineEdit *>(control));
            if (!control || (escape && !typed))
                continue;
            const QVariant value = otherValue(control, random);
            if (!value.isValid())
                continue;
            const QByteArray objectBefore = sensor->recordBytes();
            const QByteArray deviceBefore = deviceRecords(surface);
            const int written = writes();
            m_steps << QStringLiteral("  %1 row \"%2\": %3 -> %4")
                           .arg(escape ? QStringLiteral("abandon") : QStringLiteral("commit"),
                                row->text(0), valueOf(control).toString(), value.toString());
            if (escape) {
                if (auto *spin = qobject_cast<QSpinBox *>(control))
                    spin->setValue(value.toInt());
                else if (auto *real = qobject_cast<QDoubleSpinBox *>(control))
                    real->setValue(value.toDouble());
                else
                    for (const QChar letter : value.toString())
                        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(letter),
                                            Qt::NoModifier);
                QTest::keyClick(control, Qt::Key_Escape);
            } else {
                enter(control, value);
                if (typed && control)
                    QTest::keyClick(control, Qt::Key_Return);
            }
            view->commitPending();
            const QByteArray objectAfter = sensor->recordBytes();
            if (!settled())
                return QStringLiteral("the link did not settle");
            if (escape) {
                if (writes() != written)
                    return QStringLiteral("an abandoned edit was written");
                if (sensor->recordBytes() != objectBefore)
                    return QStringLiteral("an abandoned edit changed the device object at %1")
                        .arg(offsetsText(objectBefore, sensor->recordBytes()));
                return QString();
            }
            Visit visit;
            visit.openingComposed = objectBefore;
            visit.openingHeld = deviceBefore;
            const QStringList changed = takeUserChange(surface, visit, objectBefore, objectAfter);
            m_steps.last() += QStringLiteral(" (fields %1)").arg(changed.join(QLatin1Char(',')));
            const QByteArray held = deviceRecords(surface);
            const QByteArray expected = changed.isEmpty()
                                            ? deviceBefore
                                            : expectedAfterSave(surface, deviceBefore, held, visit);
            if (unsealed(surface, held) != unsealed(surface, expected))
                return QStringLiteral("the device holds %1")
                    .arg(offsetsText(unsealed(surface, expected), unsealed(surface, held)));
            return QString();
        }
        m_steps << QStringLiteral("  no row to edit");
        return QString();
    }

    // The property view over a record of a random kind: rows committed, edits abandoned and
    // records pushed by the device while it is shown; showing writes nothing.
    QString walkPropertyView(const Surface &surface, QRandomGenerator &random)
    {
        // A viewed file holds the records as the device held them when it was saved.
        const int kind = viewing() ? 0 : int(random.bounded(3));
        m_steps << QStringLiteral("%1, %2 record")
                       .arg(surface.name, QStringList{"ordinary", "all set", "random"}.at(kind));
        const int before = writes();
        if (!viewing())
            for (quint16 id : surface.ids)
                push(surface, id, recordOfKind(surface, id, kind, random));
        QPointer<SensorPropertiesWidget> view;
        if (settled())
            view = static_cast<SensorPropertiesWidget *>(surface.open());
        if (!view || !settled())
            return QStringLiteral("not shown");
        if (writes() != before)
            return QStringLiteral("showing the device wrote");
        const int steps = 3 + int(random.bounded(6));
        for (int step = 0; step < steps; ++step) {
            const int written = writes();
            const quint32 pick = random.bounded(100);
            QString fault;
            if (pick < 50) {
                fault = editRow(surface, view, random, false);
            } else if (pick < 75) {
                fault = editRow(surface, view, random, true);
            } else {
                Visit visit;
                changeOnDevice(surface, visit, random);
                if (!settled())
                    fault = QStringLiteral("the link did not settle");
                else if (writes() != written)
                    fault = QStringLiteral("a pushed record was written back");
            }
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    }

    // One surface over a record of a random kind: a few random steps, then a save.
    QString walk(const Surface &surface, QRandomGenerator &random)
    {
        if (surface.shownDevice)
            return walkPropertyView(surface, random);
        if (surface.shownOnly)
            return walkShownOnly(surface, random);
        // A viewed file holds the records as the device held them when it was saved.
        const int kind = viewing() ? 0 : int(random.bounded(3));
        m_steps << QStringLiteral("%1, %2 record")
                       .arg(surface.name, QStringList{"ordinary", "all set", "random"}.at(kind));
        if (!viewing())
            for (quint16 id : surface.ids)
                push(surface, id, recordOfKind(surface, id, kind, random));
        if (!settled())
            return QStringLiteral("the link did not settle");
        Visit visit;
        if (!open(surface, visit))
            return QStringLiteral("not shown");
        const int steps = 4 + int(random.bounded(8));
        for (int step = 0; step < steps; ++step) {
            if (!visit.widget && !open(surface, visit))
                return QStringLiteral("not shown again");
            int written = writes();
            const quint32 pick = random.bounded(100);
            QString fault;
            bool saving = false;
            // A local output's presets are tried more often: each press may write its mode.
            const bool presetFirst =
                pick >= 40 ||
                (pick >= 30 && qobject_cast<OutSettingsWidget *>(visit.widget.data()));
            if (pick < 45) {
                if ((presetFirst || !changeEditor(surface, visit, random, false)) &&
                    !pressPreset(surface, visit, random, written, fault) &&
                    !changeEditor(surface, visit, random, false))
                    m_steps << QStringLiteral("  nothing to change");
            } else if (pick < 55) {
                changeEditor(surface, visit, random, true);
            } else if (pick < 70) {
                changeOnDevice(surface, visit, random);
                fault = userWindowFollows(surface, visit);
            } else if (pick < 76) {
                m_steps << QStringLiteral("  escape");
                fault = leave(surface, visit, true);
            } else if (pick < 82) {
                m_steps << QStringLiteral("  cancel");
                fault = leave(surface, visit);
            } else if (visit.unseenPreset) {
                m_steps << QStringLiteral("  cancel (a preset the record does not show)");
                fault = leave(surface, visit);
            } else if (pick < 88) {
                saving = true;
                fault = save(surface, visit, true);
            } else {
                saving = true;
                fault = save(surface, visit, false);
            }
            if (fault.isEmpty() && !settled())
                fault = QStringLiteral("the link did not settle");
            if (fault.isEmpty() && !saving && writes() != written)
                fault = QStringLiteral("wrote without a save (%1)").arg(lastWrite());
            if (!fault.isEmpty())
                return fault;
        }
        if (!visit.widget && !open(surface, visit))
            return QStringLiteral("not shown again");
        if (visit.unseenPreset) {
            m_steps << QStringLiteral("  cancel (a preset the record does not show)");
            return leave(surface, visit);
        }
        return save(surface, visit, false);
    }

    QString walkSeed(quint32 seed)
    {
        QRandomGenerator random(seed);
        m_steps.clear();
        // Each seed walks a share of the surfaces, so that the seeds of the table together
        // reach every one, and a few more picked at random.
        QList<int> order;
        for (int i = int(seed % Seeds); i < m_surfaces.size(); i += Seeds)
            order << i;
        for (int extra = 0; extra < 2; ++extra)
            order << int(random.bounded(m_surfaces.size()));
        for (int index : order) {
            const QString fault = walk(m_surfaces.at(index), random);
            if (fault.isEmpty())
                continue;
            // The steps first: a failure message is cut short.
            for (const QString &step : qAsConst(m_steps))
                qInfo().noquote() << step;
            return QStringLiteral("seed %1, %2: %3")
                .arg(seed)
                .arg(m_surfaces.at(index).name, fault);
        }
        return QString();
    }

    // The surfaces of `list` at `order`, shuffled by the seed; the first fault, with its steps.
    QString walkShuffled(quint32 seed, const QList<Surface> &list, QList<int> order)
    {
        QRandomGenerator random(seed);
        m_steps.clear();
        std::shuffle(order.begin(), order.end(), random);
        for (int index : qAsConst(order)) {
            const QString fault = walk(list.at(index), random);
            if (fault.isEmpty())
                continue;
            for (const QString &step : qAsConst(m_steps))
                qInfo().noquote() << step;
            return QStringLiteral("seed %1, %2: %3").arg(seed).arg(list.at(index).name, fault);
        }
        return QString();
    }

    // Every direction editor, in the seed's order.
    QString walkDirections(quint32 seed)
    {
        QList<int> order;
        for (int i = 0; i < m_directions.size(); ++i)
            order << i;
        return walkShuffled(seed, m_directions, order);
    }

    // Every editor of partitions and keys, in the seed's order.
    QString walkEditors(quint32 seed) { return walkShuffled(seed, m_surfaces, m_editors); }

    static constexpr int Seeds = 16;
    // The editors' seeds, apart from the others, and the programs that walk them.
    static constexpr int EditorSeeds = 12;
    static constexpr int EditorParts = 3;

    // The editors' seeds in programs of their own, and each seed alone.
    static void editorSeeds()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        for (int part = 0; part < EditorParts; ++part)
            QTest::addRow("seeds%d", part)
                << part * EditorSeeds / EditorParts << EditorSeeds / EditorParts;
        for (int seed = 0; seed < EditorSeeds; ++seed)
            QTest::addRow("seed%d", seed) << seed << 1;
    }

    void walkEditorSeeds(QString (TestRandomSession::*walker)(quint32))
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QVERIFY(!viewing());
        for (int seed = first; seed < first + count; ++seed) {
            const QString fault = (this->*walker)(quint32(seed));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Programs CTest runs side by side, each walking its share of the seeds.
    static constexpr int Parts = 8;
    static constexpr int ViewedParts = 8;

private slots:
    void initTestCase()
    {
        Logger::registerMetaType();
        Intervals::keepAliveMs = 600000;
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        m_boxes = std::make_unique<ModalRecorder>();
        m_session = std::make_unique<RadioSession>(true);
        QVERIFY(m_session->logInAndLoad());
        QVERIFY(settled());
        addSettingsPages();
        addDeviceWindows();
        addUserWindows();
        addPropertyViews();
        addPartitionPages();
        addKeyDialogs();
        addDirectionEditors();
        for (QList<Surface> *surfaces : {&m_surfaces, &m_directions})
            for (Surface &surface : *surfaces)
                surface.size = deviceRecord(surface, surface.ids.first()).size();
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices())
            types << known.type;
        QCOMPARE(m_surfaces.size(), SettingsBlocks::pageBlocks().size() +
                                        SimRadioConfiguration::devices().size() + 3 +
                                        SimUsers::users().size() - 1 + types.size() + 2 + 2);
        QCOMPARE(m_directions.size(), 2);
    }

    void cleanupTestCase()
    {
        m_session.reset();
        m_boxes.reset();
    }

    void walk_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("viewed");
        // One word each: CTest runs every row in a process of its own. The rows over a viewed
        // file come last: the session views the file from then on.
        for (int part = 0; part < Parts; ++part)
            QTest::addRow("seeds%d", part) << part * Seeds / Parts << Seeds / Parts << false;
        for (int seed = 0; seed < Seeds; ++seed)
            QTest::addRow("seed%d", seed) << seed << 1 << false;
        // Seeds beyond the table that once met a fault; each walks the share of seed % Seeds.
        for (int seed : {1013})
            QTest::addRow("seed%d", seed) << seed << 1 << false;
        for (int part = 0; part < ViewedParts; ++part)
            QTest::addRow("viewed%d", part)
                << part * Seeds / ViewedParts << Seeds / ViewedParts << true;
        for (int seed = 0; seed < Seeds; ++seed)
            QTest::addRow("viewedseed%d", seed) << seed << 1 << true;
    }

    void editors_data() { editorSeeds(); }
    void editors() { walkEditorSeeds(&TestRandomSession::walkEditors); }
    void directions_data() { editorSeeds(); }
    void directions() { walkEditorSeeds(&TestRandomSession::walkDirections); }

    void walk()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, viewed);
        if (viewed)
            QVERIFY(viewConfiguration());
        QVERIFY(viewed == viewing());
        for (int seed = first; seed < first + count; ++seed) {
            const QString fault = walkSeed(quint32(seed));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }
};

QTEST_MAIN(TestRandomSession)
#include "test_random_session.moc"
