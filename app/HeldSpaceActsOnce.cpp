#include "app/HeldSpaceActsOnce.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
bool isSpaceRepeat(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->isAutoRepeat() && key->key() == Qt::Key_Space;
}

// Where a space is text, each repeat is one more space typed.
bool takesTypedText(QObject *watched)
{
    if (auto *line = qobject_cast<QLineEdit *>(watched))
        return !line->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<QTextEdit *>(watched))
        return !rich->isReadOnly();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(watched))
        return !spin->isReadOnly();
    // A box that only shows its ticked rows in a line opens by Space: no text is typed there.
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        return combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    return false;
}
} // namespace

void HeldSpaceActsOnce::installEverywhere()
{
    static QPointer<HeldSpaceActsOnce> filter;
    if (filter)
        return;
    filter = new HeldSpaceActsOnce(qApp);
    qApp->installEventFilter(filter);
}

bool HeldSpaceActsOnce::eventFilter(QObject *watched, QEvent *event)
{
    return isSpaceRepeat(event) && watched->isWidgetType() && !takesTypedText(watched);
}
