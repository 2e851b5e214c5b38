/*
 * Shows the heat detector's current temperature and edits its event mode, thresholds, hysteresis
 * and case-open bit. updateWidget reads the temperature from the device status and the rest from
 * the private settings area, two-byte values in hundredths of a degree; saveSettings writes them
 * back into a copy of the stored area. onEvtModeChanged enables the boxes the chosen mode uses,
 * and m_showing holds off the tenths trimming while stored values are shown.
 */
#include "pages/radio/SensorIpSettingsWidget.h"

#include "app/DecimalSpinBox.h"
#include "pages/radio/PrivateBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVersionNumber>

namespace {
// Two-byte fields at even offsets and a one-byte flag at 8, the widths valueFields lists.
constexpr int HysteresisByte = 0;
constexpr int MinByte = 2;
constexpr int MaxByte = 4;
constexpr int ModeByte = 6;
constexpr int CaseOpenByte = 8;
} // namespace

SensorIpSettingsWidget::SensorIpSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("ipSettings"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto *form = new QFormLayout(this);
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto spin = [this](const char *name, double minimum, double maximum) {
        auto *box = new DecimalSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(minimum, maximum);
        // The record keeps tenths of a degree: a value the user enters is cut to them at once,
        // so the box shows what Save writes. A stored value is shown as it is.
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, box](double value) {
                    const double tenths = value * 10.0;
                    // Values already on a tenth pass, which also stops the setValue below from
                    // calling this again without end.
                    if (m_showing || qAbs(tenths - qRound(tenths)) < 1e-6)
                        return;
                    // Cut toward zero: 21.37 becomes 21.3, and -5.25 becomes -5.2.
                    box->setValue(qint32(tenths) / 10.0);
                });
        return box;
    };
    leTemp = new QLineEdit(this);
    leTemp->setObjectName(QStringLiteral("leTemp"));
    leTemp->setReadOnly(true);
    cbEvtMode = new QComboBox(this);
    cbEvtMode->setObjectName(QStringLiteral("cbEvtMode"));
    cbEvtMode->addItems(
        {tr("no temp events"), tr("high level"), tr("low level"), tr("high & low level")});
    dsbMaxTempTh = spin("dsbMaxTempTh", -30.0, 55.0);
    dsbMinTempTh = spin("dsbMinTempTh", -30.0, 55.0);
    dsbTempHyst = spin("dsbTempHyst", 1.0, 20.0);
    cbCaseOpenCheck = new QCheckBox(tr("Case open check"), this);
    cbCaseOpenCheck->setObjectName(QStringLiteral("cbCaseOpenCheck"));
    form->addRow(label("labTemp", tr("Temperature:")), leTemp);
    form->addRow(label("labEvtMode", tr("Events mode:")), cbEvtMode);
    form->addRow(label("labMaxEvtTh", tr("Max evt threshold:")), dsbMaxTempTh);
    form->addRow(label("labMinEvtTh", tr("Min evt threshold:")), dsbMinTempTh);
    form->addRow(label("labTempHyst", tr("Temp hysteresis:")), dsbTempHyst);
    form->addRow(cbCaseOpenCheck);
    setTabOrder(leTemp, cbEvtMode);
    setTabOrder(cbEvtMode, dsbMaxTempTh);
    setTabOrder(dsbMaxTempTh, dsbMinTempTh);
    setTabOrder(dsbMinTempTh, dsbTempHyst);
    connect(cbEvtMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SensorIpSettingsWidget::onEvtModeChanged);
    m_unshown.watch(this, cbEvtMode);
    // Disabled to match event mode 0, the combo's initial item.
    dsbMaxTempTh->setEnabled(false);
    dsbMinTempTh->setEnabled(false);
    dsbTempHyst->setEnabled(false);
}

void SensorIpSettingsWidget::onEvtModeChanged(int mode)
{
    // Index -1, from a stored mode the list lacks, leaves the boxes as they were.
    if (mode < 0 || mode > 3)
        return;
    // Mode 1 uses the high threshold, 2 the low, 3 both; hysteresis goes with any of them.
    const bool high = mode == 1 || mode == 3;
    const bool low = mode == 2 || mode == 3;
    dsbMaxTempTh->setEnabled(high);
    dsbMinTempTh->setEnabled(low);
    dsbTempHyst->setEnabled(mode != 0);
}

void SensorIpSettingsWidget::updateWidget()
{
    if (!device)
        return;
    qint16 temperature = 0;
    // The first two bytes of the status data, read as a signed temperature in hundredths: 2350
    // shows as 23.5.
    std::memcpy(&temperature, device->status().privateData.raw, sizeof(temperature));
    leTemp->setText(readingText(QString::number(temperature / 100.0, 'g', 6)));
    const u_RFDevPrivateSettings area = device->privateSettings();
    m_unshown.clear();
    const quint16 mode = PrivateBytes::get<quint16>(area, ModeByte);
    // Modes 0 to 3 select their item; a larger one selects nothing and is kept for the save.
    cbEvtMode->setCurrentIndex(mode < cbEvtMode->count() ? mode : -1);
    if (mode >= cbEvtMode->count())
        m_unshown.keep(cbEvtMode, mode);
    m_showing = true;
    // Stored hundredths shown as degrees: -1250 shows as -12.5.
    UnshownValues::showValue(dsbMaxTempTh, PrivateBytes::get<qint16>(area, MaxByte) / 100.0);
    UnshownValues::showValue(dsbMinTempTh, PrivateBytes::get<qint16>(area, MinByte) / 100.0);
    UnshownValues::showValue(dsbTempHyst, PrivateBytes::get<qint16>(area, HysteresisByte) / 100.0);
    m_showing = false;
    // Devices below firmware 1.29 get the box hidden and unchecked.
    const bool caseOpen = device->firmwareVersion() >= QVersionNumber(1, 29);
    cbCaseOpenCheck->setChecked(caseOpen && (area.raw[CaseOpenByte] & 0x01));
    cbCaseOpenCheck->setVisible(caseOpen);
}

void SensorIpSettingsWidget::saveSettings()
{
    if (!device)
        return;
    // Bytes the panel does not show (the fire-alarm class and temperature among them) keep
    // their stored values, and so does the case-open bit where the device has no such check.
    u_RFDevPrivateSettings area = device->privateSettings();
    PrivateBytes::put<quint16>(
        area, ModeByte, quint16(m_unshown.value(cbEvtMode, quint32(cbEvtMode->currentIndex()))));
    PrivateBytes::put<qint16>(area, MaxByte, PrivateBytes::hundredths(dsbMaxTempTh->value()));
    PrivateBytes::put<qint16>(area, MinByte, PrivateBytes::hundredths(dsbMinTempTh->value()));
    PrivateBytes::put<qint16>(area, HysteresisByte, PrivateBytes::hundredths(dsbTempHyst->value()));
    // isHidden is true only after setVisible(false), so for older firmware byte 8 keeps its stored
    // value.
    if (!cbCaseOpenCheck->isHidden())
        area.raw[CaseOpenByte] = cbCaseOpenCheck->isChecked() ? 0x01 : 0x00;
    device->setPrivateSettings(area);
}

RecordFields SensorIpSettingsWidget::valueFields() const
{
    // Mode is a two-byte field; the case-open byte is listed even where the box is hidden.
    return {{HysteresisByte, 2}, {MinByte, 2}, {MaxByte, 2}, {ModeByte, 2}, {CaseOpenByte, 1}};
}
