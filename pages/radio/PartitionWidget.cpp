#include "pages/radio/PartitionWidget.h"

#include "app/DeviceInfo.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/IconCache.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "app/SessionQuestion.h"
#include "app/SessionWatch.h"
#include "app/ShownTextValidator.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"
#include "pages/radio/AddSensorsList.h"
#include "pages/radio/CustomLineEdit.h"
#include "pages/radio/CustomSpinBox.h"
#include "pages/radio/DeleteById.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "pages/radio/SensorItemDelegate.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/UnshownValues.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "radio/LocalOut.h"
#include "radio/NameField.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {
const char *const ChangedProperty = "changed";
const char *const LockProperty = "lock";
constexpr int NameLimit = 63;

Overmind *controller()
{
    return Overmind::instance();
}

// One validator for every page's name field: each validator compiles its expression anew
// on first use, which cost more than the rest of a page's name handling.
QValidator *nameValidator()
{
    static QPointer<QRegularExpressionValidator> shared;
    if (!shared)
        shared = new QRegularExpressionValidator(exactExpression(PartitionWidget::namePattern()),
                                                 QCoreApplication::instance());
    return shared;
}

void setMarked(QWidget *field, bool changed)
{
    field->setProperty(ChangedProperty, changed);
    field->setStyleSheet(changed ? QStringLiteral("color: #3333ff")
                                 : QStringLiteral("color: black"));
}
} // namespace

QString PartitionWidget::namePattern()
{
    return QString::fromUtf8(
               "^[0-9a-zA-Zа-яА-ЯёЁ№_ ~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,"
               "\\.\\?\\/\\-]{0,%1}$")
        .arg(NameLimit);
}

PartitionWidget::PartitionWidget(Partition *partition, PartitionCommandLinkButton *button,
                                 QWidget *parent)
    : QFrame(parent), m_partition(partition), m_button(button)
{
    Overmind *overmind = controller();
    m_protocol = overmind ? overmind->protocol() : nullptr;
    buildForm();
    if (m_button)
        m_button->setCheckable(true);
    updateButtonText();
    ShownTextValidator::attach(m_name, nameValidator());

    const bool viewing = isViewing();
    if (isRegular()) {
        m_lock->setEnabled(!viewing);
        updateLockLabel();
        enableControlBox();
    } else {
        m_name->setReadOnly(true);
        m_number->setReadOnly(true);
        m_save->hide();
        m_reset->hide();
        // The executive devices have no partition number to show: the field would read 1.
        if (m_partition && (m_partition->isAggregate() || m_partition->index() == 0))
            m_number->hide();
        const int count = overmind ? overmind->deviceInfo().partitionCount() : 0;
        if (m_partition && m_partition->index() == count + 1) {
            m_deleteSelected->hide();
        } else if (viewing && m_partition && !m_partition->isAggregate()) {
            m_number->setValue(17);
        }
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 m_autoTakeFromNotTake, m_autoTakeFromAlarm, m_takeDelay, m_partitions, m_status,
                 m_takenInfo, m_lock})
            widget->hide();
        m_lock->setEnabled(false);
        m_name->setText(m_partition ? m_partition->jsonKey() : QString());
    }
    m_sensorModel = new SensorItemModel(m_partition, this);
    m_devices->setModel(m_sensorModel);
    m_devices->setItemDelegate(new SensorItemDelegate(this));
    m_devices->setDragEnabled(m_partition && m_partition->kind() != 0);
    m_sortType->addItems({tr("By id"), tr("By name")});
    m_sortType->setCurrentIndex(m_sensorModel->sortType());
    connectAll();
    const int width = this->width();
    m_splitter->setSizes({int(width * 0.75), int(width * 0.25)});
    onInitWidget();
    // The record as it is now, also for a page built after it was read.
    onPartitionUpdated();
    if (viewing) {
        m_lock->hide();
        m_status->hide();
        m_allowAdd->setEnabled(false);
        m_deleteSelected->setEnabled(false);
    }
}

PartitionWidget::~PartitionWidget()
{
    // The enrolment list is a window of its own, without a parent.
    delete m_addList.data();
}

