/*
 * Keeps a section's objects as a JSON array read from the bare or nested form; callers find a
 * position with lastIndexOf, change it with put or remove, then rebuild the section with value.
 */
#include "app/ViewedFileSection.h"

ViewedFileSection::ViewedFileSection(const QString &key, const QJsonValue &value)
    : m_key(key), m_value(value)
{
    // Any other value, including an object without an array under key, gives an empty array.
    if (value.isArray())
        m_objects = value.toArray();
    else
        m_objects = value.toObject().value(key).toArray();
}

int ViewedFileSection::lastIndexOf(const Match &isOwn) const
{
    for (int position = m_objects.size() - 1; position >= 0; --position) {
        const QJsonValue element = m_objects.at(position);
        if (element.isObject() && isOwn(element.toObject(), position))
            return position;
    }
    return -1;
}

void ViewedFileSection::put(int index, const QJsonObject &object)
{
    // An out-of-range index, such as -1 from lastIndexOf, appends instead.
    if (index < 0 || index >= m_objects.size()) {
        m_objects.append(object);
        return;
    }
    m_objects.replace(index, merged(m_objects.at(index).toObject(), object));
}

void ViewedFileSection::remove(int index)
{
    if (index >= 0 && index < m_objects.size())
        m_objects.removeAt(index);
}

QJsonValue ViewedFileSection::value() const
{
    const QJsonObject nesting = m_value.toObject();
    // Only the nested form is rebuilt; any other held value comes back as the bare array.
    if (!m_value.isObject() || !nesting.value(m_key).isArray())
        return m_objects;
    QJsonObject nested = nesting;
    nested.insert(m_key, m_objects);
    return nested;
}

QJsonObject ViewedFileSection::merged(const QJsonObject &held, const QJsonObject &written)
{
    QJsonObject result = held;
    for (auto it = written.constBegin(); it != written.constEnd(); ++it) {
        const QJsonValue old = held.value(it.key());
        // Only objects present in both merge; other values from written replace, e.g.
        // {a:{x:1,y:2}} with {a:{y:3}} gives {a:{x:1,y:3}}.
        if (old.isObject() && it.value().isObject())
            result.insert(it.key(), merged(old.toObject(), it.value().toObject()));
        else
            result.insert(it.key(), it.value());
    }
    return result;
}
