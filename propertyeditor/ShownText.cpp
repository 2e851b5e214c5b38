/*
 * Keeps the text a spin box showed when last filled, as a dynamic property on the widget. Later
 * checks compare the current text with it, and a missing property means the program never filled
 * it.
 */
#include "propertyeditor/ShownText.h"

#include <QAbstractSpinBox>
#include <QVariant>

namespace {
const char shownProperty[] = "shownText";
} // namespace

void ShownText::remember(QAbstractSpinBox *editor)
{
    if (editor)
        editor->setProperty(shownProperty, editor->text());
}

bool ShownText::remembers(const QAbstractSpinBox *editor)
{
    return editor && editor->property(shownProperty).isValid();
}

bool ShownText::isEdited(const QAbstractSpinBox *editor)
{
    if (!editor)
        return false;
    const QVariant shown = editor->property(shownProperty);
    return !shown.isValid() || editor->text() != shown.toString();
}
