#pragma once

#include "app/BaseSettingsWidget.h"
#include "radio/OutputRecords.h"
#include "radio/PresetAnswers.h"

class OutputSettingsWidgetCO;
class OutputSettingsWidgetControlled;
class OutputSettingsWidgetEvents;
class OutputSettingsWidgetHumidity;
class OutputSettingsWidgetTemperature;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;

// Editor of the mode block of one controlled output: the mode, its form, the journal flag
// and, in the standard mode, the presets the device fills in on request.
class OutputSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    // Device number of an editor whose address was never set.
    static constexpr quint8 NoDevice = 0xFF;

    explicit OutputSettingsWidget(QWidget *parent = nullptr);

    void setModeSettings(const s_OutputModeSett &settings);
    // A newer record shown with the user's fields kept: `shown` is the block the controls show,
    // `held` the one the output holds. A value form of a mode not shown keeps the user's edits:
    // the record holds only the values of the mode shown.
    void followModeSettings(const s_OutputModeSett &shown, const s_OutputModeSett &held);
    // The mode the output holds where it is stored, when the block shown carries the user's
    // choice instead: a preset asks for the standard mode to be stored while it is another.
    void setStoredMode(quint16 mode);
    s_OutputModeSett modeSettings();
    void setTactic(const s_EventsOutMode &tactic);
    // Whether this output asked for a preset that the answer with `id` brings.
    bool awaitsTactic(quint16 id) const { return m_presetAnswers.awaits() && m_request[0] == id; }
    // A tactic answer of the device is shown only when this editor asked for it and waits:
    // an answer to another window's request, or one that came late, would change the
    // patterns behind the user's back. True when it was taken.
    bool takeTacticAnswer(quint16 id, const s_EventsOutMode &tactic);
    void setOutputAddress(quint8 device, quint8 output);
    void setOutputId(quint8 id);
    void addTempMode();
    void addTempHumidityModes();
    void addTempHumidityCOModes();
    void setVolumeVisible(bool visible);
    QComboBox *modeCombo() const { return m_mode; }
    OutputSettingsWidgetEvents *eventsForm() const { return m_events; }

signals:
    // A preset was asked for while the output is stored in another mode: the owner stores the
    // standard mode now, before the request goes out.
    void saveWidgetSettings();

public slots:
    void onModeChanged(int index);
    void requestTactic(int type);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void addModeEntry(const QString &text);
    void ensureModeEntries(quint16 mode);
    bool checkTacticButton(quint8 type);
    // A preset is the device's answer to a request: while a file is viewed none can be asked.
    static bool canAskTactic();
    void enablePresets();
    void warnTacticUndefined();
    void showTactic(quint8 type, bool undefined);
    void showTacticAnswer(const s_EventsOutMode &tactic, bool asked);
    void onPresetRefused(quint8 operation, quint16 code, quint16 id);
    void showModeSettings(const s_OutputModeSett &settings);
    OutputSettingsWidgetTemperature *valueForm(quint16 mode) const;
    static QString modeText(int mode);

    s_OutputModeSett m_loaded;
    // The shown tactic has no preset: told when the user opens the editor or asked for one.
    bool m_tacticUndefined = false;
    quint8 m_shownTactic = 0;
    // The undefined tactic shown was told: showing the editor again tells nothing new.
    bool m_undefinedTold = false;
    // The presets pressed and their answers: a second preset pressed before the first answer
    // waits too.
    PresetAnswers m_presetAnswers;
    quint8 m_outputNumber = 0;
    quint8 m_deviceNumber = NoDevice;
    quint8 m_request[4] = {0, 0, 0, 0};
    QComboBox *m_mode;
    QCheckBox *m_journal;
    QGroupBox *m_presets;
    QLabel *m_hint;
    QFrame *m_hintLine;
    OutputSettingsWidgetEvents *m_events;
    OutputSettingsWidgetControlled *m_controlled;
    OutputSettingsWidgetTemperature *m_temperature;
    OutputSettingsWidgetHumidity *m_humidity;
    OutputSettingsWidgetCO *m_co;
};
