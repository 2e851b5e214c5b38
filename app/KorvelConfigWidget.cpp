/*
 * Lets the user pick which sections and elements of a device configuration file to save or load,
 * then rebuilds the file from those picks. setConfiguration reads the JSON document and tells the
 * 1.02 layout from 2.0. It prunes a fixed tree of sections down to the keys the file has and adds
 * one row per array element. onApply then walks the tree and writes a new document holding the
 * header values plus every marked section, which configuration() returns. Rows carry their section
 * key, source-array index and admin flag in item data roles. m_spreading keeps check-box
 * propagation quiet while the tree is filled.
 */
#include "app/KorvelConfigWidget.h"

#include "app/DeviceTexts.h"
#include "app/DeviceTypeNames.h"
#include "app/FileNumber.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "pages/users/IButtonModel.h"

#include <QDateTime>
#include <QDebug>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {
// Top-level header values: setConfiguration skips them when matching keys to rows, and onApply
// always writes them afresh.
const QStringList HeaderKeys = {QStringLiteral("Timestamp"), QStringLiteral("Version"),
                                QStringLiteral("Execution"), QStringLiteral("Modification"),
                                QStringLiteral("SerialNumber")};
// Sections the older format does not have in the current shape: their items go.
const QStringList KeysMissingInOldFormat = {QStringLiteral("iButtonConfig"),
                                            QStringLiteral("Sensors"), QStringLiteral("Output"),
                                            QStringLiteral("Loop")};
// In a 2.0 file being saved, these sections sit inside the Partition object; keyList and sourceOf
// reach into it for them.
const QStringList PartitionSections = {QStringLiteral("Partition"), QStringLiteral("Sensors"),
                                       QStringLiteral("Output"), QStringLiteral("Loop")};

// Renders a scalar as caption text. Numbers are rounded to whole digits, so 12.7 gives "13". Null,
// objects and arrays give an empty string, which callers treat as no caption.
QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// Empty or non-decimal text such as "abc" gives 0, so onApply always writes an integer.
int decimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// A label with a 10-point font, used for the info values and most of their captions.
QLabel *smallLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    return label;
}
} // namespace

KorvelConfigWidget::KorvelConfigWidget(QWidget *parent) : QDialog(parent)
{
    // buildForm must run first, because the connections below and findSectionItem use the widgets
    // it creates.
    buildForm();
    fillCaptions();
    connect(m_pbApply, &QPushButton::clicked, this, &KorvelConfigWidget::onApply);
    connect(m_pbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pbSelectAll, &QPushButton::clicked, this, [this] { setAllChecked(Qt::Checked); });
    connect(m_pbDeselectAll, &QPushButton::clicked, this, [this] { setAllChecked(Qt::Unchecked); });
    // A box ticked by a click, by Space or by code reaches the rows above and below it alike.
    connect(m_tree, &QTreeWidget::itemChanged, this, &KorvelConfigWidget::onItemChanged);
    // A zero-interval single-shot timer holds the partition warning until control returns to the
    // event loop, so prune can ask for it in the middle of setup. exec shows it directly when
    // ModalAnswerer answers instead of the user.
    m_partitionNote.setSingleShot(true);
    m_partitionNote.setInterval(0);
    connect(&m_partitionNote, &QTimer::timeout, this, &KorvelConfigWidget::showPartitionNote);
    // With m_spreading set, onItemChanged ignores this check, so only the Settings box is set and
    // its children are left as they are.
    const QScopedValueRollback<bool> building(m_spreading, true);
    if (QTreeWidgetItem *settings = findSectionItem(QStringLiteral("Settings")))
        settings->setCheckState(0, Qt::Checked);
}

