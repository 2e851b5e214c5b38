/*
 * Edits the pulse counter's private settings area through seven combo boxes. updateWidget clears
 * m_unshown, copies the stored bytes into the combos and keeps any value a list cannot show.
 * saveSettings writes the combos back into a copy of the stored area, with kept values standing in
 * for their combos, then hands the area to the device. onModeChanged enables the combos the chosen
 * mode uses.
 */
#include "pages/radio/SensorASRSettingsWidget.h"

#include "pages/radio/PrivateBytes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
// Offsets in the private settings area: three four-byte numbers at 0, 4 and 8, then one-byte
// fields, with the widths valueFields repeats.
constexpr int Scale1Byte = 0;
constexpr int Scale2Byte = 4;
constexpr int PriceByte = 8;
constexpr int ModeByte = 12;
constexpr int Type1Byte = 13;
constexpr int Type2Byte = 14;
constexpr int FrequencyByte = 16;
// Index of the mode combo's third item; the stored mode byte is the combo index plus one, so this
// mode is stored as 3.
constexpr int HighFrequencyMode = 2;
constexpr int NotSensorZone = 1;
} // namespace

SensorASRSettingsWidget::SensorASRSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("asrSettings"));
    buildForm();
    // Connected after buildForm, so filling the empty combo, which makes item 0 current, does not
    // call onModeChanged while the panel is being built.
    connect(cbMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SensorASRSettingsWidget::onModeChanged);
    for (QComboBox *combo :
         {cbMode, cbFreq, cbType1, cbType2, cbScaleFactor1, cbScaleFactor2, cbScaleFactor3})
        m_unshown.watch(this, combo);
}

void SensorASRSettingsWidget::buildForm()
{
    resize(450, 250);
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto row = [this, grid](int at, const char *labelName, const QString &text,
                                  const char *comboName, const QStringList &items) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(comboName));
        combo->addItems(items);
        grid->addWidget(label, at, 0);
        grid->addWidget(combo, at, 1);
        return combo;
    };
    // Texts match the tr("%1 l/pulse") that updateWidget searches for, and begin with the number
    // saveSettings reads back: a stored 100 selects "100 l/pulse" and saves 100.
    const QStringList litres{tr("1 l/pulse"), tr("10 l/pulse"), tr("100 l/pulse"),
                             tr("1000 l/pulse")};
    cbMode = row(0, "lblWorkMode", tr("Mode:"), "cbMode",
                 {tr("Low frequency (water meters)"), tr("Low frequency meter and leak detector"),
                  tr("High frequency")});
    cbFreq = row(1, "lblMeasuringFrequency", tr("Measure frequency:"), "cbFreq",
                 {tr("300 pph"), tr("500 pph")});
    cbType1 =
        row(2, "lblMeterType", tr("Water sensor 1 type:"), "cbType1", {tr("Relay"), tr("NAMUR")});
    cbType2 =
        row(4, "lblMeterType_2", tr("Water sensor 2 type:"), "cbType2", {tr("Relay"), tr("NAMUR")});
    cbScaleFactor1 =
        row(5, "lblScaleFactor", tr("Water sensor 1 liter per impulse:"), "cbScaleFactor1", litres);
    cbScaleFactor2 = row(6, "lblScaleFactor_2", tr("Water sensor 2 liter per impulse:"),
                         "cbScaleFactor2", litres);
    // Price in whole units; the record holds thousandths, so a stored 10 shows as "0.01", and
    // choosing "0.001" saves 1.
    cbScaleFactor3 = row(7, "lblScaleFactor_3", tr("High frequency pulse price"), "cbScaleFactor3",
                         {"1", "0.1", "0.01", "0.001"});
    setTabOrder(cbMode, cbFreq);
    setTabOrder(cbFreq, cbType1);
    setTabOrder(cbType1, cbType2);
    setTabOrder(cbType2, cbScaleFactor1);
    setTabOrder(cbScaleFactor1, cbScaleFactor2);
    setTabOrder(cbScaleFactor2, cbScaleFactor3);
}

void SensorASRSettingsWidget::onModeChanged(int mode)
{
    // Any other index, including -1 for an unknown mode, gets the low-frequency layout.
    const bool high = mode == HighFrequencyMode;
    if (high) {
        for (QComboBox *combo : {cbFreq, cbType1, cbType2})
            combo->setEnabled(false);
        // Made editable only so the two type boxes can show the "Not available" text; cbFreq stays
        // a plain list and keeps showing its item.
        cbType1->setEditable(true);
        cbType2->setEditable(true);
        for (QComboBox *combo : {cbFreq, cbType1, cbType2})
            if (combo->isEditable())
                combo->setEditText(tr("Not available"));
    } else {
        cbType1->setEditable(false);
        cbType2->setEditable(false);
        for (QComboBox *combo : {cbFreq, cbType1, cbType2})
            combo->setEnabled(true);
    }
    cbScaleFactor1->setEnabled(!high);
    cbScaleFactor2->setEnabled(!high);
    cbScaleFactor3->setEnabled(high);
}

