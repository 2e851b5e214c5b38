#include "app/BaseSettingsWidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

BaseSettingsWidget::BaseSettingsWidget(QWidget *parent) : QWidget(parent) {}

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

QByteArray BaseSettingsWidget::recordBytes() const
{
    return QByteArray();
}

void BaseSettingsWidget::setRecordBytes(const QByteArray &) {}

void BaseSettingsWidget::applyControls() {}

QByteArray BaseSettingsWidget::composedRecord()
{
    const QByteArray stored = recordBytes();
    applyControls();
    const QByteArray composed = recordBytes();
    setRecordBytes(stored);
    return composed;
}

void BaseSettingsWidget::rememberShownRecord()
{
    if (recordBytes().isEmpty())
        m_shown.forget();
    else
        m_shown.shown(composedRecord());
}

bool BaseSettingsWidget::controlsChanged()
{
    return m_shown.isShown() && m_shown.changed(composedRecord());
}

void BaseSettingsWidget::applyUserChanges()
{
    const QByteArray stored = recordBytes();
    const QByteArray composed = composedRecord();
    setRecordBytes(m_shown.merged(stored, composed));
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
    static const QRegularExpression hintName(QStringLiteral("^.*Hint$"));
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
