#pragma once

#include "link/Protocol.h"
#include "pages/radio/AddSensorsList.h"
#include "pages/radio/ShownRecord.h"
#include "radio/Sensor.h"

#include <QFrame>
#include <QItemSelection>
#include <QList>
#include <QPointer>

#include <functional>

class CustomLineEdit;
class RecordBinding;
class CustomSpinBox;
class LocalOut;
class OutSettingsWidget;
class Partition;
class PartitionCommandLinkButton;
class PartitionModel;
class PartitionSelectionWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class SensorItemModel;
class SensorListView;
class SensorPropertiesWidget;

// The page of one partition slot (or of all devices) on the devices tab: the partition's
// own settings, arming, its state, its radio devices and their enrolment.
class PartitionWidget : public QFrame
{
    Q_OBJECT
public:
    PartitionWidget(Partition *partition, PartitionCommandLinkButton *button,
                    QWidget *parent = nullptr);
    ~PartitionWidget() override;

    Partition *partition() const { return m_partition; }
    PartitionCommandLinkButton *button() const { return m_button; }
    // Set when the last leave check refused an illegal or duplicate partition name.
    bool isLeaveRefused() const { return m_leaveRefused; }
    bool confirmLeave();
    SensorItemModel *sensorModel() const { return m_sensorModel; }
    SensorListView *sensorView() const { return m_devices; }
    SensorPropertiesWidget *propertiesView() const { return m_properties; }
    AddSensorsList *enrolmentList() const { return m_addList; }
    QMenu *contextMenu() const { return m_menu; }
    QMenu *moveMenu() const { return m_moveMenu; }
    // The device count test of the enrolment button.
    bool deviceCountAllowsMore() const;
    // Switches energy saving off in a private-settings block of that type; false when the
    // type has no energy saving.
    static bool clearEnergySaving(int type, quint8 *privateSettings);
    // The validator's expression of partition and device names.
    static QString namePattern();
    // The partition's record as Save would write it over the record the form shows.
    QByteArray composedRecord() const;
    RecordBinding *binding() const { return m_binding; }

public slots:
    // The window of the device, when one of the page's cards shows it; the device, not a row,
    // names it, as sorting or a record arriving reorders the cards under a selection.
    void openSettingsOf(const Sensor *device);
    void openSensorSettings(const QModelIndex &index);
    // The radio channel's state: enrolment is offered only while it accepts (1).
    void enableAllowAddButton(int radioState);
    // All devices enrols into partition 1: its page tells when the partition opens or closes.
    void onAllDevicesAllowConfig(bool allowed);
    void setAddButtonAllowed(bool allowed) { onAllDevicesAllowConfig(allowed); }
    // Partition 1's lock clicked: arming closes the enrolment of All devices at once, while
    // only the device's word opens it again.
    void onEnrolmentPartitionLockClicked(bool armed);
    void updateLockLabel();
    void onPartitionUpdated();
    void onPartitionStatusUpdated();
    void onSensorRemoved(Sensor::SPtr device);
    void onUpdateControlPartitions(uint id, quint32 mask);
    bool indexRepeatCheck();
    void onPbSaveClicked();
    void currentSensorChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void sensorActivated(const QModelIndex &index);
    void listViewContextMenuRequested(const QPoint &position);
    void deleteSelectedSensors();
    void onInitWidget();
    void changePartition();
    void onSetStatus(bool on);
    void onEnrolmentRefused(quint16 code);
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onSensorCountUpdate();
    void onSortTypeChange(int sortType);
    void refreshMoveActions();
    void onAllowAddClicked(bool checked);
    void onResetClicked();
    void onLockClicked(bool checked);
    void onReady();

signals:
    void visibilityChanded(bool visible);
    void allowConfig(bool allowed);
    void enableAllSensorsAllowAddButton(bool armed);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void setLeaveRefused(bool refused) { m_leaveRefused = refused; }

private:
    // Shows the device chosen in the property view.
    void showSelected(const Sensor::SPtr &device, bool single);
    void onEnrolmentNotDelivered(const WriteRefusal &refusal);
    bool enrolmentTargetOpen() const;
    void followEnrolmentRule();
    void stopEnrolmentHere();
    // Where the main window keeps the divider the user dragged, for all pages.
    static constexpr const char *DividerKey = "partitionDivider";
    // Room the property list needs for its names and values on a laptop screen.
    static constexpr int PropertiesWidth = 520;
    void shareDivider();
    AddSensorsList *builtEnrolmentList();
    void buildForm();
    void connectAll();
    void updateButtonText();
    void markName(const QString &text);
    void markNumber(int value);
    // False when the viewed file could not be written. `afterTaken` runs once the record was
    // taken.
    bool saveToPartition(const std::function<void()> &afterTaken = {});
    // Energy saving off in the partition's devices, as its take delay went off.
    static void switchEnergySavingOff(Partition *partition);
    static void putBackRefused(PartitionWidget *page, Partition *partition,
                               const s_ExtMemDataPartition &held,
                               const s_ExtMemDataPartition &record);
    void rememberShownForm();
    void showRecord();
    void showControls(const QByteArray &record);
    QByteArray composeOver(const QByteArray &base) const;
    void loadControls();
    void markAgainstHeld();
    // The form shows the device's record again, the user's edits dropped.
    void revertForm();
    // The partition's record with the fields the user changed taken from the form, as the
    // form composes it.
    s_ExtMemDataPartition usersRecord() const;
    // What a write sends: the user's record, less what the partition may not hold now.
    s_ExtMemDataPartition recordToSave() const;
    // Another partition's mask, as the model holds it, holds this one.
    bool isControlled() const;
    // The partitions the user ticked to be controlled, which a controlled partition cannot
    // take: a write leaves them out.
    bool controlTicksDropped() const;
    void tellControlTicksDropped();
    void enableControlBox();
    // Save's whole path: the energy-saving step, the duplicate check, the write.
    bool saveForm();
    int nameIndex(const QString &text) const;
    bool isRegular() const;
    bool isViewing() const;
    bool isEditable() const;
    int ownIndex() const;
    bool configAllowed() const;
    PartitionModel *model() const;
    QList<Sensor::SPtr> selectedSensors() const;
    void openLocalOutSettings(LocalOut *output);
    void showDialog(QWidget *dialog);

