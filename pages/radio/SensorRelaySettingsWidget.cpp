/*
 * Edits the two output-mode blocks that fill a relay device's private settings area, with one
 * OutputSettingsWidget per tab. updateWidget copies each block out of the device's area into its
 * editor. followWidget gives each editor the device's current block and the held one. saveSettings
 * writes the editors' blocks over the stored area and gives it back to the device. The shaping
 * calls record what was asked of each output in m_outputs, which the getters report.
 */
#include "pages/radio/SensorRelaySettingsWidget.h"

#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/PrivateBytes.h"

#include <QDebug>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>

namespace {
// Output 0 sits at offset 0 and output 1 at BlockSize; the static_assert ties this split to the
// size of the whole area, so a change to either struct fails the build instead of shifting bytes.
constexpr int BlockSize = int(sizeof(s_OutputModeSett));
static_assert(2 * sizeof(s_OutputModeSett) == sizeof(u_RFDevPrivateSettings),
              "two output blocks fill the private settings");

// Builds one tab page with a margin-free layout around a new editor and hands the editor back
// through `editor`; this is how the constructor fills out1Widget and out2Widget.
QWidget *tabPage(QTabWidget *tabs, const char *name, const char *layoutName,
                 OutputSettingsWidget *&editor)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    editor = new OutputSettingsWidget(page);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(editor);
    return page;
}
} // namespace

SensorRelaySettingsWidget::SensorRelaySettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("relaySettings"));
    setWindowTitle(tr("Form"));
    resize(600, 200);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // tabPage assigns out1Widget and out2Widget in these calls, so they can be named only
    // afterwards.
    m_tabs->addTab(tabPage(m_tabs, "tab", "verticalLayout_2", out1Widget), tr("Tab 1"));
    m_tabs->addTab(tabPage(m_tabs, "tab_2", "verticalLayout", out2Widget), tr("Tab 2"));
    out1Widget->setObjectName(QStringLiteral("out1Widget"));
    out2Widget->setObjectName(QStringLiteral("out2Widget"));
    m_tabs->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // A tactic preset changes the editors only: the device object takes them at Save, so a
    // window closed without saving leaves nothing behind for the next write of the device.
}

OutputSettingsWidget *SensorRelaySettingsWidget::editor(int output) const
{
    if (output == 0)
        return out1Widget;
    if (output == 1)
        return out2Widget;
    return nullptr;
}

void SensorRelaySettingsWidget::setOutputCaptions(const QString &first, const QString &second)
{
    m_tabs->setTabText(0, first);
    m_tabs->setTabText(1, second);
}

// With fewer than two outputs the second tab is removed, and saveSettings then leaves the second
// block as stored because it checks the tab count; a repeated call finds one tab and does nothing.
void SensorRelaySettingsWidget::removeSecondOutput(int count)
{
    if (count < 2 && m_tabs->count() > 1)
        m_tabs->removeTab(1);
}

void SensorRelaySettingsWidget::setVolumeVisible(int index, bool visible)
{
    if (OutputSettingsWidget *out = editor(index)) {
        out->setVolumeVisible(visible);
        // The index is in range here because editor() returned non-null only for 0 or 1.
        m_outputs[size_t(index)].volumeVisible = visible;
    }
}

void SensorRelaySettingsWidget::addModes(int index, const QStringList &modes)
{
    // Callers check the index through editor() first. Modes already recorded are skipped:
    // addTempMode followed by addTempHumidityModes records "Temp control" once, leaving two
    // entries.
    QStringList &added = m_outputs[size_t(index)].addedModes;
    for (const QString &mode : modes)
        if (!added.contains(mode))
            added.append(mode);
}

void SensorRelaySettingsWidget::addTempMode(int index)
{
    if (OutputSettingsWidget *out = editor(index)) {
        out->addTempMode();
        addModes(index, {tr("Temp control")});
    }
}

void SensorRelaySettingsWidget::addTempHumidityModes(int index)
{
    if (OutputSettingsWidget *out = editor(index)) {
        out->addTempHumidityModes();
        addModes(index, {tr("Temp control"), tr("Humidity control")});
    }
}

void SensorRelaySettingsWidget::addTempHumidityCOModes(int index)
{
    if (OutputSettingsWidget *out = editor(index)) {
        out->addTempHumidityCOModes();
        addModes(index, {tr("Temp control"), tr("Humidity control"), tr("CO control")});
    }
}

void SensorRelaySettingsWidget::setTactic(quint16 id, const s_EventsOutMode &tactic)
{
    // Output 0 is asked first. The first editor that takes the answer records its output and ends
    // the loop; an answer that neither takes leaves lastTacticOutput unchanged.
    for (int output : {0, 1})
        if (editor(output) && editor(output)->takeTacticAnswer(id, tactic)) {
            m_lastTacticOutput = output;
            return;
        }
}

bool SensorRelaySettingsWidget::isVolumeVisible(int index) const
{
    return index == 0 || index == 1 ? m_outputs[size_t(index)].volumeVisible : false;
}

QStringList SensorRelaySettingsWidget::addedModes(int index) const
{
    return index == 0 || index == 1 ? m_outputs[size_t(index)].addedModes : QStringList();
}

void SensorRelaySettingsWidget::updateWidget()
{
    if (!device)
        return;
    const u_RFDevPrivateSettings area = device->privateSettings();
    s_OutputModeSett block;
    // Each block is copied into a typed local. Output 1 starts BlockSize bytes in, and its editor
    // is filled even when its tab was removed.
    std::memcpy(&block, area.raw, BlockSize);
    out1Widget->setModeSettings(block);
    std::memcpy(&block, area.raw + BlockSize, BlockSize);
    out2Widget->setModeSettings(block);
    out1Widget->setOutputAddress(device->id(), 0);
    out2Widget->setOutputAddress(device->id(), 1);
}

void SensorRelaySettingsWidget::followWidget(const u_RFDevPrivateSettings &held)
{
    if (!device)
        return;
    const u_RFDevPrivateSettings area = device->privateSettings();
    s_OutputModeSett shown;
    s_OutputModeSett kept;
    for (int output : {0, 1}) {
        std::memcpy(&shown, area.raw + output * BlockSize, BlockSize);
        std::memcpy(&kept, held.raw + output * BlockSize, BlockSize);
        // Both outputs are passed whatever the tab count: what the device holds now, and the
        // matching block from `held`.
        editor(output)->followModeSettings(shown, kept);
    }
}

void SensorRelaySettingsWidget::saveSettings()
{
    if (!device)
        return;
    // Bytes the panel does not show (the power relay's thresholds among them) keep their
    // stored values.
    u_RFDevPrivateSettings area = device->privateSettings();
    const s_OutputModeSett first = out1Widget->modeSettings();
    std::memcpy(area.raw, &first, BlockSize);
    if (m_tabs->count() > 1) {
        const s_OutputModeSett second = out2Widget->modeSettings();
        std::memcpy(area.raw + BlockSize, &second, BlockSize);
    }
    device->setPrivateSettings(area);
}

RecordFields SensorRelaySettingsWidget::valueFields() const
{
    // Both blocks share one field layout, placed at offset 0 and at BlockSize.
    return RecordFields().add(outputModeFields(), 0).add(outputModeFields(), BlockSize);
}
