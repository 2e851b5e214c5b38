#pragma once

#include <QComboBox>

#include <functional>

class OpenListHighlight;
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
    // Each entry keeps here what it stands for (a device value, or else its name): what a
    // rebuilt list finds the user's pick by, as the rows may move.
    static constexpr int ChoiceRole = Qt::UserRole + 1;

    explicit EnumComboBox(QWidget *parent = nullptr);

    // Empties and fills the box anew through fill, which also makes the row of the value
    // current. A pick not settled yet, stepped to in the box or moved to in its open list,
    // stays on the entry that stands for the same choice; when the new entries lack it, no row
    // is shown or highlighted and nothing is chosen until the user picks again, as for a value
    // it cannot show. An open list the user has not moved highlights the row shown.
    void refill(const std::function<void()> &fill);
    // Shows `row`, the row of the value the box edits, unless the user stepped to another row
    // with the keys or the wheel and has not settled yet; an open list the user has not moved
    // highlights it too.
    void showValueRow(int row);

signals:
    // The row the user settled on.
    void rowChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onActivated(int row);
    void onCurrentIndexChanged();
    void choose(int row);
    // The row of the entry standing for the choice; -1 when none does.
    int rowOf(const QVariant &choice) const;

    // True while the box handles a key or a wheel turn of its own: what it activates then
    // is a step, not a choice.
    bool m_stepping = false;
    bool m_picked = false;
    OpenListHighlight *m_openList;
};
