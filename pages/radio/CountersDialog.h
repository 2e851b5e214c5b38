#pragma once

#include "app/RecordBinding.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QDoubleSpinBox;
class QVBoxLayout;
class Sensor;

// The form the counter dialogs share: a column of meter readings in spin boxes named
// "sbValue1".., "Ok" and "Cancel" below, and the test hook's answer taken in place of the user.
// The readings are bound to the device's: a reading the user leaves follows the device while
// the dialog is open, and accepting reports the user's readings over the device's of that
// moment.
class CountersDialog : public QDialog
{
    Q_OBJECT
public:
    // Offers itself to the test hook first; a hook's answer 1 accepts, anything else rejects.
    int exec() override;

    // A reading's box, counted from 1; null past the last.
    QDoubleSpinBox *box(int counter) const;
    RecordBinding *binding() const { return m_binding; }

protected:
    explicit CountersDialog(QWidget *parent = nullptr);

    QVBoxLayout *mainLayout() const { return m_layout; }
    // The next reading's box, in cubic metres with three decimals.
    QDoubleSpinBox *addValueBox(double maximum);
    // The buttons end the form, named to the test hook as `names`; accepting reports the readings.
    void addButtons(const QStringList &names);
    // Binds the built form to its readings and shows them; with a device, follows its records.
    void bindReadings(const RecordFields &fields, const RecordBinding::Surface &surface,
                      Sensor *device);
    virtual void report() = 0;

private:
    QVBoxLayout *m_layout;
    QVector<QDoubleSpinBox *> m_boxes;
    QStringList m_buttonNames;
    RecordBinding *m_binding = nullptr;
};