void PartitionWidget::buildForm()
{
    setObjectName(QStringLiteral("PartitionWidget"));
    setWindowTitle(tr("Partition"));
    resize(900, 500);
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    auto *page = new QVBoxLayout(this);
    page->setSpacing(3);
    page->setContentsMargins(page->contentsMargins().left(), 0, page->contentsMargins().right(), 0);

    auto *row1 = new QHBoxLayout;
    m_lock = new QPushButton(this);
    m_lock->setObjectName(QStringLiteral("pbLock"));
    m_lock->setEnabled(false);
    m_lock->setCheckable(true);
    m_lock->setFlat(false);
    m_lock->setMinimumHeight(35);
    m_lock->setMaximumWidth(50);
    m_lock->setIcon(IconCache::icon(QStringLiteral(":/images/unlocked.png")));
    m_lock->setIconSize(QSize(30, 30));
    m_lock->setStyleSheet(QStringLiteral(
        "QPushButton {border: none; color: black; font: bold 14px \"Geist\"; background-color: "
        "white; border-radius: 6px;} QPushButton:hover {background-color: lightgray;} "
        "QPushButton:pressed {background-color: #A0A0A0;}"));
    row1->addWidget(m_lock);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setFixedWidth(250);
    m_status->setMinimumHeight(35);
    QFont big = m_status->font();
    big.setPointSize(16);
    big.setBold(true);
    m_status->setFont(big);
    m_status->setText(QString::fromUtf8("Тревога в разделе"));
    row1->addWidget(m_status);
    m_number = new CustomSpinBox(this);
    m_number->setObjectName(QStringLiteral("sbNumber"));
    m_number->setRange(1, 99);
    m_number->setSingleStep(0);
    m_number->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_number->setFrame(false);
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_number->setFont(big);
    m_number->setMinimumWidth(70);
    m_number->setMaximumWidth(60);
    row1->addWidget(m_number, 1);
    m_name = new CustomLineEdit(this);
    m_name->setObjectName(QStringLiteral("leName"));
    m_name->setMaxLength(NameFieldTextBytes);
    m_name->setFrame(false);
    m_name->setFixedHeight(35);
    QFont nameFont = m_name->font();
    nameFont.setPointSize(16);
    m_name->setFont(nameFont);
    m_name->setText(tr("Partition"));
    row1->addWidget(m_name, 2);
    for (QWidget *field : std::initializer_list<QWidget *>{m_number, m_name}) {
        field->setAttribute(Qt::WA_TranslucentBackground);
        field->setAutoFillBackground(false);
    }
    page->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    m_allowAdd = new QPushButton(this);
    m_allowAdd->setObjectName(QStringLiteral("pbAllowAddSensors"));
    EditRights::markChanging(m_allowAdd);
    m_allowAdd->setCheckable(true);
    m_allowAdd->setFlat(true);
    m_allowAdd->setMinimumSize(120, 30);
    m_allowAdd->setIcon(IconCache::icon(QStringLiteral(":/images/Add.png")));
    m_allowAdd->setIconSize(QSize(24, 24));
    m_allowAdd->setText(QString::fromUtf8("Добавление РУ"));
    m_allowAdd->setStyleSheet(QStringLiteral("QPushButton:checked {background-color: #C0CCCC;}"));
    row2->addWidget(m_allowAdd);
    m_deleteSelected = new QPushButton(this);
    m_deleteSelected->setObjectName(QStringLiteral("pbDeleteSelectedSensors"));
    EditRights::markChanging(m_deleteSelected);
    m_deleteSelected->setFlat(true);
    m_deleteSelected->setMinimumSize(166, 30);
    m_deleteSelected->setIcon(IconCache::icon(QStringLiteral(":/images/delete.png")));
    m_deleteSelected->setIconSize(QSize(24, 24));
    m_deleteSelected->setText(QString::fromUtf8("Удалить выбранные РУ"));
    row2->addWidget(m_deleteSelected);
    row2->addStretch();
    m_partitions = new PartitionSelectionWidget(this);
    m_partitions->setObjectName(QStringLiteral("partitions"));
    m_partitions->setFocusPolicy(Qt::StrongFocus);
    row2->addWidget(m_partitions, 1);
    page->addLayout(row2);

    auto *row3 = new QHBoxLayout;
    row3->addStretch();
    m_autoTakeFromNotTake = new QCheckBox(tr("Auto take from not take"), this);
    m_autoTakeFromNotTake->setObjectName(QStringLiteral("cbAutoTakeFromNotTake"));
    m_autoTakeFromAlarm = new QCheckBox(tr("Auto take from alarm"), this);
    m_autoTakeFromAlarm->setObjectName(QStringLiteral("cbAutoTakeFromAlarm"));
    m_takeDelay = new QCheckBox(tr("Take delay"), this);
    m_takeDelay->setObjectName(QStringLiteral("cbTakeDelay"));
    row3->addWidget(m_autoTakeFromNotTake);
    row3->addWidget(m_autoTakeFromAlarm);
    row3->addWidget(m_takeDelay);
    page->addLayout(row3);

    auto *row4 = new QHBoxLayout;
    m_sortLabel = new QLabel(tr("Sort type:"), this);
    m_sortLabel->setObjectName(QStringLiteral("lblSort"));
    m_sortType = new QComboBox(this);
    m_sortType->setObjectName(QStringLiteral("cbSortType"));
    m_sortType->setMinimumWidth(150);
    row4->addWidget(m_sortLabel);
    row4->addWidget(m_sortType);
    row4->addStretch();
    m_save =
        new QPushButton(IconCache::icon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    EditRights::markChanging(m_save);
    m_save->setMinimumWidth(150);
    m_reset = new QPushButton(IconCache::icon(QStringLiteral(":/images/reset.png")),
                              tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setMinimumWidth(150);
    row4->addWidget(m_save);
    row4->addWidget(m_reset);
    page->addLayout(row4);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_devices = new SensorListView(m_splitter);
    m_devices->setObjectName(QStringLiteral("lvDevices"));
    QFont listFont = m_devices->font();
    listFont.setPointSize(11);
    m_devices->setFont(listFont);
    m_devices->setFocusPolicy(Qt::ClickFocus);
    m_devices->setContextMenuPolicy(Qt::CustomContextMenu);
    m_devices->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_devices->setViewMode(QListView::IconMode);
    m_devices->setIconSize(QSize(96, 96));
    m_devices->setMovement(QListView::Static);
    m_devices->setResizeMode(QListView::Adjust);
    m_devices->setSpacing(20);
    m_properties = new SensorPropertiesWidget(m_splitter);
    m_properties->setObjectName(QStringLiteral("wSensorProperties"));
    m_properties->setMinimumWidth(250);
    m_properties->setMaximumWidth(750);
    m_splitter->addWidget(m_devices);
    m_splitter->addWidget(m_properties);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        window()->setProperty(DividerKey, QVariant::fromValue(m_splitter->sizes()));
    });
    page->addWidget(m_splitter, 1);
    m_takenInfo =
        new QLabel(tr("(The settings are only available if the partition is not taken)"), this);
    m_takenInfo->setObjectName(QStringLiteral("lblTakedInfo"));
    m_takenInfo->setMaximumHeight(20);
    page->addWidget(m_takenInfo);

    m_menu = new QMenu(this);
    m_moveMenu = new QMenu(tr("Move to ..."), this);

    setTabOrder(m_lock, m_number);
    setTabOrder(m_number, m_name);
    setTabOrder(m_name, m_allowAdd);
    setTabOrder(m_allowAdd, m_deleteSelected);
    setTabOrder(m_deleteSelected, m_partitions);
    setTabOrder(m_partitions, m_sortType);
    setTabOrder(m_sortType, m_autoTakeFromNotTake);
    setTabOrder(m_autoTakeFromNotTake, m_autoTakeFromAlarm);
    setTabOrder(m_autoTakeFromAlarm, m_takeDelay);
    setTabOrder(m_takeDelay, m_save);
    setTabOrder(m_save, m_reset);
    // The card list takes the height the page is given.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
}

