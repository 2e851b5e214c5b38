#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

// Tells a window that lists radio devices when the list it copied is out of date: a device
// joined, left or was re-filed, or one's record (its name, its type) changed. A window that
// lists devices fills its list again on `changed`, so it never offers a device that is gone.
class DeviceListWatch : public QObject
{
    Q_OBJECT
public:
    explicit DeviceListWatch(QObject *parent);

signals:
    void changed();

private:
    void listChanged();
    void watchRecords();

    QList<QMetaObject::Connection> m_records;
};