void KorvelConfigWidget::buildForm()
{
    setObjectName(QStringLiteral("KorvelConfigWidget"));
    setWindowTitle(tr("Configuration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    resize(440, 660);

    auto *grid = new QGridLayout(this);
    auto *info = new QGridLayout;
    info->setColumnStretch(1, 1);
    // Puts a caption in column 0 and a value in column 1 of the info grid; only the value column
    // stretches.
    const auto addInfoRow = [this, info](int row, const QString &caption, QLabel *value,
                                         bool smallCaption) {
        QLabel *label = smallCaption ? smallLabel(QString(), this) : new QLabel(this);
        label->setText(caption);
        info->addWidget(label, row, 0);
        info->addWidget(value, row, 1);
    };
    m_lblName = smallLabel(QStringLiteral("lblName"), this);
    m_lblDate = smallLabel(QStringLiteral("lblDate"), this);
    m_lblVersion = smallLabel(QStringLiteral("lblVersion"), this);
    m_lblExecution = smallLabel(QStringLiteral("lblExecutior"), this);
    m_lblModification = smallLabel(QStringLiteral("lblModification"), this);
    m_lblSerialNumber = smallLabel(QStringLiteral("lblSerialNumber"), this);
    addInfoRow(0, tr("Name:"), m_lblName, true);
    addInfoRow(1, tr("Date:"), m_lblDate, false);
    addInfoRow(2, tr("Version:"), m_lblVersion, true);
    addInfoRow(3, tr("Execution:"), m_lblExecution, true);
    addInfoRow(4, tr("Modification:"), m_lblModification, true);
    addInfoRow(5, tr("Serial number:"), m_lblSerialNumber, true);
    grid->addLayout(info, 0, 0, 1, 2);

    m_pbSelectAll = new QPushButton(tr("Select all"), this);
    m_pbSelectAll->setObjectName(QStringLiteral("pbSelectAll"));
    m_pbDeselectAll = new QPushButton(tr("Deselect all"), this);
    m_pbDeselectAll->setObjectName(QStringLiteral("pbDeselectAll"));
    grid->addWidget(m_pbSelectAll, 1, 0);
    grid->addWidget(m_pbDeselectAll, 1, 1);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("twContent"));
    m_tree->setColumnCount(2);
    // Column 0 holds the check boxes and column 1 the captions and data roles. Sorting stays off,
    // so rows keep the order they were read in, which the written arrays follow.
    m_tree->setHeaderLabels({tr("Enable"), tr("Settings")});
    m_tree->setSortingEnabled(false);
    grid->addWidget(m_tree, 3, 0, 1, 2);

    m_pbApply = new QPushButton(QIcon(QStringLiteral(":/images/confirm.png")), tr("Apply"), this);
    m_pbApply->setObjectName(QStringLiteral("pbApply"));
    m_pbCancel = new QPushButton(QIcon(QStringLiteral(":/images/delete.png")), tr("Cancel"), this);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));
    grid->addWidget(m_pbApply, 5, 0);
    grid->addWidget(m_pbCancel, 5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    setTabOrder(m_pbSelectAll, m_pbDeselectAll);
    setTabOrder(m_pbDeselectAll, m_tree);
    setTabOrder(m_tree, m_pbApply);
    setTabOrder(m_pbApply, m_pbCancel);

    // Settings is added first, so topLevelItem(0) just below is its row.
    addTopLevel(QStringLiteral("Settings"), tr("Settings"));
    QTreeWidgetItem *settings = m_tree->topLevelItem(0);
    const QList<QPair<QString, QString>> children = {
        {QStringLiteral("Object"), tr("Object")},
        {QStringLiteral("DateTime"), tr("DateTime")},
        {QStringLiteral("iButtonConfig"), tr("iButtonConfig")},
        {QStringLiteral("Device"), tr("Device")},
        {QStringLiteral("Leds"), tr("Leds")},
        {QStringLiteral("Beeper"), tr("Beeper")},
        {QStringLiteral("Ethernet"), tr("Ethernet")},
        {QStringLiteral("Wireless"), tr("Wireless")},
        {QStringLiteral("GSM"), tr("GSM")},
        {QStringLiteral("OutputGroups"), tr("OutputGroups")}};
    for (const auto &child : children) {
        auto *item = new QTreeWidgetItem(settings);
        item->setText(1, child.second);
        // The untranslated key in SectionKeyRole is what matching and writing use; the column text
        // is only for display.
        item->setData(1, SectionKeyRole, child.first);
    }
    addTopLevel(QStringLiteral("Partition"), tr("Partition"));
    addTopLevel(QStringLiteral("Sensors"), tr("Sensors"));
    addTopLevel(QStringLiteral("Output"), tr("Output"));
    addTopLevel(QStringLiteral("Loop"), tr("loop"));
    addTopLevel(QStringLiteral("Directions"), tr("Directions"));
    addTopLevel(QStringLiteral("Users"), tr("Users"));
    addTopLevel(QStringLiteral("iButton"), tr("IButtons"));
    m_tree->expandAll();
}

void KorvelConfigWidget::addTopLevel(const QString &key, const QString &caption)
{
    // The row gets a check box only once setConfiguration finds its key in the file; otherwise
    // prune deletes it.
    auto *item = new QTreeWidgetItem(m_tree);
    item->setText(1, caption);
    item->setData(1, SectionKeyRole, key);
}

