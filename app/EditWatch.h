#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class AddressLineEdit;
class QLineEdit;
class QWidget;

// Tells a form that the user edited one of its controls, once for a burst of signals and
// after the event that made them: a form filling its controls in one go has remembered what
// it shows by then, so only the user's edits remain to be seen.
class EditWatch : public QObject
{
    Q_OBJECT
public:
    EditWatch(QWidget *root, std::function<void()> edited);

    // Takes in the controls created under the root since the last call.
    void watchNewControls();
    // Reports an edit the watch cannot see, after the event as the others.
    void noteLater();

    // Runs `show`, which puts a record arrived meanwhile into the controls: a text the user is
    // typing stays as typed, its cursor and selection too, although a spin box has not taken
    // it as its value yet and an address field shows it otherwise. The user's typing goes on
    // where it stood, an address field's rules the keys built kept too, so the keys after
    // make what they would have made without the record.
    void keepTyping(const std::function<void()> &show);
    // The controls show a record afresh: nothing typed before is kept.
    void forgetTyping();

    // Set true on a line edit that takes its text as the value as soon as its validator
    // accepts it whole: such a text is no typing in progress, and a record arriving shows what
    // the value has become.
    static constexpr const char *TakesWholeText = "takesWholeText";

signals:
    // An address field's typing begins, before its first key is taken.
    void typingBegins();
    // An address field gave back what it held when the typing began: what the typing made
    // the user's is the form's again, as a paste the field refused leaves it.
    void typingGivenBack();

private:
    void watch(QObject *control);
    void watchTyping(QLineEdit *line);
    void watchGivingBack(AddressLineEdit *address);
    static bool takenWhole(const QLineEdit *line, QString text);
    static void putBackCursor(QLineEdit *line, int cursor, int selectionStart, int selectionLength);

    QWidget *m_root;
    std::function<void()> m_edited;
    QSet<QObject *> m_watched;
    // Line edits the user typed into and has not finished with (Return, leaving the field).
    QSet<QObject *> m_typing;
    // Address fields the user had typed into already when their present typing began.
    QSet<QObject *> m_typedBefore;
    bool m_pending = false;
};
