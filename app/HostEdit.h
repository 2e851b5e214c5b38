#pragma once

#include "app/AddressLineEdit.h"

#include <QList>

class QRegularExpression;
class QValidator;

// A line edit for a server address that is either a dotted IPv4 address or a host
// name; it switches its rules by what the user types.
class HostEdit : public AddressLineEdit
{
    Q_OBJECT
public:
    enum Mode
    {
        IpMode = 0,
        HostNameMode = 1
    };

    explicit HostEdit(QWidget *parent = nullptr);

    void setHost(const QString &text);
    void reset();
    int mode() const { return m_mode; }
    // A host name is the user's as written; only a dotted address can be left unfinished.
    bool holdsUnfinishedAddress() const override;
    std::function<void()> typingStateRestorer() override;

protected:
    bool isWholeAddress(const QString &text) const override;
    void showWholeAddress(const QString &text) override;
    bool showsStandIn() const override;
    void handleKey(QKeyEvent *event) override;
    void keepTypingStart() override;
    void restoreTypingStart() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The rules the keys typed so far have put in force.
    struct Rules
    {
        Mode mode = HostNameMode;
        QList<int> jumpedDots;
        QList<int> droppedZeros;
        bool neutral = true;
    };
    Rules rules() const;
    void applyRules(const Rules &rules);
    void setMode(Mode mode);
    bool allSelected() const;
    void handleAllSelected(QKeyEvent *event);
    void handleDigit(QKeyEvent *event, int pos);
    void handleBackspace(QKeyEvent *event, int pos);
    // A dot typed into a dotted address moves on to the next octet; true when it did.
    bool takeSeparator(QKeyEvent *event);
    static bool isDottedAddress(const QString &text);
    // What follows the cursor of an address being typed: octets standing for ones not typed yet.
    static const QRegularExpression &notTypedYet();
    // A letter typed into a dotted address being typed starts a host name; true when it did.
    // `beginsLabel`: the key may be a label's first character.
    bool startHostName(bool beginsLabel);
    // The text as the keys typed it: the dots the jumps went over taken out, the zeros that
    // gave way put back, and both forgotten.
    QString withoutJumpedDots(const QString &text);
    void forgetKeysTyped();
    void finalFilter(QKeyEvent *event);

    int m_mode = HostNameMode;
    QValidator *m_validator = nullptr;
    // Where typing digits moved on over a dot to the next octet: the user never typed those
    // dots, so a host name the keys turn out to be goes without them.
    QList<int> m_jumpedDots;
    // Where a lone zero typed as an octet gave way to the digit after it: a host name the keys
    // turn out to be keeps it.
    QList<int> m_droppedZeros;
    // The field shows the neutral address and no key has been typed into it since.
    bool m_neutral = true;
    // The rules in force when the user began typing.
    Rules m_startRules;
};