void PartitionWidget::connectAll()
{
    Overmind *overmind = controller();
    if (isRegular()) {
        connect(m_number, &CustomSpinBox::isEnter, this, [this] { m_number->setFrame(true); });
        connect(m_number, &CustomSpinBox::isLeave, this, [this] { m_number->setFrame(false); });
        connect(m_name, &CustomLineEdit::isEnter, this, [this] { m_name->setFrame(true); });
        connect(m_name, &CustomLineEdit::isLeave, this, [this] { m_name->setFrame(false); });
    }
    connect(m_name, &QLineEdit::textChanged, this, &PartitionWidget::markName);
    connect(m_number, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PartitionWidget::markNumber);
    if (overmind) {
        connect(overmind, &Overmind::ready, this, &PartitionWidget::onReady);
        connect(overmind, &Overmind::loginSuccessful, this,
                [this] { setEnabled(controller() && controller()->canEdit()); });
        connect(overmind, &Overmind::setKorvelType, this, &PartitionWidget::onInitWidget);
        // A device gone holds no enrolment open.
        connect(overmind, &Overmind::disconnected, this, [this] {
            m_enrolmentAsked = false;
            onSetStatus(false);
        });
    }
    connect(m_sortType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PartitionWidget::onSortTypeChange);
    connect(m_moveMenu, &QMenu::aboutToShow, this, &PartitionWidget::refreshMoveActions);
    if (m_partition) {
        connect(m_partition, &Partition::updated, this, &PartitionWidget::onPartitionUpdated);
        connect(m_partition, &Partition::statusUpdated, this,
                &PartitionWidget::onPartitionStatusUpdated);
        connect(m_partition, &Partition::sensorRemoved, this, &PartitionWidget::onSensorRemoved);
    }
    if (m_button)
        connect(this, &PartitionWidget::visibilityChanded, m_button.data(),
                &QAbstractButton::setChecked);
    connect(m_save, &QPushButton::clicked, this, &PartitionWidget::onPbSaveClicked);
    connect(m_devices, &QWidget::customContextMenuRequested, this,
            &PartitionWidget::listViewContextMenuRequested);
    connect(m_devices, &SensorListView::cardOpened, this, &PartitionWidget::sensorActivated);
    connect(m_devices->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PartitionWidget::currentSensorChanged);
    const int count = overmind ? overmind->deviceInfo().partitionCount() : 0;
    if (!m_partition || m_partition->index() != count + 1)
        connect(m_devices->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &PartitionWidget::selectionChanged);
    connect(m_allowAdd, &QPushButton::clicked, this, &PartitionWidget::onAllowAddClicked);
    connect(m_deleteSelected, &QPushButton::clicked, this, &PartitionWidget::deleteSelectedSensors);
    auto *deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    deleteKey->setContext(Qt::WindowShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] {
        if (isVisible())
            deleteSelectedSensors();
    });
    if (m_protocol) {
        connect(m_protocol, &Protocol::addSensorsStatus, this, &PartitionWidget::onSetStatus);
        connect(m_protocol, &Protocol::enrolmentRefused, this,
                &PartitionWidget::onEnrolmentRefused);
    }
    connect(m_reset, &QPushButton::clicked, this, &PartitionWidget::onResetClicked);
    connect(m_lock, &QPushButton::clicked, this, &PartitionWidget::onLockClicked);
    // Leaving the box by a click or Tab keeps the focus where the user put it; only a focus
    // lost to nowhere inside the active window goes on to the sort box.
    connect(m_partitions, &PartitionSelectionWidget::focusOuted, m_sortType, [this] {
        if (!QApplication::focusWidget() && window()->isActiveWindow())
            m_sortType->setFocus();
    });
    if (PartitionModel *partitions = model()) {
        connect(partitions, &PartitionModel::sensorCountUpdate, this,
                &PartitionWidget::onSensorCountUpdate);
        connect(partitions, &PartitionModel::updateControlPartitions, this,
                &PartitionWidget::onUpdateControlPartitions, Qt::UniqueConnection);
        connect(partitions, &PartitionModel::selectionReset, this,
                [this] { m_devices->selectionModel()->reset(); });
        // An aggregate page lists devices of every partition: one opening or closing changes
        // what deleting its selection may do.
        if (m_partition && m_partition->isAggregate())
            for (int index = 0; index < partitions->partitionCount(); ++index)
                if (Partition *slot = partitions->partition(index))
                    connect(slot, &Partition::statusUpdated, this, [this] {
                        selectionChanged(m_devices->selectionModel()->selection(),
                                         QItemSelection());
                    });
    }
}

// ---- helpers ----

PartitionModel *PartitionWidget::model() const
{
    // The model the main window built this page's button for.
    if (m_button && m_button->model())
        return m_button->model();
    Overmind *overmind = controller();
    return overmind ? overmind->partitionModel() : nullptr;
}

bool PartitionWidget::isRegular() const
{
    return m_partition && m_partition->kind() == 1;
}

// Viewing a file nothing is armed: the page edits the file.
bool PartitionWidget::isEditable() const
{
    return isViewing() || (m_partition && m_partition->isConfigurable());
}

bool PartitionWidget::isViewing() const
{
    Overmind *overmind = controller();
    return overmind && overmind->isViewingMode();
}

int PartitionWidget::ownIndex() const
{
    return m_partition ? m_partition->index() : -1;
}

bool PartitionWidget::deviceCountAllowsMore() const
{
    Overmind *overmind = controller();
    PartitionModel *partitions = model();
    if (!partitions || !overmind)
        return false;
    // Fewer than the loop and both outputs wraps around and fails, as the device counts.
    return quint32(partitions->sensorCount() - 3) < quint32(overmind->deviceInfo().maxSensors());
}

bool PartitionWidget::clearEnergySaving(int type, quint8 *area)
{
    const Sensor::EnergySavingField field = Sensor::energySavingField(type);
    if (field.offset < 0)
        return false;
    area[field.offset] &= quint8(~field.mask);
    return true;
}

int PartitionWidget::nameIndex(const QString &text) const
{
    PartitionModel *partitions = model();
    if (!partitions)
        return -1;
    const QStringList names = partitions->partitionNames(false);
    for (int i = 0; i < names.size(); ++i)
        if (i != ownIndex() && names.at(i) == text)
            return i;
    return -1;
}

void PartitionWidget::markName(const QString &text)
{
    if (text == m_name->savedText()) {
        m_name->setStyleSheet(QStringLiteral("color: black"));
        m_name->setProperty(ChangedProperty, false);
        return;
    }
    if (!m_name->property(LockProperty).toBool())
        setMarked(m_name, true);
    // Save would cut a longer name to what the device keeps without a word, so the field
    // stops where the device does.
    Overmind::limitUtf8Length(text, m_name, Partition::NameTextBytes, [](const QString &name) {
        return int(escapeName(name).toUtf8().size());
    });
}

void PartitionWidget::markNumber(int value)
{
    if (value == m_loadedNumber) {
        setMarked(m_number, false);
        return;
    }
    if (!m_number->property(LockProperty).toBool())
        setMarked(m_number, true);
}

void PartitionWidget::updateButtonText()
{
    if (!m_partition)
        return;
    const int index = m_partition->index();
    const int count = m_partitionCount > 0
                          ? m_partitionCount
                          : (controller() ? controller()->deviceInfo().partitionCount() : 0);
    QString caption = m_partition->jsonKey();
    if (index != 0 && index != count && index != count + 1)
        caption = QStringLiteral("%1. %2").arg(m_partition->number()).arg(m_partition->jsonKey());
    if (m_button)
        m_button->setText(caption);
}

// ---- form ----

void PartitionWidget::onInitWidget()
{
    Overmind *overmind = controller();
    m_partitionCount = overmind ? overmind->deviceInfo().partitionCount() : 0;
    qDeleteAll(m_moveActions);
    m_moveActions.clear();
    for (int i = 1; i < m_partitionCount; ++i) {
        if (i == ownIndex())
            continue;
        auto *action = new QAction(tr("part %1").arg(i), this);
        action->setProperty("part_id", i);
        m_moveActions.append(action);
        m_moveMenu->addAction(action);
        connect(action, &QAction::triggered, this, &PartitionWidget::changePartition);
    }
    for (QWidget *field : std::initializer_list<QWidget *>{m_name, m_number}) {
        field->setProperty(ChangedProperty, false);
        field->setProperty(LockProperty, false);
    }
    m_partitions->excludePartition(ownIndex());
}

void PartitionWidget::onPartitionUpdated()
{
    logTrace(this, QStringLiteral("Partition updated"));
    if (!m_partition)
        return;
    const int index = m_partition->index();
    updateButtonText();
    if (!isRegular()) {
        if (m_partition->isExecutiveDevices() && m_partition->number() != 0)
            m_number->setValue(m_partition->number());
        return;
    }
    showRecord();
    updateLockLabel();
    enableControlBox();
    if (PartitionModel *partitions = model()) {
        emit partitions->updatePartitionData();
        emit partitions->updateControlPartitions(uint(index), m_partition->controlPartitions());
    }
    if (isViewing())
        m_takenInfo->hide();
}