// Shows the item of that text, or keeps the stored value for the save when there is none,
// shown as an entry of its own: not the item an earlier record or the default left current.
void SensorASRSettingsWidget::selectText(QComboBox *combo, const QString &text, quint32 stored)
{
    // Exact match: a stored price of 2500 gives "2.5", found in no item, so nothing is selected
    // and 2500 is kept.
    const int index = combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(index);
    if (index < 0)
        m_unshown.keep(combo, stored);
}

void SensorASRSettingsWidget::updateWidget()
{
    if (!device)
        return;
    const u_RFDevPrivateSettings area = device->privateSettings();
    m_unshown.clear();
    const auto choose = [this](QComboBox *combo, int stored) {
        // Index -1 when the list is too short: a type byte of 2 on the two-item type combos
        // selects nothing and keeps 2.
        combo->setCurrentIndex(stored < combo->count() ? stored : -1);
        if (stored >= combo->count())
            m_unshown.keep(combo, quint32(stored));
    };
    const quint8 mode = area.raw[ModeByte];
    // Byte 0 lies below the first item, so it is kept as it is.
    if (mode == 0) {
        cbMode->setCurrentIndex(-1);
        m_unshown.keep(cbMode, 0);
    } else {
        choose(cbMode, mode - 1);
        // choose kept the index, mode minus one, but the save writes a kept value unchanged, so
        // the raw byte replaces it: byte 5 gives index 4, out of range, and 5 is kept.
        if (m_unshown.holds(cbMode))
            m_unshown.keep(cbMode, mode);
    }
    choose(cbType1, area.raw[Type1Byte]);
    choose(cbType2, area.raw[Type2Byte]);

    const quint8 frequency = area.raw[FrequencyByte];
    if (frequency < 2) {
        cbFreq->setCurrentIndex(frequency);
    } else if (frequency < 4) {
        // An entry of its own, as any value the list lacks: an edit field would show a typed
        // or a "Not available" text while Save writes the stored frequency.
        cbFreq->setCurrentIndex(-1);
        m_unshown.keep(cbFreq, frequency);
        cbFreq->setItemText(cbFreq->currentIndex(),
                            frequency == 2 ? tr("3000 pph") : tr("5000 pph"));
    } else {
        // Not the entry an earlier record left current.
        cbFreq->setCurrentIndex(-1);
        m_unshown.keep(cbFreq, frequency);
    }
    const quint32 litres1 = PrivateBytes::get<quint32>(area, Scale1Byte);
    const quint32 litres2 = PrivateBytes::get<quint32>(area, Scale2Byte);
    selectText(cbScaleFactor1, tr("%1 l/pulse").arg(litres1), litres1);
    selectText(cbScaleFactor2, tr("%1 l/pulse").arg(litres2), litres2);
    const quint32 price = PrivateBytes::get<quint32>(area, PriceByte);
    // Six significant digits, so 10 becomes "0.01" and 1000 becomes "1", as the item texts are
    // written.
    selectText(cbScaleFactor3, QString::number(price / 1000.0, 'g', 6), price);
    // Called directly as well, because setCurrentIndex sends no signal when the index stays the
    // same, yet the enabled and editable states must match this record.
    onModeChanged(cbMode->currentIndex());
}

void SensorASRSettingsWidget::saveSettings()
{
    if (!device)
        return;
    // Bytes the panel does not show (the stabilizer among them) keep their stored values.
    u_RFDevPrivateSettings area = device->privateSettings();
    // A stored value kept for a combo takes the place of its index plus offset.
    const auto chosen = [this](QComboBox *combo, int offset) {
        return quint32(m_unshown.value(combo, quint32(combo->currentIndex() + offset)));
    };
    // Offset 1: index 2, high frequency, is written as 3.
    area.raw[ModeByte] = quint8(chosen(cbMode, 1));
    area.raw[Type1Byte] = quint8(chosen(cbType1, 0));
    area.raw[Type2Byte] = quint8(chosen(cbType2, 0));
    area.raw[FrequencyByte] = quint8(chosen(cbFreq, 0));
    const auto leadingNumber = [](const QString &text) {
        // Text before the first space, as an unsigned number: "1000 l/pulse" gives 1000.
        return text.section(QLatin1Char(' '), 0, 0).toUInt();
    };
    PrivateBytes::put<quint32>(
        area, Scale1Byte,
        m_unshown.value(cbScaleFactor1, leadingNumber(cbScaleFactor1->currentText())));
    PrivateBytes::put<quint32>(
        area, Scale2Byte,
        m_unshown.value(cbScaleFactor2, leadingNumber(cbScaleFactor2->currentText())));
    // Rounded: 0.001 * 1000 is not exactly 1 in binary.
    const double price = cbScaleFactor3->currentText().toDouble() * 1000.0;
    PrivateBytes::put<quint32>(area, PriceByte,
                               m_unshown.value(cbScaleFactor3, quint32(qRound(price))));
    device->setPrivateSettings(area);
    // Each save also sets the zone type to this fixed value.
    device->setZoneType(NotSensorZone);
}

RecordFields SensorASRSettingsWidget::valueFields() const
{
    return {{Scale1Byte, 4}, {Scale2Byte, 4}, {PriceByte, 4},    {ModeByte, 1},
            {Type1Byte, 1},  {Type2Byte, 1},  {FrequencyByte, 1}};
}
