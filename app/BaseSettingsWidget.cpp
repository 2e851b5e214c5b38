#include "app/BaseSettingsWidget.h"

#include <QScopedValueRollback>

#include "app/ExactExpression.h"
#include "app/Overmind.h"
#include "app/SessionQuestion.h"
#include "app/Storable.h"
#include "app/WriteGate.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

BaseSettingsWidget::BaseSettingsWidget(QWidget *parent) : QWidget(parent)
{
    RecordBinding::Surface surface;
    surface.held = [this] { return recordBytes(); };
    surface.show = [this](const QByteArray &record) { showControls(record); };
    surface.compose = [this](const QByteArray &base) { return composeOver(base); };
    m_binding = new RecordBinding(this, RecordFields(), surface);
}

bool BaseSettingsWidget::hasChanges()
{
    return false;
}

void BaseSettingsWidget::saveSettings() {}

void BaseSettingsWidget::updateWidget() {}

bool BaseSettingsWidget::isLocked()
{
    return false;
}

QString BaseSettingsWidget::lockedReason()
{
    return QString();
}

bool BaseSettingsWidget::mayEdit(bool keptInViewedFile)
{
    const Overmind *overmind = Overmind::instance();
    return overmind && overmind->canEdit() && (keptInViewedFile || !overmind->isViewingMode());
}

bool BaseSettingsWidget::mayStore(const QString &section)
{
    Overmind *overmind = Overmind::instance();
    return mayEdit(overmind && overmind->configDocument().contains(section));
}

QByteArray BaseSettingsWidget::recordBytes() const
{
    return QByteArray();
}

void BaseSettingsWidget::setRecordBytes(const QByteArray &) {}

void BaseSettingsWidget::applyControls() {}

QByteArray BaseSettingsWidget::composedRecord()
{
    return m_binding->composed();
}

// The controls are always composed over the record as it was shown: another page sharing the
// record, or a save of this one, may change it meanwhile, and that is no change of the user's.
QByteArray BaseSettingsWidget::composeOver(const QByteArray &base)
{
    const QByteArray current = recordBytes();
    setRecordBytes(base);
    applyControls();
    const QByteArray composed = recordBytes();
    setRecordBytes(current);
    return composed;
}

// The page shows from its settings object: it holds `record` while the page shows it, and
// what the device holds again afterwards.
void BaseSettingsWidget::showControls(const QByteArray &record)
{
    const QByteArray held = recordBytes();
    const QScopedValueRollback<QByteArray> keep(m_heldWhileShowing, held);
    setRecordBytes(record);
    if (m_showControls)
        m_showControls();
    else
        updateWidget();
    setRecordBytes(held);
}

QByteArray BaseSettingsWidget::heldRecord() const
{
    return m_heldWhileShowing.isEmpty() ? recordBytes() : m_heldWhileShowing;
}

void BaseSettingsWidget::rememberShownRecord()
{
    if (!m_binding->isShowing())
        m_binding->takeShown();
}

void BaseSettingsWidget::showFollowingUser(const std::function<void()> &showControls)
{
    m_showControls = showControls;
    m_binding->follow();
    m_showControls = nullptr;
}

bool BaseSettingsWidget::controlsChanged()
{
    return m_binding->isChanged();
}

bool BaseSettingsWidget::applyUserChanges(const std::function<bool()> &store)
{
    // Asked at the save itself: the lock may have come while a question was open.
    return !refusedWhileLocked() && applyRecordChanges(store);
}

bool BaseSettingsWidget::applyRecordChanges(const std::function<bool()> &store)
{
    const QByteArray before = recordBytes();
    const QByteArray record = m_binding->toSave();
    setRecordBytes(record);
    const QPointer<BaseSettingsWidget> page(this);
    const Storable::UndoScope undo([page, before, record] {
        if (page)
            page->putBackRefused(before, record);
    });
    if (!store()) {
        setRecordBytes(before);
        return false;
    }
    // What was saved is what the controls show now.
    m_binding->saved();
    return true;
}

// What the refused save changed goes back to the device's, the rest of the record as it is now;
// the page keeps the edit as the user's, still to be saved.
void BaseSettingsWidget::putBackRefused(const QByteArray &before, const QByteArray &saved)
{
    setRecordBytes(ShownRecord::withChanges(recordBytes(), saved, before));
    m_binding->refused();
}

bool BaseSettingsWidget::refusedWhileLocked()
{
    const QString refusal = WriteGate::settingsRefusal();
    if (refusal.isEmpty())
        return false;
    if (Overmind *overmind = Overmind::instance())
        overmind->tellRefusal(refusal);
    return true;
}

bool BaseSettingsWidget::confirmReset()
{
    if (!SessionQuestion(this).confirmReset())
        return false;
    // An edit left on the page would stand over the defaults and a later Save would write it.
    m_binding->showHeld();
    return true;
}

void BaseSettingsWidget::setFocusWidget(QWidget *widget)
{
    m_focusWidget = widget;
}

void BaseSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_focusWidget)
        m_focusWidget->setFocus();
    trackMouseAboveHintLabels();
}

// Plain mouse movement only reaches the page when every widget from the help
// labels up to the window tracks the mouse.
void BaseSettingsWidget::trackMouseAboveHintLabels()
{
    static const QRegularExpression hintName(exactExpression(QStringLiteral("^.*Hint$")));
    const QList<QLabel *> labels = findChildren<QLabel *>(hintName);
    for (QLabel *label : labels) {
        for (QWidget *widget = label; widget; widget = widget->parentWidget()) {
            widget->setMouseTracking(true);
            if (widget->isWindow())
                break;
        }
    }
}

void BaseSettingsWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *child = childAt(event->pos());
    emit settingHint(child ? child->property("Hint").toString() : QString());
}

void BaseSettingsWidget::showHint(QLabel *label, QWidget *line, const QString &hint)
{
    label->setText(hint);
    label->setVisible(!hint.isEmpty());
    if (line)
        line->setVisible(!hint.isEmpty());
}
