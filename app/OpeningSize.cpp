/*
 * Sizes a window as it opens. fitContents resizes it to its layout's hint, adds the largest
 * shortfall of any shown scroll area, and caps the result at the screen's free area less a title
 * bar. growToHint only ever enlarges a window toward its hint. setFreeRoom replaces the screen's
 * area for both.
 */
#include "app/OpeningSize.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace {

// The room a scroll area lacks to show all of its contents.
QSize missingRoom(const QScrollArea *area)
{
    const QWidget *contents = area->widget();
    if (!contents || !area->isVisibleTo(area->window()))
        return {};
    const QSize whole = contents->sizeHint().expandedTo(contents->minimumSizeHint());
    const QSize shown = area->maximumViewportSize();
    // Contents wanting 400x900 in a 380x600 viewport lack 20x300; a surplus counts as zero.
    return (whole - shown).expandedTo(QSize(0, 0));
}

QSize missingRoomIn(const QWidget *window)
{
    QSize missing(0, 0);
    // For each dimension the largest shortfall is kept, not their sum.
    for (const QScrollArea *area : window->findChildren<QScrollArea *>())
        missing = missing.expandedTo(missingRoom(area));
    return missing;
}

} // namespace

namespace {

QSize roomOverride;

QSize freeRoom(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // With neither a screen nor an override, nothing bounds the size.
    if (!screen && !roomOverride.isValid())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize free = roomOverride.isValid() ? roomOverride : screen->availableGeometry().size();
    // The title bar and frame take their share of the free area too.
    const int frame = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return free - QSize(0, frame);
}

} // namespace

void OpeningSize::growToHint(QWidget *window)
{
    if (!window)
        return;
    const QSize wanted = window->size().expandedTo(window->sizeHint().boundedTo(freeRoom(window)));
    if (wanted != window->size())
        window->resize(wanted.expandedTo(window->minimumSize()));
}

void OpeningSize::fitContents(QWidget *window)
{
    if (!window)
        return;
    if (QLayout *layout = window->layout())
        layout->activate();
    QSize size = window->sizeHint().expandedTo(window->minimumSize());
    window->resize(size);
    // Activated again after the resize so the scroll areas' viewports have their new sizes before
    // the shortfall is measured.
    if (QLayout *layout = window->layout())
        layout->activate();
    size += missingRoomIn(window);
    // The minimum size wins over the screen's bound.
    window->resize(size.boundedTo(freeRoom(window)).expandedTo(window->minimumSize()));
}

void OpeningSize::setFreeRoom(const QSize &room)
{
    roomOverride = room;
}
