#pragma once

#include "app/AddressLineEdit.h"

// A line edit for an IPv6 address that keeps at least the "::" of a shortened
// address while the user edits it; a colon typed before a colon steps over it, so an
// address typed with its colons is the address shown.
class IpV6Edit : public AddressLineEdit
{
    Q_OBJECT
public:
    explicit IpV6Edit(QWidget *parent = nullptr);

    void setAddress(const QString &text);

protected:
    void handleKey(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void restoreColons(int selectionStart);
};
