/*
 * Declares the settings page that edits an EthernetSettings object through widgets built by
 * setupUi and its helpers. The object is held in a QPointer, so the page sees null once that
 * object is deleted elsewhere. The page fits into BaseSettingsWidget by overriding change
 * detection, saving, refreshing, applying controls and the conversion to and from raw record
 * bytes. Its public slots react to the connection state, resets, remote control and the
 * address-mode radio buttons.
 */
#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>

class EthernetSettings;
class IpV4Edit;
class IpV6Edit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The page of the network interface: MAC addresses, verification code, host name,
// connection channel, remote management, address mode and the IPv4 and IPv6 addresses.
class EthernetSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit EthernetSettingsWidget(QWidget *parent = nullptr);

    void setSettings(EthernetSettings *settings);
    EthernetSettings *settings() const;

    bool hasChanges() override;
    void saveSettings() override;
    void updateWidget() override;

    void enableManualFields(bool manual);
    void showVerifyCode(quint32 code);

public slots:
    void onSaveSettings();
    void onRemoteControl(bool checked);
    void updateMAC();
    void onSettingsUpdate();
    void onDefaultMACupdate();
    void onInitWidget();
    void connected();
    void disconnected();
    void onResetSettings();
    void radioButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    // Pairs each address label with its line edit, so one list can drive both showing and
    // validating the fields; ipv6 tells which address family a field belongs to.
    struct AddressField
    {
        QLabel *label;
        QLineEdit *edit;
        bool ipv6;
    };

    void setupUi();
    void setupTopGrid(QWidget *parent);
    void setupAddressGrid(QWidget *parent);
    void setupHints();
    QLabel *hintIcon(const char *name);
    int checkedMode() const;
    void onChannelChanged(int index);
    void offerServerMode();
    void keepServerOffGprs();
    void restoreDisplacedMode();
    void dropDisplacedMode();
    void showAddressMode(int mode);
    QStringList invalidAddressFields();
    bool permitted() const;
    void markField(QLineEdit *edit, bool valid);
    bool storeAskingRestart();
    void askRestart();

    // QPointer turns null when the EthernetSettings object is destroyed, so every use has to check
    // it first.
    QPointer<EthernetSettings> m_settings;
    bool m_changes = false;
    bool m_initialised = false;
    int m_channelOffset = 1;
    // The address mode GPRS turned to automatic waits aside in the record binding.
    bool m_modeDisplaced = false;
    QLabel *m_macLabel = nullptr;
    QLineEdit *m_defaultMac = nullptr;
    QLabel *m_changedMacLabel = nullptr;
    QLabel *m_changedMacHint = nullptr;
    QLineEdit *m_changedMac = nullptr;
    QPushButton *m_getVerifyCode = nullptr;
    QLineEdit *m_serverName = nullptr;
    QComboBox *m_channel = nullptr;
    QGroupBox *m_wifi = nullptr;
    QLineEdit *m_wifiName = nullptr;
    QLineEdit *m_wifiPass = nullptr;
    QCheckBox *m_dataSaving = nullptr;
    QCheckBox *m_remote = nullptr;
    QRadioButton *m_automatic = nullptr;
    QLabel *m_asServerLabel = nullptr;
    QRadioButton *m_asServer = nullptr;
    QRadioButton *m_manual = nullptr;
    IpV4Edit *m_ipv4 = nullptr;
    QList<AddressField> m_addressFields; // IPv4 fields first, in saving order
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
};
