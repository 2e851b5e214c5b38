#pragma once

#include "pages/radio/CountersDialog.h"

#include <functional>

class QLineEdit;

// Dialog setting a valve controller's two meter readings (in cubic metres) and the
// meters' 13-digit serial numbers.
class KPCountersValues : public CountersDialog
{
    Q_OBJECT
public:
    // Readings as given, for a dialog without a device to follow.
    KPCountersValues(quint32 counter1, quint32 counter2, quint32 unused1, quint32 unused2,
                     double weight, const QString &serial1, const QString &serial2,
                     QWidget *parent = nullptr);
    // The readings and serials of the device, followed while the dialog is open.
    explicit KPCountersValues(Sensor *device, QWidget *parent = nullptr);

    QLineEdit *serial(int counter) const;
    // Whether a reading differs from the one shown (one stepped or typed back does not):
    // otherwise the meters keep their counts.
    bool isCountEdited();

signals:
    void updateValues(quint32 val1, quint32 val2, QString serial1, QString serial2);

protected:
    void report() override;

private:
    void build(const std::function<QByteArray()> &held, Sensor *device);
    void showReadings(const QByteArray &readings);
    QByteArray composeReadings(QByteArray readings) const;

    QLineEdit *m_serials[2] = {};
};
