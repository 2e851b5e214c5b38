#include "app/DialogPlacement.h"

#include "app/OpeningSize.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// Follows the window from its show until its first paint: a message box, for one, takes its
// final size only while it is being shown.
class ShowPlacer : public QObject
{
public:
    ShowPlacer(QWidget *window, const QWidget *anchor) : QObject(window), m_anchor(anchor)
    {
        setObjectName(QStringLiteral("showPlacer"));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // A window restored from the task bar stays where the user left it.
            if (event->spontaneous())
                break;
            m_placing = true;
            DialogPlacement::centreOver(window, m_anchor);
            break;
        case QEvent::Resize:
            if (m_placing)
                DialogPlacement::centreOver(window, m_anchor);
            break;
        case QEvent::Paint:
        case QEvent::Hide:
            m_placing = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<const QWidget> m_anchor;
    bool m_placing = false;
};

// Gives every window the program shows, on its first show, the placer above.
class WindowWatcher : public QObject
{
public:
    explicit WindowWatcher(QWidget *anchor) : QObject(anchor), m_anchor(anchor)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the program's own show: the window system's (a window restored from the task
        // bar) must not resize or move a window the user has placed.
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window != m_anchor && placesItself(window)) {
            OpeningSize::growToHint(window);
            DialogPlacement::centreWhenShown(window, m_anchor);
        }
        return false;
    }

private:
    // Menus, pop-ups, tool tips and splash screens have their own place.
    static bool placesItself(const QWidget *window)
    {
        const Qt::WindowType type = window->windowType();
        return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
    }

    QWidget *m_anchor;
};

} // namespace

void DialogPlacement::placeEveryWindowOver(QWidget *anchor)
{
    if (anchor &&
        !anchor->findChild<QObject *>(QStringLiteral("windowWatcher"), Qt::FindDirectChildrenOnly))
        (new WindowWatcher(anchor))->setObjectName(QStringLiteral("windowWatcher"));
}

void DialogPlacement::centreOver(QWidget *window, const QWidget *anchor)
{
    if (!window || !anchor || !window->isWindow() || !anchor->isVisible() || window == anchor)
        return;
    const QWidget *over = anchor->window();
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(over->frameGeometry().center());
    const QScreen *screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The title bar stays on the screen, where the window can be grabbed.
        const QRect free = screen->availableGeometry();
        place.moveRight(qMin(place.right(), free.right()));
        place.moveBottom(qMin(place.bottom(), free.bottom()));
        place.moveLeft(qMax(place.left(), free.left()));
        place.moveTop(qMax(place.top(), free.top()));
    }
    window->move(place.topLeft());
}

void DialogPlacement::centreWhenShown(QWidget *window, const QWidget *anchor)
{
    if (!window || !anchor || window == anchor ||
        window->findChild<QObject *>(QStringLiteral("showPlacer"), Qt::FindDirectChildrenOnly))
        return;
    new ShowPlacer(window, anchor);
}
