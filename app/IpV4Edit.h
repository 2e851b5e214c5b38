#pragma once

#include "app/AddressLineEdit.h"

// A line edit for a dotted IPv4 address that keeps its three dots in place and moves
// from octet to octet by itself while the user types; a typed dot moves on to the next
// octet, so an address typed with its dots is the address shown.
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
    bool allSelected() const;
    void typeDigit(QKeyEvent *event);
    // Re-inserts dots at the cursor after a selection with dots was replaced.
    void restoreDots(int selectionStart, int oldCursor);
};
