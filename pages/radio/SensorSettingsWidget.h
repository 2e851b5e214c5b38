#pragma once

#include "radio/OutputRecords.h"
#include "radio/Sensor.h"

#include <QStringList>
#include <QWidget>

class RecordBinding;

class ContentAwareLineEdit;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SensorPrivateSettingsWidget;
class SensorRelaySettingsWidget;

// The settings dialog of one radio device: the settings every device has, and below them
// the panel of the device's type. Saving writes the device's whole settings record once.
class SensorSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SensorSettingsWidget(QWidget *parent = nullptr);
    ~SensorSettingsWidget() override;

    // Binds the dialog to its device, once, before it is shown.
    void setSensor(Sensor::SPtr sensor);
    Sensor::SPtr sensor() const { return device; }
    SensorPrivateSettingsWidget *panel() const { return currentPanel; }
    // True once the user changed what the dialog would write.
    bool hasChanges();
    // The record the controls compose; the device keeps the one it holds.
    QByteArray composedRecord();
    RecordBinding *binding() const { return m_binding; }

public slots:
    void saveSettings();
    void onChangeZone(int index);
    void onSensorDataUpdated();
    void onOutputTactic(quint16 id, const s_EventsOutMode &tactic);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    void hidePanels();
    void loadCommonSettings();
    SensorPrivateSettingsWidget *panelFor(int type) const;
    void shapeRelayPanel(int type);
    void giveSpareHeight();
    // The grid row of the type's panel; the buttons follow it.
    static constexpr int PanelRow = 5;
    quint16 zoneTypeToSave() const;
    // The device's controls copied into its record: the panel's first, then the common ones.
    void applyControls();
    // `held` is the record the device holds while the controls show another with the user's
    // fields kept; null when they show it afresh.
    void loadControls(const u_RFDevPrivateSettings *held);
    void showRecord(const QByteArray &record);
    QByteArray composeOver(const QByteArray &base);
    // Saves a record switching energy saving on once the user answered the take-delay question.
    void saveSwitchingEnergySavingOn(const u_RFDevPrivateSettings &wanted);
    // Writes the user's record over what the device holds now, the bits an answer changed in
    // `wanted` taken from `answered`, and closes.
    void storeAnswered(const u_RFDevPrivateSettings &wanted,
                       const u_RFDevPrivateSettings &answered);
    SensorRelaySettingsWidget *relayPanel() const;

    QLabel *lblSensorType = nullptr;
    QCheckBox *cbEnabled = nullptr;
    QLabel *lblName = nullptr;
    ContentAwareLineEdit *leName = nullptr;
    QLabel *lblLedMode = nullptr;
    QComboBox *cbLedMode = nullptr;
    QLabel *lblZoneType = nullptr;
    QComboBox *cbZoneType = nullptr;
    QCheckBox *cbBellMode = nullptr;
    QWidget *extraSettings = nullptr;
    QVBoxLayout *vboxLayout = nullptr;
    QPushButton *pbSave = nullptr;
    QPushButton *pbClose = nullptr;

    Sensor::SPtr device;
    SensorPrivateSettingsWidget *currentPanel = nullptr;
    QStringList zoneNames;
    RecordBinding *m_binding = nullptr;
};
