/*
 * Builds and runs the mode editor of one output: a mode list, one form per mode inside a scroll
 * area, a journal flag, tactic preset buttons and a hint line fed by every child form. A loaded
 * block enters through setModeSettings or followModeSettings, which hand it to the value forms and
 * then to showModeSettings for the events and external-control forms, the list and the buttons.
 * modeSettings puts the block back together from the forms by byte ranges. Preset presses go to
 * the device through the protocol, and setTactic, takeTacticAnswer and onPresetRefused settle them
 * against m_presetAnswers; an undefined tactic is told in a box at most once while it stays shown.
 */
#include "pages/radio/OutputSettingsWidget.h"

#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/VerticalScrollArea.h"
#include "link/Protocol.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutputHints.h"
#include "pages/radio/OutputSettingsWidgetControlled.h"
#include "pages/radio/OutputSettingsWidgetEvents.h"
#include "pages/radio/OutputSettingsWidgetTemperature.h"
#include "pages/radio/UnshownValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstddef>
#include <cstring>

namespace {
constexpr int TacticCount = 5;
// A button's place in this table is its tactic number: checkTacticButton and the press handlers
// find buttons by these object names, so the names given in buildForm must match.
const char *const TacticButtons[TacticCount] = {"pbTacticsDefault", "pbTacticsLamp",
                                                "pbTacticsBatteryLamp", "pbTacticsSiren",
                                                "pbTacticsDiscrete"};
} // namespace

OutputSettingsWidget::OutputSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    // m_loaded is read by modeSettings for the value bytes whenever no value form is shown, so it
    // starts fully zeroed.
    std::memset(&m_loaded, 0, sizeof(m_loaded));
    buildForm();
    m_presets->hide();
    m_journal->parentWidget()
        ->findChild<QLabel *>(QStringLiteral("lblLogEventsToJournalHint"))
        ->setProperty("Hint", OutputHints::journal());
    // The zero block runs before the mode list is connected, so filling the list here does not
    // call onModeChanged; the forms are hidden by hand just below instead.
    s_OutputModeSett zero;
    std::memset(&zero, 0, sizeof(zero));
    setModeSettings(zero);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OutputSettingsWidget::onModeChanged);
    // Removing from the highest index down keeps the lower indices in place while the loop runs;
    // the add*Modes calls or a stored mode put these entries back later. A list shorter than six
    // entries is left as it is.
    for (int index = 5; index >= 3; --index)
        if (index < m_mode->count())
            m_mode->removeItem(index);
    for (QWidget *form :
         std::initializer_list<QWidget *>{m_events, m_controlled, m_temperature, m_humidity, m_co})
        form->hide();
    m_presets->hide();
    // Hints from this editor and from every child settings form go to the same label and line
    // below the scroll area.
    const auto showHint = [this](const QString &hint) {
        BaseSettingsWidget::showHint(m_hint, m_hintLine, hint);
    };
    showHint(QString());
    // m_hint is the connection's context, so the connection ends when the label is destroyed.
    connect(this, &BaseSettingsWidget::settingHint, m_hint, showHint);
    for (BaseSettingsWidget *form : findChildren<BaseSettingsWidget *>())
        connect(form, &BaseSettingsWidget::settingHint, m_hint, showHint);
    // Each button passes its own table index as the tactic type it asks for.
    for (int type = 0; type < TacticCount; ++type)
        connect(findChild<QPushButton *>(QLatin1String(TacticButtons[type])), &QPushButton::clicked,
                this, [this, type] { requestTactic(type); });
}

QString OutputSettingsWidget::modeText(int mode)
{
    // Any value outside the named cases, including the CO mode, falls to the last text.
    switch (mode) {
    case OutModeDisable:
        return tr("Off");
    case OutModeStandardEvents:
        return tr("Standard control");
    case OutModeExtControl:
        return tr("Ext control");
    case OutModeTempControl:
        return tr("Temp control");
    case OutModeHumidityControl:
        return tr("Humidity control");
    default:
        return tr("CO control");
    }
}

