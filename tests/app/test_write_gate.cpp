#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "app/WriteGate.h"
#include "journal/AssertLogView.h"
#include "link/ChangeCommands.h"
#include "link/Protocol.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/SimPinDialog.h"
#include "pages/radio/CountersDialog.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantPropertyManager.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimComms.h"
#include "sim/SimCommunicator.h"
#include "sim/SimPartitions.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <memory>

// Every road that changes the device, found in the widget trees of the partition pages, the
// device windows, the property view and the debug journal, and the program's own writes, taken
// while the device's partition is closed for configuration (closed while the road is open, or
// before it opens) and by a user who may not edit. A road the user can take writes nothing and is
// not refused; a road taken past its greyed control (its signal sent as if it were enabled) writes
// nothing and is told once; a window greys its editing controls while it may not write. A new
// button, action or window joins the sweep without a change here.
namespace {
constexpr int Timeout = 60000;
constexpr int SensorRecordPartitionAt = 96;
// The page rows close the leak detector's partition; the door's stays open, and its moves
// into the closed one are roads too. Partition 1 would close the enrolment of All devices.
constexpr quint16 LeakId = 3; // a leak detector in partition 2
constexpr quint16 DoorId = 0; // a magnetic contact in partition 1
constexpr int LeakPartition = 2;
constexpr int DoorPartition = 1;
// The executive devices are closed by arming another partition; the relay is one of them.
constexpr int ExecutiveSlot = 0;
constexpr quint16 RelayId = 11;
// The radio block: best-channel mode and the best channel in it.
constexpr int BestModeAt = 54;
constexpr int BestChannelAt = 55;

enum class Surface
{
    PartitionPages,
    DeviceWindows,
    PropertyView,
    DebugJournal,
    OwnWrites,    // what the program writes on its own, for no road of the user's
    SimPinWindow, // a new PIN for the SIM card, which the GSM block then keeps
};

enum class Closure
{
    WhileOpen, // the partition closes while the road is open
    Before,    // the partition is closed before the road opens
    NoRights,  // a user who may not edit, every partition open
};

// Commands addressed to one radio device by its identifier.
bool isDeviceCommand(quint8 operation)
{
    switch (operation) {
    case _MenuConfigSetRetranslator:
    case _MenuConfigWriteSensor:
    case _MenuConfigWriteSensorForced:
    case _MenuConfigDeleteSensor:
    case _MenuDataSensorCommand16A:
    case _MenuDataSensorCommand16B:
    case _MenuDataSensorCommand8:
    case _MenuDataSensorCommand:
        return true;
    default:
        return false;
    }
}

quint16 identifierOf(const QByteArray &command)
{
    return command.size() >= 3 ? qFromLittleEndian<quint16>(command.constData() + 1) : 0;
}

// A button whose only road is to leave its window.
bool isCloser(const QAbstractButton *button)
{
    if (auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget()))
        return box->buttonRole(const_cast<QAbstractButton *>(button)) ==
               QDialogButtonBox::RejectRole;
    const QString name = button->objectName();
    return name == QLatin1String("pbClose") || name == QLatin1String("pbCancel");
}

// Controls of the window itself (not of a popup it owns, nor a tab bar's scroll arrows).
bool isOwnControl(const QWidget *control, const QWidget *window)
{
    return control->window() == window && control->isVisibleTo(window) &&
           !qobject_cast<QTabBar *>(control->parentWidget());
}

// What the user edits or presses in a window: what must grey out while it may not write.
QList<QWidget *> editingControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!isOwnControl(control, window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (!isCloser(button))
                controls << control;
        } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
            if (!line->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(line->parentWidget()) &&
                !qobject_cast<QComboBox *>(line->parentWidget()))
                controls << control;
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control)) {
            if (!spin->isReadOnly())
                controls << control;
        } else if (qobject_cast<QComboBox *>(control) ||
                   qobject_cast<QAbstractItemView *>(control) ||
                   (qobject_cast<QAbstractSlider *>(control) &&
                    !qobject_cast<QScrollBar *>(control))) {
            controls << control;
        }
    }
    return controls;
}

