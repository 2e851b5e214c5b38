#pragma once

#include <QStackedWidget>

// A stack of pages that takes the size of the page it shows, not of its tallest page: inside a
// scroll area each page scrolls over its own height, and a short page has no blank run below.
class CurrentPageStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit CurrentPageStack(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