void OutputSettingsWidget::buildForm()
{
    setObjectName(QStringLiteral("OutputSettingsWidget"));
    resize(600, 637);
    auto *grid = new QGridLayout(this);

    grid->addWidget(new QLabel(tr("Mode:"), this), 0, 0);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("cbMode"));
    m_mode->setMouseTracking(true);
    // Entries are added in mode order, so an entry's index is its mode number; onModeChanged and
    // modeSettings rely on this.
    for (int mode = 0; mode <= OutModeCoControl; ++mode)
        m_mode->addItem(modeText(mode));
    grid->addWidget(m_mode, 0, 1);

    auto *journalRow = new QHBoxLayout;
    m_journal = new QCheckBox(tr("Log events to journal"), this);
    m_journal->setObjectName(QStringLiteral("cbLogEventsToJournal"));
    journalRow->addWidget(m_journal);
    journalRow->addWidget(OutputHints::makeIcon(this, QStringLiteral("lblLogEventsToJournalHint")));
    journalRow->addStretch();
    grid->addLayout(journalRow, 1, 0, 1, 2);

    // The sections scroll up and down inside the window, which then fits a laptop screen.
    auto *scroll = new VerticalScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setMinimumHeight(200);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *column = new QVBoxLayout(contents);
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);

    m_presets = new QGroupBox(tr("Presets (Output control tactics)"), contents);
    m_presets->setObjectName(QStringLiteral("gpPresets"));
    auto *buttons = new QHBoxLayout(m_presets);
    const QStringList captions{tr("Default tactic"), tr("Lamp"), tr("Battery lamp"), tr("Siren"),
                               tr("Discrete")};
    for (int type = 0; type < TacticCount; ++type) {
        auto *button = new QPushButton(captions[type], m_presets);
        button->setObjectName(QLatin1String(TacticButtons[type]));
        // The buttons are checkable only to show a tactic: requestTactic and checkTacticButton set
        // their checked state themselves.
        button->setCheckable(true);
        buttons->addWidget(button);
    }
    m_events = new OutputSettingsWidgetEvents(contents);
    m_temperature = new OutputSettingsWidgetTemperature(contents);
    m_controlled = new OutputSettingsWidgetControlled(contents);
    m_humidity = new OutputSettingsWidgetHumidity(contents);
    m_co = new OutputSettingsWidgetCO(contents);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_presets, m_events, m_temperature,
                                                            m_controlled, m_humidity, m_co})
        column->addWidget(widget);
    column->addStretch();
    scroll->setWidget(contents);
    grid->addWidget(scroll, 2, 0, 1, 2);

    m_hintLine = new QFrame(this);
    m_hintLine->setFrameShape(QFrame::HLine);
    m_hintLine->setFrameShadow(QFrame::Sunken);
    grid->addWidget(m_hintLine, 3, 0, 1, 2);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lblSettingsHint"));
    m_hint->setMinimumHeight(70);
    m_hint->setWordWrap(true);
    grid->addWidget(m_hint, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void OutputSettingsWidget::addModeEntry(const QString &text)
{
    // An entry already present is not added twice, so the add*Modes calls can be repeated.
    if (m_mode->findText(text, Qt::MatchExactly) >= 0)
        return;
    // A mode's entry sits at its own number, before a stored mode's "unknown (n)" entry.
    int at = m_mode->count();
    // Entries carrying StoredRole are placeholders for stored modes and always stay at the end.
    // For example, with [Off, Standard control, Ext control, unknown (7)] the count is 4, index 3
    // is a placeholder, so the new entry goes in at 3.
    while (at > 0 && m_mode->itemData(at - 1, UnshownValues::StoredRole).isValid())
        --at;
    m_mode->insertItem(at, text);
}

void OutputSettingsWidget::addTempMode()
{
    addModeEntry(modeText(OutModeTempControl));
}

void OutputSettingsWidget::addTempHumidityModes()
{
    addTempMode();
    addModeEntry(modeText(OutModeHumidityControl));
}

void OutputSettingsWidget::addTempHumidityCOModes()
{
    addTempHumidityModes();
    addModeEntry(modeText(OutModeCoControl));
}

// The cumulative adds keep the order of the entries: a stored CO mode adds the temperature,
// humidity and CO entries in that order, so each one lands at its own number.
void OutputSettingsWidget::ensureModeEntries(quint16 mode)
{
    if (mode == OutModeTempControl)
        addTempMode();
    else if (mode == OutModeHumidityControl)
        addTempHumidityModes();
    else if (mode == OutModeCoControl)
        addTempHumidityCOModes();
}

void OutputSettingsWidget::setVolumeVisible(bool visible)
{
    m_events->setVolumeVisible(visible);
    m_controlled->setVolumeVisible(visible);
    // The humidity and CO forms are driven through their OutputSettingsWidgetTemperature base,
    // like the temperature form.
    for (OutputSettingsWidgetTemperature *form :
         {m_temperature, static_cast<OutputSettingsWidgetTemperature *>(m_humidity),
          static_cast<OutputSettingsWidgetTemperature *>(m_co)})
        form->setVolumeVisible(visible);
}

// Shows the tactic's preset; false when it has none. Showing asks nothing.
bool OutputSettingsWidget::checkTacticButton(quint8 type)
{
    const QList<QPushButton *> buttons = m_presets->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setChecked(false);
    // Every button is unchecked first, so a type of 5 or more leaves none checked.
    if (type < TacticCount) {
        findChild<QPushButton *>(QLatin1String(TacticButtons[type]))->setChecked(true);
        return true;
    }
    return false;
}

void OutputSettingsWidget::warnTacticUndefined()
{
    // The flag is set before the modal box runs, so a delayed check made while the box is open
    // finds the tactic already told.
    m_undefinedTold = true;
    MessageBoxU::exec(this, QMessageBox::Warning, tr("Tactic is not defined"), tr("Warning"),
                      QMessageBox::Ok);
}

// An undefined tactic other than the one shown before has not been told yet.
void OutputSettingsWidget::showTactic(quint8 type, bool undefined)
{
    // For example, undefined tactic 7 shown twice is told once; a switch to undefined tactic 8, or
    // to any defined tactic, makes the next undefined one untold again.
    if (!undefined || type != m_shownTactic)
        m_undefinedTold = false;
    m_shownTactic = type;
    m_tacticUndefined = undefined;
}

// The user opened the editor: an undefined tactic is told now, not on every refresh, and
// once: coming back to the output's tab tells nothing new.
void OutputSettingsWidget::showEvent(QShowEvent *event)
{
    BaseSettingsWidget::showEvent(event);
    enablePresets();
    // The box is deferred to the event loop so that it opens after the editor has finished
    // showing. The flags are checked again when the timer fires, because the editor may have been
    // hidden or given another tactic in between.
    if (m_tacticUndefined && !m_undefinedTold)
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && m_tacticUndefined && !m_undefinedTold)
                warnTacticUndefined();
        });
}

