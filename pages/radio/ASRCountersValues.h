#pragma once

#include "pages/radio/CountersDialog.h"

#include <functional>

// Dialog setting the readings of a pulse counter's inputs, shown in cubic metres.
class ASRCountersValues : public CountersDialog
{
    Q_OBJECT
public:
    // Readings as given, for a dialog without a device to follow.
    ASRCountersValues(int deviceType, quint32 counter1, quint32 counter2, quint32 counter3,
                      quint32 unused, quint32 weight1, quint32 weight2, quint32 weight3,
                      int countingMode, QWidget *parent = nullptr);
    // The readings of the device, followed while the dialog is open.
    explicit ASRCountersValues(Sensor *device, QWidget *parent = nullptr);

    // Whether a reading differs from the one shown (one stepped or typed back does not):
    // otherwise the meters keep counting from where they are.
    bool isCountEdited();

signals:
    void updateValues(quint32 val1, quint32 val2, quint32 val3);

protected:
    void report() override;

private:
    void build(int deviceType, int countingMode, const std::function<QByteArray()> &held,
               Sensor *device);
    void showReadings(const QByteArray &readings);
    QByteArray composeReadings(QByteArray readings) const;
};
