#pragma once

#include "app/BaseSettingsWidget.h"
#include "radio/OutputRecords.h"
#include "radio/Sensor.h"

class OutputSettingsWidgetGeneral;

// Form of the temperature control mode; the humidity and CO forms are the same form with
// their own sensor kind, range, help texts and sources of live values.
class OutputSettingsWidgetTemperature : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetTemperature(QWidget *parent = nullptr);

    void setModeSettings(const s_OutputModeSett &settings);
    // A newer record shown with the user's fields kept: `shown` is what the form shows, `held`
    // the block the output holds.
    void followModeSettings(const s_OutputModeSett &shown, const s_OutputModeSett &held);
    s_OutputModeSett modeSettings();
    // The user changed a control since the form was filled.
    bool isEdited();
    virtual void refreshLiveValues();
    void setVolumeVisible(bool visible);
    OutputSettingsWidgetGeneral *general() const { return m_general; }

public slots:
    void onFeedbackSensorChanged();

protected:
    struct Kind
    {
        quint16 mode;
        int sensorKind;
        double referenceMinimum;
        double referenceMaximum;
        QStringList hints;
    };
    OutputSettingsWidgetTemperature(const Kind &kind, QWidget *parent);

    // Loads everything but the reading shown from the feedback device and the feedback list.
    void loadControls(const s_OutputModeSett &settings);
    // The reading of the feedback device picked, or of none.
    virtual void showFeedbackReading();
    // The device of the current feedback entry when it is a radio device of one of the types.
    Sensor::SPtr feedbackDevice(std::initializer_list<int> types) const;
    // The feedback device's reading, or the communicator's temperature.
    void showValuesAtLoad(int feedbackAt);
    // The feedback device's reading, when it is of one of the types.
    void showLiveValues(std::initializer_list<int> types, int feedbackAt);
    static double statusValue(const Sensor &device, int offset);
    // Shows a value of the feedback box; a file holds no reading, so a value read from the
    // device's status or the communicator's own sensor shows as none while a file is viewed.
    void showFeedbackValue(double value, bool read);

    s_OutputModeSett m_settings;
    // What the form composed right after it was filled.
    s_OutputModeSett m_untouched;
    OutputSettingsWidgetGeneral *m_general;
    int m_kind;
    quint16 m_mode;
};

class OutputSettingsWidgetHumidity : public OutputSettingsWidgetTemperature
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetHumidity(QWidget *parent = nullptr);
    void refreshLiveValues() override;

protected:
    void showFeedbackReading() override;
};

class OutputSettingsWidgetCO : public OutputSettingsWidgetTemperature
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetCO(QWidget *parent = nullptr);
    void refreshLiveValues() override;

protected:
    void showFeedbackReading() override;
};