// The device moved while the page is shown: every field the user has not changed follows it,
// every field the user changed keeps the user's value.
void PartitionWidget::showRecord()
{
    if (!m_binding) {
        RecordBinding::Surface surface;
        surface.held = [this] { return ShownRecord::bytesOf(m_partition->data()); };
        surface.show = [this](const QByteArray &record) { showControls(record); };
        surface.compose = [this](const QByteArray &base) { return composeOver(base); };
        m_binding = new RecordBinding(this, partitionRecordFields(), surface);
        // The list also tells of ticks the page sets itself: noted after the event as well.
        connect(m_partitions, &PartitionSelectionWidget::edited, m_binding,
                &RecordBinding::noteEdit);
    }
    m_binding->follow();
}

void PartitionWidget::showControls(const QByteArray &record)
{
    const s_ExtMemDataPartition held = m_partition->data();
    s_ExtMemDataPartition shown = held;
    ShownRecord::copyInto(shown, record);
    m_partition->setRecord(shown);
    loadControls();
    m_partition->setRecord(held);
    markAgainstHeld();
    rememberShownForm();
}

// The user's number and name kept over a record show as changes from what the device holds.
void PartitionWidget::markAgainstHeld()
{
    m_name->setSavedText(m_partition->jsonKey());
    m_loadedNumber = int(m_partition->number());
    markName(m_name->text());
    markNumber(m_number->value());
}

void PartitionWidget::loadControls()
{
    m_name->setText(m_partition->jsonKey());
    m_loadedNumber = int(m_partition->number());
    m_number->setLastValue(m_partition->number());
    UnshownValues::showValue(m_number, int(m_partition->number()));
    for (QWidget *field : std::initializer_list<QWidget *>{m_name, m_number}) {
        field->setProperty(LockProperty, false);
        setMarked(field, false);
    }
    m_name->setFrame(false);
    m_number->setFrame(false);
    m_autoTakeFromAlarm->setChecked(m_partition->autoTakeFromAlarm());
    m_autoTakeFromNotTake->setChecked(m_partition->autoTakeFromNotTaken());
    m_takeDelay->setChecked(m_partition->takeDelayEnabled());
    // The mask as it is, also when out of range: a tick the user makes shows again.
    m_partitions->setPartitionsMask(m_partition->data().settings.ControlPartitions);
}

void PartitionWidget::revertForm()
{
    if (m_binding)
        m_binding->forget();
    onPartitionUpdated();
}

bool PartitionWidget::indexRepeatCheck()
{
    PartitionModel *partitions = model();
    Overmind *overmind = controller();
    const int count = overmind ? overmind->deviceInfo().partitionCount() : 0;
    // Only a name or number the save changes can clash: what the device holds stays.
    const s_ExtMemDataPartition &stored = m_partition->data();
    const s_ExtMemDataPartition saving = recordToSave();
    const bool newName = std::memcmp(saving.name, stored.name, sizeof saving.name) != 0;
    const bool newNumber = saving.settings.num != stored.settings.num;
    for (int i = 0; partitions && i < count; ++i) {
        Partition *other = partitions->partition(i);
        if (!other || i == ownIndex())
            continue;
        if ((newName && other->jsonKey() == m_name->text()) ||
            (newNumber && other->number() == saving.settings.num)) {
            MessageBoxU::warning(tr("A section with this index or name already exists."),
                                 tr("Save settings"));
            revertForm();
            emit partitions->updatePartitionData();
            return false;
        }
    }
    return true;
}

void PartitionWidget::rememberShownForm()
{
    m_shownName = m_name->text();
    m_shownNumber = m_number->value();
    m_shownMask = m_partitions->partitionsMask();
}

// A name, number or mask the user left alone stays as the record holds it, even where the form
// cannot show it whole: the list cannot show bit 0 nor partitions it does not list.
QByteArray PartitionWidget::composedRecord() const
{
    return m_binding ? m_binding->composed()
                     : composeOver(ShownRecord::bytesOf(m_partition->data()));
}

QByteArray PartitionWidget::composeOver(const QByteArray &base) const
{
    s_ExtMemDataPartition record = m_partition->data();
    ShownRecord::copyInto(record, base);
    quint8 &flags = record.settings.flags;
    const auto put = [&flags](quint8 flag, bool on) {
        flags = on ? quint8(flags | flag) : quint8(flags & ~flag);
    };
    put(PartitionFlag::AutoTakeFromNotTaken, m_autoTakeFromNotTake->isChecked());
    put(PartitionFlag::AutoTakeFromAlarm, m_autoTakeFromAlarm->isChecked());
    put(PartitionFlag::TakeDelay, m_takeDelay->isChecked());
    if (m_name->text() != m_shownName)
        Partition::writeName(record, m_name->text());
    if (m_number->value() != m_shownNumber)
        record.settings.num = quint16(m_number->value());
    const quint32 flipped = m_partitions->partitionsMask() ^ m_shownMask;
    quint32 &mask = record.settings.ControlPartitions;
    mask = (mask & ~flipped) | (m_partitions->partitionsMask() & flipped);
    return ShownRecord::bytesOf(record);
}

s_ExtMemDataPartition PartitionWidget::usersRecord() const
{
    s_ExtMemDataPartition record = m_partition->data();
    if (m_binding)
        ShownRecord::copyInto(record, m_binding->toSave());
    return record;
}

// The device keeps no controlled partition that controls others: while another partition
// controls this one, its mask goes back as the device holds it, whatever the box shows.
s_ExtMemDataPartition PartitionWidget::recordToSave() const
{
    s_ExtMemDataPartition record = usersRecord();
    if (isControlled())
        record.settings.ControlPartitions = m_partition->data().settings.ControlPartitions;
    return record;
}

bool PartitionWidget::controlTicksDropped() const
{
    return usersRecord().settings.ControlPartitions != recordToSave().settings.ControlPartitions;
}

void PartitionWidget::tellControlTicksDropped()
{
    MessageBoxU::warning(tr("Another partition controls this one, so it cannot control "
                            "partitions: the ticked partitions were not saved."),
                         tr("Save settings"));
}

bool PartitionWidget::saveToPartition(const std::function<void()> &afterTaken)
{
    const s_ExtMemDataPartition held = m_partition->data();
    s_ExtMemDataPartition record = recordToSave();
    // A new name that is empty or another partition's goes back to the stored one.
    const QString text = m_name->text();
    if (std::memcmp(record.name, held.name, sizeof record.name) != 0 &&
        (text.isEmpty() || nameIndex(text) != -1)) {
        std::memcpy(record.name, held.name, sizeof record.name);
        record.nameCrc = held.nameCrc;
    }
    m_partition->setRecord(record);
    PartitionModel *partitions = model();
    const bool viewing = isViewing() && partitions;
    const QPointer<PartitionWidget> page(this);
    const QPointer<Partition> saved(m_partition);
    const Storable::UndoScope undo([page, saved, held, record] {
        if (saved)
            putBackRefused(page, saved, held, record);
    });
    // A partition's own key is its name, which may name another section of the file: the
    // partition stores the partition section instead.
    const bool stored = m_partition->storeThen(afterTaken);
    if (!stored) {
        // Not saved: the edit stays on the form, still to be saved or asked about on leaving.
        m_partition->setRecord(held);
        return false;
    }
    // The form shows what is saved, with nothing of the user's left over.
    if (m_binding)
        m_binding->saved();
    showRecord();
    updateButtonText();
    if (viewing)
        emit m_partition->updated();
    return true;
}

