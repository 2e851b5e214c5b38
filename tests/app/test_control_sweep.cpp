#include "SweepControls.h"

#include "app/BaseSettingsWidget.h"
#include "app/ComboBox.h"
#include "app/EditRights.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/RecordFields.h"
#include "app/Ui_MainWindow.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPrivateSettingsWidget.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/OutputGroupsSettings.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserSettings.h"
#include "pages/users/UsersWidget.h"
#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/QtAbstractPropertyBrowser.h"
#include "propertyeditor/QtProperty.h"
#include "radio/LocalOut.h"
#include "radio/LoopRecords.h"
#include "radio/OutputRecords.h"
#include "radio/PartitionModel.h"
#include "radio/PartitionRecords.h"
#include "radio/SensorRecords.h"
#include "sim/SimComms.h"
#include "sim/SimCommunicator.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SettingsBlocks.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>

// A sweep over every editing control the program shows, found by walking the widget trees of
// every surface it can open: the settings pages, the window of every radio device type, the
// loop's and the local outputs' windows. Every control is edited once by mouse and once by
// keyboard; while the edit is shown the device sends (a) the same record again, (b) a record
// with other fields changed and (c) one with this control's field changed; then the user
// saves, cancels or leaves. The device must then hold its record as it is now with exactly the
// user's fields replaced, the screen must show what was written, Cancel must write nothing and
// leaving with an edit must ask.
//
// Which fields a control edits is found by a first edit and save: the device's records before
// and after, read through the records' field tables. No list of controls is kept here: a new
// control joins the sweep by being shown.

namespace {
using namespace SweepControls;

constexpr int Timeout = 60000;
// How long a save may take to go out: some wait for the device to take the clock first.
constexpr int SaveWait = 15000;
// Keep-alives a settling sends at most while the program goes on sending after them.
constexpr int SettleRounds = 6;
constexpr quint8 GroupRead = 0x3F;
constexpr quint8 GroupWrite = 0x81;
constexpr quint8 ClockWrite = 0x64;
constexpr quint8 RadioRead = 0x2C;
constexpr int BestChannelAt = 55;
// How many other controls' fields a record of kind (b) changes.
constexpr int OthersChanged = 3;
// How many presses deep the sweep follows windows opened by buttons.
constexpr int MaxDepth = 2;

using Key = QPair<quint8, quint16>; // read operation, id
using Image = QMap<Key, QByteArray>;

// The record a write operation writes, by its read operation; 0 for none.
quint8 readOfWrite(quint8 write)
{
    static const QHash<quint8, quint8> reads = {
        {0x6E, 0x24}, {0x7F, 0x24}, {0x6F, 0x25}, {0x70, 0x26}, {0x71, 0x27}, {0x72, 0x28},
        {0x73, 0x29}, {0x74, 0x2A}, {0x75, 0x2B}, {0x76, 0x2C}, {0x77, 0x2D}, {0x78, 0x2E},
        {0x79, 0x2F}, {0x7A, 0x33}, {0x7C, 0x31}, {0x7E, 0x3D}, {0x80, 0x3E}, {0x81, 0x3F}};
    return reads.value(write, 0);
}

// Commands that change the device other than a settings block: what no press may send
// unasked.
bool isDestructive(quint8 operation)
{
    static const QSet<quint8> operations = {0x02, 0x53, 0x55, 0x82, 0x96, 0x97, 0x98, 0x9A,
                                            0xAA, 0xAB, 0xAC, 0xBF, 0xC0, 0xC2, 0xCA, 0xD3};
    return operations.contains(operation);
}

QString keyText(const Key &key)
{
    return QStringLiteral("%1/%2").arg(key.first, 2, 16, QLatin1Char('0')).arg(key.second);
}

// How the device's records of each kind divide into fields.
// The fields of the type-specific part of a radio device's record, as the window now swept
// tells them: a number of several bytes is one value there.
RecordFields &sensorPrivateFields()
{
    static RecordFields fields;
    return fields;
}

RecordFields fieldsOf(quint8 read)
{
    if (read == _MenuConfigReadSensor && !sensorPrivateFields().isEmpty())
        return sensorRecordFields(sensorPrivateFields());
    static const QHash<quint8, RecordFields> tables = [] {
        QHash<quint8, RecordFields> all;
        const QHash<QString, PageBlock> pages = SettingsBlocks::pageBlocks();
        for (const PageBlock &block : pages)
            if (block.fields)
                all.insert(block.read, block.fields());
        all.insert(_MenuConfigReadSensor, sensorRecordFields());
        all.insert(_MenuConfigReadPartition, partitionRecordFields());
        all.insert(_MenuConfigReadOutput, outputRecordFields());
        all.insert(_MenuConfigReadLoop, loopRecordFields());
        all.insert(_MenuConfigReadUser, UserSettings::recordFields());
        all.insert(_MenuConfigReadIButton, IButtonSettings::recordFields());
        all.insert(_MenuConfigReadDirection, DirectionSettings::recordFields());
        all.insert(GroupRead, OutputGroupsSettings::recordFields());
        return all;
    }();
    return tables.value(read);
}

// The bits of a record the user owns and their values.
struct UserBits
{
    QMap<Key, QByteArray> mask;
    QMap<Key, QByteArray> value;

    bool isEmpty() const { return mask.isEmpty(); }
    void add(const Key &key, int offset, quint8 bits, quint8 byte, int size)
    {
        QByteArray &m = mask[key];
        QByteArray &v = value[key];
        if (m.isEmpty()) {
            m = QByteArray(size, '\0');
            v = QByteArray(size, '\0');
        }
        m[offset] = char(quint8(m.at(offset)) | bits);
        v[offset] = char((quint8(v.at(offset)) & ~bits) | (byte & bits));
    }
    // Whether the two own bits of a byte in common: a control that shows a whole byte or
    // word (a raw value) shows the other's bits too.
    bool overlaps(const UserBits &other) const
    {
        for (auto it = mask.cbegin(); it != mask.cend(); ++it) {
            const QByteArray theirs = other.mask.value(it.key());
            for (int i = 0; i < theirs.size() && i < it->size(); ++i)
                if (it->at(i) && theirs.at(i))
                    return true;
        }
        return false;
    }
    QByteArray applied(const Key &key, QByteArray record) const
    {
        const QByteArray m = mask.value(key);
        const QByteArray v = value.value(key);
        for (int i = 0; i < m.size() && i < record.size(); ++i)
            record[i] = char((quint8(record.at(i)) & ~quint8(m.at(i))) |
                             (quint8(v.at(i)) & quint8(m.at(i))));
        return record;
    }
    QString describe() const
    {
        QStringList parts;
        for (auto it = mask.cbegin(); it != mask.cend(); ++it) {
            QStringList offsets;
            for (int i = 0; i < it->size(); ++i)
                if (it->at(i))
                    offsets << QString::number(i);
            if (offsets.size() > 8)
                offsets = offsets.mid(0, 4) << QStringLiteral("..") << offsets.last();
            parts << QStringLiteral("%1 at %2")
                         .arg(keyText(it.key()), offsets.join(QLatin1Char(',')));
        }
        return parts.join(QStringLiteral("; "));
    }
};

// The fields that hold the bits in which `before` and `after` differ: a value whole, flags bit
// by bit; the device's own bytes and the checks are nobody's.
UserBits fieldsChanged(const Image &before, const Image &after, const QSet<Key> &written)
{
    UserBits user;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!written.contains(it.key()))
            continue; // the device's own doing
        const QByteArray old = before.value(it.key());
        const QByteArray &now = *it;
        if (old.size() != now.size() || old == now)
            continue;
        const RecordFields table = fieldsOf(it.key().first);
        for (int at = 0; at < now.size(); ++at) {
            const quint8 flipped = quint8(old.at(at) ^ now.at(at));
            if (!flipped)
                continue;
            const auto holds = [at, flipped](const RecordFields::Field &field) {
                return at >= field.offset && at < field.offset + field.size &&
                       (flipped & field.bitsAt(at));
            };
            // Where the record's layouts overlap (a channel's settings by its type), the bit
            // belongs to the narrowest field that holds it: a flag byte, not the middle of
            // another layout's phone number.
            int narrowest = std::numeric_limits<int>::max();
            for (const RecordFields::Field &field : table.fields())
                if (holds(field) && field.kind != RecordFields::Reserved &&
                    field.kind != RecordFields::Checksum)
                    narrowest = qMin(narrowest, field.size);
            bool placed = false;
            for (const RecordFields::Field &field : table.fields()) {
                if (!holds(field))
                    continue;
                placed = true;
                if (field.kind == RecordFields::Reserved || field.kind == RecordFields::Checksum ||
                    field.size != narrowest)
                    continue;
                if (field.kind == RecordFields::Flags) {
                    user.add(it.key(), at, flipped & field.bitsAt(at), quint8(now.at(at)),
                             now.size());
                    continue;
                }
                for (int byte = field.offset; byte < field.offset + field.size; ++byte)
                    user.add(it.key(), byte, field.bitsAt(byte), quint8(now.at(byte)), now.size());
            }
            // Without a table: a byte each, the seal at the end excepted.
            if (!placed && at < now.size() - 6)
                user.add(it.key(), at, flipped, quint8(now.at(at)), now.size());
        }
    }
    return user;
}

// The fields other than flags in which the written records differ from `before`.
QStringList valuesChanged(const Image &before, const Image &written)
{
    QStringList found;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const QByteArray old = before.value(it.key());
        const QByteArray &now = *it;
        if (old.size() != now.size())
            continue;
        const RecordFields table = fieldsOf(it.key().first);
        for (const RecordFields::Field &field : table.fields()) {
            if (field.kind != RecordFields::Value && field.kind != RecordFields::Text)
                continue;
            for (int at = field.offset; at < field.offset + field.size && at < now.size(); ++at)
                if (quint8(old.at(at) ^ now.at(at)) & field.bitsAt(at)) {
                    found << QStringLiteral("%1 at %2").arg(keyText(it.key())).arg(field.offset);
                    break;
                }
        }
    }
    return found;
}

// Bits the comparison leaves out: the device's own and the checks.
QByteArray ignoredBits(const Key &key, int size)
{
    QByteArray ignored(size, '\0');
    const RecordFields table = fieldsOf(key.first);
    for (const RecordFields::Field &field : table.fields())
        if (field.kind == RecordFields::Reserved || field.kind == RecordFields::Checksum)
            for (int at = field.offset; at < field.offset + field.size && at < size; ++at)
                ignored[at] = char(quint8(ignored.at(at)) | field.bitsAt(at));
    if (table.isEmpty())
        for (int at = qMax(0, size - 4); at < size; ++at)
            ignored[at] = char(0xFF);
    return ignored;
}

// Where `actual` differs from `expected` in the records written, the ignored bits left out.
QStringList differences(const Image &expected, const Image &actual, const QSet<Key> &written)
{
    QStringList found;
    QList<Key> sorted = written.values();
    std::sort(sorted.begin(), sorted.end());
    for (const Key &key : qAsConst(sorted)) {
        const QByteArray want = expected.value(key);
        const QByteArray have = actual.value(key);
        if (want.size() != have.size()) {
            found << QStringLiteral("%1: size %2, expected %3")
                         .arg(keyText(key))
                         .arg(have.size())
                         .arg(want.size());
            continue;
        }
        const QByteArray ignored = ignoredBits(key, want.size());
        QStringList bytes;
        for (int at = 0; at < want.size(); ++at)
            if (quint8(want.at(at) ^ have.at(at)) & ~quint8(ignored.at(at)))
                bytes << QStringLiteral("%1:%2(expected %3)")
                             .arg(at)
                             .arg(quint8(have.at(at)), 2, 16, QLatin1Char('0'))
                             .arg(quint8(want.at(at)), 2, 16, QLatin1Char('0'));
        if (!bytes.isEmpty()) {
            if (bytes.size() > 6)
                bytes = bytes.mid(0, 6) << QStringLiteral("... %1 bytes").arg(bytes.size());
            found << QStringLiteral("%1 %2").arg(keyText(key), bytes.join(' '));
        }
    }
    return found;
}

// A place the user edits: how to reach it and how it is left.
struct Surface
{
    enum Type
    {
        Page,   // stays in the main window; saved by its button, left by another tab
        Window, // a window of its own: saved by Save or Ok, closed by Cancel or Escape
        View,   // a property view: every row's edit is written on its own
    };
    QString name;
    Type type = Window;
    std::function<QWidget *()> open;
    int depth = 0; // how many presses of buttons lead to it from a page or a card
    // A state of another surface that an edit, saved, or a row picked in a list brings: only
    // the controls it shows anew are swept in it.
    bool derived = false;
    QSet<QString> known; // the controls the surface it derives from swept
    // The records a page's leave question covers; empty for all it writes. A save may write
    // others that follow from them (a partition's devices lose energy saving with its take
    // delay): with its own records as the device holds them, a page has nothing to ask.
    QList<Key> asked;
};

