#include "app/CurrentPageStack.h"

CurrentPageStack::CurrentPageStack(QWidget *parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize CurrentPageStack::sizeHint() const
{
    const QWidget *page = currentWidget();
    if (!page)
        return QStackedWidget::sizeHint();
    return page->sizeHint().expandedTo(page->minimumSize()).expandedTo(minimumSizeHint());
}

QSize CurrentPageStack::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    if (!page)
        return QStackedWidget::minimumSizeHint();
    // Every page keeps the width the widest one needs, so the list beside them does not move.
    const QSize widest = QStackedWidget::minimumSizeHint();
    const QSize own = page->minimumSizeHint().expandedTo(page->minimumSize());
    return QSize(qMax(widest.width(), own.width()), own.height());
}
