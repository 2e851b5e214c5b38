#include "app/BaseSettingsWidget.h"

#include "app/EditWatch.h"
#include "app/Overmind.h"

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

// The controls are always composed over the record as it was shown: another page sharing the
// record, or a save of this one, may change it meanwhile, and that is no change of the user's.
QByteArray BaseSettingsWidget::composedRecord()
{
    const QByteArray current = recordBytes();
    setRecordBytes(m_shownBytes);
    applyControls();
    const QByteArray composed = recordBytes();
    setRecordBytes(current);
    return composed;
}

void BaseSettingsWidget::rememberShownRecord()
{
    watchUserEdits();
    if (m_following) {
        m_shownBytes = recordBytes();
        m_shown.follow(composedRecord());
        return;
    }
    m_shownBytes = recordBytes();
    if (m_shownBytes.isEmpty())
        m_shown.forget();
    else
        m_shown.shown(composedRecord());
}

// Each edit is noted as it is made: a field changed and set back before a newer record
// arrives stays the user's, so the record neither moves it on screen nor at the save.
void BaseSettingsWidget::watchUserEdits()
{
    if (!m_edits)
        m_edits = new EditWatch(this, [this] {
            if (m_shown.isShown())
                m_shown.note(composedRecord());
        });
    m_edits->watchNewControls();
}

void BaseSettingsWidget::showFollowingUser(const std::function<void()> &showControls)
{
    const QByteArray arrived = recordBytes();
    if (!m_shown.isShown() || m_shownBytes.size() != arrived.size()) {
        showControls();
        return;
    }
    const QByteArray composed = composedRecord();
    m_shown.note(composed);
    // The controls show the arrived record with the user's fields; the record object keeps
    // what the device holds.
    setRecordBytes(m_shown.merged(arrived, composed));
    m_following = true;
    showControls();
    m_following = false;
    setRecordBytes(arrived);
}

bool BaseSettingsWidget::controlsChanged()
{
    return m_shown.isShown() && m_shown.changed(composedRecord());
}

void BaseSettingsWidget::applyUserChanges()
{
    if (!m_shown.isShown()) {
        applyControls();
        return;
    }
    setRecordBytes(m_shown.merged(recordBytes(), composedRecord()));
    // What was saved is what the controls show now.
    rememberShownRecord();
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

void BaseSettingsWidget::showHint(QLabel *label, QWidget *line, const QString &hint)
{
    label->setText(hint);
    label->setVisible(!hint.isEmpty());
    if (line)
        line->setVisible(!hint.isEmpty());
}
