#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

// A question asked while a setter runs has its own event loop, in which the link may go down
// and a new login read every device anew. An answer given after that belongs to the session
// that ended: it counts as no answer, and a user who agreed is told that nothing was sent.
// A page that asks names itself: an answer given after the page went counts as none too.
class SessionQuestion
{
    Q_DECLARE_TR_FUNCTIONS(SessionQuestion)
public:
    explicit SessionQuestion(QObject *page = nullptr) : m_page(page) {}

    // The user's answer; NoButton when the session ended or the page went while the question
    // was open.
    QMessageBox::StandardButton ask(const QString &text, const QString &title,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton agree);
    // The page's settings go back to the device's defaults: true when the user agreed.
    bool confirmReset();
    bool sessionEnded() const { return m_ended; }

private:
    QObject *m_page;
    bool m_ended = false;
};
