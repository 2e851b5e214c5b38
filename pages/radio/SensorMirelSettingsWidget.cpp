#include "pages/radio/SensorMirelSettingsWidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

SensorMirelSettingsWidget::SensorMirelSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("mirelSettings"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("formLayoutWidget"));
    // Laid out, not placed: the panel takes the room its caption and list need.
    auto *panel = new QVBoxLayout(this);
    panel->addWidget(holder);
    auto *form = new QFormLayout(holder);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Sensitivity"), holder);
    label->setObjectName(QStringLiteral("lbSensitivity"));
    cbSensitivity = new QComboBox(holder);
    cbSensitivity->setObjectName(QStringLiteral("cbSensitivity"));
    cbSensitivity->addItems({tr("Maximum sensitivity"), tr("High sensitivity"),
                             tr("Low sensitivity"), tr("Minimum sensitivity")});
    cbSensitivity->setCurrentIndex(0);
    // The device keeps no such setting: a choice offered here would be lost at the save.
    cbSensitivity->setEnabled(false);
    form->addRow(label, cbSensitivity);
}
