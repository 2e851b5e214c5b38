#pragma once

#include <QComboBox>

class QFocusEvent;
class QKeyEvent;
class QWheelEvent;

// The in-cell list of an enumeration row. Keys and the wheel only move it; the row it shows
// becomes the value when the user picks it from the open list, confirms it with Enter or
// leaves the box. A wheel over the box without its focus scrolls the view instead.
class EnumComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit EnumComboBox(QWidget *parent = nullptr);

signals:
    // The row the user settled on.
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onActivated(int row);

    // True while the box handles a key or a wheel turn of its own: what it activates then
    // is a step, not a choice.
    bool m_stepping = false;
};
