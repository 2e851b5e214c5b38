#include "app/AddressLineEdit.h"

#include "app/AddressPatterns.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace {
// The entries of the line edit's own menu have no names; they are known by Qt's own text,
// in the language in use. Not a text of this program: kept out of its translations.
bool isQtEntry(const QAction *action, const char *text)
{
    static const char *const context = "QLineEdit";
    return action->text().section(QLatin1Char('\t'), 0, 0) ==
           QCoreApplication::translate(context, text);
}
} // namespace

AddressLineEdit::AddressLineEdit(QWidget *parent) : QLineEdit(parent) {}

void AddressLineEdit::pasteAddress()
{
    if (isReadOnly())
        return;
    const QString pasted = QApplication::clipboard()->text().trimmed();
    // Numbers are read in decimal, as typed ones are: "192.168.001.010" is 192.168.1.10.
    const QString decimal = AddressPatterns::decimalAddress(pasted);
    if (isWholeAddress(pasted))
        showWholeAddress(pasted);
    else if (!decimal.isEmpty() && isWholeAddress(decimal))
        showWholeAddress(decimal);
    else
        paste();
}

void AddressLineEdit::cutSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    deleteSelection();
}

void AddressLineEdit::deleteSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    // The field's own Delete rules decide what is left, so no way of removing a selection
    // takes a separator with it.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    keyPressEvent(&del);
}

bool AddressLineEdit::isWholeAddress(const QString &text) const
{
    QString copy = text;
    int pos = 0;
    return !text.isEmpty() && validator() &&
           validator()->validate(copy, pos) == QValidator::Acceptable;
}

bool AddressLineEdit::holdsUnfinishedAddress() const
{
    return !isWholeAddress(text());
}

void AddressLineEdit::showWholeAddress(const QString &text)
{
    // As one edit: undo brings the previous address back.
    selectAll();
    insert(text);
}

bool AddressLineEdit::takeClipboardKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste))
        pasteAddress();
    else if (event->matches(QKeySequence::Cut))
        cutSelection();
    else
        return false;
    return true;
}

void AddressLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's Paste, Cut and Delete do what their keys do.
    const struct
    {
        const char *text;
        void (AddressLineEdit::*slot)();
    } entries[] = {{"&Paste", &AddressLineEdit::pasteAddress},
                   {"Cu&t", &AddressLineEdit::cutSelection},
                   {"Delete", &AddressLineEdit::deleteSelection}};
    for (QAction *action : menu->actions()) {
        for (const auto &entry : entries) {
            if (!isQtEntry(action, entry.text))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, entry.slot);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
