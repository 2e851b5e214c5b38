#include "app/RecordBinding.h"

#include "app/EditWatch.h"
#include "app/OpenListHighlight.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <utility>

const char *const RecordBinding::ObjectName = "recordBinding";

RecordBinding::RecordBinding(QWidget *root, const RecordFields &fields, Surface surface)
    : QObject(root), m_root(root), m_fields(fields), m_surface(std::move(surface))
{
    setObjectName(QLatin1String(ObjectName));
    m_shown.setFields(fields);
    // A widget tells of its end before its children go: a record arriving then finds nothing
    // to show and nothing to compose.
    if (root)
        connect(root, &QObject::destroyed, this, [this] {
            m_surface = Surface();
            m_shown.forget();
            m_shownBytes.clear();
        });
}

RecordBinding *RecordBinding::of(const QObject *root)
{
    return root ? root->findChild<RecordBinding *>(QLatin1String(ObjectName),
                                                   Qt::FindDirectChildrenOnly)
                : nullptr;
}

RecordBinding *RecordBinding::around(const QWidget *control)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget())
        if (RecordBinding *binding = of(widget))
            return binding;
    return nullptr;
}

RecordBinding *RecordBinding::followingAround(const QWidget *control)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget())
        if (RecordBinding *binding = of(widget); binding && binding->isFollowing())
            return binding;
    return nullptr;
}

void RecordBinding::setFields(const RecordFields &fields)
{
    m_fields = fields;
    m_shown.setFields(fields);
}

void RecordBinding::showAs(const QByteArray &record)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    // A list the user opened and has not moved follows what is shown, so Return picks that.
    if (m_surface.show)
        OpenListHighlight::keepOpenListThrough(m_root, [this, &record] { m_surface.show(record); });
    m_shownBytes = record;
}

void RecordBinding::remember()
{
    if (m_shownBytes.isEmpty())
        m_shown.forget();
    else
        m_shown.shown(composed());
    watch();
}

void RecordBinding::showHeld()
{
    if (m_edits)
        m_edits->forgetTyping();
    showAs(held());
    remember();
}

void RecordBinding::takeShown()
{
    if (m_edits)
        m_edits->forgetTyping();
    m_shownBytes = held();
    remember();
}

void RecordBinding::follow()
{
    if (!m_surface.held)
        return;
    // The first record after a refusal answers it: with nothing edited since, the form shows it
    // as the device holds it, as it does after a Save.
    const QByteArray atRefusal = std::exchange(m_composedAtRefusal, QByteArray());
    if (!atRefusal.isEmpty() && composed() == atRefusal) {
        showHeld();
        return;
    }
    const QByteArray arrived = held();
    if (!isShown() || arrived.size() != m_shownBytes.size()) {
        showHeld();
        return;
    }
    const QByteArray before = composed();
    m_shown.note(before);
    const QByteArray shown = m_shown.merged(arrived, before);
    QByteArray untouched;
    const bool usersEdits = m_shown.changed(before);
    const auto show = [this, &shown, &untouched, usersEdits] {
        const QScopedValueRollback<bool> following(m_following, true);
        const QScopedValueRollback<bool> users(m_usersEdits, usersEdits);
        showAs(shown);
        untouched = composed();
    };
    if (m_edits)
        m_edits->keepTyping(show);
    else
        show();
    // A text the user is typing stays on screen whole, also where it matches what was shown
    // before or spans several fields: what it now composes is the user's, as a save writes it.
    m_shown.follow(untouched);
    m_shown.note(composed());
    watch();
}

// A typing the field gave back is no edit: the field follows the device again, showing
// what the device holds now rather than what it held when the typing began.
void RecordBinding::takeBackTyping()
{
    if (!isShown())
        return;
    m_shown.typingGivenBack();
    follow();
}

void RecordBinding::takeHeld(int offset, int size)
{
    release(offset, size);
    follow();
}

void RecordBinding::release(int offset, int size)
{
    if (isShown())
        m_shown.release(composed(), offset, size);
}

void RecordBinding::claim(int offset, int size)
{
    if (isShown())
        m_shown.claim(composed(), offset, size);
}

void RecordBinding::claimFlags(int offset, quint8 bits, quint8 governing)
{
    if (isShown())
        m_shown.claimFlags(offset, bits, governing);
}

void RecordBinding::setAside(int offset, quint8 bits)
{
    if (isShown())
        m_shown.setAside(composed(), offset, bits);
}

quint8 RecordBinding::takeBack(int offset, quint8 bits)
{
    return m_shown.takeBack(held(), offset, bits);
}

QByteArray RecordBinding::held() const
{
    return m_surface.held ? m_surface.held() : QByteArray();
}

void RecordBinding::forget()
{
    m_shown.forget();
    m_shownBytes.clear();
}

QByteArray RecordBinding::composed()
{
    const QByteArray base = m_shownBytes.isEmpty() ? held() : m_shownBytes;
    return m_surface.compose ? m_surface.compose(base) : base;
}

bool RecordBinding::isChanged()
{
    return isShown() && m_shown.changed(composed());
}

bool RecordBinding::isUsers(int offset, int size)
{
    return isShown() && m_shown.isUsers(composed(), offset, size);
}

bool RecordBinding::differsFromShown(int offset, int size)
{
    return isShown() && m_shown.differs(composed(), offset, size);
}

QByteArray RecordBinding::toSave()
{
    return toSaveLater()(held());
}

std::function<QByteArray(const QByteArray &)> RecordBinding::toSaveLater()
{
    const QByteArray users = composed();
    if (!isShown())
        return [users](const QByteArray &) { return users; };
    const ShownRecord shown = m_shown;
    return [shown, users](const QByteArray &held) { return shown.merged(held, users); };
}

// The one place a bound surface's record goes out.
bool RecordBinding::save()
{
    const QByteArray record = toSave();
    if (record.isEmpty() || !m_surface.write || !m_surface.write(record))
        return false;
    saved();
    return true;
}

void RecordBinding::saved()
{
    m_shownBeforeSave = m_shown;
    m_bytesBeforeSave = m_shownBytes;
    takeShown();
}

void RecordBinding::refused()
{
    if (!m_shownBeforeSave.isShown())
        return;
    m_shown = std::exchange(m_shownBeforeSave, ShownRecord());
    m_shownBytes = std::exchange(m_bytesBeforeSave, QByteArray());
    m_shown.note(composed());
    m_composedAtRefusal = composed();
}

// After the event that made it: a surface filling its controls has remembered what it shows
// by then, so only the user's edits are left to note.
void RecordBinding::note()
{
    if (!isShown() || m_showing)
        return;
    m_shown.note(composed());
    emit edited();
}

void RecordBinding::noteEdit()
{
    watch();
    if (m_edits)
        m_edits->noteLater();
    else
        note();
}

void RecordBinding::watch()
{
    if (!m_root)
        return;
    if (!m_edits) {
        m_edits = new EditWatch(m_root, [this] { note(); });
        // Gone with the binding, so no edit reaches a binding that is gone.
        m_edits->setParent(this);
        connect(m_edits, &EditWatch::typingBegins, this, [this] {
            if (isShown())
                m_shown.typingBegins(composed());
        });
        connect(m_edits, &EditWatch::typingGivenBack, this, &RecordBinding::takeBackTyping);
    }
    m_edits->watchNewControls();
}