// The buttons of a window that act, in the order of its tree: each is a road. Check boxes
// and radio buttons only edit what a button then writes; a closer only leaves.
QList<QAbstractButton *> roadsOf(QWidget *window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (isOwnControl(button, window) && !isCloser(button) &&
            (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
            buttons << button;
    return buttons;
}

QString described(const QObject *control)
{
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    else if (auto *action = qobject_cast<const QAction *>(control))
        text = action->text();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(control->objectName(), text, QLatin1String(control->metaObject()->className()));
}

// The user's press, or, for a greyed button, its signal sent as if it were enabled.
bool press(QAbstractButton *button)
{
    if (button->isEnabled()) {
        button->click();
        return true;
    }
    const bool checked = button->isCheckable() ? !button->isChecked() : false;
    emit button->pressed();
    emit button->released();
    emit button->clicked(checked);
    return false;
}
} // namespace

Q_DECLARE_METATYPE(Surface)
Q_DECLARE_METATYPE(Closure)

class TestWriteGate : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> m_boxes;
    std::unique_ptr<RadioSession> m_session;
    Surface m_surface = Surface::PartitionPages;
    Closure m_closure = Closure::WhileOpen;
    // The executive devices are the closed partition: arming another one closes them.
    bool m_executive = false;
    // The partition a partition road closes, -1 for a user who may not edit.
    int m_closed = -1;
    int m_keptBack = 0;
    int m_roads = 0;
    QStringList m_failures;
    QTimer m_modalWatch;
    // The part of a road that runs in the modal window it opened.
    std::function<void(QWidget *)> m_inModal;
    QPointer<QWidget> m_modalSeen;
    // The window a run of roads walks while it stays open, and whether the user opened it.
    QPointer<QWidget> m_walked;
    bool m_walkedOffered = true;

    Overmind *overmind() { return m_session->overmind(); }
    PartitionModel *model() { return overmind()->partitionModel(); }
    SimCommunicator &device() { return m_session->device(); }

    void fail(const QString &text)
    {
        if (!m_failures.contains(text))
            m_failures << text;
    }

    // ---- partitions ----

    bool isClosed(int partition)
    {
        Partition *slot = model()->partition(partition);
        return slot && !slot->isConfigurable();
    }

    // The partition a keypad arms to close this one.
    int armedFor(int partition) const
    {
        return m_executive && partition == ExecutiveSlot ? LeakPartition : partition;
    }

    // Arms the partition as a keypad would; the program hears of it from the device.
    bool closePartition(int partition)
    {
        if (partition < 0 || isClosed(partition))
            return true;
        SimPartitions::of(device())->armFromKeypad(armedFor(partition), true);
        return QTest::qWaitFor([&] { return isClosed(partition); }, Timeout);
    }

    bool openPartition(int partition)
    {
        if (partition < 0 || !isClosed(partition))
            return true;
        SimPartitions::of(device())->armFromKeypad(armedFor(partition), false);
        return QTest::qWaitFor([&] { return !isClosed(partition); }, Timeout);
    }

    // The partition the simulated device holds the radio device in.
    int heldPartition(quint16 id)
    {
        const QByteArray block = device().record(0x24, id);
        return block.size() > SensorRecordPartitionAt ? quint8(block.at(SensorRecordPartitionAt))
                                                      : -1;
    }

    int partitionOf(const Sensor::SPtr &sensor)
    {
        if (sensor == model()->loop() || qobject_cast<LocalOut *>(sensor.get()))
            return sensor->partition();
        return heldPartition(sensor->id());
    }

    // ---- what reached the device ----

    // A command the closed partition or the user's rights should have kept from the device.
    bool isForbidden(const QByteArray &command)
    {
        if (command.size() < 3)
            return false;
        const quint8 operation = quint8(command.at(0));
        if (m_closed < 0)
            return ChangeCommands::contains(operation);
        const quint16 id = identifierOf(command);
        const QByteArray payload = command.mid(3);
        if (isDeviceCommand(operation)) {
            if (heldPartition(id) == m_closed)
                return true;
            return (operation == _MenuConfigWriteSensor ||
                    operation == _MenuConfigWriteSensorForced) &&
                   payload.size() > SensorRecordPartitionAt &&
                   quint8(payload.at(SensorRecordPartitionAt)) == m_closed;
        }
        switch (operation) {
        case _MenuConfigWritePartition:
            return id == m_closed;
        case _MenuConfigResetSettings:
            return id == ResetPartition && payload.size() >= 2 &&
                   qFromLittleEndian<quint16>(payload.constData()) == m_closed;
        case _MenuConfigWriteLoop:
            return model()->loop() && model()->loop()->partition() == m_closed;
        case _MenuConfigWriteOutput:
            return model()->localOut(id) && model()->localOut(id)->partition() == m_closed;
        case _MenuConfigEnableSensorAdding:
            // The enrolment's new devices would join the closed partition; a stop only stops.
            return id == 1 && enrolmentTarget() == m_closed;
        case _MenuConfigWriteWireless:
            // A settings block, locked while a partition is armed.
            return !overmind()->isSettingsUnlocked();
        case _SimControlStatus:
            // A new PIN on the card, which the locked GSM block could not follow.
            return !overmind()->isSettingsUnlocked() && !payload.isEmpty() &&
                   (quint8(payload.at(0)) == SimSetNewPin ||
                    quint8(payload.at(0)) == SimUnlockWithPuk);
        default:
            return false;
        }
    }

    // The partition the simulated device puts new radio devices into: All devices' own slot
    // names partition 1.
    int enrolmentTarget()
    {
        const int target = SimPartitions::of(device())->target();
        return target < model()->partitionCount() ? target : 1;
    }

    QStringList forbiddenCommands()
    {
        QStringList found;
        for (const QByteArray &command : device().commands())
            if (isForbidden(command))
                found << QString::fromLatin1(command.left(3).toHex());
        return found;
    }

    // The text a refusal must give: the rights, or the closed partition by its name.
    bool explainsWhy(const QString &text)
    {
        if (m_closed < 0)
            return text == Protocol::firmwareUpdateErrorString(Protocol::noEditRights);
        // The SIM card's PIN answers to the settings lock, not to one partition.
        if (m_surface == Surface::SimPinWindow)
            return text == WriteGate::settingsRefusal();
        Partition *slot = model()->partition(m_closed);
        return slot && text.contains(slot->jsonKey());
    }

    // ---- roads ----

    // Takes one road and checks what came of it. `take` answers whether the user could take
    // it (its control enabled) or it was forced past a greyed control.
    void road(const QString &name, const std::function<bool()> &take)
    {
        ++m_roads;
        const int kept = m_keptBack;
        const int seen = m_boxes->seen.size();
        device().clearCommands();
        const bool offered = take();
        closeStrayWindows();
        if (!m_session->settle()) {
            fail(QStringLiteral("%1: the device stopped answering").arg(name));
            return;
        }
        // Enrolment is no write of a partition's devices, but its new devices would be.
        if (SimPartitions::of(device())->isEnrolling()) {
            overmind()->protocol()->enableConfig(false);
            if (!QTest::qWaitFor([this] { return !SimPartitions::of(device())->isEnrolling(); },
                                 Timeout))
                fail(QStringLiteral("%1: the enrolment did not end").arg(name));
        }
        const QStringList written = forbiddenCommands();
        const int keptNow = m_keptBack - kept;
        QStringList told;
        for (int i = seen; i < m_boxes->seen.size(); ++i)
            if (m_boxes->seen.at(i).kind == QLatin1String("warning"))
                told << m_boxes->seen.at(i).text;
        if (!written.isEmpty())
            fail(QStringLiteral("%1 wrote %2").arg(name, written.join(' ')));
        if (offered && (keptNow > 0 || !told.isEmpty()))
            fail(QStringLiteral("%1 is offered, yet refused: %2").arg(name, told.join(" | ")));
        if (keptNow > 0 && told.size() != 1)
            fail(QStringLiteral("%1 was refused and told %2 times").arg(name).arg(told.size()));
        if (told.size() > 1)
            fail(QStringLiteral("%1 told %2 times: %3")
                     .arg(name)
                     .arg(told.size())
                     .arg(told.join(" | ")));
        for (const QString &text : qAsConst(told))
            if (!explainsWhy(text))
                fail(QStringLiteral("%1 told \"%2\"").arg(name, text));
    }

    // Everything a road left open goes, so that the next one starts alike.
    void closeStrayWindows()
    {
        for (int round = 0; round < 3; ++round) {
            bool closed = false;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (!window->isVisible() || window == m_session->window() || window == m_walked ||
                    qobject_cast<QMenu *>(window))
                    continue;
                window->close();
                closed = true;
            }
            if (!closed)
                break;
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QPointer<QWidget>> visibleWindows()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != m_session->window() &&
                !qobject_cast<QMenu *>(window))
                windows << window;
        return windows;
    }

    // A window that may not write shows no editing control enabled.
    void checkGreyed(QWidget *window, const QString &name)
    {
        QStringList enabled;
        for (QWidget *control : editingControls(window))
            if (control->isEnabled())
                enabled << described(control);
        if (!enabled.isEmpty())
            fail(QStringLiteral("%1 keeps enabled: %2").arg(name, enabled.join(", ")));
    }

    // A window just opened: the partition closes (while open) and the window must grey; it
    // opens again for a moment, and what the window offered comes back.
    void windowOpened(QWidget *window, int partition, const QString &name)
    {
        if (m_closure != Closure::WhileOpen) {
            checkGreyed(window, name);
            return;
        }
        QList<QPointer<QWidget>> offered;
        for (QWidget *control : editingControls(window))
            if (control->isEnabled())
                offered << control;
        if (!closePartition(partition))
            fail(QStringLiteral("%1: the partition did not close").arg(name));
        QCoreApplication::processEvents();
        checkGreyed(window, name);
        if (!openPartition(partition))
            fail(QStringLiteral("%1: the partition did not open").arg(name));
        QCoreApplication::processEvents();
        QStringList lost;
        for (const QPointer<QWidget> &control : qAsConst(offered))
            if (control && !control->isEnabled())
                lost << described(control);
        if (!lost.isEmpty())
            fail(QStringLiteral("%1 does not give back: %2").arg(name, lost.join(", ")));
        closePartition(partition);
        QCoreApplication::processEvents();
    }

    // Takes road `index` of the window; `count` receives the number of its roads.
    static bool takeWindowRoad(QWidget *window, int index, int *count)
    {
        const QList<QAbstractButton *> buttons = roadsOf(window);
        *count = buttons.size();
        QAbstractButton *button = buttons.value(index);
        return button && press(button);
    }

    // Road `index` of the window `open` opens: the window open already is walked on, a new
    // one is opened (a modal one takes its road inside). Returns whether the user could take
    // the road; `count` receives the window's number of roads, -1 when no window opened.
    bool windowRoad(const std::function<bool()> &open, int partition, int index, int *count,
                    const QString &name)
    {
        *count = -1;
        if (!m_walked) {
            bool modalOffered = true;
            bool modal = false;
            m_inModal = [&](QWidget *window) {
                modal = true;
                windowOpened(window, partition, name);
                modalOffered = takeWindowRoad(window, index, count);
                if (window->isVisible())
                    window->close();
            };
            const QList<QPointer<QWidget>> before = visibleWindows();
            const bool opener = open();
            m_inModal = nullptr;
            if (modal)
                return opener && modalOffered;
            QCoreApplication::processEvents();
            for (const QPointer<QWidget> &window : visibleWindows())
                if (!before.contains(window))
                    m_walked = window;
            if (!m_walked)
                return opener;
            m_walkedOffered = opener;
            windowOpened(m_walked, partition, name);
        }
        // A window forced open offers none of its roads.
        return takeWindowRoad(m_walked, index, count) && m_walkedOffered;
    }

    // A counter dialog offers itself to the test hook instead of running: the road is taken
    // in it as the user would, and its end is the hook's answer (1 accepts).
    int answerDialog()
    {
        CountersDialog *dialog = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *counters = qobject_cast<CountersDialog *>(window))
                dialog = counters;
        if (!dialog || !m_inModal)
            return 0;
        const auto inModal = m_inModal;
        m_inModal = nullptr;
        inModal(dialog);
        return dialog->result() == QDialog::Accepted ? 1 : 0;
    }

    void watchModalWindows()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QMessageBox *>(dialog) || dialog == m_modalSeen)
            return;
        m_modalSeen = dialog;
        if (m_inModal) {
            const auto inModal = m_inModal;
            m_inModal = nullptr;
            inModal(dialog);
        }
        if (dialog && dialog->isVisible())
            dialog->reject();
    }

    // ---- the partition pages ----

    // The page on the devices tab, shown again only when a road left another one there.
    PartitionWidget *shown(int pageIndex)
    {
        PartitionWidget *page = m_session->page(pageIndex);
        if (page && page->isVisible() &&
            m_session->ui()->twMain->currentWidget() == m_session->ui()->tabPartitions)
            return page;
        return m_session->showPage(pageIndex);
    }

    // The page with the device alone selected, as a click on its card leaves it.
    PartitionWidget *shownWith(int pageIndex, const Sensor::SPtr &sensor)
    {
        PartitionWidget *page = shown(pageIndex);
        const QModelIndex row = page->sensorModel()->indexOf(sensor.get());
        QItemSelectionModel *selection = page->sensorView()->selectionModel();
        if (selection->selectedIndexes() != QModelIndexList{row}) {
            selection->select(row, QItemSelectionModel::ClearAndSelect);
            page->sensorView()->setCurrentIndex(row);
        }
        return page;
    }

    // Opens the road's page with the device selected, the partition closed before or after.
    PartitionWidget *setUpPage(int pageIndex, quint16 id)
    {
        if (m_closure == Closure::Before)
            closePartition(m_closed);
        PartitionWidget *page = shownWith(pageIndex, model()->sensor(id));
        if (m_closure == Closure::WhileOpen)
            closePartition(m_closed);
        QCoreApplication::processEvents();
        return page;
    }

    void restore()
    {
        m_walked = nullptr;
        closeStrayWindows();
        if (m_closed >= 0 && !openPartition(m_closed))
            fail(QStringLiteral("the partition did not open again"));
    }

    // The page's own push buttons; the property view is a sweep of its own.
    static QList<QAbstractButton *> pageButtons(PartitionWidget *page)
    {
        QList<QAbstractButton *> buttons;
        for (QPushButton *button : page->findChildren<QPushButton *>())
            if (button->isVisibleTo(page) && !page->propertiesView()->isAncestorOf(button))
                buttons << button;
        return buttons;
    }

    QList<QAction *> moveActions(PartitionWidget *page)
    {
        return page->moveMenu() ? page->moveMenu()->actions() : QList<QAction *>();
    }

    bool moveOffered(PartitionWidget *page, QAction *action)
    {
        page->listViewContextMenuRequested(QPoint(5, 5));
        const bool menu = page->contextMenu()->actions().contains(page->moveMenu()->menuAction());
        page->contextMenu()->close();
        page->refreshMoveActions();
        return menu && action->isEnabled() && page->sensorView()->isEnabled();
    }

    std::unique_ptr<QMimeData> dragged(PartitionWidget *page)
    {
        return std::unique_ptr<QMimeData>(
            page->sensorModel()->mimeData(page->sensorView()->selectionModel()->selectedIndexes()));
    }

    // Every road of a page with the device selected: its buttons, its moves, its drops; or,
    // for `intoClosed`, only the moves and drops into the closed partition.
    void pageRoads(int pageIndex, quint16 id, bool intoClosed)
    {
        PartitionWidget *page = setUpPage(pageIndex, id);
        const QString where = QStringLiteral("page %1, device %2").arg(pageIndex).arg(id);
        const int buttons = intoClosed ? 0 : pageButtons(page).size();
        restore();
        for (int index = 0; index < buttons; ++index) {
            road(QStringLiteral("%1: button %2").arg(where).arg(index), [&] {
                QAbstractButton *button = pageButtons(setUpPage(pageIndex, id)).value(index);
                return button && press(button);
            });
            restore();
        }
        const int actions = moveActions(page).size();
        for (int index = 0; index < actions; ++index) {
            const int target = moveActions(page).at(index)->property("part_id").toInt();
            if (intoClosed && target != m_closed)
                continue;
            road(QStringLiteral("%1: move to %2").arg(where).arg(target), [&] {
                PartitionWidget *shown = setUpPage(pageIndex, id);
                QAction *action = moveActions(shown).value(index);
                if (moveOffered(shown, action)) {
                    action->trigger();
                    return true;
                }
                emit action->triggered(false);
                return false;
            });
            restore();
        }
        for (QWidget *other : m_session->window()->partitionPages()) {
            auto *targetPage = qobject_cast<PartitionWidget *>(other);
            if (!targetPage || !targetPage->button() || !targetPage->partition())
                continue;
            const int target = targetPage->partition()->index();
            if (intoClosed && target != m_closed)
                continue;
            road(QStringLiteral("%1: drop onto %2").arg(where).arg(target), [&] {
                PartitionWidget *shown = setUpPage(pageIndex, id);
                const std::unique_ptr<QMimeData> payload = dragged(shown);
                PartitionCommandLinkButton *button = targetPage->button();
                const bool offered = shown->sensorView()->isEnabled() &&
                                     shown->sensorView()->dragEnabled() &&
                                     button->acceptsDragFrom(payload.get(), shown->sensorView());
                button->dropDevices(payload.get());
                return offered;
            });
            restore();
        }
    }

    int questionsAsked()
    {
        int asked = 0;
        for (const ModalAnswerer::Request &request : m_boxes->seen)
            asked += request.kind == QLatin1String("question") ? 1 : 0;
        return asked;
    }

    // The page is left holding an edit its partition, closed meanwhile, cannot take: the user
    // is told why, is not offered a save, and the form comes back to what the device holds.
    void leaveRoads(int pageIndex)
    {
        const struct
        {
            const char *name;
            const char *field;
        } edits[] = {{"a typed name", "leName"}, {"a flag changed", "cbAutoTakeFromAlarm"}};
        for (const auto &edit : edits) {
            const QString name = QStringLiteral("page %1: leaving with %2")
                                     .arg(pageIndex)
                                     .arg(QLatin1String(edit.name));
            road(name, [&] {
                PartitionWidget *page = shown(pageIndex);
                QWidget *field = page->findChild<QWidget *>(QLatin1String(edit.field));
                if (auto *line = qobject_cast<QLineEdit *>(field)) {
                    QApplication::setActiveWindow(line->window());
                    line->setFocus();
                    line->selectAll();
                    QTest::keyClicks(line, QStringLiteral("Left"));
                } else if (auto *box = qobject_cast<QAbstractButton *>(field)) {
                    box->click();
                }
                closePartition(m_closed);
                QCoreApplication::processEvents();
                const int asked = questionsAsked();
                page->confirmLeave();
                if (questionsAsked() != asked)
                    fail(QStringLiteral("%1 offers a save that cannot be made").arg(name));
                auto *alarm = page->findChild<QAbstractButton *>("cbAutoTakeFromAlarm");
                if (alarm->isChecked() != page->partition()->autoTakeFromAlarm() ||
                    page->findChild<QLineEdit *>("leName")->text() == QLatin1String("Left"))
                    fail(QStringLiteral("%1 keeps the edit it did not save").arg(name));
                return false;
            });
            restore();
        }
    }

    void sweepPartitionPages()
    {
        if (m_executive) {
            m_closed = ExecutiveSlot;
            pageRoads(ExecutiveSlot, RelayId, false);
            pageRoads(-1, RelayId, false);
            return;
        }
        m_closed = m_closure == Closure::NoRights ? -1 : LeakPartition;
        pageRoads(LeakPartition, LeakId, false);
        pageRoads(-1, LeakId, false);
        pageRoads(DoorPartition, DoorId, m_closure != Closure::NoRights);
        if (m_closure == Closure::WhileOpen)
            leaveRoads(LeakPartition);
    }

    // ---- the device windows and the property view ----

    // One radio device of every type the simulator offers, the loop and both outputs.
    QList<Sensor::SPtr> devicesOfEveryType()
    {
        QList<Sensor::SPtr> devices;
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            const Sensor::SPtr sensor = model()->sensor(known.id);
            if (sensor && !types.contains(known.type)) {
                types.insert(known.type);
                devices << sensor;
            }
        }
        devices << model()->loop();
        for (int index = 0; index < 2; ++index)
            devices << model()->localOut(index);
        if (m_executive)
            devices.erase(std::remove_if(devices.begin(), devices.end(),
                                         [this](const Sensor::SPtr &sensor) {
                                             return partitionOf(sensor) != ExecutiveSlot;
                                         }),
                          devices.end());
        return devices;
    }

    PartitionWidget *pageShowing(const Sensor::SPtr &sensor)
    {
        for (QWidget *widget : m_session->window()->partitionPages()) {
            auto *page = qobject_cast<PartitionWidget *>(widget);
            if (page && page->partition() && !page->partition()->isAggregate() &&
                page->sensorModel()->indexOf(sensor.get()).isValid())
                return page;
        }
        return m_session->page(-1);
    }

    int pageIndexOf(PartitionWidget *page)
    {
        return page && page->partition() && !page->partition()->isAggregate()
                   ? page->partition()->index()
                   : -1;
    }

    SensorPropertiesWidget *viewShowing(const Sensor::SPtr &sensor)
    {
        PartitionWidget *page = shownWith(pageIndexOf(pageShowing(sensor)), sensor);
        SensorPropertiesWidget *view = page->propertiesView();
        if (!QTest::qWaitFor([&] { return view->sensor() == sensor; }, Timeout))
            fail(QStringLiteral("%1 is not shown in the property view").arg(sensor->displayName()));
        return view;
    }

    // The rows of the view: every property below its groups.
    static void collectRows(QtProperty *property, QList<QtProperty *> &rows)
    {
        if (property->subProperties().isEmpty())
            rows << property;
        for (QtProperty *child : property->subProperties())
            collectRows(child, rows);
    }

    QList<QtProperty *> rowsOf(SensorPropertiesWidget *view)
    {
        QList<QtProperty *> rows;
        for (QtProperty *top : view->browser()->properties())
            collectRows(top, rows);
        return rows;
    }

    static bool isAction(QtProperty *row)
    {
        return qobject_cast<ButtonPropertyManager *>(row->propertyManager());
    }

    // The places of the device's action rows; showing another device frees the rows.
    QList<int> actionRows(const Sensor::SPtr &sensor)
    {
        QList<int> actions;
        const QList<QtProperty *> rows = rowsOf(viewShowing(sensor));
        for (int index = 0; index < rows.size(); ++index)
            if (isAction(rows.at(index)))
                actions << index;
        return actions;
    }

    // A row as the user knows it: its caption and its place.
    QString rowName(const Sensor::SPtr &sensor, int index)
    {
        QtProperty *row = rowsOf(viewShowing(sensor)).value(index);
        return QStringLiteral("%1: row %2 \"%3\"")
            .arg(sensor->displayName())
            .arg(index)
            .arg(row ? row->propertyName() : QString());
    }

    // Whether the user can reach the row: the row and the view that shows it are enabled.
    static bool isOffered(SensorPropertiesWidget *view, QtProperty *row)
    {
        return row->isEnabled() && view->isEnabled();
    }

    // Presses an action row: the user's press when it is offered, its signal otherwise.
    static bool pressRow(SensorPropertiesWidget *view, QtProperty *row)
    {
        const bool offered = isOffered(view, row);
        auto *manager = qobject_cast<ButtonPropertyManager *>(row->propertyManager());
        emit manager->buttonIsClicked(row);
        return offered;
    }

    // Changes a value row by one step, as an editor would; true when it could be changed.
    static bool editRow(QtProperty *row)
    {
        const bool offered = true;
        if (auto *variants = qobject_cast<QtVariantPropertyManager *>(row->propertyManager())) {
            const QVariant value = variants->value(row);
            switch (value.userType()) {
            case QMetaType::Bool:
                variants->setValue(row, !value.toBool());
                break;
            case QMetaType::Int:
                variants->setValue(row, value.toInt() + 1);
                break;
            case QMetaType::Double:
                variants->setValue(row, value.toDouble() + 1.0);
                break;
            case QMetaType::QString:
                variants->setValue(row, value.toString() + QLatin1Char('1'));
                break;
            default:
                return offered;
            }
        } else if (auto *enums = qobject_cast<QtEnumPropertyManager *>(row->propertyManager())) {
            const int count = enums->enumNames(row).size();
            if (count > 1)
                enums->setValue(row, (enums->value(row) + 1) % count);
        }
        return offered;
    }

    // The action rows that open a window, found with the partition closed (or by the user
    // who may not edit): each press either opens one, greyed, or is a command kept back.
    QList<int> windowActions(const Sensor::SPtr &sensor, int partition)
    {
        QList<int> found;
        const QList<int> actions = actionRows(sensor);
        closePartition(m_closed >= 0 ? partition : -1);
        for (int index : actions) {
            int count = -1;
            const QString name = rowName(sensor, index);
            road(name, [&] {
                SensorPropertiesWidget *view = viewShowing(sensor);
                QtProperty *row = rowsOf(view).value(index);
                if (!row || !isAction(row))
                    return false;
                return windowRoad([view, row] { return pressRow(view, row); }, partition, -1,
                                  &count, name);
            });
            if (count >= 0)
                found << index;
            m_walked = nullptr;
            closeStrayWindows();
        }
        restore();
        return found;
    }

    void sweepDeviceWindows()
    {
        for (const Sensor::SPtr &sensor : devicesOfEveryType()) {
            const int partition = partitionOf(sensor);
            m_closed = m_closure == Closure::NoRights ? -1 : partition;
            const QString name = sensor->displayName();
            // The card's window, then every window an action of the property view opens.
            QList<std::pair<QString, std::function<bool()>>> openers;
            openers.append({QStringLiteral("%1: card").arg(name), [this, sensor] {
                                PartitionWidget *page = shown(pageIndexOf(pageShowing(sensor)));

                                RadioSession::openCard(page->sensorView(),
                                                       page->sensorModel()->indexOf(sensor.get()));

                                return true;
                            }});
            for (int row : windowActions(sensor, partition))
                openers.append({rowName(sensor, row), [this, sensor, row] {
                                    SensorPropertiesWidget *view = viewShowing(sensor);
                                    QtProperty *action = rowsOf(view).value(row);
                                    return action && pressRow(view, action);
                                }});
            // A window that stays open after a road is walked on; one that closed opens again.
            for (const auto &opener : qAsConst(openers)) {
                int count = 1;
                for (int index = 0; index < count; ++index) {
                    const QString roadName =
                        QStringLiteral("%1 window, road %2").arg(opener.first).arg(index);
                    int found = -1;
                    road(roadName, [&] {
                        if (!m_walked && m_closure == Closure::Before)
                            closePartition(partition);
                        else if (!m_walked)
                            openPartition(partition);
                        return windowRoad(opener.second, partition, index, &found, roadName);
                    });
                    count = found;
                }
                restore();
            }
        }
    }

    // Every value row edited at once, then each action row: a window an action opens
    // belongs to the device windows' sweep and is left.
    void sweepPropertyView()
    {
        for (const Sensor::SPtr &sensor : devicesOfEveryType()) {
            const int partition = partitionOf(sensor);
            m_closed = m_closure == Closure::NoRights ? -1 : partition;
            const QList<int> actions = actionRows(sensor);
            const auto shownClosed = [&] {
                if (m_closure == Closure::Before)
                    closePartition(partition);
                SensorPropertiesWidget *view = viewShowing(sensor);
                if (m_closure == Closure::WhileOpen)
                    closePartition(partition);
                QCoreApplication::processEvents();
                return view;
            };
            // The rows the user can edit, then those edited past their grey.
            for (const bool enabled : {true, false}) {
                road(QStringLiteral("%1: %2 values")
                         .arg(sensor->displayName(), enabled ? "enabled" : "greyed"),
                     [&] {
                         SensorPropertiesWidget *view = shownClosed();
                         bool edited = false;
                         for (QtProperty *row : rowsOf(view))
                             if (!isAction(row) && isOffered(view, row) == enabled)
                                 edited = editRow(row) || edited;
                         view->commitPending();
                         return enabled && edited;
                     });
                restore();
            }
            for (int index : qAsConst(actions)) {
                road(rowName(sensor, index), [&] {
                    SensorPropertiesWidget *view = shownClosed();
                    QtProperty *row = rowsOf(view).value(index);
                    return row && pressRow(view, row);
                });
                restore();
            }
        }
    }

    void sweepDebugJournal()
    {
        // Only the rights hold the journal's commands: no partition a sweep before closed.
        m_closed = -1;
        overmind()->setDebugMode(true);
        m_session->window()->setDebugHidden(false);
        QWidget *journal = m_session->ui()->assertLogView;
        m_session->ui()->twMain->setCurrentWidget(m_session->ui()->tabDebug);
        for (QAbstractButton *button : journal->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(journal))
                road(QStringLiteral("debug journal: %1").arg(described(button)),
                     [button] { return press(button); });
    }

    // ---- the program's own writes ----

    // The device holds the best-channel mode yet works on another channel: the program writes
    // the radio block again on its own to move it. While the settings are locked the write
    // waits, telling nobody, and goes once, as soon as they open.
    void sweepOwnWrites()
    {
        m_closed = ExecutiveSlot;
        QByteArray block = device().record(_MenuConfigReadWireless, 0);
        block[BestModeAt] = 1;
        block[BestChannelAt] = 2;
        block = SimCommunicator::sealBlock(block);
        device().setRecord(_MenuConfigReadWireless, 0, block);
        SimComms::of(device())->holdRadioChannel(0);
        road(QStringLiteral("best channel, the settings locked"), [&] {
            closePartition(m_closed);
            // As at the end of a channel search: the block, then the status read after it.
            device().send(SimCommunicator::message(_MenuConfigReadWireless, 0, block));
            if (!QTest::qWaitFor(
                    [this] { return !device().commandsOf(_MenuDataReadWirelessStatus).isEmpty(); },
                    Timeout))
                fail(QStringLiteral("the radio status was not read after the block"));
            return true;
        });
        ++m_roads;
        const int seen = m_boxes->seen.size();
        restore();
        if (!QTest::qWaitFor(
                [this] { return !device().commandsOf(_MenuConfigWriteWireless).isEmpty(); },
                Timeout))
            fail(QStringLiteral("the best channel was not written once the settings opened"));
        if (!m_session->settle())
            fail(QStringLiteral("best channel: the device stopped answering"));
        const int writes = device().commandsOf(_MenuConfigWriteWireless).size();
        if (writes != 1)
            fail(QStringLiteral("the best channel was written %1 times once the settings opened")
                     .arg(writes));
        if (m_boxes->seen.size() != seen)
            fail(QStringLiteral("the best channel written once the settings opened told \"%1\"")
                     .arg(m_boxes->seen.last().text));
    }

    // ---- the SIM card's PIN window ----

    // The window opened by `open`, its codes typed (field, text), Send pressed: the card would
    // take the new PIN while the locked GSM block keeps the old one.
    void simPinRoad(const QString &name, const std::function<void(SimPinDialog *)> &open,
                    const QList<QPair<QString, QString>> &typed, const char *send)
    {
        SimPinDialog *dialog = m_session->ui()->gsmSettingsWidget->pinDialog();
        // The window is walked here, not rejected by the modal watch.
        m_modalSeen = dialog;
        road(name, [&] {
            if (m_closure == Closure::Before)
                closePartition(m_closed);
            open(dialog);
            if (!dialog->isVisible())
                fail(QStringLiteral("%1: the window did not open").arg(name));
            for (const auto &code : typed)
                if (auto *field = dialog->findChild<QLineEdit *>(code.first))
                    QTest::keyClicks(field, code.second);
            if (m_closure == Closure::WhileOpen)
                closePartition(m_closed);
            QCoreApplication::processEvents();
            return press(dialog->findChild<QPushButton *>(QLatin1String(send)));
        });
        restore();
    }

    void sweepSimPinWindow()
    {
        m_closed = ExecutiveSlot;
        GSMSettingsWidget *page = m_session->ui()->gsmSettingsWidget;
        const QString pin = QStringLiteral("5678");
        simPinRoad(
            QStringLiteral("SIM PIN window: change PIN"),
            [page](SimPinDialog *) { page->changeSimPin(0); },
            {{QStringLiteral("leNewPinCodeSet"), pin}, {QStringLiteral("leNewPinCodeRepeat"), pin}},
            "pbSetNewPin");
        // The card asks for its PUK: the PUK and a new PIN.
        simPinRoad(
            QStringLiteral("SIM PIN window: PUK"),
            [](SimPinDialog *dialog) {
                s_SimcardStatus status{};
                status.event = 16;
                status.data[0] = quint8(GSMSettings::simIndex(0));
                status.data[2] = 3;
                if (dialog->showStatus(status))
                    dialog->show();
            },
            {{QStringLiteral("lePukCode"), QStringLiteral("12345678")},
             {QStringLiteral("leNewPinCode"), pin}},
            "pbSendPuk");
    }

