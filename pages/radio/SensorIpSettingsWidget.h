/*
 * Declares the heat detector panel, whose spin boxes trim user input to tenths of a degree.
 */
#pragma once

#include "pages/radio/SensorPrivateSettingsWidget.h"
#include "pages/radio/UnshownValues.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// Panel of the heat detector (device type 2): its temperature events and case-open check.
class SensorIpSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorIpSettingsWidget(QWidget *parent = nullptr);
    RecordFields valueFields() const override;

public slots:
    void saveSettings() override;
    void updateWidget() override;
    void onEvtModeChanged(int mode);

private:
    QLineEdit *leTemp = nullptr;
    QComboBox *cbEvtMode = nullptr;
    // The threshold and hysteresis boxes are created as DecimalSpinBox in the constructor.
    QDoubleSpinBox *dsbMaxTempTh = nullptr;
    QDoubleSpinBox *dsbMinTempTh = nullptr;
    QDoubleSpinBox *dsbTempHyst = nullptr;
    QCheckBox *cbCaseOpenCheck = nullptr;
    UnshownValues m_unshown;
    // True while updateWidget shows stored thresholds, so the tenths trimming leaves them
    // unchanged.
    bool m_showing = false;
};