void KorvelConfigWidget::fillCaptions()
{
    // Maps keys to shown captions; setConfiguration drops the old format's missing sections from
    // it.
    captions = {{QStringLiteral("Settings"), tr("Settings")},
                {QStringLiteral("iButton"), tr("Buttons")},
                {QStringLiteral("iButtonConfig"), tr("iButtonConfig")},
                {QStringLiteral("Device"), tr("Device")},
                {QStringLiteral("Beeper"), tr("Beeperes")},
                {QStringLiteral("GSM"), tr("GSM")},
                {QStringLiteral("Leds"), tr("Leds")},
                {QStringLiteral("Partition"), tr("Partition")},
                {QStringLiteral("Sensors"), tr("Sensors")},
                {QStringLiteral("Output"), tr("Output")},
                {QStringLiteral("Loop"), tr("Loop")},
                {QStringLiteral("Users"), tr("Users")},
                {QStringLiteral("Wireless"), tr("Wireless")},
                {QStringLiteral("Directions"), tr("Directions")},
                {QStringLiteral("Object"), tr("Object")},
                {QStringLiteral("Ethernet"), tr("Ethernet")},
                {QStringLiteral("DateTime"), tr("DateTime")},
                {QStringLiteral("Timestamp"), tr("Timestamp")},
                {QStringLiteral("Version"), tr("Version")},
                {QStringLiteral("Execution"), tr("Execution")},
                {QStringLiteral("Modification"), tr("Modification")},
                {QStringLiteral("SerialNumber"), tr("SerialNumber")},
                {QStringLiteral("OutputGroups"), tr("OutputGroups")}};
}

bool KorvelConfigWidget::isOldFormat(const QJsonObject &document)
{
    // Only a Version of exactly "1.02" counts as old format. setConfiguration refuses every
    // version other than "1.02" and "2.0".
    return document.value(QStringLiteral("Version")).toString() == QLatin1String("1.02");
}

QString KorvelConfigWidget::sectionKey(const QTreeWidgetItem *item) const
{
    const QString key = item->data(1, SectionKeyRole).toString();
    // Hiding these keys in an old-format file makes findSectionItem and prune treat their rows as
    // absent.
    if (m_oldFormat && KeysMissingInOldFormat.contains(key))
        return QString();
    return key;
}

QTreeWidgetItem *KorvelConfigWidget::findSectionItem(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    // Top-level rows are checked before their children, so a key shared by a section and its
    // element rows finds the section. Rows deeper than one level are never searched.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_tree->topLevelItem(i);
        if (sectionKey(top) == key)
            return top;
        for (int c = 0; c < top->childCount(); ++c) {
            if (sectionKey(top->child(c)) == key)
                return top->child(c);
        }
    }
    return nullptr;
}

void KorvelConfigWidget::setConfiguration(const ConfigFile &document, int mode)
{
    setWindowTitle(tr("%1 configuration").arg(mode == Saving ? tr("Saving") : tr("Loading")));
    m_mode = mode;
    m_document = document;
    m_lblName->setText(document.fileName());
    const QJsonObject object = document.object();
    m_oldFormat = isOldFormat(object);
    if (m_oldFormat) {
        m_timestampText = object.value(QStringLiteral("Datetime")).toString();
        m_lblDate->setText(m_timestampText);
        for (const QString &key : KeysMissingInOldFormat)
            captions.remove(key);
    } else {
        // A 2.0 timestamp is seconds since the epoch. The seconds are kept as text for onApply to
        // write back, while the label shows local time.
        const qint64 seconds = qint64(object.value(QStringLiteral("Timestamp")).toDouble());
        m_timestampText = QString::number(seconds);
        m_lblDate->setText(QLocale().toString(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(),
                                              QStringLiteral("hh:mm:ss ddd dd.MM.yyyy")));
    }

    const QString version = object.value(QStringLiteral("Version")).toString();
    // Any other version stops here with a warning, leaving the name and date labels set and the
    // tree as buildForm made it.
    if (version != QLatin1String("1.02") && version != QLatin1String("2.0")) {
        Overmind *overmind = Overmind::instance();
        MessageBoxU::exec(overmind ? overmind->mainWindow() : nullptr, QMessageBox::Warning,
                          tr("Unknown format: %1.").arg(version), tr("Configuration"),
                          QMessageBox::NoButton);
        return;
    }
    m_lblVersion->setText(version);
    // toVariant().toInt() accepts a number or numeric text alike; anything else shows 0.
    m_lblExecution->setText(
        QString::number(object.value(QStringLiteral("Execution")).toVariant().toInt()));
    m_lblModification->setText(
        QString::number(object.value(QStringLiteral("Modification")).toVariant().toInt()));
    const QJsonValue serial = object.value(QStringLiteral("SerialNumber"));
    // The boxes are set as the file holds them, each on its own.
    const QScopedValueRollback<bool> building(m_spreading, true);
    // A string serial is kept exactly; a number is turned into decimal text.
    m_serialText =
        serial.isString() ? serial.toString() : QString::number(serial.toVariant().toInt());
    // Shown as the other tabs show the device's number; the file's text is kept as it is.
    m_lblSerialNumber->setText(shownSerialNumber(m_serialText));

    const QStringList keys = m_oldFormat ? oldFormatKeyList() : keyList();
    // Pruning runs before element rows are added, so at this point only the Settings row can have
    // children.
    prune(keys);
    QStringList notFound;
    for (const QString &key : keys) {
        if (HeaderKeys.contains(key))
            continue;
        QTreeWidgetItem *item = findSectionItem(key);
        // A key with no row is only collected for the debug message below.
        if (!item) {
            notFound.append(key);
            continue;
        }
        // This check runs under m_spreading, so it is set on this row alone.
        item->setCheckState(0, Qt::Checked);
        addItemsFor(key);
    }
    if (!notFound.isEmpty())
        qDebug().noquote() << tr("In configuration not found keyes:\n%1").arg(notFound.join('\n'));
    // finalPass needs the element rows in place: it counts partition devices and may drop an empty
    // key section.
    finalPass();
    m_tree->expandAll();
}

