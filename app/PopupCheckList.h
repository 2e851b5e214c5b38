#pragma once

#include <QObject>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;

// Makes a combo box whose list is a column of check boxes take the keyboard as it takes the
// mouse. In the open list, Space ticks or clears the row under the cursor as a click on its
// box does, and the list reports it as that click (its clicked signal), so whatever follows
// a click follows the key too; Enter closes the list as a click beside it does, without
// making the row the box's current one. On the closed box the arrow and page keys and the
// wheel do not step through the rows, which would show one row's text in place of the
// box's summary. The box never adds text to its list.
class PopupCheckList : public QObject
{
    Q_OBJECT
public:
    // The helper is the box's child and goes with it.
    static void attach(QComboBox *combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PopupCheckList(QComboBox *combo);
    bool takeListKey(QAbstractItemView *view, QKeyEvent *event);
    bool takeBoxEvent(QEvent *event);

    QComboBox *m_combo;
    // Only compared: the box and its list send events while they are destroyed.
    const QObject *m_box;
    const QObject *m_list;
};
