#pragma once

#include "app/AddressLineEdit.h"

// A line edit for a dotted IPv4 address that keeps its three dots in place and moves
// from octet to octet by itself while the user types; a typed dot moves on to the next
// octet, so an address typed with its dots is the address shown. Three digits typed into an
// octet fill it, zeros that gave way included, so "192168001010" is 192.168.1.10.
class IpV4Edit : public AddressLineEdit
{
    Q_OBJECT
public:
    explicit IpV4Edit(QWidget *parent = nullptr);

    void setAddress(const QString &text);

    // Octet helpers shared with HostEdit.
    static QString octetAround(const QString &text, int pos);
    static bool octetIsFull(const QString &octet, int digit, bool limitAfterTwentyFive);
    // A lone 0 standing for an octet not typed yet, at pos: a digit typed before it replaces
    // it. A 0 that belongs to a longer octet ("10") is the user's and stays.
    static bool isPlaceholderZero(const QString &text, int pos);
    // A lone 0 octet left of pos: a digit typed after it takes its place, as the number reads
    // in decimal (typing 010 gives 10, as a paste of it does).
    static bool followsLoneZero(const QString &text, int pos);
    static bool isDigitKey(const QKeyEvent *event);
    static bool isSeparatorKey(const QKeyEvent *event);
    static bool isNavigationKey(int key);
    // A key that types or erases, as opposed to one that moves, confirms or cancels.
    static bool changesText(const QKeyEvent *event);
    // Moves the cursor behind the dot that ends the octet at the cursor and selects the next
    // octet, so that typing replaces it. Nothing moves while the octet is empty or is the
    // last one.
    static void moveToNextOctet(QLineEdit *edit);

protected:
    void handleKey(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // What the keys typed one after another built; it holds while the field shows what they
    // left, and is forgotten once the text or the cursor moves otherwise.
    struct Keys
    {
        QString text;
        int cursor = -1;
        int selectionStart = -1;
        // The octet the last digit went into, and how many digits went in there in a row.
        int octet = -1;
        int digits = 0;
        // Octets, one bit each, showing a 0 the field put in for one not typed yet.
        int standIns = 0;
    };
    bool showsKeysTyped() const;
    void takeKey(QKeyEvent *event);
    void takeSeparator();
    // A digit went in left of the cursor.
    void noteDigit();
    void keepKeysTyped(const QKeyEvent *event, const QString &before);
    static int octetIndex(const QString &text, int pos);
    bool allSelected() const;
    void typeDigit(QKeyEvent *event);
    // Re-inserts dots at the cursor after a selection with dots was replaced.
    void restoreDots(int selectionStart, int oldCursor);

    Keys m_keys;
};
