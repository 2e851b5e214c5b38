#include "pages/radio/CustomSpinBox.h"

#include "app/ExactExpression.h"
#include "pages/radio/UnshownValues.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

CustomSpinBox::CustomSpinBox(QWidget *parent) : QSpinBox(parent) {}

QValidator::State CustomSpinBox::validate(QString &text, int &position) const
{
    Q_UNUSED(position)
    // Digits up to the maximum: a stored number above the usual range, shown while the range
    // is widened for it, stays valid text.
    static const QRegularExpression allowed(
        exactExpression(QStringLiteral("^(?:[1-9][0-9]{0,4})?$")));
    if (text == QLatin1String("17") || !allowed.match(text).hasMatch() ||
        (!text.isEmpty() && text.toInt() > maximum()))
        return QValidator::Invalid;
    // An emptied field may be typed into, but it is no number: the field keeps its value
    // instead of taking its minimum.
    if (text.isEmpty())
        return QValidator::Intermediate;
    return UnshownValues::judgedByOwnRange(this, text.toInt(), value());
}

bool CustomSpinBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_lastValue = value();
        emit isEnter();
        break;
    case QEvent::Leave:
        emit isLeave();
        break;
    case QEvent::FocusIn:
        // Keyboard users reach the field without the mouse: keep what it held then too.
        m_lastValue = value();
        break;
    case QEvent::FocusOut:
        giveBackLastValue();
        break;
    case QEvent::KeyPress: {
        // Enter confirms what the field shows: an emptied field is not its minimum.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            giveBackLastValue();
        break;
    }
    default:
        break;
    }
    QSpinBox::event(event);
    return true;
}

void CustomSpinBox::giveBackLastValue()
{
    if (!lineEdit()->text().isEmpty())
        return;
    setValue(m_lastValue);
    lineEdit()->setText(QString::number(m_lastValue));
}