QStringList KorvelConfigWidget::keyList() const
{
    const QJsonObject object = m_document.object();
    QStringList keys = object.keys();
    const QJsonValue partition = object.value(QStringLiteral("Partition"));
    // When saving, Partition's own keys replace it in the list. A Partition object holding
    // Partition, Sensors and Loop yields those three keys, each with its own row.
    if (m_mode == Saving && partition.isObject()) {
        keys.removeAll(QStringLiteral("Partition"));
        keys.append(partition.toObject().keys());
    }
    return keys;
}

QStringList KorvelConfigWidget::oldFormatKeyList() const
{
    QStringList keys = m_document.object().keys();
    // Old keys are mapped to the new names. "Partitions" becomes "Partition", "EthernetSettings"
    // becomes "Ethernet" and "iButtonSettings" becomes "iButton".
    if (keys.removeAll(QStringLiteral("Partitions")) > 0)
        keys.append(QStringLiteral("Partition"));
    for (QString &key : keys) {
        if (key == QLatin1String("DirectionSettings"))
            key = QStringLiteral("Directions");
        else if (key == QLatin1String("UserSettings"))
            key = QStringLiteral("Users");
        else if (key.endsWith(QLatin1String("Settings")))
            key.chop(8);
    }
    return keys;
}

bool KorvelConfigWidget::comesFromThisDevice() const
{
    const QString &serial = m_serialText;
    // A serial of "0" counts as this device.
    if (serial == QLatin1String("0"))
        return true;
    Overmind *overmind = Overmind::instance();
    // Otherwise the serial text must equal what serialNumberText makes of the default MAC address
    // converted to quint32. Without an Overmind instance, the file counts as coming from another
    // device.
    return overmind && serial == serialNumberText(quint32(overmind->defaultMacAddress()));
}

void KorvelConfigWidget::prune(const QStringList &keys)
{
    // The loop runs backwards so deleting a row does not shift the rows still to visit.
    for (int i = m_tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        if (item->childCount() > 0) {
            for (int c = item->childCount() - 1; c >= 0; --c) {
                if (!keys.contains(sectionKey(item->child(c))))
                    delete item->child(c);
            }
            // A parent whose children all went is removed as well.
            if (item->childCount() == 0)
                delete item;
            continue;
        }
        const QString key = sectionKey(item);
        if (!keys.contains(key)) {
            delete item;
            continue;
        }
        // Partitions from another device trigger the reconnect warning once setup has returned to
        // the event loop.
        if (key == QLatin1String("Partition") && !comesFromThisDevice())
            m_partitionNote.start();
    }
}

QJsonValue KorvelConfigWidget::sourceOf(const QString &key) const
{
    const QJsonObject object = m_document.object();
    // In old format, Directions and Users sit one level down inside their ...Settings objects, and
    // iButton falls back to iButtonSettings. A missing key gives an undefined value, which readers
    // treat as no data.
    if (m_oldFormat) {
        if (key == QLatin1String("Directions"))
            return object.value(QStringLiteral("DirectionSettings"))
                .toObject()
                .value(QStringLiteral("Directions"));
        if (key == QLatin1String("Users"))
            return object.value(QStringLiteral("UserSettings"))
                .toObject()
                .value(QStringLiteral("Users"));
        if (key == QLatin1String("iButton") && !object.contains(key))
            return object.value(QStringLiteral("iButtonSettings"));
        return object.value(key);
    }
    // In a 2.0 file being saved, the partition sections are read from inside Partition.
    if (m_mode == Saving && PartitionSections.contains(key))
        return object.value(QStringLiteral("Partition")).toObject().value(key);
    return object.value(key);
}

void KorvelConfigWidget::addItemsFor(const QString &key)
{
    // In old format, only these four keys get element rows.
    if (m_oldFormat) {
        if (key == QLatin1String("Partition"))
            addOldPartitionItems(
                m_document.object().value(QStringLiteral("Partitions")).toObject());
        else if (key == QLatin1String("Directions"))
            addArrayItems(sourceOf(key), key, QStringLiteral("title"));
        else if (key == QLatin1String("Users"))
            addArrayItems(sourceOf(key), key, QStringLiteral("Name"));
        else if (key == QLatin1String("iButton"))
            addOldKeyItems();
        return;
    }
    // The field each 2.0 section's elements take their caption from.
    static const QHash<QString, QString> captionKeys = {
        {QStringLiteral("Partition"), QStringLiteral("name")},
        {QStringLiteral("Sensors"), QStringLiteral("name")},
        {QStringLiteral("Output"), QStringLiteral("name")},
        {QStringLiteral("Directions"), QStringLiteral("directionName")},
        {QStringLiteral("Users"), QStringLiteral("userName")},
        {QStringLiteral("iButton"), QStringLiteral("id_hex")}};
    if (captionKeys.contains(key))
        addArrayItems(sourceOf(key), key, captionKeys.value(key));
}

