#pragma once

#include <QLineEdit>

class QKeyEvent;

// Base of the address fields. A paste, by the keys or by the context menu, of one whole
// address, its numbers read in decimal, shows that address in place of the text, wherever
// the cursor stood; any other paste is judged by the field's validator as typed text is.
// A cut, and the menu's Delete, leave what the Delete key leaves, so the field keeps its
// separators whichever way the selection goes.
class AddressLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AddressLineEdit(QWidget *parent = nullptr);

    // True while the text is an address begun and not finished, an octet left empty: saved
    // so, it would go out as another address.
    virtual bool holdsUnfinishedAddress() const;

public slots:
    void pasteAddress();
    // Puts the selection on the clipboard and removes it as Delete does.
    void cutSelection();
    // Removes the selection as the Delete key does.
    void deleteSelection();

protected:
    // True for a text that is one whole address of this field's kind: by default one that
    // the field's validator accepts as it stands.
    virtual bool isWholeAddress(const QString &text) const;
    // Shows a whole address in place of the text.
    virtual void showWholeAddress(const QString &text);
    // Pastes for the paste keys and cuts for the cut keys; true when the event was one of them.
    bool takeClipboardKey(QKeyEvent *event);
    void contextMenuEvent(QContextMenuEvent *event) override;
};
