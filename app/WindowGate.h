#pragma once

#include "radio/Sensor.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

// Greys a device window's editing controls and write buttons while its device may not be
// changed (the user may not edit, or its partition is closed for configuration) and gives
// them back when it may, following the partition while the window is open. Buttons that
// only leave the window stay as they are; what the window itself enables or disables
// meanwhile is what it shows again.
class WindowGate : public QObject
{
    Q_OBJECT
public:
    // Once, as the window is opened; the gate lives as long as the window.
    static void follow(QWidget *window, const Sensor::SPtr &device);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowGate(QWidget *window, const Sensor::SPtr &device);
    void refresh();
    // After the window's own handlers of the same change have shaped it.
    void refreshLater();
    void hold(QWidget *control);
    void release(QWidget *control);
    void collectControls(QWidget *parent, QList<QWidget *> &controls) const;

    QPointer<QWidget> m_window;
    std::weak_ptr<Sensor> m_device;
    QList<QPointer<QWidget>> m_held;
    bool m_refreshDue = false;
};
