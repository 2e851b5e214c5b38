#pragma once

#include "link/AnswerWait.h"
#include "link/ProtocolTypes.h"
#include "link/Records.h"

#include <QDialog>
#include <QTimer>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// Enters, changes or unblocks the PIN of a SIM card, on the page a SIM control answer
// calls for. Sends its request and closes; the device's next answer tells the outcome.
class SimPinDialog : public QDialog
{
    Q_OBJECT
public:
    enum Page
    {
        SuccessPage = 0,
        PinPage = 1,
        NewPinPage = 2,
        PukPage = 3,
    };
    SimPinDialog();

    // Prepares the page for the answer; true when the dialog is to be shown.
    bool showStatus(const s_SimcardStatus &status);
    int simCard() const { return m_sim; }

    // A SIM control request: the texts go into their 10-byte fields, cut at 10 bytes.
    static s_SimcardControl request(quint8 command, int sim, const QString &pin = QString(),
                                    const QString &puk = QString());

signals:
    void saveNewPinCode(int sim, const QString &pin);

public slots:
    void sendNewPinCode();
    void sendChangePinCode();
    void sendPukCode();

private:
    void setupUi();
    QWidget *makeSuccessPage();
    QWidget *makePinPage();
    QWidget *makeNewPinPage();
    QWidget *makePukPage();
    void makePageButtonDefault(int page);
    void send(const s_SimcardControl &control);
    void followNewPinFields();
    void followPukFields();
    void clearCodes();
    static bool mayChangePin();
    static bool asksForCode(quint8 event);
    bool followsCard(const s_SimcardStatus &status);
    void showNeedsEditRights();

    int m_sim = 0;
    // A PIN sent to a card, stored in the GSM block only once that card confirms it. Each card
    // awaits its own: the other card may ask for its code before this one answers.
    struct PendingPin
    {
        QString pin;
        quint8 confirmingEvent = 0; // none awaited while 0
        // The device may still refuse its request: it has not answered what went after it.
        bool refusable = false;
        // The order of the requests, for a refusal when both cards' requests may be its own.
        quint64 sentAs = 0;
        AnswerWait requestAnswered;
        QTimer answerWait;
    };
    std::array<PendingPin, 2> m_pending;
    quint64 m_requestsSent = 0;
    void confirmPendingPin(const s_SimcardStatus &status);

    void awaitPin(const QString &pin, quint8 confirmingEvent);
    void dropPendingPin(int sim);
    void onAnswerMissing(int sim);

public:
    // The requests went nowhere: no later status confirms their PINs. Returns the cards whose
    // new PIN was awaited.
    QList<int> dropPendingPins();
    // A SIM request was refused: an awaited PIN's own, unless the device answered past it.
    // `unsent`: the link refused it without sending it, as it refuses the request just made.
    void requestRefused(bool unsent);
    // How long the card's answer to a new PIN is waited for; tests shorten it.
    static int answerLimitMs;

private:
    QLabel *m_simLabel = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_successText = nullptr;
    QLabel *m_pinTries = nullptr;
    QLineEdit *m_pin = nullptr;
    QPushButton *m_sendPin = nullptr;
    QLineEdit *m_newPinSet = nullptr;
    QLineEdit *m_newPinRepeat = nullptr;
    QPushButton *m_setNewPin = nullptr;
    QLabel *m_pukTries = nullptr;
    QLineEdit *m_puk = nullptr;
    QLineEdit *m_newPin = nullptr;
    QPushButton *m_sendPuk = nullptr;
};
