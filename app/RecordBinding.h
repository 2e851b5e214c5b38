#pragma once

#include "app/RecordFields.h"
#include "pages/radio/ShownRecord.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

class EditWatch;
class QWidget;

// Binds the controls under a surface's root widget to one device record: the one way every
// page, window and dialog keeps what the user set while the device moves.
//
// Every control under the root is watched without wiring; an edit makes its fields the
// user's, also when set back. A record arriving follows on screen for the fields the user left
// and keeps the user's. The change check and the validity checks see the user's values, never
// the arrived ones, and the record the device holds is never overwritten with them. A save is
// the user's fields over what the device holds at the moment of the save.
class RecordBinding : public QObject
{
    Q_OBJECT
public:
    // What the surface gives: its record as bytes, and its controls.
    struct Surface
    {
        // The record as the device holds it now; empty while there is none.
        std::function<QByteArray()> held;
        // Puts a record into the controls.
        std::function<void(const QByteArray &)> show;
        // The record the controls compose over `base`, a record they were shown: what a
        // control cannot show or the user left goes through as `base` has it.
        std::function<QByteArray(const QByteArray &base)> compose;
        // Sends or stores the record to save; false when it did not go. Optional: a surface
        // without it writes the result of toSave() itself.
        std::function<bool(const QByteArray &)> write;
    };

    // The object name by which tests find a surface's binding under its root.
    static const char *const ObjectName;

    RecordBinding(QWidget *root, const RecordFields &fields, Surface surface);
    // The binding a surface's root holds; null for a surface without one.
    static RecordBinding *of(const QObject *root);

    void setFields(const RecordFields &fields);
    const RecordFields &fields() const { return m_fields; }
    QWidget *root() const { return m_root; }

    // Shows the record the device holds, nothing of the user's kept: on opening, and when the
    // user's edits are dropped on purpose.
    void showHeld();
    // The surface filled its controls from the held record itself: nothing is the user's.
    void takeShown();
    // A newer record is held: the fields the user left follow it on screen, the user's stay.
    void follow();
    // The surface put a value into the held record itself, one the device now keeps (a PIN
    // the card confirmed): the bytes [offset, offset + size) are the device's again and show
    // as held; the user's other fields stay.
    void takeHeld(int offset, int size);
    // The user took back a choice: the values at the bytes [offset, offset + size) are no
    // longer the user's and stay as the controls show them now, until a record shows the
    // device's again. Flags sharing those bytes keep their owner.
    void release(int offset, int size);
    // A choice of the user's set the values at the bytes [offset, offset + size) too: they are
    // the user's now, also where they equal the device's.
    void claim(int offset, int size);
    // A choice of the user's in the flags `governing` of the byte at `offset` set the flags
    // `bits` too: they go as the controls show them while the controls hold `governing`
    // otherwise than the device does, and follow the device once the choice is taken back.
    void claimFlags(int offset, quint8 bits, quint8 governing);
    // A choice of the user's is about to close the box of the flags `bits` of the byte at
    // `offset` and clear it: what the user set there waits aside. Called before the box clears.
    void setAside(int offset, quint8 bits);
    // The box opens again: the flags it is to show, the user's where the user set them, the
    // device's elsewhere, which follow the device again.
    quint8 takeBack(int offset, quint8 bits);
    // The binding of the surface a control lies in; null outside a bound surface.
    static RecordBinding *around(const QWidget *control);
    // The innermost binding around a control that is following a record now; null when none
    // is. An editor embedded in a window has a binding of its own that may stay idle while
    // the window's binding puts the record into the editor's controls.
    static RecordBinding *followingAround(const QWidget *control);
    // Drops the user's fields: the next record followed is shown as it is.
    void forget();

    bool isShown() const { return m_shown.isShown(); }
    // While the binding itself puts a record into the controls.
    bool isShowing() const { return m_showing; }
    // While it puts a newer record into the controls with the user's fields kept: what the
    // controls hold beyond the record (a form of a mode not shown, a pick) is the user's still.
    bool isFollowing() const { return m_following; }
    // While following with fields of the user's kept: a control the user picked shows the
    // pick, and the device's own value it overrode is still to be offered beside it.
    bool isFollowingUsersEdits() const { return m_following && m_usersEdits; }
    // The user changed a field since the record was shown.
    bool isChanged();
    // Whether any bit of the bytes [offset, offset + size) is the user's, so a check of the
    // value there is a check of the user's input.
    bool isUsers(int offset, int size);
    // Whether the controls hold a field of the bytes [offset, offset + size) otherwise than
    // the device's record showed it before the user took it: a value stepped or typed back is
    // no change here, though it stays the user's. For a command that is no harmless repeat.
    bool differsFromShown(int offset, int size);
    // The record as the device holds it now.
    QByteArray held() const;
    // The record as the controls show it (the device's with the user's fields).
    QByteArray shownRecord() const { return m_shownBytes; }
    // The record the controls compose now.
    QByteArray composed();
    // What a save writes now: the user's fields over the record the device holds.
    QByteArray toSave();
    // The user's fields as they are now, to be put over a record the device holds later: for
    // a save that waits for the device to take another write and may outlast the surface.
    std::function<QByteArray(const QByteArray &held)> toSaveLater();
    // Writes toSave() through the surface; on success the saved record is what the controls
    // show and nothing is the user's any more.
    bool save();
    // The surface stored the result of toSave() itself.
    void saved();
    // The device refused the last save, whose record the surface put back: the controls stand
    // changed against it as before the Save, edits made since kept. The record read back after
    // the refusal shows as the device holds it, unless the user edited meanwhile.
    void refused();

public slots:
    // A control the watch does not know (a popup list, a cell editor) reports an edit.
    void noteEdit();

signals:
    // The user edited a control; the binding has noted it.
    void edited();

private:
    void showAs(const QByteArray &record);
    void remember();
    void takeBackTyping();
    void note();
    void watch();

    QPointer<QWidget> m_root;
    RecordFields m_fields;
    Surface m_surface;
    ShownRecord m_shown;
    QByteArray m_shownBytes;
    EditWatch *m_edits = nullptr;
    bool m_showing = false;
    bool m_following = false;
    bool m_usersEdits = false;
    // How the controls stood before the last save, and what they composed once it was refused.
    ShownRecord m_shownBeforeSave;
    QByteArray m_bytesBeforeSave;
    QByteArray m_composedAtRefusal;
};
