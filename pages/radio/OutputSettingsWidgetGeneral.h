#pragma once

#include <QStringList>
#include <QWidget>

class DoubleSpinBoxWithValidator;
class MaskEditWidget;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

// The controls shared by the temperature, humidity and CO control forms.
class OutputSettingsWidgetGeneral : public QWidget
{
    Q_OBJECT
public:
    // The communicator's own temperature sensor in the feedback list.
    static constexpr quint16 OwnSensor = 255;

    explicit OutputSettingsWidgetGeneral(QWidget *parent = nullptr);

    void setInverted(bool inverted);
    // A stored value outside the box's range shows as it is; any other shows within it.
    void setHysteresis(double value, bool stored);
    void setReference(double value, bool stored);
    void setReferenceRange(double minimum, double maximum);
    void setFeedbackValue(double value);
    // The box shows that nothing was read.
    void showNoFeedbackValue();
    void setMask(quint32 mask);
    bool isInverted() const;
    // Box values times 10, truncated toward zero.
    int hysteresis() const;
    int reference() const;
    quint16 feedbackSensor() const;
    quint32 mask() const;
    MaskEditWidget *maskEditor() const { return m_mask; }
    // A stored device the list lacks stays selected as it is; any other such device gives way
    // to the list's first entry.
    void fillFeedbackSensors(quint16 selected, int kind, bool stored);
    // The same for a newer record shown with the user's fields kept: `held` is the device the
    // output holds, its own when `heldStored`; a device the user picked and still shown stays
    // the user's pick.
    void followFeedbackSensors(quint16 selected, int kind, bool stored, quint16 held,
                               bool heldStored);
    void setHints(const QStringList &hints);
    // Whether a device type can feed a form of that sensor kind.
    static bool fitsKind(int type, int kind);

signals:
    void feedbackSensorChanged(int device);

private:
    void buildForm();
    // The list follows the device list while the form is shown.
    void followDevices();
    void fillList(quint16 selected, int kind, bool stored);

    MaskEditWidget *m_mask;
    QCheckBox *m_inverted;
    QComboBox *m_feedbackSensor;
    QDoubleSpinBox *m_reference;
    QDoubleSpinBox *m_hysteresis;
    DoubleSpinBoxWithValidator *m_feedbackValue;
    QLabel *m_invertHint;
    QLabel *m_hysteresisHint;
    QLabel *m_referenceHint;
    QLabel *m_sensorHint;
    QLabel *m_feedbackHint;
    // The sensor kind the list was filled for; none before the first fill.
    int m_kind = -1;
    // The device the output's record names, as the form was filled.
    quint16 m_record = 0;
    // The device the list stands for as the output's own; none while it shows a first entry
    // of its own choosing (a form of a mode the output is not in).
    int m_held = -1;
    // The current entry is the user's pick.
    bool m_picked = false;
};
