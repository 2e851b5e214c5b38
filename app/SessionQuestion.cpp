#include "app/SessionQuestion.h"

#include "app/MessageBoxU.h"
#include "app/Overmind.h"

#include <QObject>

QMessageBox::StandardButton SessionQuestion::ask(const QString &text, const QString &title,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton agree)
{
    m_ended = false;
    QObject watch;
    if (Overmind *overmind = Overmind::instance())
        QObject::connect(overmind, &Overmind::disconnected, &watch, [this] { m_ended = true; });
    const QMessageBox::StandardButton answer = MessageBoxU::question(text, title, buttons);
    if (!m_ended)
        return answer;
    if (answer == agree)
        MessageBoxU::warning(tr("The link to the communicator was lost while the question was "
                                "open. Nothing was sent to the device."),
                             tr("Settings not saved"));
    return QMessageBox::NoButton;
}