void KorvelConfigWidget::addArrayItems(const QJsonValue &elements, const QString &key,
                                       const QString &captionKey)
{
    QTreeWidgetItem *section = findSectionItem(key);
    // With no section row or no array, no rows are added.
    if (!section || !elements.isArray())
        return;
    const QJsonArray array = elements.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject element = array.at(i).toObject();
        // An element whose used field is 0 gets no row; one without the field is kept. Indices
        // stay those of the full array, so selectedElements maps rows back past the skipped
        // elements.
        if (element.value(QStringLiteral("used")) == QJsonValue(0))
            continue;
        QString caption = valueText(element.value(captionKey));
        // For example, an unnamed output with id 2 is captioned "160. " followed by the translated
        // local-out text.
        if (caption.isEmpty() && key == QLatin1String("Output")) {
            caption = QStringLiteral("%1. %2")
                          .arg(element.value(QStringLiteral("id")).toInt() + 158)
                          .arg(tr("Local out"));
        } else if (caption.isEmpty() && key == QLatin1String("Partition")) {
            // The executive devices' partition is saved without a name: it has a caption.
            caption = element.value(QStringLiteral("id")).toInt() == 0
                          ? tr("Executive devices")
                          : QString::number(element.value(QStringLiteral("num")).toInt());
        } else if (caption.isEmpty() && key == QLatin1String("Sensors")) {
            const int type = element.value(QStringLiteral("bType")).toInt();
            // A type outside 0 to DeviceTypeCount-1 is captioned as invalid instead of indexing
            // past the name table.
            caption = type >= 0 && type < DeviceTypeCount ? deviceTypeNames[size_t(type)]
                                                          : tr("Invalid type");
        }
        bool admin = false;
        // A user counts as admin through IsAdmin or through bit 0 of the settings word; AdminRole
        // feeds markedAdministrators.
        if (key == QLatin1String("Users")) {
            if (element.value(QStringLiteral("IsAdmin")).toBool()) {
                caption = tr("%1 (admin)*").arg(caption);
                admin = true;
            }
            if (FileNumber::word(element.value(QStringLiteral("settings"))) & 1) {
                caption = tr("%1 (admin)*").arg(caption);
                admin = true;
            }
        }
        auto *item = new QTreeWidgetItem(section);
        item->setCheckState(0, Qt::Checked);
        item->setText(1, caption);
        item->setData(1, SectionKeyRole, key);
        // The element's index in the source array is what onApply uses to pick it out again.
        item->setData(1, ElementIndexRole, i);
        item->setData(1, AdminRole, admin);
    }
}

void KorvelConfigWidget::addOldPartitionItems(const QJsonObject &partitions)
{
    QTreeWidgetItem *section = findSectionItem(QStringLiteral("Partition"));
    const QJsonValue list = partitions.value(QStringLiteral("Partitions"));
    if (!section || !list.isArray())
        return;
    const QJsonArray array = list.toArray();
    // This is the number of the partition whose name matches the translated executive caption, or
    // 0 when none matches.
    int executive = 0;
    for (const QJsonValue &value : array) {
        const QJsonObject partition = value.toObject();
        if (partition.value(QStringLiteral("name")).toString() == tr("Executive devices")) {
            executive = partition.value(QStringLiteral("num")).toInt();
            break;
        }
    }
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject partition = array.at(i).toObject();
        auto *item = new QTreeWidgetItem(section);
        item->setCheckState(0, Qt::Checked);
        item->setText(1, valueText(partition.value(QStringLiteral("Name"))));
        item->setData(1, SectionKeyRole, QStringLiteral("Partition"));
        item->setData(1, ElementIndexRole, i);
        // A partition's own device list is used when it has one; otherwise the list shared by all
        // partitions is.
        const QJsonValue devices = partition.contains(QStringLiteral("Sensors"))
                                       ? partition.value(QStringLiteral("Sensors"))
                                       : partitions.value(QStringLiteral("Sensors"));
        if (!devices.isArray())
            continue;
        const QJsonArray deviceArray = devices.toArray();
        const bool isExecutive = partition.value(QStringLiteral("num")).toInt() == executive;
        for (int d = 0; d < deviceArray.size(); ++d) {
            const QJsonObject device = deviceArray.at(d).toObject();
            const QJsonValue owner = device.value(QStringLiteral("Partition"));
            // A device joins the executive partition when its Partition field is 0 or missing. It
            // joins any partition with an id when the field equals that id.
            const bool belongs = (isExecutive && owner.toInt() == 0) ||
                                 (partition.contains(QStringLiteral("id")) &&
                                  device.contains(QStringLiteral("Partition")) &&
                                  owner.toInt() == partition.value(QStringLiteral("id")).toInt());
            if (!belongs)
                continue;
            QString caption = valueText(device.value(QStringLiteral("Name")));
            if (caption.isEmpty())
                caption = valueText(device.value(QStringLiteral("Label")));
            auto *deviceItem = new QTreeWidgetItem(item);
            deviceItem->setCheckState(0, Qt::Checked);
            deviceItem->setText(1, caption);
            deviceItem->setData(1, DeviceIdRole, device.value(QStringLiteral("Id")).toInt());
            deviceItem->setData(1, SectionKeyRole, QStringLiteral("Sensors"));
            // The index points into the device list chosen above; convertOldPartitions picks from
            // the same list.
            deviceItem->setData(1, ElementIndexRole, d);
        }
    }
}

