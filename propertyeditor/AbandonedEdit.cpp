/*
 * Records abandonment as a dynamic property on the editor itself; a null editor is never marked
 * nor reported abandoned.
 */
#include "propertyeditor/AbandonedEdit.h"

#include <QObject>
#include <QVariant>

namespace {
const char abandonedProperty[] = "abandonedEdit";
} // namespace

void AbandonedEdit::mark(QObject *editor)
{
    if (editor)
        editor->setProperty(abandonedProperty, true);
}

bool AbandonedEdit::isAbandoned(const QObject *editor)
{
    return editor && editor->property(abandonedProperty).toBool();
}