// The device refused the save of `record`, made over `held`: what it changed goes back to the
// device's, and the page still showing the partition keeps the edit as the user's.
void PartitionWidget::putBackRefused(PartitionWidget *page, Partition *partition,
                                     const s_ExtMemDataPartition &held,
                                     const s_ExtMemDataPartition &record)
{
    s_ExtMemDataPartition now = partition->data();
    ShownRecord::copyInto(now, ShownRecord::withChanges(ShownRecord::bytesOf(now),
                                                        ShownRecord::bytesOf(record),
                                                        ShownRecord::bytesOf(held)));
    partition->setRecord(now);
    if (page && page->m_partition == partition && page->m_binding)
        page->m_binding->refused();
}

void PartitionWidget::switchEnergySavingOff(Partition *partition)
{
    for (const Sensor::SPtr &device : partition->sensors()) {
        u_RFDevPrivateSettings area = device->privateSettings();
        if (!clearEnergySaving(device->type(), area.raw))
            continue;
        // A viewed file that does not take the device's change leaves it as the file holds it.
        device->keepIfStored([&device, &area] {
            device->setPrivateSettings(area);
            device->store();
        });
        qDebug().noquote() << tr("Energy saving mode disabled. %1.%2")
                                  .arg(device->id() + 1)
                                  .arg(device->typeName());
    }
    if (Overmind *overmind = controller())
        overmind->resetMinimumTakeDelay();
}

bool PartitionWidget::saveForm()
{
    if (!isRegular())
        return false;
    // Viewing mode checks too: a file must not get two partitions with one number. A refused
    // save writes nothing, the devices' energy saving included.
    if (!indexRepeatCheck())
        return false;
    // Without take delay energy-saving devices would miss the arming. Their change follows the
    // partition's record once it was taken: a save refused or lost changes no device. The record
    // decides, not the box: a box the user left alone goes as the partition holds it, which
    // may have switched the take delay on since the form was shown.
    std::function<void()> afterTaken;
    if (!(recordToSave().settings.flags & PartitionFlag::TakeDelay)) {
        Partition *partition = m_partition;
        afterTaken = [partition] { switchEnergySavingOff(partition); };
    }
    const bool dropped = controlTicksDropped();
    const bool stored = saveToPartition(afterTaken);
    if (stored && dropped)
        tellControlTicksDropped();
    if (PartitionModel *partitions = model()) {
        emit partitions->updatePartitionData();
        emit partitions->updateControlPartitions(uint(ownIndex()),
                                                 m_partition->controlPartitions());
    }
    m_properties->updateProperties();
    return stored;
}

void PartitionWidget::onPbSaveClicked()
{
    saveForm();
}

bool PartitionWidget::confirmLeave()
{
    m_leaveRefused = false;
    if (!isRegular())
        return true;
    QStringList changes;
    // What a save would change in the record as the device holds it now.
    const s_ExtMemDataPartition &stored = m_partition->data();
    const s_ExtMemDataPartition saving = recordToSave();
    const quint8 flipped = saving.settings.flags ^ stored.settings.flags;
    if (flipped & PartitionFlag::AutoTakeFromAlarm)
        changes << tr("Auto take from alarm changed");
    if (flipped & PartitionFlag::AutoTakeFromNotTaken)
        changes << tr("Auto take from not take changed");
    if (flipped & PartitionFlag::TakeDelay)
        changes << tr("Take delay changed");
    if (std::memcmp(saving.name, stored.name, sizeof saving.name) != 0) {
        if (nameIndex(m_name->text()) >= 0) {
            MessageBoxU::warning(tr("A section with this index or name already exists."),
                                 tr("Save settings"));
            m_leaveRefused = true;
            revertForm();
            return true;
        }
        // Save is greyed for an illegal name, and for a partition closed for configuration.
        if (!m_save->isEnabled() && m_allowed) {
            MessageBoxU::warning(tr("Illegal partition name can't be saved."), tr("Warning"));
            m_leaveRefused = true;
            revertForm();
            return true;
        }
        changes << tr("Partition name changed");
    }
    if (saving.settings.num != stored.settings.num)
        changes << tr("Partition number changed");
    if (saving.settings.ControlPartitions != stored.settings.ControlPartitions)
        changes << tr("Parent partitions changed");
    if (changes.isEmpty()) {
        // Edits set back to what the device holds, or ticks the partition cannot take:
        // nothing to save, nothing kept.
        if (controlTicksDropped())
            tellControlTicksDropped();
        if (m_binding && m_binding->isChanged())
            revertForm();
        return true;
    }
    // Nothing can be saved for a user who may not change the device: the form goes back.
    if (!EditRights::mayChangeDevice()) {
        revertForm();
        return true;
    }
    // Nor into a partition closed for configuration: the user is told why, not asked.
    if (!m_allowed) {
        QString reason = WriteGate::partitionRefusal(ownIndex());
        if (reason.isEmpty())
            reason = m_takenInfo->text();
        MessageBoxU::warning(reason, tr("Warning"));
        revertForm();
        return true;
    }
    changes << tr("Save changes?");
    SessionQuestion question(this);
    const QMessageBox::StandardButton answer =
        question.ask(changes.join(QStringLiteral(".\n")), tr("Partition settings changed"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (answer) {
    case QMessageBox::Yes:
        // As Save does: energy saving goes off with take delay, or the devices miss arming. A
        // save the link could not take (the device ended the session) was told as failed: the
        // page stays with its edit.
        return Protocol::takenByTheLink(m_protocol, [this] { saveForm(); });
    case QMessageBox::No:
        revertForm();
        return true;
    case QMessageBox::Cancel:
        return false;
    default:
        // No answer: the session ended while asking, and the page may be gone with it. What
        // the edit belonged to is no more, and the pages listed now may be other pages.
        return answer != QMessageBox::NoButton;
    }
}

void PartitionWidget::onResetClicked()
{
    if (!SessionQuestion(this).confirmReset())
        return;
    m_name->setProperty(LockProperty, true);
    m_number->setProperty(LockProperty, true);
    // The factory record the device sends back replaces the user's edits too.
    if (m_binding)
        m_binding->forget();
    m_partition->resetSettings();
    if (PartitionModel *partitions = model()) {
        emit partitions->updatePartitionData();
        emit partitions->updateControlPartitions(uint(ownIndex()),
                                                 m_partition->controlPartitions());
    }
}

// ---- arming and state ----

void PartitionWidget::updateLockLabel()
{
    if (!m_partition)
        return;
    const quint16 state = m_partition->state();
    m_lock->setIcon(IconCache::icon(PartitionCommandLinkButton::partitionStateIconPath(state)));
    const bool taken = DeviceInfo::isPartitionTaken(state);
    m_lock->setChecked(taken);
    Overmind *overmind = controller();
    m_lock->setEnabled(
        overmind && overmind->userModel() && !isViewing() &&
        WriteGate::armingRefusal(ownIndex(), taken || m_partition->isLeftByDisarmOnly()).isEmpty());
    if (m_partition->controlPartitions() != 0 || state == 5)
        m_lock->setEnabled(false);
}

void PartitionWidget::onLockClicked(bool checked)
{
    m_partition->setLocked(checked);
    if (ownIndex() == 1)
        emit enableAllSensorsAllowAddButton(checked);
}

void PartitionWidget::onReady()
{
    Overmind *overmind = controller();
    if (UserModel *users = overmind ? overmind->userModel() : nullptr) {
        // The user's own record may change during the session: the lock follows it.
        const auto unique = Qt::UniqueConnection;
        connect(users, &QAbstractItemModel::dataChanged, this, &PartitionWidget::updateLockLabel,
                unique);
        connect(users, &QAbstractItemModel::rowsInserted, this, &PartitionWidget::updateLockLabel,
                unique);
        connect(users, &QAbstractItemModel::rowsRemoved, this, &PartitionWidget::updateLockLabel,
                unique);
        connect(users, &QAbstractItemModel::modelReset, this, &PartitionWidget::updateLockLabel,
                unique);
        updateLockLabel();
    } else {
        m_lock->setEnabled(false);
        MessageBoxU::warning(tr("User information not ready"), tr("Warning!"));
    }
    if (m_partition && m_partition->isConfigurable())
        onSensorCountUpdate();
}

bool PartitionWidget::configAllowed() const
{
    return m_allowed;
}

void PartitionWidget::onPartitionStatusUpdated()
{
    if (!m_partition)
        return;
    Overmind *overmind = controller();
    PartitionModel *partitions = model();
    const bool viewing = isViewing();
    // The partition says when it is closed, the executive devices included while another
    // partition is armed: the page and every road that writes follow the same rule.
    const bool allowed = isEditable();
    const bool executivePage = m_number->value() == 17;
    m_allowed = allowed;
    logTrace(this, QStringLiteral("Partition %1 status updated. configAllowed = %2")
                       .arg(ownIndex())
                       .arg(allowed ? 1 : 0));
    if (overmind) {
        if (overmind->isFirmwareOlderThan12()) {
            bool armed = false;
            const int count = overmind->deviceInfo().partitionCount();
            for (int i = 0; partitions && i < count; ++i) {
                Partition *slot = partitions->partition(i);
                if (slot && (slot->mainState() == 16 || slot->mainState() == 21))
                    armed = true;
            }
            if (overmind->isSettingsUnlocked() == armed)
                overmind->setSettingsLocked(armed);
        } else if (executivePage) {
            overmind->setSettingsLocked(!allowed);
        }
    }
    m_save->setEnabled(allowed);
    m_reset->setEnabled(allowed);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_number, m_name, m_takeDelay, m_autoTakeFromNotTake, m_autoTakeFromAlarm})
        widget->setEnabled(allowed);
    if (!viewing)
        m_deleteSelected->setEnabled(allowed);
    followEnrolmentRule();
    m_status->setText(m_partition->stateText());
    m_takenInfo->setVisible(!allowed && isRegular());
    if (isRegular()) {
        updateLockLabel();
        enableControlBox();
    }
    emit allowConfig(allowed);
    if (isVisible()) {
        m_devices->setDragEnabled(isRegular() && allowed);
        // No focus change here: a Space typed after a status push must not reach the lock.
        selectionChanged(m_devices->selectionModel()->selection(), QItemSelection());
    }
}

