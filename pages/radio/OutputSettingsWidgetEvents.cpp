/*
 * Keeps one mode block and edits its event part through a list of six checkable rows and one
 * pattern editor shared by all rows. A row's tick sets its bit in EnableEvents, and the current
 * row picks which pattern field the editor shows. m_shownRow remembers that row, so its edited
 * pattern is written back before another row's pattern is loaded or the block is returned. The
 * partition picker's mask is copied into the block on each of its changes and on each row shown.
 * The list's handlers are connected only by setEventsOutMode, which disconnects them while it
 * reloads the rows.
 */
#include "pages/radio/OutputSettingsWidgetEvents.h"

#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/PartitionSelectionWidget.h"

#include <QGridLayout>
#include <QListWidget>
#include <QSpacerItem>
#include <cstring>

namespace {
// Item background and border share one colour, so only hover and selection draw a visible grey
// frame.
const char *const ListStyle =
    "QListWidget { background: rgb(241, 241, 241); font-size: 10pt; padding: 10px; "
    "padding-right: 0px; outline: 0; }"
    "QListWidget::item { background: rgb(241, 241, 241); border: 1px solid rgb(241, 241, 241); "
    "color: rgb(66, 66, 66); padding: 3px; padding-left: 8px; }"
    "QListWidget::item:hover { background: rgb(249, 249, 249); border: 1px solid grey; }"
    "QListWidget::item:selected { background: white; color: black; border: 1px solid grey; }";
} // namespace

OutputSettingsWidgetEvents::OutputSettingsWidgetEvents(QWidget *parent) : QWidget(parent)
{
    // Zeroes the block so the getters return defined values before a record is loaded; the rows
    // built below start ticked while EnableEvents stays 0 until setEventsOutMode syncs them.
    std::memset(&m_settings, 0, sizeof(m_settings));
    buildForm();
    connect(m_partitions, &PartitionSelectionWidget::changed, this,
            &OutputSettingsWidgetEvents::takeSelectedPartitions);
}

