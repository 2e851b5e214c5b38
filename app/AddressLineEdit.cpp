#include "app/AddressLineEdit.h"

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
    if (isWholeAddress(pasted))
        showWholeAddress(pasted);
    else
        paste();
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

bool AddressLineEdit::takePasteKey(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Paste))
        return false;
    pasteAddress();
    return true;
}

void AddressLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's Paste does what the paste keys do.
    for (QAction *action : menu->actions()) {
        if (!isQtEntry(action, "&Paste"))
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, &AddressLineEdit::pasteAddress);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
