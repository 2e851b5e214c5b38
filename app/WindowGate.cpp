#include "app/WindowGate.h"

#include "app/BitfieldWidget.h"
#include "app/Overmind.h"
#include "app/WriteGate.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace {
// Set on a control while the gate, not its window, keeps it greyed.
const char heldProperty[] = "heldByWindowGate";

// The forms name the buttons that only leave them so; a dialog's button box gives the role.
bool onlyLeaves(const QAbstractButton *button)
{
    if (auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget()))
        return box->buttonRole(const_cast<QAbstractButton *>(button)) ==
               QDialogButtonBox::RejectRole;
    const QString name = button->objectName();
    return name == QLatin1String("pbClose") || name == QLatin1String("pbCancel");
}

// What the user edits or presses; a scroll bar or a read-only text only shows.
bool isControl(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
        qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
        qobject_cast<const QAbstractItemView *>(widget) ||
        qobject_cast<const BitfieldWidget *>(widget))
        return true;
    if (auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return !qobject_cast<const QScrollBar *>(slider);
    if (auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->isCheckable();
    return false;
}
} // namespace

void WindowGate::follow(QWidget *window, const Sensor::SPtr &device)
{
    if (window && device)
        new WindowGate(window, device);
}

WindowGate::WindowGate(QWidget *window, const Sensor::SPtr &device)
    : QObject(window), m_window(window), m_device(device)
{
    Overmind *overmind = Overmind::instance();
    // Any partition: the device may be moved while the window is open.
    if (PartitionModel *partitions = overmind ? overmind->partitionModel() : nullptr)
        for (int index = 0; index < partitions->partitionCount(); ++index)
            if (Partition *slot = partitions->partition(index))
                connect(slot, &Partition::statusUpdated, this, &WindowGate::refresh);
    if (overmind)
        connect(overmind, &Overmind::loginSuccessful, this, &WindowGate::refresh);
    connect(device.get(), &Sensor::dataUpdated, this, &WindowGate::refreshLater);
    connect(device.get(), &Sensor::tacticUpdated, this, &WindowGate::refreshLater);
    window->installEventFilter(this);
    refresh();
}

void WindowGate::refreshLater()
{
    if (m_refreshDue)
        return;
    m_refreshDue = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshDue = false;
        refresh();
    });
}

void WindowGate::collectControls(QWidget *parent, QList<QWidget *> &controls) const
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A window of its own (a pop-up) and a tab bar's scroll arrows are not the form's.
        if (!widget || widget->isWindow() || qobject_cast<QTabBar *>(parent))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && onlyLeaves(button))
            continue;
        if (isControl(widget))
            controls << widget;
        else
            collectControls(widget, controls);
    }
}

void WindowGate::refresh()
{
    if (!m_window)
        return;
    const Sensor::SPtr device = m_device.lock();
    const bool mayWrite = device && WriteGate::deviceRefusal(*device).isEmpty();
    if (mayWrite) {
        const QList<QPointer<QWidget>> held = m_held;
        m_held.clear();
        for (const QPointer<QWidget> &control : held)
            if (control)
                release(control);
        return;
    }
    QList<QWidget *> controls;
    collectControls(m_window, controls);
    for (QWidget *control : qAsConst(controls))
        hold(control);
}

// Greyed without touching the window's own wish, which Qt keeps in WA_ForceDisabled: a
// control the window disables or enables meanwhile comes back as the window left it.
void WindowGate::hold(QWidget *control)
{
    if (!control->property(heldProperty).toBool()) {
        control->setProperty(heldProperty, true);
        control->installEventFilter(this);
        m_held << control;
    }
    if (control->testAttribute(Qt::WA_Disabled))
        return;
    const bool windowDisabled = control->testAttribute(Qt::WA_ForceDisabled);
    control->setEnabled(false);
    control->setAttribute(Qt::WA_ForceDisabled, windowDisabled);
}

void WindowGate::release(QWidget *control)
{
    control->setProperty(heldProperty, false);
    control->removeEventFilter(this);
    control->setEnabled(!control->testAttribute(Qt::WA_ForceDisabled));
}

bool WindowGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        refreshLater();
    } else if (event->type() == QEvent::EnabledChange && watched->isWidgetType()) {
        // The window enabled a control the gate holds: it stays grey, the wish is kept.
        auto *control = static_cast<QWidget *>(watched);
        if (control->property(heldProperty).toBool() && !control->testAttribute(Qt::WA_Disabled))
            hold(control);
    }
    return QObject::eventFilter(watched, event);
}