void OutputSettingsWidget::setModeSettings(const s_OutputModeSett &settings)
{
    // The three value forms take the whole block; showModeSettings then handles the rest of the
    // editor.
    m_temperature->setModeSettings(settings);
    m_co->setModeSettings(settings);
    m_humidity->setModeSettings(settings);
    showModeSettings(settings);
}

void OutputSettingsWidget::followModeSettings(const s_OutputModeSett &shown,
                                              const s_OutputModeSett &held)
{
    // Only the form of the mode shown is always updated; the others follow only while the user has
    // not edited them.
    const OutputSettingsWidgetTemperature *composed = valueForm(shown.Mode);
    for (OutputSettingsWidgetTemperature *form :
         {m_temperature, static_cast<OutputSettingsWidgetTemperature *>(m_co),
          static_cast<OutputSettingsWidgetTemperature *>(m_humidity)})
        if (form == composed || !form->isEdited())
            form->followModeSettings(shown, held);
    showModeSettings(shown);
}

OutputSettingsWidgetTemperature *OutputSettingsWidget::valueForm(quint16 mode) const
{
    if (mode == OutModeTempControl)
        return m_temperature;
    if (mode == OutModeHumidityControl)
        return m_humidity;
    if (mode == OutModeCoControl)
        return m_co;
    // A null result means the mode has no value form, and modeSettings then takes the value bytes
    // from m_loaded.
    return nullptr;
}

void OutputSettingsWidget::showModeSettings(const s_OutputModeSett &settings)
{
    // The whole block is kept, so the value fields of modes not shown survive a round trip through
    // modeSettings.
    m_loaded = settings;
    m_events->setModeSettings(settings);
    m_controlled->setModeSettings(settings);
    // The mode's entry must exist before showIndex selects it, or a temperature, humidity or CO
    // mode would show as unknown.
    ensureModeEntries(settings.Mode);
    // Because of the &&, the buttons are updated only in the standard mode; in every other mode
    // the tactic counts as defined and the buttons keep their state.
    showTactic(settings.tactic,
               settings.Mode == OutModeStandardEvents && !checkTacticButton(settings.tactic));
    // A mode the list lacks shows as "unknown (n)", as the property list shows it.
    UnshownValues::showIndex(m_mode, settings.Mode);
    // Only the journal bit of journalFlags is shown here; modeSettings keeps the other bits.
    m_journal->setChecked(settings.journalFlags & OutputFlag::OutEventsToJournal);
    enablePresets();
}

