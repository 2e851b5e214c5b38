#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QWidget;

// The row highlighted in a combo box's open list while the program changes the box under it:
// its entries rebuilt, or the value it shows moved. A highlight the user moved is his pick not
// settled yet: it stays on the entry that stands for the same choice, or on none when the new
// entries lack it. A highlight he has not moved is the program's: it follows the row the box
// shows, so the list never offers a value the box no longer holds.
class OpenListHighlight : public QObject
{
    Q_OBJECT
public:
    // The highlight keeper of `combo`, made on first use and living as long as the box; `role`
    // holds what each entry stands for, as the rows may move.
    static OpenListHighlight *of(QComboBox *combo, int role);

    // Runs `change`, which may rebuild the entries or move the row shown, and puts the open
    // list's highlight where it belongs afterwards.
    void keepThrough(const std::function<void()> &change);
    // Runs `change`, which shows values in the controls under `root`; the open list of a box
    // among them keeps its highlight as keepThrough puts it.
    static void keepOpenListThrough(QWidget *root, const std::function<void()> &change);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OpenListHighlight(QComboBox *combo, int role);
    void onHighlightMoved();
    QVariant choiceAt(const QModelIndex &row) const;
    int rowAfterChange(const QVariant &picked) const;

    QComboBox *m_combo;
    // The open list, watched as a widget: it may be half gone when its last signals come.
    QPointer<QWidget> m_list;
    int m_role;
    // True while the program changes the box: what moves the highlight then is not the user.
    bool m_changing = false;
    bool m_userMoved;
};