void OutputSettingsWidgetEvents::buildForm()
{
    setObjectName(QStringLiteral("EventsMode"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_partitions = new PartitionSelectionWidget(this);
    m_partitions->setObjectName(QStringLiteral("partition"));
    m_partitions->setLabelText(tr("Partitions:"));
    m_events = new QListWidget(this);
    m_events->setObjectName(QStringLiteral("lwEvents"));
    m_events->setFrameShape(QFrame::NoFrame);
    m_events->setStyleSheet(QString::fromLatin1(ListStyle));
    m_mask = new MaskEditWidget(this);
    m_mask->setObjectName(QStringLiteral("maskWidget"));
    // Partitions span both columns on top; the list spans rows 1 and 2 of column 0; the editor
    // sits above a spacer in column 1, which takes all extra width.
    grid->addWidget(m_partitions, 0, 0, 1, 2);
    grid->addWidget(m_events, 1, 0, 2, 1);
    grid->addWidget(m_mask, 1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->setColumnStretch(1, 1);

    // Row order must match the field order in pattern() and the bit order of EnableEvents: row n
    // is bit 1u << n.
    const QStringList rows{tr("Take on"), tr("Take off"), tr("Not taken"),
                           tr("Fire"),    tr("Alarm"),    tr("Leak")};
    for (const QString &text : rows) {
        auto *item = new QListWidgetItem(text, m_events);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
}

quint32 &OutputSettingsWidgetEvents::pattern(int row)
{
    // Built on each call from pointers into m_settings, so the returned reference writes straight
    // into the block. Rows outside 0 to EventCount - 1 are clamped: -1 maps to TakeOnMask and 9
    // maps to WaterLeakage.
    quint32 *patterns[EventCount] = {&m_settings.TakeOnMask,  &m_settings.TakeOffMask,
                                     &m_settings.NotTakeMask, &m_settings.FireMask,
                                     &m_settings.AlarmMask,   &m_settings.WaterLeakage};
    return *patterns[qBound(0, row, EventCount - 1)];
}

void OutputSettingsWidgetEvents::takeSelectedPartitions()
{
    m_settings.SelectedPartitions = m_partitions->partitionsMask();
}

void OutputSettingsWidgetEvents::connectList()
{
    // UniqueConnection makes repeated calls harmless, because each reload reconnects without
    // doubling the handlers.
    connect(m_events, &QListWidget::itemChanged, this, &OutputSettingsWidgetEvents::enableToggled,
            Qt::UniqueConnection);
    connect(m_events, &QListWidget::currentItemChanged, this,
            QOverload<QListWidgetItem *, QListWidgetItem *>::of(
                &OutputSettingsWidgetEvents::updateWidget),
            Qt::UniqueConnection);
}

void OutputSettingsWidgetEvents::disconnectList()
{
    disconnect(m_events, &QListWidget::itemChanged, this,
               &OutputSettingsWidgetEvents::enableToggled);
    disconnect(m_events, &QListWidget::currentItemChanged, this,
               QOverload<QListWidgetItem *, QListWidgetItem *>::of(
                   &OutputSettingsWidgetEvents::updateWidget));
}

void OutputSettingsWidgetEvents::setModeSettings(const s_OutputModeSett &settings)
{
    m_settings = settings;
    s_EventsOutMode events;
    // The whole block and its leading events part come from the same settings; setEventsOutMode
    // then copies the same bytes back and refreshes the view.
    std::memcpy(&events, &settings, sizeof(events));
    setEventsOutMode(events);
}

void OutputSettingsWidgetEvents::setEventsOutMode(const s_EventsOutMode &events)
{
    // Copies the events record byte for byte over the start of m_settings, so its layout has to
    // line up with that of s_OutputModeSett; bytes past its size keep their old values.
    std::memcpy(&m_settings, &events, sizeof(events));
    m_partitions->setPartitionsMask(m_settings.SelectedPartitions);
    // The rows change below without any handler storing the editor's stale pattern.
    disconnectList();
    for (int row = 0; row < EventCount; ++row)
        m_events->item(row)->setCheckState(m_settings.EnableEvents & (1u << row) ? Qt::Checked
                                                                                 : Qt::Unchecked);
    // A record arriving keeps the row the user edits, so the next key edits the same event.
    const int row = qBound(0, m_events->currentRow(), EventCount - 1);
    m_events->setCurrentRow(row);
    // The arriving patterns replace the editor's: nothing of it is stored first.
    m_shownRow = -1;
    showRow(row);
    connectList();
}

s_OutputModeSett OutputSettingsWidgetEvents::eventsOutMode()
{
    // Writes the editor's pending edit into its row before the copy is returned, which is why this
    // getter is not const.
    storeShownPattern();
    return m_settings;
}

void OutputSettingsWidgetEvents::setVolumeVisible(bool visible)
{
    m_mask->setVolumeVisible(visible);
}

void OutputSettingsWidgetEvents::storeShownPattern()
{
    if (m_shownRow >= 0)
        pattern(m_shownRow) = m_mask->mask();
}

// Every row change and tick goes through here: the editor's pattern is the user's edit of the
// row it shows, so it is stored to that row before any row's pattern is shown.
void OutputSettingsWidgetEvents::showRow(int row)
{
    storeShownPattern();
    m_shownRow = row;
    // An unticked event's pattern is shown but cannot be edited.
    m_mask->setEnabled(m_events->item(row)->checkState() == Qt::Checked);
    m_mask->setMask(pattern(row));
    takeSelectedPartitions();
}

void OutputSettingsWidgetEvents::updateWidget(QListWidgetItem *current, QListWidgetItem *)
{
    // A null current item, or a row past EventCount, leaves the shown row as it is: the pending
    // edit is stored and the editor keeps showing that row.
    const int row = current ? m_events->row(current) : -1;
    if (row >= 0 && row < EventCount) {
        showRow(row);
        return;
    }
    storeShownPattern();
    takeSelectedPartitions();
}

// Single-argument form for signals that carry only the new item.
void OutputSettingsWidgetEvents::updateWidget(QListWidgetItem *current)
{
    updateWidget(current, nullptr);
}

void OutputSettingsWidgetEvents::enableToggled(QListWidgetItem *item)
{
    const int row = m_events->row(item);
    // Ignores items whose row falls outside the events.
    if (row < 0 || row >= EventCount)
        return;
    // Unticking row 3 clears bit 8 (1u << 3) and leaves the other bits as they are.
    if (item->checkState() == Qt::Checked)
        m_settings.EnableEvents |= 1u << row;
    else
        m_settings.EnableEvents &= ~(1u << row);
    // Selecting another row goes through currentItemChanged and so through showRow; for the
    // current row, showRow is called directly so the editor's enabled state follows the tick.
    if (item != m_events->currentItem())
        m_events->setCurrentItem(item);
    else
        showRow(row);
}