// Format-1 keys come as an array, or in an object as the key table reads them.
void KorvelConfigWidget::addOldKeyItems()
{
    const QString key = QStringLiteral("iButton");
    const QJsonValue section = sourceOf(key);
    QJsonArray keys;
    // An array is read as it is. An object goes through formatOneKeys, and the new rows index into
    // the array it fills.
    if (section.isArray())
        addArrayItems(section, key, QStringLiteral("id_hex"));
    else if (IButtonModel::formatOneKeys(section, &keys))
        addArrayItems(keys, key, QStringLiteral("Id"));
}

// A format-1 keys object holding no keys goes on as it is: the write-in names it.
bool KorvelConfigWidget::holdsUnreadableOldKeys() const
{
    const QJsonValue section = sourceOf(QStringLiteral("iButton"));
    return m_oldFormat && section.isObject() && !IButtonModel::formatOneKeys(section, nullptr);
}

QJsonValue KorvelConfigWidget::selectedOldKeys(const QTreeWidgetItem *item) const
{
    const QJsonValue section = sourceOf(QStringLiteral("iButton"));
    QJsonArray keys;
    // Anything but an object is filtered as an array; an undefined section gives an empty array.
    if (!section.isObject())
        return selectedElements(section, item);
    if (!IButtonModel::formatOneKeys(section, &keys))
        return section;
    // The rows index into the array formatOneKeys builds, so it is built again here to pick from.
    return QJsonObject{{QStringLiteral("IButtons"), selectedElements(keys, item)}};
}

void KorvelConfigWidget::finalPass()
{
    const bool sameDevice = comesFromThisDevice();
    for (int i = m_tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        const QString key = sectionKey(item);
        if (key == QLatin1String("Partition")) {
            if (!sameDevice)
                item->setText(1, tr("Partitions (Sensors need to be reconnected)"));
            // For example, a partition "Hall" with three device rows becomes "Hall, 3 devices".
            for (int c = 0; c < item->childCount(); ++c) {
                QTreeWidgetItem *child = item->child(c);
                if (child->childCount() > 0)
                    child->setText(1, child->text(1) + tr(", %1 devices").arg(child->childCount()));
            }
        } else if (key == QLatin1String("iButton") && item->childCount() == 0 &&
                   !holdsUnreadableOldKeys()) {
            delete item;
        }
    }
}

void KorvelConfigWidget::showPartitionNote()
{
    MessageBoxU::exec(this, QMessageBox::Warning,
                      tr("Note!!! After loading sensors that were connected to another device, "
                         "the sensor settings will be loaded, but in order for them to "
                         "communicate, they will need to be reconnected to the device again."),
                      windowTitle(), QMessageBox::Ok);
}

int KorvelConfigWidget::exec()
{
    // Without a ModalAnswerer, the dialog runs as a normal modal dialog.
    if (!ModalAnswerer::isActive())
        return QDialog::exec();
    // No event loop runs for this dialog here, so a pending note is shown now instead.
    if (m_partitionNote.isActive()) {
        m_partitionNote.stop();
        showPartitionNote();
    }
    // The result stays Rejected unless the first button, Apply, is answered and onApply accepts. A
    // warning in onApply leaves it Rejected.
    setResult(Rejected);
    ModalAnswerer::Request request;
    request.kind = QStringLiteral("chooser");
    request.title = windowTitle();
    request.text = m_lblName->text();
    request.buttons = QStringList{m_pbApply->text(), m_pbCancel->text()};
    if (ModalAnswerer::answer(request) == 0)
        onApply();
    return result();
}

bool KorvelConfigWidget::isMarked(const QTreeWidgetItem *item)
{
    // A partly checked row counts as marked.
    return item->checkState(0) != Qt::Unchecked;
}