bool OutputSettingsWidget::canAskTactic()
{
    Overmind *overmind = Overmind::instance();
    // With no Overmind instance, for example in a standalone form, presets can be asked for.
    return !overmind || !overmind->isViewingMode();
}

void OutputSettingsWidget::enablePresets()
{
    m_presets->setEnabled(canAskTactic());
}

// requestTactic compares this stored mode with the standard mode to decide whether the owner must
// store the standard mode first.
void OutputSettingsWidget::setStoredMode(quint16 mode)
{
    m_loaded.Mode = mode;
}

void OutputSettingsWidget::onModeChanged(int index)
{
    // The entry of a stored mode the list lacks is no mode: it has no form.
    if (m_mode->itemData(index, UnshownValues::StoredRole).isValid())
        index = -1;
    for (QWidget *form :
         std::initializer_list<QWidget *>{m_events, m_controlled, m_temperature, m_humidity, m_co})
        form->hide();
    switch (index) {
    case OutModeStandardEvents:
        m_events->show();
        break;
    case OutModeExtControl:
        m_controlled->show();
        break;
    case OutModeTempControl:
        m_temperature->show();
        // A value form reads its live values again each time it is shown.
        m_temperature->refreshLiveValues();
        break;
    case OutModeHumidityControl:
        m_humidity->show();
        m_humidity->refreshLiveValues();
        break;
    case OutModeCoControl:
        m_co->show();
        m_co->refreshLiveValues();
        break;
    default:
        break;
    }
    // Presets belong only to the standard mode; placeholders and other modes hide them.
    m_presets->setVisible(index == OutModeStandardEvents);
}

s_OutputModeSett OutputSettingsWidget::modeSettings()
{
    // The block starts zeroed, so any bytes that no copy below covers are written as zero.
    s_OutputModeSett block;
    std::memset(&block, 0, sizeof(block));
    // No selection writes 0xFFFF; otherwise pickedIndex gives the mode the entry stands for.
    block.Mode = m_mode->currentIndex() < 0 ? 0xFFFF : quint16(UnshownValues::pickedIndex(m_mode));
    const s_OutputModeSett events = m_events->eventsOutMode();
    // The events form's block supplies the leading sizeof(s_EventsOutMode) bytes. The copies below
    // assume this order: the events part first, then the value fields from Hyst up to EnableMask,
    // then the external-control fields from EnableMask up to Mode.
    std::memcpy(&block, &events, sizeof(s_EventsOutMode));

    constexpr size_t valueAt = offsetof(s_OutputModeSett, Hyst);
    constexpr size_t valueSize = offsetof(s_OutputModeSett, EnableMask) - valueAt;
    OutputSettingsWidgetTemperature *shownForm = valueForm(block.Mode);
    // With no value form shown, the value bytes come from the last loaded block, so values stored
    // for other modes are written back unchanged.
    const s_OutputModeSett values = shownForm ? shownForm->modeSettings() : m_loaded;
    std::memcpy(reinterpret_cast<quint8 *>(&block) + valueAt,
                reinterpret_cast<const quint8 *>(&values) + valueAt, valueSize);
    // With a value form shown, RefSensAddr takes whatever FeedbackSensAddr the block holds at this
    // point.
    if (shownForm)
        block.RefSensAddr = block.FeedbackSensAddr;

    constexpr size_t externalAt = offsetof(s_OutputModeSett, EnableMask);
    constexpr size_t externalSize = offsetof(s_OutputModeSett, Mode) - externalAt;
    const s_OutputModeSett external = m_controlled->modeSettings();
    std::memcpy(reinterpret_cast<quint8 *>(&block) + externalAt,
                reinterpret_cast<const quint8 *>(&external) + externalAt, externalSize);
    // The external-control copy just above overwrote EnableMask; a value mode keeps its own mask
    // from its form instead.
    if (shownForm)
        block.EnableMask = values.EnableMask;
    std::memset(block.reserved90, 0, sizeof(block.reserved90));
    // Only the journal bit is replaced by the checkbox; the other bits of journalFlags stay as the
    // copies above left them.
    block.journalFlags = quint8((block.journalFlags & ~OutputFlag::OutEventsToJournal) |
                                (m_journal->isChecked() ? OutputFlag::OutEventsToJournal : 0));
    return block;
}