void PartitionWidget::onUpdateControlPartitions(uint id, quint32)
{
    enableControlBox();
    // The list is built anew: it shows again what it showed, the user's ticks included.
    const quint32 shown = m_partitions->partitionsMask();
    m_partitions->includePartition(int(id));
    m_partitions->setPartitionsMask(shown);
}

// A partition may be controlled by several: the box stays greyed while any of them holds it,
// whichever told last.
bool PartitionWidget::isControlled() const
{
    PartitionModel *partitions = model();
    const int own = ownIndex();
    if (!partitions || !isRegular() || own <= 0 || own >= 32)
        return false;
    for (int index = 0; index < partitions->partitionCount(); ++index) {
        const Partition *other = partitions->partition(index);
        if (other && index != own && other->kind() == 1 &&
            (other->controlPartitions() & (1u << own)))
            return true;
    }
    return false;
}

// Only a partition's own page takes partitions under control.
void PartitionWidget::enableControlBox()
{
    if (isRegular())
        m_partitions->setComboEnabled(isEditable() && !isControlled());
}

// ---- enrolment ----

void PartitionWidget::onSensorCountUpdate()
{
    const bool countOk = deviceCountAllowsMore();
    m_allowAdd->setText(countOk ? tr("Allow add RF devices") : tr("Max devices added"));
    onPartitionStatusUpdated();
    if (!countOk) {
        Overmind *overmind = controller();
        PartitionModel *partitions = model();
        logWarning(this, QStringLiteral("id %1: Number of sensors exceeded %2/%3")
                             .arg(ownIndex())
                             .arg(partitions ? partitions->sensorCount() - 1 : 0)
                             .arg(overmind ? overmind->deviceInfo().maxSensors() : 0));
    }
    PartitionModel *partitions = model();
    if (partitions && partitions->sensorCount() > 0 &&
        !m_devices->selectionModel()->hasSelection() && m_sensorModel->rowCount() > 0)
        m_devices->setCurrentIndex(m_sensorModel->index(0, 0));
}

void PartitionWidget::onAllowAddClicked(bool checked)
{
    m_enrolmentAsked = checked;
    if (m_protocol) {
        PendingWrites::Sender sender;
        sender.object = this;
        sender.onRefused = [this](const WriteRefusal &refusal) {
            onEnrolmentNotDelivered(refusal);
        };
        const Protocol::SenderScope scope(m_protocol, sender);
        // Named again: the page may have been shown while its partition was closed, and the
        // device would put the new devices where another page pointed it.
        if (checked)
            m_protocol->setPartitionForNewSensors(quint16(ownIndex()));
        m_protocol->enableConfig(checked);
    }
    if (!checked) {
        if (m_addList)
            m_addList->hide();
        return;
    }
    builtEnrolmentList()->show();
    if (m_partition && m_partition->number() == 17) {
        m_addList->setTitle(tr("Add to executable devices"));
    } else if (m_partition && m_partition->isAggregate()) {
        // The page of all devices is no partition: its number would name another one.
        m_addList->setTitle(tr("Add sensors: all devices"));
    } else if (m_partition) {
        const int number = m_partition->number() == 0 ? 1 : m_partition->number();
        m_addList->setPartitionTitle(
            QStringLiteral("%1. %2").arg(number).arg(m_partition->jsonKey()));
    }
}

// Built when enrolment is first allowed: most pages never show it, and every page building
// one made the pages slow to build.
AddSensorsList *PartitionWidget::builtEnrolmentList()
{
    if (!m_addList) {
        m_addList = new AddSensorsList;
        // A device the communicator re-filed from elsewhere was not added.
        if (PartitionModel *partitions = model())
            connect(partitions, &PartitionModel::sensorJoined, m_addList.data(),
                    &AddSensorsList::addSensor);
    }
    return m_addList;
}

