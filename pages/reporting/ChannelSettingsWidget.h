#pragma once

#include "pages/radio/ShownRecord.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/reporting/DirectionRecords.h"

#include <QBitArray>
#include <QPointer>
#include <QVector>
#include <QWidget>

class BitfieldWidget;
class ContentAwareLineEdit;
class FlowTimeEdit;
class HostEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class SpinBoxWithValidator;
class UserModel;

// The form of one notification channel. It keeps no copy: every field change goes
// straight into the bound channel block.
class ChannelSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelSettingsWidget(QWidget *parent = nullptr);
    ~ChannelSettingsWidget() override;

    // `following`: the channel shown is the one shown before, arrived anew with the user's
    // changes; the receiver it held is still the one to show.
    void setChannel(quint8 directionIndex, ChannelSettings *channel, bool following = false);
    void setTypeEnabled(bool enabled);
    // The same for a channel being shown: the control follows, the channel keeps its type.
    void showTypeEnabled(bool enabled);
    void updateIpTypeRows();
    void resetIpFields();
    int typeIndex() const;
    void setSurGardHidden(bool hidden);
    bool isSurGardHidden() const { return m_surGardHidden; }
    bool isTypeRowEnabled(int row) const;
    bool holdsUnfinishedAddress() const;
    // Why the channel as held cannot be written, for the user; empty when it can.
    QString writeRefusal() const;
    // A Save begins: what the form's choices set aside and the runs of picks going on are kept,
    // and given back should the device refuse the write, with the channel as it was composed.
    void keepChoices();
    void giveBackChoices();

    static const QString DefaultKey;

public slots:
    void updateUserInfo(int userId);
    void onTypeChanged(int row);
    void onChangeUserIndex(int row);
    void onPhoneNumberEdited(const QString &text);
    void onFillUserCombo();

signals:
    void typeChanged(channelGSMType_t type);
    void blockDC09Items();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PickRun;

    void buildWidgets();
    void showChannel(quint8 directionIndex, ChannelSettings *channel, bool following);
    void fillUserCombo();
    void connectFields();
    QWidget *addSection(const QString &name, int row);
    void setSectionsEnabled(bool enabled);
    void setPhoneText(quint8 type, const QString &text);
    static bool applyPhoneNumber(const QString &text);
    static void showPhoneAsStored(ContentAwareLineEdit *edit);
    void showHeldPhone(quint8 type);
    void onTestHoursChanged(const QBitArray &bits);
    void onNetworkChannelChanged(int row);
    void onScheduleChanged(int row);
    void countIpChannel(quint8 oldType, quint8 newType);
    void storeType(quint8 type);
    void storeTestKind(quint8 oldType, quint8 type);
    void followChannelAhead(quint8 type);
    bool canTakeUp(quint8 type) const;
    void showHeldType();
    void startFromRun(PickRun &run);
    void endPick(PickRun &run);
    void onUserPicked(int row);
    void storeIpFields();
    void setReceiverAside();
    void takeBackReceiver();
    void showIpFields();
    void showKey();
    bool startsNewKey(QEvent *event) const;
    bool isKeyText(const QString &text) const;
    void startKeyAnew();
    void onKeyEdited(const QString &text);
    void showIpTestLabel(quint8 type);
    void setIpRowsEnabled(bool enabled);
    ContentAwareLineEdit *phoneEdit(quint8 type) const;

    const int m_networkBase = 1;
    int m_directionIndex = -1;
    QStandardItemModel *m_typeModel = nullptr;
    ChannelSettings *m_channel = nullptr;
    QPointer<UserModel> m_userModel;
    bool m_surGardHidden = false;
    bool m_showing = false;
    // The receiver fields of the channel hold a receiver, the device's or the user's, rather
    // than what a channel of another type left there.
    bool m_ipFieldsHeld = false;
    // What a choice of the user's overrode for a while, set aside in the channel's record:
    // the test kind while the type picked cannot keep it (a receiver's is fixed, a phone
    // channel sends none of a receiver's);
    // the type while the channel ahead is off, which took this one's off with it; the answer
    // timeout while a slow link raised it.
    ShownRecord::Aside m_testKindAside;
    ShownRecord::Aside m_typeAside;
    ShownRecord::Aside m_timeoutAside;
    // The receiver bytes a channel of another type keeps hidden, while a pick of a receiver
    // type stored the receiver shown over them; and the receiver as stored, which tells the
    // fields the user edited since.
    struct ReceiverAside
    {
        QVector<ShownRecord::Aside> bytes;
        s_channelGSMsett stored{};
        bool isSet() const { return !bytes.isEmpty(); }
    };
    ReceiverAside m_receiverAside;
    // The channel before a run of picks from one list, and as the last pick left it; a record
    // arriving between the picks leaves the run going.
    struct PickRun
    {
        bool held = false;
        ChannelSettings::Moment origin;
        s_channelGSMsett result{};
        bool ipFieldsHeld = false;
        ShownRecord::Aside testKindAside;
        ReceiverAside receiverAside;
    };
    PickRun m_typeRun;
    PickRun m_userRun;
    struct Choices
    {
        ShownRecord::Aside testKindAside;
        ShownRecord::Aside typeAside;
        ShownRecord::Aside timeoutAside;
        ReceiverAside receiverAside;
        PickRun typeRun;
        PickRun userRun;
        bool ipFieldsHeld = false;
    };
    Choices m_keptChoices;
    // The hidden key's text and selection before an event that may edit it.
    struct KeyBefore
    {
        QString text;
        int start = 0;
        int length = 0;
    } m_keyBefore;

    QLabel *m_lblType = nullptr;
    QComboBox *m_cbType = nullptr;
    QWidget *m_top = nullptr;
    QLabel *m_userLabel = nullptr;
    QComboBox *m_cbUserList = nullptr;
    QWidget *m_userSms = nullptr;
    QWidget *m_quenorSms = nullptr;
    QWidget *m_dc09 = nullptr;
    QWidget *m_phoneCall = nullptr;
    QWidget *m_timeoutRow = nullptr;
    ContentAwareLineEdit *m_leUserSms = nullptr;
    QComboBox *m_cbLanguage = nullptr;
    QCheckBox *m_cbSendTime = nullptr;
    QCheckBox *m_cbSendDate = nullptr;
    ContentAwareLineEdit *m_leQuenor = nullptr;
    HostEdit *m_leAddress = nullptr;
    SpinBoxWithValidator *m_sbPort = nullptr;
    QComboBox *m_cbNetwork = nullptr;
    SpinBoxWithValidator *m_sbAnswerTimeout = nullptr;
    QGroupBox *m_gbEncryption = nullptr;
    QLineEdit *m_leKey = nullptr;
    ContentAwareLineEdit *m_lePhoneCall = nullptr;
    QSpinBox *m_sbRetries = nullptr;
    FlowTimeEdit *m_teTimeoutOnError = nullptr;
    QGroupBox *m_gbTesting = nullptr;
    QComboBox *m_cbTestWhen = nullptr;
    QComboBox *m_cbTestType = nullptr;
    QLabel *m_lblDc09TestType = nullptr;
    QComboBox *m_cbTestSchedule = nullptr;
    QLabel *m_lblTestingInterval = nullptr;
    FlowTimeEdit *m_teTestingInterval = nullptr;
    BitfieldWidget *m_bfTestDays = nullptr;
    BitfieldWidget *m_bfTestHours = nullptr;
};
