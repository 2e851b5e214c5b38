#pragma once

#include <QObject>
#include <QPointer>

class OpenListHighlight;
class QComboBox;

// The users a key may be given to, listed in a combo box that follows the user table while it
// lives, the choice kept. A chosen owner who is gone stays listed as chosen, so the commit can
// refuse him rather than pass another owner or none.
class OwnerList : public QObject
{
    Q_OBJECT
public:
    // Lists the users in `combo`, its items named for the key numbered `key` (none below 0),
    // and keeps them listed; the list lives as long as the combo box.
    static OwnerList *follow(QComboBox *combo, int key);
    // What a commit of an owner the users no longer hold is refused with.
    static QString goneText();

    void relist();
    // Shows the user numbered `owner` as chosen, none when the list lacks him; an open list
    // the user has not moved highlights him too.
    void showOwner(int owner);

private:
    OwnerList(QComboBox *combo, int key);

    QPointer<QComboBox> m_combo;
    int m_key;
    OpenListHighlight *m_highlight;
};