// What the first edit of a control taught: the edit, what the control showed before and
// after it, and the fields of the device's records it changed.
struct Probe
{
    QString key;
    Kind kind = Kind::Other;
    QString control; // its description, for the report
    Edit edit;
    QString before;
    QString after;
    // What it shows for the record once the device holds it: a value may be shown in a form
    // of its own once stored (a key typed short shows all its digits).
    QString stored;
    UserBits fields;
    bool structural = false; // the edit showed or hid other controls
    bool clock = false;      // the save wrote the clock
    // Texts the field lets the user type that the surface's Save turned down.
    QStringList refused;
};

// Whether two things a control showed stand for the same value: a text may be shown
// formatted once it is stored (a prefix, blanks, case).
bool sameShown(Kind kind, const QString &a, const QString &b)
{
    if (kind != Kind::Text && kind != Kind::Typed)
        return a == b;
    const auto plain = [](QString text) {
        text = text.trimmed().toLower();
        if (text.startsWith(QLatin1String("0x")))
            text = text.mid(2);
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    };
    return plain(a) == plain(b);
}

bool isCommitName(const QString &name)
{
    static const QStringList names = {"pbSave", "pbOk", "pbApply", "pbSaveSettings"};
    return names.contains(name);
}

bool isCancelName(const QString &name)
{
    static const QStringList names = {"pbCancel", "pbClose"};
    return names.contains(name);
}

QPushButton *buttonOf(QWidget *root, bool commit)
{
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(root) || button->window() != root->window())
            continue;
        if (commit ? isCommitName(button->objectName()) : isCancelName(button->objectName()))
            return button;
        if (auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget())) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if (commit
                    ? (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::ApplyRole)
                    : role == QDialogButtonBox::RejectRole)
                return button;
        }
    }
    return nullptr;
}

QTreeWidget *treeOf(QWidget *view)
{
    auto *tree = view ? view->findChild<QTreeWidget *>() : nullptr;
    if (tree)
        tree->expandAll();
    return tree;
}

// Every row of a property view that holds a value, named by its group and caption.
QList<QPair<QString, QTreeWidgetItem *>> rowsOf(QTreeWidget *tree)
{
    QList<QPair<QString, QTreeWidgetItem *>> rows;
    QHash<QString, int> seen;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *row = *it;
        if (row->childCount() > 0 || row->isDisabled())
            continue;
        const QString name =
            (row->parent() ? row->parent()->text(0) + QLatin1Char('/') : QString()) + row->text(0);
        rows << qMakePair(QStringLiteral("%1#%2").arg(name).arg(seen[name]++), row);
    }
    return rows;
}

// Whether the row's value is a button, as its property tells: opening such a row presses the
// button, by keyboard as by mouse, so it cannot be told by opening it.
bool isButtonProperty(QTreeWidget *tree, const QString &key)
{
    QWidget *up = tree;
    while (up && !qobject_cast<QtAbstractPropertyBrowser *>(up))
        up = up->parentWidget();
    auto *browser = qobject_cast<QtAbstractPropertyBrowser *>(up);
    if (!browser)
        return false;
    QHash<QString, int> seen;
    bool button = false;
    std::function<void(QtProperty *, const QString &)> walk = [&](QtProperty *property,
                                                                  const QString &parent) {
        const QList<QtProperty *> children = property->subProperties();
        for (QtProperty *child : children)
            walk(child, property->propertyName());
        if (!children.isEmpty())
            return;
        const QString name =
            (parent.isNull() ? QString() : parent + QLatin1Char('/')) + property->propertyName();
        if (QStringLiteral("%1#%2").arg(name).arg(seen[name]++) == key)
            button = qobject_cast<ButtonPropertyManager *>(property->propertyManager()) != nullptr;
    };
    for (QtProperty *property : browser->properties())
        walk(property, QString());
    return button;
}

QTreeWidgetItem *rowNamed(QTreeWidget *tree, const QString &key)
{
    for (const auto &row : rowsOf(tree))
        if (row.first == key)
            return row.second;
    return nullptr;
}

QWidget *shownEditor(QTreeWidget *tree)
{
    for (QWidget *editor :
         tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// The editor a click on the row's value opens.
QWidget *clickRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    tree->scrollToItem(row);
    const QRect cell = tree->visualItemRect(row);
    const int x = tree->header()->sectionViewportPosition(1) + 5;
    activate(tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    return shownEditor(tree);
}

// The editor the keyboard opens: the arrows to the row, then Enter.
QWidget *keyToRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    activate(tree);
    // An editor still open, shown or scrolled away, is left first, as a user leaves it with
    // Escape.
    for (QWidget *open :
         tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const Control inside = controlAt(open);
        QWidget *target = inside.widget ? inside.widget.data() : open;
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    tree->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tree, Qt::Key_Home);
    for (int i = 0; i < 1000 && tree->currentItem() != row; ++i)
        QTest::keyClick(tree, Qt::Key_Down);
    if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DEBUG"))
        qDebug() << "key to row" << row->text(0) << (tree->currentItem() == row)
                 << (tree->currentItem() ? tree->currentItem()->text(0) : QString())
                 << tree->currentIndex().column() << QApplication::focusWidget();
    if (tree->currentItem() != row)
        return nullptr;
    QTest::keyClick(tree, Qt::Key_Return);
    // The row's editor may be open already, out of sight until the row is in view.
    if (!shownEditor(tree)) {
        tree->scrollToItem(row);
        for (QWidget *open :
             tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (open->geometry().intersects(tree->visualItemRect(row)))
                open->show();
    }
    if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DEBUG"))
        qDebug() << "editor" << shownEditor(tree)
                 << tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                 << QApplication::focusWidget() << tree->currentIndex();
    return shownEditor(tree);
}

// The lists and tables of a surface a user picks rows in: not the property view's tree, not
// a combo box's list.
QList<QAbstractItemView *> listsOf(QWidget *root)
{
    QList<QAbstractItemView *> lists;
    for (QAbstractItemView *view : root->findChildren<QAbstractItemView *>()) {
        if (!view->isVisibleTo(root) || !view->isEnabledTo(root) ||
            view->window() != root->window() || !view->model() || view->model()->rowCount() == 0 ||
            view->inherits("QtPropertyEditorView") || qobject_cast<QHeaderView *>(view) ||
            view->inherits("SensorListView") || qobject_cast<QComboBox *>(view->parentWidget()) ||
            view->parentWidget()->inherits("QComboBoxPrivateContainer"))
            continue;
        lists << view;
    }
    return lists;
}

QString listKey(QAbstractItemView *view, int index)
{
    return QStringLiteral("%1#%2")
        .arg(view->objectName().isEmpty() ? QString::fromLatin1(view->metaObject()->className())
                                          : view->objectName())
        .arg(index);
}

QPoint cellCentre(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    view->scrollTo(index);
    return view->visualRect(index).center();
}

bool isAction(QWidget *editor)
{
    return qobject_cast<QAbstractButton *>(editor) || editor->findChild<QPushButton *>() ||
           editor->findChild<QToolButton *>();
}

} // namespace

// The shard of each surface: the heaviest kinds first, each to the shard that has the least
// so far, so no shard gets two device windows while another gets none.
QVector<int> shardsOf(const QList<Surface> &surfaces, int shardCount)
{
    const auto weight = [](const Surface &surface) {
        // A device window is built anew for every step; a page is shown again.
        switch (surface.type) {
        case Surface::Window:
            return 4;
        case Surface::Page:
            return 2;
        case Surface::View:
            break;
        }
        return 1;
    };
    QVector<int> order(surfaces.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return weight(surfaces.at(a)) > weight(surfaces.at(b)); });
    QVector<int> load(shardCount, 0);
    QVector<int> shards(surfaces.size(), 0);
    for (int index : qAsConst(order)) {
        const int lightest = int(std::min_element(load.cbegin(), load.cend()) - load.cbegin());
        shards[index] = lightest;
        load[lightest] += weight(surfaces.at(index));
    }
    return shards;
}

