#include "app/VerticalScrollArea.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

VerticalScrollArea::VerticalScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize VerticalScrollArea::minimumSizeHint() const
{
    QSize least = QScrollArea::minimumSizeHint();
    if (const QWidget *contents = widget()) {
        // Room for the scroll bar too: a page taller than the area still shows all its width.
        const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int contentsWidth =
            contents->minimumSizeHint().expandedTo(contents->minimumSize()).width();
        least.setWidth(qMax(least.width(), contentsWidth + bar + 2 * frameWidth()));
    }
    return least;
}

bool VerticalScrollArea::event(QEvent *event)
{
    // The contents' layout changed: the width this area needs may have changed with it.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::event(event);
}