void KorvelConfigWidget::setAllChecked(Qt::CheckState state)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        item->setCheckState(0, state);
        setChildrenChecked(item, state);
    }
}

void KorvelConfigWidget::onItemChanged(QTreeWidgetItem *item, int column)
{
    // Only column-0 changes spread. m_spreading stops the changes made below, and those made while
    // filling the tree, from spreading again.
    if (!item || column != 0 || m_spreading)
        return;
    const QScopedValueRollback<bool> spreading(m_spreading, true);
    // The new state goes down to every descendant first, then each ancestor is recomputed.
    setChildrenChecked(item, item->checkState(0));
    updateParentsChecked(item);
}

void KorvelConfigWidget::setChildrenChecked(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, state);
        setChildrenChecked(item->child(i), state);
    }
}

void KorvelConfigWidget::updateParentsChecked(QTreeWidgetItem *item)
{
    // Each ancestor takes its state from its direct children: none marked gives Unchecked, all
    // marked gives Checked, otherwise PartiallyChecked. So 1 of 3 gives PartiallyChecked, and
    // children that are all partial make the parent Checked.
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent()) {
        int marked = 0;
        for (int i = 0; i < parent->childCount(); ++i)
            marked += isMarked(parent->child(i)) ? 1 : 0;
        if (marked == 0)
            parent->setCheckState(0, Qt::Unchecked);
        else if (marked == parent->childCount())
            parent->setCheckState(0, Qt::Checked);
        else
            parent->setCheckState(0, Qt::PartiallyChecked);
    }
}

int KorvelConfigWidget::markedAdministrators(const QTreeWidgetItem *users) const
{
    int count = 0;
    for (int i = 0; i < users->childCount(); ++i) {
        const QTreeWidgetItem *user = users->child(i);
        // An admin row counts only while it is marked.
        if (isMarked(user) && user->data(1, AdminRole).toBool())
            ++count;
    }
    return count;
}

void KorvelConfigWidget::onApply()
{
    int marked = 0;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        marked += isMarked(m_tree->topLevelItem(i)) ? 1 : 0;
    // At least one top-level section must be marked, partly checked ones included.
    if (marked == 0) {
        MessageBoxU::warning(tr("You must select at least one parameter to apply the settings."),
                             tr("Warning"));
        return;
    }
    const QTreeWidgetItem *users = findSectionItem(QStringLiteral("Users"));
    // A marked Users section needs at least one marked admin row; a missing or unmarked Users
    // section passes.
    if (users && isMarked(users) && markedAdministrators(users) == 0) {
        MessageBoxU::warning(
            tr("You must select at least one administrator to apply the settings."), tr("Warning"));
        return;
    }

    QJsonObject result;
    bool ok = false;
    // Timestamp text that is not a number, such as an old-format date string, is written as 0.
    const double timestamp = m_timestampText.toDouble(&ok);
    result.insert(QStringLiteral("Timestamp"), ok ? timestamp : 0.0);
    result.insert(QStringLiteral("Version"), m_lblVersion->text());
    result.insert(QStringLiteral("Execution"), decimalOrZero(m_lblExecution->text()));
    result.insert(QStringLiteral("Modification"), decimalOrZero(m_lblModification->text()));
    // A serial that does not parse as decimal is written as 0.
    result.insert(QStringLiteral("SerialNumber"), decimalOrZero(m_serialText));

    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_tree->topLevelItem(i);
        if (!isMarked(item))
            continue;
        const QString key = sectionKey(item);
        if (key == QLatin1String("Settings")) {
            // The marked Settings children are written as top-level keys, not under a Settings
            // key.
            const QJsonObject sections = settingsSections(item);
            for (auto it = sections.begin(); it != sections.end(); ++it)
                result.insert(it.key(), it.value());
        } else if (key == QLatin1String("Partition") && m_oldFormat) {
            result.insert(key, convertOldPartitions(item));
        } else if (key == QLatin1String("iButton") && m_oldFormat) {
            result.insert(key, selectedOldKeys(item));
        } else if (PartitionSections.contains(key) || key == QLatin1String("Directions") ||
                   key == QLatin1String("Users") || key == QLatin1String("iButton")) {
            // Keys not covered by any branch here write nothing.
            result.insert(key, selectedElements(sourceOf(key), item));
        }
    }
    // The rebuilt object replaces the loaded document, and configuration() returns it.
    m_document.setObject(result);
    accept();
}

QJsonObject KorvelConfigWidget::settingsSections(const QTreeWidgetItem *item) const
{
    const QJsonObject object = m_document.object();
    QJsonObject sections;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        const QString key = sectionKey(child);
        if (!isMarked(child) || key.isEmpty())
            continue;
        if (m_oldFormat) {
            // In old format, a section is read from key plus "Settings" and written under the
            // plain key. A missing section becomes an empty object.
            sections.insert(key, object.value(key + QStringLiteral("Settings")).toObject());
            continue;
        }
        const QJsonValue value = object.value(key);
        // In 2.0, only object or array values are copied.
        if (value.isObject() || value.isArray())
            sections.insert(key, value);
    }
    return sections;
}

