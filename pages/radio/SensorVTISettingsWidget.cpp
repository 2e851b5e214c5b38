/*
 * Edits the climate panel's part of a device's private settings record and shows the device's live
 * temperature, humidity and CO readings. Every spin box is made by addSpin, which pairs it with a
 * two-byte offset in m_values: updateWidget shows each signed word divided by 100, saveSettings
 * writes it back in hundredths, and valueFields reports the same offsets. Byte 22 holds five
 * event-enable bits, each tied to a checkbox that also enables its threshold spins. Live readings
 * come from the device's status record at other offsets and are refreshed on each status update.
 * Mouse moves over the panel or any child pass through showHintAt, which copies the Hint property
 * of the widget under the cursor into the help line.
 */
#include "pages/radio/SensorVTISettingsWidget.h"

#include "app/DecimalSpinBox.h"
#include "pages/radio/ClimateHints.h"
#include "pages/radio/OutputHints.h"
#include "pages/radio/PrivateBytes.h"
#include "pages/radio/UnshownValues.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
// Offsets 0 to 21 hold the eleven two-byte values registered by addSpin, so the enable bits sit in
// the byte right after them.
constexpr int EnableByte = 22;
// Offsets into the status record's privateData, not the settings record; each holds a signed word
// in hundredths.
constexpr int LiveTemperature = 0;
constexpr int LiveHumidity = 4;
constexpr int LiveCO = 16;
// A device of this type hides every control in m_coControls; every other type shows them.
constexpr int ClimateOnlyType = 10;

enum EnableBit
{
    MaxTemp = 0x01,
    MinTemp = 0x02,
    MaxHumidity = 0x04,
    MinHumidity = 0x08,
    MaxCO = 0x10
};

// memcpy reads the two bytes at any offset without an aligned qint16 access, in the host's byte
// order.
qint16 liveValue(const s_SensorIntData &status, int offset)
{
    qint16 value = 0;
    std::memcpy(&value, status.privateData.raw + offset, sizeof(value));
    return value;
}
} // namespace

SensorVTISettingsWidget::SensorVTISettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("vtiSettings"));
    buildForm();
    setMouseTracking(true);
    // Each event box updates the enabled state of its threshold spin, and of its group's
    // hysteresis spin, as the user clicks it.
    for (QCheckBox *box :
         {cbMaxTempEvent, cbMinTempEvent, cbMaxHumidityEvent, cbMinHumidityEvent, cbMaxCOEvent})
        connect(box, &QCheckBox::stateChanged, this, &SensorVTISettingsWidget::onEnDisChanged);
    // Only icons whose object name ClimateHints lists and findChild finds get a hint; a listed
    // name with no matching icon is skipped.
    for (const QString &name : ClimateHints::iconNames())
        if (auto *icon = findChild<QLabel *>(name))
            icon->setProperty("Hint", ClimateHints::text(name));
    // Controls take the mouse moves over them; the help line still has to follow.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Run once before any device is set, so the threshold spins start disabled to match the
    // unchecked boxes.
    onEnDisChanged(0);
}

QDoubleSpinBox *SensorVTISettingsWidget::addSpin(const char *name, double minimum, double maximum,
                                                 double step, int offset)
{
    // Joining m_values is what makes updateWidget, saveSettings and valueFields handle the box; a
    // spin made without addSpin would be neither loaded nor saved.
    auto *box = new DecimalSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    // Without mouse tracking a widget gets move events only while a button is held, so the help
    // line would not follow plain hovering.
    box->setMouseTracking(true);
    m_values.append({box, offset});
    return box;
}

QLabel *SensorVTISettingsWidget::addHint(const char *name)
{
    return OutputHints::makeIcon(this, QLatin1String(name));
}