private slots:
    void initTestCase()
    {
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        connect(&m_modalWatch, &QTimer::timeout, this, &TestWriteGate::watchModalWindows);
        m_modalWatch.start(20);
    }

    void cleanupTestCase()
    {
        m_modalWatch.stop();
        FileChooser::clearHandler();
    }

    void gateHoldsEveryRoad_data()
    {
        QTest::addColumn<Surface>("surface");
        QTest::addColumn<Closure>("closure");
        QTest::addColumn<bool>("executive");
        const struct
        {
            const char *name;
            Surface surface;
        } surfaces[] = {{"partition pages", Surface::PartitionPages},
                        {"device windows", Surface::DeviceWindows},
                        {"property view", Surface::PropertyView}};
        const struct
        {
            const char *name;
            Closure closure;
        } closures[] = {{"closed while open", Closure::WhileOpen},
                        {"closed before", Closure::Before},
                        {"no edit rights", Closure::NoRights}};
        for (const auto &surface : surfaces)
            for (const auto &closure : closures)
                QTest::addRow("%s, %s", surface.name, closure.name)
                    << surface.surface << closure.closure << false;
        // The executive devices close while any partition is armed, theirs never is.
        for (const auto &surface : surfaces)
            for (int i = 0; i < 2; ++i)
                QTest::addRow("%s, executive devices %s", surface.name, closures[i].name)
                    << surface.surface << closures[i].closure << true;
        // Only the executive devices' slot locks the settings.
        QTest::addRow("own writes, executive devices closed before")
            << Surface::OwnWrites << Closure::Before << true;
        // The settings lock holds a new PIN for the SIM card as it holds the GSM block.
        for (int i = 0; i < 2; ++i)
            QTest::addRow("SIM PIN window, executive devices %s", closures[i].name)
                << Surface::SimPinWindow << closures[i].closure << true;
        // The journal's commands are no partition's: only the rights hold them.
        QTest::addRow("debug journal, no edit rights")
            << Surface::DebugJournal << Closure::NoRights << false;
    }

    void gateHoldsEveryRoad()
    {
        QFETCH(Surface, surface);
        QFETCH(Closure, closure);
        QFETCH(bool, executive);
        m_surface = surface;
        m_closure = closure;
        m_executive = executive;
        m_failures.clear();
        m_roads = 0;
        m_boxes = std::make_unique<ModalRecorder>();
        m_boxes->reply = [this](const ModalAnswerer::Request &request) {
            if (request.kind == QLatin1String("question"))
                return int(QMessageBox::Yes);
            if (request.kind == QLatin1String("dialog"))
                return answerDialog();
            return int(QMessageBox::Ok);
        };
        m_session = std::make_unique<RadioSession>(true);
        // The session goes within the row, failed or not: it checks the texts it showed.
        const auto ended = qScopeGuard([this] {
            m_session.reset();
            m_boxes.reset();
        });
        if (closure == Closure::NoRights)
            device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 1, 1);
        if (executive)
            SimRadioConfiguration::installExecutiveDevicesOpen(device());
        QVERIFY(m_session->logInAndLoad());
        QCOMPARE(overmind()->canEdit(), closure != Closure::NoRights);
        QCOMPARE(isClosed(ExecutiveSlot), false);
        connect(overmind()->protocol(), &Protocol::changeRefused, this, [this] { ++m_keptBack; });

        switch (surface) {
        case Surface::PartitionPages:
            sweepPartitionPages();
            break;
        case Surface::DeviceWindows:
            sweepDeviceWindows();
            break;
        case Surface::PropertyView:
            sweepPropertyView();
            break;
        case Surface::DebugJournal:
            sweepDebugJournal();
            break;
        case Surface::OwnWrites:
            sweepOwnWrites();
            break;
        case Surface::SimPinWindow:
            sweepSimPinWindow();
            break;
        }
        closeStrayWindows();
        QVERIFY(overmind()->isLoggedIn());
        // A sweep that found no roads would prove nothing.
        QVERIFY2(m_roads > 1, qPrintable(QString::number(m_roads)));
        // Qt Test cuts a long message: every failure is printed whole first.
        for (const QString &failure : qAsConst(m_failures))
            qWarning().noquote() << failure;
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.value(0)));
    }
};

QTEST_MAIN(TestWriteGate)
#include "test_write_gate.moc"
