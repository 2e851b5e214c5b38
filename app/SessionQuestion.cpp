/*
 * Asks a question while watching m_page's session. The answer is returned only if the session held
 * while the box was open; otherwise the result is NoButton. An agreeing answer given after the
 * link ended also gets a warning that nothing was sent.
 */
#include "app/SessionQuestion.h"

#include "app/MessageBoxU.h"
#include "app/SessionWatch.h"

QMessageBox::StandardButton SessionQuestion::ask(const QString &text, const QString &title,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton agree)
{
    const SessionWatch watch(m_page);
    const QMessageBox::StandardButton answer = MessageBoxU::question(text, title, buttons);
    m_ended = watch.sessionEnded();
    if (watch.holds())
        return answer;
    if (m_ended && answer == agree)
        MessageBoxU::warning(tr("The link to the communicator was lost while the question was "
                                "open. Nothing was sent to the device."),
                             tr("Settings not saved"));
    // NoButton never equals Yes, so confirmReset reports no confirmation.
    return QMessageBox::NoButton;
}

bool SessionQuestion::confirmReset()
{
    return ask(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}
