#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

// Base of the address fields. A paste, by the keys or by the context menu, of one whole
// address, its numbers read in decimal, shows that address in place of the text, wherever
// the cursor stood; any other paste is judged by the field's validator as typed text is.
// A cut, and the menu's Delete, leave what the Delete key leaves, so the field keeps its
// separators whichever way the selection goes. Text typed key by key ends as its paste would:
// a separator the field cannot take where it is typed gives back what the field held before
// the typing, and the characters after it are refused until a key erases or the cursor moves,
// so they never join the part before the separator. A digit no number there takes does the
// same, so no number is left cut.
class AddressLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AddressLineEdit(QWidget *parent = nullptr);

    // True while the text is an address begun and not finished, an octet left empty: saved
    // so, it would go out as another address.
    virtual bool holdsUnfinishedAddress() const;
    // Puts back the field's state besides its text, cursor and selection as it stands now:
    // what the keys typed so far built. A form showing a record into the field while the user
    // types runs it once the typed text is back, so the keys after go on as they would have.
    virtual std::function<void()> typingStateRestorer() { return {}; }

public slots:
    void pasteAddress();
    // Puts the selection on the clipboard and removes it as Delete does.
    void cutSelection();
    // Removes the selection as the Delete key does.
    void deleteSelection();

signals:
    // The user begins typing key by key, before the first key is taken.
    void typingBegins();
    // The field gave back what it held when the typing began: the typing is no edit.
    void typingGivenBack();

protected:
    // The field's own handling of a key.
    virtual void handleKey(QKeyEvent *event);
    // A field's state besides its text and cursor, kept when the user begins typing and brought
    // back when that typing is undone.
    virtual void keepTypingStart() {}
    virtual void restoreTypingStart() {}
    void keyPressEvent(QKeyEvent *event) final;
    bool event(QEvent *event) override;
    // True for a text that is one whole address of this field's kind: by default one that
    // the field's validator accepts as it stands.
    virtual bool isWholeAddress(const QString &text) const;
    // Shows a whole address in place of the text.
    virtual void showWholeAddress(const QString &text);
    // True while the text only stands in for no address: a paste takes its place, as the
    // keys do.
    virtual bool showsStandIn() const { return false; }
    // Pastes for the paste keys and cuts for the cut keys; true when the event was one of them.
    bool takeClipboardKey(QKeyEvent *event);
    // Called by a field whose validator refused the digit typed ("1.2.3.256"): the keys are
    // no address, and a paste of them is refused whole.
    void refuseDigit() { m_digitRefused = true; }
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // What the field shows: its text, cursor and selection.
    struct Shown
    {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        bool operator==(const Shown &other) const;
        bool operator!=(const Shown &other) const { return !(*this == other); }
    };
    Shown shown() const;
    void show(const Shown &shown);
    void typeCharacter(QKeyEvent *event);
    // A paste that is no whole address, judged by the validator where the cursor stands.
    void pasteAtCursor();
    void undoTyping();
    void endTyping();

    // Characters typed one after another, no key erasing nor cursor moved between them.
    bool m_typing = false;
    Shown m_typingStart;
    Shown m_typed;
    // A separator was refused: characters are refused until the typing ends.
    bool m_refusing = false;
    // The key being handled was a digit the validator refused.
    bool m_digitRefused = false;
};
