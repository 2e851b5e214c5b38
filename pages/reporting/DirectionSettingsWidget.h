#pragma once

#include "pages/reporting/DirectionRecords.h"

#include <QPointer>
#include <QWidget>

class ChannelSettingsWidget;
class ContentAwareLineEdit;
class DirectionSettings;
class EditWatch;
class PartitionModel;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QGroupBox;
struct s_ExtMemDataPartition;

// The form of the current direction: name, three channels, partitions and the events it
// reports. Every change goes straight into the current record.
class DirectionSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DirectionSettingsWidget(QWidget *parent = nullptr);
    ~DirectionSettingsWidget() override;

    void setSettings(DirectionSettings *settings);
    // Whether the name the form holds may be written, against the directions as they are now.
    bool isSaveable() const;
    // The one road to the write, Save's and the question's on leaving: checks the form, gives
    // each channel the test kind its type sends and stores. False when nothing was stored.
    bool save();
    // The device refused the Save: the form stands again as it stood before it.
    void showBeforeSave();
    void setMessage(const QString &text);
    // A direction the program holds no values of shows why instead of values: the current
    // one's state is shown again when it changes.
    void showReadState();
    void setSurGardHidden(bool hidden);
    ChannelSettingsWidget *channelForm(int i) const;
    // The receivers free may have changed elsewhere: the channel forms offer what is left.
    void updateIpTypeRows();

    // The narrowest available screen width; tests set their own (0 gives the screens').
    static int availableScreenWidth();
    static void setAvailableScreenWidth(int width);
    static constexpr int NarrowScreenWidth = 1600;

public slots:
    void onReadyLoading();
    void filterChanged(QTreeWidgetItem *item, int column);
    void partitionsChanged(QListWidgetItem *item);
    void onBlockDC09ItemsInBothReserves();
    void onBlockDC09ItemsInOtherReserves();
    void gsmChannelTypeChanged(channelGSMType_t type);
    void gsmReserve1ChannelTypeChanged(channelGSMType_t type);
    void onInitWidget();
    void saveSettings();
    void createEventFilter();
    void onPartitionData(quint16 index, const s_ExtMemDataPartition &record);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWidgets();
    // `following`: the direction shown is the one shown before, with the user's changes.
    void showSettings(DirectionSettings *settings, bool following);
    void updateEventItems(channelGSMType_t type);
    void loadGroup(int group, quint64 mask);
    QTreeWidgetItem *findItem(int group, int code) const;
    bool isSupported(int group, int code) const;
    void setFilterEnabled(bool enabled);
    bool checkName(const QString &text);
    // The name the form would write is one another direction holds now. A name the direction
    // holds already is no change of it.
    bool isNameTaken() const;
    // Save follows the names of all directions, the form's and those the device sends.
    void updateSaveButton();
    // Whether the form may be written as it stands; tells the user why not.
    bool checkWritable();
    void applyTestKinds();
    void onSettingsToggled(bool on);
    void onEventsToggled(bool on);
    void onReset();
    void onResetUnanswered();
    QString partitionRowText(int row) const;
    QString unreadNote(int index) const;
    void showMessages();
    int partitionCount() const;
    // Receivers of all directions once this form is written: the others as held now.
    int receiversAfterWrite() const;

    QPointer<DirectionSettings> m_settings;
    QPointer<PartitionModel> m_partitionModel;
    bool m_narrowScreen = false;
    bool m_initConnected = false;
    bool m_binding = false;
    // The name typed last fits the record; a name shown afresh does.
    bool m_nameFits = true;
    EditWatch *m_edits = nullptr;

    // Why the current direction is not shown, and what the page says besides.
    QString m_unreadNote;
    QString m_message;

    QWidget *m_topLine = nullptr;
    QWidget *m_body = nullptr;
    ContentAwareLineEdit *m_leDirName = nullptr;
    QPushButton *m_pbSettings = nullptr;
    QPushButton *m_pbEvents = nullptr;
    QTabWidget *m_twSettings = nullptr;
    ChannelSettingsWidget *m_channelForms[3] = {};
    QGroupBox *m_gbPartitions = nullptr;
    QGroupBox *m_gbEventList = nullptr;
    QListWidget *m_lwPartitions = nullptr;
    QTreeWidget *m_twEvents = nullptr;
    QPushButton *m_pbSave = nullptr;
    QPushButton *m_pbReset = nullptr;
    QLabel *m_lblMessage = nullptr;
};