// Only the page whose button asked tells the user; the gate's refusal is explained by its
// own box already. The list is closed by the refusal's addSensorsStatus.
void PartitionWidget::onEnrolmentRefused(quint16 code)
{
    if (!m_enrolmentAsked)
        return;
    m_enrolmentAsked = false;
    if (Protocol::isKeptBack(code))
        return;
    MessageBoxU::warning(tr("The device did not allow adding radio devices.\n%1")
                             .arg(Protocol::firmwareUpdateErrorString(code)),
                         tr("Adding radio devices"));
}

// A request the link lost changed nothing: the button and the list show again what the device
// does; the user is told as of any write not delivered. The device's own refusal closes the
// enrolment for every page.
void PartitionWidget::onEnrolmentNotDelivered(const WriteRefusal &refusal)
{
    if (refusal.operation != _MenuConfigEnableSensorAdding || !Protocol::isLostOnLink(refusal.code))
        return;
    m_enrolmentAsked = false;
    onSetStatus(refusal.id == 0);
}

// The shown page's button and list follow the device's word, whichever of its answers and
// statuses comes last.
void PartitionWidget::onSetStatus(bool on)
{
    if (on)
        m_enrolmentAsked = false;
    m_allowAdd->setChecked(on);
    if (!m_addList)
        return;
    if (!on)
        m_addList->hide();
    else if (isVisible())
        m_addList->show();
}

void PartitionWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    shareDivider();
    m_devices->clearSelection();
    if (m_partition && m_partition->isConfigurable() && m_protocol && m_protocol->permitsChanges())
        m_protocol->setPartitionForNewSensors(quint16(ownIndex()));
    selectionChanged(QItemSelection(), QItemSelection());
    emit visibilityChanded(true);
}

// Every partition page shows the devices and their properties divided as the user last
// divided them on any page. Until then the cards take as many whole columns as leave the
// properties the room their names and values take, and the properties all the rest: no
// strip beside the cards is left empty while a name is cut.
void PartitionWidget::shareDivider()
{
    QWidget *main = window();
    const QVariant dragged = main->property(DividerKey);
    if (dragged.isValid()) {
        m_splitter->setSizes(dragged.value<QList<int>>());
        return;
    }
    const int total = m_splitter->width() - m_splitter->handleWidth();
    const int columns = qMax(1, m_devices->columnsWithin(total - PropertiesWidth));
    const int properties = qBound(total / 4, total - m_devices->widthForColumns(columns),
                                  m_properties->maximumWidth());
    m_splitter->setSizes({total - properties, properties});
}

void PartitionWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    m_allowAdd->setChecked(false);
    m_enrolmentAsked = false;
    m_devices->clearSelection();
    if (m_protocol && m_protocol->permitsChanges())
        m_protocol->enableConfig(false);
    emit visibilityChanded(false);
}

void PartitionWidget::enableAllowAddButton(int radioState)
{
    m_radioAccepts = radioState == 1;
    followEnrolmentRule();
}

void PartitionWidget::onAllDevicesAllowConfig(bool allowed)
{
    m_allDevicesTargetOpen = allowed;
    followEnrolmentRule();
}

void PartitionWidget::onEnrolmentPartitionLockClicked(bool armed)
{
    if (!armed)
        return;
    m_allDevicesTargetOpen = false;
    followEnrolmentRule();
}

bool PartitionWidget::enrolmentTargetOpen() const
{
    return m_partition && m_partition->isAggregate() ? m_allDevicesTargetOpen : m_allowed;
}

// One rule for the enrolment button, whichever change asks: not on a viewed file, room for
// another device, the radio channel ready and the partition new devices join open. An
// enrolment running into a partition that closes is stopped.
void PartitionWidget::followEnrolmentRule()
{
    const bool countOk = deviceCountAllowsMore();
    const bool targetOpen = enrolmentTargetOpen();
    m_allowAdd->setEnabled(!isViewing() && m_radioAccepts && countOk && targetOpen);
    if (isViewing())
        return;
    if (!targetOpen)
        stopEnrolmentHere();
    else if (!countOk)
        m_allowAdd->setChecked(false);
}

// Only the shown page tells the device to stop: it named the partition new devices join, and
// a hidden page's button only mirrors the device. The page greys as the partition's other
// controls do; the label beside the lock says why.
void PartitionWidget::stopEnrolmentHere()
{
    if (!m_enrolmentAsked && !m_allowAdd->isChecked())
        return;
    if (isVisible() && m_protocol && m_protocol->permitsChanges())
        m_protocol->enableConfig(false);
    m_enrolmentAsked = false;
    onSetStatus(false);
}

// ---- device list ----

QList<Sensor::SPtr> PartitionWidget::selectedSensors() const
{
    QList<Sensor::SPtr> devices;
    for (const QModelIndex &index : m_devices->selectionModel()->selectedIndexes())
        if (Sensor::SPtr device = m_sensorModel->sensorAt(index))
            devices.append(device);
    return devices;
}

void PartitionWidget::currentSensorChanged(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    const QModelIndexList now = m_devices->selectionModel()->selectedIndexes();
    if (now.isEmpty() && selected.isEmpty()) {
        const QModelIndexList gone = deselected.indexes();
        if (gone.isEmpty())
            return;
        const Sensor::SPtr device = m_sensorModel->sensorAt(gone.first());
        const QList<Sensor::SPtr> listed =
            m_partition ? m_partition->sensors() : QList<Sensor::SPtr>();
        bool stillThere = false;
        for (const Sensor::SPtr &candidate : listed)
            if (device && candidate->id() == device->id())
                stillThere = true;
        if (!stillThere)
            m_properties->clear();
        return;
    }
    if (now.size() > 1) {
        m_properties->clear();
        return;
    }
    const QModelIndex row = now.size() == 1 ? now.first() : selected.indexes().value(0);
    const Sensor::SPtr device = m_sensorModel->sensorAt(row);
    if (!device)
        return;
    const bool single = now.size() == 1;
    // Showing commits an edit still waiting in the view, whose question runs a loop of its
    // own: it opens from the event loop, not inside the click, whose view a new login may
    // delete with this page.
    if (m_properties->isCommitPending()) {
        QMetaObject::invokeMethod(
            this, [this, device, single] { showSelected(device, single); }, Qt::QueuedConnection);
        return;
    }
    showSelected(device, single);
}

void PartitionWidget::showSelected(const Sensor::SPtr &device, bool single)
{
    // The question may outlast the session and this page.
    const SessionWatch watch(this);
    m_properties->setSensor(device);
    if (!watch.holds())
        return;
    m_selectedSensorPartition = device->partition();
    if (single) {
        // The type's status refresh runs again for the tree now shown, and paints its colours.
        const s_SensorIntData status = device->status();
        device->updateStatus(&status);
    }
}

void PartitionWidget::selectionChanged(const QItemSelection &, const QItemSelection &)
{
    bool deletable = true;
    for (const Sensor::SPtr &device : selectedSensors())
        if (device->isReadOnly() || device->type() == 0 || device->type() == 9)
            deletable = false;
    if (!isViewing())
        m_deleteSelected->setEnabled(deletable &&
                                     (m_allowed || (m_partition && m_partition->isAggregate())));
}

