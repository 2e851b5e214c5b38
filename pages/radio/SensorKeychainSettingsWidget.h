#pragma once

#include "pages/radio/SensorPrivateSettingsWidget.h"
#include "pages/radio/UnshownValues.h"

class OwnerList;
class PartitionSelectionWidget;
class QCheckBox;
class QComboBox;

// Panel of the key fob (device type 11): its owner, partitions, silent-alarm mode, the output
// groups of its buttons and its access law. The dialog refuses to save without an owner.
class SensorKeychainSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorKeychainSettingsWidget(QWidget *parent = nullptr);
    RecordFields valueFields() const override;

    bool isUserSelected() const;
    // The owner chosen is one the users no longer hold.
    bool isOwnerGone() const;
    // Where the owner lies in the device type's own area.
    static int ownerByte();

public slots:
    void saveSettings() override;
    void updateWidget() override;

private:
    void buildForm();
    void onTakeOffToggled(bool checked);
    static void showGroup(QComboBox *combo, quint8 group);

    PartitionSelectionWidget *partitions = nullptr;
    QComboBox *cbUser = nullptr;
    QComboBox *cbSilentAlarmMode = nullptr;
    QComboBox *cbButton1OutputGroup = nullptr;
    QComboBox *cbButton2OutputGroup = nullptr;
    QCheckBox *cbTakeOff = nullptr;
    QCheckBox *cbTakeOn = nullptr;
    QCheckBox *cbDisableSiren = nullptr;
    UnshownValues m_unshown;
    // "Disable siren" was cleared by closing its box: it stays clear while the box is closed.
    bool m_sirenSetAside = false;
    OwnerList *m_owners = nullptr;
};
