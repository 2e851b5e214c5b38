#pragma once

#include "pages/radio/ShownRecord.h"
#include "radio/Sensor.h"

#include <QWidget>

class QCheckBox;

// Base of the per-type panels of the radio device settings dialog. A panel copies its
// controls into the bound device object only; the dialog writes the device afterwards.
class SensorPrivateSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SensorPrivateSettingsWidget(QWidget *parent = nullptr);

    Sensor::SPtr sensor() const { return device; }
    // The fields of the private area that hold one number each; the bytes they leave free
    // are flags. A change the user makes replaces a number whole.
    virtual RecordFields valueFields() const { return {}; }

public slots:
    void setSensor(Sensor::SPtr sensor);
    // Copies the controls into the bound device's record quietly: it asks and writes nothing,
    // as the dialog also runs it to learn what the untouched controls compose.
    virtual void saveSettings() = 0;
    // Fills the controls from the bound device; called again on every settings change.
    virtual void updateWidget() = 0;
    // Fills the controls from a newer record shown with the user's fields kept, while the
    // device holds `held`: a panel with controls beyond the record keeps the user's there.
    virtual void followWidget(const u_RFDevPrivateSettings &held)
    {
        Q_UNUSED(held)
        updateWidget();
    }
    virtual void onSensorStatusUpdated() {}

protected:
    // A reading of the device's as shown: a viewed file holds none, so then it says so.
    static QString readingText(const QString &text);
    // Test mode and energy saving exclude each other, as in the property view: while one is
    // ticked the other cannot be changed.
    static void keepApart(QCheckBox *test, QCheckBox *saving);

    Sensor::SPtr device;
};