void SensorVTISettingsWidget::buildForm()
{
    resize(467, 470);
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setMouseTracking(true);
        return l;
    };
    const auto live = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setMouseTracking(true);
        return edit;
    };
    const auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setMouseTracking(true);
        return box;
    };
    QLabel *basic = label(tr("Basic"));
    QLabel *reference = label(tr("Reference value"));
    grid->addWidget(basic, 0, 1, Qt::AlignHCenter);
    grid->addWidget(reference, 0, 4, Qt::AlignHCenter);

    leTemperature = live("leTemperature");
    leHumidity = live("leHumidity");
    leCO = live("leCO");
    QLabel *lblCO = label(tr("CO:"));
    // The last argument is the record offset; the reference values sit at 6, 14 and 20, between
    // the event fields. A range of -10 to 55 is -1000 to 5500 in hundredths, well inside qint16.
    QDoubleSpinBox *dsbSupportingTemp = addSpin("dsbSupportingTemp", -10.0, 55.0, 0.1, 6);
    QDoubleSpinBox *dsbSupportingHumidity = addSpin("dsbSupportingHumidity", 10.0, 90.0, 0.1, 14);
    QDoubleSpinBox *dsbSupportingCO = addSpin("dsbSupportingCO", 5.0, 90.0, 0.1, 20);
    grid->addWidget(label(tr("Temperature:")), 1, 0);
    grid->addWidget(leTemperature, 1, 1);
    grid->addWidget(addHint("lblTempBasicHint"), 1, 2);
    grid->addWidget(dsbSupportingTemp, 1, 4);
    grid->addWidget(addHint("lblTempSupportingHint"), 1, 5);
    grid->addWidget(label(tr("Humidity:")), 2, 0);
    grid->addWidget(leHumidity, 2, 1);
    grid->addWidget(addHint("lblHumidityBasicHint"), 2, 2);
    grid->addWidget(dsbSupportingHumidity, 2, 4);
    grid->addWidget(addHint("lblHumiditySupportingHint"), 2, 5);
    QLabel *lblCOBasicHint = addHint("lblCOBasicHint");
    QLabel *lblCOSupportingHint = addHint("lblCOSupportingHint");
    grid->addWidget(lblCO, 3, 0);
    grid->addWidget(leCO, 3, 1);
    grid->addWidget(lblCOBasicHint, 3, 2);
    grid->addWidget(dsbSupportingCO, 3, 4);
    grid->addWidget(lblCOSupportingHint, 3, 5);

    cbMaxTempEvent = check("cbMaxTempEvent", tr("Max temp event:"));
    cbMinTempEvent = check("cbMinTempEvent", tr("Min temp event:"));
    cbMaxHumidityEvent = check("cbMaxHumidityEvent", tr("Max humidity event:"));
    cbMinHumidityEvent = check("cbMinHumidityEvent", tr("Min humidity event:"));
    cbMaxCOEvent = check("cbMaxCOEvent", tr("Max CO event:"));
    dsbMaxTempEvent = addSpin("dsbMaxTempEvent", -10.0, 55.0, 1.0, 0);
    dsbMinTempEvent = addSpin("dsbMinTempEvent", -10.0, 55.0, 1.0, 2);
    dsbTempEventHysteresis = addSpin("dsbTempEventHysteresis", 1.0, 20.0, 1.0, 4);
    dsbMaxHumidityEvent = addSpin("dsbMaxHumidityEvent", 10.0, 90.0, 1.0, 8);
    dsbMinHumidityEvent = addSpin("dsbMinHumidityEvent", 10.0, 90.0, 1.0, 10);
    dsbHumidityEventHysteresis = addSpin("dsbHumidityEventHysteresis", 1.0, 20.0, 1.0, 12);
    dsbMaxCOEvent = addSpin("dsbMaxCOEvent", 5.0, 90.0, 1.0, 16);
    dsbCOEventHysteresis = addSpin("dsbCOEventHysteresis", 1.0, 20.0, 1.0, 18);
    QLabel *lblCOHysteresis = label(tr("CO event hysteresis:"));
    QLabel *lblMaxCOEventHint = addHint("lblMaxCOEventHint");
    QLabel *lblCOEventHysteresisHint = addHint("lblCOEventHysteresisHint");
    // Each row puts its box or label in column 0, its spin across columns 1 to 4 and its hint in
    // column 5; row 7 stays empty between the temperature and humidity groups.
    const struct
    {
        int row;
        QWidget *left;
        QWidget *value;
        QWidget *hint;
    } rows[] = {
        {4, cbMaxTempEvent, dsbMaxTempEvent, addHint("lblMaxTempEventHint")},
        {5, cbMinTempEvent, dsbMinTempEvent, addHint("lblMinTempEventHint")},
        {6, label(tr("Temp event hysteresis:")), dsbTempEventHysteresis,
         addHint("lblTempEventHysteresisHint")},
        {8, cbMaxHumidityEvent, dsbMaxHumidityEvent, addHint("lblMaxHumidityEventHint")},
        {9, cbMinHumidityEvent, dsbMinHumidityEvent, addHint("lblMinHumidityEventHint")},
        {10, label(tr("Humidity event hysteresis:")), dsbHumidityEventHysteresis,
         addHint("lblHumidityEventHysteresisHint")},
        {11, cbMaxCOEvent, dsbMaxCOEvent, lblMaxCOEventHint},
        {12, lblCOHysteresis, dsbCOEventHysteresis, lblCOEventHysteresisHint},
    };
    for (const auto &row : rows) {
        grid->addWidget(row.left, row.row, 0);
        grid->addWidget(row.value, row.row, 1, 1, 4);
        grid->addWidget(row.hint, row.row, 5);
    }
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 13, 0, 1, 6);
    lbContextHelp = new QLabel(this);
    lbContextHelp->setObjectName(QStringLiteral("lbContextHelp"));
    lbContextHelp->setWordWrap(true);
    lbContextHelp->setMargin(4);
    lbContextHelp->setIndent(4);
    lbContextHelp->setMinimumHeight(60);
    lbContextHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(lbContextHelp, 14, 0, 1, 6);
    // Hidden together for the climate-only type; the CO event box is still loaded while hidden, so
    // saveSettings writes its bit back unchanged.
    m_coControls = {lblCO,
                    leCO,
                    dsbSupportingCO,
                    cbMaxCOEvent,
                    dsbMaxCOEvent,
                    lblCOHysteresis,
                    dsbCOEventHysteresis,
                    lblMaxCOEventHint,
                    lblCOEventHysteresisHint,
                    lblCOBasicHint,
                    lblCOSupportingHint};
    setTabOrder(dsbSupportingTemp, dsbSupportingHumidity);
    setTabOrder(dsbSupportingHumidity, dsbSupportingCO);
}