void PartitionWidget::sensorActivated(const QModelIndex &index)
{
    openSensorSettings(index);
}

void PartitionWidget::openSettingsOf(const Sensor *device)
{
    const QModelIndex index = m_sensorModel->indexOf(device);
    if (index.isValid())
        openSensorSettings(index);
}

void PartitionWidget::showDialog(QWidget *dialog)
{
    m_lastDialog = dialog;
    dialog->show();
    QPointer<QWidget> shown = dialog;
    QTimer::singleShot(10, dialog, [shown] {
        if (shown)
            shown->activateWindow();
    });
}

void PartitionWidget::openSensorSettings(const QModelIndex &index)
{
    const Sensor::SPtr device = m_sensorModel->sensorAt(index);
    if (!device || device->isReadOnly())
        return;
    m_lastDialog = nullptr;
    if (auto *output = qobject_cast<LocalOut *>(device.get())) {
        openLocalOutSettings(output);
        return;
    }
    auto *dialog = new SensorSettingsWidget(this);
    Overmind *overmind = controller();
    if (overmind)
        overmind->registerDialog(dialog, device);
    dialog->setSensor(device);
    if (m_protocol)
        connect(m_protocol, &Protocol::outputTactic, dialog, &SensorSettingsWidget::onOutputTactic);
    showDialog(dialog);
}

void PartitionWidget::openLocalOutSettings(LocalOut *output)
{
    if (!m_outDialog) {
        m_outDialog = new OutSettingsWidget(quint16(output->index()));
        m_outShown = output;
        PartitionModel *partitions = model();
        if (Overmind *overmind = controller())
            overmind->registerDialog(
                m_outDialog,
                partitions ? Sensor::SPtr(partitions->localOut(output->index())) : Sensor::SPtr());
        OutSettingsWidget *dialog = m_outDialog;
        connect(output, &Sensor::dataUpdated, dialog,
                [dialog, output] { dialog->setOutputData(*output->outputData()); });
        connect(output, &Sensor::tacticUpdated, dialog, &OutSettingsWidget::takeTacticAnswer);
        dialog->setOutputData(*output->outputData());
        dialog->setStoredOutput(output);
    }
    showDialog(m_outDialog);
}

void PartitionWidget::onSensorRemoved(Sensor::SPtr device)
{
    Q_UNUSED(device)
    m_devices->selectionModel()->reset();
    m_properties->clear();
}

void PartitionWidget::onSortTypeChange(int sortType)
{
    m_sensorModel->setSortType(sortType);
}

// ---- context menu, moves, deletion ----

void PartitionWidget::listViewContextMenuRequested(const QPoint &position)
{
    m_menu->clear();
    const QList<Sensor::SPtr> devices = selectedSensors();
    // A viewed file has no enrolment to allow, yet its devices may be moved.
    if ((!m_allowAdd->isEnabled() && !isViewing()) || devices.isEmpty())
        return;
    bool movable = true;
    for (const Sensor::SPtr &device : devices) {
        if (qobject_cast<LocalOut *>(device.get()) || device->type() == 9)
            return;
        // Nor is a device moved out of a partition closed for configuration.
        if (device->partition() == 0 || !WriteGate::deviceRefusal(*device).isEmpty()) {
            movable = false;
            break;
        }
    }
    if (ownIndex() != 0 && movable)
        m_menu->addMenu(m_moveMenu);
    if (!m_menu->isEmpty())
        m_menu->popup(m_devices->viewport()->mapToGlobal(position));
}

void PartitionWidget::refreshMoveActions()
{
    PartitionModel *partitions = model();
    for (QAction *action : qAsConst(m_moveActions)) {
        const int index = action->property("part_id").toInt();
        Partition *target = partitions ? partitions->partition(index) : nullptr;
        if (!target) {
            action->setEnabled(false);
            continue;
        }
        action->setText(target->jsonKey());
        action->setEnabled(target->isOpenForMoves() && index != m_selectedSensorPartition &&
                           WriteGate::partitionRefusal(index).isEmpty());
    }
}

void PartitionWidget::changePartition()
{
    auto *action = qobject_cast<QAction *>(sender());
    int target = 1;
    if (action)
        target = action->property("part_id").toInt();
    else
        MessageBoxU::warning(tr("Unknown partition number. Number will be set to \"1\""),
                             tr("Partition changing"));
    // A device already in the target is left as it is, as a drop onto the target's button
    // leaves it: nothing is written for it, so nothing would file it back into its list.
    QList<Sensor::SPtr> devices;
    for (const Sensor::SPtr &device : selectedSensors())
        if (device->partition() != target)
            devices << device;
    // Both partitions must be open, for every device, before anything leaves a list.
    for (const Sensor::SPtr &device : devices) {
        const QString refusal = WriteGate::moveRefusal(*device, target);
        if (!refusal.isEmpty()) {
            if (Overmind *overmind = controller())
                overmind->tellRefusal(refusal);
            return;
        }
    }
    PartitionModel *partitions = model();
    for (const Sensor::SPtr &device : devices) {
        // A move may ask about the take delay: a new login meanwhile ends the move.
        const SessionWatch watch(this);
        Partition *from = m_partition;
        if (m_partition && m_partition->isAggregate())
            from = partitions ? partitions->partition(device->partition()) : nullptr;
        // Out of this list only: the device stays in the model and is filed again when the
        // device confirms the new record.
        if (from && partitions)
            partitions->takeOutForMove(from, device);
        else if (from)
            from->removeSensor(device, true);
        // A new login, or a partition closed while the take delay question was open, ends it.
        if (!device->setPartition(uchar(target)) || !watch.holds())
            return;
    }
}

void PartitionWidget::deleteSelectedSensors()
{
    if (!m_deleteSelected->isEnabled())
        return;
    QList<Sensor::SPtr> devices;
    for (const Sensor::SPtr &device : selectedSensors())
        if (device->type() != 9 && device->type() != 0)
            devices.append(device);
    if (devices.isEmpty()) {
        Overmind *overmind = controller();
        if (overmind && overmind->isDebugMode()) {
            auto *window = new DeleteById;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        return;
    }
    SessionQuestion question(this);
    if (question.ask(tr("Are you sure you want to delete %1 dev.?").arg(devices.size()),
                     tr("Sensor delete"), QMessageBox::Yes | QMessageBox::Cancel,
                     QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // An edit still waiting in the property view goes out before the deletion, not after.
    const SessionWatch watch(this);
    m_properties->commitPending();
    if (!watch.holds())
        return;
    for (const Sensor::SPtr &device : devices) {
        logDebug(this, QStringLiteral("Deleting sensor id: %1").arg(device->id()));
        // Connected, the device leaves the pages when the communicator confirms the deletion.
        if (m_protocol && !isViewing()) {
            device->deleteOnDevice();
        } else {
            device->markDeleted();
            m_partition->removeSensor(device, false);
        }
        if (Overmind *overmind = controller())
            overmind->resetMinimumTakeDelay();
    }
}