// While presets are awaited, only the answer to the one pressed last is shown, whatever the
// turn the answers come in.
void OutputSettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    // When no preset is awaited, an answer is shown as unasked, so an undefined tactic gets no box
    // here.
    if (!m_presetAnswers.awaits()) {
        showTacticAnswer(tactic, false);
        return;
    }
    if (const std::optional<s_EventsOutMode> answer = m_presetAnswers.take(tactic))
        showTacticAnswer(*answer, true);
}

void OutputSettingsWidget::showTacticAnswer(const s_EventsOutMode &tactic, bool asked)
{
    s_OutputModeSett view;
    // The answer is read through a block overlay to reach its tactic field. This relies on the
    // same prefix layout that modeSettings uses; only the copied leading bytes are read.
    std::memcpy(&view, &tactic, sizeof(tactic));
    showTactic(view.tactic, !checkTacticButton(view.tactic));
    m_events->setEventsOutMode(tactic);
    // Only the answer to the user's own choice of a preset is worth a box. It comes once the
    // answer is shown whole: another answer may arrive while the box is open.
    if (m_tacticUndefined && asked)
        warnTacticUndefined();
}

bool OutputSettingsWidget::takeTacticAnswer(quint16 id, const s_EventsOutMode &tactic)
{
    // An answer meant for another output, or one that arrives when nothing is awaited, is left for
    // others and reported as not taken.
    if (!awaitsTactic(id))
        return false;
    setTactic(tactic);
    return true;
}

void OutputSettingsWidget::setOutputAddress(quint8 device, quint8 output)
{
    m_deviceNumber = device;
    m_outputNumber = output;
}

void OutputSettingsWidget::setOutputId(quint8 id)
{
    m_outputNumber = id;
    // The device number is worked out in 8 bits: id 100 gives 1, while id 98 wraps to 255, which
    // equals NoDevice, and requestTactic then sends output 0.
    m_deviceNumber = quint8(id - 99);
}

void OutputSettingsWidget::requestTactic(int type)
{
    // Nothing can answer: the tactic shown stays, its press undone.
    if (!canAskTactic()) {
        // The press toggled its own checkable button; this puts the buttons back to the tactic the
        // events form shows.
        checkTacticButton(m_events->eventsOutMode().tactic);
        return;
    }
    // No button stays checked while the answer is awaited.
    for (QPushButton *button : m_presets->findChildren<QPushButton *>())
        button->setChecked(false);
    // The output must be in the standard mode on the device before it takes a preset.
    if (m_loaded.Mode != OutModeStandardEvents) {
        // The signal is handled synchronously by the owner, so the standard mode is stored before
        // the request below goes out.
        m_loaded.Mode = OutModeStandardEvents;
        emit saveWidgetSettings();
    }
    // The first byte is the output the answer must name: awaitsTactic compares an answer's id with
    // it.
    m_request[0] = m_deviceNumber == NoDevice ? 0 : m_outputNumber;
    m_request[1] = quint8(type);
    m_request[2] = 0;
    m_request[3] = 0;
    Overmind *overmind = Overmind::instance();
    Protocol *link = overmind ? overmind->protocol() : nullptr;
    // UniqueConnection stops repeated presses from connecting the refusal slot more than once.
    if (link)
        connect(link, &Protocol::writeRefused, this, &OutputSettingsWidget::onPresetRefused,
                Qt::UniqueConnection);
    // A press the link keeps back gets no answer: it is not awaited, and the tactic shown
    // stays. Answers come through the event loop, after the press is counted.
    if (link && !link->sendToDevice(_MenuDataOutputTactic, m_request[0], m_request,
                                    int(sizeof(m_request)))) {
        checkTacticButton(m_events->eventsOutMode().tactic);
        return;
    }
    // The press is counted only after sendToDevice has accepted it, or when there is no protocol
    // at all.
    m_presetAnswers.pressed(quint8(type));
}

// A press the device refused, or one that never reached it, gets no answer: it is awaited no
// more. The user is told of it as of any command refused.
void OutputSettingsWidget::onPresetRefused(quint8 operation, quint16 code, quint16 id)
{
    // A press kept back at the send was never awaited.
    if (operation != _MenuDataOutputTactic || Protocol::isRefusedUnsent(code) || !awaitsTactic(id))
        return;
    // A refusal may leave an answer to show as asked; if it does not, and nothing else is awaited,
    // the buttons return to the tactic the events form shows.
    if (const std::optional<s_EventsOutMode> answer = m_presetAnswers.refused())
        showTacticAnswer(*answer, true);
    else if (!m_presetAnswers.awaits())
        checkTacticButton(m_events->eventsOutMode().tactic);
}