QString SensorVTISettingsWidget::hundredthsText(qint16 value)
{
    // Rounded in whole numbers: 23.45 has no exact binary form and would show as 23,4.
    const int tenths = (value >= 0 ? value + 5 : value - 5) / 10;
    // QString::number always formats with a point, whatever the system locale, and the point is
    // then swapped for a comma.
    return QString::number(tenths / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

void SensorVTISettingsWidget::refreshLiveValues()
{
    if (!device)
        return;
    // The status is copied once so all three readings come from the same snapshot.
    const s_SensorIntData status = device->status();
    leCO->setText(readingText(hundredthsText(liveValue(status, LiveCO))));
    leHumidity->setText(readingText(hundredthsText(liveValue(status, LiveHumidity))));
    leTemperature->setText(readingText(hundredthsText(liveValue(status, LiveTemperature))));
}

void SensorVTISettingsWidget::onSensorStatusUpdated()
{
    refreshLiveValues();
}

void SensorVTISettingsWidget::updateWidget()
{
    if (!device)
        return;
    const u_RFDevPrivateSettings area = device->privateSettings();
    const quint8 enabled = area.raw[EnableByte];
    cbMaxTempEvent->setChecked(enabled & MaxTemp);
    cbMinTempEvent->setChecked(enabled & MinTemp);
    cbMaxHumidityEvent->setChecked(enabled & MaxHumidity);
    cbMinHumidityEvent->setChecked(enabled & MinHumidity);
    cbMaxCOEvent->setChecked(enabled & MaxCO);
    refreshLiveValues();
    for (const Value &value : qAsConst(m_values))
        UnshownValues::showValue(value.box, PrivateBytes::get<qint16>(area, value.offset) / 100.0);
    const bool co = device->type() != ClimateOnlyType;
    for (QWidget *control : qAsConst(m_coControls))
        control->setVisible(co);
    // Called directly because setChecked emits stateChanged only when a box's state changes, so a
    // record with unchanged bits would leave the spins' enabled state as it was.
    onEnDisChanged(0);
}

void SensorVTISettingsWidget::onEnDisChanged(int)
{
    dsbMaxTempEvent->setEnabled(cbMaxTempEvent->isChecked());
    dsbMinTempEvent->setEnabled(cbMinTempEvent->isChecked());
    dsbMaxHumidityEvent->setEnabled(cbMaxHumidityEvent->isChecked());
    dsbMinHumidityEvent->setEnabled(cbMinHumidityEvent->isChecked());
    dsbMaxCOEvent->setEnabled(cbMaxCOEvent->isChecked());
    // A group's hysteresis stays editable while either of its thresholds is on; CO has only a
    // maximum.
    dsbTempEventHysteresis->setEnabled(cbMaxTempEvent->isChecked() || cbMinTempEvent->isChecked());
    dsbHumidityEventHysteresis->setEnabled(cbMaxHumidityEvent->isChecked() ||
                                           cbMinHumidityEvent->isChecked());
    dsbCOEventHysteresis->setEnabled(cbMaxCOEvent->isChecked());
}

void SensorVTISettingsWidget::saveSettings()
{
    if (!device)
        return;
    // Bytes and event bits the panel does not show keep their stored values.
    u_RFDevPrivateSettings area = device->privateSettings();
    for (const Value &value : qAsConst(m_values))
        PrivateBytes::put<qint16>(area, value.offset, PrivateBytes::hundredths(value.box->value()));
    quint8 enabled =
        area.raw[EnableByte] & quint8(~(MaxTemp | MinTemp | MaxHumidity | MinHumidity | MaxCO));
    enabled |= cbMaxTempEvent->isChecked() ? MaxTemp : 0;
    enabled |= cbMinTempEvent->isChecked() ? MinTemp : 0;
    enabled |= cbMaxHumidityEvent->isChecked() ? MaxHumidity : 0;
    enabled |= cbMinHumidityEvent->isChecked() ? MinHumidity : 0;
    enabled |= cbMaxCOEvent->isChecked() ? MaxCO : 0;
    area.raw[EnableByte] = enabled;
    device->setPrivateSettings(area);
}

void SensorVTISettingsWidget::showHintAt(const QPoint &position)
{
    // childAt gives the deepest visible child at the point; a child without a Hint property, or no
    // child at all, leaves the help line empty.
    QWidget *under = childAt(position);
    lbContextHelp->setText(under ? under->property("Hint").toString() : QString());
}

void SensorVTISettingsWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Handles moves over the panel's own background; moves over children reach showHintAt through
    // eventFilter.
    showHintAt(event->pos());
    SensorPrivateSettingsWidget::mouseMoveEvent(event);
}

bool SensorVTISettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The child's local position is mapped into panel coordinates, where childAt can find the
        // deepest widget under the cursor.
        auto *move = static_cast<QMouseEvent *>(event);
        // Moves reported by the help line itself are skipped here, so hovering over it does not
        // replace its own text.
        if (widget && widget != lbContextHelp)
            showHintAt(widget->mapTo(this, move->pos()));
    }
    // The event is passed on rather than consumed, so the child still receives its own mouse move.
    return SensorPrivateSettingsWidget::eventFilter(watched, event);
}

RecordFields SensorVTISettingsWidget::valueFields() const
{
    RecordFields fields;
    // One entry per registered spin, two bytes each, in the order addSpin was called.
    for (const Value &value : m_values)
        fields.add(value.offset, 2, RecordFields::Value);
    return fields;
}
