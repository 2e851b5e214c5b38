#pragma once

#include <QScrollArea>

// A scroll area that scrolls up and down only: its contents take the area's width, and the
// area asks its layout for at least the width the contents need, so nothing hides at the right.
class VerticalScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
};