class TestControlSweep : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> m_boxes;
    std::unique_ptr<RadioSession> m_session;
    QList<Surface> m_surfaces;
    QStringList m_faults;
    // Where a sweep's time goes.
    int m_settles = 0;
    qint64 m_settleMs = 0;
    int m_opens = 0;
    qint64 m_openMs = 0;
    bool m_editing = false;                // questions now come from the user's edit
    QHash<QString, QSet<Key>> m_recordsOf; // the records each surface's saves wrote
    int m_passStart = 0;                   // the device's commands when the last pass began
    QPointer<QWidget> m_reopened;          // a window the first edit's check left open
    QString m_notOpened;                   // what was on screen when a surface did not open
    QSet<QString> m_statesSeen;            // the kinds of window and controls states showed
    QStringList m_unreachable; // dialogs with controls that ran as questions to the answerer
    // What the device does while a question of the user's edit is open.
    std::function<void()> m_whileAsking;

    SimCommunicator &device() { return m_session->device(); }
    Ui_MainWindow *ui() { return m_session->ui(); }

    // ---- the device's side ----

    Image imageOf()
    {
        Image image;
        const auto records = device().settingsRecords();
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            image.insert(it.key(), it.value());
        if (SimDeviceSettings *settings = SimDeviceSettings::of(device()))
            for (int group = 0; group < SimDeviceSettings::GroupCount; ++group)
                image.insert({GroupRead, quint16(group)}, settings->group(group));
        return image;
    }

    // The device stores the record and sends it, as it does when its settings change.
    void push(const Key &key, const QByteArray &record)
    {
        if (key.first == GroupRead)
            SimDeviceSettings::of(device())->setGroup(key.second, record);
        else
            device().setRecord(key.first, key.second, record);
        device().send(SimCommunicator::message(key.first, key.second, record));
    }

    void pushAll(const Image &records)
    {
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            push(it.key(), it.value());
    }

    int writes()
    {
        int count = 0;
        for (const QByteArray &command : device().commands()) {
            const quint8 operation = quint8(command.at(0));
            count += SimCommunicator::isBlockWrite(operation) || operation == GroupWrite ||
                     operation == ClockWrite;
        }
        return count;
    }

    bool clockWritten(int since)
    {
        int count = 0;
        for (const QByteArray &command : device().commands()) {
            const quint8 operation = quint8(command.at(0));
            if (SimCommunicator::isBlockWrite(operation) || operation == GroupWrite ||
                operation == ClockWrite) {
                if (count++ >= since && operation == ClockWrite)
                    return true;
            }
        }
        return false;
    }

    // The device answered a keep-alive sent now: everything sent before it either way has
    // been carried out, the records it sent taken in. What the program sent on an answer that
    // came meanwhile (a step that waited for the device to take a record) went out after the
    // keep-alive: it is settled by another one.
    bool settled()
    {
        QElapsedTimer took;
        took.start();
        ++m_settles;
        const auto count = qScopeGuard([&] { m_settleMs += took.elapsed(); });
        Protocol *protocol = m_session->overmind()->protocol();
        HIDInterface *link = m_session->overmind()->hidInterface();
        const auto sentAfterIt = [this, link] {
            const QList<QByteArray> commands = device().commands();
            return !link->isWriterIdle() ||
                   (!commands.isEmpty() &&
                    quint8(commands.last().at(0)) != quint8(_SendRequestExtendLogout));
        };
        bool answered = false;
        for (int round = 0; round < SettleRounds; ++round) {
            const quint64 number = protocol->sendKeepAlive();
            answered = waitUntil(
                [protocol, number] { return protocol->isKeepAliveAnswered(number); }, Timeout);
            QCoreApplication::processEvents();
            if (!answered || !sentAfterIt())
                break;
        }
        return answered;
    }

    // The records the program wrote since the device had received `commands` commands, each
    // as it was last written: what the program made of them, whatever the device did after.
    Image writtenSince(int commands, const Image &sizes)
    {
        Image written;
        for (const QByteArray &command : device().commands().mid(commands)) {
            if (command.size() < 3 || !readOfWrite(quint8(command.at(0))))
                continue;
            const Key key(readOfWrite(quint8(command.at(0))),
                          quint16(quint8(command.at(1)) | quint8(command.at(2)) << 8));
            // A user's and a direction's write carry more than the record.
            written.insert(key, command.mid(3).left(sizes.value(key).size()));
        }
        return written;
    }

    static QSet<Key> keysOf(const Image &image)
    {
        QSet<Key> keys;
        for (auto it = image.cbegin(); it != image.cend(); ++it)
            keys << it.key();
        return keys;
    }

    // Puts back every record that differs from `image`, as the device sends it.
    void restore(const Image &image)
    {
        // A write still on its way (a press that acts at once) lands first.
        settled();
        const Image now = imageOf();
        Image back;
        for (auto it = image.cbegin(); it != image.cend(); ++it)
            if (now.value(it.key()) != it.value())
                back.insert(it.key(), it.value());
        pushAll(back);
        settled();
    }

    // ---- the surfaces ----

    // The pages of the main window's other tabs: a partition's, the directions', the users'
    // and the keys'.
    void addTabPages()
    {
        const auto tab = [this](QWidget *tabPage, QWidget *content) {
            return [this, tabPage, content]() -> QWidget * {
                if (!content->isVisible())
                    m_session->clickTab(tabPage);
                return content->isVisible() ? content : nullptr;
            };
        };
        // The status tab, and with it the window's menus.
        Surface status;
        status.name = QStringLiteral("status page and menus");
        status.type = Surface::Page;
        status.open = tab(ui()->tabStatus, ui()->tabStatus);
        m_surfaces << status;
        Surface partition;
        partition.name = QStringLiteral("partition page 1");
        partition.type = Surface::Page;
        partition.asked = {Key(_MenuConfigReadPartition, 1)};
        partition.open = [this]() -> QWidget * {
            PartitionWidget *page = m_session->page(1);
            if (page && page->isVisible())
                return page;
            return m_session->showPage(1);
        };
        m_surfaces << partition;
        Surface directions;
        directions.name = QStringLiteral("directions page");
        directions.type = Surface::Page;
        directions.open = tab(ui()->tabChannels, ui()->directionsWidget);
        m_surfaces << directions;
        Surface users;
        users.name = QStringLiteral("users page");
        users.type = Surface::Page;
        users.open = tab(ui()->tabUsers, ui()->usersWidget);
        m_surfaces << users;
        Surface keys;
        keys.name = QStringLiteral("keys page");
        keys.type = Surface::Page;
        keys.open = tab(ui()->tabIButtons, ui()->ibuttonsWidget);
        m_surfaces << keys;
    }

    void addSettingsPages()
    {
        QListWidget *list = ui()->settingsList;
        for (int row = 0; row < list->count(); ++row) {
            auto *page = list->item(row)->data(Qt::UserRole).value<QWidget *>();
            if (!page || list->item(row)->isHidden())
                continue;
            Surface surface;
            surface.name = QString::fromLatin1(page->metaObject()->className());
            surface.type = Surface::Page;
            surface.open = [this, row, page]() -> QWidget * {
                m_session->clickTab(ui()->tabSettings);
                QListWidget *list = ui()->settingsList;
                QListWidgetItem *item = list->item(row);
                if (list->currentItem() != item)
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(item).center());
                return ui()->swSettings->currentWidget() == page ? page : nullptr;
            };
            m_surfaces << surface;
        }
    }

    // Why a device's window did not open: its partition as the program knows it, the windows
    // shown and the boxes the program showed instead.
    QString onScreen(const Sensor::SPtr &sensor, int boxesBefore) const
    {
        QStringList parts;
        parts << QStringLiteral("partition %1 %2")
                     .arg(sensor->partition())
                     .arg(sensor->isReadOnly() ? QStringLiteral("closed for configuration")
                                               : QStringLiteral("open"));
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                parts << QStringLiteral("shown %1 \"%2\"")
                             .arg(QString::fromLatin1(window->metaObject()->className()),
                                  window->windowTitle());
        for (int i = boxesBefore; i < m_boxes->seen.size(); ++i)
            parts << QStringLiteral("box %1 \"%2\"")
                         .arg(m_boxes->seen.at(i).kind, m_boxes->seen.at(i).text);
        return parts.join(QStringLiteral("; "));
    }

    // The window a double click on the device's card opens.
    QWidget *openCard(const Sensor::SPtr &sensor)
    {
        for (QWidget *widget : m_session->window()->partitionPages()) {
            auto *page = qobject_cast<PartitionWidget *>(widget);
            const QModelIndex index =
                page ? page->sensorModel()->indexOf(sensor.get()) : QModelIndex();
            if (!index.isValid())
                continue;
            // The page stays shown between the windows of its devices.
            if (!page->isVisible()) {
                m_session->clickTab(ui()->tabPartitions);
                if (page->button())
                    QTest::mouseClick(page->button(), Qt::LeftButton);
                if (!waitUntil([page] { return page->isVisible(); }, Timeout)) {
                    m_notOpened = QStringLiteral("its partition's page not shown");
                    return nullptr;
                }
                page->sensorView()->doItemsLayout();
            }
            // A window kept for reuse (a local output's) is shown again, not made anew.
            QWidgetList before;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    before << window;
            // What a double click on the card does, without the click that shows the device
            // in the property view first: that view is swept on its own.
            const int boxesBefore = m_boxes->seen.size();
            page->openSensorSettings(index);
            QWidget *opened = nullptr;
            (void)waitUntil(
                [&] {
                    for (QWidget *window : QApplication::topLevelWidgets())
                        if (!before.contains(window) && window->isVisible())
                            opened = window;
                    return opened != nullptr;
                },
                Timeout);
            if (!opened)
                m_notOpened = onScreen(sensor, boxesBefore);
            return opened;
        }
        m_notOpened = QStringLiteral("on no partition's page");
        return nullptr;
    }

    // The window of the first device of every type the simulated communicator holds, the
    // loop's and both local outputs'.
    void addDeviceWindows()
    {
        PartitionModel *model = m_session->overmind()->partitionModel();
        QSet<int> types;
        QList<Sensor::SPtr> shown;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            const Sensor::SPtr sensor = model->sensor(known.id);
            if (!sensor || types.contains(known.type))
                continue;
            types << known.type;
            shown << sensor;
        }
        shown << model->loop() << model->localOut(0) << model->localOut(1);
        for (const Sensor::SPtr &sensor : qAsConst(shown)) {
            Surface surface;
            surface.name =
                QStringLiteral("device window %1 (type %2)").arg(sensor->id()).arg(sensor->type());
            if (sensor == model->loop())
                surface.name = QStringLiteral("loop window");
            else if (sensor == model->localOut(0) || sensor == model->localOut(1))
                surface.name = QStringLiteral("local output window %1")
                                   .arg(sensor == model->localOut(0) ? 1 : 2);
            surface.open = [this, sensor] { return openCard(sensor); };
            m_surfaces << surface;
        }
    }

    // The property view of the first device of every type, shown as a click on its card
    // shows it.
    void addPropertyViews()
    {
        PartitionModel *model = m_session->overmind()->partitionModel();
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            const Sensor::SPtr sensor = model->sensor(known.id);
            if (!sensor || types.contains(known.type))
                continue;
            types << known.type;
            Surface surface;
            surface.name =
                QStringLiteral("property view %1 (type %2)").arg(known.id).arg(known.type);
            surface.type = Surface::View;
            surface.open = [this, sensor]() -> QWidget * {
                // Still shown: the user sees it and goes on.
                for (QWidget *widget : m_session->window()->partitionPages()) {
                    auto *page = qobject_cast<PartitionWidget *>(widget);
                    if (page && page->isVisible() && page->propertiesView()->sensor() == sensor &&
                        page->propertiesView()->isVisible())
                        return page->propertiesView();
                }
                return m_session->pickDevice(sensor->partition(), sensor->id());
            };
            m_surfaces << surface;
        }
    }

    // ---- the property view: a row's edit is written when it is made ----

    // Opens the row's editor by mouse or keyboard; its control, or none for a row without
    // a value to edit.
    Control rowControl(QTreeWidget *tree, const QString &key, bool keyboard, bool &action)
    {
        QTreeWidgetItem *row = rowNamed(tree, key);
        QWidget *editor = row ? (keyboard ? keyToRow(tree, row) : clickRow(tree, row)) : nullptr;
        action = editor && isAction(editor);
        if (!editor || action)
            return Control();
        return controlAt(editor);
    }

    // Whether the row's value is a button. Found by the keyboard, which opens the row without
    // pressing it: a click on the row presses the button at once.
    bool isButtonRow(QTreeWidget *tree, const QString &key)
    {
        if (isButtonProperty(tree, key))
            return true;
        bool action = false;
        rowControl(tree, key, true, action);
        if (QWidget *focused = QApplication::focusWidget())
            if (tree->isAncestorOf(focused) && focused != tree)
                QTest::keyClick(focused, Qt::Key_Escape);
        QCoreApplication::processEvents();
        return action;
    }

    QString rowText(QTreeWidget *tree, const QString &key)
    {
        QTreeWidgetItem *row = tree ? rowNamed(tree, key) : nullptr;
        return row ? row->text(1) : QStringLiteral("(no row)");
    }

    // Edits and waits until the view wrote the edit; questions on the way are agreed to.
    // The editor is left with Escape once the edit is written, as a user leaves it.
    bool editRow(const Control &control, const Edit &change, bool keyboard, int writesBefore,
                 QString &opened, bool leaveOpen = false)
    {
        // The view writes a moment after the last change, once it holds the change; an edit it
        // does not hold writes nothing, and no wait tells more than the view.
        QPointer<SensorPropertiesWidget> view;
        for (QWidget *up = control.widget; up && !view; up = up->parentWidget())
            view = qobject_cast<SensorPropertiesWidget *>(up);
        m_editing = true;
        edit(control, change, keyboard, &opened);
        m_editing = true;
        (void)waitUntil(
            [&] { return writes() > writesBefore || (view && !view->isCommitPending()); },
            SaveWait);
        const bool written = settled() && writes() > writesBefore;
        m_editing = false;
        if (!leaveOpen)
            leaveEditor(control);
        return written;
    }

    // Escape, as a user leaves an editor whose edit is written.
    static void leaveEditor(const Control &control)
    {
        if (QWidget *focused = QApplication::focusWidget())
            if (control.widget &&
                (focused == control.widget || control.widget->window() == focused->window()))
                QTest::keyClick(focused, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    bool probeRow(const Surface &surface, const QString &key, Probe &probe)
    {
        const Image base = imageOf();
        const int commandsAtStart = device().commands().size();
        QPointer<QWidget> view = open(surface);
        QTreeWidget *tree = treeOf(view);
        if (!tree)
            return false;
        bool action = false;
        if (isButtonRow(tree, key))
            return false;
        const Control control = rowControl(tree, key, false, action);
        if (!control.widget) {
            restore(base);
            return false;
        }
        probe.key = key;
        probe.kind = control.kind;
        probe.control =
            QStringLiteral("row \"%1\" (%2)")
                .arg(key, QString::fromLatin1(control.widget->metaObject()->className()));
        QRandomGenerator random(qHash(surface.name + key) ^ 0x5EEDu);
        probe.edit = planEdit(control, random);
        if (!probe.edit.valid)
            return false;
        probe.before = rowText(tree, key);
        QStringList rowsBefore;
        for (const auto &row : rowsOf(tree))
            rowsBefore << row.first;
        QString opened;
        const bool written = editRow(control, probe.edit, false, writes(), opened);
        QStringList rowsAfter;
        if (QTreeWidget *now = treeOf(view))
            for (const auto &row : rowsOf(now))
                rowsAfter << row.first;
        probe.structural = rowsAfter != rowsBefore;
        if (!opened.isEmpty())
            fault(surface, probe, QStringLiteral("the edit opened%1").arg(opened));
        probe.after = rowText(tree, key);
        if (!written) {
            if (probe.after != probe.before)
                fault(surface, probe,
                      QStringLiteral("the row shows \"%1\" after %2, nothing was written%3")
                          .arg(probe.after, probe.edit.describe(),
                               since(commandsAtStart, 0x7FFFFFFF)));
            restore(base);
            return false;
        }
        const Image sent = writtenSince(commandsAtStart, base);
        probe.fields = fieldsChanged(base, sent, keysOf(sent));
        if (probe.fields.isEmpty())
            fault(surface, probe,
                  QStringLiteral("the view wrote the record unchanged after %1 (shows \"%2\")")
                      .arg(probe.edit.describe(), probe.after));
        // Shown anew, the row shows what was written.
        view = open(surface);
        if (QTreeWidget *again = treeOf(view))
            if (rowText(again, key) != probe.after)
                fault(surface, probe,
                      QStringLiteral("shown again: \"%1\", the user left \"%2\"")
                          .arg(rowText(again, key), probe.after));
        restore(base);
        return !probe.fields.isEmpty();
    }

    // The records with other rows' fields as their edits left them, up to a few rows.
    QList<const Probe *> othersFor(const Surface &surface, const Probe &probe,
                                   const QList<Probe> &all, const QString &way)
    {
        QRandomGenerator random(qHash(surface.name + probe.key + way) ^ 0xB0B0u);
        QList<const Probe *> candidates;
        for (const Probe &other : all)
            if (other.key != probe.key && !other.structural && !other.fields.isEmpty() &&
                !other.fields.overlaps(probe.fields) && !probe.fields.overlaps(other.fields))
                candidates << &other;
        QList<const Probe *> others;
        while (!candidates.isEmpty() && others.size() < OthersChanged) {
            const Probe *picked = candidates.takeAt(int(random.bounded(candidates.size())));
            bool clash = false;
            for (const Probe *taken : qAsConst(others))
                clash = clash || taken->fields.overlaps(picked->fields);
            if (!clash)
                others << picked;
        }
        return others;
    }

    // The row edited by mouse or keyboard. While a question of the edit is open the device
    // sends (a), (b) and (c); otherwise it sends them once the edit is written, and the rows
    // follow them.
    void rowPass(const Surface &surface, const Probe &probe, const QList<Probe> &all, bool keyboard)
    {
        const QString way = keyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse");
        const Image base = imageOf();
        const int commandsAtStart = device().commands().size();
        const int boxesAtStart = m_boxes->seen.size();
        QPointer<QWidget> view = open(surface);
        QTreeWidget *tree = treeOf(view);
        bool action = false;
        const Control control = tree ? rowControl(tree, probe.key, keyboard, action) : Control();
        if (!control.widget) {
            fault(surface, probe, QStringLiteral("%1: the row's editor does not open").arg(way));
            restore(base);
            return;
        }
        if (rowText(tree, probe.key) != probe.before)
            fault(surface, probe,
                  QStringLiteral("%1: shows \"%2\", first shown \"%3\" over the same record")
                      .arg(way, rowText(tree, probe.key), probe.before));
        const QList<const Probe *> others = othersFor(surface, probe, all, way);
        Image pushed = base;
        bool asked = false;
        m_whileAsking = [&] {
            asked = true;
            sendRecords(probe, others, pushed, way + QStringLiteral(" while asking"));
        };
        QString opened;
        // The editor stays open, as a user leaves it until clicking elsewhere.
        const bool written = editRow(control, probe.edit, keyboard, writes(), opened, true);
        m_whileAsking = nullptr;
        const auto closeEditor = qScopeGuard([control] { leaveEditor(control); });
        if (!written) {
            fault(surface, probe,
                  QStringLiteral("%1 edit %2 wrote nothing (shows \"%3\")%4")
                      .arg(way, probe.edit.describe(), rowText(tree, probe.key),
                           since(commandsAtStart, boxesAtStart)));
            restore(base);
            return;
        }
        Image expected = asked ? pushed : base;
        for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
            expected.insert(it.key(), probe.fields.applied(it.key(), expected.value(it.key())));
        const Image sent = writtenSince(commandsAtStart, base);
        const QStringList wrong = differences(expected, sent, keysOf(sent));
        if (!wrong.isEmpty())
            fault(surface, probe,
                  QStringLiteral("%1: the device holds %2%3")
                      .arg(way, wrong.join(QStringLiteral("; ")),
                           since(commandsAtStart, boxesAtStart)));
        tree = treeOf(view);
        if (tree && rowText(tree, probe.key) != probe.after)
            fault(surface, probe,
                  QStringLiteral("%1: shows \"%2\", by mouse \"%3\"")
                      .arg(way, rowText(tree, probe.key), probe.after));
        if (!asked && tree) {
            // The edit is written: the device's records are the truth from now on.
            const int before = writes();
            Image now = imageOf();
            Image same;
            for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
                same.insert(it.key(), now.value(it.key()));
            pushAll(same);
            settled();
            if (rowText(treeOf(view), probe.key) != probe.after)
                fault(surface, probe,
                      QStringLiteral("%1, written, (a) same record: shows \"%2\", written \"%3\"")
                          .arg(way, rowText(treeOf(view), probe.key), probe.after));
            if (!others.isEmpty()) {
                Image changed;
                for (const Probe *other : others) {
                    const Image records = withBits(now, other->fields);
                    for (auto it = records.cbegin(); it != records.cend(); ++it) {
                        now.insert(it.key(), it.value());
                        changed.insert(it.key(), it.value());
                    }
                }
                pushAll(changed);
                settled();
                // A row the edit hid has nothing to show, as a control a window hides.
                for (const Probe *other : others)
                    if (rowNamed(treeOf(view), other->key) &&
                        rowText(treeOf(view), other->key) != other->after)
                        fault(surface, probe,
                              QStringLiteral("%1, written, (b) other fields: row %2 shows \"%3\", "
                                             "the device holds \"%4\"")
                                  .arg(way, other->key, rowText(treeOf(view), other->key),
                                       other->after));
            }
            if (writes() != before)
                fault(surface, probe,
                      QStringLiteral("%1: the records that came were written back%2")
                          .arg(way, since(commandsAtStart, boxesAtStart)));
        }
        restore(base);
    }

    // (a), (b) and (c) over `pushed`, which ends as the device holds the records.
    void sendRecords(const Probe &probe, const QList<const Probe *> &others, Image &pushed,
                     const QString &when)
    {
        Q_UNUSED(when)
        Image same;
        for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
            same.insert(it.key(), pushed.value(it.key()));
        pushAll(same);
        settled();
        Image changed;
        for (const Probe *other : others) {
            const Image records = withBits(pushed, other->fields);
            for (auto it = records.cbegin(); it != records.cend(); ++it) {
                pushed.insert(it.key(), it.value());
                changed.insert(it.key(), it.value());
            }
        }
        pushAll(changed);
        settled();
        UserBits device = probe.fields;
        QRandomGenerator random(qHash(probe.key) ^ 0xC0C0u);
        for (auto it = device.value.begin(); it != device.value.end(); ++it) {
            const QByteArray mask = device.mask.value(it.key());
            for (int i = 0; i < it->size(); ++i)
                if (mask.at(i))
                    (*it)[i] = char(random.bounded(256));
        }
        const Image records = withBits(pushed, device);
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            pushed.insert(it.key(), it.value());
        pushAll(records);
        settled();
    }

    void sweepView(const Surface &surface)
    {
        QElapsedTimer took;
        took.start();
        QPointer<QWidget> view = open(surface);
        QTreeWidget *tree = treeOf(view);
        if (!tree) {
            m_faults << surface.name + QStringLiteral(": did not open");
            return;
        }
        QStringList keys;
        for (const auto &row : rowsOf(tree))
            keys << row.first;
        QList<Probe> probes;
        for (const QString &key : qAsConst(keys)) {
            Probe found;
            if (probeRow(surface, key, found))
                probes << found;
        }
        for (const Probe &each : qAsConst(probes)) {
            rowPass(surface, each, probes, false);
            rowPass(surface, each, probes, true);
        }
        qInfo().noquote() << QStringLiteral("swept %1: %2 rows, %3 written, %4 ms")
                                 .arg(surface.name)
                                 .arg(keys.size())
                                 .arg(probes.size())
                                 .arg(took.elapsed())
                          << costs();
        pressButtons(surface);
    }

    // ---- buttons: each pressed, a window it opens swept in turn ----

    // The buttons of a surface that are neither its Save nor its Cancel, by a key that finds
    // them again; in a property view, the rows whose value is a button.
    QList<QPair<QString, QAbstractButton *>> buttonsOf(QWidget *root)
    {
        QList<QPair<QString, QAbstractButton *>> found;
        QHash<QString, int> seen;
        for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
            if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button))
                continue;
            if (!button->isVisibleTo(root) || !button->isEnabledTo(root) ||
                button->window() != root->window() || isCommitName(button->objectName()) ||
                isCancelName(button->objectName()) || button == buttonOf(root, true) ||
                button == buttonOf(root, false))
                continue;
            // The parts of a control and the property view's own buttons are not the surface's.
            if (qobject_cast<QAbstractSpinBox *>(button->parentWidget()) ||
                (treeOf(root) && treeOf(root)->isAncestorOf(button)))
                continue;
            const QString name = button->objectName().isEmpty()
                                     ? button->text().remove(QLatin1Char('&'))
                                     : button->objectName();
            found << qMakePair(QStringLiteral("%1#%2").arg(name).arg(seen[name]++), button);
        }
        return found;
    }

    // Presses the button with the key, or the button of the property view's row.
    // The actions of the window's menus, but those that end the session by design (a user
    // who chooses them leaves the device): exit, connect, disconnect and restart.
    QList<QAction *> menuActions()
    {
        QList<QAction *> actions;
        const QList<QAction *> ending = {ui()->actionexit, ui()->actionConnect,
                                         ui()->actionDisconnect, ui()->actionRestart,
                                         ui()->acToggleConfig};
        for (QMenu *menu : m_session->window()->menuBar()->findChildren<QMenu *>())
            for (QAction *action : menu->actions())
                if (!action->isSeparator() && !action->menu() && action->isEnabled() &&
                    action->isVisible() && !ending.contains(action) && !actions.contains(action))
                    actions << action;
        return actions;
    }

    bool press(const Surface &surface, QWidget *root, const QString &key)
    {
        if (key.startsWith(QLatin1String("menu:"))) {
            for (QAction *action : menuActions())
                if (action->objectName() == key.mid(5)) {
                    action->trigger();
                    return true;
                }
            return false;
        }
        if (key.startsWith(QLatin1String("double:")) || key.startsWith(QLatin1String("pick:"))) {
            const QString name = key.mid(key.indexOf(QLatin1Char(':')) + 1);
            const QList<QAbstractItemView *> lists = listsOf(root);
            for (int i = 0; i < lists.size(); ++i) {
                if (listKey(lists.at(i), i) != name)
                    continue;
                QAbstractItemView *view = lists.at(i);
                const QPoint at = cellCentre(view, 0);
                QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
                if (key.startsWith(QLatin1String("double:")))
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
                return true;
            }
            return false;
        }
        if (key.startsWith(QLatin1String("row:"))) {
            QTreeWidget *tree = treeOf(root);
            QTreeWidgetItem *row = tree ? rowNamed(tree, key.mid(4)) : nullptr;
            QWidget *editor = row ? clickRow(tree, row) : nullptr;
            QAbstractButton *button = editor ? qobject_cast<QAbstractButton *>(editor) : nullptr;
            if (editor && !button)
                button = editor->findChild<QAbstractButton *>();
            if (!button)
                return false;
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return true;
        }
        Q_UNUSED(surface)
        for (const auto &button : buttonsOf(root))
            if (button.first == key) {
                QTest::mouseClick(button.second, Qt::LeftButton, {},
                                  button.second->rect().center());
                return true;
            }
        return false;
    }

    QStringList openerKeys(const Surface &surface, QWidget *root)
    {
        QStringList keys;
        // A double click on a list's first row opens what it stands for: a stored record
        // before the buttons' new ones.
        const QList<QAbstractItemView *> lists = listsOf(root);
        for (int i = 0; i < lists.size(); ++i)
            keys << QStringLiteral("double:") + listKey(lists.at(i), i);
        for (const auto &button : buttonsOf(root))
            keys << button.first;
        if (root == ui()->tabStatus)
            for (QAction *action : menuActions())
                keys << QStringLiteral("menu:") + action->objectName();
        if (surface.type == Surface::View)
            if (QTreeWidget *tree = treeOf(root))
                for (const auto &row : rowsOf(tree))
                    if (isButtonRow(tree, row.first))
                        keys << QStringLiteral("row:") + row.first;
        return keys;
    }

    static QWidget *newWindow(const QWidgetList &before, const QByteArray &type = QByteArray())
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (!before.contains(window) && isWindowOfItsOwn(window) &&
                (type.isEmpty() || type == window->metaObject()->className()))
                return window;
        return nullptr;
    }

    // Presses every button of the surface: nothing is written or destroyed unasked (every
    // question is answered No); a window a press opens is swept as a surface of its own.
    void pressButtons(const Surface &surface)
    {
        QPointer<QWidget> root = open(surface);
        if (!root)
            return;
        const Image before = imageOf();
        const QStringList keys = openerKeys(surface, root);
        dismiss(surface, root);
        restore(before);
        QList<Surface> opened;
        QSet<QByteArray> windowTypes;
        for (const QString &key : keys) {
            const Image base = imageOf();
            root = open(surface);
            if (!root)
                break;
            settled();
            const int commands = device().commands().size();
            const int boxes = m_boxes->seen.size();
            const QWidgetList before = QApplication::topLevelWidgets();
            const int writesBefore = writes();
            // A button the program marks as acting on the device at once ("Fix now") writes
            // when pressed: that write is what the user asked for.
            // So does a button in a property view's row: every row's edit is written at once.
            bool atOnce = surface.type == Surface::View && key.startsWith(QLatin1String("row:"));
            // Toggles that show or hide parts of the surface are pressed back once the press is
            // tried, so the surface shows what it showed: the user's view is no setting.
            QList<QPair<QPointer<QAbstractButton>, bool>> toggles;
            for (const auto &button : buttonsOf(root)) {
                atOnce = atOnce || (button.first == key && EditRights::isMarked(button.second));
                if (button.second->isCheckable())
                    toggles << qMakePair(QPointer<QAbstractButton>(button.second),
                                         button.second->isChecked());
            }
            if (!press(surface, root, key))
                continue;
            settled();
            for (const auto &toggle : qAsConst(toggles))
                if (toggle.first && toggle.first->isVisible() && toggle.first->isEnabled() &&
                    toggle.first->isChecked() != toggle.second) {
                    QTest::mouseClick(toggle.first, Qt::LeftButton, {},
                                      toggle.first->rect().center());
                    settled();
                }
            QStringList sent;
            for (const QByteArray &command : device().commands().mid(commands))
                if (isDestructive(quint8(command.at(0))))
                    sent << QString::fromLatin1(command.left(3).toHex());
            Probe button;
            button.key = key;
            button.control = QStringLiteral("button %1").arg(key);
            // Such a write carries the device's record with its request's flag: a value
            // or text changed in it is one nobody chose.
            const QStringList changedValues =
                atOnce ? valuesChanged(base, writtenSince(commands, base)) : QStringList();
            if (!changedValues.isEmpty())
                fault(surface, button,
                      QStringLiteral("pressed, it wrote values nobody chose: %1%2")
                          .arg(changedValues.join(QStringLiteral("; ")), since(commands, boxes)));
            if ((writes() != writesBefore && !atOnce) || !sent.isEmpty())
                fault(surface, button,
                      QStringLiteral("pressed, it wrote without a Save%1%2")
                          .arg(sent.isEmpty() ? QString()
                                              : QStringLiteral(" (sent %1)").arg(sent.join(',')),
                               since(commands, boxes)));
            for (const QString &title : qAsConst(m_unreachable))
                fault(surface, button,
                      QStringLiteral("opened the dialog \"%1\", whose controls the sweep cannot "
                                     "reach: it runs only as a question to the test's answerer")
                          .arg(title));
            m_unreachable.clear();
            QPointer<QWidget> window = newWindow(before);
            // A window of a kind another button of the surface opened is swept once.
            if (window && surface.depth < MaxDepth && !controlsOf(window).isEmpty() &&
                !windowTypes.contains(window->metaObject()->className())) {
                windowTypes << window->metaObject()->className();
                Surface inner;
                inner.name = QStringLiteral("%1 > %2 > %3")
                                 .arg(surface.name, key,
                                      QString::fromLatin1(window->metaObject()->className()));
                inner.depth = surface.depth + 1;
                const QByteArray type = window->metaObject()->className();
                inner.open = [this, surface, key, type]() -> QWidget * {
                    QWidget *root = open(surface);
                    const QWidgetList before = QApplication::topLevelWidgets();
                    if (!root || !press(surface, root, key))
                        return nullptr;
                    QWidget *window = nullptr;
                    (void)waitUntil([&] { return (window = newWindow(before, type)) != nullptr; },
                                    Timeout);
                    return window;
                };
                opened << inner;
            }
            for (QWidget *left = newWindow(before); left; left = newWindow(before)) {
                Surface closing;
                closing.type = Surface::Window;
                dismiss(closing, left);
                if (left && left->isVisible()) {
                    fault(surface, button,
                          QStringLiteral("opened %1, which does not close").arg(describe(left)));
                    left->hide();
                }
            }
            dismiss(surface, root);
            restore(base);
        }
        for (const Surface &inner : qAsConst(opened))
            sweep(inner);
    }

    // ---- what the user does ----

    static bool isWindowOfItsOwn(QWidget *window)
    {
        const Qt::WindowType type = window->windowType();
        return window->isVisible() && type != Qt::Popup && type != Qt::ToolTip &&
               type != Qt::Desktop;
    }

    // An edit by mouse or keyboard. A question it asks, in a box or in a window of its own,
    // is agreed to; a window with controls it opens is a fault.
    bool edit(const Control &control, const Edit &edit, bool keyboard, QString *opened = nullptr)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        m_editing = true;
        const bool changed = keyboard ? byKeyboard(control, edit) : byMouse(control, edit);
        // A secret is typed twice: the window's other secret takes the same text.
        auto *secret = qobject_cast<QLineEdit *>(control.widget.data());
        if (changed && secret && secret->echoMode() != QLineEdit::Normal)
            for (const Control &twin : controlsOf(secret->window()))
                if (twin.widget != secret && twin.kind == Kind::Text &&
                    static_cast<QLineEdit *>(twin.widget.data())->echoMode() != QLineEdit::Normal)
                    byKeyboard(twin, edit);
        m_editing = false;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (before.contains(window) || !isWindowOfItsOwn(window))
                continue;
            if (controlsOf(window).isEmpty()) {
                if (!agree(window) && opened)
                    *opened += QStringLiteral(" a question the sweep cannot answer: %1")
                                   .arg(describe(window));
            } else if (opened) {
                *opened += QStringLiteral(" a window with controls: %1").arg(describe(window));
                window->close();
            }
        }
        QCoreApplication::processEvents();
        return changed;
    }

    // Presses the button that agrees in a question of its own window.
    static bool agree(QWidget *window)
    {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const QString name = button->objectName();
            auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
            const bool yes = name == QLatin1String("pbYes") || name == QLatin1String("pbOk") ||
                             (box && (box->standardButton(button) == QDialogButtonBox::Yes ||
                                      box->standardButton(button) == QDialogButtonBox::Ok));
            if (yes && button->isVisible() && button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    enum class Saved
    {
        Written,
        Refused, // the surface said why it saves nothing
        Nothing, // no commit button, or one that cannot be pressed
    };

    Saved save(QWidget *root, int &before)
    {
        before = writes();
        const int asked = m_boxes->seen.size();
        QPushButton *button = buttonOf(root, true);
        if (!button || !button->isEnabled())
            return Saved::Nothing;
        QTest::mouseClick(button, Qt::LeftButton);
        // A save may go out a moment later; a warning says it will not.
        const auto warned = [this, asked] {
            for (int i = asked; i < m_boxes->seen.size(); ++i)
                if (m_boxes->seen.at(i).kind == QLatin1String("warning"))
                    return true;
            return false;
        };
        (void)waitUntil([&] { return writes() > before || warned(); }, SaveWait);
        settled();
        return writes() > before ? Saved::Written : Saved::Refused;
    }

    // Closes a window without saving, or leaves a page for another tab and comes back.
    void dismiss(const Surface &surface, QPointer<QWidget> root)
    {
        if (!root || surface.type == Surface::View)
            return;
        if (surface.type == Surface::Page) {
            m_session->clickTab(ui()->tabStatus);
            QCoreApplication::processEvents();
            return;
        }
        if (!root->isVisible())
            return;
        if (QPushButton *cancel = buttonOf(root, false))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            QTest::keyClick(root->window(), Qt::Key_Escape);
        if (root && root->isVisible())
            root->window()->close();
        (void)waitUntil([root] { return !root || !root->isVisible(); }, Timeout);
    }

    // The writes and the boxes since `commands` commands and `boxes` boxes: what a fault
    // report needs to tell where the bytes came from.
    QString since(int commands, int boxes)
    {
        QStringList parts;
        for (const QByteArray &command : device().commands().mid(commands)) {
            const quint8 operation = quint8(command.at(0));
            if (SimCommunicator::isBlockWrite(operation) || operation == GroupWrite ||
                operation == ClockWrite)
                parts
                    << QStringLiteral("write %1").arg(QString::fromLatin1(command.left(3).toHex()));
        }
        for (int i = boxes; i < m_boxes->seen.size(); ++i)
            parts << QStringLiteral("%1 \"%2\"")
                         .arg(m_boxes->seen.at(i).kind, m_boxes->seen.at(i).text.left(60));
        return parts.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(parts.join(", "));
    }

    void fault(const Surface &surface, const Probe &probe, const QString &what)
    {
        const QString line = QStringLiteral("%1 | %2 | %3 | %4")
                                 .arg(surface.name, probe.control, kindName(probe.kind), what);
        qWarning().noquote() << "FAULT" << line;
        m_faults << line;
    }

    // The first edit: by mouse and saved at once, to learn the control's fields.
    bool probe(const Surface &surface, const QString &key, Probe &probe)
    {
        const Image base = imageOf();
        const int commandsAtStart = device().commands().size();
        QPointer<QWidget> root = shownOrOpen(surface);
        if (!root) {
            fault(surface, probe, QStringLiteral("the surface did not open again"));
            return false;
        }
        Control control = controlNamed(root, key);
        if (!control.widget) {
            dismiss(surface, root);
            return false; // shown by an edit of another control only
        }
        probe.key = key;
        probe.kind = control.kind;
        probe.control = describe(control.widget);
        QRandomGenerator random(qHash(surface.name + key) ^ 0x5EEDu);
        probe.edit = planEdit(control, random);
        if (!probe.edit.valid) {
            dismiss(surface, root);
            return false; // nothing else to choose
        }
        QStringList texts = QStringList{probe.edit.text} + probe.edit.rest;
        for (int attempt = 0;; ++attempt) {
            QStringList keysBefore;
            for (const Control &each : controlsOf(root))
                keysBefore << each.key;
            probe.before = shown(control);
            const int commandsBefore = device().commands().size();
            QString opened;
            const bool changed = edit(control, probe.edit, false, &opened);

            if (!opened.isEmpty())
                fault(surface, probe, QStringLiteral("the edit opened%1").arg(opened));
            if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DEBUG"))
                qDebug() << "probe" << probe.control << probe.edit.describe() << probe.before
                         << shown(control);
            if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DEBUG"))
                for (const QByteArray &command : device().commands().mid(commandsBefore))
                    qDebug() << "sent" << command.left(8).toHex();
            // A text the field makes into what it shows already (a number it writes in its
            // own form) is no edit: the next text it takes is.
            if (!changed && probe.kind == Kind::Text && attempt + 1 < texts.size()) {
                probe.edit.text = texts.at(attempt + 1);
                continue;
            }
            if (!changed) {
                fault(surface, probe,
                      QStringLiteral("a click cannot change it (%1)").arg(probe.edit.describe()));
                dismiss(surface, root);
                restore(base);
                return false;
            }
            probe.after = shown(control);
            QStringList keysAfter;
            for (const Control &each : controlsOf(root))
                keysAfter << each.key;
            probe.structural = keysAfter != keysBefore;
            // A window is edited once by mouse: (a) comes here, the surface's records sent
            // again as they are, once an earlier control has shown which they are.
            if (surface.type == Surface::Window && m_recordsOf.contains(surface.name)) {
                Image same;
                for (const Key &record : m_recordsOf.value(surface.name))
                    same.insert(record, base.value(record));
                pushAll(same);
                settled();
                if (!root) {
                    fault(surface, probe,
                          QStringLiteral("mouse, (a) same record: the window closed"));
                    restore(base);
                    return false;
                }
                if (!sameShown(probe.kind, shown(control), probe.after))
                    fault(
                        surface, probe,
                        QStringLiteral("mouse, (a) same record: shows \"%1\", the user left \"%2\"")
                            .arg(shown(control), probe.after));
            }
            int before = 0;
            const Saved saved = save(root, before);
            if (saved == Saved::Written) {
                const Image written = writtenSince(commandsAtStart, base);
                probe.fields = fieldsChanged(base, written, keysOf(written));
                m_recordsOf[surface.name] += keysOf(written);
                probe.clock = clockWritten(before);
                probe.stored = probe.after;
                if (surface.type != Surface::Window && control.widget) {
                    // The device sends the record it took; the page shows it as stored.
                    const Image held = imageOf();
                    Image echo;
                    for (const Key &record : keysOf(written))
                        echo.insert(record, held.value(record));
                    pushAll(echo);
                    settled();
                    // Followed from another value, as an untouched control follows it: a
                    // control may keep the user's own form of the value it was given (a key
                    // typed short) while it stands for the same bytes.
                    restore(base);
                    pushAll(echo);
                    settled();
                    if (control.widget)
                        probe.stored = shown(control);
                }
                break;
            }
            if (surface.type == Surface::Page && probe.kind == Kind::Text)
                typeBack(root, key, probe.edit, probe.before);
            dismiss(surface, root);
            restore(base);
            if (saved == Saved::Nothing)
                return false; // a surface that saves nothing: its own checks
            // Refused: another value the control takes, if it has one.
            if (probe.kind == Kind::Text)
                probe.refused << probe.edit.text;
            const bool typed = probe.kind == Kind::Text || !probe.edit.text.isNull();
            if (!typed || attempt + 1 >= texts.size()) {
                fault(surface, probe,
                      QStringLiteral("Save refused the edit %1 (%2)")
                          .arg(probe.edit.describe(),
                               m_boxes->seen.isEmpty() ? QString() : m_boxes->seen.last().text));
                return false;
            }
            probe.edit.text = texts.at(attempt + 1);
            root = open(surface);
            control = root ? controlNamed(root, key) : Control();
            if (!control.widget)
                return false;
        }
        probe.refused += probe.edit.unfinished;
        // A control of the screen alone (an order, a filter) changes no record: nothing to
        // follow it through.
        if (probe.fields.isEmpty() && !probe.clock)
            qInfo().noquote()
                << QStringLiteral("%1: %2 changes no record").arg(surface.name, probe.control);
        if (surface.type != Surface::Window) {
            dismiss(surface, root);
            restore(base);
            return !probe.fields.isEmpty();
        }
        // A window shown anew shows what was saved; it is kept open for the keyboard's pass.
        (void)waitUntil([root] { return !root || !root->isVisible(); }, Timeout);
        dismiss(surface, root);
        m_reopened = open(surface);
        const Control again = m_reopened ? controlNamed(m_reopened, key) : Control();
        if (again.widget && !sameShown(probe.kind, shown(again), probe.after))
            fault(surface, probe,
                  QStringLiteral("mouse, shown again after Save: \"%1\", the user left \"%2\"")
                      .arg(shown(again), probe.after));
        restore(base);
        if (probe.fields.isEmpty()) {
            dismiss(surface, m_reopened);
            return false;
        }
        return true;
    }

    // The records with the user's fields of the probe set to `bits`.
    static Image withBits(const Image &image, const UserBits &bits)
    {
        Image changed;
        for (auto it = bits.mask.cbegin(); it != bits.mask.cend(); ++it)
            changed.insert(it.key(), SimCommunicator::sealBlock(
                                         bits.applied(it.key(), image.value(it.key()))));
        return changed;
    }

    // Checks that the control and the others show what they should after a record came.
    void checkShown(const Surface &surface, const Probe &probe, QWidget *root,
                    const QList<const Probe *> &others, const QString &when)
    {
        const Control control = controlNamed(root, probe.key);
        if (!control.widget) {
            fault(surface, probe, QStringLiteral("%1: the control is gone").arg(when));
            return;
        }
        if (!sameShown(probe.kind, shown(control), probe.after))
            fault(surface, probe,
                  QStringLiteral("%1: shows \"%2\", the user left \"%3\"")
                      .arg(when, shown(control), probe.after));
        for (const Probe *other : others) {
            const Control shownOther = controlNamed(root, other->key);
            if (shownOther.widget && !sameShown(other->kind, shown(shownOther), other->stored))
                fault(surface, probe,
                      QStringLiteral("%1: untouched %2 shows \"%3\", the device holds \"%4\"")
                          .arg(when, other->key, shown(shownOther), other->stored));
        }
    }

    // One edit by mouse or keyboard, the three records, then Save or Cancel.
    void pass(const Surface &surface, const Probe &probe, const QList<Probe> &all, bool keyboard,
              bool cancel)
    {
        const QString way = keyboard ? QStringLiteral("keyboard") : QStringLiteral("mouse");
        const Image base = imageOf();
        const int commandsAtStart = device().commands().size();
        const int boxesAtStart = m_boxes->seen.size();
        // What went to the device since the pass before: where a record shown otherwise came
        // from.
        const int commandsBefore = qMin(m_passStart, commandsAtStart);
        m_passStart = commandsAtStart;
        // A window goes on as the first edit's save left it open, the device's record sent
        // back to it.
        const bool reopened = surface.type == Surface::Window && m_reopened;
        QPointer<QWidget> root = reopened ? m_reopened : QPointer<QWidget>(open(surface));
        m_reopened = nullptr;
        const Control control = root ? controlNamed(root, probe.key) : Control();
        if (!control.widget) {
            fault(surface, probe, QStringLiteral("%1: not found again").arg(way));
            dismiss(surface, root);
            return;
        }
        const int start = writes();
        QPointer<QComboBox> combo = qobject_cast<QComboBox *>(control.widget.data());
        const int items = combo ? combo->count() : 0;
        if (!sameShown(probe.kind, shown(control), probe.before))
            fault(surface, probe,
                  reopened ? QStringLiteral("%1: the device sent its record back, the window "
                                            "shows \"%2\", the record \"%3\"")
                                 .arg(way, shown(control), probe.before)
                           : QStringLiteral("%1: opens showing \"%2\", first shown \"%3\" over "
                                            "the same record%4")
                                 .arg(way, shown(control), probe.before,
                                      since(commandsBefore, boxesAtStart)));
        const bool edited = edit(control, probe.edit, keyboard);
        // What is typed into a list to pick from never becomes one of its items. A list that
        // only picks may drop the item that stood for a stored value it does not name, once
        // another is picked, by mouse as by keyboard.
        if (combo && probe.kind == Kind::Typed && combo->count() != items)
            fault(surface, probe,
                  QStringLiteral("%1: the list has %2 items after the edit, %3 before")
                      .arg(way)
                      .arg(combo->count())
                      .arg(items));
        if (!edited || !sameShown(probe.kind, shown(control), probe.after)) {
            fault(surface, probe,
                  QStringLiteral("%1 edit %2 shows \"%3\", by mouse \"%4\"")
                      .arg(way, probe.edit.describe(), shown(control), probe.after));
            dismiss(surface, root);
            restore(base);
            return;
        }
        // (a) the same records again.
        Image pushed = base;
        Image same;
        for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
            same.insert(it.key(), base.value(it.key()));
        pushAll(same);
        settled();
        if (!root) {
            fault(surface, probe,
                  QStringLiteral("%1, (a) same record: the window closed").arg(way));
            restore(base);
            return;
        }
        checkShown(surface, probe, root, {}, way + QStringLiteral(", (a) same record"));
        // (b) other controls' fields changed as their own edits changed them.
        QRandomGenerator random(qHash(surface.name + probe.key + way) ^ 0xB0B0u);
        QList<const Probe *> candidates;
        for (const Probe &other : all)
            if (other.key != probe.key && !other.structural && !other.fields.isEmpty() &&
                !other.fields.overlaps(probe.fields) && !probe.fields.overlaps(other.fields))
                candidates << &other;
        QList<const Probe *> others;
        while (!candidates.isEmpty() && others.size() < OthersChanged) {
            const Probe *picked = candidates.takeAt(int(random.bounded(candidates.size())));
            bool clash = false;
            for (const Probe *taken : qAsConst(others))
                clash = clash || taken->fields.overlaps(picked->fields);
            if (!clash)
                others << picked;
        }
        if (!others.isEmpty()) {
            Image changed;
            for (const Probe *other : qAsConst(others)) {
                const Image records = withBits(pushed, other->fields);
                for (auto it = records.cbegin(); it != records.cend(); ++it)
                    pushed.insert(it.key(), it.value());
                for (auto it = records.cbegin(); it != records.cend(); ++it)
                    changed.insert(it.key(), pushed.value(it.key()));
            }
            pushAll(changed);
            settled();
            if (!root) {
                fault(surface, probe,
                      QStringLiteral("%1, (b) other fields: the window closed").arg(way));
                restore(base);
                return;
            }
            checkShown(surface, probe, root, others, way + QStringLiteral(", (b) other fields"));
        }
        // (c) this control's field changed by the device: seeded bits within its mask.
        {
            UserBits device = probe.fields;
            for (auto it = device.value.begin(); it != device.value.end(); ++it) {
                const QByteArray mask = device.mask.value(it.key());
                for (int i = 0; i < it->size(); ++i)
                    if (mask.at(i))
                        (*it)[i] = char(random.bounded(256));
            }
            const Image records = withBits(pushed, device);
            for (auto it = records.cbegin(); it != records.cend(); ++it)
                pushed.insert(it.key(), it.value());
            pushAll(records);
            settled();
            if (!root) {
                fault(surface, probe,
                      QStringLiteral("%1, (c) this field: the window closed").arg(way));
                restore(base);
                return;
            }
            checkShown(surface, probe, root, others, way + QStringLiteral(", (c) this field"));
        }
        const int written = writes();
        // Only a write of the record as the device sent it may go out unasked: the radio
        // page writes it back so to move the device to its best channel.
        const Image unasked = writtenSince(commandsAtStart, base);
        const bool asHeld = !unasked.isEmpty() && clockWritten(start) == false &&
                            differences(pushed, unasked, keysOf(unasked)).isEmpty();
        if (written != start && !asHeld)
            fault(surface, probe,
                  QStringLiteral("%1: wrote before any Save, the edit and the records alone%2")
                      .arg(way, since(commandsAtStart, boxesAtStart)));
        if (cancel) {
            // The device may now hold what the user set, (c) having drawn the same bits: then
            // there is nothing to save and nothing to ask.
            bool differs = false;
            for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
                differs =
                    differs || ((surface.asked.isEmpty() || surface.asked.contains(it.key())) &&
                                probe.fields.applied(it.key(), pushed.value(it.key())) !=
                                    pushed.value(it.key()));
            // A page that cannot save there (a partition closed for configuration) tells why
            // instead of asking.
            const auto told = [this] {
                return m_boxes->count(QStringLiteral("question")) +
                       m_boxes->count(QStringLiteral("warning"));
            };
            const int asked = told();
            dismiss(surface, root);
            settled();
            if (surface.type == Surface::Page && differs && told() == asked)
                fault(surface, probe,
                      QStringLiteral("%1: left with an edit, nothing was asked%2")
                          .arg(way, since(commandsAtStart, boxesAtStart)));
            if (writes() != written)
                fault(surface, probe,
                      QStringLiteral("%1: %2 wrote%3")
                          .arg(way,
                               surface.type == Surface::Page ? QStringLiteral("leaving")
                                                             : QStringLiteral("Cancel"),
                               since(commandsAtStart, boxesAtStart)));
            restore(base);
            return;
        }
        // What the device holds now: the records sent, and whatever it changed on its own
        // meanwhile (a channel scan's result).
        const Image held = imageOf();
        int before = 0;
        const Saved saved = save(root, before);
        if (saved != Saved::Written) {
            fault(surface, probe,
                  QStringLiteral("%1: Save after the records wrote nothing (%2)")
                      .arg(way, m_boxes->seen.isEmpty() ? QString() : m_boxes->seen.last().text));
            dismiss(surface, root);
            restore(base);
            return;
        }
        Image expected = held;
        for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
            expected.insert(it.key(), probe.fields.applied(it.key(), held.value(it.key())));
        const Image sent = writtenSince(commandsAtStart, base);
        const QStringList wrong = differences(expected, sent, keysOf(sent));
        if (!wrong.isEmpty())
            fault(surface, probe,
                  QStringLiteral("%1: after Save the device holds %2%3")
                      .arg(way, wrong.join(QStringLiteral("; ")),
                           since(commandsAtStart, boxesAtStart)));
        // The screen shows what was written; a window shown anew once, by the mouse's pass.
        if (surface.type == Surface::Window && keyboard) {
            dismiss(surface, root);
            restore(base);
            return;
        }
        if (surface.type == Surface::Window) {
            (void)waitUntil([root] { return !root || !root->isVisible(); }, Timeout);
            dismiss(surface, root);
            root = open(surface);
        }
        if (root)
            checkShown(surface, probe, root, others, way + QStringLiteral(", after Save"));
        // The window shown anew takes the edit again and is cancelled: nothing is written.
        if (root && surface.type == Surface::Window && !keyboard) {
            restore(base);
            const Control again = controlNamed(root, probe.key);
            const int before = writes();
            const int commands = device().commands().size();
            const int boxes = m_boxes->seen.size();
            if (again.widget && edit(again, probe.edit, false)) {
                dismiss(surface, root);
                settled();
                if (writes() != before)
                    fault(surface, probe,
                          QStringLiteral("Cancel wrote%1").arg(since(commands, boxes)));
            }
        }
        dismiss(surface, root);
        restore(base);
    }

    // Every control of a window edited by mouse, then Cancel: nothing is written.
    void cancelAll(const Surface &surface, const QList<Probe> &probes)
    {
        if (probes.isEmpty())
            return;
        const Image base = imageOf();
        QPointer<QWidget> root = open(surface);
        if (!root)
            return;
        const int commands = device().commands().size();
        const int boxes = m_boxes->seen.size();
        const int before = writes();
        QStringList edited;
        for (const Probe &each : probes) {
            const Control control = root ? controlNamed(root, each.key) : Control();
            if (control.widget && edit(control, each.edit, false))
                edited << each.key;
        }
        dismiss(surface, root);
        settled();
        if (writes() != before) {
            Probe all;
            all.control = edited.join(QLatin1Char(','));
            fault(surface, all, QStringLiteral("Cancel wrote%1").arg(since(commands, boxes)));
        }
        restore(base);
    }

    // A text the surface's Save turned down stays turned down when the device sends the
    // record again: the checks see the user's text, not one taken as the device's.
    void refusal(const Surface &surface, const Probe &probe)
    {
        if (probe.refused.isEmpty())
            return;
        const Image base = imageOf();
        QPointer<QWidget> root = open(surface);
        const Control control = root ? controlNamed(root, probe.key) : Control();
        Edit typed = probe.edit;
        typed.text = probe.refused.first();
        const QString was = control.widget ? shown(control) : QString();
        // A page holds a text it refuses until the user takes it back, as the user must.
        if (!control.widget || !byMouse(control, typed)) {
            dismiss(surface, root);
            return;
        }
        int before = 0;
        if (save(root, before) == Saved::Written || !root || !root->isVisible()) {
            dismiss(surface, root);
            restore(base);
            return; // the surface takes it after all
        }
        // A page holds a text it refuses until the user takes it back, as the user must.
        const auto takeBack = qScopeGuard([&] {
            typeBack(root, probe.key, typed, was);
            dismiss(surface, root);
            restore(base);
        });
        const int commands = device().commands().size();
        const int boxes = m_boxes->seen.size();
        Image same;
        for (auto it = probe.fields.mask.cbegin(); it != probe.fields.mask.cend(); ++it)
            same.insert(it.key(), base.value(it.key()));
        pushAll(same);
        settled();
        if (root && root->isVisible() && save(root, before) == Saved::Written)
            fault(surface, probe,
                  QStringLiteral("Save turned \"%1\" down, and took it once the device sent the "
                                 "record again%2")
                      .arg(typed.text, since(commands, boxes)));
    }

    // Types `text` back into the control with the key, as a user undoes a refused text.
    void typeBack(QWidget *root, const QString &key, Edit edit, const QString &text)
    {
        const Control control = root ? controlNamed(root, key) : Control();
        if (!control.widget || shown(control) == text)
            return;
        if (text.isEmpty()) {
            activate(control.widget);
            control.widget->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control.widget, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(control.widget, Qt::Key_Backspace);
            QTest::keyClick(control.widget, Qt::Key_Tab);
            return;
        }
        edit.text = text;
        byMouse(control, edit);
    }

    // Opens the surface, counting the time it takes.
    QWidget *open(const Surface &surface)
    {
        QElapsedTimer took;
        took.start();
        ++m_opens;
        m_notOpened.clear();
        QWidget *root = surface.open();
        m_openMs += took.elapsed();
        auto *deviceWindow = qobject_cast<SensorSettingsWidget *>(root);
        sensorPrivateFields() = deviceWindow && deviceWindow->panel()
                                    ? deviceWindow->panel()->valueFields()
                                    : RecordFields();
        return root;
    }

    // A window still shown from the step before (its controls just listed), or the surface
    // opened anew: a window takes long to build.
    QWidget *shownOrOpen(const Surface &surface)
    {
        QPointer<QWidget> shown = m_reopened;
        m_reopened = nullptr;
        if (surface.type == Surface::Window && shown && shown->isVisible())
            return shown;
        return open(surface);
    }

    QString costs() const
    {
        return QStringLiteral("(%1 settles %2 ms, %3 opens %4 ms, %5 waits ran out %6 ms)")
            .arg(m_settles)
            .arg(m_settleMs)
            .arg(m_opens)
            .arg(m_openMs)
            .arg(waitsRunOut())
            .arg(waitsRunOutMs());
    }

    // Whether the field's own check takes the text.
    static bool takes(const QLineEdit *line, QString text)
    {
        int position = text.size();
        return !line->validator() ||
               line->validator()->validate(text, position) != QValidator::Invalid;
    }

    // A device text as another tool may have written it: `shown` with a sign the field's check
    // refuses, in place of its last character where the field's length asks. Empty when the
    // check takes every such sign.
    static QString withRefusedSign(const QLineEdit *line, const QString &shown)
    {
        for (const QString &sign :
             {QStringLiteral("\""), QStringLiteral("\u00a7"), QStringLiteral("\t")}) {
            const QString device = shown.left(line->maxLength() - sign.size()) + sign;
            if (!takes(line, sign) && !takes(line, device))
                return device;
        }
        return QString();
    }

    // `text` pasted over the whole field with a line end: the field takes no line end, whether
    // it refuses the paste or takes the line without it. The field is left as it was.
    void pasteWithLineEnds(const Surface &surface, const Control &control, QLineEdit *line,
                           const QString &text)
    {
        QWidget *widget = control.widget;
        const QString before = line->text();
        for (const QString &end : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
            activate(widget);
            widget->setFocus(Qt::MouseFocusReason);
            line->selectAll();
            QApplication::clipboard()->setText(text + end);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            const QString taken = line->text();
            if (taken.contains(QLatin1Char('\n')) || taken.contains(QLatin1Char('\r'))) {
                Probe found;
                found.kind = control.kind;
                found.control = describe(widget);
                fault(surface, found,
                      QStringLiteral("\"%1\" pasted with its line end over \"%2\" shows \"%3\"")
                          .arg(text, before,
                               QString(taken).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
            }
            if (line->text() != before)
                line->undo();
        }
    }

    // A line copied with its end and pasted over each text and number field, as it shows, and
    // a text field showing a device text with a sign its check refuses: that field keeps the
    // sign it shows, but takes no line end either.
    void pasteLinesWithTheirEnds(const Surface &surface, const QList<Control> &controls)
    {
        for (const Control &control : controls) {
            if (control.kind != Kind::Text && control.kind != Kind::Number)
                continue;
            QWidget *widget = control.widget;
            auto *spin = qobject_cast<QAbstractSpinBox *>(widget);
            QLineEdit *line =
                spin ? spin->findChild<QLineEdit *>() : qobject_cast<QLineEdit *>(widget);
            if (!line || line->isReadOnly())
                continue;
            const QString before = shown(control);
            if (!before.isEmpty())
                pasteWithLineEnds(surface, control, line, before);
            const QString kept = line->text();
            if (!spin) {
                // The form is not told: the field ends as it showed.
                const QSignalBlocker quiet(line);
                removalRedone(surface, control, line);
                line->setText(kept);
            }
            const QString device = spin ? QString() : withRefusedSign(line, kept);
            if (device.isEmpty())
                continue;
            // Shown as a page shows a record: the form is not told.
            {
                const QSignalBlocker quiet(line);
                line->setText(device);
            }
            pasteWithLineEnds(surface, control, line, device);
            if (line->text() != device) {
                Probe found;
                found.kind = control.kind;
                found.control = describe(widget);
                fault(surface, found,
                      QStringLiteral("the device's \"%1\" is shown as \"%2\"")
                          .arg(device, line->text()));
            }
            const QSignalBlocker quiet(line);
            grownAsItsListedForm(surface, control, line, device);
            line->setText(device);
            // Edited, replaced and the replace undone: the paste after the undo is checked too.
            // The form is not told, as its record still holds what it showed.
            editReplaceAndUndo(surface, control, line);
            pasteWithLineEnds(surface, control, line, line->text());
            line->setText(kept);
        }
    }

    // `text` shown and typed on at its end with `sign`: how long it grew, and whether Return
    // would end its edit before and after.
    struct Growth
    {
        int size = 0;
        bool endsAsShown = false;
        bool endsAsGrown = false;
    };
    Growth grownWith(const Control &control, QLineEdit *line, const QString &text, QChar sign)
    {
        QWidget *widget = control.widget;
        line->setText(text);
        Growth growth;
        growth.endsAsShown = line->hasAcceptableInput();
        activate(widget);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_End);
        QTest::keyClicks(widget, QString(70, sign));
        growth.size = line->text().size();
        growth.endsAsGrown = line->hasAcceptableInput();
        return growth;
    }

    // The device's text, with the sign its check refuses, typed on at its end: it grows no
    // further than the same text with a sign the field lists in that place, so the field never
    // shows more than its record is given; and Return ends its edit where it ends the other's.
    void grownAsItsListedForm(const Surface &surface, const Control &control, QLineEdit *line,
                              const QString &device)
    {
        for (const QChar sign : {QLatin1Char('a'), QLatin1Char('0')}) {
            const QString listed = device.chopped(1) + sign;
            if (!takes(line, listed) || !takes(line, QString(sign)))
                continue;
            const Growth listedGrowth = grownWith(control, line, listed, sign);
            const Growth deviceGrowth = grownWith(control, line, device, sign);
            // A field with no room beyond the text tells nothing of its bound.
            if (listedGrowth.size <= listed.size())
                return;
            QStringList wrong;
            if (deviceGrowth.size > listedGrowth.size)
                wrong << QStringLiteral("grows to %1 signs, \"%2\" to %3")
                             .arg(deviceGrowth.size)
                             .arg(listed)
                             .arg(listedGrowth.size);
            if (deviceGrowth.endsAsShown != listedGrowth.endsAsShown ||
                deviceGrowth.endsAsGrown != listedGrowth.endsAsGrown)
                wrong << QStringLiteral("Return ends its edit %1 shown and %2 grown, that of "
                                        "\"%3\" %4 and %5")
                             .arg(deviceGrowth.endsAsShown)
                             .arg(deviceGrowth.endsAsGrown)
                             .arg(listed)
                             .arg(listedGrowth.endsAsShown)
                             .arg(listedGrowth.endsAsGrown);
            if (!wrong.isEmpty()) {
                Probe found;
                found.kind = control.kind;
                found.control = describe(control.widget);
                fault(surface, found,
                      QStringLiteral("the device's \"%1\" typed on with \"%2\": %3")
                          .arg(device, QString(sign), wrong.join(QStringLiteral("; "))));
            }
            return;
        }
    }

    // Its first sign deleted, the whole text deleted, and that undone; then a removal redone.
    void editReplaceAndUndo(const Surface &surface, const Control &control, QLineEdit *line)
    {
        QWidget *widget = control.widget;
        activate(widget);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_Home);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        removalRedone(surface, control, line);
    }

    // The last sign deleted, undone and redone, then a line pasted, a sign deleted and that
    // undone: the field shows a text it had, or the line it took without its end, never one
    // with a control sign. The redo brings back the text the removal left. A password's undo
    // clears it, with nothing to redo.
    void removalRedone(const Surface &surface, const Control &control, QLineEdit *line)
    {
        if (line->echoMode() != QLineEdit::Normal)
            return;
        QWidget *widget = control.widget;
        activate(widget);
        widget->setFocus(Qt::MouseFocusReason);
        const QString undone = line->text();
        QStringList had{undone};
        QStringList steps;
        const auto step = [&](const QString &name, Qt::Key key, Qt::KeyboardModifiers with) {
            QTest::keyClick(widget, key, with);
            had << line->text();
            steps << QStringLiteral("%1 \"%2\"")
                         .arg(name, QString(line->text()).replace(QChar(0), QLatin1String("\\0")));
        };
        step(QStringLiteral("End"), Qt::Key_End, Qt::NoModifier);
        step(QStringLiteral("Shift+Left"), Qt::Key_Left, Qt::ShiftModifier);
        step(QStringLiteral("Delete"), Qt::Key_Delete, Qt::NoModifier);
        const QString removed = line->text();
        step(QStringLiteral("Ctrl+Z"), Qt::Key_Z, Qt::ControlModifier);
        step(QStringLiteral("Ctrl+Shift+Z"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        const QString redone = line->text();
        QApplication::clipboard()->setText(undone.right(1) + QLatin1Char('\n'));
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        const QString pasted = line->text();
        steps << QStringLiteral("Ctrl+V \"%1\"")
                     .arg(QString(pasted).replace(QChar(0), QLatin1String("\\0")));
        const bool pasteTaken = pasted == redone + undone.right(1);
        had << pasted;
        step(QStringLiteral("Backspace"), Qt::Key_Backspace, Qt::NoModifier);
        step(QStringLiteral("Ctrl+Z"), Qt::Key_Z, Qt::ControlModifier);
        const bool controlSign = std::any_of(had.cbegin(), had.cend(), [](const QString &text) {
            return std::any_of(text.begin(), text.end(), [](QChar sign) { return sign < 0x20; });
        });
        const bool known = had.mid(0, had.size() - 1).contains(line->text());
        if (redone == removed && !controlSign && known && (pasted == redone || pasteTaken))
            return;
        Probe found;
        found.kind = control.kind;
        found.control = describe(widget);
        fault(surface, found,
              QStringLiteral("\"%1\": %2").arg(undone, steps.join(QStringLiteral(", "))));
    }

    // `shown`: the surface as its state was just brought, not to be opened again.
    void sweep(const Surface &surface, QWidget *shown = nullptr)
    {
        if (surface.type == Surface::View) {
            sweepView(surface);
            return;
        }
        QElapsedTimer took;
        took.start();
        QPointer<QWidget> root = shown ? shown : open(surface);
        if (!root) {
            m_faults << surface.name + QStringLiteral(": did not open") +
                            (m_notOpened.isEmpty() ? QString()
                                                   : QStringLiteral(": ") + m_notOpened);
            return;
        }
        QList<Control> controls = controlsOf(root);
        pasteLinesWithTheirEnds(surface, controls);
        const QList<QAbstractItemView *> lists = listsOf(root);
        QStringList picks;
        for (int i = 0; i < lists.size(); ++i)
            picks << QStringLiteral("pick:") + listKey(lists.at(i), i);
        // A window stays for the first edit.
        if (surface.type == Surface::Window)
            m_reopened = root;
        else
            dismiss(surface, root);
        QList<Probe> probes;
        QSet<QString> known = surface.known;
        for (const Control &control : qAsConst(controls)) {
            if (surface.known.contains(control.key))
                continue;
            known << control.key;
            Probe found;
            found.key = control.key;
            found.kind = control.kind;
            found.control = describe(control.widget);
            if (!probe(surface, control.key, found))
                continue;
            probes << found;
            // A window takes long to build: the keyboard's edit goes on in the one shown anew
            // after the first edit's save, with the controls probed so far for (b).
            if (surface.type == Surface::Window)
                pass(surface, found, probes, true, false);
        }
        if (m_reopened) {
            dismiss(surface, m_reopened);
            m_reopened = nullptr;
        }
        if (surface.type == Surface::Window)
            cancelAll(surface, probes);
        const QList<Surface> states = statesOf(surface, probes, picks, known);
        for (const Probe &each : qAsConst(probes)) {
            if (surface.type == Surface::Page) {
                pass(surface, each, probes, false, false);
                pass(surface, each, probes, true, false);
                pass(surface, each, probes, false, true);
            }
            refusal(surface, each);
        }
        qInfo().noquote() << QStringLiteral("swept %1: %2 controls, %3 written, %4 ms")
                                 .arg(surface.name)
                                 .arg(controls.size())
                                 .arg(probes.size())
                                 .arg(took.elapsed())
                          << costs();
        pressButtons(surface);
        for (const Surface &state : states)
            sweepState(state);
    }

    // The surface as it is once the control shows `target`: brought by the user's edit,
    // saved where the surface takes it, kept as an edit where it does not.
    QWidget *bring(const Surface &surface, const QString &key, const Edit &target,
                   const QString &shows, const QSet<QString> &known)
    {
        QPointer<QWidget> root = open(surface);
        Control control = root ? controlNamed(root, key) : Control();
        if (!control.widget)
            return nullptr;
        if (shown(control) == shows)
            return root;
        if (!edit(control, target, false) || shown(control) != shows)
            return nullptr;
        int before = 0;
        Saved saved = save(root, before);
        if (saved == Saved::Refused && root) {
            // A state may need the texts it shows anew (a channel's phone number): the user
            // fills the empty ones and saves again.
            bool filled = false;
            for (const Control &each : controlsOf(root)) {
                if (known.contains(each.key) || each.kind != Kind::Text || !shown(each).isEmpty())
                    continue;
                // The last text it takes: the state's own sweep of it types another first.
                QRandomGenerator random(qHash(each.key) ^ 0x5EEDu);
                Edit fill = planEdit(each, random);
                if (!fill.rest.isEmpty())
                    fill.text = fill.rest.last();
                filled = byMouse(each, fill) || filled;
            }
            if (filled)
                saved = save(root, before);
        }
        if (saved != Saved::Written) {
            // Not taken as it stands: the other controls' edits go with this one.
            return root && root->isVisible() ? root.data() : nullptr;
        }
        if (surface.type == Surface::Window) {
            (void)waitUntil([root] { return !root || !root->isVisible(); }, Timeout);
            dismiss(surface, root);
            root = open(surface);
        }
        return root;
    }

    // Other states of the surface that show controls it does not show now: every value of a
    // choice or check that shows or hides controls, and a row picked in each list.
    QList<Surface> statesOf(const Surface &surface, const QList<Probe> &probes,
                            const QStringList &picks, const QSet<QString> &known)
    {
        QList<Surface> states;
        if (surface.derived)
            return states;
        for (const Probe &probe : probes) {
            if (probe.kind != Kind::Check && probe.kind != Kind::Choice)
                continue;
            QList<QPair<Edit, QString>> values; // each value and what the control shows then
            QPointer<QWidget> root = open(surface);
            Control control = root ? controlNamed(root, probe.key) : Control();
            if (!control.widget)
                continue;
            auto *combo = qobject_cast<QComboBox *>(control.widget.data());
            const int count = probe.kind == Kind::Check ? 1 : (combo ? combo->count() : 0);
            for (int item = 0; item < count; ++item) {
                Edit target = probe.edit;
                if (combo) {
                    if (item == combo->currentIndex() ||
                        !(combo->model()->flags(combo->model()->index(item, 0)) &
                          Qt::ItemIsEnabled))
                        continue;
                    target.index = item;
                }
                if (!edit(control, target, false))
                    continue;
                // A state whose new controls another surface's state showed in a window of
                // the same kind is swept once: the forms of a relay's modes are one form for
                // every type of relay.
                QStringList fresh;
                for (const Control &each : controlsOf(root))
                    if (!known.contains(each.key))
                        fresh << each.key;
                const QString signature = QString::fromLatin1(root->metaObject()->className()) +
                                          QLatin1Char(':') + fresh.join(QLatin1Char(','));
                if (!fresh.isEmpty() && !m_statesSeen.contains(signature)) {
                    m_statesSeen << signature;
                    values << qMakePair(target, shown(control));
                }
                if (!root)
                    break;
                control = controlNamed(root, probe.key);
                if (!control.widget)
                    break;
            }
            dismiss(surface, root);
            for (const auto &value : qAsConst(values)) {
                Surface state = surface;
                state.name =
                    QStringLiteral("%1, %2 = %3").arg(surface.name, probe.key, value.second);
                state.derived = true;
                state.known = known;
                state.open = [this, surface, key = probe.key, value, known]() -> QWidget * {
                    return bring(surface, key, value.first, value.second, known);
                };
                states << state;
            }
        }
        if (surface.type == Surface::Page)
            for (const QString &pick : picks) {
                Surface state = surface;
                state.name =
                    QStringLiteral("%1, first row of %2 picked").arg(surface.name, pick.mid(5));
                state.derived = true;
                state.known = known;
                state.open = [this, surface, pick]() -> QWidget * {
                    QWidget *root = open(surface);
                    if (root && press(surface, root, pick))
                        return root;
                    return nullptr;
                };
                QPointer<QWidget> root = state.open();
                bool shows = false;
                for (const Control &each : root ? controlsOf(root) : QList<Control>())
                    shows = shows || !known.contains(each.key);
                dismiss(surface, root);
                if (shows)
                    states << state;
            }
        return states;
    }

    void sweepState(const Surface &state)
    {
        const Image base = imageOf();
        // Brought once: the device then holds the state, and every step of the sweep opens it
        // as it opens any surface, not by the edit and save that bring it.
        sweep(state, state.open());
        // Left as the surface it derives from found it: a page shows its state until left.
        if (state.type != Surface::Window)
            dismiss(state, state.open());
        restore(base);
    }

private slots:
    void initTestCase()
    {
        Logger::registerMetaType();
        Intervals::keepAliveMs = 600000;
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        // Popup lists take a click at once, as a user's second click after a pause.
        QApplication::setDoubleClickInterval(0);
        ComboBox::minimumPopupMs = 0;
        m_boxes = std::make_unique<ModalRecorder>();
        // Questions are answered No, or Cancel where there is no No (a restart after a save
        // too); dialogs are turned down.
        m_boxes->reply = [this](const ModalAnswerer::Request &request) {
            const int buttons = request.standardButtons;
            // A question an edit asks is agreed to: the user wants the edit. The device may
            // send records meanwhile.
            if (request.kind == QLatin1String("question") && m_editing && m_whileAsking) {
                const std::function<void()> meanwhile = m_whileAsking;
                m_whileAsking = nullptr;
                meanwhile();
            }
            if (request.kind == QLatin1String("question") && m_editing)
                return int(buttons & QMessageBox::Yes  ? QMessageBox::Yes
                           : buttons & QMessageBox::Ok ? QMessageBox::Ok
                                                       : 0);
            if (request.kind == QLatin1String("question"))
                return int(buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Cancel);
            if (request.kind == QLatin1String("dialog")) {
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (qobject_cast<QDialog *>(window) && window->windowTitle() == request.title &&
                        !controlsOf(window).isEmpty())
                        m_unreachable << request.title;
                return -1;
            }
            return int(QMessageBox::Ok);
        };
        // A file chooser is turned down: no file is read or written by the sweep.
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        m_session = std::make_unique<RadioSession>(true);
        QVERIFY(m_session->logInAndLoad());
        QVERIFY(settled());
        // The device holds the channel its search finds: a search the radio page starts (on
        // Save in the best-channel mode, or pressed) ends with the record the device holds,
        // not with a change that lands in whatever step runs seconds later.
        const Key radio(RadioRead, 0);
        QByteArray block = device().record(radio.first, radio.second);
        QVERIFY(block.size() > BestChannelAt);
        block[BestChannelAt] = char(SimComms::BestChannel);
        push(radio, SimCommunicator::sealBlock(block));
        QVERIFY(settled());
        addSettingsPages();
        addTabPages();
        addDeviceWindows();
        addPropertyViews();
    }

    void cleanupTestCase()
    {
        FileChooser::clearHandler();
        m_session.reset();
        m_boxes.reset();
    }

    void everyControlKeepsTheUsersEdit_data()
    {
        QTest::addColumn<int>("index");
        // CTest runs the sweep in shards of a process each (KORVEL_SHARD "index/count"): a new
        // surface joins one without a change to the build; without it every surface runs.
        const QStringList shard = qEnvironmentVariable("KORVEL_SHARD").split('/');
        const int shardIndex = shard.size() == 2 ? shard.at(0).toInt() : 0;
        const int shardCount = shard.size() == 2 ? qMax(1, shard.at(1).toInt()) : 1;
        const QString only = qEnvironmentVariable("KORVEL_SWEEP_ONLY");
        const QVector<int> shards = shardsOf(m_surfaces, shardCount);
        for (int index = 0; index < m_surfaces.size(); ++index)
            if (shards.at(index) == shardIndex &&
                (only.isEmpty() || m_surfaces.at(index).name.contains(only)))
                QTest::addRow("%s", qPrintable(m_surfaces.at(index).name)) << index;
    }

    void everyControlKeepsTheUsersEdit()
    {
        QFETCH(int, index);
        m_faults.clear();
        QElapsedTimer took;
        took.start();
        sweep(m_surfaces.at(index));
        qInfo().noquote() << QStringLiteral("%1 and all it opens: %2 ms")
                                 .arg(m_surfaces.at(index).name)
                                 .arg(took.elapsed())
                          << costs();
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestControlSweep)
#include "test_control_sweep.moc"
