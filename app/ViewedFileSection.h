#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

// An array section of a viewed configuration file, changed one object at a time: the file's
// other objects stay as the file holds them, whatever this program makes of them (keys of a
// later program, names longer than a record holds, twin ids, ids it leaves out).
class ViewedFileSection
{
public:
    // Whether the file's object at that position is the one a change is about.
    using Match = std::function<bool(const QJsonObject &object, int position)>;

    // `value`: the section as the file holds it. An older form holds the array as the section
    // object's member of the section's own name; the rest of that object stays as well.
    ViewedFileSection(const QString &key, const QJsonValue &value);

    // The last object `isOwn` takes, -1 for none: a reader taking the objects in turn shows the
    // last one of an id.
    int lastIndexOf(const Match &isOwn) const;
    // Puts `object` over the file's object at `index`, keeping the keys this program does not
    // write; -1 adds it at the end.
    void put(int index, const QJsonObject &object);
    void remove(int index);
    // The section with the change, in the form the file holds it.
    QJsonValue value() const;

    // `held` with every key of `written` put over it; an object in both is merged alike.
    static QJsonObject merged(const QJsonObject &held, const QJsonObject &written);

private:
    QString m_key;
    QJsonValue m_value;
    QJsonArray m_objects;
};