    bool m_leaveRefused = false;
    QPointer<Protocol> m_protocol;
    QList<QAction *> m_moveActions;
    Partition *m_partition;
    QPointer<PartitionCommandLinkButton> m_button;
    SensorItemModel *m_sensorModel = nullptr;
    QPointer<AddSensorsList> m_addList;
    // This page's button asked the device to open the enrolment, not yet confirmed.
    bool m_enrolmentAsked = false;
    QMenu *m_menu = nullptr;
    QMenu *m_moveMenu = nullptr;
    int m_partitionCount = 0;
    // What the form showed after loading: a save changes only what differs from it.
    QString m_shownName;
    int m_shownNumber = 0;
    quint32 m_shownMask = 0;
    // The form's controls bound to the partition's record.
    RecordBinding *m_binding = nullptr;
    uchar m_selectedSensorPartition = 0;
    QPointer<QWidget> m_lastDialog;
    // At most one local output window per page, reused while it is open.
    QPointer<OutSettingsWidget> m_outDialog;
    LocalOut *m_outShown = nullptr;
    bool m_allowed = false;
    bool m_radioAccepts = true;
    // For All devices: whether partition 1, which its new devices join, is open.
    bool m_allDevicesTargetOpen = true;

    QPushButton *m_lock = nullptr;
    QLabel *m_status = nullptr;
    CustomSpinBox *m_number = nullptr;
    // The number the field was last filled with from the record: unlike the field's last
    // value, it stays while the user comes and goes.
    int m_loadedNumber = 0;
    CustomLineEdit *m_name = nullptr;
    QPushButton *m_allowAdd = nullptr;
    QPushButton *m_deleteSelected = nullptr;
    PartitionSelectionWidget *m_partitions = nullptr;
    QCheckBox *m_autoTakeFromNotTake = nullptr;
    QCheckBox *m_autoTakeFromAlarm = nullptr;
    QCheckBox *m_takeDelay = nullptr;
    QLabel *m_sortLabel = nullptr;
    QComboBox *m_sortType = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
    QSplitter *m_splitter = nullptr;
    SensorListView *m_devices = nullptr;
    SensorPropertiesWidget *m_properties = nullptr;
    QLabel *m_takenInfo = nullptr;
};
