#include "pages/radio/SensorIkSettingsWidget.h"

#include "pages/radio/PrivateBytes.h"
#include "pages/radio/UnshownValues.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>

namespace {
constexpr int EnergySaveByte = 0;
constexpr int SensitivityByte = 1;
constexpr int TestByte = 2;
// Sensitivity 4 sits at the slider's left end, 1 at its right end.
constexpr int SensitivityTop = 4;
} // namespace

SensorIkSettingsWidget::SensorIkSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("ikSettings"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto *form = new QFormLayout(this);
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    chbTestIK = new QCheckBox(this);
    chbTestIK->setObjectName(QStringLiteral("chbTestIK"));
    chbEnergySavingMode = new QCheckBox(this);
    chbEnergySavingMode->setObjectName(QStringLiteral("chbEnergySavingMode"));
    hsSensitivity = new QSlider(Qt::Horizontal, this);
    hsSensitivity->setObjectName(QStringLiteral("hsSensitivity"));
    hsSensitivity->setRange(0, 3);
    hsSensitivity->setPageStep(1);
    form->addRow(label("lblTestIK", tr("IK test mode:")), chbTestIK);
    form->addRow(label("lblEnergySavingMode", tr("Energy saving mode:")), chbEnergySavingMode);
    form->addRow(label("lblSensitivity", tr("Sensitivity:")), hsSensitivity);
    setTabOrder(chbTestIK, chbEnergySavingMode);
    setTabOrder(chbEnergySavingMode, hsSensitivity);
    keepApart(chbTestIK, chbEnergySavingMode);
    m_unshown.watch(this, chbTestIK);
    m_unshown.watch(this, chbEnergySavingMode);
}

void SensorIkSettingsWidget::updateWidget()
{
    if (!device)
        return;
    const u_RFDevPrivateSettings area = device->privateSettings();
    // Any byte but 0 reads as on, as in the property view, and goes back as held until the
    // user changes the box.
    chbEnergySavingMode->setChecked(area.raw[EnergySaveByte] != 0);
    chbTestIK->setChecked(area.raw[TestByte] != 0);
    m_unshown.clear();
    m_unshown.keep(chbEnergySavingMode, area.raw[EnergySaveByte]);
    m_unshown.keep(chbTestIK, area.raw[TestByte]);
    // A sensitivity off the scale widens it to show where it lies, until the user moves it.
    UnshownValues::showValue(hsSensitivity, SensitivityTop - int(area.raw[SensitivityByte]));
}

void SensorIkSettingsWidget::saveSettings()
{
    if (!device)
        return;
    // Bytes the panel does not show keep their stored values.
    u_RFDevPrivateSettings area = device->privateSettings();
    const auto flag = [this](QCheckBox *box) {
        return quint8(m_unshown.value(box, box->isChecked() ? 1 : 0));
    };
    area.raw[EnergySaveByte] = flag(chbEnergySavingMode);
    area.raw[SensitivityByte] = quint8(SensitivityTop - hsSensitivity->value());
    area.raw[TestByte] = flag(chbTestIK);
    device->setPrivateSettings(area);
}

RecordFields SensorIkSettingsWidget::valueFields() const
{
    return {{EnergySaveByte, 1}, {SensitivityByte, 1}, {TestByte, 1}};
}
