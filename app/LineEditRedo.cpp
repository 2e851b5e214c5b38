#include "app/LineEditRedo.h"

#include "app/LineEditMenuEntry.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVector>

namespace {
// The texts the line's undos took back, the last undone on top, with the cursor each had and
// the text the undo left. Any other change of the text drops them, as it drops what Qt would
// redo; one made with the line's signals held is known by the text no longer being the one
// the undo left.
class RedoSteps : public QObject
{
public:
    struct Step
    {
        QString text;
        int cursor;
        QString left;
    };

    static RedoSteps *of(QLineEdit *line)
    {
        for (QObject *child : line->children()) {
            if (auto *steps = dynamic_cast<RedoSteps *>(child))
                return steps;
        }
        return new RedoSteps(line);
    }

    // Runs a change of the line's text that keeps the steps.
    template <typename Change> void own(Change change)
    {
        m_own = true;
        change();
        m_own = false;
    }

    void push(const Step &step) { m_steps.append(step); }

    // The step to redo, none if the line changed since its undo.
    bool take(const QString &shown, Step &step)
    {
        if (m_steps.isEmpty() || m_steps.last().left != shown) {
            m_steps.clear();
            return false;
        }
        step = m_steps.takeLast();
        return true;
    }

    bool offers(const QString &shown) const
    {
        return !m_steps.isEmpty() && m_steps.last().left == shown;
    }

private:
    explicit RedoSteps(QLineEdit *line) : QObject(line)
    {
        connect(line, &QLineEdit::textChanged, this, [this] {
            if (!m_own)
                m_steps.clear();
        });
    }

    QVector<Step> m_steps;
    bool m_own = false;
};

// A line whose text the user edits as a text: not one inside a spin box or a combo box,
// which take their keys first and keep Qt's history as it is.
QLineEdit *editedLine(QObject *watched)
{
    auto *line = qobject_cast<QLineEdit *>(watched);
    if (!line || line->isReadOnly() || line->echoMode() != QLineEdit::Normal)
        return nullptr;
    QWidget *owner = line->parentWidget();
    if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
        return nullptr;
    return line;
}

// The line made to show `text` by one edit: only the part that differs is replaced.
void replaceAsEdit(QLineEdit *line, const QString &text)
{
    const QString shown = line->text();
    // A masked line keeps its blanks and separators in place: its whole text is typed anew.
    if (!line->inputMask().isEmpty()) {
        line->selectAll();
        line->insert(text);
        return;
    }
    int from = 0;
    while (from < shown.size() && from < text.size() && shown.at(from) == text.at(from))
        ++from;
    int kept = 0;
    while (kept < shown.size() - from && kept < text.size() - from &&
           shown.at(shown.size() - 1 - kept) == text.at(text.size() - 1 - kept))
        ++kept;
    // A cursor moved ends the undo step before: undo takes this edit back alone.
    line->deselect();
    if (line->cursorPosition() == from)
        line->setCursorPosition(from > 0 ? 0 : shown.size());
    line->setCursorPosition(from);
    line->setSelection(from, shown.size() - kept - from);
    line->insert(text.mid(from, text.size() - kept - from));
}

// The line edit's own menu: its Undo and Redo do what their keys do.
void takeMenu(QMenu *menu, QLineEdit *line)
{
    QPointer<QLineEdit> target(line);
    for (QAction *action : menu->actions()) {
        const bool undo = isLineEditMenuEntry(action, "&Undo");
        if (!undo && !isLineEditMenuEntry(action, "&Redo"))
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, line, [target, undo] {
            if (target)
                undo ? LineEditRedo::undo(target) : LineEditRedo::redo(target);
        });
        if (!undo)
            action->setEnabled(RedoSteps::of(line)->offers(line->text()));
    }
}
} // namespace

void LineEditRedo::installEverywhere()
{
    static QPointer<LineEditRedo> filter;
    if (filter)
        return;
    filter = new LineEditRedo(qApp);
    qApp->installEventFilter(filter);
}

void LineEditRedo::undo(QLineEdit *line)
{
    if (!line->isUndoAvailable())
        return;
    RedoSteps *steps = RedoSteps::of(line);
    const QString before = line->text();
    const int cursor = line->cursorPosition();
    steps->own([line] { line->undo(); });
    if (line->text() != before)
        steps->push({before, cursor, line->text()});
}

void LineEditRedo::redo(QLineEdit *line)
{
    RedoSteps *steps = RedoSteps::of(line);
    RedoSteps::Step step;
    if (!steps->take(line->text(), step))
        return;
    steps->own([line, &step] { replaceAsEdit(line, step.text); });
    if (line->text() != step.text) {
        // The field's check turned it down: the text stays, and so does the step.
        steps->push(step);
        return;
    }
    line->setCursorPosition(step.cursor);
}

bool LineEditRedo::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (QLineEdit *line = menu ? editedLine(menu->parent()) : nullptr)
            takeMenu(menu, line);
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    QLineEdit *line = editedLine(watched);
    if (!line)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Undo))
        undo(line);
    else if (key->matches(QKeySequence::Redo))
        redo(line);
    else
        return false;
    key->accept();
    return true;
}
