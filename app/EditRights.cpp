/*
 * Marking installs one shared filter on a control; the filter disables it again after every enable
 * change while edits are barred. refresh() walks all widgets, releasing only the controls whose
 * held property says this rule disabled them.
 */
#include "app/EditRights.h"

#include "app/Overmind.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
const char changingProperty[] = "changesDevice";
// Set while this rule, not the page, keeps the control disabled.
const char heldProperty[] = "heldByEditRights";
} // namespace

EditRights *EditRights::instance()
{
    // Created on first use and parented to the application object.
    static EditRights *rights = new EditRights(qApp);
    return rights;
}

bool EditRights::mayChangeDevice()
{
    const Overmind *overmind = Overmind::instance();
    // With no Overmind instance, changes are allowed.
    return !overmind || overmind->mayChangeDevice();
}

void EditRights::markChanging(QWidget *control)
{
    // A second mark is skipped, so the filter is installed only once.
    if (!control || isMarked(control))
        return;
    control->setProperty(changingProperty, true);
    control->installEventFilter(instance());
    enforce(control);
}

bool EditRights::isMarked(const QWidget *control)
{
    return control && control->property(changingProperty).toBool();
}

void EditRights::refresh()
{
    const bool mayChange = mayChangeDevice();
    for (QWidget *control : QApplication::allWidgets()) {
        if (!isMarked(control))
            continue;
        if (!mayChange) {
            enforce(control);
        } else if (control->property(heldProperty).toBool()) {
            control->setProperty(heldProperty, false);
            control->setEnabled(true);
        }
    }
}

void EditRights::enforce(QWidget *control)
{
    // A control already disabled is left unheld, so refresh never enables it.
    if (mayChangeDevice() || control->testAttribute(Qt::WA_Disabled))
        return;
    control->setProperty(heldProperty, true);
    control->setEnabled(false);
}

bool EditRights::eventFilter(QObject *watched, QEvent *event)
{
    // The setEnabled(false) inside enforce sends another EnabledChange, which returns early
    // because WA_Disabled is set.
    if (event->type() == QEvent::EnabledChange && watched->isWidgetType())
        enforce(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
