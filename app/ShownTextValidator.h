#pragma once

#include <QPointer>
#include <QSet>
#include <QValidator>

class QLineEdit;

// A line edit's check that also guards a text the field shows although its check refuses it,
// such as a name the device sent with a sign the field does not list. QLineEdit gives back a
// refused edit only when the text before it was taken, so such a field would take any edit,
// line ends included. Here the shown text is taken as it is, and an edit is refused when it
// brings in a sign the check refuses that the shown text did not hold: the device's own signs
// stay, the user adds none. Beside those signs the check holds as it is: an edit is refused
// that makes the text longer than the check lets it be, and a text the check takes but for
// them ends its edit on Return. A text undo or redo brings back is taken too, so the edit
// after it is checked again.
class ShownTextValidator : public QValidator
{
    Q_OBJECT
public:
    // Gives the line its check (none for nullptr) guarded as above.
    static void attach(QLineEdit *line, const QValidator *check);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    ShownTextValidator(QLineEdit *line, const QValidator *check);

    State judge(QString &input, int &pos) const;
    State checked(QString text) const;
    bool bringsInRefusedSign(const QString &input, const QString &shown) const;
    bool reachedByUndoOrRedo(const QString &input) const;
    State noteTaken(const QString &input) const;
    State checkedBesideRefusedSigns(const QString &input) const;
    bool growsBeyondTheCheck(const QString &input) const;
    QString withStandIn(const QString &input, QChar standIn) const;
    QChar standInFor(const QString &input, const QString &taken) const;

    QLineEdit *m_line;
    QPointer<const QValidator> m_check;
    // The text last put in by the program, and the text the field shows: both taken as they are.
    mutable QString m_set;
    mutable QString m_shown;
    // The refused texts the line took from the user since the program's text: undo and redo
    // may bring them back.
    mutable QSet<QString> m_taken;
};