QJsonArray KorvelConfigWidget::selectedElements(const QJsonValue &value,
                                                const QTreeWidgetItem *item) const
{
    const QJsonArray array = value.toArray();
    // A non-array or empty value gives an empty array.
    if (!value.isArray() || array.isEmpty())
        return QJsonArray();
    // Without element rows, Loop keeps only its first element, Output keeps the whole array, and
    // any other section writes nothing.
    if (item->childCount() == 0) {
        const QString key = sectionKey(item);
        if (key == QLatin1String("Loop"))
            return QJsonArray{array.first()};
        if (key == QLatin1String("Output"))
            return array;
        return QJsonArray();
    }
    QJsonArray chosen;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        // Only fully checked leaf rows are taken.
        if (child->checkState(0) != Qt::Checked || child->childCount() > 0)
            continue;
        const int index = child->data(1, ElementIndexRole).toInt();
        // Indices outside the array are skipped.
        if (index >= 0 && index < array.size())
            chosen.append(array.at(index));
    }
    return chosen;
}

QJsonObject KorvelConfigWidget::convertOldPartitions(const QTreeWidgetItem *item) const
{
    if (item->childCount() == 0)
        return QJsonObject();
    const QJsonObject partitions =
        m_document.object().value(QStringLiteral("Partitions")).toObject();
    const QJsonValue list = partitions.value(QStringLiteral("Partitions"));
    if (!list.isArray())
        return QJsonObject();
    const QJsonArray array = list.toArray();
    const bool withModel = Overmind::instance() && Overmind::instance()->partitionModel();
    QJsonArray written;
    QList<QJsonObject> heldBack;
    for (int c = 0; c < item->childCount(); ++c) {
        const QTreeWidgetItem *child = item->child(c);
        const int index = child->data(1, ElementIndexRole).toInt();
        if (!isMarked(child) || index < 0 || index >= array.size())
            continue;
        const QJsonObject original = array.at(index).toObject();
        QJsonObject partition = original;
        // A partition with no device rows is written exactly as stored.
        if (child->childCount() == 0) {
            written.append(partition);
            continue;
        }
        // The devices come from the list the tree was built from, so a partition whose
        // devices sit in the shared list is written with them.
        const QJsonValue devices = partition.contains(QStringLiteral("Sensors"))
                                       ? partition.value(QStringLiteral("Sensors"))
                                       : partitions.value(QStringLiteral("Sensors"));
        if (!devices.isArray())
            continue;
        const QJsonArray deviceArray = devices.toArray();
        QJsonArray chosen;
        for (int d = 0; d < child->childCount(); ++d) {
            const QTreeWidgetItem *deviceItem = child->child(d);
            const int at = deviceItem->data(1, ElementIndexRole).toInt();
            if (deviceItem->checkState(0) != Qt::Checked || at < 0 || at >= deviceArray.size())
                continue;
            const QJsonValue device = deviceArray.at(at);
            // Devices whose Type is below 1 (a missing Type included) are left out, as are repeats
            // of a device already chosen.
            if (device.toObject().value(QStringLiteral("Type")).toInt() < 1 ||
                chosen.contains(device))
                continue;
            chosen.append(device);
        }
        partition.insert(QStringLiteral("Sensors"), chosen);
        const QString name = original.value(QStringLiteral("Name")).toString();
        // executive is the partition's own Number when its name matches the translated executive
        // caption, and 0 otherwise. The test below therefore holds for that partition and for any
        // partition numbered 0.
        const int executive =
            name == tr("Executive devices") ? original.value(QStringLiteral("Number")).toInt() : 0;
        const QJsonArray ownDevices = original.value(QStringLiteral("Sensors")).toArray();
        // When a partition model exists and the partition stored devices of its own, the last of
        // them is added. The partition is then held back to be written after the rest.
        if (withModel && original.value(QStringLiteral("Number")).toInt() == executive &&
            !ownDevices.isEmpty()) {
            chosen.append(ownDevices.last().toObject());
            partition.insert(QStringLiteral("Sensors"), chosen);
            heldBack.append(partition);
        } else {
            written.append(partition);
        }
    }
    // Held-back partitions are appended in reverse row order.
    for (int i = heldBack.size() - 1; i >= 0; --i)
        written.append(heldBack.at(i));
    // With nothing written, the result is an empty object; otherwise the list is wrapped under a
    // Partition key.
    if (written.isEmpty())
        return QJsonObject();
    return QJsonObject{{QStringLiteral("Partition"), written}};
}

ConfigFile KorvelConfigWidget::configuration() const
{
    // After Apply this is the rebuilt document; otherwise it is the document as it was set.
    return m_document;
}
