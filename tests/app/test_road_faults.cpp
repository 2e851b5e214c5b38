#include "app/BaseSettingsWidget.h"
#include "app/ConfigFile.h"
#include "app/ConfigWriteTimes.h"
#include "app/DeviceInfo.h"
#include "app/DeviceTexts.h"
#include "app/EditRights.h"
#include "app/FactoryResetWidget.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/Loader.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "app/WaitForm.h"
#include "app/WriteGate.h"
#include "journal/AssertLogView.h"
#include "journal/Journal.h"
#include "journal/JournalWidget.h"
#include "link/ChangeCommands.h"
#include "link/Crc.h"
#include "link/HIDInterface.h"
#include "link/PendingWrites.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/comms/ChannelLoadAnalysis.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/SendSMSDialog.h"
#include "pages/comms/SimPinDialog.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/radio/ASRCountersValues.h"
#include "pages/radio/AddSensorsList.h"
#include "pages/radio/CountersDialog.h"
#include "pages/radio/DeleteById.h"
#include "pages/radio/KPCountersValues.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionStatus.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SelectRetranslator.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "pages/radio/SubscriptionDZtoKPWidget.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/reporting/ChannelSettingsWidget.h"
#include "pages/reporting/DirectionJson.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/BeeperSettingsWidget.h"
#include "pages/settings/DateTimeSettingsWidget.h"
#include "pages/settings/DebugSettings.h"
#include "pages/settings/DebugSettingsWidget.h"
#include "pages/settings/DeviceSettingsWidget.h"
#include "pages/settings/IButtonConfigWidget.h"
#include "pages/settings/LedsSettingsWidget.h"
#include "pages/settings/ObjectSettingsWidget.h"
#include "pages/settings/OutputGroupsSettingsWidget.h"
#include "pages/users/IButtonAddDialog.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "pages/users/UsersWidget.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantProperty.h"
#include "propertyeditor/QtVariantPropertyManager.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "sim/DmiaWriter.h"
#include "sim/SimComms.h"
#include "sim/SimCommunicator.h"
#include "sim/SimCountersValve.h"
#include "sim/SimDevice.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimFireContactDevices.h"
#include "sim/SimFirmware.h"
#include "sim/SimJournal.h"
#include "sim/SimKeys.h"
#include "sim/SimPartitions.h"
#include "sim/SimRadioAnswers.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "sim/SimUsers.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SameEdit.h"
#include "update/OnlineUpdateWidget.h"
#include "update/UpdateManager.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVersionNumber>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

// Every road of several steps against every fault it can meet: each row drives the road
// against the simulated communicator and checks the one message, the window's end state,
// what the device and the stored settings hold, and that the next road works. A new road
// joins as rows of this table.
namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint16 CaseOpen = 88;
constexpr quint16 DoorId = 0; // a magnetic contact in partition 1 of the realistic radio

enum class Road
{
    WriteIn,
    FactoryReset,
    FirmwareUpload,
    RadioUpdate,
    Login,
    Deletion,
    FileSave,
    // The SIM card and radio roads.
    PinChange,
    Puk,
    PinAsked, // the card refuses the PIN it was given and asks: the user gives its own
    TestSms,
    Enrolment,
    ChannelSearch,
    // Reads and files.
    JournalRead,
    FileView,
    // Saves of each kind of surface, below the table's roads: the link.
    PageSave,
    DeviceWindowSave,
    PropertySave,
    UserDialogSave,
    DirectionSave,
    DirectionReset,
    OutputWindowSave,
    GroupsSave, // an output group renamed in its cell
    ValveCountersSave,
    PulseCountersSave,
    ValveCommand,          // a command button of the valve controller's property view
    ValveServiceTimeSave,  // the valve controller's service-time window, Apply
    ValveSubscriptionSave, // the valve controller's leak-detector window, Ok
    MotionTestMode,        // a motion detector's test mode switched from its property view
    FixNow,                // the tilt detector's window, "Fix now"
    // The partition page's save with take delay cleared, whose devices' energy saving follows.
    TakeDelaySave,
    TakeDelayLeft, // the same save, by leaving the page with Yes
    // The radio page's save of a work interval above the take delay, which the delay follows.
    WorkIntervalSave,
    // The object's take delay raised at login to the work interval of energy-saving devices.
    TakeDelayRaise,
    // The radio page's save of the best-channel mode, which a channel search follows.
    BestChannelSave,
    // Roads beside them.
    OnlyDeprecated,
    FullRead,
    LoginFromFile,
    DeleteByNumber,
    // The web part's update and the debug journal.
    WebUpdate,
    DebugExport,
    DebugErase,
    DebugRead,
    MacReset, // the debug page's "Reset MAC to default"
    EthernetSave,
    RepeaterChoice,
    NewDevicesPartition, // a partition's page shown names it the partition of new devices
    // Questions a property setter asks, in a loop of their own.
    LitresQuestion,       // the valve controller's "litres per impulse"
    EnergySavingQuestion, // a motion detector's energy saving
    // Page actions that ask in the middle, then carry on with what they took before.
    MoveByMenu,    // two devices moved with "Move to"; the first asks about the take delay
    MoveByDrop,    // the same two dropped onto another partition's button
    UserDeletion,  // the users page's delete question
    KeyDeletion,   // the keys page's delete question
    NewUser,       // a user added on the users page
    NewKey,        // a key added by hand on the keys page
    KeyWindowSave, // a key's window opened from its row, Ok
    KeyReader,     // "Add via reader" switched on and off on the keys page
    // Page actions that ask, then act on the page or send a command.
    DeviceWindowEnergySaving, // a device window's Save switching energy saving on
    ObjectReset,              // a settings page's "reset the settings?" question, page by page
    DateTimeReset,
    DeviceReset,
    LedsReset,
    BeeperReset,
    EthernetReset,
    WirelessReset,
    KeyReaderReset,
    GsmReset,
    GroupsReset,
    PartitionReset,
    TranslationsReset,
    JournalClear,
    EthernetRestart,  // the restart offered once the Ethernet settings are taken
    PartitionLeft,    // an edited partition page left for another tab
    SettingsPageLeft, // an edited settings page left for another page
    DevicePageLeft,   // the same for the page over the device record
    GsmPageLeft,      // the same for the GSM page
    GsmApnPageLeft,   // the same with an APN the page refuses to save
    GsmPinPageLeft,   // the same with a SIM card PIN the page refuses to save
    // A settings page's edit saved by answering Yes on a road that leaves the session.
    TimePageLeft,
    TimePageLeftRefused,    // the same, the device refusing the save
    TimePageLeftUnanswered, // the same, the device silent on the save and on all after it
    TimePageLeftAnswerLost, // the same, the link losing the keep-alive sent behind the save
    TimePageRefusalDamaged, // the time page saved, the device's refusal arriving damaged
    RadioPageLeft,          // in the best-channel mode: a channel search follows the save
    // A time page's edit saved on leaving, the device taking the save, then silent on every
    // keep-alive; the same, the link losing every keep-alive.
    TimePageLeftKeepAlivesSilent,
    TimePageLeftKeepAlivesLost,
    TimePageEditedAgain, // the page edited again while the device's answer to the save is awaited
    // A window opened while that answer is awaited, its edit not yet saved when it comes.
    TimePageUserWindow,          // a new user's window, then Ok
    TimePageUserWindowCancelled, // the same, then Cancel
    TimePageDeviceWindow,        // a radio device's window, then Save
    // A save taken on leaving writes again: the device refuses that second write.
    PartitionLeftEnergySavingRefused, // the take delay cleared: the devices' energy saving
    RadioLeftRaiseRefused,            // a longer work interval: the object's take delay raised
    // A page's Save the device refuses; the block read back after the refusal never arrives.
    TimePageSaveRefused,  // the date and time page's NTP server
    PartitionNameRefused, // a partition's name on its page
    // A page's edit when the device ends the session, which asks about saving it.
    PageEditAtLogout,
    PartitionEditAtLogout,
    // Windows and questions of a session's pages, open when it ends.
    GroupQuestion, // the radio page's channel group question
    PinWindow,     // the SIM card asks for its PIN
    LoadWindow,    // the radio channel load measurement
    // Arming and disarming by the logged-in user's own rights, from either lock button.
    ArmFromPanel, // the status panel's row
    ArmFromPage,  // the partition page's lock
    DisarmFromPanel,
    DisarmFromPage,
};

enum class Fault
{
    Refusal,
    Gate,
    Silence,
    Unplug,
    SessionEndedFirst,
    SessionEndedMiddle,
    SessionEndedLast,
    OtherVersion,   // a radio device reports 100 % and keeps its version
    ReloginRefused, // the device ends the session and refuses the login that follows
    ReloginSilent,  // the device ends the session and never answers the login that follows
    // Faults of reads and files.
    SessionEnded,          // the device ends the session at the road's first command
    SessionEndedLeaving,   // the same at the save Yes takes on leaving the page's edit
    DamagedFile,           // not a configuration file at all
    UnreadableFile,        // the file cannot be opened
    BrokenSections,        // a configuration file some of whose sections are of the wrong shape
    NothingShown,          // a configuration file holding no section the program shows
    NothingShownUnplugged, // the same, viewed with no device; the device plugged in after
    // Faults of the link and of what it carries.
    NoAcknowledgement, // a report of the message is never acknowledged
    FailedWrite,       // a report of the message fails to be written
    LostBehindWait,    // the same, a keep-alive sent before the save still unanswered
    AllKeepAlivesLost, // the link loses every keep-alive from the road on
    FirstStepLessLost, // two sent, the first keeping the take delay and lost on the link
    EraseLost,         // the firmware erase command fails to be written
    InstallLost,       // the firmware install command fails to be written
    UnplugMidMessage,  // the device goes after taking the first report of the message
    BadChecksum,       // the block comes with a checksum that does not match
    ShortBlock,        // the block comes shorter than its record
    RefusalTwoTicked,  // the communicator refuses the first of two ticked devices
    TwoContainers,     // two containers for one device, older and newer than it
    OlderOpenedLast,   // two containers for the Core, newer than it and older, the older last
    AccessDenied,      // the device takes the password but grants no access
    DialogClosed,      // the login dialog closed before the answer
    LoginWaiting,      // a login waits for the device's answer when the file is viewed
    ReminderAsked,     // the password reminder asked for, then the login dialog closed
    SentMeanwhile,     // the device sends its object block and a partition's state while the
                       // login waits; the dialog closed then
    SentInReminder,    // the same while the password reminder's box is open
    WindowsOpen,       // a granted login while windows of the viewed file are open
    ArmedInRange,      // a partition holding some of the devices named is armed
    LockedPicking,     // a partition locks at the device (state 16) while the file is picked
    LockedSixPicking,  // the same with the partition's state 6
    LockedChoosing,    // a partition locks at the device while the file's sections are chosen
    LockedWriting,     // a partition locks once the write-in's first block is in
    LockedAtUsers,     // a partition locks as the first user's record reaches the device
    LockedMidUsers,    // the same as the third user's record reaches the device
    LockedBeforeKeys,  // the same once the last user is in, before the keys' stage
    UnplugAtUsers,     // the cable pulled as the second user's record reaches the device
    RefusedUser,       // the device refuses the first user's record of the road
    RefusedDevice,     // the device refuses the first radio device's record of the road
    TakenAlarm,        // a partition is taken before the action, in alarm (state 21)
    TakenFire,         // the same, on fire (state 24)
    TakenManualFire,   // the same, on fire by a manual call point (state 25)
    // Faults of the firmware roads after the erase.
    WriteRefused,       // the device refuses the image written
    InstallRefused,     // the device refuses the install command
    WriteRefusedBusy,   // the device refuses the image: an update is already running
    InstallRefusedBusy, // the device refuses the install: an update is already running
    RefusedInCheck,     // the image refused (78) while a stopped radio device is still checked
    RefusedBusyInCheck, // the same, refused busy (31)
    InstallUnanswered,  // the install command is never answered and the user stops
    InstallFailed,      // the device reports the install failed
    InstallFailedLate,  // the install is taken without a word and reported failed a while later
    InstallDoneLate,    // the install is taken without a word and reported done a while later
    InstallFailedDuringNext,  // as InstallFailedLate, told while the next part's image goes out
    InstallDoneDuringNext,    // as InstallDoneLate, told while the next part's image goes out
    InstallFailedDuringErase, // as InstallFailedLate, told while the next part's erase waits
    InstallDoneDuringErase,   // as InstallDoneLate, told while the next part's erase waits
    UnreportedThenNextDone,   // the install taken and never reported; the next part's is done
    UnreportedThenNextFailed, // the same, and the next part's install fails
    ToldDuringNextRoad,       // the install reported only while the next road's image goes out
    ContainerEach,            // two devices of one kind, another container chosen for each
    SecondLost,               // two of a kind ticked, the second lost while the first updates
    RestartAsked,             // the user restarts the device in the middle of the road
    Stopped,                  // the user stops a running radio device's update
    StoppedInCheck,           // the same once its end is reported, while its version is checked
    StoppedInCheckUnchanged,  // the same, the device reporting its end with its old version
    StoppedInCheckRefused,    // as StoppedInCheck, the communicator refusing the stop
    HeldEmpty,        // the radio device's image taken, the communicator then reports nothing held
    HeldForeign,      // the same, reporting held firmware of a type no device has
    HeldSilent,       // the same, the readout of the held firmware never answered
    HeldAgain,        // the held firmware reported once more, unasked, while the device updates
    SilentAfterGrant, // the device grants the login and never sends its firmware information
    HeaderAgain,      // the main board's firmware header comes again after the login's: asked
                      // by the update page, which finds it without its mark, and unasked
    UnsavedEdit,      // a page holds an edit not saved when the road starts
    BrokenFrame,      // a frame of the read comes with a broken frame checksum and is dropped
    BrokenFrameTwin,  // the same while the device sends, of its own, a record the read sends too
    GivenUp,          // the read is never answered and the user gives it up
    // Blocks of the read other than the object block, damaged or lost.
    DamagedUser,           // a user's record comes with a checksum that does not match
    DamagedGroup,          // an output group's record comes so when its page asks for it
    DamagedEthernet,       // the Ethernet block comes so
    DamagedLoopReport,     // the wired loop's full report comes so
    DamagedOutput,         // a local output's settings block comes so
    ShortLoopReport,       // the wired loop's full report comes shorter than its record
    LoopPastPages,         // the wired loop reported in partition 17, one past the last page
    LoopFarPastPages,      // the same in partition 40
    DamagedDebug,          // the debug block comes so
    DamagedGroupShortRead, // as DamagedGroup, and a partition's frame comes broken in the read
    BrokenOtherFrame,      // a partition's frame comes broken: the block is known by no name
    ReadAgainRefused,      // as BrokenOtherFrame, and the read a refused save asks for is refused
    ReadAgainSilent,       // the same, that read never answered
    ReadPressedMidStream,  // "Read log" pressed while the debug journal's entries stream
    ExportedMidStream,     // the debug journal exported while its entries stream
    Disconnected,          // the user disconnects from the Device menu in the middle of the road
    DeletedMeanwhile,      // the device is deleted elsewhere while the road's dialog is open
    WindowClosed,          // the user closes the main window in the middle of the road
    // Disconnect, then the main window closed while the road already waits on a window.
    DisconnectedThenClosed,
    FileViewedInstead,    // the user views a configuration file in the main window instead
    SavedToFile,          // the user saves the settings to a file in the middle of the road
    ViewedFile,           // the road runs over a viewed configuration file, the device plugged
    FirstOfTwoRefused,    // two sent in a row, the device refuses the first
    SecondOfTwoRefused,   // two sent in a row, the device refuses the second
    FirstStepLessRefused, // as FirstOfTwoRefused, the first with nothing to run once taken
    BothOfTwoRefused,     // two sent in a row, the device refuses both
    LostThenRefused,      // two sent in a row: the first lost on the link, the second refused
    RefusedThenLost,      // two alike sent in a row: the second lost on the link, the first
                          // refused once the loss is told
    NewLogin,             // the cable pulled and put back and the user logged in again meanwhile
    NewLoginOwnMac,       // the same, into another device announcing its own MAC
    ChangedOnDevice,      // the device's record changed since the program read it
    UnpluggedWaiting,     // the cable pulled while the road's window waits for the user
    NewLoginDeclined,     // the same, and the road's question then declined
    SlotTaken,            // the device is deleted and another enrolled into its slot
    DeletionWaiting,      // the device's own deletion waits for the communicator's answer
    RowAboveGone,         // a row listed above the chosen one goes while the question is open
    RowAboveAdded,        // a row comes in above the chosen one while the question is open
    CommandLost,          // the command that follows the record fails to be written
    // A choice waiting to be committed when the user clicks another device's card.
    CardClickedUnplug,   // its question open while the cable is pulled
    CardClickedNewLogin, // the same, and the user logged in again meanwhile
    // What the road changes closes once the road has begun: the check is the write's.
    LockedAtQuestion, // the settings locked (a partition armed) while the road's question is open
    LockedInWindow,   // the same while the road's window is open; its Ok taken past the grey
    LockedBeforeQuestion, // the same before the road asks: its page greys holding the edit
    // The energy-saving question's answer over what the device does meanwhile.
    DeclinedOverArrival, // declined after the device's own record switched it on
    TakeDelayRefused,    // agreed, and the device refuses the partition's take delay
    ClosedBeforeTaken,   // agreed, and its window closed before the device took the take delay
    RaiseRefused,        // agreed, and the device refuses the object's raised take delay
    // The same, the device slow to answer the take delay; meanwhile:
    OtherOnAwaiting,        // another device of the partition switched on; the take delay refused
    AgainOnAwaiting,        // the same device switched on again; the take delay refused
    PartitionSavedAwaiting, // the partition page saved; both taken
    UnlockedInSession,      // the same, and the partition disarmed later in the session
    LockedInDelay,          // the same while the road waits out a delay before its command
    LockedBeforeAnswer,     // the same while the road's command waits for its answer
    AnsweredThenUnplug,     // as LockedBeforeAnswer, the cable then pulled while still locked
    AnsweredThenEndedKept,  // as AnsweredThenUnplug, the device ending the session, an edit kept
    ArmedMeanwhile,         // the device's partition armed while the image goes to the communicator
    LockedErasing,          // the settings locked while the erase waits for its answer
    LockedImage,            // the settings locked as the image goes to the communicator
    LockedStopped,          // the settings locked while a radio device updates; the user stops it
    // The settings locked by an armed partition, the cable pulled, then a communicator logged
    // into: the lock is that session's own.
    LockedThenAnother,       // another one, without the executive devices' slot, disarmed
    LockedThenDisarmed,      // the same communicator, disarmed while unplugged
    LockedStillArmed,        // the same communicator, still armed
    DisconnectedThenAnother, // as LockedThenAnother, the session ended from the Device menu
    EndedKeptThenAnother,    // as LockedThenAnother, the device ended the session, an edit kept
    // The table's limits.
    NoNumberFree,      // every user number without a user is named by a key
    TableFilled,       // the key touched to the reader takes the table's last slot
    EditAfterSilence,  // the road left unanswered, the user edits, then the device sends the record
    EmptyAnswer,       // the device answers that it holds nothing (emptied since the last read)
    DamagedEntries,    // every entry the device sends comes with a checksum that does not match
    FirstEntryDamaged, // the first entry sent comes so, the rest intact
    ThirdEntryDamaged, // the third entry sent comes so, the rest intact
    // The logged-in user's own record sent anew during the session, as after an edit elsewhere.
    PartitionWithdrawn, // the partition taken from the user's
    RightWithdrawn,     // the right to take on (or off) cleared
    PartitionGiven,     // a partition the user lacked given
    DisarmOnlyState,    // the device reports the partition in a state its lock leaves by a disarm
    // A keep-alive of the session gets no answer before the road: the answers that follow
    // must not be taken for later ones.
    KeepAliveSilent,         // the device is silent on one for a moment
    KeepAliveLost,           // the link fails to write one
    KeepAliveUnacknowledged, // the link never has one acknowledged
    KeepAliveBehindLost,     // the link fails to write the one sent behind the road's command,
                             // which the device refuses a moment later
    EarlierKeepAliveLate,    // the road's command unanswered; an older keep-alive's answer after it
    // The question on leaving a page's edit, asked as the device ends the session.
    YesAtQuestion,         // answered Yes
    CancelThenLoginClosed, // answered Cancel, then the login dialog closed
    YesThenLoginClosed,    // answered Yes, then the login dialog closed
    // An output the device reports only by its state, its settings block absent from a read
    // the device calls whole; the block comes later.
    StatusOnly,
    // A direction renamed and its channel type changed, saved, the write and the read back
    // refused; the type is then taken back.
    ReceiverBackByKeys,  // the main channel's receiver switched to an SMS and back, by keys
    ReceiverBackByMouse, // the same by mouse
    MainBackOnByKeys,    // the main channel turned off, which takes its reserve off, and back on
    MainBackOnByMouse,   // the same by mouse
    // A direction's port raised and saved; the device holds the write until the debug journal
    // is asked for, then refuses it.
    EditBeforeRefusal,    // the answer timeout raised meanwhile, the block read back unanswered
    TypingAtRefusal,      // a name still being typed meanwhile, the block read back refused
    ReadBackAnswered,     // nothing edited meanwhile, the block read back answered
    ReadBackLost,         // the block read back after the refusal lost on the link
    ReadBackUnanswered,   // the same, never answered
    EditBeforeReadBack,   // the answer timeout raised meanwhile, the block read back answered
    AwayAndBackAtRefusal, // another direction picked and the saved one again meanwhile
    AwayAndBackReadBack,  // the same, the port raised then, the block read back answered
    // A direction gives something up and is saved; another takes it before the device
    // answers, and the device refuses the first write.
    ReceiverFreedRefused, // its receiver (the main channel to Call)
    NameFreedRefused,     // its name (renamed)
    // The card takes its new PIN; the GSM settings' write that follows it fails.
    GsmWriteRefused,  // the device refuses it
    GsmWriteLost,     // the link fails to write it
    OtherCardBetween, // the other card tells a status before this card answers
    // The window open for one card; before its code is sent, the other card speaks.
    OtherCardTellsBeforeSend, // a status that asks nothing
    OtherCardAsksBeforeSend,  // it asks for its own PIN
    // Another SIM request, the other card made active, is refused before the card answers.
    OtherRequestRefused,
    // The other card asks for its PIN and is given it before the card answers; both answer.
    BothCardsInTurn,       // this card first
    BothCardsOtherFirst,   // the other card first
    BothCardsOtherRefused, // the other card's request refused, then this card answers
    SavedByButton,         // the page's own Save pressed
};
} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Fault)

namespace {

QString overmindText(const char *text)
{
    return QCoreApplication::translate("Overmind", text);
}

QString gateText()
{
    return Protocol::firmwareUpdateErrorString(Protocol::noEditRights);
}

QString summaryHead()
{
    return overmindText("The device did not take the whole configuration. It was not "
                        "restarted; check the settings after the next login.\n\n%1")
        .arg(QString());
}

QString reloginFailedHead()
{
    return overmindText("Could not log in again while writing the configuration. Log in and "
                        "check the settings.");
}

// The messages the user saw: the write-in's choice of sections and the window's offer to
// view a file while no device is plugged are questions of their own.
QList<ModalAnswerer::Request> messages(const ModalRecorder &boxes)
{
    QList<ModalAnswerer::Request> shown;
    for (const ModalAnswerer::Request &box : boxes.seen)
        if (box.kind != QLatin1String("chooser") && box.kind != QLatin1String("question"))
            shown << box;
    return shown;
}

// The program logged in with "Remember" ticked, as the user or as one without edit rights.
struct Session : RadioSession
{
    QTemporaryDir dir;
    QString file;
    ModalRecorder boxes;
    QVariantMap remembered;

    explicit Session(bool mayEdit, bool realisticRadio = false) : RadioSession(realisticRadio)
    {
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };
        if (!mayEdit)
            device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 1, 1);
        QSettings settings;
        settings.setValue("rememberpassword", true);
        settings.setValue("lastlogin", SimulatedSetup::Login);
        settings.setValue("password",
                          LoginWidget::encrypt(SimulatedSetup::Password, SimulatedSetup::Login));
    }
    ~Session() { FileChooser::clearHandler(); }

    bool start()
    {
        window()->show();
        if (!waitForLoginDialog())
            return false;
        overmind()->loginWidget()->findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        if (!logInAndLoad())
            return false;
        remembered = credentials();
        if (!remembered.value("rememberpassword").toBool())
            return false;
        file = dir.filePath("site.cfg");
        const bool saved = overmind()->onSaveSettings(file);
        boxes.seen.clear();
        return saved;
    }

    static QVariantMap credentials()
    {
        QSettings settings;
        return {{"lastlogin", settings.value("lastlogin")},
                {"password", settings.value("password")},
                {"rememberpassword", settings.value("rememberpassword")}};
    }

    int blockWrites()
    {
        int count = 0;
        for (const QByteArray &command : device().commands())
            count += SimCommunicator::isBlockWrite(quint8(command.at(0))) ? 1 : 0;
        return count;
    }

    FactoryResetWidget *resetWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<FactoryResetWidget *>(widget))
                return window;
        return nullptr;
    }

    // ---- the update page ----
    OnlineUpdateWidget *updatePage() { return ui()->onlineUpdateWidget; }
    QString updateStatus() { return updatePage()->findChild<QLabel *>("lblStatus")->text(); }
    bool updateIdle()
    {
        return updatePage()->findChild<QPushButton *>("pbStop")->isHidden() &&
               !overmind()->isUpdating();
    }
    void openFirmware()
    {
        const QStringList files = SimFirmware::writeFittingContainers(dir.filePath("firmware"));
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
    }
    void tickCore()
    {
        QStandardItemModel *parts = updatePage()->partsModel();
        for (int row = 0; row < parts->rowCount(); ++row)
            if (parts->item(row, 1)->text() == OnlineUpdateWidget::tr("Core"))
                parts->item(row, 0)->setCheckState(Qt::Checked);
    }
    QStandardItem *partItem(const QString &name, int column)
    {
        QStandardItemModel *parts = updatePage()->partsModel();
        for (int row = 0; row < parts->rowCount(); ++row)
            if (parts->item(row, 1)->text() == name)
                return parts->item(row, column);
        return nullptr;
    }
    QColor coreColor()
    {
        QStandardItem *type = partItem(OnlineUpdateWidget::tr("Core"), 1);
        return type ? type->background().color() : QColor();
    }
    QStandardItem *radioRow(int column)
    {
        QStandardItemModel *devices = updatePage()->deviceModel();
        for (int row = 0; row < devices->rowCount(); ++row)
            if (devices->item(row, 0)->text().startsWith(
                    QString::number(SimFirmware::RadioDeviceId + 1) + ". "))
                return devices->item(row, column);
        return nullptr;
    }

    // Whole write-in of the saved file; true when it ended.
    bool writeIn()
    {
        overmind()->onLoadSettings(file);
        return QTest::qWaitFor([this] { return !overmind()->isConfigWriteRunning(); },
                               DeviceTimeout);
    }
};

// The state a partition is in when the row locks it, 0 for a row that locks none.
quint16 lockedState(Fault fault)
{
    switch (fault) {
    case Fault::LockedPicking:
    case Fault::LockedChoosing:
    case Fault::LockedWriting:
    case Fault::LockedAtUsers:
    case Fault::LockedMidUsers:
    case Fault::LockedBeforeKeys:
        return 16;
    case Fault::LockedSixPicking:
        return 6;
    case Fault::TakenAlarm:
        return 21;
    case Fault::TakenFire:
        return 24;
    case Fault::TakenManualFire:
        return 25;
    default:
        return 0;
    }
}

// The changes among `messages`, as operation and id. Counted from the messages as the device
// received them: its handler runs a moment later, so its command list may still take ones
// received before a count was made.
QStringList changesIn(const QList<QByteArray> &messages)
{
    QStringList changes;
    for (const QByteArray &command : messages)
        if (command.size() >= 3 && ChangeCommands::contains(quint8(command.at(0))))
            changes << QString::fromLatin1(command.left(3).toHex());
    return changes;
}

// The users and radio devices the program lists whose record the device does not hold.
QStringList listedNotHeld(Session &session)
{
    QStringList listed;
    for (const UserSettings *user : session.overmind()->userModel()->users())
        if (!session.device().hasRecord(_MenuConfigReadUser, user->id()))
            listed << QStringLiteral("user %1").arg(user->id());
    for (const Sensor::SPtr &device : session.overmind()->partitionModel()->sensors())
        if (session.device().record(_MenuConfigReadSensor, device->id()).isEmpty())
            listed << QStringLiteral("radio device %1").arg(device->id());
    return listed;
}

// What a write-in stopped at a lock left out of the file yet did not name: the file's users the
// device does not hold, and its keys when none went out.
QStringList leftOutUntold(Session &session, const QString &text)
{
    QFile file(session.file);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("the file")};
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    QStringList untold;
    for (const QJsonValue &user : document.value(QStringLiteral("Users")).toArray()) {
        const int id = user.toObject().value(QStringLiteral("id")).toInt();
        const QString name = user.toObject().value(QStringLiteral("userName")).toString();
        const bool held = session.device().hasRecord(_MenuConfigReadUser, id) &&
                          session.device().record(_MenuConfigReadUser, id).at(0) != 0;
        if (!held && !text.contains(QLatin1Char('"') + name + QLatin1Char('"')))
            untold << QStringLiteral("user \"%1\"").arg(name);
    }
    const bool keysLeftOut = !document.value(QStringLiteral("iButton")).toArray().isEmpty() &&
                             session.device().commandsOf(_MenuConfigWriteIButton).isEmpty();
    if (keysLeftOut &&
        !text.contains(overmindText("The section \"iButton\" (the keys) was not written.")) &&
        !text.contains(PendingWrites::describe(_MenuConfigWriteIButton)))
        untold << QStringLiteral("the keys");
    return untold;
}

// How many blocks a clean write-in of the installation sends.
int blocksOfACleanWriteIn()
{
    Session session(true);
    if (!session.start())
        return -1;
    session.device().clearCommands();
    if (!session.writeIn())
        return -1;
    return session.blockWrites();
}

// The card's answer that it took the PIN the road gave it.
quint8 takenEvent(Road road)
{
    return road == Road::PinChange ? 8 : road == Road::Puk ? 7 : 6;
}

// A SIM control answer as the device sends it.
QByteArray simStatus(quint8 event, quint8 sim, quint8 pinTries, quint8 pukTries)
{
    QByteArray status(8, '\0');
    status[0] = char(event);
    status[1] = char(sim);
    status[2] = char(pinTries);
    status[3] = char(pukTries);
    return SimCommunicator::message(_SimControlStatus, 0, status);
}

// A top-level window of the kind, shown or being answered, if any.
template <typename Window> Window *findTopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Window *>(widget))
            return found;
    return nullptr;
}

// The visible top-level window of the kind, if any.
template <typename Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            if (window->isVisible())
                return window;
    return nullptr;
}

// Where the GSM block keeps SIM 1's PIN.
constexpr int Sim1PinAt = 232;
// Where the object block keeps the object's number.
constexpr int ObjectNumberAt = 72;
// Where the radio block keeps the best channel.
constexpr int WirelessBestChannelAt = 55;
// A second radio device a container can be opened for: "Shock", type 34.
constexpr quint16 SecondDeviceId = 35;
constexpr quint16 SecondDeviceType = 34;

// One surface that saves a named record: how it is brought up, the name the program shows for
// the record, how a name is entered and how it is saved.
struct SaveSurface
{
    quint8 readOperation = 0;
    quint8 writeOperation = 0;
    quint16 id = 0;
    std::function<bool()> open;
    std::function<QString()> shown;
    std::function<void(const QString &)> enter;
    std::function<void()> save;
    // The record as the device holds it, where the device keeps it apart from its blocks.
    std::function<QByteArray()> held;
    // Whether the surface says its last save was done; unset for a surface that says nothing.
    std::function<bool()> saidSaved;
};

// Takes the take delay off a partition the device holds, so that energy saving asks about it.
bool dropTakeDelay(SimCommunicator &device, int partition)
{
    constexpr int FlagsAt =
        int(offsetof(s_ExtMemDataPartition, settings) + offsetof(s_PartitionSett, flags));
    QByteArray block = device.record(_MenuConfigReadPartition, partition);
    if (block.size() <= FlagsAt)
        return false;
    block[FlagsAt] = char(quint8(block.at(FlagsAt)) & ~PartitionFlag::TakeDelay);
    device.setRecord(_MenuConfigReadPartition, partition, SimCommunicator::sealBlock(block));
    return true;
}
} // namespace

class TestRoadFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Intervals::keepAliveMs = 300;
        Intervals::loaderWatchdogMs = 180000;
    }

    void roadEndsInTheTruth_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Fault>("fault");
        using Faults = QList<QPair<const char *, Fault>>;
        // What the card and the other card may do once a SIM code is on its way: every SIM road.
        const Faults cardAnswers = {
            {"the card takes it, the GSM write refused", Fault::GsmWriteRefused},
            {"the card takes it, the GSM write lost on the link", Fault::GsmWriteLost},
            {"the other card asks for its PIN before the card answers", Fault::OtherCardBetween},
            {"the other card tells a status before the code is sent",
             Fault::OtherCardTellsBeforeSend},
            {"the other card asks for its PIN before the code is sent",
             Fault::OtherCardAsksBeforeSend},
            {"another SIM request refused before the card answers", Fault::OtherRequestRefused},
            {"both cards' PINs awaited, answered in turn", Fault::BothCardsInTurn},
            {"both cards' PINs awaited, answered the other card first", Fault::BothCardsOtherFirst},
            {"both cards' PINs awaited, the other card's request refused",
             Fault::BothCardsOtherRefused}};
        const struct
        {
            const char *name;
            Road road;
            QList<QPair<const char *, Fault>> faults;
        } roads[] = {
            {"write-in",
             Road::WriteIn,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"session ended at the first block", Fault::SessionEndedFirst},
              {"session ended at a middle block", Fault::SessionEndedMiddle},
              {"session ended at the last block", Fault::SessionEndedLast},
              {"relogin refused", Fault::ReloginRefused},
              {"relogin unanswered", Fault::ReloginSilent},
              {"window closed", Fault::WindowClosed},
              {"partition locked (16) while the file is picked", Fault::LockedPicking},
              {"partition locked (6) while the file is picked", Fault::LockedSixPicking},
              {"partition locked while the sections are chosen", Fault::LockedChoosing},
              {"partition locked between the write's stages", Fault::LockedWriting},
              {"partition locked while the users are written", Fault::LockedAtUsers},
              {"partition locked after the third user went out", Fault::LockedMidUsers},
              {"partition locked before the keys' stage", Fault::LockedBeforeKeys},
              {"unplugged while the users are written", Fault::UnplugAtUsers},
              {"a user's record refused", Fault::RefusedUser},
              {"a radio device's record refused", Fault::RefusedDevice},
              {"partition taken before, in alarm (21)", Fault::TakenAlarm},
              {"partition taken before, on fire (24)", Fault::TakenFire},
              {"partition taken before, on fire by a call point (25)", Fault::TakenManualFire},
              {"a radio device's report damaged in the read", Fault::BadChecksum},
              {"the loop's report damaged in the read", Fault::DamagedLoopReport},
              {"an output's block damaged in the read", Fault::DamagedOutput},
              {"an output known only by its state", Fault::StatusOnly}}},
            {"factory reset",
             Road::FactoryReset,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"Disconnect before Confirm", Fault::Disconnected},
              {"unplugged before Confirm", Fault::UnpluggedWaiting}}},
            {"firmware upload",
             Road::FirmwareUpload,
             {{"refusal", Fault::Refusal},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"image refused", Fault::WriteRefused},
              {"install refused", Fault::InstallRefused},
              {"image refused, an update already running", Fault::WriteRefusedBusy},
              {"install refused, an update already running", Fault::InstallRefusedBusy},
              {"Core refused (78) while a stopped device is still checked", Fault::RefusedInCheck},
              {"Core refused busy (31) while a stopped device is still checked",
               Fault::RefusedBusyInCheck},
              {"install unanswered, stopped", Fault::InstallUnanswered},
              {"install reported failed", Fault::InstallFailed},
              {"restart asked", Fault::RestartAsked},
              {"settings locked while the erase waits", Fault::LockedErasing},
              {"settings locked as the image goes out", Fault::LockedImage},
              {"image lost: failed write", Fault::FailedWrite},
              {"image lost: no acknowledgement", Fault::NoAcknowledgement},
              {"erase lost", Fault::EraseLost},
              {"install lost", Fault::InstallLost}}},
            {"radio-device update",
             Road::RadioUpdate,
             {{"refusal", Fault::Refusal},
              {"other version", Fault::OtherVersion},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"image refused", Fault::WriteRefused},
              {"image refused, an update already running", Fault::WriteRefusedBusy},
              {"stopped", Fault::Stopped},
              {"stopped while its version is checked", Fault::StoppedInCheck},
              {"stopped while its version is checked, the version unchanged",
               Fault::StoppedInCheckUnchanged},
              {"stopped while its version is checked, the stop refused",
               Fault::StoppedInCheckRefused},
              {"two of a kind, a container chosen for each", Fault::ContainerEach},
              {"two of a kind, the second lost while the first updates", Fault::SecondLost},
              {"partition armed while the image goes out", Fault::ArmedMeanwhile},
              {"held firmware reported empty", Fault::HeldEmpty},
              {"held firmware of a type no device has", Fault::HeldForeign},
              {"held firmware never reported", Fault::HeldSilent},
              {"held firmware reported again while it runs", Fault::HeldAgain},
              {"settings locked while it runs, stopped", Fault::LockedStopped},
              {"image lost: failed write", Fault::FailedWrite},
              {"install lost", Fault::InstallLost}}},
            {"login",
             Road::Login,
             {{"refusal", Fault::Refusal},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"session ended", Fault::SessionEnded},
              {"silent after the login granted", Fault::SilentAfterGrant},
              {"board header again, asked by the update page and unasked", Fault::HeaderAgain},
              {"unsaved edit, unplugged", Fault::UnsavedEdit}}},
            {"deletion",
             Road::Deletion,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"file save",
             Road::FileSave,
             {{"refusal", Fault::Refusal},
              {"object block's frame broken in the read", Fault::BrokenFrame},
              {"object block damaged in the read", Fault::BadChecksum},
              {"user record damaged in the read", Fault::DamagedUser},
              {"output group damaged when its page read it", Fault::DamagedGroup},
              {"Ethernet block damaged in the read", Fault::DamagedEthernet},
              {"output group damaged, a partition's frame broken in the read",
               Fault::DamagedGroupShortRead},
              {"partition block's frame broken in the read", Fault::BrokenOtherFrame},
              {"partition block's frame broken, the read again refused", Fault::ReadAgainRefused},
              {"partition block's frame broken, the read again unanswered", Fault::ReadAgainSilent},
              {"another device logged into, announcing no MAC", Fault::NewLogin},
              {"another device logged into, announcing its own MAC", Fault::NewLoginOwnMac},
              {"an output known only by its state", Fault::StatusOnly}}},
            // The SIM card and radio roads.
            {"SIM PIN change", Road::PinChange,
             Faults{
                 {"refusal", Fault::Refusal},
                 {"gate", Fault::Gate},
                 {"silence", Fault::Silence},
                 {"unplug", Fault::Unplug},
                 {"settings locked while the window is open", Fault::LockedInWindow},
                 {"settings locked before the card answers", Fault::LockedBeforeAnswer},
                 {"settings locked before the card answers, then unplugged",
                  Fault::AnsweredThenUnplug},
                 {"settings locked before the card answers, the session ended by the device with "
                  "an edit kept",
                  Fault::AnsweredThenEndedKept},
                 {"settings locked, unplugged, another communicator without the executive slot",
                  Fault::LockedThenAnother},
             } + cardAnswers},
            {"PUK", Road::Puk,
             Faults{
                 {"refusal", Fault::Refusal},
                 {"gate", Fault::Gate},
                 {"silence", Fault::Silence},
                 {"unplug", Fault::Unplug},
                 {"settings locked while the window is open", Fault::LockedInWindow},
                 {"settings locked before the card answers", Fault::LockedBeforeAnswer},
             } + cardAnswers},
            {"SIM PIN given when the card asks", Road::PinAsked,
             Faults{
                 {"refusal", Fault::Refusal},
                 {"silence", Fault::Silence},
                 {"unplug", Fault::Unplug},
                 {"settings locked before the card answers", Fault::LockedBeforeAnswer},
             } + cardAnswers},
            {"test SMS",
             Road::TestSms,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"unplug", Fault::Unplug},
              {"link: failed write", Fault::FailedWrite},
              {"link: no acknowledgement", Fault::NoAcknowledgement},
              {"two sent, the first refused", Fault::FirstOfTwoRefused},
              {"two sent, the second refused", Fault::SecondOfTwoRefused}}},
            {"enrolment",
             Road::Enrolment,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"unplug", Fault::Unplug},
              {"failed write", Fault::FailedWrite}}},
            {"channel search",
             Road::ChannelSearch,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"settings locked in the search's delay", Fault::LockedInDelay}}},
            {"journal read",
             Road::JournalRead,
             {{"refusal", Fault::Refusal},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"session ended", Fault::SessionEnded}}},
            {"file view",
             Road::FileView,
             {{"damaged file", Fault::DamagedFile},
              {"unreadable file", Fault::UnreadableFile},
              {"broken sections", Fault::BrokenSections},
              {"nothing the program shows", Fault::NothingShown},
              {"nothing the program shows, the device plugged after", Fault::NothingShownUnplugged},
              {"unplug", Fault::Unplug},
              {"after a wrong password", Fault::Refusal},
              {"after access denied", Fault::AccessDenied},
              {"after a login with no answer", Fault::Silence},
              {"after the password reminder", Fault::ReminderAsked},
              {"no login tried", Fault::DialogClosed},
              {"while a login waits for its answer", Fault::LoginWaiting}}},
            {"settings page save",
             Road::PageSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage},
              {"silence", Fault::Silence},
              {"bad checksum", Fault::BadChecksum},
              {"block shorter than its record", Fault::ShortBlock},
              {"settings locked, unplugged, another communicator without the executive slot",
               Fault::LockedThenAnother},
              {"settings locked, unplugged, the same communicator disarmed meanwhile",
               Fault::LockedThenDisarmed},
              {"settings locked, unplugged, the same communicator still armed",
               Fault::LockedStillArmed},
              {"settings locked, disconnected, another communicator without the executive slot",
               Fault::DisconnectedThenAnother},
              {"settings locked, the session ended by the device with an edit kept, another "
               "communicator without the executive slot",
               Fault::EndedKeptThenAnother}}},
            {"radio device window save",
             Road::DeviceWindowSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage},
              {"silence", Fault::Silence}}},
            {"property view save",
             Road::PropertySave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage},
              {"silence", Fault::Silence},
              {"an output known only by its state", Fault::StatusOnly}}},
            {"user dialog save",
             Road::UserDialogSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage},
              {"silence", Fault::Silence},
              {"settings locked while the window is open", Fault::LockedInWindow}}},
            {"direction save",
             Road::DirectionSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage},
              {"silence", Fault::Silence},
              {"settings locked at the leave question", Fault::LockedAtQuestion},
              {"session ended at the write", Fault::SessionEnded},
              {"session ended at the write of Yes on leaving", Fault::SessionEndedLeaving},
              {"unplugged while the leave question is open", Fault::UnpluggedWaiting},
              {"refused, the receiver switched away and back by keys", Fault::ReceiverBackByKeys},
              {"refused, the receiver switched away and back by mouse", Fault::ReceiverBackByMouse},
              {"refused, the main channel off and back on by keys", Fault::MainBackOnByKeys},
              {"refused, the main channel off and back on by mouse", Fault::MainBackOnByMouse},
              {"refused, an edit made while the answer was awaited", Fault::EditBeforeRefusal},
              {"refused, a name being typed as the answer comes", Fault::TypingAtRefusal},
              {"refused, the read-back answered", Fault::ReadBackAnswered},
              {"refused, the read-back answered, an edit made while the answer was awaited",
               Fault::EditBeforeReadBack},
              {"refused, renamed, another direction picked and back meanwhile",
               Fault::AwayAndBackAtRefusal},
              {"refused, renamed, another direction picked and back, the port raised, the "
               "read-back answered",
               Fault::AwayAndBackReadBack},
              {"two saved, the first taken and the second refused", Fault::SecondOfTwoRefused},
              {"a receiver freed by a save the device then refuses", Fault::ReceiverFreedRefused},
              {"a name freed by a save the device then refuses", Fault::NameFreedRefused}}},
            {"direction reset",
             Road::DirectionReset,
             {{"refusal", Fault::Refusal},
              {"silence", Fault::Silence},
              {"silence, an edit after it and the device's record", Fault::EditAfterSilence},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"output window save",
             Road::OutputWindowSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage}}},
            {"output groups save",
             Road::GroupsSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"two sent, the first refused", Fault::FirstOfTwoRefused},
              {"a group damaged when its page read it", Fault::DamagedGroup},
              {"group reads unanswered", Fault::Silence}}},
            {"partition save with take delay cleared",
             Road::TakeDelaySave,
             {{"refusal", Fault::Refusal},
              {"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"failed write behind an unanswered keep-alive", Fault::LostBehindWait},
              {"two sent, the first refused", Fault::FirstOfTwoRefused},
              {"two sent, the first keeping the take delay and refused",
               Fault::FirstStepLessRefused},
              {"two sent, the first keeping the take delay and lost", Fault::FirstStepLessLost},
              {"two alike sent, the second lost, the first refused after",
               Fault::RefusedThenLost}}},
            {"partition saved by leaving with take delay cleared",
             Road::TakeDelayLeft,
             {{"refusal", Fault::Refusal}, {"failed write", Fault::FailedWrite}}},
            {"radio page save of a longer work interval",
             Road::WorkIntervalSave,
             {{"refusal", Fault::Refusal},
              {"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"two sent, the first refused", Fault::FirstOfTwoRefused},
              {"two sent, both refused", Fault::BothOfTwoRefused},
              {"settings locked before the device answers", Fault::LockedBeforeAnswer},
              {"settings locked before the device answers, unplugged then",
               Fault::AnsweredThenUnplug}}},
            {"take delay raised at login",
             Road::TakeDelayRaise,
             {{"refusal", Fault::Refusal},
              {"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"settings locked before the login", Fault::LockedBeforeQuestion},
              {"settings locked before the login, unlocked in the session",
               Fault::UnlockedInSession}}},
            {"radio page save of the best-channel mode",
             Road::BestChannelSave,
             {{"refusal", Fault::Refusal},
              {"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite}}},
            {"valve counters save",
             Road::ValveCountersSave,
             {{"no acknowledgement", Fault::NoAcknowledgement},
              {"failed write", Fault::FailedWrite},
              {"unplug mid-message", Fault::UnplugMidMessage},
              {"device deleted meanwhile", Fault::DeletedMeanwhile},
              {"its slot taken by a new device", Fault::SlotTaken},
              {"counts refused", Fault::Refusal},
              {"counts lost", Fault::CommandLost},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"pulse counters save",
             Road::PulseCountersSave,
             {{"device deleted meanwhile", Fault::DeletedMeanwhile},
              {"its slot taken by a new device", Fault::SlotTaken},
              {"refused", Fault::Refusal},
              {"failed write", Fault::FailedWrite},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"valve service time save",
             Road::ValveServiceTimeSave,
             {{"device deleted meanwhile", Fault::DeletedMeanwhile},
              {"its slot taken by a new device", Fault::SlotTaken},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"valve subscription save",
             Road::ValveSubscriptionSave,
             {{"device deleted meanwhile", Fault::DeletedMeanwhile},
              {"its slot taken by a new device", Fault::SlotTaken},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"valve command",
             Road::ValveCommand,
             {{"refused", Fault::Refusal},
              {"failed write", Fault::FailedWrite},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"motion detector's test mode",
             Road::MotionTestMode,
             {{"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"tilt detector's Fix now",
             Road::FixNow,
             {{"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"radio-device update",
             Road::RadioUpdate,
             {{"refusal, two ticked", Fault::RefusalTwoTicked}}},
            {"only deprecated",
             Road::OnlyDeprecated,
             {{"two containers", Fault::TwoContainers},
              {"two Core containers, the older opened last", Fault::OlderOpenedLast}}},
            {"full read",
             Road::FullRead,
             {{"unplug", Fault::Unplug},
              {"refused", Fault::Refusal},
              {"broken frame", Fault::BrokenFrame},
              {"broken frame, a partition's record sent beside", Fault::BrokenFrameTwin},
              {"given up", Fault::GivenUp},
              {"damaged radio report", Fault::BadChecksum},
              {"damaged loop report", Fault::DamagedLoopReport},
              {"short radio report", Fault::ShortBlock},
              {"short loop report", Fault::ShortLoopReport},
              {"loop in partition 17, which has no page", Fault::LoopPastPages},
              {"loop in partition 40, which has no page", Fault::LoopFarPastPages},
              {"damaged debug block", Fault::DamagedDebug}}},
            {"login from a viewed file",
             Road::LoginFromFile,
             {{"wrong password", Fault::Refusal},
              {"access denied", Fault::AccessDenied},
              {"silence", Fault::Silence},
              {"dialog closed", Fault::DialogClosed},
              {"reminder asked, dialog closed", Fault::ReminderAsked},
              {"the device's records while the login waits", Fault::SentMeanwhile},
              {"the device's records while the reminder is told", Fault::SentInReminder},
              {"windows open", Fault::WindowsOpen},
              {"silent after the login granted", Fault::SilentAfterGrant},
              {"unplug", Fault::Unplug},
              {"bad checksum", Fault::BadChecksum},
              {"unsaved edit", Fault::UnsavedEdit}}},
            {"delete by number",
             Road::DeleteByNumber,
             {{"unplug", Fault::Unplug}, {"armed partition in the range", Fault::ArmedInRange}}},
            {"web update",
             Road::WebUpdate,
             {{"install refused", Fault::InstallRefused},
              {"install fails, told late", Fault::InstallFailedLate},
              {"install completes, told late", Fault::InstallDoneLate},
              {"install fails, told while the Core goes out", Fault::InstallFailedDuringNext},
              {"install completes, told while the Core goes out", Fault::InstallDoneDuringNext},
              {"install fails, told while the Core's erase waits", Fault::InstallFailedDuringErase},
              {"install completes, told while the Core's erase waits",
               Fault::InstallDoneDuringErase},
              {"install never told, the Core's install completes", Fault::UnreportedThenNextDone},
              {"install never told, the Core's install fails", Fault::UnreportedThenNextFailed},
              {"install told while the Core of the next update goes out",
               Fault::ToldDuringNextRoad}}},
            {"debug journal export",
             Road::DebugExport,
             {{"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"disconnected", Fault::Disconnected},
              {"link: failed write", Fault::FailedWrite},
              {"every entry damaged", Fault::DamagedEntries},
              {"first entry damaged, the rest intact", Fault::FirstEntryDamaged},
              {"third entry damaged, the rest intact", Fault::ThirdEntryDamaged},
              {"read pressed while the entries stream", Fault::ReadPressedMidStream},
              {"exported again while the entries stream", Fault::ExportedMidStream}}},
            {"debug journal erase",
             Road::DebugErase,
             {{"refusal", Fault::Refusal}, {"silence", Fault::Silence}}},
            {"debug journal read",
             Road::DebugRead,
             {{"silence", Fault::Silence},
              {"journal emptied meanwhile", Fault::EmptyAnswer},
              {"every entry damaged", Fault::DamagedEntries},
              {"first entry damaged, the rest intact", Fault::FirstEntryDamaged},
              {"refused: parameter error", Fault::Refusal},
              {"refused: access level", Fault::AccessDenied},
              {"pressed again while the entries stream", Fault::ReadPressedMidStream},
              {"exported while the entries stream", Fault::ExportedMidStream},
              {"the link loses every keep-alive", Fault::AllKeepAlivesLost}}},
            {"debug page's MAC reset",
             Road::MacReset,
             {{"another device logged into, announcing no MAC", Fault::NewLogin},
              {"another device logged into, announcing its own MAC", Fault::NewLoginOwnMac},
              {"the Ethernet record changed on the device, the page edited",
               Fault::ChangedOnDevice},
              {"the record read again refused", Fault::Refusal},
              {"the record read again unanswered", Fault::Silence},
              {"settings locked while the record is read again", Fault::LockedInDelay}}},
            {"Ethernet page save",
             Road::EthernetSave,
             {{"refusal", Fault::Refusal},
              {"failed write", Fault::FailedWrite},
              {"viewed file", Fault::ViewedFile},
              {"two sent, the first refused", Fault::FirstOfTwoRefused},
              {"two sent, both refused", Fault::BothOfTwoRefused},
              {"two sent, the first lost, the second refused", Fault::LostThenRefused},
              {"refusal after the keep-alive behind the record was lost",
               Fault::KeepAliveBehindLost},
              {"refusal after a keep-alive the device was silent on", Fault::KeepAliveSilent},
              {"refusal after a keep-alive the link failed to write", Fault::KeepAliveLost},
              {"refusal after a keep-alive never acknowledged", Fault::KeepAliveUnacknowledged},
              {"unanswered, an older keep-alive answered after it went",
               Fault::EarlierKeepAliveLate}}},
            {"repeater choice",
             Road::RepeaterChoice,
             {{"refusal", Fault::Refusal},
              {"failed write", Fault::FailedWrite},
              {"device deleted meanwhile", Fault::DeletedMeanwhile},
              {"its slot taken by a new device", Fault::SlotTaken},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"partition of new devices",
             Road::NewDevicesPartition,
             {{"refusal", Fault::Refusal}, {"failed write", Fault::FailedWrite}}},
            {"property view save",
             Road::PropertySave,
             {{"by the device after an unplug", Fault::Unplug},
              {"by the device of the session before", Fault::NewLogin},
              {"a rename while its deletion waits for the answer", Fault::DeletionWaiting}}},
            {"litres per impulse question",
             Road::LitresQuestion,
             {{"unplug", Fault::Unplug},
              {"logged in again, a field changed meanwhile", Fault::NewLogin},
              {"logged in again, declined", Fault::NewLoginDeclined},
              {"another card clicked, unplugged", Fault::CardClickedUnplug},
              {"another card clicked, logged in again", Fault::CardClickedNewLogin},
              {"its deletion waiting for the answer", Fault::DeletionWaiting}}},
            {"energy saving question",
             Road::EnergySavingQuestion,
             {{"unplug", Fault::Unplug},
              {"logged in again, a field changed meanwhile", Fault::NewLogin},
              {"logged in again, declined", Fault::NewLoginDeclined},
              {"another card clicked, logged in again", Fault::CardClickedNewLogin},
              {"its deletion waiting for the answer", Fault::DeletionWaiting},
              {"No, device turned it on", Fault::DeclinedOverArrival},
              {"Yes, the partition's take delay refused", Fault::TakeDelayRefused},
              {"Yes, another device's row switched on before the take delay was refused",
               Fault::OtherOnAwaiting},
              {"Yes, its row (still off) switched on again before the take delay was refused",
               Fault::AgainOnAwaiting},
              {"Yes, the partition page saved before the take delay was taken",
               Fault::PartitionSavedAwaiting},
              {"Yes, the object's raised take delay refused", Fault::RaiseRefused}}},
            {"move of two devices by the menu",
             Road::MoveByMenu,
             {{"logged in again at the take delay question", Fault::NewLogin},
              {"source armed at the take delay question", Fault::LockedAtQuestion},
              {"one device, its deletion waiting for the answer", Fault::DeletionWaiting},
              {"Yes, the partition's take delay refused", Fault::TakeDelayRefused}}},
            {"move of two devices by a drop",
             Road::MoveByDrop,
             {{"logged in again at the take delay question", Fault::NewLogin},
              {"source armed at the take delay question", Fault::LockedAtQuestion},
              {"one device, its deletion waiting for the answer", Fault::DeletionWaiting},
              {"Yes, the partition's take delay refused", Fault::TakeDelayRefused}}},
            {"users page deletion",
             Road::UserDeletion,
             {{"logged in again at the question, a user above gone", Fault::NewLogin},
              {"refused", Fault::Refusal},
              {"lost", Fault::FailedWrite},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"new user",
             Road::NewUser,
             {{"refused", Fault::Refusal},
              {"lost", Fault::FailedWrite},
              {"every free number named by a key", Fault::NoNumberFree},
              {"settings locked while the window is open", Fault::LockedInWindow}}},
            {"key added by hand",
             Road::NewKey,
             {{"refused", Fault::Refusal},
              {"lost", Fault::FailedWrite},
              {"settings locked while the window is open", Fault::LockedInWindow}}},
            {"key window",
             Road::KeyWindowSave,
             {{"settings locked while the window is open", Fault::LockedInWindow}}},
            {"key reader",
             Road::KeyReader,
             {{"refused", Fault::Refusal},
              {"lost", Fault::FailedWrite},
              {"the table filled by the key touched", Fault::TableFilled}}},
            {"keys page deletion",
             Road::KeyDeletion,
             {{"logged in again at the question, a key above gone", Fault::NewLogin},
              {"an earlier deletion acknowledged at the question", Fault::RowAboveGone},
              {"a key touched to the reader at the question", Fault::RowAboveAdded},
              {"the key chosen deleted elsewhere at the question", Fault::DeletedMeanwhile},
              {"its slot taken by a key touched to the reader", Fault::SlotTaken},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"device window's energy saving",
             Road::DeviceWindowEnergySaving,
             {{"logged in again at the question", Fault::NewLogin},
              {"its deletion waiting for the answer", Fault::DeletionWaiting},
              {"settings locked at the question", Fault::LockedAtQuestion},
              {"settings locked before the question", Fault::LockedBeforeQuestion},
              {"No, device turned it on", Fault::DeclinedOverArrival},
              {"Yes, the partition's take delay refused", Fault::TakeDelayRefused},
              {"Yes, another device's window saved before the take delay was refused",
               Fault::OtherOnAwaiting},
              {"Yes, Save pressed again before the take delay was refused", Fault::AgainOnAwaiting},
              {"Yes, the partition page saved before the take delay was taken",
               Fault::PartitionSavedAwaiting},
              {"Yes, the object's raised take delay refused", Fault::RaiseRefused},
              {"Yes, closed before the partition's take delay is taken",
               Fault::ClosedBeforeTaken}}},
            {"object page reset",
             Road::ObjectReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"time page reset",
             Road::DateTimeReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"device page reset",
             Road::DeviceReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"indication page reset",
             Road::LedsReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"beeper page reset",
             Road::BeeperReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"Ethernet page reset",
             Road::EthernetReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"radio page reset",
             Road::WirelessReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"key reader page reset",
             Road::KeyReaderReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"GSM page reset",
             Road::GsmReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"output groups page reset",
             Road::GroupsReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion}}},
            {"partition page reset",
             Road::PartitionReset,
             {{"logged in again at the question", Fault::NewLogin}}},
            {"reset of translations",
             Road::TranslationsReset,
             {{"logged in again at the question", Fault::NewLogin},
              {"lost on the link", Fault::FailedWrite}}},
            {"journal clearing",
             Road::JournalClear,
             {{"logged in again at the question", Fault::NewLogin}}},
            {"Ethernet restart offered",
             Road::EthernetRestart,
             {{"logged in again at the question", Fault::NewLogin},
              {"lost on the link", Fault::FailedWrite}}},
            {"partition page left",
             Road::PartitionLeft,
             {{"logged in again at the question", Fault::NewLogin}}},
            {"settings page left",
             Road::SettingsPageLeft,
             {{"logged in again at the question", Fault::NewLogin},
              {"settings locked at the question", Fault::LockedAtQuestion},
              {"settings locked before leaving", Fault::LockedBeforeQuestion}}},
            {"device page left",
             Road::DevicePageLeft,
             {{"settings locked at the question", Fault::LockedAtQuestion},
              {"settings locked before leaving", Fault::LockedBeforeQuestion}}},
            {"GSM page left",
             Road::GsmPageLeft,
             {{"settings locked at the question", Fault::LockedAtQuestion},
              {"settings locked before leaving", Fault::LockedBeforeQuestion}}},
            {"GSM page left with an APN it refuses",
             Road::GsmApnPageLeft,
             {{"settings locked before leaving", Fault::LockedBeforeQuestion}}},
            {"GSM page left with a PIN it refuses",
             Road::GsmPinPageLeft,
             {{"settings locked before leaving", Fault::LockedBeforeQuestion}}},
            {"time page saved on leaving",
             Road::TimePageLeft,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"device restart", Fault::RestartAsked},
              {"file viewed", Fault::FileViewedInstead},
              {"saved to a file", Fault::SavedToFile}}},
            {"time page saved on leaving, refused",
             Road::TimePageLeftRefused,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"device restart", Fault::RestartAsked},
              {"file viewed", Fault::FileViewedInstead},
              {"saved to a file", Fault::SavedToFile}}},
            {"time page saved on leaving, the keep-alive behind the save lost on the link",
             Road::TimePageLeftAnswerLost,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"device restart", Fault::RestartAsked},
              {"saved to a file", Fault::SavedToFile}}},
            {"time page saved, the refusal arrives damaged",
             Road::TimePageRefusalDamaged,
             {{"Save", Fault::SavedByButton},
              {"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed}}},
            {"time page saved on leaving, the device silent, the road asked again",
             Road::TimePageLeftUnanswered,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"device restart", Fault::RestartAsked}}},
            {"time page saved on leaving, the device silent on keep-alives after taking the save",
             Road::TimePageLeftKeepAlivesSilent,
             {{"Disconnect", Fault::Disconnected}, {"window closed", Fault::WindowClosed}}},
            {"time page saved on leaving, the link loses every keep-alive",
             Road::TimePageLeftKeepAlivesLost,
             {{"Disconnect", Fault::Disconnected}, {"window closed", Fault::WindowClosed}}},
            {"radio page saved on leaving",
             Road::RadioPageLeft,
             {{"Disconnect", Fault::Disconnected}}},
            {"time page saved on leaving, edited again meanwhile",
             Road::TimePageEditedAgain,
             {{"Disconnect", Fault::Disconnected}, {"window closed", Fault::WindowClosed}}},
            {"time page saved on leaving, a user's window opened meanwhile",
             Road::TimePageUserWindow,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"Disconnect, then the main window closed while it is open",
               Fault::DisconnectedThenClosed}}},
            {"time page saved on leaving, a user's window opened meanwhile and cancelled",
             Road::TimePageUserWindowCancelled,
             {{"Disconnect", Fault::Disconnected}}},
            {"time page saved on leaving, a device window opened meanwhile",
             Road::TimePageDeviceWindow,
             {{"Disconnect", Fault::Disconnected}, {"window closed", Fault::WindowClosed}}},
            {"partition saved on leaving without take delay, energy saving refused",
             Road::PartitionLeftEnergySavingRefused,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"saved to a file", Fault::SavedToFile}}},
            {"time page save refused",
             Road::TimePageSaveRefused,
             {{"the read-back lost on the link", Fault::ReadBackLost},
              {"the read-back unanswered", Fault::ReadBackUnanswered}}},
            {"partition page name save refused",
             Road::PartitionNameRefused,
             {{"the read-back lost on the link", Fault::ReadBackLost}}},
            {"radio page saved on leaving, take delay raise refused",
             Road::RadioLeftRaiseRefused,
             {{"Disconnect", Fault::Disconnected},
              {"window closed", Fault::WindowClosed},
              {"saved to a file", Fault::SavedToFile}}},
            {"settings page edited when the device ends the session",
             Road::PageEditAtLogout,
             {{"Yes to saving", Fault::YesAtQuestion},
              {"Cancel, then the login closed", Fault::CancelThenLoginClosed},
              {"Yes to saving, then the login closed", Fault::YesThenLoginClosed}}},
            {"partition page edited when the device ends the session",
             Road::PartitionEditAtLogout,
             {{"Yes to saving", Fault::YesAtQuestion}}},
            {"channel group question",
             Road::GroupQuestion,
             {{"unplug", Fault::Unplug}, {"logged in again, answered Yes", Fault::NewLogin}}},
            {"SIM PIN window",
             Road::PinWindow,
             {{"unplug", Fault::Unplug}, {"logged in again, PIN sent", Fault::NewLogin}}},
            {"channel load window",
             Road::LoadWindow,
             {{"unplug", Fault::Unplug},
              {"measurement refused", Fault::Refusal},
              {"measurement start lost", Fault::FailedWrite}}},
            {"arming from the status panel",
             Road::ArmFromPanel,
             {{"partition withdrawn from the user", Fault::PartitionWithdrawn},
              {"take-on right withdrawn", Fault::RightWithdrawn},
              {"partition given to the user", Fault::PartitionGiven},
              {"state left by a disarm only", Fault::DisarmOnlyState}}},
            {"arming from the partition page",
             Road::ArmFromPage,
             {{"partition withdrawn from the user", Fault::PartitionWithdrawn},
              {"take-on right withdrawn", Fault::RightWithdrawn},
              {"partition given to the user", Fault::PartitionGiven},
              {"state left by a disarm only", Fault::DisarmOnlyState}}},
            {"disarming from the status panel",
             Road::DisarmFromPanel,
             {{"partition withdrawn from the user", Fault::PartitionWithdrawn},
              {"take-off right withdrawn", Fault::RightWithdrawn}}},
            {"disarming from the partition page",
             Road::DisarmFromPage,
             {{"take-off right withdrawn", Fault::RightWithdrawn}}},
        };
        // CTest runs the table in shards of a process each (KORVEL_SHARD "index/count"), so a
        // new row joins one without a change to the build; without it every row runs.
        const QStringList shard = qEnvironmentVariable("KORVEL_SHARD").split('/');
        const int shardIndex = shard.size() == 2 ? shard.at(0).toInt() : 0;
        const int shardCount = shard.size() == 2 ? qMax(1, shard.at(1).toInt()) : 1;
        int row = 0;
        for (const auto &road : roads)
            for (const auto &fault : road.faults)
                if (row++ % shardCount == shardIndex)
                    QTest::addRow("%s, %s", road.name, fault.first) << road.road << fault.second;
    }

    void roadEndsInTheTruth()
    {
        QFETCH(Road, road);
        QFETCH(Fault, fault);
        switch (road) {
        case Road::WriteIn:
            if (fault == Fault::WindowClosed)
                writeInWindowClosed();
            else if (fault == Fault::BadChecksum || fault == Fault::DamagedLoopReport ||
                     fault == Fault::DamagedOutput || fault == Fault::StatusOnly)
                writeInOverUnreadRecords(fault);
            else
                writeIn(fault);
            break;
        case Road::FactoryReset:
            if (fault == Fault::Disconnected || fault == Fault::UnpluggedWaiting)
                factoryResetAfterSessionEnd(fault);
            else
                factoryReset(fault);
            break;
        case Road::FirmwareUpload:
            firmwareUpload(fault);
            break;
        case Road::RadioUpdate:
            radioUpdate(fault);
            break;
        case Road::Login:
            login(fault);
            break;
        case Road::Deletion:
            deletion(fault);
            break;
        case Road::FileSave:
            if (fault == Fault::StatusOnly)
                outputKnownOnlyByItsState(road);
            else if (fault == Fault::NewLogin || fault == Fault::NewLoginOwnMac)
                defaultMacOfTheNextDevice(road, fault);
            else
                fileSave(fault);
            break;
        case Road::MacReset:
            if (fault == Fault::NewLogin || fault == Fault::NewLoginOwnMac)
                defaultMacOfTheNextDevice(road, fault);
            else
                macResetOverTheCurrentRecord(fault);
            break;
        // The SIM card and radio roads.
        case Road::PinChange:
        case Road::Puk:
        case Road::PinAsked:
            if (fault == Fault::LockedInWindow)
                simCodeUnderTheLock(road);
            else if (fault == Fault::LockedBeforeAnswer || fault == Fault::AnsweredThenUnplug ||
                     fault == Fault::AnsweredThenEndedKept)
                simCodeAnsweredUnderTheLock(road, fault);
            else if (fault == Fault::LockedThenAnother)
                lockOfTheSessionBefore(road, fault);
            else if (fault == Fault::GsmWriteRefused || fault == Fault::GsmWriteLost)
                simCodeTakenSettingsNot(road, fault);
            else if (fault == Fault::OtherCardBetween)
                simCodeBesideTheOtherCard(road);
            else if (fault == Fault::OtherCardTellsBeforeSend ||
                     fault == Fault::OtherCardAsksBeforeSend)
                simCodeWindowBesideTheOtherCard(road, fault);
            else if (fault == Fault::OtherRequestRefused)
                simCodeBesideARefusal(road);
            else if (fault == Fault::BothCardsInTurn || fault == Fault::BothCardsOtherFirst ||
                     fault == Fault::BothCardsOtherRefused)
                simCodesOfBothCards(road, fault);
            else
                simCode(road, fault);
            break;
        case Road::TestSms:
            testSms(fault);
            break;
        case Road::Enrolment:
            if (fault == Fault::FailedWrite)
                enrolmentLost();
            else
                enrolment(fault);
            break;
        case Road::ChannelSearch:
            channelSearch(fault);
            break;
        case Road::JournalRead:
            journalRead(fault);
            break;
        case Road::FileView:
            fileView(fault);
            break;
        case Road::PageSave:
            if (fault == Fault::BadChecksum || fault == Fault::ShortBlock)
                brokenBlockSave(fault);
            else if (fault == Fault::LockedThenAnother || fault == Fault::LockedThenDisarmed ||
                     fault == Fault::LockedStillArmed || fault == Fault::DisconnectedThenAnother ||
                     fault == Fault::EndedKeptThenAnother)
                lockOfTheSessionBefore(road, fault);
            else
                lostSave(road, fault);
            break;
        case Road::PropertySave:
            if (fault == Fault::StatusOnly)
                outputKnownOnlyByItsState(road);
            else if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else if (fault == Fault::NewLogin || fault == Fault::Unplug)
                oldSessionDeviceSave(fault == Fault::NewLogin);
            else
                lostSave(road, fault);
            break;
        case Road::DeviceWindowSave:
        case Road::UserDialogSave:
        case Road::DirectionSave:
        case Road::OutputWindowSave:
        case Road::GroupsSave:
            if (fault == Fault::LockedInWindow)
                windowOkAfterTheLock(road);
            else if (fault == Fault::LockedAtQuestion)
                directionQuestionAfterTheLock(road);
            else if (fault == Fault::SessionEnded || fault == Fault::SessionEndedLeaving ||
                     fault == Fault::UnpluggedWaiting)
                directionSaveAtSessionEnd(fault);
            else if (fault == Fault::ReceiverBackByKeys || fault == Fault::ReceiverBackByMouse ||
                     fault == Fault::MainBackOnByKeys || fault == Fault::MainBackOnByMouse)
                directionChoiceBackAfterARefusal(fault);
            else if (fault == Fault::EditBeforeRefusal || fault == Fault::TypingAtRefusal ||
                     fault == Fault::SecondOfTwoRefused || fault == Fault::ReadBackAnswered ||
                     fault == Fault::EditBeforeReadBack)
                directionEditsAcrossARefusal(fault);
            else if (fault == Fault::AwayAndBackAtRefusal || fault == Fault::AwayAndBackReadBack)
                directionRenameRefusedAfterGoingBack(fault == Fault::AwayAndBackReadBack);
            else if (fault == Fault::ReceiverFreedRefused || fault == Fault::NameFreedRefused)
                directionTakesWhatARefusedSaveFreed(fault == Fault::NameFreedRefused);
            else if (road == Road::GroupsSave &&
                     (fault == Fault::DamagedGroup || fault == Fault::Silence))
                groupsSaveOverUnreadGroups(fault);
            else if (fault == Fault::FirstOfTwoRefused)
                secondSaveTakenAfterARefusal(road);
            else
                lostSave(road, fault);
            break;
        case Road::TakeDelaySave:
        case Road::TakeDelayLeft:
            takeDelaySaveNotTaken(road, fault);
            break;
        case Road::WorkIntervalSave:
            if (fault == Fault::LockedBeforeAnswer || fault == Fault::AnsweredThenUnplug)
                workIntervalAnsweredUnderTheLock(fault == Fault::AnsweredThenUnplug);
            else
                workIntervalSaveNotTaken(fault);
            break;
        case Road::TakeDelayRaise:
            takeDelayRaiseNotTaken(fault);
            break;
        case Road::BestChannelSave:
            bestChannelSaveNotTaken(fault);
            break;
        case Road::ValveCountersSave:
        case Road::PulseCountersSave:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else if (fault == Fault::DeletedMeanwhile || fault == Fault::SlotTaken)
                countersOfADeletedDevice(road, fault);
            else if (fault == Fault::Refusal || fault == Fault::CommandLost ||
                     road == Road::PulseCountersSave)
                countsNotTaken(road, fault);
            else
                lostValveCounters(fault);
            break;
        case Road::ValveCommand:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else
                valveCommandNotTaken(fault);
            break;
        case Road::MotionTestMode:
        case Road::FixNow:
            changeWhileItsDeletionWaits(road);
            break;
        case Road::OnlyDeprecated:
            if (fault == Fault::OlderOpenedLast)
                onlyDeprecatedCore();
            else
                onlyDeprecated();
            break;
        case Road::FullRead:
            if (fault == Fault::Unplug)
                fullReadUnplugged();
            else if (fault == Fault::BadChecksum || fault == Fault::DamagedLoopReport ||
                     fault == Fault::DamagedDebug || fault == Fault::ShortBlock ||
                     fault == Fault::ShortLoopReport)
                damagedReport(fault);
            else if (fault == Fault::LoopPastPages || fault == Fault::LoopFarPastPages)
                loopWithoutPage(fault == Fault::LoopPastPages ? 17 : 40);
            else
                fullReadShort(fault);
            break;
        case Road::EthernetSave:
            ethernetSave(fault);
            break;
        case Road::ValveServiceTimeSave:
        case Road::ValveSubscriptionSave:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else
                windowOfADeletedDevice(road, fault);
            break;
        case Road::RepeaterChoice:
        case Road::NewDevicesPartition:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else if (fault == Fault::DeletedMeanwhile || fault == Fault::SlotTaken)
                windowOfADeletedDevice(road, fault);
            else
                radioCommand(road, fault);
            break;
        case Road::LoginFromFile:
            loginFromFile(fault);
            break;
        case Road::DeleteByNumber:
            if (fault == Fault::Unplug)
                deleteByNumberUnplugged();
            else
                deleteByNumberOverAnArmedPartition();
            break;
        case Road::DirectionReset:
            if (fault == Fault::LockedAtQuestion)
                directionQuestionAfterTheLock(road);
            else if (fault == Fault::EditAfterSilence)
                directionResetUnansweredThenEdit();
            else
                directionReset(fault);
            break;
        case Road::WebUpdate:
            if (fault == Fault::InstallFailedDuringNext || fault == Fault::InstallDoneDuringNext ||
                fault == Fault::InstallFailedDuringErase || fault == Fault::InstallDoneDuringErase)
                webReportDuringCore(fault);
            else if (fault == Fault::UnreportedThenNextDone ||
                     fault == Fault::UnreportedThenNextFailed)
                coreReportAfterUnreportedWeb(fault);
            else if (fault == Fault::ToldDuringNextRoad)
                webReportDuringNextRoadsCore();
            else
                webUpdate(fault);
            break;
        case Road::DebugExport:
            if (fault == Fault::ReadPressedMidStream || fault == Fault::ExportedMidStream)
                debugPressedMidStream(road, fault);
            else if (fault == Fault::Silence || fault == Fault::FailedWrite)
                debugExportSilent(fault);
            else if (fault == Fault::DamagedEntries || fault == Fault::FirstEntryDamaged ||
                     fault == Fault::ThirdEntryDamaged)
                debugExportDamaged(fault);
            else
                debugExportCut(fault);
            break;
        case Road::DebugErase:
            if (fault == Fault::Silence)
                debugJournalUnanswered(true);
            else
                debugEraseRefused();
            break;
        case Road::DebugRead:
            if (fault == Fault::ReadPressedMidStream || fault == Fault::ExportedMidStream)
                debugPressedMidStream(road, fault);
            else if (fault == Fault::EmptyAnswer || fault == Fault::DamagedEntries ||
                     fault == Fault::FirstEntryDamaged)
                debugReadAnswered(fault);
            else if (fault == Fault::Refusal || fault == Fault::AccessDenied)
                debugReadRefused(fault);
            else if (fault == Fault::AllKeepAlivesLost)
                debugReadBehindLostKeepAlives();
            else
                debugJournalUnanswered(false);
            break;
        case Road::LitresQuestion:
        case Road::EnergySavingQuestion:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else if (fault == Fault::DeclinedOverArrival || fault == Fault::TakeDelayRefused ||
                     fault == Fault::RaiseRefused)
                energySavingAnswerOverTheDevice(road, fault);
            else if (fault == Fault::OtherOnAwaiting || fault == Fault::AgainOnAwaiting ||
                     fault == Fault::PartitionSavedAwaiting)
                energySavingWhileTakeDelayAwaited(road, fault);
            else
                setterQuestionAcrossUnplug(road, fault);
            break;
        case Road::MoveByMenu:
        case Road::MoveByDrop:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else
                moveAtTheTakeDelayQuestion(road == Road::MoveByDrop, fault);
            break;
        case Road::NewUser:
        case Road::NewKey:
        case Road::KeyWindowSave:
            if (fault == Fault::LockedInWindow)
                windowOkAfterTheLock(road);
            else if (fault == Fault::NoNumberFree)
                newUserWithNoNumberFree();
            else
                usersPageNotTaken(road, fault);
            break;
        case Road::KeyReader:
            if (fault == Fault::TableFilled)
                keyReaderOnAsTheTableFills();
            else
                keyReaderNotSwitched(fault);
            break;
        case Road::UserDeletion:
        case Road::KeyDeletion:
            if (fault == Fault::LockedAtQuestion)
                settingsQuestionAfterTheLock(road);
            else if (road == Road::UserDeletion && fault != Fault::NewLogin)
                usersPageNotTaken(road, fault);
            else if (fault == Fault::NewLogin)
                deletionQuestionAcrossANewLogin(road == Road::KeyDeletion);
            else
                keyDeletionWhileTheTableChanges(fault);
            break;
        case Road::ObjectReset:
        case Road::DateTimeReset:
        case Road::DeviceReset:
        case Road::LedsReset:
        case Road::BeeperReset:
        case Road::EthernetReset:
        case Road::WirelessReset:
        case Road::KeyReaderReset:
        case Road::GsmReset:
        case Road::GroupsReset:
            if (fault == Fault::LockedAtQuestion)
                settingsQuestionAfterTheLock(road);
            else
                pageQuestionAcrossANewLogin(road);
            break;
        case Road::DeviceWindowEnergySaving:
            if (fault == Fault::DeletionWaiting)
                changeWhileItsDeletionWaits(road);
            else if (fault == Fault::DeclinedOverArrival || fault == Fault::TakeDelayRefused ||
                     fault == Fault::RaiseRefused)
                energySavingAnswerOverTheDevice(road, fault);
            else if (fault == Fault::OtherOnAwaiting || fault == Fault::AgainOnAwaiting ||
                     fault == Fault::PartitionSavedAwaiting)
                energySavingWhileTakeDelayAwaited(road, fault);
            else if (fault == Fault::ClosedBeforeTaken)
                windowClosedBeforeTheTakeDelayIsTaken();
            else if (fault == Fault::LockedAtQuestion || fault == Fault::LockedBeforeQuestion)
                settingsQuestionAfterTheLock(road, fault == Fault::LockedBeforeQuestion);
            else
                pageQuestionAcrossANewLogin(road);
            break;
        case Road::PartitionReset:
        case Road::TranslationsReset:
        case Road::JournalClear:
        case Road::EthernetRestart:
        case Road::PartitionLeft:
            if (fault == Fault::FailedWrite)
                askedCommandLost(road);
            else
                pageQuestionAcrossANewLogin(road);
            break;
        case Road::SettingsPageLeft:
        case Road::DevicePageLeft:
        case Road::GsmApnPageLeft:
        case Road::GsmPinPageLeft:
            unsavableEditThenLocked(road);
            break;
        case Road::GsmPageLeft:
            if (fault == Fault::NewLogin)
                pageQuestionAcrossANewLogin(road);
            else
                settingsPageLeftAfterTheLock(road, fault == Fault::LockedAtQuestion);
            break;
        case Road::TimePageLeft:
        case Road::TimePageLeftRefused:
        case Road::TimePageLeftUnanswered:
        case Road::TimePageLeftAnswerLost:
        case Road::TimePageLeftKeepAlivesSilent:
        case Road::TimePageLeftKeepAlivesLost:
        case Road::TimePageRefusalDamaged:
        case Road::RadioPageLeft:
        case Road::TimePageEditedAgain:
        case Road::TimePageUserWindow:
        case Road::TimePageUserWindowCancelled:
        case Road::TimePageDeviceWindow:
            pageSavedOnLeaving(road, fault);
            break;
        case Road::PartitionLeftEnergySavingRefused:
        case Road::RadioLeftRaiseRefused:
            followUpRefusedOnLeaving(road, fault);
            break;
        case Road::TimePageSaveRefused:
        case Road::PartitionNameRefused:
            pageSaveRefusedUnread(road, fault);
            break;
        case Road::PageEditAtLogout:
        case Road::PartitionEditAtLogout:
            editAtTheDevicesLogout(road, fault);
            break;
        case Road::LoadWindow:
            if (fault != Fault::Unplug) {
                loadMeasurementNotStarted(fault);
                break;
            }
            windowAcrossUnplug(road, fault);
            break;
        case Road::GroupQuestion:
        case Road::PinWindow:
            windowAcrossUnplug(road, fault);
            break;
        case Road::ArmFromPanel:
        case Road::ArmFromPage:
        case Road::DisarmFromPanel:
        case Road::DisarmFromPage:
            armingByTheUsersRights(road, fault);
            break;
        }
    }

private:
    // The user closes the window in the middle of a write-in, as Alt+F4 or the local "close"
    // datagram do: asked first, as during an update. No keeps the window and the write-in;
    // Yes closes the window, and the write-in ends there: no restart, nothing told later.
    void writeInWindowClosed()
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        MainWindow *window = session.window();
        int answer = QMessageBox::No;
        session.boxes.reply = [&answer](const ModalAnswerer::Request &request) {
            if (request.kind == "question")
                return answer;
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };
        device.clearCommands();
        QList<bool> closes;
        QList<bool> runningAfter;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, window, [&] {
            if (!session.overmind()->isConfigWriteRunning() || device.commands().isEmpty())
                return;
            closer.stop();
            for (int answered : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
                answer = answered;
                closes << window->close();
                runningAfter << session.overmind()->isConfigWriteRunning();
            }
        });
        closer.start();
        session.overmind()->onLoadSettings(session.file);
        QTRY_COMPARE_WITH_TIMEOUT(closes.size(), 2, DeviceTimeout);
        QCOMPARE(closes, (QList<bool>{false, true}));
        QCOMPARE(runningAfter, (QList<bool>{true, false}));
        const QString asked =
            QCoreApplication::translate("MainWindow", "The configuration is being written into "
                                                      "the device. Stop writing and close the "
                                                      "application?");
        QCOMPARE(session.boxes.count("question"), 2);
        for (const ModalAnswerer::Request &box : session.boxes.seen)
            if (box.kind == QLatin1String("question"))
                QCOMPARE(box.text, asked);
        QVERIFY(!window->isVisible());
        // The window logged out on its way: what the device answered before is in.
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbLogout).isEmpty(), DeviceTimeout);
        QCoreApplication::processEvents();
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(device.reboots(), 0);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
    }

    // Records the read could not bring are the device's all the same: a file written in whole
    // replaces them as it does the others, and the write-in ends as a clean one.
    void writeInOverUnreadRecords(Fault fault)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("whole.cfg");
        {
            Session clean(true, true);
            QVERIFY(clean.start());
            QVERIFY(QFile::copy(clean.file, path));
        }
        // The file names the loop and output 1 its own way and holds no door contact.
        QJsonObject settings = settingsIn(path);
        QJsonArray loop = settings.value("Loop").toArray();
        QVERIFY(!loop.isEmpty());
        QJsonObject loopObject = loop.first().toObject();
        loopObject["name"] = "FILE-LOOP";
        loop[0] = loopObject;
        settings["Loop"] = loop;
        QJsonArray outputs = settings.value("Output").toArray();
        bool outputNamed = false;
        for (int i = 0; i < outputs.size(); ++i) {
            QJsonObject output = outputs.at(i).toObject();
            if (output.value("id").toInt() != 1)
                continue;
            output["name"] = "FILE-OUT-1";
            outputs[i] = output;
            outputNamed = true;
        }
        QVERIFY(outputNamed);
        settings["Output"] = outputs;
        QJsonArray devices;
        for (const QJsonValue &value : settings.value("Sensors").toArray())
            if (value.toObject().value("id").toInt() != DoorId)
                devices.append(value);
        QCOMPARE(devices.size(), settings.value("Sensors").toArray().size() - 1);
        settings["Sensors"] = devices;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(QJsonDocument(settings).toJson()) > 0);
        file.close();

        Session session(true, true);
        SimCommunicator &device = session.device();
        const quint8 operation = fault == Fault::BadChecksum         ? _MenuDataReadFullSensorData
                                 : fault == Fault::DamagedLoopReport ? _MenuDataReadFullLoopData
                                                                     : _MenuConfigReadOutput;
        const quint16 id = operation == _MenuConfigReadOutput ? 1 : DoorId;
        QByteArray record = device.record(operation, id);
        QVERIFY(!record.isEmpty());
        if (fault == Fault::StatusOnly) {
            QVERIFY(!device.record(_MenuDataReadOutputStatus, 1).isEmpty());
            device.removeRecord(operation, id);
        } else {
            // The last byte (the checksum's) changed in transit.
            record[record.size() - 1] = char(record.at(record.size() - 1) ^ 0x5A);
            device.setRecord(operation, id, record);
        }
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        PartitionModel *model = session.overmind()->partitionModel();
        QVERIFY(operation != _MenuDataReadFullSensorData || !model->sensor(DoorId));
        QVERIFY(operation != _MenuDataReadFullLoopData || !model->loop());
        QVERIFY(operation != _MenuConfigReadOutput || !model->localOut(1));
        QVERIFY(session.disarmTakenPartitions());

        session.file = path;
        session.boxes.seen.clear();
        device.clearCommands();
        QVERIFY(session.writeIn());
        QTRY_COMPARE_WITH_TIMEOUT(device.reboots(), 1, DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 0);
        // The device holds what the file holds.
        const auto nameOf = [&device](quint8 readOperation, quint16 at) {
            return QString::fromUtf8(device.record(readOperation, at).left(64))
                .section(QChar(0), 0, 0);
        };
        QCOMPARE(nameOf(_MenuConfigReadLoop, 0), QStringLiteral("FILE-LOOP"));
        QCOMPARE(nameOf(_MenuConfigReadOutput, 1), QStringLiteral("FILE-OUT-1"));
        QVERIFY(device.record(_MenuDataReadFullSensorData, DoorId).isEmpty());
        QVERIFY(device.record(_MenuConfigReadSensor, DoorId).isEmpty());
    }

    void writeIn(Fault fault)
    {
        int lastBlock = 0;
        if (fault == Fault::SessionEndedLast) {
            lastBlock = blocksOfACleanWriteIn();
            QVERIFY(lastBlock > 2);
        }
        // Radio devices of their own kinds, the partitions the installation arms disarmed.
        Session session(fault != Fault::Gate, fault == Fault::RefusedDevice);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        if (fault == Fault::RefusedDevice) {
            QVERIFY(session.disarmTakenPartitions());
            QVERIFY(session.overmind()->onSaveSettings(session.file));
            session.boxes.seen.clear();
        }
        const int savedDrain = ConfigWriteTimes::drainLimitMs;
        const int savedSecondPass = ConfigWriteTimes::secondPassMs;
        const auto restoreSecondPass =
            qScopeGuard([savedSecondPass] { ConfigWriteTimes::secondPassMs = savedSecondPass; });
        const QMap<Fault, quint8> refusedWrites = {{Fault::Refusal, _MenuConfigWriteBeeper},
                                                   {Fault::RefusedUser, _MenuConfigWriteUser},
                                                   {Fault::RefusedDevice, _MenuConfigWriteSensor}};
        switch (fault) {
        case Fault::Refusal:
        case Fault::RefusedUser:
        case Fault::RefusedDevice:
            device.failNext(refusedWrites.value(fault), SimCommunicator::ErrParameter);
            break;
        case Fault::Silence:
            ConfigWriteTimes::drainLimitMs = 500;
            device.script(_SendRequestExtendLogout, {});
            break;
        case Fault::SessionEndedFirst:
            device.endSessionAtBlock(1);
            break;
        case Fault::SessionEndedMiddle:
            device.endSessionAtBlock(3);
            break;
        case Fault::SessionEndedLast:
            device.endSessionAtBlock(lastBlock);
            break;
        case Fault::ReloginRefused:
            device.endSessionAtBlock(1);
            device.failNext(_UsbLogin, SimCommunicator::ErrWrongLogin);
            break;
        case Fault::ReloginSilent:
            ConfigWriteTimes::drainLimitMs = 500;
            device.endSessionAtBlock(1);
            device.script(_UsbLogin, {});
            break;
        default:
            break;
        }
        if (fault == Fault::ReloginRefused) {
            // The user reads the failed login's box while the device still answers the blocks
            // sent before it.
            Protocol *protocol = session.overmind()->protocol();
            session.boxes.reply = [protocol](const ModalAnswerer::Request &request) {
                if (request.text.startsWith(reloginFailedHead())) {
                    const quint64 last = protocol->sendKeepAlive();
                    const bool answered = QTest::qWaitFor(
                        [protocol, last] { return protocol->isKeepAliveAnswered(last); },
                        DeviceTimeout);
                    Q_UNUSED(answered) // the count of boxes tells
                }
                return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
            };
        }
        // A partition taken before the action, or one that locks at the device on the way: while
        // the file is picked, while its sections are chosen, or once the write has begun.
        const quint16 locked = lockedState(fault);
        const bool locks = locked != 0;
        Partition *first = session.overmind()->partitionModel()->partition(1);
        QVERIFY(first);
        const quint16 openState = first->mainState();
        SimPartitions *partitions = nullptr;
        std::function<void()> lock;
        if (locks) {
            partitions = SimPartitions::of(device);
            if (!partitions)
                partitions = SimPartitions::attach(device);
            lock = [partitions, first, locked] {
                partitions->pushStatus(1, locked);
                const bool seen = QTest::qWaitFor(
                    [first, locked] { return first->mainState() == locked; }, DeviceTimeout);
                Q_UNUSED(seen) // the refusal tells
            };
            const bool picking = fault == Fault::LockedPicking || fault == Fault::LockedSixPicking;
            if (fault == Fault::LockedAtUsers || fault == Fault::LockedMidUsers ||
                fault == Fault::LockedBeforeKeys) {
                // As the device takes the first (third, last) user, before the next one goes.
                const int users = session.overmind()->userModel()->users().size();
                QVERIFY(users > 3);
                const int lockAt = fault == Fault::LockedAtUsers    ? 1
                                   : fault == Fault::LockedMidUsers ? 3
                                                                    : users;
                auto *once = new QObject(&device);
                connect(&device, &SimCommunicator::commandReceived, once,
                        [&device, once, partitions, locked, lockAt](const QByteArray &command) {
                            if (quint8(command.at(0)) != _MenuConfigWriteUser ||
                                device.commandsOf(_MenuConfigWriteUser).size() < lockAt)
                                return;
                            partitions->pushStatus(1, locked);
                            once->deleteLater();
                        });
            }
            // The keys' stage comes well after the last user, once the program has seen the lock.
            if (fault == Fault::LockedBeforeKeys)
                ConfigWriteTimes::secondPassMs = 6000;
            const QString file = session.file;
            FileChooser::setHandler([lock, picking, file](const FileChooser::Request &) {
                if (picking)
                    lock();
                return QStringList{file};
            });
            if (fault == Fault::LockedChoosing)
                session.boxes.reply = [lock](const ModalAnswerer::Request &request) {
                    if (request.kind != "chooser")
                        return int(QMessageBox::Ok);
                    lock();
                    return 0;
                };
            if (fault == Fault::TakenAlarm || fault == Fault::TakenFire ||
                fault == Fault::TakenManualFire) {
                lock();
                QCOMPARE(first->mainState(), locked);
            }
        }
        if (fault == Fault::UnplugAtUsers) {
            // The rest of the users still wait in the table's paced queue.
            QVERIFY(session.overmind()->userModel()->users().size() > 3);
            auto *once = new QObject(&device);
            connect(&device, &SimCommunicator::commandReceived, once,
                    [&session, &device, once](const QByteArray &command) {
                        if (quint8(command.at(0)) != _MenuConfigWriteUser ||
                            device.commandsOf(_MenuConfigWriteUser).size() < 2)
                            return;
                        once->deleteLater();
                        QMetaObject::invokeMethod(
                            &device, [&session] { session.sim.unplug(); }, Qt::QueuedConnection);
                    });
        }
        device.clearCommands();
        const int receivedBefore = session.sim.device().receivedMessages().size();
        QSignalSpy loginSuccess(session.overmind()->loginWidget(), &LoginWidget::loginSuccess);

        // What the device took before the program knew of the lock.
        int lockedFrom = 0;
        if (locks) {
            // Ctrl+L: the window checks the partitions, then the file is picked.
            session.ui()->actionLoadSettings->trigger();
            FileChooser::clearHandler();
            if (fault == Fault::LockedWriting) {
                QTRY_VERIFY_WITH_TIMEOUT(session.blockWrites() > 0, DeviceTimeout);
                lock();
                QVERIFY(session.overmind()->isConfigWriteRunning());
                // Handed to the link before the program knew, it still goes.
                QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->hidInterface()->isWriterIdle(),
                                         DeviceTimeout);
                // The device's handler takes what the link delivered a moment later.
                lockedFrom = session.sim.device().receivedMessages().size() - receivedBefore;
                QTRY_VERIFY_WITH_TIMEOUT(device.commands().size() >= lockedFrom, DeviceTimeout);
            }
            if (fault == Fault::LockedAtUsers || fault == Fault::LockedMidUsers ||
                fault == Fault::LockedBeforeKeys) {
                QTRY_COMPARE_WITH_TIMEOUT(first->mainState(), locked, DeviceTimeout);
                QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->hidInterface()->isWriterIdle(),
                                         DeviceTimeout);
                lockedFrom = session.sim.device().receivedMessages().size() - receivedBefore;
                QTRY_VERIFY_WITH_TIMEOUT(device.commands().size() >= lockedFrom, DeviceTimeout);
            }
            QCOMPARE(first->mainState(), locked);
        } else {
            session.overmind()->onLoadSettings(session.file);
        }
        if (fault == Fault::Unplug)
            session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);
        // Nothing the write-in queued goes on after it.
        QVERIFY(!session.overmind()->userModel() ||
                !session.overmind()->userModel()->isWritingAll());
        ConfigWriteTimes::drainLimitMs = savedDrain;
        ConfigWriteTimes::secondPassMs = savedSecondPass;
        device.unscript(_SendRequestExtendLogout);
        device.unscript(_UsbLogin);
        const bool unplugged = fault == Fault::Unplug || fault == Fault::UnplugAtUsers;
        const bool sessionLost =
            unplugged || fault == Fault::ReloginRefused || fault == Fault::ReloginSilent;
        if (!sessionLost)
            QVERIFY(session.settle());

        // One message, naming what failed.
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        const QString text = shown.first().text;
        switch (fault) {
        case Fault::Refusal:
        case Fault::RefusedUser:
        case Fault::RefusedDevice:
            QVERIFY2(text.startsWith(summaryHead()), qPrintable(text));
            QVERIFY2(text.contains(PendingWrites::describe(refusedWrites.value(fault))),
                     qPrintable(text));
            break;
        case Fault::Gate:
            QCOMPARE(text, gateText());
            QCOMPARE(session.blockWrites(), 0);
            break;
        case Fault::LockedWriting:
        case Fault::LockedAtUsers:
        case Fault::LockedMidUsers:
        case Fault::LockedBeforeKeys: {
            // The device holds part of the file: told so, with the lock, naming what it lacks.
            QVERIFY2(text.startsWith(overmindText("The configuration was loaded only in part: the "
                                                  "writing stopped when partitions were locked "
                                                  "at the device. The device was not "
                                                  "restarted.\n\n%1\n\n%2")
                                         .section("%1", 0, 0)),
                     qPrintable(text));
            QVERIFY2(text.contains(session.overmind()->lockRefusal()), qPrintable(text));
            const QStringList untold = leftOutUntold(session, text);
            QVERIFY2(untold.isEmpty(), qPrintable(untold.join(", ") + " untold in: " + text));
            const QStringList afterLock =
                changesIn(session.sim.device().receivedMessages().mid(receivedBefore + lockedFrom));
            QVERIFY2(afterLock.isEmpty(), qPrintable(afterLock.join(' ')));
            break;
        }
        case Fault::LockedPicking:
        case Fault::LockedSixPicking:
        case Fault::LockedChoosing:
        case Fault::TakenAlarm:
        case Fault::TakenFire:
        case Fault::TakenManualFire:
            QVERIFY2(text.startsWith(overmindText("The configuration cannot be loaded while "
                                                  "partitions are locked: %1. Unlock them on "
                                                  "the Devices tab and load the configuration "
                                                  "again.")
                                         .section("%1", 0, 0)),
                     qPrintable(text));
            {
                const QStringList afterLock = changesIn(
                    session.sim.device().receivedMessages().mid(receivedBefore + lockedFrom));
                QVERIFY2(afterLock.isEmpty(), qPrintable(afterLock.join(' ')));
            }
            break;
        case Fault::Silence:
            QCOMPARE(text, overmindText("The device did not take the configuration. It was not "
                                        "restarted; check the settings after the next login."));
            break;
        case Fault::ReloginSilent:
            QVERIFY2(text.startsWith(overmindText("The device did not take the configuration. It "
                                                  "was not restarted; check the settings after "
                                                  "the next login.")),
                     qPrintable(text));
            QVERIFY(!session.overmind()->isLoggedIn());
            break;
        case Fault::Unplug:
        case Fault::UnplugAtUsers:
            QCOMPARE(text, overmindText("The device was disconnected while the configuration "
                                        "was being written. Connect it again, log in and check "
                                        "the settings."));
            break;
        case Fault::ReloginRefused:
            // The blocks refused after the write-in ended open no box of their own.
            QVERIFY2(text.startsWith(reloginFailedHead()), qPrintable(text));
            QVERIFY(device.isSessionEnded());
            break;
        default: {
            // Every block the ended session refused is named; the rest went through after
            // one login as the same user.
            QVERIFY2(text.startsWith(summaryHead()), qPrintable(text));
            const QStringList lines = text.mid(summaryHead().size()).split('\n');
            QVERIFY(!lines.isEmpty());
            QCOMPARE(device.commandsOf(_UsbLogin).size(), 1);
            QVERIFY(!device.isSessionEnded());
            break;
        }
        }
        // Nothing called a success: no restart.
        QCOMPARE(device.reboots(), 0);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
        // The window is closable and shows the truth.
        QVERIFY(!session.overmind()->waitForm() || !session.overmind()->waitForm()->isVisible());
        QVERIFY(!session.overmind()->loginWidget()->isVisible() || sessionLost);
        QCOMPARE(loginSuccess.count(), 0);
        if (!sessionLost) {
            QVERIFY(session.overmind()->isLoggedIn());
            QVERIFY(session.ui()->twMain->isEnabled());
            QVERIFY(session.window()->windowTitle() !=
                    QCoreApplication::translate("MainWindow", "The device not connected!"));
        }
        // The remembered credentials are as the user left them.
        QCOMPARE(Session::credentials(), session.remembered);
        // A user or radio device the write-in deleted and could not write again is no longer
        // listed.
        if (!sessionLost)
            QCOMPARE(listedNotHeld(session), QStringList());

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (unplugged)
            session.sim.plug();
        if (sessionLost) {
            // The window offers the next login.
            QTRY_VERIFY_WITH_TIMEOUT(session.ui()->actionConnect->isEnabled(), DeviceTimeout);
            session.ui()->actionConnect->trigger();
            QVERIFY(session.logIn());
            // The next session gets no user the ended write-in held.
            QVERIFY(session.settle());
            QCOMPARE(device.commandsOf(_MenuConfigWriteUser).size(), 0);
        }
        if (locks) {
            session.boxes.reply = [](const ModalAnswerer::Request &request) {
                return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
            };
            partitions->pushStatus(1, openState);
            QTRY_COMPARE_WITH_TIMEOUT(first->mainState(), openState, DeviceTimeout);
        }
        QVERIFY(session.writeIn());
        if (fault == Fault::Gate) {
            // Each attempt gets its explanation.
            QCOMPARE(messages(session.boxes).size(), 1);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QCOMPARE(session.blockWrites(), 0);
            return;
        }
        QCOMPARE(messages(session.boxes).size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(device.reboots(), 1, DeviceTimeout);
    }

    void factoryReset(Fault fault)
    {
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigResetSettings, CaseOpen);
        device.clearCommands();
        // The action a user without edit rights cannot reach; the window reached anyway is
        // answered by the gate.
        QCOMPARE(session.ui()->actionResetToDefault->isEnabled(), fault != Fault::Gate);
        session.overmind()->showFactoryResetWidget();
        FactoryResetWidget *window = session.resetWindow();
        QVERIFY(window);
        const int savedLimit = Intervals::factoryResetLimitMs;
        if (fault == Fault::Silence || fault == Fault::Unplug)
            Intervals::factoryResetLimitMs = 1000;
        QTest::mouseClick(window->findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        Intervals::factoryResetLimitMs = savedLimit;
        if (fault == Fault::Unplug) {
            // Unplugged once the reset is out, as a device that restarts and stays away.
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigResetSettings).size(), 1,
                                      DeviceTimeout);
            session.sim.unplug();
        }

        QTRY_VERIFY_WITH_TIMEOUT(!window->isRunning(), DeviceTimeout);
        QString reason = fault == Fault::Gate
                             ? gateText()
                             : Protocol::firmwareUpdateErrorString(e_m_err(CaseOpen));
        if (fault == Fault::Silence || fault == Fault::Unplug)
            reason = QCoreApplication::translate(
                "FactoryResetWidget", "The device did not come back after the factory reset. "
                                      "Check the device, connect it again and log in.");
        QCOMPARE(window->findChild<QLabel *>("label")->text(), reason);
        QTRY_COMPARE(messages(session.boxes).size(), 1);
        QVERIFY(messages(session.boxes).first().text.contains(reason));
        QCOMPARE(device.commandsOf(_MenuConfigResetSettings).size(), fault == Fault::Gate ? 0 : 1);
        QVERIFY(!window->findChild<QPushButton *>("pbCancel")->isHidden());
        QVERIFY(window->close());
        // Nothing was reset: the remembered credentials stay, also when the login dialog
        // comes back.
        session.overmind()->hideFactoryResetWidget();
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works: for the user who may edit the reset goes out and the window
        // waits for the device; the other user is told again.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            device.clearCommands();
        }
        const int resetsBefore = device.commandsOf(_MenuConfigResetSettings).size();
        session.overmind()->showFactoryResetWidget();
        QTest::mouseClick(window->findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        if (fault == Fault::Gate) {
            QTRY_VERIFY_WITH_TIMEOUT(!window->isRunning(), DeviceTimeout);
            QTRY_COMPARE(messages(session.boxes).size(), 1);
            QVERIFY(window->close());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigResetSettings).size(),
                                      resetsBefore + 1, DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(window->isRunning());
            QCOMPARE(messages(session.boxes).size(), 0);
        }
        delete window;
    }

    // The window opened in a session that then ended: it goes with the session, and a Confirm
    // already on its way sends nothing, says so and leaves the remembered login alone.
    void factoryResetAfterSessionEnd(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        session.ui()->actionResetToDefault->trigger();
        FactoryResetWidget *window = session.resetWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        if (fault == Fault::Disconnected) {
            session.ui()->actionDisconnect->trigger();
        } else {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->hasDevices(), DeviceTimeout);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), DeviceTimeout);
        QVERIFY(!session.overmind()->isLoggedIn());
        device.clearCommands();
        session.boxes.seen.clear();
        window->findChild<QPushButton *>("pbConfirm")->click();

        const QString reason = QCoreApplication::translate(
            "WriteGate", fault == Fault::Disconnected
                             ? "No session with the communicator is open: log in first. Nothing "
                               "was sent to the device."
                             : "The link to the communicator is lost. Nothing was sent to the "
                               "device.");
        QVERIFY(!window->isRunning());
        QCOMPARE(window->findChild<QLabel *>("label")->text(), reason);
        QTRY_COMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).first().text, reason);
        QVERIFY(!window->findChild<QPushButton *>("pbCancel")->isHidden());
        QVERIFY(window->close());
        if (fault == Fault::Disconnected)
            session.ui()->actionConnect->trigger();
        else
            session.sim.plug();
        QVERIFY(session.waitForLoginDialog());
        QCOMPARE(device.commandsOf(_MenuConfigResetSettings).size(), 0);
        QCOMPARE(Session::credentials(), session.remembered);

        // The next session's reset goes out and the window waits for the device.
        QVERIFY(session.logIn());
        session.boxes.seen.clear();
        session.ui()->actionResetToDefault->trigger();
        QCOMPARE(session.resetWindow(), window);
        QTest::mouseClick(window->findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigResetSettings).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(window->isRunning());
        QCOMPARE(messages(session.boxes).size(), 0);
        delete window;
    }

    // The main device's firmware: a refused erase writes nothing, leaves the page idle and
    // says so; the next upload goes through. (A user without edit rights has no Update: the
    // part cannot be ticked and the button stays disabled; the erase the gate keeps back is
    // answered at the protocol.)
    void firmwareUpload(Fault fault)
    {
        if (isFirmwareMessageLost(fault))
            return firmwareMessageLost(Road::FirmwareUpload, fault);
        if (fault == Fault::RestartAsked)
            return restartMidUpload();
        if (fault == Fault::LockedErasing || fault == Fault::LockedImage)
            return coreUnderTheLock(fault);
        if (fault != Fault::Refusal)
            return fault == Fault::Silence || fault == Fault::Unplug ? firmwareUploadCut(fault)
                                                                     : coreNotInstalled(fault);
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        firmware.setEraseCode(26);
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();

        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                  OnlineUpdateWidget::tr("Flash erase failed"), DeviceTimeout);
        QVERIFY(session.updateIdle());
        QVERIFY(firmware.written(0).isEmpty());
        QCOMPARE(firmware.installs(4), 0);
        QCOMPARE(messages(session.boxes).size(), 0);

        // The next road works.
        firmware.setEraseCode(0);
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(4), 1);
    }

    static bool isFirmwareMessageLost(Fault fault)
    {
        return fault == Fault::FailedWrite || fault == Fault::NoAcknowledgement ||
               fault == Fault::EraseLost || fault == Fault::InstallLost;
    }

    // A firmware message the link loses (the erase, a report of the image, the install) is a
    // failed write: the road ends at once with the words of any write not delivered, nothing
    // is installed, the part or device is not shown done, and the next update works.
    void firmwareMessageLost(Road road, Fault fault)
    {
        const bool radio = road == Road::RadioUpdate;
        Session session(true, radio);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        const quint8 operation = fault == Fault::EraseLost     ? quint8(_FwEraseFlash)
                                 : fault == Fault::InstallLost ? quint8(_FwUpdate)
                                                               : quint8(_FwWrite);
        session.openFirmware();
        if (radio)
            session.radioRow(0)->setCheckState(Qt::Checked);
        else
            session.tickCore();
        session.sim.device().faultNextMessageOf(operation, linkFaultOf(fault),
                                                operation == _FwWrite ? 2 : 0);
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();

        const QString told = Protocol::firmwareUpdateErrorString(Protocol::linkLost);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(session.updateStatus(), told);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, told);
        QVERIFY(!session.ui()
                     ->journalWidget->findChild<QPushButton *>("pbReadAll")
                     ->testAttribute(Qt::WA_ForceDisabled));
        if (radio) {
            QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 0);
            QVERIFY(session.radioRow(3)->text() !=
                    OnlineUpdateWidget::tr("Update completed successfully"));
            if (UpdateManager *manager = session.updatePage()->updateManager())
                QVERIFY(manager->isIdle());
        } else {
            QCOMPARE(firmware.installs(4), 0);
            QVERIFY(session.coreColor() != OnlineUpdateWidget::SucceededColor);
        }

        // The next road works.
        session.boxes.seen.clear();
        session.openFirmware();
        if (radio) {
            session.updatePage()->onDeselectAll();
            QTRY_VERIFY_WITH_TIMEOUT(session.radioRow(0)->isEnabled(), DeviceTimeout);
            session.radioRow(0)->setCheckState(Qt::Checked);
        } else {
            session.tickCore();
        }
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        if (radio)
            QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        else
            QCOMPARE(firmware.installs(4), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The settings lock (a partition armed) comes while the core's update runs: the command
    // of the road that follows is kept back as it leaves, nothing is installed, and the page
    // ends idle with the lock's words, greyed. Until then Stop stays at hand. Unlocked, the
    // next update works.
    void coreUnderTheLock(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        Overmind *overmind = session.overmind();
        OnlineUpdateWidget *page = session.updatePage();
        auto *stop = page->findChild<QPushButton *>("pbStop");
        bool stoppable = false;
        QObject::connect(overmind, &Overmind::lockSettingsChanged, page, [&] {
            if (!overmind->isSettingsUnlocked())
                stoppable = page->isEnabled() && !stop->isHidden();
        });
        if (fault == Fault::LockedImage)
            QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                             [overmind](const QByteArray &command) {
                                 if (quint8(command.at(0)) == _FwWrite &&
                                     overmind->isSettingsUnlocked())
                                     overmind->setSettingsLocked(true);
                             });
        session.openFirmware();
        session.tickCore();
        page->findChild<QPushButton *>("pbUpdate")->click();
        if (fault == Fault::LockedErasing)
            overmind->setSettingsLocked(true);

        QTRY_VERIFY_WITH_TIMEOUT(!overmind->isSettingsUnlocked(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(firmware.written(0).isEmpty(), fault == Fault::LockedErasing);
        QCOMPARE(firmware.installs(4), 0);
        QVERIFY(stoppable);
        QCOMPARE(session.updateStatus(),
                 OnlineUpdateWidget::tr(
                     "Changing settings is only available when all sections are untaken"));
        QVERIFY(!page->isEnabled());
        QVERIFY(!session.ui()
                     ->journalWidget->findChild<QPushButton *>("pbReadAll")
                     ->testAttribute(Qt::WA_ForceDisabled));
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, WriteGate::settingsRefusal());
        QObject::disconnect(&device, &SimCommunicator::commandReceived, &device, nullptr);

        // Unlocked, the next update works.
        overmind->setSettingsLocked(false);
        QVERIFY(page->isEnabled());
        session.openFirmware();
        session.tickCore();
        page->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(4), 1);
    }

    // An erase the device leaves unanswered ends as failed within its limit; an upload cut
    // off by an unplug leaves the page idle. Nothing is installed, and the next upload goes
    // through.
    void firmwareUploadCut(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        if (fault == Fault::Silence)
            device.script(_FwEraseFlash, {});
        else
            QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                             [&session](const QByteArray &command) {
                                 if (quint8(command.at(0)) == _FwWrite &&
                                     session.sim.device().isPlugged())
                                     session.sim.unplug();
                             });
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();

        if (fault == Fault::Silence)
            QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                      OnlineUpdateWidget::tr("Flash erase failed"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QCOMPARE(firmware.installs(4), 0);
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials(), session.remembered);
        device.unscript(_FwEraseFlash);
        QObject::disconnect(&device, &SimCommunicator::commandReceived, &device, nullptr);

        // The next road works.
        if (fault == Fault::Unplug) {
            QVERIFY(!session.overmind()->isLoggedIn());
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
        }
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(4), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The core image refused (also while a stopped radio device's version is still checked),
    // its install refused, reported failed, or never answered and stopped: nothing is installed,
    // the page and the Core row say how the road ended, and the next update marks the row as done.
    void coreNotInstalled(Fault fault)
    {
        const bool inCheck = fault == Fault::RefusedInCheck || fault == Fault::RefusedBusyInCheck;
        Session session(true, inCheck);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        if (inCheck) {
            stopRadioInCheck(session);
            device.clearCommands();
        }
        if (QTest::currentTestFailed())
            return;
        const bool imageRefused =
            fault == Fault::WriteRefused || fault == Fault::WriteRefusedBusy || inCheck;
        const bool busy = fault == Fault::WriteRefusedBusy || fault == Fault::InstallRefusedBusy ||
                          fault == Fault::RefusedBusyInCheck;
        const quint16 code = busy                             ? 31
                             : fault == Fault::RefusedInCheck ? SimCommunicator::ErrParameter
                             : imageRefused                   ? 26
                                                              : 34;
        if (imageRefused)
            device.failNext(_FwWrite, code);
        else if (fault == Fault::InstallRefused || busy)
            device.failNext(_FwUpdate, code);
        else if (fault == Fault::InstallFailed)
            firmware.setInstallFails(true);
        else
            device.silence(_FwUpdate);
        if (!inCheck)
            session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        if (fault == Fault::InstallUnanswered) {
            QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                      OnlineUpdateWidget::tr("Please wait. Updating core."),
                                      DeviceTimeout);
            session.updatePage()->findChild<QPushButton *>("pbStop")->click();
        }

        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        // The stopped device's check ends too, and does not speak for the Core's road.
        QTRY_VERIFY_WITH_TIMEOUT(session.updatePage()->updateManager()->isIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        const QString told =
            fault == Fault::InstallUnanswered ? OnlineUpdateWidget::tr("Updating interrupted")
            : fault == Fault::InstallFailed   ? OnlineUpdateWidget::tr("Update failed")
                                              : Protocol::firmwareUpdateErrorString(code) +
                                                  OnlineUpdateWidget::tr(" Code: %1").arg(code);
        QCOMPARE(session.updateStatus(), told);
        // An image the device refused is not followed by its install.
        if (imageRefused)
            QVERIFY(device.commandsOf(_FwUpdate).isEmpty());
        // The simulated device counts the install it then reports failed.
        const int tried = fault == Fault::InstallFailed ? 1 : 0;
        QCOMPARE(firmware.installs(4), tried);
        QCOMPARE(session.coreColor(), OnlineUpdateWidget::FailedColor);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        // The link itself tells an image refusal that is not one of the quiet ones.
        const bool loud = fault == Fault::RefusedInCheck;
        QCOMPARE(shown.size(), fault == Fault::InstallFailed || loud ? 1 : 0);
        if (!shown.isEmpty())
            QCOMPARE(shown.first().text, loud ? Protocol::firmwareUpdateErrorString(code) : told);
        device.unsilence(_FwUpdate);
        firmware.setInstallFails(false);

        // The next road works, and the Core row ends as updated.
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(4), tried + 1);
        QTRY_COMPARE_WITH_TIMEOUT(session.coreColor(), OnlineUpdateWidget::SucceededColor,
                                  DeviceTimeout);
    }

    // A radio device's update stopped once its end is reported, while its version is checked:
    // the page is idle again while the check still runs.
    void stopRadioInCheck(Session &session)
    {
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        auto *log = session.updatePage()->findChild<QTextEdit *>("teNotify");
        QTRY_VERIFY_WITH_TIMEOUT(
            log->toPlainText().contains(UpdateManager::tr("Checking device status ")),
            DeviceTimeout);
        session.updatePage()->findChild<QPushButton *>("pbStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(!session.updatePage()->updateManager()->isIdle());
    }

    // Restart asked while the core is being erased: the update runs from its first step, so
    // the user is asked; "No" sends no reboot, "Yes" stops the update before the reboot.
    void restartMidUpload()
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        device.silence(_FwEraseFlash);
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_FwEraseFlash).isEmpty(), DeviceTimeout);
        device.clearCommands();
        int answer = QMessageBox::No;
        session.boxes.reply = [&answer](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : answer;
        };
        QVERIFY(session.ui()->actionRestart->isEnabled());
        session.ui()->actionRestart->trigger();
        QVERIFY(session.settle());
        QCOMPARE(session.boxes.count(QStringLiteral("question")), 1);
        QVERIFY(device.commandsOf(_UsbReboot).isEmpty());
        QVERIFY(!session.updateIdle());

        answer = QMessageBox::Yes;
        session.ui()->actionRestart->trigger();
        QCOMPARE(session.boxes.count(QStringLiteral("question")), 2);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QCOMPARE(session.updateStatus(), OnlineUpdateWidget::tr("Updating interrupted"));
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbReboot).isEmpty(), DeviceTimeout);
        device.unsilence(_FwEraseFlash);
    }

    // The web part's install refused, or taken without a word and reported on only after the
    // device has answered what followed it: the device's word on the install ends the road,
    // the page and the Web row say how, and the next web update ends as done with the row
    // marked so.
    void webUpdate(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        DmiaWriter web;
        web.deviceType = 59;
        web.hardwareVersion = SimFirmware::Hardware;
        web.firmwareVersion = 0x0102;
        web.blocks = DmiaWriter::image(0x0, 2 * 1024, 64, 4);
        const QString file = DmiaWriter::write(session.dir.filePath("web.dmia"), {web.container()});
        auto update = [&session, &file] {
            FileChooser::setHandler(
                [file](const FileChooser::Request &) { return QStringList{file}; });
            session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
            FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
            QStandardItem *check = session.partItem(OnlineUpdateWidget::tr("Web"), 0);
            QVERIFY(check && check->isEnabled());
            check->setCheckState(Qt::Checked);
            session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        };
        auto webColor = [&session] {
            return session.partItem(OnlineUpdateWidget::tr("Web"), 1)->background().color();
        };
        auto webVersion = [&session] {
            return session.partItem(OnlineUpdateWidget::tr("Web"), 2)->text();
        };
        const QString oldVersion = webVersion();
        if (fault == Fault::InstallRefused) {
            session.device().failNext(_FwUpdate, 28);
        } else {
            firmware.setInstallTakesTime(true);
            firmware.setInstallFails(fault == Fault::InstallFailedLate);
        }
        update();

        if (fault != Fault::InstallRefused) {
            QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(0x16), 1, DeviceTimeout);
            // Taken without a word: the web step ends, and the device reports a while later.
            QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
            QVERIFY(session.settle());
            firmware.finishInstall();
        }
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        switch (fault) {
        case Fault::InstallFailedLate:
            QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                      OnlineUpdateWidget::tr("Update failed"), DeviceTimeout);
            QTRY_COMPARE(messages(session.boxes).size(), 1);
            QCOMPARE(messages(session.boxes).first().text, OnlineUpdateWidget::tr("Update failed"));
            QCOMPARE(webColor(), OnlineUpdateWidget::FailedColor);
            QCOMPARE(webVersion(), oldVersion);
            break;
        case Fault::InstallDoneLate:
            QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                      OnlineUpdateWidget::tr("Firmware updated."), DeviceTimeout);
            QCOMPARE(shown.size(), 0);
            // The versions are read again once the install is done, and the row marked.
            QTRY_VERIFY_WITH_TIMEOUT(webVersion().startsWith(QStringLiteral("1.02")),
                                     DeviceTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(webColor(), OnlineUpdateWidget::SucceededColor,
                                      DeviceTimeout);
            break;
        default:
            QCOMPARE(session.updateStatus(), Protocol::firmwareUpdateErrorString(28) +
                                                 OnlineUpdateWidget::tr(" Code: %1").arg(28));
            QCOMPARE(firmware.installs(0x16), 0);
            QCOMPARE(webColor(), OnlineUpdateWidget::FailedColor);
            QCOMPARE(shown.size(), 0);
            break;
        }

        // The next road works.
        firmware.setInstallTakesTime(false);
        firmware.setInstallFails(false);
        const int installs = firmware.installs(0x16);
        session.boxes.seen.clear();
        update();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(0x16), installs + 1);
        QTRY_COMPARE_WITH_TIMEOUT(webColor(), OnlineUpdateWidget::SucceededColor, DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // Web and Core ticked; the web install is taken without a word, its step ends and the Core
    // follows; the device's word on the web install comes while the Core image goes out, or
    // while the Core's flash erase is not yet answered. It decides the Web row alone: the Core
    // is installed and its row ends as done, and the road ends saying how the web install went.
    void webReportDuringCore(Fault fault)
    {
        const bool webFails =
            fault == Fault::InstallFailedDuringNext || fault == Fault::InstallFailedDuringErase;
        const bool duringErase =
            fault == Fault::InstallFailedDuringErase || fault == Fault::InstallDoneDuringErase;
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        DmiaWriter web;
        web.deviceType = 59;
        web.hardwareVersion = SimFirmware::Hardware;
        web.firmwareVersion = 0x0102;
        web.blocks = DmiaWriter::image(0x0, 2 * 1024, 64, 4);
        const QStringList files = {
            DmiaWriter::write(session.dir.filePath("web.dmia"), {web.container()}),
            SimFirmware::writeFittingContainers(session.dir.filePath("firmware")).at(0)};
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        const auto color = [&session](const char *part) {
            return session.partItem(OnlineUpdateWidget::tr(part), 1)->background().color();
        };
        for (const char *part : {"Web", "Core"}) {
            QStandardItem *check = session.partItem(OnlineUpdateWidget::tr(part), 0);
            QVERIFY(check && check->isEnabled());
            check->setCheckState(Qt::Checked);
        }
        firmware.setInstallTakesTime(true);
        firmware.setInstallFails(webFails);
        if (duringErase)
            device.silence(_FwEraseFlash);
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();

        QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(0x16), 1, DeviceTimeout);
        if (duringErase) {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_FwEraseFlash).size(), 1, DeviceTimeout);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(firmware.erases(0), 1, DeviceTimeout);
        }
        firmware.setInstallTakesTime(false);
        // The keep-alive answers held back: the Core image is sent and waits for the device's
        // word on it when the web install's report comes.
        if (!duringErase) {
            device.silence(_SendRequestExtendLogout);
            QTRY_VERIFY_WITH_TIMEOUT(!firmware.written(0).isEmpty(), DeviceTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(color("Core"), OnlineUpdateWidget::InProgressColor,
                                      DeviceTimeout);
        }
        device.clearCommands();
        firmware.finishInstall();
        firmware.setInstallFails(false);
        // The keep-alives still answered: the report has been taken when one is.
        if (duringErase)
            QVERIFY(session.settle());
        if (webFails)
            QTRY_COMPARE_WITH_TIMEOUT(color("Web"), OnlineUpdateWidget::FailedColor, DeviceTimeout);
        else // the versions are read again on the report
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigReadFwHeader).isEmpty(),
                                     DeviceTimeout);
        QVERIFY(!session.updateIdle());
        QCOMPARE(firmware.installs(4), 0);
        if (duringErase) {
            // The Core's road waits for its erase still: nothing of it went again, and the page
            // does not say the firmware is updated.
            QVERIFY(session.updateStatus() != OnlineUpdateWidget::tr("Firmware updated."));
            QCOMPARE(device.commandsOf(_FwEraseFlash).size(), 0);
            QCOMPARE(device.commandsOf(_FwWrite).size(), 0);
            device.unsilence(_FwEraseFlash);
            device.send(SimCommunicator::message(_FwEraseFlash, 0, QByteArray(2, '\0')));
        } else {
            QCOMPARE(color("Core"), OnlineUpdateWidget::InProgressColor);
            device.unsilence(_SendRequestExtendLogout);
        }

        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(firmware.installs(4), 1);
        QTRY_COMPARE_WITH_TIMEOUT(color("Core"), OnlineUpdateWidget::SucceededColor, DeviceTimeout);
        const QString told = webFails ? OnlineUpdateWidget::tr("Update failed")
                                      : OnlineUpdateWidget::tr("Update complete");
        QCOMPARE(session.updateStatus(), told);
        QCOMPARE(messages(session.boxes).size(), webFails ? 1 : 0);
        if (webFails)
            QCOMPARE(messages(session.boxes).first().text, told);
        QTRY_COMPARE_WITH_TIMEOUT(color("Web"),
                                  webFails ? OnlineUpdateWidget::FailedColor
                                           : OnlineUpdateWidget::SucceededColor,
                                  DeviceTimeout);
    }

    // Web and Core ticked; the web install is taken and the device never reports on it, so the
    // web step goes on without a word. The Core's install is reported at once: that report is
    // the Core's, and the road ends with it.
    void coreReportAfterUnreportedWeb(Fault fault)
    {
        const bool coreFails = fault == Fault::UnreportedThenNextFailed;
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        DmiaWriter web;
        web.deviceType = 59;
        web.hardwareVersion = SimFirmware::Hardware;
        web.firmwareVersion = 0x0102;
        web.blocks = DmiaWriter::image(0x0, 2 * 1024, 64, 4);
        const QStringList files = {
            DmiaWriter::write(session.dir.filePath("web.dmia"), {web.container()}),
            SimFirmware::writeFittingContainers(session.dir.filePath("firmware")).at(0)};
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        const auto color = [&session](const char *part) {
            return session.partItem(OnlineUpdateWidget::tr(part), 1)->background().color();
        };
        for (const char *part : {"Web", "Core"}) {
            QStandardItem *check = session.partItem(OnlineUpdateWidget::tr(part), 0);
            QVERIFY(check && check->isEnabled());
            check->setCheckState(Qt::Checked);
        }
        firmware.setInstallTakesTime(true);
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(0x16), 1, DeviceTimeout);
        firmware.setInstallTakesTime(false);
        firmware.setInstallFails(coreFails);

        QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(4), 1, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QTRY_COMPARE_WITH_TIMEOUT(color("Core"),
                                  coreFails ? OnlineUpdateWidget::FailedColor
                                            : OnlineUpdateWidget::SucceededColor,
                                  DeviceTimeout);
        QVERIFY(color("Web") != OnlineUpdateWidget::InProgressColor);
        if (coreFails) {
            QCOMPARE(session.updateStatus(), OnlineUpdateWidget::tr("Update failed"));
            QCOMPARE(messages(session.boxes).size(), 1);
        } else {
            QCOMPARE(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"));
            QCOMPARE(messages(session.boxes).size(), 0);
        }
        firmware.setInstallFails(false);
    }

    // The web part updated alone ends before the device reports on its install; the user then
    // updates the Core, and the device's word on the web install comes while the Core image
    // goes out. It is no report of the Core: the Core road goes on until the Core is installed.
    void webReportDuringNextRoadsCore()
    {
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        DmiaWriter web;
        web.deviceType = 59;
        web.hardwareVersion = SimFirmware::Hardware;
        web.firmwareVersion = 0x0102;
        web.blocks = DmiaWriter::image(0x0, 2 * 1024, 64, 4);
        const QStringList files = {
            DmiaWriter::write(session.dir.filePath("web.dmia"), {web.container()}),
            SimFirmware::writeFittingContainers(session.dir.filePath("firmware")).at(0)};
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        const auto color = [&session](const char *part) {
            return session.partItem(OnlineUpdateWidget::tr(part), 1)->background().color();
        };
        const auto tickOnly = [&session](const char *ticked) {
            for (const char *part : {"Web", "Core"}) {
                QStandardItem *check = session.partItem(OnlineUpdateWidget::tr(part), 0);
                if (check && check->isEnabled())
                    check->setCheckState(qstrcmp(part, ticked) == 0 ? Qt::Checked : Qt::Unchecked);
            }
        };
        tickOnly("Web");
        firmware.setInstallTakesTime(true);
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(0x16), 1, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        firmware.setInstallTakesTime(false);

        tickOnly("Core");
        QStandardItem *coreCheck = session.partItem(OnlineUpdateWidget::tr("Core"), 0);
        QVERIFY(coreCheck->isEnabled() && coreCheck->checkState() == Qt::Checked);
        auto *update = session.updatePage()->findChild<QPushButton *>("pbUpdate");
        QTRY_VERIFY(update->isEnabled());
        update->click();
        QTRY_COMPARE_WITH_TIMEOUT(firmware.erases(0), 1, DeviceTimeout);
        // The keep-alive answers held back: the Core image waits for the device's word on it.
        device.silence(_SendRequestExtendLogout);
        QTRY_VERIFY_WITH_TIMEOUT(!firmware.written(0).isEmpty(), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(color("Core"), OnlineUpdateWidget::InProgressColor,
                                  DeviceTimeout);
        firmware.finishInstall();
        QVERIFY(session.settle());
        QVERIFY(!session.updateIdle());
        QCOMPARE(color("Core"), OnlineUpdateWidget::InProgressColor);
        QCOMPARE(firmware.installs(4), 0);
        device.unsilence(_SendRequestExtendLogout);

        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(firmware.installs(4), 1);
        QTRY_COMPARE_WITH_TIMEOUT(color("Core"), OnlineUpdateWidget::SucceededColor, DeviceTimeout);
        QCOMPARE(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"));
    }

    // A file the user chose to export over; the old journal it holds.
    static QByteArray keptJournal(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The debug journal exported from a device that sends nothing, or whose request the link
    // lost: no journal is announced saved, no empty file is left and a file chosen to be
    // replaced keeps what it held; once the device answers, the export is saved.
    void debugExportSilent(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        if (fault == Fault::Silence)
            session.device().silence(_MenuDataReadDebugJournal);
        else
            session.sim.device().faultNextMessageOf(_MenuDataReadDebugJournal, linkFaultOf(fault),
                                                    0);
        const QString path = session.dir.filePath("debug.txt");
        const QByteArray old =
            fault == Fault::Silence ? QByteArray("last week's journal\r\n") : QByteArray();
        if (!old.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        auto exportJournal = [&session, &path] {
            FileChooser::setHandler(
                [path](const FileChooser::Request &) { return QStringList{path}; });
            session.ui()->actionReadDebugLog->trigger();
            FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        };
        exportJournal();
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(
            messages(session.boxes).last().text,
            MainWindow::tr("The device sent no debug journal entries: nothing was saved into %1")
                .arg(path));
        QCOMPARE(QFile::exists(path), !old.isEmpty());
        QCOMPARE(keptJournal(path), old);

        // The next road works.
        session.device().unsilence(_MenuDataReadDebugJournal);
        exportJournal();
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 2, DeviceTimeout);
        QCOMPARE(messages(session.boxes).last().text,
                 MainWindow::tr("Debug log saved into %1").arg(path));
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(!keptJournal(path).contains("last week"));
    }

    // An export whose entries come partly damaged saves every intact one and says how many came
    // damaged; one whose entries all come damaged says so and leaves the user's file as it was.
    void debugExportDamaged(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimJournal *journal = SimJournal::of(session.device());
        QVERIFY(journal);
        QList<QByteArray> sent = journal->debugEntries();
        QVERIFY(sent.size() > 3);
        const int held = sent.size();
        const int first = fault == Fault::ThirdEntryDamaged ? 2 : 0;
        const int damaged = fault == Fault::DamagedEntries ? held : 1;
        // The checksum's last byte is the entry's last.
        for (int i = first; i < first + damaged; ++i)
            sent[i][sent[i].size() - 1] = char(sent[i].at(sent[i].size() - 1) ^ 1);
        journal->setDebugEntries(sent);
        const QString path = session.dir.filePath("debug.txt");
        const QByteArray old("last week's journal\r\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        FileChooser::setHandler([path](const FileChooser::Request &) { return QStringList{path}; });
        session.ui()->actionReadDebugLog->trigger();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        const int saved = held - damaged;
        if (saved == 0) {
            QCOMPARE(messages(session.boxes).last().text,
                     MainWindow::tr("The debug journal could not be saved into %1: the device "
                                    "sent its entries damaged.")
                         .arg(path));
            QCOMPARE(keptJournal(path), old);
            return;
        }
        QCOMPARE(messages(session.boxes).last().text,
                 MainWindow::tr("Debug log saved into %1: entries saved: %2. Entries the device "
                                "sent damaged and not saved: %3.")
                     .arg(path)
                     .arg(saved)
                     .arg(damaged));
        QCOMPARE(keptJournal(path).count('\n'), saved);
        QVERIFY(!keptJournal(path).contains("last week"));
    }

    // An export the session's end cuts off is told once, leaves no empty file nor takes the
    // user's old one away, and takes nothing from the next session's read.
    void debugExportCut(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        session.device().silence(_MenuDataReadDebugJournal);
        const QString path = session.dir.filePath("debug.txt");
        // Unplugged, the export is cut over a file the user chose to replace: it stays.
        const QByteArray old =
            fault == Fault::Unplug ? QByteArray("last week's journal\r\n") : QByteArray();
        if (!old.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        FileChooser::setHandler([path](const FileChooser::Request &) { return QStringList{path}; });
        session.ui()->actionReadDebugLog->trigger();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        AssertLogView *view = session.ui()->assertLogView;
        QVERIFY(view->isExporting());
        if (fault == Fault::Unplug)
            session.sim.unplug();
        else
            session.ui()->actionDisconnect->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        QTRY_VERIFY(!messages(session.boxes).isEmpty());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).last().text,
                 MainWindow::tr("The link to the device ended during the debug journal export: "
                                "nothing was saved into %1")
                     .arg(path));
        QVERIFY(!view->isExporting());
        QCOMPARE(QFile::exists(path), !old.isEmpty());
        QCOMPARE(keptJournal(path), old);

        // The next session reads the journal to the screen only, and tells nothing of the file.
        session.device().unsilence(_MenuDataReadDebugJournal);
        if (fault == Fault::Unplug) {
            session.sim.plug();
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(session.ui()->actionConnect->isEnabled(), DeviceTimeout);
            session.ui()->actionConnect->trigger();
        }
        QVERIFY(session.logIn());
        auto *pane = view->findChild<QPlainTextEdit *>("ptLog");
        view->findChild<QPushButton *>("pbRead")->click();
        QTRY_VERIFY_WITH_TIMEOUT(pane->blockCount() > 3, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(QFile::exists(path), !old.isEmpty());
        QCOMPARE(keptJournal(path), old);
        QCOMPARE(messages(session.boxes).size(), 1);
    }

    // The debug page's pane once the journal was read to it, as every debug journal road
    // starts; null if the read never showed.
    static QPlainTextEdit *debugJournalRead(Session &session)
    {
        AssertLogView *view = session.ui()->assertLogView;
        auto *pane = view->findChild<QPlainTextEdit *>("ptLog");
        auto *read = view->findChild<QPushButton *>("pbRead");
        read->click();
        // The read is over once its button is on again.
        const bool shown = QTest::qWaitFor(
            [pane, read] { return pane->blockCount() > 3 && read->isEnabled(); }, DeviceTimeout);
        return shown && session.settle() ? pane : nullptr;
    }

    // A second press while the debug journal streams starts no second stream: the pane and
    // every file chosen hold each entry once, in the device's order, and each export's outcome
    // is told once.
    void debugPressedMidStream(Road road, Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimJournal *journal = SimJournal::of(device);
        QVERIFY(journal);
        const int held = journal->debugEntries().size();
        AssertLogView *view = session.ui()->assertLogView;
        auto *read = view->findChild<QPushButton *>("pbRead");
        auto *pane = view->findChild<QPlainTextEdit *>("ptLog");
        QStringList files;
        const auto press = [&session, &files, read](bool exporting, const QString &name) {
            if (!exporting)
                return read->click();
            const QString path = session.dir.filePath(name);
            files.append(path);
            FileChooser::setHandler(
                [path](const FileChooser::Request &) { return QStringList{path}; });
            session.ui()->actionReadDebugLog->trigger();
            FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        };
        device.clearCommands();
        press(road == Road::DebugExport, QStringLiteral("first.txt"));
        // The second press comes once the sixth entry is shown.
        bool pressed = false;
        QObject::connect(session.overmind()->protocol(), &Protocol::debugJournalEntry, view,
                         [&pressed, &press, fault](quint16 index) {
                             if (index != 5 || pressed)
                                 return;
                             pressed = true;
                             press(fault == Fault::ExportedMidStream, QStringLiteral("second.txt"));
                         });
        QTRY_VERIFY_WITH_TIMEOUT(pressed, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), files.size(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        const QStringList lines = pane->toPlainText().split('\n');
        QCOMPARE(lines.size(), held);
        for (int index = 0; index < held; ++index)
            QVERIFY2(lines.at(index).startsWith(QStringLiteral("%1. ").arg(index)),
                     qPrintable(lines.at(index)));
        QStringList told;
        for (const QString &path : qAsConst(files)) {
            QCOMPARE(keptJournal(path), (lines.join("\r\n") + "\r\n").toUtf8());
            told.append(MainWindow::tr("Debug log saved into %1").arg(path));
        }
        QStringList shown;
        for (const ModalAnswerer::Request &box : messages(session.boxes))
            shown.append(box.text);
        QCOMPARE(shown, told);
        QCOMPARE(device.commandsOf(_MenuDataReadDebugJournal).size(), 1);
    }

    // Erasing the debug journal refused: the pane keeps the entries and the refusal is told
    // once; erased, the pane empties.
    void debugEraseRefused()
    {
        Session session(true, true);
        QVERIFY(session.start());
        AssertLogView *view = session.ui()->assertLogView;
        QPlainTextEdit *pane = debugJournalRead(session);
        QVERIFY(pane);
        const QString shown = pane->toPlainText();
        session.device().failNext(_MenuDataClearDebugJournal, SimCommunicator::ErrParameter);
        view->findChild<QPushButton *>("pbErase")->click();
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(pane->toPlainText(), shown);

        // The next road works.
        view->findChild<QPushButton *>("pbErase")->click();
        QTRY_VERIFY_WITH_TIMEOUT(pane->toPlainText().isEmpty(), DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 1);
    }

    // The debug journal's read or erase left unanswered: the pane keeps the entries it showed
    // and the silence is told once; the next road works.
    void debugJournalUnanswered(bool erase)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        AssertLogView *view = session.ui()->assertLogView;
        QPushButton *button = view->findChild<QPushButton *>(erase ? "pbErase" : "pbRead");
        QPlainTextEdit *pane = debugJournalRead(session);
        QVERIFY(pane);
        const QString shown = pane->toPlainText();
        const quint8 operation = erase ? _MenuDataClearDebugJournal : _MenuDataReadDebugJournal;
        device.silence(operation);
        device.clearCommands();
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(device.commandsOf(operation).size(), 1);
        QCOMPARE(messages(session.boxes).first().text,
                 erase ? AssertLogView::tr("The device did not answer the erase of the debug "
                                           "journal: it is not known whether the journal was "
                                           "erased.")
                       : AssertLogView::tr("The device sent no debug journal entries."));
        QVERIFY(session.settle());
        QCOMPARE(pane->toPlainText(), shown);
        QCOMPARE(messages(session.boxes).size(), 1);

        // The next road works.
        device.unsilence(operation);
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(operation).size(), 2, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(pane->toPlainText(), erase ? QString() : shown);
        QCOMPARE(messages(session.boxes).size(), 1);
    }

    // The link loses every keep-alive sent behind "Read log": the read does not wait for ever.
    // The user is told once that the device did not answer, a few keep-alives went out, and the
    // button comes back; a single loss after that is asked again, and the read ends as usual.
    void debugReadBehindLostKeepAlives()
    {
        const int savedLimit = PendingWrites::answerLimitMs;
        PendingWrites::answerLimitMs = 2000;
        const auto restore =
            qScopeGuard([savedLimit] { PendingWrites::answerLimitMs = savedLimit; });
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        auto *read = session.ui()->assertLogView->findChild<QPushButton *>("pbRead");
        QPlainTextEdit *pane = debugJournalRead(session);
        QVERIFY(pane);
        device.clearCommands();
        KeepAlivesOnTheLink keepAlives(session, true);
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), DeviceTimeout);
        const int sent = keepAlives.count();
        QVERIFY2(sent <= 6, qPrintable(QString::number(sent)));
        int lost = keepAlives.lost();
        QVERIFY(lost >= 1);
        keepAlives.loseNext();
        QTRY_VERIFY_WITH_TIMEOUT(keepAlives.lost() > lost, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(toldKeepAliveUnanswered(messages(session.boxes)),
                 qPrintable(messages(session.boxes).first().text));

        // The keep-alive behind the next read lost once: it asks again, and the read ends.
        lost = keepAlives.lost();
        keepAlives.loseNext();
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataReadDebugJournal).size(), 2,
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled() && keepAlives.lost() > lost, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(pane->blockCount() > 3);
        QCOMPARE(messages(session.boxes).size(), 1);
    }

    // A refused read of the debug journal is told once with the device's reason, not as a
    // journal with no entry; the pane keeps what it showed and the next read works.
    void debugReadRefused(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        auto *read = session.ui()->assertLogView->findChild<QPushButton *>("pbRead");
        QPlainTextEdit *pane = debugJournalRead(session);
        QVERIFY(pane);
        const QString shown = pane->toPlainText();
        const quint16 code = fault == Fault::AccessDenied ? 77 : SimCommunicator::ErrParameter;
        device.failNext(_MenuDataReadDebugJournal, code);
        device.clearCommands();
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(messages(session.boxes).last().text,
                 AssertLogView::tr("The device refused to send the debug journal.\n%1")
                     .arg(Protocol::firmwareUpdateErrorString(code)));
        QVERIFY(session.settle());
        QCOMPARE(pane->toPlainText(), shown);

        pane->clear();
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataReadDebugJournal).size(), 2,
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(pane->toPlainText(), shown, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
    }

    // The device's debug journal emptied since the last read (another program erased it):
    // the read it answers with no entry empties the pane, with no message. A read whose
    // entries all come damaged takes none of them: the pane keeps what it showed and the
    // failed read is told once. One whose first entry alone comes damaged shows the rest and
    // tells how many were read and how many not. Entries the device holds intact show on the
    // next read.
    void debugReadAnswered(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        auto *read = session.ui()->assertLogView->findChild<QPushButton *>("pbRead");
        QPlainTextEdit *pane = debugJournalRead(session);
        QVERIFY(pane);
        const QString shown = pane->toPlainText();
        SimJournal *journal = SimJournal::of(device);
        QVERIFY(journal);
        const QList<QByteArray> held = journal->debugEntries();
        const bool firstOnly = fault == Fault::FirstEntryDamaged;
        const bool damaged = fault != Fault::EmptyAnswer;
        QList<QByteArray> sent;
        if (damaged) {
            sent = held;
            // The checksum's last byte is the entry's last.
            for (int i = 0; i < (firstOnly ? 1 : sent.size()); ++i)
                sent[i][sent[i].size() - 1] = char(sent[i].at(sent[i].size() - 1) ^ 1);
        }
        journal->setDebugEntries(sent);
        device.clearCommands();
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataReadDebugJournal).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), int(damaged), DeviceTimeout);
        QCOMPARE(pane->toPlainText(), firstOnly ? shown.section('\n', 1)
                                      : damaged ? shown
                                                : QString());
        if (firstOnly)
            QCOMPARE(messages(session.boxes).last().text,
                     AssertLogView::tr("Debug journal entries read: %1. Entries the device sent "
                                       "damaged and not shown: %2.")
                         .arg(held.size() - 1)
                         .arg(1));
        else if (damaged)
            QCOMPARE(messages(session.boxes).last().text,
                     AssertLogView::tr("The debug journal could not be read: the device sent "
                                       "its entries damaged."));

        journal->setDebugEntries(held);
        read->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataReadDebugJournal).size(), 2,
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(pane->toPlainText(), shown, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), int(damaged));
    }

    // A radio device that fails, keeps its version or falls silent leaves the queue as
    // failed, is not started again, and the next update works.
    void radioUpdate(Fault fault)
    {
        if (isFirmwareMessageLost(fault))
            return firmwareMessageLost(Road::RadioUpdate, fault);
        if (fault == Fault::WriteRefused || fault == Fault::WriteRefusedBusy ||
            fault == Fault::Stopped || fault == Fault::LockedStopped)
            return radioNotUpdated(fault);
        if (fault == Fault::StoppedInCheck || fault == Fault::StoppedInCheckUnchanged ||
            fault == Fault::StoppedInCheckRefused)
            return radioStoppedInCheck(fault);
        if (fault == Fault::ContainerEach || fault == Fault::SecondLost)
            return radioTwoOfAKind(fault);
        if (fault == Fault::Unplug)
            return radioUpdateUnplugged();
        if (fault == Fault::RefusalTwoTicked)
            return radioUpdateRefusedWithTwo();
        if (fault == Fault::ArmedMeanwhile)
            return radioUpdateIntoArmedPartition();
        if (fault == Fault::HeldEmpty || fault == Fault::HeldForeign || fault == Fault::HeldSilent)
            return radioHeldFirmwareNotReported(fault);
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        const int savedLimit = UpdateManager::silenceLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { UpdateManager::silenceLimitMs = savedLimit; });
        // Room for the unasked message to come while the device's update still runs.
        const bool interrupted = fault == Fault::HeldAgain;
        UpdateManager::silenceLimitMs = interrupted ? 3000 : 1000;
        firmware.setRadioRun(fault == Fault::Refusal ? SimFirmware::RadioRun::FailsUnstarted
                             : fault == Fault::OtherVersion
                                 ? SimFirmware::RadioRun::OtherVersionUnstarted
                                 : SimFirmware::RadioRun::Silent);
        session.openFirmware();
        QStandardItem *check = session.radioRow(0);
        QVERIFY(check);
        check->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        if (interrupted) {
            reportHeldFirmwareAgain(session);
            if (QTest::currentTestFailed())
                return;
        }

        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update failed"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        // The run's end says a device failed, not that all went well.
        QCOMPARE(session.updateStatus(),
                 OnlineUpdateWidget::tr("Update finished; devices that failed: %1").arg(1));
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        QVERIFY(!session.radioRow(0)->isEnabled());
        QCOMPARE(messages(session.boxes).size(), 0);
        UpdateManager::silenceLimitMs = savedLimit;

        // The next road works.
        firmware.setRadioRun(SimFirmware::RadioRun::Normal);
        session.updatePage()->onDeselectAll();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 2);
    }
    // While the device's update runs the communicator repeats the held firmware's report,
    // unasked: the device is not started again.
    void reportHeldFirmwareAgain(Session &session)
    {
        SimCommunicator &device = session.device();
        QTRY_COMPARE_WITH_TIMEOUT(session.sim.firmware().radioUpdates(SimFirmware::RadioDeviceId),
                                  1, DeviceTimeout);
        device.clearCommands();
        const QByteArray held = device.record(_MenuConfigReadFwHeader, 13);
        QVERIFY(!held.isEmpty());
        device.send(SimCommunicator::message(_MenuConfigReadFwHeader, 13, held));
        QVERIFY(session.settle());
        QVERIFY(device.commandsOf(_FwUpdate).isEmpty());
        QVERIFY(device.commandsOf(_MenuDataReadJournalTail).isEmpty());
        QVERIFY(device.commandsOf(_MenuDataReadJournalFromIndex).isEmpty());
    }

    // The radio device's image taken, the communicator then holds no firmware a device takes
    // or says nothing of it: the device fails, the road ends within the silence limit with
    // the reason, nothing more is sent, and the next update works.
    void radioHeldFirmwareNotReported(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        const Sensor::SPtr sensor =
            session.overmind()->partitionModel()->sensor(SimFirmware::RadioDeviceId);
        QVERIFY(sensor);
        const int savedLimit = UpdateManager::silenceLimitMs;
        UpdateManager::silenceLimitMs = 1000;
        firmware.setKeepsHeldFirmware(true);
        if (fault == Fault::HeldForeign)
            device.setRecord(_MenuConfigReadFwHeader, 13,
                             SimFirmware::partInfo(200, 0x0102, 0x0115, 1));
        if (fault == Fault::HeldSilent)
            device.silence(_MenuConfigReadFwHeader);
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();

        QTRY_VERIFY_WITH_TIMEOUT(!firmware.written(3).isEmpty(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QCOMPARE(session.updateStatus(),
                 OnlineUpdateWidget::tr("Korvel-GSM did not report the firmware loaded into it: "
                                        "the update of %1 failed")
                     .arg(sensor->displayName()));
        QCOMPARE(session.radioRow(3)->text(), OnlineUpdateWidget::tr("Update failed"));
        QCOMPARE(session.radioRow(0)->background().color(), OnlineUpdateWidget::FailedColor);
        QVERIFY(!session.ui()
                     ->journalWidget->findChild<QPushButton *>("pbReadAll")
                     ->testAttribute(Qt::WA_ForceDisabled));
        QCOMPARE(messages(session.boxes).size(), 0);
        // Nothing of the ended road follows.
        device.unsilence(_MenuConfigReadFwHeader);
        device.clearCommands();
        QVERIFY(session.settle());
        QVERIFY(device.commandsOf(_FwUpdate).isEmpty());
        QVERIFY(device.commandsOf(_FwEraseFlash).isEmpty());
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 0);
        UpdateManager::silenceLimitMs = savedLimit;

        // The next road works.
        firmware.setKeepsHeldFirmware(false);
        session.updatePage()->onDeselectAll();
        QTRY_VERIFY_WITH_TIMEOUT(session.radioRow(0)->isEnabled(), DeviceTimeout);
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
    }

    // The radio device ticked and Update pressed; while the image goes to the communicator a
    // keypad arms the device's partition. The update command is kept back as it leaves: the
    // device is not updated, the run ends counting it failed, and the user is told once why.
    // Disarmed, the next update works.
    void radioUpdateIntoArmedPartition()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr sensor = model->sensor(SimFirmware::RadioDeviceId);
        QVERIFY(sensor);
        const int index = sensor->devicePartition();
        QVERIFY(WriteGate::partitionRefusal(index).isEmpty());
        const auto arm = [&device, index](bool on) {
            s_PartitionStatus status;
            std::memset(&status, 0, sizeof(status));
            const QByteArray held = device.record(_MenuDataReadPartitionStatus, quint16(index));
            if (held.size() == int(sizeof(status)))
                std::memcpy(&status, held.constData(), sizeof(status));
            status.configurationAllowed = on ? 0 : 1;
            device.setRecord(_MenuDataReadPartitionStatus, quint16(index),
                             QByteArray(reinterpret_cast<const char *>(&status), sizeof(status)));
            SimPartitions::of(device)->pushStatus(index, on ? 16 : 8);
        };
        session.openFirmware();
        QStandardItem *check = session.radioRow(0);
        QVERIFY(check && check->isEnabled());
        check->setCheckState(Qt::Checked);
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        arm(true);
        QTRY_VERIFY_WITH_TIMEOUT(!WriteGate::partitionRefusal(index).isEmpty(), DeviceTimeout);

        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        for (const QByteArray &command : device.commandsOf(_FwUpdate))
            QVERIFY(qFromLittleEndian<quint16>(command.constData() + 1) != FwUpdateSensor);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 0);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, WriteGate::partitionRefusal(index));
        const QString kept = Protocol::firmwareUpdateErrorString(Protocol::commandClosed);
        QCOMPARE(session.radioRow(0)->background().color(), OnlineUpdateWidget::FailedColor);
        QCOMPARE(session.radioRow(3)->text(),
                 OnlineUpdateWidget::tr("Error occurred: %1").arg(kept));
        QCOMPARE(session.updateStatus(), kept);

        // Disarmed, the next update works.
        arm(false);
        QTRY_VERIFY_WITH_TIMEOUT(WriteGate::partitionRefusal(index).isEmpty(), DeviceTimeout);
        session.boxes.seen.clear();
        session.updatePage()->onDeselectAll();
        QTRY_VERIFY_WITH_TIMEOUT(session.radioRow(0)->isEnabled(), DeviceTimeout);
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The radio device's image refused by the communicator, or the device's update stopped,
    // also with the settings locked meanwhile: the page says so and nothing more is sent; the
    // next update works.
    void radioNotUpdated(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        const quint16 code = fault == Fault::WriteRefusedBusy ? 31 : 26;
        const bool stopped = fault == Fault::Stopped || fault == Fault::LockedStopped;
        if (stopped)
            firmware.setRadioRun(SimFirmware::RadioRun::Silent);
        else
            device.failNext(_FwWrite, code);
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        if (stopped) {
            QTRY_VERIFY_WITH_TIMEOUT(firmware.radioUpdates(SimFirmware::RadioDeviceId) > 0,
                                     DeviceTimeout);
            // The lock greys the page once the update ends; until then it can be stopped.
            if (fault == Fault::LockedStopped)
                session.overmind()->setSettingsLocked(true);
            session.updatePage()->findChild<QPushButton *>("pbStop")->click();
        }

        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.commandsOf(_FwStopUpdate).isEmpty(), !stopped);
        device.clearCommands();
        QCOMPARE(session.updatePage()->isEnabled(), fault != Fault::LockedStopped);
        QCOMPARE(session.updateStatus(), stopped
                                             ? OnlineUpdateWidget::tr("Updating interrupted")
                                             : Protocol::firmwareUpdateErrorString(code) +
                                                   OnlineUpdateWidget::tr(" Code: %1").arg(code));
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), stopped ? 1 : 0);
        QVERIFY(session.radioRow(3)->text() !=
                OnlineUpdateWidget::tr("Update completed successfully"));
        QCOMPARE(messages(session.boxes).size(), 0);
        // Nothing of the ended road follows (a read-back of the held image would start it).
        QVERIFY(session.settle());
        QVERIFY(device.commandsOf(_MenuConfigReadFwHeader).isEmpty());
        QVERIFY(device.commandsOf(_FwUpdate).isEmpty());

        // The next road works.
        session.overmind()->setSettingsLocked(false);
        firmware.setRadioRun(SimFirmware::RadioRun::Normal);
        session.updatePage()->onDeselectAll();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
    }

    // Stop pressed once the device's image is all in and its end reported, while its version
    // is checked: the row tells what the check finds in the device, never that it was stopped,
    // whatever the communicator answers the stop; nothing follows the check, and the next
    // update works.
    void radioStoppedInCheck(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        const bool unchanged = fault == Fault::StoppedInCheckUnchanged;
        if (unchanged)
            firmware.setRadioRun(SimFirmware::RadioRun::OtherVersionUnstarted);
        if (fault == Fault::StoppedInCheckRefused)
            device.failNext(_FwStopUpdate, 26);
        const Sensor::SPtr sensor =
            session.overmind()->partitionModel()->sensor(SimFirmware::RadioDeviceId);
        QVERIFY(sensor);
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        auto *log = session.updatePage()->findChild<QTextEdit *>("teNotify");
        QTRY_VERIFY_WITH_TIMEOUT(
            log->toPlainText().contains(UpdateManager::tr("Checking device status ")),
            DeviceTimeout);
        session.updatePage()->findChild<QPushButton *>("pbStop")->click();

        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  unchanged
                                      ? OnlineUpdateWidget::tr("Update failed")
                                      : OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(session.radioRow(0)->background().color(),
                 unchanged ? OnlineUpdateWidget::FailedColor : OnlineUpdateWidget::SucceededColor);
        // The row shows what the device runs, and that is the held firmware once updated.
        const s_SensorIntData held = SimRadioStates::heldStatus(device, SimFirmware::RadioDeviceId);
        const QVersionNumber runs(held.firmwareMajor, held.firmwareMinor);
        QCOMPARE(sensor->firmwareVersion(), runs);
        QCOMPARE(session.radioRow(2)->text(), sensor->firmwareVersionText());
        UpdateManager *manager = session.updatePage()->updateManager();
        QVERIFY(manager && manager->isIdle());
        QCOMPARE(runs == manager->expectedVersion(), !unchanged);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        QCOMPARE(messages(session.boxes).size(), 0);

        // The next update works.
        firmware.setRadioRun(SimFirmware::RadioRun::Normal);
        session.updatePage()->onDeselectAll();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(session.radioRow(3)->text(),
                 OnlineUpdateWidget::tr("Update completed successfully"));
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 2);
    }

    // Two devices of one type and hardware, another container chosen for each in the row's
    // choice: each is updated to the container chosen for it, and its row says so. Where the
    // second falls out of touch while the first updates, it is passed over, and the run's end
    // says it failed rather than that all went well.
    void radioTwoOfAKind(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        QMap<QString, QList<Sensor::SPtr>> byKind;
        for (const Sensor::SPtr &sensor : session.overmind()->partitionModel()->sensors())
            if (sensor && sensor->isInTouch())
                byKind[QStringLiteral("%1/%2")
                           .arg(sensor->type())
                           .arg(sensor->hardwareVersion().toString())]
                    << sensor;
        QList<Sensor::SPtr> pair;
        for (const QList<Sensor::SPtr> &kind : qAsConst(byKind))
            if (kind.size() >= 2 && pair.isEmpty())
                pair = kind.mid(0, 2);
        QCOMPARE(pair.size(), 2);
        const QVersionNumber hardware = pair.first()->hardwareVersion();
        QStringList files;
        for (quint16 version : {quint16(0x0230), quint16(0x0240)}) {
            DmiaWriter container;
            container.deviceType = quint16(pair.first()->type());
            container.hardwareVersion =
                quint16((hardware.majorVersion() << 8) | hardware.minorVersion());
            container.firmwareVersion = version;
            container.deviceLine = QStringLiteral("Device: X, HW: %1").arg(hardware.toString());
            container.blocks = DmiaWriter::image(0x2000, 4 * 1024, 48, version & 0xFF);
            files << DmiaWriter::write(
                session.dir.filePath(QStringLiteral("v%1.dmia").arg(version, 0, 16)),
                {container.container()});
        }
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        session.updatePage()->onDeselectAll();
        const QList<QVersionNumber> chosen = {QVersionNumber(2, 0x40), QVersionNumber(2, 0x30)};
        for (int i = 0; i < 2; ++i) {
            QStandardItem *choice = deviceRow(session, pair.at(i)->id(), 4);
            QVERIFY(choice);
            const QStringList texts = choice->data(Qt::UserRole).toStringList();
            QCOMPARE(texts.size(), 2);
            // The choice lists the containers as opened: 2.30, then 2.40.
            choice->setText(texts.at(chosen.at(i) == QVersionNumber(2, 0x30) ? 0 : 1));
            deviceRow(session, pair.at(i)->id(), 0)->setCheckState(Qt::Checked);
        }
        session.updatePage()->onUpdateClicked();
        if (fault == Fault::SecondLost) {
            QTRY_VERIFY_WITH_TIMEOUT(firmware.radioUpdates(pair.first()->id()) > 0, DeviceTimeout);
            const quint16 second = pair.at(1)->id();
            s_SensorIntData status = SimRadioStates::heldStatus(session.device(), second);
            status.flags |= SensorFlag::Lost;
            SimRadioStates::pushStatus(session.device(), second, status);
            QTRY_VERIFY_WITH_TIMEOUT(!pair.at(1)->isInTouch(), DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(deviceRow(session, pair.first()->id(), 3)->text(),
                     OnlineUpdateWidget::tr("Update completed successfully"));
            QCOMPARE(firmware.radioUpdates(second), 0);
            QCOMPARE(session.updateStatus(),
                     OnlineUpdateWidget::tr("Update finished; devices that failed: %1").arg(1));
            QCOMPARE(messages(session.boxes).size(), 0);
            return;
        }

        for (const Sensor::SPtr &sensor : pair)
            QTRY_COMPARE_WITH_TIMEOUT(deviceRow(session, sensor->id(), 3)->text(),
                                      OnlineUpdateWidget::tr("Update completed successfully"),
                                      DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(pair.at(i)->firmwareVersion(), chosen.at(i));
            QCOMPARE(firmware.radioUpdates(pair.at(i)->id()), 1);
        }
        QCOMPARE(
            firmware.erases(OnlineUpdateWidget::fwIdForDeviceType(quint8(pair.first()->type()))),
            2);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // An unplug in the middle of a radio device's update ends the run: the page is idle and
    // says nothing went well; after the next login the update runs again.
    void radioUpdateUnplugged()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                         [&session, &device](const QByteArray &command) {
                             if (quint8(command.at(0)) == _FwUpdate &&
                                 session.sim.device().isPlugged())
                                 QTimer::singleShot(0, &device, [&session] {
                                     if (session.sim.device().isPlugged())
                                         session.sim.unplug();
                                 });
                         });
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();

        QTRY_VERIFY_WITH_TIMEOUT(!session.sim.device().isPlugged(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(!session.overmind()->isLoggedIn());
        QVERIFY(session.updateStatus() != OnlineUpdateWidget::tr("Update complete"));
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials(), session.remembered);
        QObject::disconnect(&device, &SimCommunicator::commandReceived, &device, nullptr);

        // The next road works.
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        const int before = firmware.radioUpdates(SimFirmware::RadioDeviceId);
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), before + 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A refused password keeps the dialog with its reason, stores nothing over the
    // remembered credentials, and the right password logs in next.
    void login(Fault fault)
    {
        if (fault == Fault::SilentAfterGrant)
            return silentAfterGrant(false);
        if (fault == Fault::UnsavedEdit)
            return editAcrossUnplug();
        if (fault == Fault::HeaderAgain)
            return headerAfterTheLogin();
        if (fault != Fault::Refusal)
            return loginFails(fault);
        Session session(true);
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = session.overmind()->loginWidget();
        dialog->findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        const QVariantMap remembered = Session::credentials();
        session.enterCredentials(SimulatedSetup::Login, "wrong");

        auto *password = dialog->findChild<QLineEdit *>("lePassword");
        QTRY_COMPARE_WITH_TIMEOUT(password->placeholderText(),
                                  QCoreApplication::translate("LoginWidget", "Wrong password"),
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(dialog->isVisible());
        QVERIFY(!session.overmind()->isLoggedIn());
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials(), remembered);

        // The next road works.
        QVERIFY(session.logInAndLoad());
        QCOMPARE(Session::credentials().value("password"),
                 QVariant(LoginWidget::encrypt(SimulatedSetup::Password, SimulatedSetup::Login)));
    }

    // A login the device leaves unanswered is told once and may be tried again; one cut off by
    // an unplug leaves the window disconnected; a session the device ends brings the dialog
    // back. The remembered credentials stay in every case and the next login works.
    void loginFails(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        if (fault == Fault::SessionEnded) {
            QVERIFY(session.start());
            device.send(SimCommunicator::message(_UsbLogout, 0));
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
            QVERIFY(session.waitForLoginDialog());
            QCOMPARE(messages(session.boxes).size(), 0);
            QCOMPARE(Session::credentials(), session.remembered);
            QVERIFY(session.logInAndLoad());
            QCOMPARE(Session::credentials(), session.remembered);
            return;
        }
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = session.overmind()->loginWidget();
        dialog->findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        const QVariantMap remembered = Session::credentials();
        const int savedLimit = Intervals::loginAnswerLimitMs;
        Intervals::loginAnswerLimitMs = 1000;
        device.script(_UsbLogin, {});
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        Intervals::loginAnswerLimitMs = savedLimit;
        if (fault == Fault::Unplug) {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), DeviceTimeout);
            QCOMPARE(session.window()->windowTitle(),
                     QCoreApplication::translate("MainWindow", "The device not connected!"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text,
                     QCoreApplication::translate("LoginWidget",
                                                 "The device did not answer the login. Check "
                                                 "the connection and try again."));
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->findChild<QLineEdit *>("lePassword")->text(),
                     QString(SimulatedSetup::Password));
        }
        device.unscript(_UsbLogin);
        QVERIFY(!session.overmind()->isLoggedIn());
        QCOMPARE(Session::credentials(), remembered);
        QCOMPARE(messages(session.boxes).size(), fault == Fault::Silence ? 1 : 0);

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug)
            session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials().value("password"),
                 QVariant(LoginWidget::encrypt(SimulatedSetup::Password, SimulatedSetup::Login)));
    }

    // A refused deletion leaves the device in the program and writable, names the deletion
    // once; the gate keeps the button off and answers a deletion reached anyway; the next
    // deletion goes through.
    void deletion(Fault fault)
    {
        if (fault == Fault::Silence || fault == Fault::Unplug)
            return deletionUnanswered(fault);
        Session session(fault != Fault::Gate, true);
        QVERIFY(session.start());
        // The deletion's question is answered yes.
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        SimCommunicator &device = session.device();
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr door = model->sensor(DoorId);
        QVERIFY(door);
        // Without edit rights the card is not picked; the page shows still.
        PartitionWidget *page =
            fault == Fault::Gate ? session.showPage(1) : session.clickDevice(1, DoorId);
        QVERIFY(page);
        auto *deleteButton = page->findChild<QPushButton *>("pbDeleteSelectedSensors");
        QCOMPARE(deleteButton->isEnabled(), fault != Fault::Gate);
        device.clearCommands();
        session.boxes.seen.clear();
        const int savedLimit = Intervals::deletionLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { Intervals::deletionLimitMs = savedLimit; });
        bool pastRefusedLimit = false;
        QObject limitMark; // gone before the flag, so its timer never outlives it
        if (fault == Fault::Refusal) {
            device.failNext(_MenuConfigDeleteSensor, SimCommunicator::ErrParameter);
            Intervals::deletionLimitMs = 3000;
            page->deleteSelectedSensors();
            // Started after the deletion's own limit, with the same length: it ends after it.
            QTimer::singleShot(Intervals::deletionLimitMs, &limitMark,
                               [&pastRefusedLimit] { pastRefusedLimit = true; });
            Intervals::deletionLimitMs = savedLimit;
        } else {
            // Reached without the button, the deletion is answered by the gate.
            door->deleteOnDevice();
        }
        const QString reason =
            fault == Fault::Gate
                ? gateText()
                : Protocol::firmwareUpdateErrorString(e_m_err(SimCommunicator::ErrParameter));
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(reason), qPrintable(shown.first().text));
        if (fault == Fault::Refusal)
            QVERIFY(shown.first().text.contains(PendingWrites::describe(_MenuConfigDeleteSensor)));
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), fault == Fault::Gate ? 0 : 1);
        // The device stays, shown and writable.
        QCOMPARE(model->sensor(DoorId), door);
        QVERIFY(!door->isDeleted());
        QCOMPARE(Session::credentials(), session.remembered);
        if (fault == Fault::Gate)
            return;

        // The next road works, and the refused deletion's limit is none of it: held by the
        // device past that limit, the next deletion is still awaited and then taken.
        session.boxes.seen.clear();
        device.clearCommands();
        auto *answers = device.findChild<SimRadioAnswers *>();
        QVERIFY(answers);
        answers->setDeletionSilent(true);
        page = session.clickDevice(1, DoorId);
        page->deleteSelectedSensors();
        QTRY_VERIFY_WITH_TIMEOUT(pastRefusedLimit, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(door->isDeleted());
        QCOMPARE(messages(session.boxes).size(), 0);
        answers->setDeletionSilent(false);
        answers->deleteDevice(DoorId);
        QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(DoorId), DeviceTimeout);
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }
    // A deletion the device never confirms is named once its limit passes and the device stays
    // writable; one cut off by an unplug tells nothing, as the next login reads the device
    // again. The next deletion goes through.
    void deletionUnanswered(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        SimCommunicator &device = session.device();
        auto *answers = device.findChild<SimRadioAnswers *>();
        QVERIFY(answers);
        answers->setDeletionSilent(true);
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr door = model->sensor(DoorId);
        QVERIFY(door);
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        session.boxes.seen.clear();
        // A short limit only where it is to pass: a loaded machine may take longer than it
        // to tell the unplug, and then the deletion was rightly named unconfirmed first.
        const int savedLimit = Intervals::deletionLimitMs;
        if (fault != Fault::Unplug)
            Intervals::deletionLimitMs = 1000;
        page->deleteSelectedSensors();
        Intervals::deletionLimitMs = savedLimit;
        QVERIFY(door->isDeleted());
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigDeleteSensor).isEmpty(),
                                 DeviceTimeout);
        if (fault == Fault::Unplug) {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!door->isDeleted() ||
                                         session.overmind()->partitionModel() != model ||
                                         model->sensor(DoorId) != door,
                                     DeviceTimeout);
            QCOMPARE(messages(session.boxes).size(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!door->isDeleted(), DeviceTimeout);
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, QCoreApplication::translate(
                                             "Sensor", "The device did not confirm the deletion of "
                                                       "\"%1\"; it stays in the configuration.")
                                             .arg(door->jsonKey()));
            // Still shown and written again on the next save.
            QCOMPARE(model->sensor(DoorId), door);
            device.clearCommands();
            QVERIFY(door->store());
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigWriteSensor).isEmpty(),
                                     DeviceTimeout);
        }
        QCOMPARE(Session::credentials(), session.remembered);
        answers->setDeletionSilent(false);

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
            model = session.overmind()->partitionModel();
        }
        device.clearCommands();
        page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        page->deleteSelectedSensors();
        QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(DoorId), DeviceTimeout);
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A file the folder refuses is reported as not written, the file saved before stays
    // whole, the session goes on and the next save writes.
    void fileSave(Fault fault)
    {
        if (fault != Fault::Refusal) {
            fileSaveAfterShortRead(fault);
            return;
        }
        Session session(true);
        QVERIFY(session.start());
        QFile saved(session.file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray before = saved.readAll();
        saved.close();
        QVERIFY(!before.isEmpty());
        // A folder where the file should go: nothing can be written there.
        const QString refused = session.dir.filePath("taken");
        QVERIFY(QDir(session.dir.path()).mkdir("taken"));
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };

        QVERIFY(!session.overmind()->onSaveSettings(refused));
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, overmindText("Can not write file."));
        QVERIFY(QFileInfo(refused).isDir());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
        saved.close();
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(session.ui()->twMain->isEnabled());
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        const QString next = session.dir.filePath("next.cfg");
        QVERIFY(session.overmind()->onSaveSettings(next));
        QCOMPARE(messages(session.boxes).size(), 0);
        QVERIFY(settingsIn(next).contains("Version"));
        QCOMPARE(settingsIn(next), settingsIn(session.file));
    }

    // The device reports the state of output 2 but sends no settings block of it in a read it
    // calls whole. Until the block comes the output is not listed: no rename of it writes,
    // and no file holds, settings the device never gave (its mode and masks as zeros). The
    // block come, the output shows the state reported before it, a rename in the property
    // view writes the device's block with the new name, and a file holds the device's output.
    void outputKnownOnlyByItsState(Road road)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        const QByteArray block = device.record(_MenuConfigReadOutput, 1);
        QCOMPARE(block.size(), int(sizeof(s_ExtMemDataOutput)));
        QVERIFY(!device.record(_MenuDataReadOutputStatus, 1).isEmpty());
        device.removeRecord(_MenuConfigReadOutput, 1);
        const auto outputInFile = [](const QString &path) {
            for (const QJsonValue &value : settingsIn(path).value("Output").toArray())
                if (value.toObject().value("id").toInt() == 1)
                    return value.toObject();
            return QJsonObject();
        };
        QVERIFY(session.start());
        QVERIFY(session.overmind()->protocol()->isFullReadWhole());
        PartitionModel *model = session.overmind()->partitionModel();
        QVERIFY(model->localOut(0));
        QVERIFY(!model->localOut(1));
        QVERIFY(outputInFile(session.file).isEmpty());

        device.clearCommands();
        device.setRecord(_MenuConfigReadOutput, 1, block);
        device.send(SimCommunicator::message(_MenuConfigReadOutput, 1, block));
        QTRY_VERIFY_WITH_TIMEOUT(model->localOut(1), DeviceTimeout);
        const std::shared_ptr<LocalOut> output = model->localOut(1);
        QCOMPARE(output->outputStatus().outputState, quint8(1));
        if (road == Road::FileSave) {
            const QString path = session.dir.filePath("again.cfg");
            QVERIFY(session.overmind()->onSaveSettings(path));
            QCOMPARE(outputInFile(path).value("name").toString(), output->jsonKey());
            QVERIFY(!output->jsonKey().isEmpty());
            return;
        }
        PartitionWidget *page = nullptr;
        for (int partition : {0, -1}) {
            PartitionWidget *shown = session.showPage(partition);
            const QModelIndex index =
                shown ? shown->sensorModel()->indexOf(output.get()) : QModelIndex();
            if (!index.isValid())
                continue;
            const QPoint at = RadioSession::cardCentre(shown->sensorView(), index);
            QTest::mouseClick(shown->sensorView()->viewport(), Qt::LeftButton, {}, at);
            page = shown;
            break;
        }
        QVERIFY(page);
        SensorPropertiesWidget *view = page->propertiesView();
        QTRY_VERIFY_WITH_TIMEOUT(view->sensor() == output, DeviceTimeout);
        QtProperty *property = view->propertyForTag(QStringLiteral("name"));
        auto *manager = qobject_cast<QtVariantPropertyManager *>(
            property ? property->propertyManager() : nullptr);
        QVERIFY(manager);
        manager->variantProperty(property)->setValue(QStringLiteral("Renamed"));
        view->commitPending();
        QTRY_COMPARE_WITH_TIMEOUT(session.payloadsOf(_MenuConfigWriteOutput, 1).size(), 1,
                                  DeviceTimeout);
        const QByteArray written = session.payloadsOf(_MenuConfigWriteOutput, 1).first();
        QCOMPARE(written.size(), block.size());
        const int modeAt = int(offsetof(s_ExtMemDataOutput, mode));
        const int modeSize = int(sizeof(s_OutputModeSett));
        QCOMPARE(written.mid(modeAt, modeSize).toHex(), block.mid(modeAt, modeSize).toHex());
        QCOMPARE(QString::fromUtf8(written.left(64)).section(QChar(0), 0, 0),
                 QStringLiteral("Renamed"));
    }

    // Device A announced its own MAC; the cable then goes to device B, whose Ethernet block
    // holds another MAC. Neither B's file nor the debug page's MAC reset on B takes A's MAC:
    // they take the one B announces, and with none the reset writes nothing and says so.
    void defaultMacOfTheNextDevice(Road road, Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        QCOMPARE(session.overmind()->defaultMacText(), QStringLiteral("02:a0:c4:17:1b:2e"));
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        const QByteArray inUse = QByteArray::fromHex("02bbccddeeff");
        QByteArray ethernet = device.record(_MenuConfigReadEthernet, 0);
        ethernet.replace(0, 6, inUse);
        device.setRecord(_MenuConfigReadEthernet, 0, SimCommunicator::sealBlock(ethernet));
        const bool announced = fault == Fault::NewLoginOwnMac;
        const QByteArray own = QByteArray::fromHex("02bbccddee00");
        SimComms::of(device)->setDefaultMac(announced ? own : QByteArray());
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.clearCommands();

        if (road == Road::FileSave) {
            const QString path = session.dir.filePath("b.cfg");
            QVERIFY(session.overmind()->onSaveSettings(path));
            ConfigFile saved;
            QCOMPARE(saved.load(path), int(ConfigFile::Loaded));
            QCOMPARE(saved.object().value("SerialNumber").toVariant().toString(),
                     serialNumberText(announced ? 0xddee00 : 0));
            return;
        }
        DebugSettingsWidget *page = session.ui()->debugSettingsWidget;
        session.clickTab(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        auto *reset = page->findChild<QPushButton *>("pbResetMac");
        QTRY_VERIFY_WITH_TIMEOUT(reset->isEnabled(), DeviceTimeout);
        QTest::mouseClick(reset, Qt::LeftButton);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        if (announced) {
            QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadEthernet, 0).left(6), own,
                                      DeviceTimeout);
            QCOMPARE(shown.size(), 0);
            return;
        }
        QVERIFY(device.commandsOf(_MenuConfigWriteEthernet).isEmpty());
        QCOMPARE(device.record(_MenuConfigReadEthernet, 0).left(6), inUse);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text,
                 DebugSettingsWidget::tr("The device has not reported its own MAC address: the "
                                         "MAC address was not reset"));
        QCOMPARE(page->findChild<QLineEdit *>("leMacAddress")->text(),
                 QStringLiteral("02:bb:cc:dd:ee:ff"));
    }

    // The device's Ethernet record changed since the read (its host name), and the debug page
    // holds an edit of its own record: "Reset MAC to default" writes the MAC alone, over the
    // record the device holds now, and leaves the page's edit for its Save. When that record
    // does not come again (refused, unanswered) or the settings lock while it is read, nothing
    // is written: the user is told once why, and the page holds the MAC as an edit not saved.
    void macResetOverTheCurrentRecord(Fault fault)
    {
        constexpr int HostNameAt = 128;
        const QByteArray inUse = QByteArray::fromHex("02bbccddeeff");
        const QByteArray own = QByteArray::fromHex("02a0c4171b2e");
        const bool lockable = fault == Fault::LockedInDelay;
        Session session(true, lockable);
        SimCommunicator &device = session.device();
        QByteArray ethernet = device.record(_MenuConfigReadEthernet, 0);
        ethernet.replace(0, 6, inUse);
        device.setRecord(_MenuConfigReadEthernet, 0, SimCommunicator::sealBlock(ethernet));
        QVERIFY(lockable ? startLockable(session) : session.start());
        QCOMPARE(session.overmind()->defaultMacText(), QStringLiteral("02:a0:c4:17:1b:2e"));
        DebugSettingsWidget *page = session.ui()->debugSettingsWidget;
        session.clickTab(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        auto *reset = page->findChild<QPushButton *>("pbResetMac");
        QTRY_VERIFY_WITH_TIMEOUT(reset->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        const QByteArray host = QByteArray("renamed-elsewhere").leftJustified(32, '\0');
        ethernet = device.record(_MenuConfigReadEthernet, 0);
        ethernet.replace(HostNameAt, host.size(), host);
        device.setRecord(_MenuConfigReadEthernet, 0, SimCommunicator::sealBlock(ethernet));
        auto *testServer = page->findChild<QCheckBox *>("cbTestServer");
        testServer->click();
        QVERIFY(page->hasChanges());
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault != Fault::ChangedOnDevice) {
            macResetNotWritten(session, fault);
            QCOMPARE(device.record(_MenuConfigReadEthernet, 0).mid(HostNameAt, host.size()), host);
            QCOMPARE(device.record(_MenuConfigReadEthernet, 0).left(6), inUse);
            QVERIFY(page->hasChanges());
            return;
        }

        QTest::mouseClick(reset, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadEthernet, 0).left(6), own,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.record(_MenuConfigReadEthernet, 0).mid(HostNameAt, host.size()), host);
        QCOMPARE(device.commandsOf(_MenuConfigWriteEthernet).size(), 1);
        QCOMPARE(device.commandsOf(_MenuConfigWriteDebug).size(), 0);
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
        QCOMPARE(page->findChild<QLineEdit *>("leMacAddress")->text().toLower(),
                 QStringLiteral("02:a0:c4:17:1b:2e"));
        QVERIFY(page->hasChanges());
    }

    // Reset MAC clicked while the record it goes over is refused, left unanswered, or read as
    // a keypad arms a partition: no Ethernet record is written, and one box tells why.
    void macResetNotWritten(Session &session, Fault fault)
    {
        SimCommunicator &device = session.device();
        auto *page = session.ui()->debugSettingsWidget;
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigReadEthernet, SimCommunicator::ErrParameter);
        if (fault == Fault::Silence)
            device.silence(_MenuConfigReadEthernet);
        if (fault == Fault::LockedInDelay)
            QObject::connect(&device, &SimCommunicator::commandReceived, page,
                             [&device](const QByteArray &command) {
                                 if (quint8(command.at(0)) == _MenuConfigReadEthernet)
                                     SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
                             });
        QTest::mouseClick(page->findChild<QPushButton *>("pbResetMac"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        device.unsilence(_MenuConfigReadEthernet);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QVERIFY2(shown.size() == 1, qPrintable(roadBoxes(session.boxes).join(QLatin1Char('\n'))));
        QCOMPARE(shown.first().text,
                 fault == Fault::LockedInDelay
                     ? WriteGate::settingsRefusal()
                     : overmindText("%1: not written.\n%2")
                           .arg(PendingWrites::describe(_MenuConfigWriteEthernet),
                                Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)));
        QCOMPARE(device.commandsOf(_MenuConfigWriteEthernet).size(), 0);
        QCOMPARE(page->settings()->macAddress(), QStringLiteral("02:bb:cc:dd:ee:ff"));
    }

    // A journal read the device refuses, never starts, stops streaming or ends with the session
    // ends with one message naming the journal, the page idle and empty, and the next read
    // brings the whole journal.
    void journalRead(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        session.ui()->twMain->setCurrentWidget(session.ui()->tabJournal);
        JournalWidget *page = session.ui()->journalWidget;
        auto *readAll = page->findChild<QPushButton *>("pbReadAll");
        auto *progress = page->findChild<QProgressBar *>("pbLoadingProgress");
        QTRY_VERIFY_WITH_TIMEOUT(readAll->isEnabled(), DeviceTimeout);
        Journal *journal = session.overmind()->journal();
        journal->setStallTimeoutMs(500);
        QSignalSpy finished(journal, &Journal::loadingFinished);
        switch (fault) {
        case Fault::Refusal:
            device.failNext(_MenuDataReadJournalTail, SimCommunicator::ErrParameter);
            break;
        case Fault::Silence:
            SimJournal::of(device)->setTailSilent(true);
            break;
        case Fault::SessionEnded:
            device.endSessionAt(_MenuDataReadJournalTail);
            break;
        case Fault::Unplug:
            QObject::connect(journal, &Journal::loadingProgress, &device, [&session](int percent) {
                if (percent >= 20 && session.sim.device().isPlugged())
                    session.sim.unplug();
            });
            break;
        default:
            QFAIL("no such fault on this road");
        }
        device.clearCommands();

        QTest::mouseClick(readAll, Qt::LeftButton);
        if (fault == Fault::SessionEnded) {
            // The device refuses what was asked and says the session is over.
            QTRY_VERIFY_WITH_TIMEOUT(device.isSessionEnded(), DeviceTimeout);
            device.send(SimCommunicator::message(_UsbLogout, 0));
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, DeviceTimeout);
        SimJournal::of(device)->setTailSilent(false);
        QVERIFY(!journal->isReading());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        const auto refused = [](quint16 code) {
            return QCoreApplication::translate("Journal",
                                               "The device refused to send the journal; the "
                                               "journal read was not completed.\n%1")
                .arg(Protocol::firmwareUpdateErrorString(code));
        };
        switch (fault) {
        case Fault::Refusal:
            QCOMPARE(shown.first().text, refused(SimCommunicator::ErrParameter));
            break;
        case Fault::Silence:
            // The tail is asked for again a few times before the read gives up.
            QCOMPARE(device.commandsOf(_MenuDataReadJournalTail).size(), 1 + Journal::StallRetries);
            QCOMPARE(shown.first().text,
                     QCoreApplication::translate(
                         "Journal", "The device stopped sending the journal; the journal read "
                                    "was not completed. Please read it again."));
            break;
        case Fault::SessionEnded:
            QCOMPARE(shown.first().text, refused(SimCommunicator::ErrWrongLogin));
            break;
        default:
            QCOMPARE(shown.first().text,
                     QCoreApplication::translate("JournalWidget",
                                                 "The device was disconnected; the journal "
                                                 "read was not completed."));
            break;
        }
        // The page is idle and nothing stored.
        QVERIFY(!progress->isVisible());
        if (fault == Fault::Refusal || fault == Fault::Silence) {
            QVERIFY(readAll->isEnabled());
            QCOMPARE(journal->rowCount(), 0);
        }
        QCOMPARE(Session::credentials(), session.remembered);
        if (fault == Fault::Silence) {
            // A tail the device sends after the read gave up starts no read of its own: the
            // user was told it failed, and the page stays idle.
            device.clearCommands();
            device.send(SimCommunicator::message(_MenuDataReadJournalTail, 5));
            QVERIFY(session.settle());
            QVERIFY(!journal->isReading());
            QCOMPARE(finished.count(), 1);
            QCOMPARE(device.commandsOf(_MenuDataReadJournalFromIndex).size(), 0);
            QCOMPARE(journal->rowCount(), 0);
            QCOMPARE(messages(session.boxes).size(), 1);
        }

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug)
            session.sim.plug();
        if (fault == Fault::Unplug || fault == Fault::SessionEnded) {
            QVERIFY(session.logIn());
            session.ui()->twMain->setCurrentWidget(session.ui()->tabJournal);
        }
        journal = session.overmind()->journal();
        QSignalSpy done(journal, &Journal::loadingFinished);
        QTRY_VERIFY_WITH_TIMEOUT(readAll->isEnabled(), DeviceTimeout);
        QTest::mouseClick(readAll, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, DeviceTimeout);
        const SimJournal *ring = SimJournal::of(device);
        QCOMPARE(journal->rowCount(), ring->sealedCount() - ring->reportCount());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A file that cannot be viewed is named in one message and changes nothing: the session
    // goes on and no file is written; one whose sections are partly broken is viewed and not
    // rewritten by itself. The next file is viewed.
    void fileView(Fault fault)
    {
        if (fault == Fault::Unplug)
            return fileViewUnplugged();
        if (fault == Fault::NothingShownUnplugged)
            return fileViewNothingShownUnplugged();
        if (fault == Fault::Refusal || fault == Fault::AccessDenied || fault == Fault::Silence ||
            fault == Fault::ReminderAsked || fault == Fault::DialogClosed ||
            fault == Fault::LoginWaiting)
            return fileViewAfterALoginAttempt(fault);
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        // Viewing in this window, giving up the device.
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "dialog")
                return 0;
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        QString path = session.dir.filePath("viewed.cfg");
        QByteArray contents;
        switch (fault) {
        case Fault::DamagedFile:
            contents = "{\"Version\": \"2.0\", \"Sensors\": [";
            break;
        case Fault::UnreadableFile:
            // A folder where the file should be: it opens as no file.
            path = session.dir.filePath("folder.cfg");
            QVERIFY(QDir(session.dir.path()).mkdir("folder.cfg"));
            break;
        case Fault::NothingShown:
            contents = nothingShown();
            break;
        default: {
            QJsonObject settings = settingsIn(session.file);
            settings.insert("Sensors", "not a list");
            settings.insert("Users", 17);
            settings.insert("GSM", QJsonArray{1, 2});
            contents = QJsonDocument(settings).toJson();
            break;
        }
        }
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), qint64(contents.size()));
        }
        device.clearCommands();

        session.overmind()->viewConfigFile({path});
        if (fault != Fault::BrokenSections)
            QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = told(session.boxes);
        if (fault == Fault::BrokenSections) {
            // The readable rest is viewed; the broken sections are named.
            QVERIFY(session.overmind()->isViewingMode());
            QCOMPARE(session.overmind()->configDocument().path(), path);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text,
                     overmindText("These sections of the file could not be read and are not "
                                  "shown:\n%1")
                         .arg("GSM\nUsers\nSensors"));
            QVERIFY(session.ui()->twMain->isEnabled());
        } else {
            QCOMPARE(shown.size(), 1);
            const char *const text = fault == Fault::DamagedFile
                                         ? "The configuration file contains errors in Json format."
                                     : fault == Fault::NothingShown
                                         ? "The file holds no settings the program can show."
                                         : "Failed to open the file.";
            QCOMPARE(shown.first().text, overmindText(text));
            // Nothing changed: the session goes on, nothing was written anywhere.
            QVERIFY(!session.overmind()->isViewingMode());
            QVERIFY(session.overmind()->isLoggedIn());
            QVERIFY(session.ui()->twMain->isEnabled());
            QCOMPARE(session.blockWrites(), 0);
        }
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), contents);
        }
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        const QString next = session.dir.filePath("next.cfg");
        QVERIFY(QFile::copy(session.file, next));
        session.overmind()->viewConfigFile({next});
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isViewingMode(), DeviceTimeout);
        QCOMPARE(session.overmind()->configDocument().path(), next);
        QCOMPARE(told(session.boxes).size(), 0);
        QCOMPARE(settingsIn(next), settingsIn(session.file));
    }

    // The device plugged and nobody logged in: a file viewed after a login attempt that did not
    // get in (or none) leaves the device as it was. The link the attempt opened is closed, and
    // reading the file's directions sends the device nothing. The next login works.
    void fileViewAfterALoginAttempt(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        Overmind *overmind = session.overmind();
        const int savedLimit = Intervals::loginAnswerLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { Intervals::loginAnswerLimitMs = savedLimit; });
        if (fault == Fault::AccessDenied)
            device.setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0, 0);
        if (fault == Fault::Silence || fault == Fault::LoginWaiting) {
            Intervals::loginAnswerLimitMs = 1000;
            device.script(_UsbLogin, {});
        }
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = overmind->loginWidget();
        switch (fault) {
        case Fault::Refusal:
            session.enterCredentials(SimulatedSetup::Login, QStringLiteral("wrong"));
            QTRY_COMPARE_WITH_TIMEOUT(
                dialog->findChild<QLineEdit *>("lePassword")->placeholderText(),
                QCoreApplication::translate("LoginWidget", "Wrong password"), DeviceTimeout);
            break;
        case Fault::AccessDenied:
        case Fault::Silence:
            session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            break;
        case Fault::ReminderAsked:
            QTest::mouseClick(dialog->findChild<QPushButton *>("pbForgotPassword"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("information"), 1, DeviceTimeout);
            break;
        case Fault::LoginWaiting:
            session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbLogin).isEmpty(), DeviceTimeout);
            break;
        default:
            break;
        }
        // The waiting login is left to the viewing.
        if (fault != Fault::LoginWaiting) {
            QVERIFY(dialog->close());
            QTRY_VERIFY(!dialog->isVisible());
        }

        const QByteArray held = device.record(_MenuConfigReadDirection, 0);
        s_ExtMemDataGSMDirection direction;
        QCOMPARE(held.size(), int(sizeof(direction)));
        std::memcpy(&direction, held.constData(), sizeof(direction));
        DirectionSettings::putName(direction, QStringLiteral("FROM THE FILE"));
        DirectionSettings::seal(direction);
        const QJsonObject version{{"compatible", 1}, {"critical", 1}};
        const QJsonObject viewed{{"Version", "2.0"},
                                 {"Timestamp", 1700000000},
                                 {"Execution", 0},
                                 {"Modification", 3},
                                 {"SerialNumber", "0"},
                                 {"Object", QJsonObject{{"settingsVersion", version}}},
                                 {"Directions", QJsonArray{DirectionJson::toJson(0, direction)}}};
        const QString path = session.dir.filePath("viewed.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(viewed).toJson());
        file.close();
        device.clearCommands();
        overmind->viewConfigFile({path});
        QTRY_VERIFY_WITH_TIMEOUT(overmind->isViewingMode(), DeviceTimeout);
        QCOMPARE(DirectionSettings::nameOf(overmind->directionSettings()->directions().value(0)),
                 QStringLiteral("FROM THE FILE"));
        QVERIFY(!overmind->hidInterface()->isActive());
        // The viewing closed the link the login waited on: the login ends with it, untold,
        // and never comes back as a device that did not answer.
        if (fault == Fault::LoginWaiting) {
            QTRY_VERIFY(!dialog->isVisible());
            QVERIFY(!QTest::qWaitFor([&session] { return !messages(session.boxes).isEmpty(); },
                                     3 * Intervals::loginAnswerLimitMs));
        }

        // The login goes out after whatever the viewing handed to the link. A loaded machine
        // may take longer than the short limit the silent login was given.
        Intervals::loginAnswerLimitMs = savedLimit;
        device.unscript(_UsbLogin);
        device.setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0, 3);
        session.boxes.seen.clear();
        session.ui()->actionConnect->trigger();
        QVERIFY(session.waitForLoginDialog());
        QSignalSpy ready(overmind, &Overmind::ready);
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbLogin).isEmpty(), DeviceTimeout);
        for (const QByteArray &command : device.commands()) {
            const auto operation = quint8(command.at(0));
            if (operation == _UsbLogin)
                break;
            QVERIFY2(!ChangeCommands::contains(operation),
                     qPrintable(QString::number(operation, 16)));
        }
        QCOMPARE(device.record(_MenuConfigReadDirection, 0), held);
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, DeviceTimeout);
        QVERIFY(!overmind->isViewingMode());
        QVERIFY(session.settle());
        QCOMPARE(session.blockWrites(), 0);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A file of this format holding only the debug section, which viewing hides.
    static QByteArray nothingShown()
    {
        return QByteArray("{\"Version\": \"2.0\", \"Debug\": {\"testServer\": 1}}");
    }

    // Viewed with no device, a file with nothing to show is told and leaves the window as it
    // was: the device plugged in after it is offered its login.
    void fileViewNothingShownUnplugged()
    {
        Session session(true);
        session.sim.unplug();
        session.window()->show();
        Overmind *overmind = session.overmind();
        const QString path = session.dir.filePath("viewed.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(nothingShown()), qint64(nothingShown().size()));
        file.close();
        const QString title = session.window()->windowTitle();
        overmind->viewConfigFile({path});
        const QList<ModalAnswerer::Request> shown = told(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text,
                 overmindText("The file holds no settings the program can show."));
        QVERIFY(!overmind->isViewingMode());
        QVERIFY(!overmind->isLoggedIn());
        QCOMPARE(session.window()->windowTitle(), title);

        session.sim.plug();
        QVERIFY(session.waitForLoginDialog());
        QVERIFY(session.logInAndLoad());
        QVERIFY(!overmind->isViewingMode());
    }

    // The messages, without the offer to view a file in this window or another.
    static QList<ModalAnswerer::Request> told(const ModalRecorder &boxes)
    {
        QList<ModalAnswerer::Request> shown = messages(boxes);
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [](const ModalAnswerer::Request &box) {
                                       return box.kind == QLatin1String("dialog");
                                   }),
                    shown.end());
        return shown;
    }

    // A saved file's settings, without the moment it was saved.
    static QJsonObject settingsIn(const QString &path)
    {
        ConfigFile document;
        document.load(path);
        QJsonObject settings = document.object();
        settings.remove("Timestamp");
        return settings;
    }

    // ---- the SIM card and radio roads ----

    // Sends the road's code with the card's answer held back until the test asks for the
    // module's status: the request has gone when this returns.
    void sendSimCodeHeld(Session &session, Road road, const QString &pin)
    {
        SimCommunicator &device = session.device();
        // The status panel's first read of the module has gone: the next one is the test's.
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuDataReadGSMStatus).isEmpty(),
                                 DeviceTimeout);
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();
        device.holdBefore(_SimControlStatus, _MenuDataReadGSMStatus);
        sendSimCode(session, road, pin);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_SimControlStatus).size(), 1, DeviceTimeout);
    }

    // The fields of the road's page and the codes they take.
    using SimFields = QList<QPair<const char *, QString>>;
    static SimFields simCodeFields(Road road, const QString &pin)
    {
        if (road == Road::PinChange)
            return {{"leNewPinCodeSet", pin}, {"leNewPinCodeRepeat", pin}};
        if (road == Road::PinAsked)
            return {{"lePinCode", pin}};
        return {{"lePukCode", QString::fromLatin1(SimComms::Puk)}, {"leNewPinCode", pin}};
    }

    static const char *simSendButton(Road road)
    {
        return road == Road::PinChange  ? "pbSetNewPin"
               : road == Road::PinAsked ? "pbSendPin"
                                        : "pbSendPuk";
    }

    static void typeSimCodes(SimPinDialog *dialog, const SimFields &fields)
    {
        for (const auto &field : fields) {
            auto *edit = dialog->findChild<QLineEdit *>(field.first);
            edit->clear();
            QTest::keyClicks(edit, field.second);
        }
    }

    // Opens the dialog's page of the road for SIM 1, the card asking or the user.
    void openSimCodeWindow(Session &session, Road road, const QString &pin)
    {
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        SimPinDialog *dialog = page->pinDialog();
        // Shown already, the dialog would take the codes before the card's question arrives.
        QVERIFY(!dialog->isVisible());
        if (road == Road::PinChange) {
            page->changeSimPin(0);
        } else if (road == Road::PinAsked) {
            // The card's PIN was changed elsewhere, as in a phone: it refuses the one the
            // communicator keeps and asks.
            SimComms::of(session.device())->setPin(0, pin);
            session.device().send(simStatus(12, 0, 2, 10));
        } else {
            session.device().send(simStatus(16, 0, 0, 10)); // the card asks for its PUK
        }
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), DeviceTimeout);
    }

    // Opens the dialog's page of the road, enters the new PIN (and the PUK) and sends them.
    // Without edit rights the dialog offers no fields and its Send stays off: the request is
    // reached anyway, for the gate to answer.
    void sendSimCode(Session &session, Road road, const QString &pin)
    {
        SimPinDialog *dialog = session.ui()->gsmSettingsWidget->pinDialog();
        openSimCodeWindow(session, road, pin);
        if (QTest::currentTestFailed())
            return;
        const SimFields fields = simCodeFields(road, pin);
        auto *send = dialog->findChild<QPushButton *>(simSendButton(road));
        // Without edit rights, or under the settings lock, Send stays greyed: taken past it.
        if (EditRights::mayChangeDevice() && WriteGate::settingsRefusal().isEmpty()) {
            typeSimCodes(dialog, fields);
            QVERIFY(send->isEnabled());
            QTest::mouseClick(send, Qt::LeftButton);
        } else {
            QVERIFY(!send->isEnabled());
            for (const auto &field : fields)
                dialog->findChild<QLineEdit *>(field.first)->setText(field.second);
            if (road == Road::PinChange)
                dialog->sendChangePinCode();
            else if (road == Road::PinAsked)
                dialog->sendNewPinCode();
            else
                dialog->sendPukCode();
        }
        QVERIFY(!dialog->isVisible());
    }

    // A new PIN, set or after the PUK, reaches the GSM block only once the card confirmed it:
    // a refused, kept back, unanswered or unplugged request leaves the block, the page and the
    // card as they were, says once what failed, and the same request then goes through.
    void simCode(Road road, Fault fault)
    {
        const int savedLimit = SimPinDialog::answerLimitMs;
        SimPinDialog::answerLimitMs = 1000;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { SimPinDialog::answerLimitMs = savedLimit; });
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimComms &comms = *SimComms::of(device);
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        auto *shownPin = page->findChild<QLineEdit *>("leSim1PIN");
        const QByteArray block = device.record(_MenuConfigReadGSM, 0);
        const QString cardPin = comms.pin(0);
        QCOMPARE(shownPin->text(), cardPin);
        if (fault == Fault::Refusal)
            device.failNext(_SimControlStatus, SimCommunicator::ErrParameter);
        else if (fault == Fault::Silence || fault == Fault::Unplug)
            device.silence(_SimControlStatus);
        device.clearCommands();

        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        if (fault == Fault::Unplug) {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_SimControlStatus).size(), 1,
                                      DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!page->isEnabled(), DeviceTimeout);
            // The card may hold the new PIN while the settings keep the old: the user hears it.
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(
                messages(session.boxes).first().text,
                GSMSettingsWidget::tr("The session ended before SIM card %1 answered its new PIN: "
                                      "the GSM settings keep the old one. If the card took the new "
                                      "PIN, enter it on the GSM page and save it.")
                    .arg(1));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            const QString expected =
                fault == Fault::Gate ? gateText()
                : fault == Fault::Refusal
                    ? GSMSettingsWidget::tr("The device refused the SIM card request.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter))
                    : SimPinDialog::tr("The SIM card has not answered the request. The PIN "
                                       "stored in the settings stays as it was until the card "
                                       "confirms the new one.");
            QCOMPARE(shown.first().text, expected);
        }
        // Nothing stored that the card did not take; the page can be left.
        QCOMPARE(device.commandsOf(_SimControlStatus).size(), fault == Fault::Gate ? 0 : 1);
        QCOMPARE(device.commandsOf(_MenuConfigWriteGSM).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
        // Asked, the card holds the PIN given to it elsewhere.
        QCOMPARE(comms.pin(0), road == Road::PinAsked ? QStringLiteral("5678") : cardPin);
        QCOMPARE(shownPin->text(), cardPin);
        QVERIFY(!page->isLocked());
        QCOMPARE(Session::credentials(), session.remembered);
        device.unsilence(_SimControlStatus);
        QString nextPin = QStringLiteral("5678");
        if (fault == Fault::Silence) {
            // The card's word after the limit is still its word: the card holds the new PIN
            // now, so the block takes it and the dialog tells the success, with no other box.
            device.send(simStatus(takenEvent(road), 0, 3, 10));
            QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                      QByteArray("5678\0", 5), DeviceTimeout);
            QCOMPARE(shownPin->text(), QStringLiteral("5678"));
            QVERIFY(page->pinDialog()->isVisible());
            QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), 1);
            page->pinDialog()->close();
            nextPin = QStringLiteral("2468");
        }

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            // A late confirmation of the cut request stores nothing.
            device.send(simStatus(takenEvent(road), 0, 3, 10));
            QTRY_VERIFY_WITH_TIMEOUT(page->pinDialog()->isVisible(), DeviceTimeout);
            QVERIFY(session.settle());
            page->pinDialog()->close();
            QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
            QCOMPARE(messages(session.boxes).size(), 0);
        }
        sendSimCode(session, road, nextPin);
        if (QTest::currentTestFailed())
            return;
        if (fault == Fault::Gate) {
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  nextPin.toLatin1() + '\0', DeviceTimeout);
        QCOMPARE(comms.pin(0), nextPin);
        QCOMPARE(shownPin->text(), nextPin);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A keypad arms a partition, then a new PIN is given in the dialog: the card would take it
    // while its copy in the GSM block, a locked setting, keeps the old one. Send is greyed;
    // taken past the grey, nothing goes to the card and the user is told once. Once the lock
    // ends, the same request goes and the block follows the card.
    void simCodeUnderTheLock(Road road)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(startLockable(session));
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        const QByteArray block = device.record(_MenuConfigReadGSM, 0);
        const QString cardPin = SimComms::of(device)->pin(0);
        device.clearCommands();
        session.boxes.seen.clear();

        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        QCOMPARE(device.commandsOf(_SimControlStatus).size(), 0);
        QCOMPARE(SimComms::of(device)->pin(0), cardPin);
        QCOMPARE(device.commandsOf(_MenuConfigWriteGSM).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);

        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  QByteArray("5678\0", 5), DeviceTimeout);
        QCOMPARE(SimComms::of(device)->pin(0), QStringLiteral("5678"));
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A new PIN sent; before the card answers, a keypad arms a partition and the settings
    // lock. The card then takes the PIN: the user is told so, and that the GSM block, which
    // keeps the card's PIN, follows once the lock ends; it does then. A session that ends first
    // drops the write, and the user is told once the block keeps the old PIN: unplugged, or
    // ended by the device with an edit kept, which lasts until the next login.
    void simCodeAnsweredUnderTheLock(Road road, Fault fault)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(startLockable(session));
        const bool endedKept = fault == Fault::AnsweredThenEndedKept;
        if (endedKept) {
            const SaveSurface kept = saveSurface(Road::PageSave, session);
            QVERIFY(kept.open());
            kept.enter(QStringLiteral("Kept"));
        }
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        const QByteArray block = device.record(_MenuConfigReadGSM, 0);
        sendSimCodeHeld(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        // The card answers now.
        session.overmind()->protocol()->readGSMStatus();
        QTRY_COMPARE_WITH_TIMEOUT(SimComms::of(device)->pin(0), QStringLiteral("5678"),
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text,
                 GSMSettingsWidget::tr("SIM card %1 took the new PIN. The settings are locked "
                                       "while a partition is armed: the GSM settings take the "
                                       "new PIN once every partition is disarmed.")
                     .arg(1));
        QCOMPARE(device.commandsOf(_MenuConfigWriteGSM).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
        if (page->pinDialog()->isVisible())
            page->pinDialog()->close();

        session.boxes.seen.clear();
        if (fault != Fault::LockedBeforeAnswer) {
            const QString oldPinKept =
                GSMSettingsWidget::tr("The session ended while the settings were locked: the GSM "
                                      "settings keep the old PIN of SIM card %1, while the card "
                                      "holds the new one. Enter the new PIN on the GSM page and "
                                      "save it.")
                    .arg(1);
            const auto told = [&session, &oldPinKept] {
                const QList<ModalAnswerer::Request> seen = messages(session.boxes);
                return int(std::count_if(seen.cbegin(), seen.cend(),
                                         [&oldPinKept](const ModalAnswerer::Request &box) {
                                             return box.text == oldPinKept;
                                         }));
            };
            if (endedKept) {
                endSessionKeepingAnEdit(session);
                if (QTest::currentTestFailed())
                    return;
            } else {
                session.sim.unplug();
                QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
                QTRY_COMPARE_WITH_TIMEOUT(told(), 1, DeviceTimeout);
            }
            // Kept, the session ends only at the next login, the partition still armed.
            if (!endedKept) {
                SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
                session.sim.plug();
            }
            QVERIFY(session.logInAndLoad());
            if (endedKept) {
                QVERIFY(session.settle());
                SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
            }
            QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY2(told() == 1, qPrintable(seen()));
            QCOMPARE(device.commandsOf(_MenuConfigWriteGSM).size(), 0);
            QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
            return;
        }
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  QByteArray("5678\0", 5), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.commandsOf(_MenuConfigWriteGSM).size(), 1);
        QCOMPARE(page->findChild<QLineEdit *>("leSim1PIN")->text(), QStringLiteral("5678"));
        QVERIFY(!page->hasChanges());
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A device with two cards: while this card's answer is awaited, the other card asks for
    // its own PIN. That is no answer of this card: once it takes the PIN, the GSM settings
    // follow it.
    void simCodeBesideTheOtherCard(Road road)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        sendSimCodeHeld(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        device.send(simStatus(12, 1, 3, 10));
        QTRY_VERIFY_WITH_TIMEOUT(page->pinDialog()->isVisible(), DeviceTimeout);
        QVERIFY(session.settle());
        // The card answers now.
        session.overmind()->protocol()->readGSMStatus();
        QTRY_COMPARE_WITH_TIMEOUT(SimComms::of(device)->pin(0), QStringLiteral("5678"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  QByteArray("5678\0", 5), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(page->findChild<QLineEdit *>("leSim1PIN")->text(), QStringLiteral("5678"));
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A device with two cards: the window is open for this card's code when the other card
    // speaks. A status that asks nothing leaves the window on this card, and the code typed
    // goes to it. A question of the other card turns the window to that card with its fields
    // empty: the code typed for this card is no answer to it. Either card's PIN reaches the
    // GSM settings only as that card's.
    void simCodeWindowBesideTheOtherCard(Road road, Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimComms &comms = *SimComms::of(device);
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        SimPinDialog *dialog = page->pinDialog();
        auto *label = dialog->findChild<QLabel *>("lblSimCard");
        const auto storedPin = [&device](int sim) {
            const auto field = GSMSettings::fieldBytes(sim, GSMSettings::Pin);
            return device.record(_MenuConfigReadGSM, 0).mid(field.first, 5);
        };
        const QByteArray firstStored = storedPin(0);
        const QByteArray otherStored = storedPin(1);
        const QString otherPin = comms.pin(1);
        openSimCodeWindow(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        const QString firstCard = SimPinDialog::tr("SIM card %1").arg(1);
        QCOMPARE(label->text(), firstCard);
        device.clearCommands();
        const auto sentTo = [&device] {
            const QList<QByteArray> sent = device.commandsOf(_SimControlStatus);
            return sent.size() == 1 ? int(sent.first().mid(3).at(1)) : -sent.size();
        };

        if (fault == Fault::OtherCardTellsBeforeSend) {
            // The other card's PIN switched off: the page follows it, the window stays.
            device.send(simStatus(10, 1, 3, 10));
            auto *otherToggle = page->findChild<QPushButton *>("pbSim2TogglePIN");
            QTRY_COMPARE_WITH_TIMEOUT(otherToggle->text(), GSMSettingsWidget::tr("Enable PIN"),
                                      DeviceTimeout);
            QVERIFY(dialog->isVisible());
            QCOMPARE(label->text(), firstCard);
            typeSimCodes(dialog, simCodeFields(road, "5678"));
            auto *send = dialog->findChild<QPushButton *>(simSendButton(road));
            QVERIFY(send->isEnabled());
            QTest::mouseClick(send, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(sentTo(), 0, DeviceTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(storedPin(0), QByteArray("5678\0", 5), DeviceTimeout);
            QCOMPARE(comms.pin(0), QStringLiteral("5678"));
            QCOMPARE(comms.pin(1), otherPin);
            QCOMPARE(comms.pinTries(1), 3);
            QCOMPARE(storedPin(1), otherStored);
            return;
        }

        // The codes typed for SIM 1; SIM 2, whose PIN was changed elsewhere, asks for it.
        const QString firstPin = comms.pin(0);
        typeSimCodes(dialog, simCodeFields(road, "5678"));
        comms.setPin(1, QStringLiteral("2468"));
        device.send(simStatus(12, 1, 2, 10));
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), SimPinDialog::tr("SIM card %1").arg(2),
                                  DeviceTimeout);
        QVERIFY(dialog->isVisible());
        for (const auto &field : simCodeFields(road, "5678"))
            QVERIFY2(dialog->findChild<QLineEdit *>(field.first)->text().isEmpty(), field.first);
        auto *send = dialog->findChild<QPushButton *>("pbSendPin");
        QVERIFY(!send->isEnabled());
        typeSimCodes(dialog, {{"lePinCode", QStringLiteral("2468")}});
        QVERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(sentTo(), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(storedPin(1), QByteArray("2468\0", 5), DeviceTimeout);
        QCOMPARE(comms.pinTries(1), 3);
        QCOMPARE(comms.pin(0), firstPin);
        QCOMPARE(comms.pinTries(0), 3);
        QCOMPARE(storedPin(0), firstStored);
    }

    // The code sent, the card takes its time; meanwhile the other card is made active and the
    // device refuses that. The refusal is no answer to the code: once the card takes it, the
    // GSM settings follow.
    void simCodeBesideARefusal(Road road)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        auto *makeActive =
            session.ui()->gsmStatusWidget->findChild<QPushButton *>("pbSim2SetActive");
        QTRY_VERIFY_WITH_TIMEOUT(makeActive->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.silence(_SimControlStatus);
        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_SimControlStatus).size(), 1, DeviceTimeout);
        device.unsilence(_SimControlStatus);
        device.failNext(_SimControlStatus, SimCommunicator::ErrParameter);
        makeActive->click();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text,
                 GSMSettingsWidget::tr("The device refused the SIM card request.\n%1")
                     .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)));
        // The card answers now.
        device.send(simStatus(takenEvent(road), 0, 3, 10));
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  QByteArray("5678\0", 5), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(page->findChild<QLineEdit *>("leSim1PIN")->text(), QStringLiteral("5678"));
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
    }

    // The code sent, the card takes its time; meanwhile the other card asks for its PIN and the
    // user gives it. Both PINs are awaited at once: each card's answer puts that card's PIN
    // into the GSM settings, in whichever order the cards answer, and nothing is told amiss.
    // The device refusing the other card's request drops only that card's PIN.
    void simCodesOfBothCards(Road road, Fault fault)
    {
        const bool refused = fault == Fault::BothCardsOtherRefused;
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        SimPinDialog *dialog = page->pinDialog();
        const auto storedPin = [&device](int sim) {
            const auto field = GSMSettings::fieldBytes(sim, GSMSettings::Pin);
            return device.record(_MenuConfigReadGSM, 0).mid(field.first, 5);
        };
        QVERIFY(session.settle());
        auto *otherShown = page->findChild<QLineEdit *>("leSim2PIN");
        const QByteArray otherBefore = storedPin(1);
        const QString otherShownBefore = otherShown->text();
        session.boxes.seen.clear();
        device.clearCommands();
        device.silence(_SimControlStatus);
        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_SimControlStatus).size(), 1, DeviceTimeout);
        // SIM 2's PIN was changed elsewhere: it asks, and the user gives it.
        device.send(simStatus(12, 1, 2, 10));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), DeviceTimeout);
        typeSimCodes(dialog, {{"lePinCode", QStringLiteral("2468")}});
        if (refused) {
            device.unsilence(_SimControlStatus);
            device.failNext(_SimControlStatus, SimCommunicator::ErrParameter);
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>("pbSendPin"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_SimControlStatus).size(), 2, DeviceTimeout);
        if (refused)
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QVERIFY(session.settle());
        device.unsilence(_SimControlStatus);

        const QByteArray thisCardTakes = simStatus(takenEvent(road), 0, 3, 10);
        // Refused, the other card's late word that it took a PIN is not of this request.
        const QByteArray otherCardTakes = simStatus(6, 1, 3, 10);
        const bool thisCardFirst = fault != Fault::BothCardsOtherFirst;
        device.send(thisCardFirst ? thisCardTakes : otherCardTakes);
        device.send(thisCardFirst ? otherCardTakes : thisCardTakes);
        const QByteArray otherPin = refused ? otherBefore : QByteArray("2468\0", 5);
        QTRY_COMPARE_WITH_TIMEOUT(storedPin(0), QByteArray("5678\0", 5), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(storedPin(1), otherPin, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(storedPin(1), otherPin);
        QCOMPARE(page->findChild<QLineEdit *>("leSim1PIN")->text(), QStringLiteral("5678"));
        QCOMPARE(otherShown->text(), refused ? otherShownBefore : QStringLiteral("2468"));
        QVERIFY(!page->hasChanges());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).size() == (refused ? 1 : 0), qPrintable(seen()));
        if (refused)
            QCOMPARE(messages(session.boxes).first().text,
                     GSMSettingsWidget::tr("The device refused the SIM card request.\n%1")
                         .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)));
    }

    // The card takes the PIN; the GSM settings' write that follows it is refused by the device
    // or lost on the link. The card and the settings now hold different PINs: one box says so
    // and what to do, none calls it any other refused save; the page shows what the settings
    // hold, and the next road makes them follow the card.
    void simCodeTakenSettingsNot(Road road, Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        auto *shownPin = page->findChild<QLineEdit *>("leSim1PIN");
        const QByteArray block = device.record(_MenuConfigReadGSM, 0);
        const QString settingsPin = shownPin->text();
        const bool refused = fault == Fault::GsmWriteRefused;
        if (refused)
            device.failNext(_MenuConfigWriteGSM, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuConfigWriteGSM,
                                                    SimDevice::LinkFault::FailedWrite, 0);
        device.clearCommands();

        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(SimComms::of(device)->pin(0), QStringLiteral("5678"),
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        const QString reason = Protocol::firmwareUpdateErrorString(
            refused ? SimCommunicator::ErrParameter : Protocol::linkLost);
        QCOMPARE(messages(session.boxes).first().text,
                 GSMSettingsWidget::tr("SIM card %1 holds the new PIN, while the GSM settings "
                                       "keep the old one: saving the new PIN into them "
                                       "failed.\n%2\nEnter the new PIN on the GSM page and save "
                                       "it.")
                     .arg(1)
                     .arg(reason));
        QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
        QTRY_COMPARE_WITH_TIMEOUT(shownPin->text(), settingsPin, DeviceTimeout);
        QVERIFY(!page->hasChanges());
        if (page->pinDialog()->isVisible())
            page->pinDialog()->close();

        // The next road works.
        session.boxes.seen.clear();
        sendSimCode(session, road, "2468");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  QByteArray("2468\0", 5), DeviceTimeout);
        QCOMPARE(shownPin->text(), QStringLiteral("2468"));
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A keypad armed a partition of a communicator with the executive devices' slot: the
    // settings locked. The cable is pulled, or the user disconnects, and a communicator is
    // logged into: its partitions tell the lock. Another one without the slot, or the same one
    // disarmed meanwhile, takes the road at once; the same one still armed greys it until its
    // keypad disarms.
    void lockOfTheSessionBefore(Road road, Fault fault)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        const QByteArray plainPartition = device.record(_MenuConfigReadPartition, 0);
        QList<QByteArray> plainStatus;
        for (int i = 0; i < SimRadioConfiguration::PartitionCount; ++i)
            plainStatus << device.record(_MenuDataReadPartitionStatus, quint16(i));
        QVERIFY(!plainStatus.contains(QByteArray()));
        QVERIFY(startLockable(session));
        const bool byMenu = fault == Fault::DisconnectedThenAnother;
        const bool endedKept = fault == Fault::EndedKeptThenAnother;
        if (endedKept) {
            const SaveSurface page = saveSurface(Road::PageSave, session);
            QVERIFY(page.open());
            page.enter(QStringLiteral("Kept"));
        }
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());

        if (endedKept) {
            endSessionKeepingAnEdit(session);
            if (QTest::currentTestFailed())
                return;
        } else if (byMenu) {
            session.ui()->actionDisconnect->trigger();
        } else {
            session.sim.unplug();
        }
        if (!endedKept)
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        const bool stillArmed = fault == Fault::LockedStillArmed;
        if (fault == Fault::LockedThenDisarmed)
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        // Another communicator's records, every partition disarmed: put in without a word, as
        // a device the program has not heard from yet.
        if (fault == Fault::LockedThenAnother || byMenu || endedKept) {
            device.setRecord(_MenuConfigReadPartition, 0, plainPartition);
            for (int i = 0; i < plainStatus.size(); ++i)
                device.setRecord(_MenuDataReadPartitionStatus, quint16(i), plainStatus.at(i));
        }
        if (byMenu)
            session.ui()->actionConnect->trigger();
        else if (!endedKept)
            session.sim.plug();
        QVERIFY(session.logInAndLoad());
        if (stillArmed)
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(session.overmind()->isSettingsUnlocked() != stillArmed,
                 "the settings lock is not the new session's own");
        QCOMPARE(session.ui()->swSettings->isEnabled(), !stillArmed);
        if (stillArmed) {
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
            QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
            QVERIFY(session.settle());
        }
        device.clearCommands();
        session.boxes.seen.clear();

        if (road == Road::PinChange) {
            sendSimCode(session, road, "5678");
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                      QByteArray("5678\0", 5), DeviceTimeout);
            QCOMPARE(SimComms::of(device)->pin(0), QStringLiteral("5678"));
        } else {
            const SaveSurface surface = saveSurface(road, session);
            QVERIFY(surface.open());
            surface.enter(QStringLiteral("Shop"));
            surface.save();
            QTRY_VERIFY_WITH_TIMEOUT(
                device.record(surface.readOperation, surface.id).startsWith("Shop"), DeviceTimeout);
            QCOMPARE(device.commandsOf(surface.writeOperation).size(), 1);
        }
        QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // The device ends the session and the user keeps the page's edit (Cancel): the window keeps
    // the session's pages until the login that comes back.
    void endSessionKeepingAnEdit(Session &session)
    {
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Cancel) : int(QMessageBox::Ok);
        };
        session.device().send(SimCommunicator::message(_UsbLogout, 0));
        QVERIFY(session.waitForLoginDialog());
        const auto asked = [](const ModalAnswerer::Request &box) { return box.kind == "question"; };
        QVERIFY(std::any_of(session.boxes.seen.cbegin(), session.boxes.seen.cend(), asked));
        session.boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Ok); };
    }

    // Send, which a user without edit rights does not have: the SMS is sent anyway.
    static void sendSms(SendSMSDialog *dialog, Fault fault)
    {
        auto *send = dialog->findChild<QPushButton *>("pbSend");
        QCOMPARE(send->isEnabled(), fault != Fault::Gate);
        if (fault == Fault::Gate)
            dialog->onSend();
        else
            QTest::mouseClick(send, Qt::LeftButton);
    }

    // A test SMS is called sent only once the device took it: a refused, kept back or lost
    // one is told once as not sent, an unplug claims nothing; of two sent in a row each is told
    // once, on its own fate; the next one goes out.
    void testSms(Fault fault)
    {
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        GSMStatusWidget *panel = session.ui()->gsmStatusWidget;
        session.ui()->twMain->setCurrentIndex(0);
        auto *button = panel->findChild<QPushButton *>("pbTestSMS");
        const auto openDialog = [&]() -> SendSMSDialog * {
            panel->sendRequest();
            if (!QTest::qWaitFor(
                    [panel] {
                        return panel->findChild<QLabel *>("lblPower")->text() ==
                               GSMStatusWidget::tr("On");
                    },
                    DeviceTimeout))
                return nullptr;
            // A user without edit rights has no button: the dialog is reached anyway.
            if (button->isEnabled() != (fault != Fault::Gate))
                return nullptr;
            if (fault == Fault::Gate)
                panel->showTestSMSDialog();
            else
                QTest::mouseClick(button, Qt::LeftButton);
            SendSMSDialog *dialog = shownWindow<SendSMSDialog>();
            if (dialog) {
                dialog->findChild<QLineEdit *>("lePhoneNumber")->setText("+79161234567");
                dialog->findChild<QPlainTextEdit *>("pteMessage")->setPlainText("Test");
            }
            return dialog;
        };
        SendSMSDialog *dialog = openDialog();
        QVERIFY(dialog);
        const bool two = fault == Fault::FirstOfTwoRefused || fault == Fault::SecondOfTwoRefused;
        if (fault == Fault::Refusal)
            device.failNext(_MenuDataSendTestSMS, SimCommunicator::ErrParameter);
        else if (fault == Fault::Unplug)
            device.script(_SendRequestExtendLogout, {}); // the SMS's fate never comes back
        else if (two)
            device.failNth(_MenuDataSendTestSMS, SimCommunicator::ErrParameter,
                           fault == Fault::FirstOfTwoRefused ? 1 : 2);
        const bool lost = fault == Fault::FailedWrite || fault == Fault::NoAcknowledgement;
        if (lost) // the link goes on working for the keep-alive after it
            session.sim.device().faultNextMessageOf(_MenuDataSendTestSMS, linkFaultOf(fault), 0);
        device.clearCommands();
        const QString sent = GSMStatusWidget::tr("Test SMS has been send.");
        const QString notSent =
            fault == Fault::Gate ? gateText()
            : lost               ? GSMStatusWidget::tr("The device did not send the test SMS.\n%1")
                         .arg(GSMStatusWidget::tr("The connection failed while the SMS was "
                                                  "being sent to the device."))
                   : GSMStatusWidget::tr("The device did not send the test SMS.\n%1")
                         .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter));

        sendSms(dialog, fault);
        if (two) // the dialog stays open for another
            sendSms(dialog, fault);
        if (QTest::currentTestFailed())
            return;
        if (two) {
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 2, DeviceTimeout);
            QVERIFY(session.settle());
            QStringList shown;
            for (const ModalAnswerer::Request &box : messages(session.boxes))
                shown << box.text;
            const QStringList told = fault == Fault::FirstOfTwoRefused ? QStringList{notSent, sent}
                                                                       : QStringList{sent, notSent};
            QCOMPARE(shown, told);
            QCOMPARE(device.commandsOf(_MenuDataSendTestSMS).size(), 2);
            QVERIFY(dialog->close());
        } else if (fault == Fault::Unplug) {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataSendTestSMS).size(), 1,
                                      DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<SendSMSDialog>(), DeviceTimeout);
            device.unscript(_SendRequestExtendLogout);
            for (const ModalAnswerer::Request &box : messages(session.boxes))
                QVERIFY(box.text != sent);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, notSent);
            QCOMPARE(device.commandsOf(_MenuDataSendTestSMS).size(),
                     fault == Fault::Gate || lost ? 0 : 1);
            QVERIFY(dialog->close());
        }
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
        }
        dialog = openDialog();
        QVERIFY(dialog);
        sendSms(dialog, fault);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(messages(session.boxes).first().text, fault == Fault::Gate ? gateText() : sent);
        QCOMPARE(device.commandsOf(_MenuDataSendTestSMS).size(), fault == Fault::Gate ? 0 : 1);
        QVERIFY(dialog->close());
    }

    // A refused or kept back enrolment closes its list and unticks the button with one
    // message; an unplug ends it; the next enrolment opens on the device and stops again.
    void enrolment(Fault fault)
    {
        Session session(fault != Fault::Gate, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimPartitions &partitions = *SimPartitions::of(device);
        PartitionWidget *page = session.showPage(1);
        QVERIFY(page);
        // The stop requests of the pages hidden on the way are answered first.
        QVERIFY(session.settle());
        auto *allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigEnableSensorAdding, SimCommunicator::ErrParameter);
        device.clearCommands();
        if (fault == Fault::Gate) {
            QVERIFY(!allow->isEnabled());
            page->onAllowAddClicked(true); // reached without the button
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
            QTest::mouseClick(allow, Qt::LeftButton);
        }
        if (fault == Fault::Unplug) {
            QTRY_VERIFY_WITH_TIMEOUT(partitions.isEnrolling(), DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!page->isEnabled() || !page->isVisible(), DeviceTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(
                shown.first().text,
                fault == Fault::Gate
                    ? gateText()
                    : PartitionWidget::tr("The device did not allow adding radio devices.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)));
            QVERIFY(!partitions.isEnrolling());
            QCOMPARE(device.commandsOf(_MenuConfigEnableSensorAdding).size(),
                     fault == Fault::Gate ? 0 : 1);
        }
        // Nothing looks open that the device did not open.
        QVERIFY(!allow->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>(), DeviceTimeout);
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            page = session.showPage(1);
            QVERIFY(session.settle());
            allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        }
        if (fault == Fault::Gate) {
            page->onAllowAddClicked(true);
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>(), DeviceTimeout);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
        QTest::mouseClick(allow, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(partitions.isEnrolling(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(allow->isChecked() && shownWindow<AddSensorsList>(),
                                 DeviceTimeout);
        QTest::mouseClick(allow, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!partitions.isEnrolling(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The link loses the request that starts the enrolment, then the one that stops it. Each
    // is told once; the button and the list say what the device does; the next request goes.
    void enrolmentLost()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimPartitions &partitions = *SimPartitions::of(device);
        PartitionWidget *page = session.showPage(1);
        QVERIFY(page);
        QVERIFY(session.settle());
        auto *allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
        const QString why = Protocol::firmwareUpdateErrorString(Protocol::linkLost);
        for (const bool stopping : {false, true}) {
            session.boxes.seen.clear();
            session.sim.device().faultNextMessageOf(_MenuConfigEnableSensorAdding,
                                                    SimDevice::LinkFault::FailedWrite, 0);
            QTest::mouseClick(allow, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().text.endsWith(why), qPrintable(shown.first().text));
            QCOMPARE(partitions.isEnrolling(), stopping);
            QCOMPARE(allow->isChecked(), stopping);
            QCOMPARE(bool(shownWindow<AddSensorsList>()), stopping);
            if (stopping)
                break;
            // The next request goes.
            QTest::mouseClick(allow, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(partitions.isEnrolling(), DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(allow->isChecked() && shownWindow<AddSensorsList>(),
                                     DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), 1);
        }
        session.boxes.seen.clear();
        QTest::mouseClick(allow, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!partitions.isEnrolling(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>() && !allow->isChecked(),
                                 DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The search is asked for, and a keypad arms a partition before its delay ends: the search
    // does not go out, the user is told once why, and the page is not left scanning. Once the
    // keypad disarms, the next search goes.
    void searchLockedInItsDelay(Session &session, WirelessSettingsWidget *page)
    {
        SimCommunicator &device = session.device();
        auto *search = page->findChild<QPushButton *>("pbChooseBestChannel");
        const int delay = page->searchDelay().interval();
        page->searchDelay().setInterval(10 * DeviceTimeout); // outlasts the lock
        QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), DeviceTimeout);
        device.clearCommands();
        QTest::mouseClick(search, Qt::LeftButton);
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        page->searchDelay().setInterval(delay);
        page->searchDelay().start(0);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        QCOMPARE(device.commandsOf(_MenuConfigBestChannelSearch).size(), 0);
        QVERIFY(!page->isScanning());

        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), DeviceTimeout);
        QTest::mouseClick(search, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigBestChannelSearch).size(), 1,
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isScanning(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A refused, kept back or unanswered search ends the page's scan with one message and
    // leaves the radio block as it was; an unplug ends the scan; the next search finds the
    // best channel.
    void channelSearch(Fault fault)
    {
        // A partition armed locks the settings only where the radio set-up is the device's own.
        Session session(fault != Fault::Gate, fault == Fault::LockedInDelay);
        if (fault == Fault::LockedInDelay)
            QVERIFY(startLockable(session));
        else
            QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimComms &comms = *SimComms::of(device);
        WirelessSettingsWidget *page = session.ui()->wirelessSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        auto *search = page->findChild<QPushButton *>("pbChooseBestChannel");
        auto *best = page->findChild<QLabel *>("lblBestChannelNumb");
        // The device holds a best channel other than the one a scan finds: a search that
        // ends with no answer leaves it held and shown.
        auto *channels = page->findChild<QComboBox *>("cbWirelessChannel");
        QTRY_VERIFY(channels->count() > 1);
        int held = channels->itemData(0).toInt();
        for (int item = 0; held == SimComms::BestChannel && item < channels->count(); ++item)
            held = channels->itemData(item).toInt();
        QVERIFY(held != SimComms::BestChannel);
        QByteArray block = device.record(_MenuConfigReadWireless, 0);
        block[WirelessBestChannelAt] = char(held);
        block = SimCommunicator::sealBlock(block);
        device.setRecord(_MenuConfigReadWireless, 0, block);
        device.send(SimCommunicator::message(_MenuConfigReadWireless, 0, block));
        QTRY_COMPARE_WITH_TIMEOUT(best->text(), QString::number(held + 1), DeviceTimeout);
        const auto heldInTheProgram = [page] {
            return page->settings()->toJson().toObject().value("bestChannel").toInt();
        };
        comms.setScanDelayMs(100);
        if (fault == Fault::LockedInDelay) {
            searchLockedInItsDelay(session, page);
            return;
        }
        if (fault == Fault::Silence || fault == Fault::Unplug)
            device.silence(_MenuConfigBestChannelSearch);
        if (fault == Fault::Silence)
            page->scanTimer().setInterval(1000);
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigBestChannelSearch, SimCommunicator::ErrParameter);
        device.clearCommands();
        if (fault == Fault::Gate) {
            QVERIFY(!search->isEnabled());
            page->findBestChannel(); // reached without the button
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), DeviceTimeout);
            QTest::mouseClick(search, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigBestChannelSearch).size(), 1,
                                      DeviceTimeout);
        }
        QCOMPARE(heldInTheProgram(), held);
        if (fault == Fault::Unplug) {
            QVERIFY(page->isScanning());
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!page->isScanning(), DeviceTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            const QString expected =
                fault == Fault::Gate ? gateText()
                : fault == Fault::Refusal
                    ? WirelessSettingsWidget::tr(
                          "The device did not search for the best radio channel.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter))
                    : WirelessSettingsWidget::tr("The device did not report the best radio "
                                                 "channel. Start the search again.");
            QCOMPARE(shown.first().text, expected);
            QVERIFY(!page->isScanning());
            QCOMPARE(best->text(), QString::number(held + 1));
            QCOMPARE(heldInTheProgram(), held);
            QCOMPARE(search->isEnabled(), fault != Fault::Gate);
            QCOMPARE(device.commandsOf(_MenuConfigBestChannelSearch).size(),
                     fault == Fault::Gate ? 0 : 1);
        }
        page->scanTimer().setInterval(WirelessSettingsWidget::ScanTimeoutMs);
        device.unsilence(_MenuConfigBestChannelSearch);
        QCOMPARE(device.record(_MenuConfigReadWireless, 0), block);
        QVERIFY(!page->isLocked());
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
            session.ui()->swSettings->setCurrentWidget(page);
        }
        if (fault == Fault::Gate) {
            page->findBestChannel();
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QVERIFY(!page->isScanning());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), DeviceTimeout);
        QTest::mouseClick(search, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigBestChannelSearch).size(), 1,
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isScanning(), DeviceTimeout);
        QCOMPARE(best->text(), QString::number(SimComms::BestChannel + 1));
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The user leaves the session with an edit on a settings page and answers Yes to saving
    // it: the record goes out before the logout or restart, and nothing of the page's goes
    // after it. A save the device refuses is told, and the road stops there: the session, the
    // window and the device's record stay, no file is viewed or written.
    void pageSavedOnLeaving(Road road, Fault fault)
    {
        const bool time = road != Road::RadioPageLeft;
        Session session(true, road == Road::TimePageDeviceWindow);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        Ui_MainWindow *ui = session.ui();
        if (road == Road::TimePageDeviceWindow)
            QVERIFY(session.showPage(1));
        QWidget *page = time ? static_cast<QWidget *>(ui->dateTimeSettingsWidget)
                             : static_cast<QWidget *>(ui->wirelessSettingsWidget);
        session.clickTab(ui->tabSettings);
        for (int row = 0; row < ui->settingsList->count(); ++row)
            if (ui->settingsList->item(row)->data(Qt::UserRole).value<QWidget *>() == page)
                ui->settingsList->setCurrentRow(row);
        QTRY_COMPARE(ui->swSettings->currentWidget(), page);
        const quint8 write =
            time ? quint8(_MenuConfigWriteDevice) : quint8(_MenuConfigWriteWireless);
        if (time) {
            auto *server = page->findChild<QLineEdit *>("leNTPServerAddress");
            QTRY_VERIFY_WITH_TIMEOUT(server->isEnabled() && !server->text().isEmpty(),
                                     DeviceTimeout);
            QVERIFY(session.settle());
            QApplication::setActiveWindow(session.window());
            server->setFocus();
            server->selectAll();
            QTest::keyClicks(server, "time.example.net");
        } else {
            auto *best = page->findChild<QRadioButton *>("rbBestSelect");
            QTRY_VERIFY_WITH_TIMEOUT(best->isEnabled(), DeviceTimeout);
            QVERIFY(session.settle());
            QTest::mouseClick(best, Qt::LeftButton);
            QVERIFY(best->isChecked());
        }
        QVERIFY(static_cast<BaseSettingsWidget *>(page)->hasChanges());
        device.clearCommands();
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            // The viewed file shows in this window; a file to save to is chosen by its handler.
            if (request.kind == "chooser" || request.kind == "dialog")
                return 0;
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        const QString saved = session.dir.filePath("left.cfg");
        const QString viewed = session.file;
        FileChooser::setHandler([fault, saved, viewed](const FileChooser::Request &) {
            return QStringList{fault == Fault::SavedToFile ? saved : viewed};
        });
        if (road == Road::TimePageLeftRefused) {
            pageSaveRefusedOnLeaving(session, write, fault);
            return;
        }
        if (road == Road::TimePageRefusalDamaged) {
            pageSaveRefusalDamaged(session, page, write, fault);
            return;
        }
        if (road == Road::TimePageEditedAgain) {
            pageEditedAgainOnLeaving(session, page->findChild<QLineEdit *>("leNTPServerAddress"),
                                     fault);
            return;
        }
        if (road == Road::TimePageLeftUnanswered) {
            pageSaveUnansweredOnLeaving(session, write, fault);
            return;
        }
        if (road == Road::TimePageUserWindow || road == Road::TimePageUserWindowCancelled ||
            road == Road::TimePageDeviceWindow) {
            windowOpenedOnLeaving(session, road, fault);
            return;
        }
        if (road == Road::TimePageLeftKeepAlivesSilent ||
            road == Road::TimePageLeftKeepAlivesLost) {
            pageSaveTakenKeepAlivesUnanswered(session, write, road, fault);
            return;
        }
        // The link keeps its loss of a keep-alive to itself: the road asks again, and goes on.
        QSignalSpy lost(session.overmind()->hidInterface(), &HIDInterface::messageLost);
        if (road == Road::TimePageLeftAnswerLost)
            session.sim.device().faultNextMessageOf(_SendRequestExtendLogout,
                                                    SimDevice::LinkFault::FailedWrite, 0);
        leaveTheSession(session, fault);
        // The road goes on once the keep-alive asked again is answered; closing ends no session.
        const auto lostAsMeant = [&] {
            if (road != Road::TimePageLeftAnswerLost)
                return;
            // A restart or a logout may lose what was still on its way as well.
            QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, DeviceTimeout);
            if (fault == Fault::WindowClosed)
                QTRY_VERIFY_WITH_TIMEOUT(!session.window()->isVisible(), DeviceTimeout);
            if (fault == Fault::SavedToFile)
                QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), fault == Fault::SavedToFile ? 1 : 0);
        };
        if (fault == Fault::FileViewedInstead || fault == Fault::SavedToFile) {
            QTRY_VERIFY_WITH_TIMEOUT(fault == Fault::SavedToFile
                                         ? QFile::exists(saved)
                                         : session.overmind()->isViewingMode(),
                                     DeviceTimeout);
            QVERIFY(device.record(_MenuConfigReadDevice, 0).contains("time.example.net"));
            if (fault == Fault::SavedToFile) {
                QFile file(saved);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY(file.readAll().contains("time.example.net"));
                QVERIFY(session.boxes.sawText(MainWindow::tr("Settings has been saved")));
            }
            QCOMPARE(device.commandsOf(write).size(), 1);
            lostAsMeant();
            return;
        }
        const quint8 end = fault == Fault::RestartAsked ? quint8(_UsbReboot) : quint8(_UsbLogout);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(write).isEmpty(), DeviceTimeout);
        if (fault != Fault::WindowClosed)
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(end).isEmpty(), DeviceTimeout);
        QStringList sent;
        for (const QByteArray &command : device.commands())
            sent << QString::number(quint8(command.at(0)), 16);
        const int written = sent.indexOf(QString::number(write, 16));
        int ended = sent.indexOf(QString::number(end, 16));
        // Closing the window may leave the session to the program's end.
        if (ended < 0 && fault == Fault::WindowClosed)
            ended = sent.size();
        QVERIFY2(written >= 0 && written < ended, qPrintable(sent.join(' ')));
        if (time)
            QCOMPARE(device.commandsOf(write).first().mid(3, 16), QByteArray("time.example.net"));
        // The search the save would start is no part of a session that ended.
        QVERIFY2(!sent.contains(QString::number(_MenuConfigBestChannelSearch, 16)),
                 qPrintable(sent.join(' ')));
        if (!time) {
            QTRY_VERIFY_WITH_TIMEOUT(!ui->wirelessSettingsWidget->isEnabled(), DeviceTimeout);
            QVERIFY(!ui->wirelessSettingsWidget->isSearchDue());
            QVERIFY(!ui->wirelessSettingsWidget->isScanning());
        }
        lostAsMeant();
    }

    static void leaveTheSession(Session &session, Fault fault)
    {
        Ui_MainWindow *ui = session.ui();
        if (fault == Fault::Disconnected)
            ui->actionDisconnect->trigger();
        else if (fault == Fault::WindowClosed)
            session.window()->close();
        else if (fault == Fault::FileViewedInstead)
            ui->actionViewconfig->trigger();
        else if (fault == Fault::SavedToFile)
            ui->actionSaveSettings->trigger();
        else
            ui->actionRestart->trigger();
    }

    // The device falls silent on the save the leaving asked for and on everything after it:
    // the save is told once as unanswered and the road stops there. Asked again, the road is
    // not kept behind the silence: with any edit left unsaved it goes through.
    void pageSaveUnansweredOnLeaving(Session &session, quint8 write, Fault fault)
    {
        const int savedLimit = PendingWrites::answerLimitMs;
        PendingWrites::answerLimitMs = 2000;
        const auto restore =
            qScopeGuard([savedLimit] { PendingWrites::answerLimitMs = savedLimit; });
        SimCommunicator &device = session.device();
        const QByteArray before = device.record(_MenuConfigReadDevice, 0);
        device.silence(_SendRequestExtendLogout);
        device.silence(write);
        leaveTheSession(session, fault);
        QVERIFY(session.boxes.sawText(MainWindow::tr("Do you want to save changes?")));
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(write)),
                 qPrintable(shown.first().text));
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(device.commandsOf(_UsbLogout).isEmpty());
        QVERIFY(device.commandsOf(_UsbReboot).isEmpty());

        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::No) : int(QMessageBox::Ok);
        };
        leaveTheSession(session, fault);
        if (fault == Fault::WindowClosed)
            QTRY_VERIFY_WITH_TIMEOUT(!session.window()->isVisible(), DeviceTimeout);
        else if (fault == Fault::RestartAsked)
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbReboot).isEmpty(), DeviceTimeout);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        QCOMPARE(device.commandsOf(write).size(), 1);
        QCOMPARE(device.record(_MenuConfigReadDevice, 0), before);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The keep-alives the link writes from now on beyond the session's own periodic ones,
    // counted whether they reach the device or are lost on the way; with `loseEvery`, the link
    // loses each one.
    struct KeepAlivesOnTheLink
    {
        KeepAlivesOnTheLink(Session &session, bool loseEvery)
            : m_device(session.device()), m_link(session.sim.device()),
              m_sent(m_device.commandsOf(_SendRequestExtendLogout).size()),
              m_periodic(&session.overmind()->keepAliveTimer(), &QTimer::timeout)
        {
            QObject::connect(session.overmind()->hidInterface(), &HIDInterface::messageLost,
                             &m_context, [this](const QByteArray &message) {
                                 if (!message.isEmpty() &&
                                     quint8(message.at(0)) == _SendRequestExtendLogout)
                                     ++m_lost;
                             });
            if (loseEvery)
                m_link.faultEveryMessageOf(_SendRequestExtendLogout,
                                           SimDevice::LinkFault::FailedWrite, 0);
        }
        int count() const
        {
            return m_device.commandsOf(_SendRequestExtendLogout).size() - m_sent + m_lost -
                   m_periodic.count();
        }
        int lost() const { return m_lost; }
        // Only the next one is lost, from losing every one as from losing none.
        void loseNext()
        {
            m_link.faultNextMessageOf(_SendRequestExtendLogout, SimDevice::LinkFault::FailedWrite,
                                      0);
        }

    private:
        SimCommunicator &m_device;
        SimDevice &m_link;
        const int m_sent;
        QSignalSpy m_periodic;
        QObject m_context;
        int m_lost = 0;
    };

    // What the link tells of a device that answered no keep-alive someone waited on.
    static bool toldKeepAliveUnanswered(const QList<ModalAnswerer::Request> &shown)
    {
        return shown.size() == 1 &&
               shown.first().text.contains(PendingWrites::describe(_SendRequestExtendLogout)) &&
               shown.first().text.contains(Protocol::firmwareUpdateErrorString(Protocol::noAnswer));
    }

    // The device takes the save the leaving asked for, then answers no keep-alive, or the link
    // loses every one: the road does not wait for ever. The user is told once that the device
    // did not answer, a few keep-alives went out, and the road stops there; asked again, it
    // goes through.
    void pageSaveTakenKeepAlivesUnanswered(Session &session, quint8 write, Road road, Fault fault)
    {
        const int savedLimit = PendingWrites::answerLimitMs;
        PendingWrites::answerLimitMs = 2000;
        const auto restore =
            qScopeGuard([savedLimit] { PendingWrites::answerLimitMs = savedLimit; });
        SimCommunicator &device = session.device();
        const bool losing = road == Road::TimePageLeftKeepAlivesLost;
        if (!losing)
            device.silence(_SendRequestExtendLogout);
        KeepAlivesOnTheLink keepAlives(session, losing);
        leaveTheSession(session, fault);
        QVERIFY(session.boxes.sawText(MainWindow::tr("Do you want to save changes?")));
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        const int sent = keepAlives.count();
        QVERIFY2(sent <= 6, qPrintable(QString::number(sent)));
        if (losing) {
            const int lost = keepAlives.lost();
            QVERIFY(lost >= 1);
            keepAlives.loseNext();
            QTRY_VERIFY_WITH_TIMEOUT(keepAlives.lost() > lost, DeviceTimeout);
        }
        QVERIFY(session.settle());
        QVERIFY2(toldKeepAliveUnanswered(messages(session.boxes)),
                 qPrintable(messages(session.boxes).first().text));
        QVERIFY(device.record(_MenuConfigReadDevice, 0).contains("time.example.net"));
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(device.commandsOf(_UsbLogout).isEmpty());

        session.boxes.seen.clear();
        leaveTheSession(session, fault);
        if (fault == Fault::WindowClosed)
            QTRY_VERIFY_WITH_TIMEOUT(!session.window()->isVisible(), DeviceTimeout);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        QCOMPARE(device.commandsOf(write).size(), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The device refuses the save the leaving asked for: told once, and the road goes no
    // further than the save.
    void pageSaveRefusedOnLeaving(Session &session, quint8 write, Fault fault)
    {
        SimCommunicator &device = session.device();
        const QByteArray before = device.record(_MenuConfigReadDevice, 0);
        device.failNext(write, SimCommunicator::ErrParameter);
        leaveTheSession(session, fault);
        QVERIFY(session.boxes.sawText(MainWindow::tr("Do you want to save changes?")));
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(!session.overmind()->isViewingMode());
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(write)),
                 qPrintable(shown.first().text));
        QCOMPARE(device.commandsOf(write).size(), 1);
        QCOMPARE(device.record(_MenuConfigReadDevice, 0), before);
        QVERIFY(device.commandsOf(_UsbLogout).isEmpty());
        QVERIFY(device.commandsOf(_UsbReboot).isEmpty());
        QVERIFY(!QFile::exists(session.dir.filePath("left.cfg")));
        QCOMPARE(session.boxes.count("chooser"), 0);
    }

    // The device refuses the save and its refusal fails its check on the way in: whether the
    // device took the record is unknown, so the keep-alive answered after it must not count it
    // as taken. The user is told once, the page shows no refused value as saved and no road
    // goes on.
    void pageSaveRefusalDamaged(Session &session, QWidget *page, quint8 write, Fault fault)
    {
        SimCommunicator &device = session.device();
        const QByteArray before = device.record(_MenuConfigReadDevice, 0);
        device.script(write,
                      {SimCommunicator::errorAnswer(write, SimCommunicator::ErrParameter, 0)});
        QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                         [&session, write](const QByteArray &command) {
                             if (quint8(command.at(0)) == write)
                                 session.sim.device().breakCrcOfNextMessages(1);
                         });
        if (fault == Fault::SavedByButton)
            QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        else
            leaveTheSession(session, fault);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(write).isEmpty(), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(write)),
                 qPrintable(shown.first().text));
        // The page counts as saved only with what the device holds.
        const QString server = page->findChild<QLineEdit *>("leNTPServerAddress")->text();
        QVERIFY2(static_cast<BaseSettingsWidget *>(page)->hasChanges() ||
                     !server.contains("time.example.net"),
                 qPrintable(server));
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QCOMPARE(device.commandsOf(write).size(), 1);
        QCOMPARE(device.record(_MenuConfigReadDevice, 0), before);
        QVERIFY(device.commandsOf(_UsbLogout).isEmpty());
    }

    // The user edits the page again while the road waits for the device's answer to the save
    // Yes wrote: the road asks about the new edit before it goes on, and Yes saves it too.
    void pageEditedAgainOnLeaving(Session &session, QLineEdit *server, Fault fault)
    {
        SimCommunicator &device = session.device();
        device.silence(_SendRequestExtendLogout);
        leaveTheSession(session, fault);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWriteDevice).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QApplication::setActiveWindow(session.window());
        server->setFocus();
        server->selectAll();
        QTest::keyClicks(server, "next.example.net");
        QVERIFY(session.ui()->dateTimeSettingsWidget->hasChanges());
        device.unsilence(_SendRequestExtendLogout);
        session.overmind()->protocol()->sendKeepAlive();
        if (fault == Fault::WindowClosed)
            QTRY_VERIFY_WITH_TIMEOUT(!session.window()->isVisible(), DeviceTimeout);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbLogout).isEmpty(), DeviceTimeout);
        QCOMPARE(session.boxes.count("question"), 2);
        QCOMPARE(device.commandsOf(_MenuConfigWriteDevice).size(), 2);
        QVERIFY(device.record(_MenuConfigReadDevice, 0).contains("next.example.net"));
        QVERIFY(messages(session.boxes).isEmpty());
    }

    // The user opens a new user's or a device's window while the road waits for the device's
    // answer to the save Yes wrote, and types into it. The answer comes: the window stays with
    // its edit and the session with it. Ok or Save writes the edit, and only once the device
    // has taken it does the road go on; Cancel lets the road go on with nothing written.
    void windowOpenedOnLeaving(Session &session, Road road, Fault fault)
    {
        SimCommunicator &device = session.device();
        Ui_MainWindow *ui = session.ui();
        const bool user = road != Road::TimePageDeviceWindow;
        const int id = user ? session.overmind()->userModel()->firstFreeId() : DoorId;
        QVERIFY(id >= 0);
        device.silence(_SendRequestExtendLogout);
        // A newer road takes the place of the one waiting on the window: only the newer runs.
        const bool again = fault == Fault::DisconnectedThenClosed;
        leaveTheSession(session, again ? Fault::Disconnected : fault);
        if (again)
            fault = Fault::WindowClosed;
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWriteDevice).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        const QString name = user ? QStringLiteral("Ivanov") : QStringLiteral("Back door");
        QPointer<QWidget> window;
        if (user) {
            ui->twMain->setCurrentWidget(ui->tabUsers);
            QTest::mouseClick(ui->usersWidget->findChild<QPushButton *>("pbAddUser"),
                              Qt::LeftButton);
            QTRY_VERIFY(shownWindow<UserAddDialog>());
            window = shownWindow<UserAddDialog>();
            typeInto(window->findChild<QLineEdit *>("leUsername"), name);
        } else {
            PartitionWidget *page = session.page(1);
            const Sensor::SPtr door = session.overmind()->partitionModel()->sensor(DoorId);
            QVERIFY(page && door);
            page->openSensorSettings(page->sensorModel()->indexOf(door.get()));
            QTRY_VERIFY(shownWindow<SensorSettingsWidget>());
            window = shownWindow<SensorSettingsWidget>();
            typeInto(window->findChild<QLineEdit *>("leName"), name);
        }
        device.clearCommands();
        device.unsilence(_SendRequestExtendLogout);
        session.overmind()->protocol()->sendKeepAlive();
        // The answer has come, and what the program does on it has run.
        QVERIFY(session.settle());
        QCoreApplication::processEvents();
        QVERIFY(window && window->isVisible());
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(device.commandsOf(_UsbLogout).isEmpty());
        if (again) {
            session.window()->close();
            QCoreApplication::processEvents();
            QVERIFY(window && window->isVisible());
            QVERIFY(session.window()->isVisible());
            QVERIFY(device.commandsOf(_UsbLogout).isEmpty());
        }

        const quint8 write = user ? quint8(_MenuConfigWriteUser) : quint8(_MenuConfigWriteSensor);
        const bool cancelled = road == Road::TimePageUserWindowCancelled;
        const char *button = cancelled ? "pbCancel" : user ? "pbOk" : "pbSave";
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
        if (fault == Fault::WindowClosed)
            QTRY_VERIFY_WITH_TIMEOUT(!session.window()->isVisible(), DeviceTimeout);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_UsbLogout).isEmpty(), DeviceTimeout);
        QVERIFY(!window || !window->isVisible());
        QStringList sent;
        for (const QByteArray &command : device.commands())
            sent << QString::number(quint8(command.at(0)), 16);
        const int written = sent.indexOf(QString::number(write, 16));
        int ended = sent.indexOf(QString::number(_UsbLogout, 16));
        // Closing the window may leave the session to the program's end.
        if (ended < 0 && fault == Fault::WindowClosed)
            ended = sent.size();
        if (cancelled) {
            QVERIFY2(written < 0, qPrintable(sent.join(' ')));
            QVERIFY(!session.overmind()->userModel()->userById(quint8(id)));
        } else {
            QVERIFY2(written >= 0 && written < ended, qPrintable(sent.join(' ')));
            const quint8 read = user ? quint8(_MenuConfigReadUser) : quint8(_MenuConfigReadSensor);
            QVERIFY(device.record(read, quint16(id)).contains(name.toLatin1()));
        }
        // One road ran, once.
        QVERIFY(device.commandsOf(_UsbLogout).size() <= 1);
        // No page was edited meanwhile: the one question was the first.
        QCOMPARE(session.boxes.count("question"), 1);
        QVERIFY(messages(session.boxes).isEmpty());
    }

    // A page's Save the device refuses, and the block read back after the refusal never comes:
    // the device still holds what it held, so the program does too. The page keeps the edit as
    // the user's, still to be saved: leaving the session asks about it, and a file saved
    // without it holds what the device holds.
    void pageSaveRefusedUnread(Road road, Fault fault)
    {
        const bool time = road == Road::TimePageSaveRefused;
        Session session(true, !time);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        Ui_MainWindow *ui = session.ui();
        const quint8 read = time ? quint8(_MenuConfigReadDevice) : quint8(_MenuConfigReadPartition);
        const quint8 write =
            time ? quint8(_MenuConfigWriteDevice) : quint8(_MenuConfigWritePartition);
        const quint16 id = time ? 0 : 1;
        BaseSettingsWidget *settingsPage = ui->dateTimeSettingsWidget;
        QWidget *page = settingsPage;
        if (time) {
            session.clickTab(ui->tabSettings);
            for (int row = 0; row < ui->settingsList->count(); ++row)
                if (ui->settingsList->item(row)->data(Qt::UserRole).value<QWidget *>() == page)
                    ui->settingsList->setCurrentRow(row);
            QTRY_COMPARE(ui->swSettings->currentWidget(), page);
        } else {
            page = session.showPage(id);
        }
        auto *field = page->findChild<QLineEdit *>(time ? "leNTPServerAddress" : "leName");
        QTRY_VERIFY_WITH_TIMEOUT(field->isEnabled() && !field->text().isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QString held = field->text();
        const QString refused =
            time ? QStringLiteral("time.example.net") : QStringLiteral("REFUSEDNAME");
        typeInto(field, refused);
        const QByteArray before = device.record(read, id);
        device.clearCommands();
        session.boxes.seen.clear();
        device.failNext(write, SimCommunicator::ErrParameter);
        if (fault == Fault::ReadBackLost)
            session.sim.device().faultNextMessageOf(read, SimDevice::LinkFault::FailedWrite, 0);
        else
            device.silence(read);
        QSignalSpy lost(session.overmind()->hidInterface(), &HIDInterface::messageLost);
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        // The block is asked for again, and that read goes nowhere.
        if (fault == Fault::ReadBackLost)
            QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, DeviceTimeout);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(read).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(device.record(read, id), before);
        QCOMPARE(field->text(), refused);
        if (time) {
            QVERIFY(settingsPage->hasChanges());
            // Leaving the session asks about the edit; Cancel keeps the session and the edit.
            session.boxes.seen.clear();
            session.boxes.reply = [](const ModalAnswerer::Request &request) {
                return request.kind == "question" ? int(QMessageBox::Cancel) : int(QMessageBox::Ok);
            };
            ui->actionDisconnect->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("question"), 1, DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(session.overmind()->isLoggedIn());
            QVERIFY(settingsPage->hasChanges());
        }

        // Saved to a file without the edit, the file holds what the device holds.
        const QString saved = session.dir.filePath("later.cfg");
        FileChooser::setHandler(
            [saved](const FileChooser::Request &) { return QStringList{saved}; });
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "chooser" || request.kind == "dialog")
                return 0;
            return request.kind == "question" ? int(QMessageBox::No) : int(QMessageBox::Ok);
        };
        ui->actionSaveSettings->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), DeviceTimeout);
        QVERIFY(session.settle());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(!text.contains(refused.toUtf8()));
        QVERIFY2(text.contains(held.toUtf8()), qPrintable(held));
        QCOMPARE(device.commandsOf(write).size(), 1);
        QCOMPARE(device.record(read, id), before);
    }

    // A save Yes took on leaving writes again once the device has taken it: the partition's
    // record without take delay switches its devices' energy saving off, a longer work interval
    // raises the object's take delay. The device refuses that second write: the refusal is told
    // and the road stops, as for a refusal of the first.
    void followUpRefusedOnLeaving(Road road, Fault fault)
    {
        constexpr quint16 Office = 1;
        const bool partition = road == Road::PartitionLeftEnergySavingRefused;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        QVERIFY(session.settle());
        if (partition) {
            PartitionWidget *page = session.showPage(Office);
            auto *takeDelay = page->findChild<QCheckBox *>("cbTakeDelay");
            QTRY_VERIFY_WITH_TIMEOUT(takeDelay->isEnabled(), DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(takeDelay->isChecked());
            QTest::mouseClick(takeDelay, Qt::LeftButton, {}, QPoint(5, takeDelay->height() / 2));
            QVERIFY(!takeDelay->isChecked());
        } else {
            Ui_MainWindow *ui = session.ui();
            WirelessSettingsWidget *radio = ui->wirelessSettingsWidget;
            session.clickTab(ui->tabSettings);
            for (int row = 0; row < ui->settingsList->count(); ++row)
                if (ui->settingsList->item(row)->data(Qt::UserRole).value<QWidget *>() == radio)
                    ui->settingsList->setCurrentRow(row);
            QTRY_COMPARE(ui->swSettings->currentWidget(), radio);
            QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
            QVERIFY(session.overmind()->hasEnergySavingSensors());
            auto *interval = radio->findChild<QComboBox *>("cbInterval");
            QApplication::setActiveWindow(session.window());
            interval->setFocus();
            QTest::keyClick(interval, Qt::Key_End);
            QVERIFY(interval->currentData().toInt() > session.overmind()->takeDelay());
        }
        const quint8 first =
            quint8(partition ? _MenuConfigWritePartition : _MenuConfigWriteWireless);
        const quint8 second = quint8(partition ? _MenuConfigWriteSensor : _MenuConfigWriteObject);
        const QString saved = session.dir.filePath("left.cfg");
        FileChooser::setHandler(
            [saved](const FileChooser::Request &) { return QStringList{saved}; });
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "chooser")
                return 0;
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        device.clearCommands();
        session.boxes.seen.clear();
        device.failNext(second, SimCommunicator::ErrParameter);
        leaveTheSession(session, fault);
        QVERIFY(session.boxes.count("question") > 0);
        const auto refusalTold = [&session, second] {
            for (const ModalAnswerer::Request &box : messages(session.boxes))
                if (box.text.contains(PendingWrites::describe(second)))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(refusalTold(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.commandsOf(first).size(), 1);
        QVERIFY(session.window()->isVisible());
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(device.commandsOf(_UsbLogout).isEmpty());
        QVERIFY(!QFile::exists(saved));
    }

    // The device ends the session while the object or a partition page holds an edit, and the
    // program asks about saving it. No save can reach a session that is gone: one tried then is
    // told once as not received, and the page keeps its edit for the next login. The login
    // dialog closed leaves the window without the session, the edit still on its page, and no
    // save can be tried from there. The device keeps its record; the next login's save is
    // written.
    void editAtTheDevicesLogout(Road road, Fault fault)
    {
        const bool partition = road == Road::PartitionEditAtLogout;
        constexpr int Shown = 2;
        Session session(true, partition);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        Ui_MainWindow *ui = session.ui();
        // The page and its name field, shown.
        const auto page = [&session, partition]() -> QWidget * {
            if (!partition) {
                objectName(session);
                return session.ui()->objectSettingsWidget;
            }
            return session.showPage(Shown);
        };
        // Shown again only while the page holds no edit: a partition page left would ask.
        const auto name = [&page] {
            QWidget *shown = page();
            return shown ? shown->findChild<QLineEdit *>("leName") : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(name() && name()->isEnabled(), DeviceTimeout);
        const quint8 read = quint8(partition ? _MenuConfigReadPartition : _MenuConfigReadObject);
        const quint16 id = partition ? Shown : 0;
        const QByteArray before = device.record(read, id);
        const QPointer<QWidget> editedPage = page();
        const QPointer<QLineEdit> edited = name();
        typeInto(edited, QStringLiteral("ENDEDEDIT"));
        BaseSettingsWidget *settingsPage = session.ui()->objectSettingsWidget;
        QVERIFY(partition || settingsPage->hasChanges());
        QVERIFY(session.settle());
        const QMessageBox::StandardButton answer =
            fault == Fault::CancelThenLoginClosed ? QMessageBox::Cancel : QMessageBox::Yes;
        session.boxes.seen.clear();
        session.boxes.reply = [answer](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(answer) : int(QMessageBox::Ok);
        };
        device.send(SimCommunicator::message(_UsbLogout, 0));
        QVERIFY(session.waitForLoginDialog());
        QVERIFY(session.boxes.sawText(partition ? PartitionWidget::tr("Partition name changed") +
                                                      QStringLiteral(".\n") +
                                                      PartitionWidget::tr("Save changes?")
                                                : MainWindow::tr("Do you want to save changes?")));
        if (answer == QMessageBox::Yes)
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        LoginWidget *dialog = session.overmind()->loginWidget();
        const bool loginClosed =
            fault == Fault::CancelThenLoginClosed || fault == Fault::YesThenLoginClosed;
        if (loginClosed) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), DeviceTimeout);
            QVERIFY(editedPage);
            QVERIFY(!editedPage->findChild<QPushButton *>("pbSave")->isEnabled());
        }
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QVERIFY2(shown.size() == (answer == QMessageBox::Yes ? 1 : 0),
                 qPrintable(roadBoxes(session.boxes).join('\n')));
        const quint8 write = quint8(partition ? _MenuConfigWritePartition : _MenuConfigWriteObject);
        QVERIFY2(shown.isEmpty() || (shown.first().text.contains(PendingWrites::describe(write)) &&
                                     shown.first().text.endsWith(
                                         Protocol::firmwareUpdateErrorString(Protocol::linkLost))),
                 qPrintable(shown.value(0).text));
        QVERIFY(partition || settingsPage->hasChanges());
        QCOMPARE(device.record(read, id), before);
        // The window shows the session the next login takes up, or none once its login closed.
        QCOMPARE(ui->twMain->isEnabled(), !loginClosed);
        QCOMPARE(ui->actionDisconnect->isEnabled(), !loginClosed);
        QVERIFY(!loginClosed || ui->actionConnect->isEnabled());
        QCOMPARE(session.overmind()->isLoggedIn(), !loginClosed);
        QVERIFY(edited);
        QCOMPARE(edited->text(), QStringLiteral("ENDEDEDIT"));

        // The next login's save is written.
        session.boxes.seen.clear();
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        QTRY_VERIFY_WITH_TIMEOUT(name() && name()->isEnabled(), DeviceTimeout);
        QWidget *nextPage = page();
        typeInto(nextPage->findChild<QLineEdit *>("leName"), QStringLiteral("NEXTEDIT"));
        QVERIFY(clickOnceEnabled(nextPage, QStringLiteral("pbSave")));
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(device.record(read, id)).contains("NEXTEDIT"),
                                 DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
    }

    // A window or question of a session's page open when the cable is pulled closes with its
    // session; after a new login nothing from it reaches the device or the new session's page.
    void windowAcrossUnplug(Road road, Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        Ui_MainWindow *ui = session.ui();
        WirelessSettingsWidget *radio = ui->wirelessSettingsWidget;
        auto *groups = radio->findChild<QComboBox *>("cbChannelsGroup");
        auto *channels = radio->findChild<QComboBox *>("cbWirelessChannel");
        const auto showRadio = [&session, ui, radio] {
            session.clickTab(ui->tabSettings);
            ui->swSettings->setCurrentWidget(radio);
        };
        const QByteArray radioBlock = device.record(_MenuConfigReadWireless, 0);
        QPointer<QWidget> window;
        if (road == Road::GroupQuestion) {
            showRadio();
            QTRY_VERIFY_WITH_TIMEOUT(groups->isEnabled() && groups->currentIndex() == 0,
                                     DeviceTimeout);
            groups->setCurrentIndex(1);
        } else if (road == Road::PinWindow) {
            QByteArray status(8, '\0');
            status[0] = char(12); // the card asks for its PIN
            status[2] = 3;
            device.send(SimCommunicator::message(_SimControlStatus, 0, status));
        } else {
            showRadio();
            auto *launch = radio->findChild<QPushButton *>("pbLaunchLoadAnalysis");
            QTRY_VERIFY_WITH_TIMEOUT(launch->isEnabled(), DeviceTimeout);
            QTest::mouseClick(launch, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(SimComms::of(device)->isMeasuringNoise(), DeviceTimeout);
        }
        const char *const name = road == Road::GroupQuestion ? "ChangeChannelGroup"
                                 : road == Road::PinWindow   ? "SimPinDialog"
                                                             : "ChannelLoadAnalysis";
        const auto shown = [name] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->inherits(name) && widget->isVisible())
                    return widget;
            return static_cast<QWidget *>(nullptr);
        };
        QTRY_VERIFY_WITH_TIMEOUT((window = shown()), DeviceTimeout);
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        QTRY_VERIFY(!window || !window->isVisible());
        if (fault != Fault::NewLogin)
            return;
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        device.clearCommands();
        if (road == Road::GroupQuestion) {
            showRadio();
            QTRY_VERIFY_WITH_TIMEOUT(groups->isEnabled() && groups->currentIndex() == 0,
                                     DeviceTimeout);
            // An answer the old question could still give changes nothing now.
            if (window)
                if (auto *yes = window->findChild<QPushButton *>("pbYes"))
                    yes->click();
            QCOMPARE(groups->currentIndex(), 0);
            QVERIFY(channels->count() > 0);
            QCOMPARE(channels->itemText(0), QStringLiteral("1"));
            QCOMPARE(device.record(_MenuConfigReadWireless, 0), radioBlock);
        } else if (window) {
            auto *pin = window->findChild<QLineEdit *>("lePinCode");
            auto *send = window->findChild<QPushButton *>("pbSendPin");
            if (pin && send) {
                pin->setText(QStringLiteral("4321"));
                send->click();
            }
        }
        QVERIFY(session.settle());
        QVERIFY(device.commandsOf(_SimControlStatus).isEmpty());
        QCOMPARE(SimComms::of(device)->pinTries(0), 3);
    }

    // The device refuses the noise measurement, or the link loses its start: the window
    // stops measuring and offers Run again, the user is told once, and the next start measures.
    void loadMeasurementNotStarted(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        Ui_MainWindow *ui = session.ui();
        WirelessSettingsWidget *radio = ui->wirelessSettingsWidget;
        session.clickTab(ui->tabSettings);
        ui->swSettings->setCurrentWidget(radio);
        auto *launch = radio->findChild<QPushButton *>("pbLaunchLoadAnalysis");
        QTRY_VERIFY_WITH_TIMEOUT(launch->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        if (fault == Fault::Refusal)
            device.failNext(_MenuDataRssiTest, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuDataRssiTest,
                                                    SimDevice::LinkFault::FailedWrite, 0);
        QTest::mouseClick(launch, Qt::LeftButton);
        QPointer<ChannelLoadAnalysis> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = shownWindow<ChannelLoadAnalysis>()), DeviceTimeout);
        auto *run = window->findChild<QPushButton *>("pbRun");
        auto *stop = window->findChild<QPushButton *>("pbStop");
        QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), DeviceTimeout);
        QVERIFY(!stop->isEnabled());
        QVERIFY(!window->progressTimer().isActive());
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QVERIFY(!SimComms::of(device)->isMeasuringNoise());

        QTest::mouseClick(run, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(SimComms::of(device)->isMeasuringNoise(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(stop->isEnabled());
        QVERIFY(window->progressTimer().isActive());
        QCOMPARE(messages(session.boxes).size(), 1);
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!SimComms::of(device)->isMeasuringNoise(), DeviceTimeout);
    }

    // ---- saves below the table's roads: the link ----

    static SimDevice::LinkFault linkFaultOf(Fault fault)
    {
        switch (fault) {
        case Fault::NoAcknowledgement:
            return SimDevice::LinkFault::NoAcknowledgement;
        case Fault::UnplugMidMessage:
            return SimDevice::LinkFault::Unplug;
        default:
            return SimDevice::LinkFault::FailedWrite;
        }
    }

    // A save whose message the link does not deliver whole is a failed save: told once, with
    // what was lost and why, the device keeps its record and the program shows what the device
    // holds, as after a refusal. The next save writes.
    // Save pressed twice before the device answered: it refuses the first save and takes the
    // second, which is then told as saved.
    void secondSaveTakenAfterARefusal(Road road)
    {
        Session session(true, false);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const SaveSurface surface = saveSurface(road, session);
        QVERIFY(surface.open());
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.failNext(surface.writeOperation, SimCommunicator::ErrParameter);
        surface.enter(QStringLiteral("Gate"));
        surface.save();
        surface.save();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(surface.held().contains(QByteArray("Gate")));
        QTRY_COMPARE_WITH_TIMEOUT(surface.shown(), QStringLiteral("Gate"), DeviceTimeout);
        QVERIFY(surface.saidSaved());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(surface.writeOperation)),
                 qPrintable(shown.first().text));
    }

    // A group whose record came damaged, or whose read was never answered, holds the
    // program's blank, not the device's name. Save after a rename writes the groups read
    // intact, the renamed one among them, keeps the device's record of the others, names them
    // in one message and does not say the names were saved.
    void groupsSaveOverUnreadGroups(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        SimDeviceSettings *settings = SimDeviceSettings::of(device);
        QVERIFY(settings);
        QList<QByteArray> held;
        for (int group = 0; group < SimDeviceSettings::GroupCount; ++group)
            held << settings->group(group);
        const bool silent = fault == Fault::Silence;
        constexpr int damagedGroup = 3;
        if (silent) {
            device.silence(_MenuConfigReadOutGroup);
        } else {
            QByteArray damaged = held.at(damagedGroup);
            damaged[1] = char(damaged.at(1) ^ 0x21); // a letter of the name, the seal kept
            settings->setGroup(damagedGroup, damaged);
        }
        session.window()->show();
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        OutputGroupsSettingsWidget *page = session.ui()->outputGroupsWidget;
        showSettingsPage(session, page);
        QTRY_VERIFY_WITH_TIMEOUT(device.commandsOf(_MenuConfigReadOutGroup).size() >= 16,
                                 DeviceTimeout);
        Protocol *protocol = session.overmind()->protocol();
        QTRY_VERIFY_WITH_TIMEOUT(protocol->isBlockUnread(_MenuConfigReadOutGroup, damagedGroup),
                                 DeviceTimeout);
        if (!silent)
            QTRY_VERIFY_WITH_TIMEOUT(!page->table()->item(0, 2)->text().isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        // Only the link lost it: the device still holds every record and answers from now on.
        settings->setGroup(damagedGroup, held.at(damagedGroup));
        device.unsilence(_MenuConfigReadOutGroup);
        session.boxes.seen.clear();
        device.clearCommands();

        const SaveSurface surface = saveSurface(Road::GroupsSave, session);
        surface.enter(QStringLiteral("Garage"));
        surface.save();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());

        QList<int> unread{damagedGroup};
        if (silent) {
            unread.clear();
            for (int group = 0; group < SimDeviceSettings::GroupCount; ++group)
                unread << group;
        }
        for (int group = 0; group < SimDeviceSettings::GroupCount; ++group) {
            const bool kept = unread.contains(group) || group != 0;
            if (kept)
                QCOMPARE(settings->group(group), held.at(group));
            QCOMPARE(session.payloadsOf(_MenuConfigWriteOutGroup, quint16(group)).isEmpty(),
                     unread.contains(group));
        }
        if (!silent)
            QVERIFY(surface.held().contains(QByteArray("Garage")));
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.startsWith(PendingWrites::describe(_MenuConfigWriteOutGroup)) &&
                     shown.first().text.endsWith(
                         Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)),
                 qPrintable(shown.first().text));
        for (int group : qAsConst(unread))
            QVERIFY2(shown.first().text.contains(QStringLiteral("\"%1\"").arg(group + 1)),
                     qPrintable(shown.first().text));
        QVERIFY(!surface.saidSaved());
        // The groups held back are read again: the page shows the device's names.
        QTRY_COMPARE_WITH_TIMEOUT(page->table()->item(damagedGroup, 2)->text(),
                                  QString::fromUtf8(held.at(damagedGroup).left(64).constData()),
                                  DeviceTimeout);
        QVERIFY(!surface.saidSaved());
    }

    void lostSave(Road road, Fault fault)
    {
        const bool radio = road == Road::DeviceWindowSave || road == Road::PropertySave ||
                           road == Road::OutputWindowSave;
        Session session(true, radio);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const SaveSurface surface = saveSurface(road, session);
        QVERIFY(surface.open());
        const QString kept = surface.shown();
        QVERIFY(!kept.isEmpty());
        const auto held = [&device, &surface] {
            return surface.held ? surface.held() : device.record(surface.readOperation, surface.id);
        };
        const QByteArray before = held();
        QVERIFY(!before.isEmpty());
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();
        // A device fallen silent answers nothing from the save on, keep-alives included.
        const bool silent = fault == Fault::Silence;
        const int savedLimit = PendingWrites::answerLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { PendingWrites::answerLimitMs = savedLimit; });
        if (silent) {
            PendingWrites::answerLimitMs = 3000;
            for (int operation = 0; operation < 256; ++operation)
                device.silence(quint8(operation));
        } else {
            // The second report of the save's message meets the fault.
            session.sim.device().faultNextMessageOf(surface.writeOperation, linkFaultOf(fault), 1);
        }

        surface.enter(QStringLiteral("Lost"));
        surface.save();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        for (int operation = 0; silent && operation < 256; ++operation)
            device.unsilence(quint8(operation));
        PendingWrites::answerLimitMs = savedLimit;
        const bool unplugged = fault == Fault::UnplugMidMessage;
        if (unplugged)
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        else
            QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        const QString why =
            Protocol::firmwareUpdateErrorString(silent ? Protocol::noAnswer : Protocol::linkLost);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(surface.writeOperation)) &&
                     shown.first().text.endsWith(why),
                 qPrintable(shown.first().text));
        // The device never took the message and keeps its record.
        if (!silent)
            QVERIFY(session.payloadsOf(surface.writeOperation, surface.id).isEmpty());
        QCOMPARE(held(), before);
        if (unplugged) {
            // The next login reads the device again.
            session.boxes.seen.clear();
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
            QVERIFY(surface.open());
        }
        // The program shows what the device keeps, not the save it lost; a silent device did
        // not answer the reading that would show it either.
        if (!silent)
            QTRY_COMPARE_WITH_TIMEOUT(surface.shown(), kept, DeviceTimeout);
        if (surface.saidSaved)
            QVERIFY(!surface.saidSaved());
        QCOMPARE(Session::credentials(), session.remembered);

        // The next save works.
        session.boxes.seen.clear();
        QVERIFY(surface.open());
        surface.enter(QStringLiteral("Written"));
        surface.save();
        QTRY_VERIFY_WITH_TIMEOUT(held().contains(QByteArray("Written")), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(surface.shown(), QStringLiteral("Written"), DeviceTimeout);
        QVERIFY(session.settle());
        if (surface.saidSaved)
            QVERIFY(surface.saidSaved());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
    }

    // The partition page's save with take delay cleared: the device refuses the partition's
    // record, or the link loses it. The save was not taken, so no device's energy saving goes
    // off; the next save that is taken switches it off.
    void takeDelaySaveNotTaken(Road road, Fault fault)
    {
        constexpr quint16 Office = 1;
        constexpr quint16 Corridor = 1; // a motion detector of the office saving energy
        constexpr int EnergySavingAt = 120;
        constexpr quint8 TakeDelayFlag = 0x04;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const auto energySaving = [&device] {
            return int(quint8(device.record(_MenuConfigReadSensor, Corridor).at(EnergySavingAt)));
        };
        const auto takeDelayHeld = [&device] {
            const QByteArray record = device.record(_MenuConfigReadPartition, Office);
            return record.size() > int(offsetof(s_ExtMemDataPartition, settings.flags)) &&
                   (quint8(record.at(int(offsetof(s_ExtMemDataPartition, settings.flags)))) &
                    TakeDelayFlag) != 0;
        };
        PartitionWidget *page = session.showPage(Office);
        auto *takeDelay = page->findChild<QCheckBox *>("cbTakeDelay");
        auto *save = page->findChild<QPushButton *>("pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled() && takeDelay->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(energySaving(), 1);
        QVERIFY(takeDelayHeld());
        const auto saveWithoutTakeDelay = [&] {
            if (takeDelay->isChecked())
                QTest::mouseClick(takeDelay, Qt::LeftButton, {},
                                  QPoint(5, takeDelay->height() / 2));
            if (road == Road::TakeDelayLeft) {
                session.boxes.reply = [](const ModalAnswerer::Request &request) {
                    return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                                     : int(QMessageBox::Ok);
                };
                page->confirmLeave();
            } else {
                QTest::mouseClick(save, Qt::LeftButton);
            }
        };
        device.clearCommands();
        session.boxes.seen.clear();
        if (fault == Fault::LostBehindWait) {
            // Answered only once the lost record is read back: the loss is told first.
            device.holdBefore(_SendRequestExtendLogout, _MenuConfigReadPartition);
            session.overmind()->protocol()->sendKeepAlive();
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_SendRequestExtendLogout).isEmpty(),
                                     DeviceTimeout);
        }
        const bool stepLessFirst =
            fault == Fault::FirstStepLessRefused || fault == Fault::FirstStepLessLost;
        const bool twoSaves = fault == Fault::FirstOfTwoRefused || stepLessFirst;
        if (fault == Fault::RefusedThenLost) {
            // Neither save is taken: the loss of the second must not be taken for the first's,
            // nor the first's refusal for the second's. The device answers in order, the first
            // refused once the loss is told.
            device.holdAll();
            device.failNext(_MenuConfigWritePartition, SimCommunicator::ErrParameter);
            session.sim.device().faultNextMessageOf(_MenuConfigWritePartition,
                                                    SimDevice::LinkFault::FailedWrite, 0, 1);
            saveWithoutTakeDelay();
        } else if (fault == Fault::Refusal || (twoSaves && fault != Fault::FirstStepLessLost))
            device.failNext(_MenuConfigWritePartition, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuConfigWritePartition, linkFaultOf(fault),
                                                    1);
        if (stepLessFirst) {
            // Another box changed, the take delay kept: nothing waits for this save.
            auto *autoTake = page->findChild<QCheckBox *>("cbAutoTakeFromAlarm");
            QVERIFY(autoTake);
            QVERIFY(takeDelay->isChecked());
            QTest::mouseClick(autoTake, Qt::LeftButton, {}, QPoint(5, autoTake->height() / 2));
            QTest::mouseClick(save, Qt::LeftButton);
        } else {
            saveWithoutTakeDelay();
        }
        if (fault == Fault::RefusedThenLost) {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            device.answerHeld();
        }
        if (twoSaves) {
            // Saved again before the refusal came: the device took the second record, so its
            // devices follow it.
            saveWithoutTakeDelay();
            QTRY_COMPARE_WITH_TIMEOUT(energySaving(), 0, DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(!takeDelayHeld());
            QCOMPARE(session.overmind()->partitionModel()->sensor(Corridor)->energySavingMode(), 0);
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QVERIFY2(
                shown.first().text.contains(PendingWrites::describe(_MenuConfigWritePartition)),
                qPrintable(shown.first().text));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes)
                     .first()
                     .text.contains(PendingWrites::describe(_MenuConfigWritePartition)),
                 qPrintable(messages(session.boxes).first().text));
        QVERIFY(takeDelayHeld());
        QCOMPARE(device.commandsOf(_MenuConfigWriteSensor).size(), 0);
        QCOMPARE(energySaving(), 1);
        QCOMPARE(session.overmind()->partitionModel()->sensor(Corridor)->energySavingMode(), 1);

        // The next save is taken, and the devices follow it.
        session.boxes.seen.clear();
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled() && takeDelay->isEnabled(), DeviceTimeout);
        saveWithoutTakeDelay();
        QTRY_VERIFY_WITH_TIMEOUT(!takeDelayHeld(), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(energySaving(), 0, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
    }

    // The radio page's save of a work interval above the take delay: the device refuses the
    // radio record, or the link loses it. The device keeps its interval, so its take delay and
    // the least delay the Object page allows stay as they were; the next save that is taken
    // raises both.
    void workIntervalSaveNotTaken(Fault fault)
    {
        constexpr int TakeDelayAt = 110; // the object record's take delay, in seconds
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const auto takeDelayHeld = [&device] {
            const QByteArray object = device.record(_MenuConfigReadObject, 0);
            return quint8(object.at(TakeDelayAt)) | quint8(object.at(TakeDelayAt + 1)) << 8;
        };
        Ui_MainWindow *ui = session.ui();
        auto *leastDelay = ui->objectSettingsWidget->findChild<QSpinBox *>("sbTakeDelay");
        const int before = takeDelayHeld();
        QCOMPARE(before, int(session.overmind()->takeDelay()));
        const int leastBefore = leastDelay->minimum();
        QVERIFY(session.overmind()->hasEnergySavingSensors());
        const int longer = before + 30;
        WirelessSettingsWidget *page = ui->wirelessSettingsWidget;
        showSettingsPage(session, page);
        auto *interval = page->findChild<QComboBox *>("cbInterval");
        auto *save = page->findChild<QPushButton *>("pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), DeviceTimeout);
        QVERIFY(interval->findData(longer) >= 0);
        const auto saveLonger = [&] {
            interval->setCurrentIndex(interval->findData(longer));
            QTest::mouseClick(save, Qt::LeftButton);
        };
        const QByteArray radioBefore = device.record(_MenuConfigReadWireless, 0);
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();
        const bool bothRefused = fault == Fault::BothOfTwoRefused;
        if (fault == Fault::Refusal || fault == Fault::FirstOfTwoRefused || bothRefused)
            device.failNext(_MenuConfigWriteWireless, SimCommunicator::ErrParameter,
                            bothRefused ? 2 : 1);
        else
            session.sim.device().faultNextMessageOf(_MenuConfigWriteWireless, linkFaultOf(fault),
                                                    1);
        saveLonger();
        // Saved again before the refusal came, and refused too: neither save was taken.
        if (bothRefused)
            QTest::mouseClick(save, Qt::LeftButton);
        if (fault == Fault::FirstOfTwoRefused) {
            // Saved again before the refusal came: the device took the second record, so the
            // take delay follows it.
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(takeDelayHeld(), longer, DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(int(session.overmind()->takeDelay()), longer);
            QCOMPARE(leastDelay->minimum(), longer);
            QCOMPARE(session.boxes.count("information"), 1);
            // The refusal is told besides.
            QCOMPARE(messages(session.boxes).size(), 2);
            return;
        }
        const int refusals = bothRefused ? 2 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), refusals, DeviceTimeout);
        for (int settled = 0; settled < 3; ++settled)
            QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), refusals);
        for (const ModalAnswerer::Request &box : shown)
            QVERIFY2(box.text.contains(PendingWrites::describe(_MenuConfigWriteWireless)),
                     qPrintable(box.text));
        QCOMPARE(device.record(_MenuConfigReadWireless, 0), radioBefore);
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
        QCOMPARE(takeDelayHeld(), before);
        QCOMPARE(int(session.overmind()->takeDelay()), before);
        QCOMPARE(leastDelay->minimum(), leastBefore);

        // The next save is taken, and the take delay follows it.
        session.boxes.seen.clear();
        saveLonger();
        QTRY_COMPARE_WITH_TIMEOUT(takeDelayHeld(), longer, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(leastDelay->minimum(), longer);
        QCOMPARE(session.boxes.count("information"), 1);
    }

    // The radio page's save of a longer work interval, taken by the device only after a keypad
    // armed a partition: the take delay that follows it is a settings block the lock holds. It
    // is neither sent nor told while locked; it goes, and is told, once the keypad disarms. A
    // session that ends first sends nothing, and the next login, disarmed, raises it.
    void workIntervalAnsweredUnderTheLock(bool unplugged)
    {
        constexpr int TakeDelayAt = 110; // the object record's take delay, in seconds
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(startLockable(session));
        const auto takeDelayHeld = [&device] {
            const QByteArray object = device.record(_MenuConfigReadObject, 0);
            return quint8(object.at(TakeDelayAt)) | quint8(object.at(TakeDelayAt + 1)) << 8;
        };
        const int before = takeDelayHeld();
        QVERIFY(session.overmind()->hasEnergySavingSensors());
        const int longer = before + 30;
        WirelessSettingsWidget *page = session.ui()->wirelessSettingsWidget;
        showSettingsPage(session, page);
        auto *interval = page->findChild<QComboBox *>("cbInterval");
        auto *save = page->findChild<QPushButton *>("pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), DeviceTimeout);
        QVERIFY(interval->findData(longer) >= 0);
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();
        // The device takes the record; the answer that tells the program so comes after the
        // keypad armed a partition.
        device.silence(_SendRequestExtendLogout);
        interval->setCurrentIndex(interval->findData(longer));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            WirelessSettings::connectionIntervalIn(device.record(_MenuConfigReadWireless, 0)),
            quint16(longer), DeviceTimeout);
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        device.unsilence(_SendRequestExtendLogout);
        session.overmind()->protocol()->sendKeepAlive();
        for (int settled = 0; settled < 3; ++settled)
            QVERIFY(session.settle());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
        QCOMPARE(takeDelayHeld(), before);

        if (unplugged) {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
            QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
        } else {
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
            QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(takeDelayHeld(), longer, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("information"), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 1);
        QCOMPARE(int(session.overmind()->takeDelay()), longer);
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
    }

    // The program's own raise of the object's take delay to the work interval of the
    // energy-saving devices, at login: the device refuses the object record, or the link loses
    // it. Only the refusal is told, not the raise: the device, the program and the Object page
    // keep the delay the device holds. The next login raises it, and tells so once taken.
    void takeDelayRaiseNotTaken(Fault fault)
    {
        constexpr int TakeDelayAt = 110; // the object record's take delay, in seconds
        constexpr int Below = 45;
        Session session(true, true);
        SimCommunicator &device = session.device();
        SimRadioConfiguration::setObjectTakeDelay(device, Below);
        const auto takeDelayHeld = [&device] {
            const QByteArray object = device.record(_MenuConfigReadObject, 0);
            return quint8(object.at(TakeDelayAt)) | quint8(object.at(TakeDelayAt + 1)) << 8;
        };
        if (fault == Fault::LockedBeforeQuestion || fault == Fault::UnlockedInSession) {
            takeDelayRaiseWhileLocked(session, takeDelayHeld, Below,
                                      fault == Fault::UnlockedInSession);
            return;
        }
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigWriteObject, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuConfigWriteObject, linkFaultOf(fault), 1);
        QVERIFY(session.logInAndLoad());
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const quint16 minimum = session.overmind()->minimumTakeDelay();
        QVERIFY(minimum > Below);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(_MenuConfigWriteObject)),
                 qPrintable(shown.first().text));
        QCOMPARE(takeDelayHeld(), Below);
        QCOMPARE(int(session.overmind()->takeDelay()), Below);
        QTRY_COMPARE_WITH_TIMEOUT(session.ui()->objectSettingsWidget->takeDelayBox()->value(),
                                  Below, DeviceTimeout);

        session.boxes.seen.clear();
        session.sim.unplug();
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE_WITH_TIMEOUT(takeDelayHeld(), int(minimum), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("information"), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).size() == 1,
                 qPrintable(messages(session.boxes).value(1).text));
    }

    // A keypad armed a partition before the login: the settings are locked, and the raise,
    // which nobody asked for, is neither sent nor told. It goes, and is told, once the keypad
    // disarms within the session; a session that ends first drops it, and the next login,
    // disarmed, raises it.
    void takeDelayRaiseWhileLocked(Session &session, const std::function<int()> &takeDelayHeld,
                                   int below, bool unlockedInSession)
    {
        SimCommunicator &device = session.device();
        SimRadioConfiguration::installExecutiveDevicesOpen(device);
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QVERIFY(session.logInAndLoad());
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(session.overmind()->minimumTakeDelay() > below);
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
        QCOMPARE(takeDelayHeld(), below);
        QCOMPARE(int(session.overmind()->takeDelay()), below);

        if (unlockedInSession) {
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
            QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        } else {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
            QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
        }
        QTRY_COMPARE_WITH_TIMEOUT(takeDelayHeld(), int(session.overmind()->minimumTakeDelay()),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("information"), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 1);
        QCOMPARE(int(session.overmind()->takeDelay()), takeDelayHeld());
        if (unlockedInSession)
            QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
    }

    // The radio page's save of the best-channel mode with no best channel held: the device
    // refuses the radio record, or the link loses it. The device stays in its mode, so no
    // channel search follows; the next save that is taken searches.
    void bestChannelSaveNotTaken(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        WirelessSettingsWidget *page = session.ui()->wirelessSettingsWidget;
        showSettingsPage(session, page);
        auto *best = page->findChild<QRadioButton *>("rbBestSelect");
        auto *save = page->findChild<QPushButton *>("pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(best->isEnabled() && save->isEnabled(), DeviceTimeout);
        QVERIFY(!best->isChecked());
        const QByteArray radioBefore = device.record(_MenuConfigReadWireless, 0);
        const auto saveBestMode = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(best->isEnabled() && save->isEnabled(), DeviceTimeout);
            QTest::mouseClick(best, Qt::LeftButton);
            QVERIFY(best->isChecked());
            QTest::mouseClick(save, Qt::LeftButton);
        };
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigWriteWireless, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuConfigWriteWireless, linkFaultOf(fault),
                                                    1);
        saveBestMode();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(_MenuConfigWriteWireless)),
                 qPrintable(shown.first().text));
        QCOMPARE(device.record(_MenuConfigReadWireless, 0), radioBefore);
        QVERIFY(!page->isSearchDue());
        QVERIFY(!page->isScanning());
        QCOMPARE(device.commandsOf(_MenuConfigBestChannelSearch).size(), 0);

        // The next save is taken, and the search follows it.
        session.boxes.seen.clear();
        saveBestMode();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigBestChannelSearch).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
    }

    // The valve counters dialog's Ok with a serial and a reading typed: the record carrying the
    // serials is lost on the way. The counts that belong to them are not sent, and the loss is
    // told once, by the device's name.
    void lostValveCounters(Fault fault)
    {
        constexpr int ValvePartition = 7;
        constexpr quint16 ValveId = SimCountersValve::ValveId;
        constexpr int SerialsAt = 152;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        QString serial = QStringLiteral("1234567");
        session.boxes.reply = [&serial](const ModalAnswerer::Request &request) {
            auto *counters = request.kind == QLatin1String("dialog")
                                 ? findTopLevel<KPCountersValues>()
                                 : nullptr;
            if (!counters)
                return int(QMessageBox::Ok);
            typeInto(counters->serial(1), serial);
            counters->box(1)->setValue(counters->box(1)->value() + 1.0);
            return 1;
        };
        const auto told = [&session] { return toldBesidesDialogs(session.boxes); };
        const auto pressOk = [&session] {
            SensorPropertiesWidget *view = session.pickDevice(ValvePartition, ValveId);
            if (!view)
                return false;
            view->onButtonPropertyChanged(view->propertyForTag(QStringLiteral("setKpCounter")));
            return true;
        };
        QVERIFY(session.pickDevice(ValvePartition, ValveId));
        QVERIFY(session.settle());
        const QByteArray before = device.record(_MenuConfigReadSensor, ValveId);
        const QString name = session.overmind()->partitionModel()->sensor(ValveId)->jsonKey();
        device.clearCommands();
        session.boxes.seen.clear();
        session.sim.device().faultNextMessageOf(_MenuConfigWriteSensor, linkFaultOf(fault), 1);
        QVERIFY(pressOk());
        QTRY_VERIFY_WITH_TIMEOUT(!told().isEmpty(), DeviceTimeout);
        const bool unplugged = fault == Fault::UnplugMidMessage;
        if (unplugged)
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        else
            QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = told();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(name) &&
                     shown.first().text.endsWith(
                         Protocol::firmwareUpdateErrorString(Protocol::linkLost)),
                 qPrintable(shown.first().text));
        QCOMPARE(device.commandsOf(_MenuDataSensorCommand16B).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadSensor, ValveId), before);
        if (unplugged) {
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
        }

        // The next Ok sends the serials, then their counts.
        session.boxes.seen.clear();
        device.clearCommands();
        serial = QStringLiteral("7654321");
        QVERIFY(pressOk());
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataSensorCommand16B).size(), 1,
                                  DeviceTimeout);
        QCOMPARE(qFromLittleEndian<quint64>(
                     device.record(_MenuConfigReadSensor, ValveId).constData() + SerialsAt),
                 quint64(7654321));
        QVERIFY(session.settle());
        QCOMPARE(told().size(), 0);
    }

    // What the user was told; a dialog itself is answered, not told.
    static QList<ModalAnswerer::Request> toldBesidesDialogs(const ModalRecorder &boxes)
    {
        QList<ModalAnswerer::Request> shown = messages(boxes);
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [](const ModalAnswerer::Request &request) {
                                       return request.kind == QLatin1String("dialog");
                                   }),
                    shown.end());
        return shown;
    }

    // A counters dialog is open with a value changed; its device is deleted elsewhere (at a
    // keypad, by another program), and another device may be enrolled into its slot. Ok sends
    // nothing for the slot, which keeps what the device holds there, and the user is told once.
    void countersOfADeletedDevice(Road road, Fault fault)
    {
        const bool valve = road == Road::ValveCountersSave;
        const quint16 id = valve ? SimCountersValve::ValveId : SimCountersValve::PulseCounterId;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        PartitionModel *partitions = session.overmind()->partitionModel();
        SensorPropertiesWidget *view = session.pickDevice(valve ? 7 : 5, id);
        QVERIFY(view);
        QVERIFY(session.settle());
        bool deleted = false;
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("dialog"))
                return int(QMessageBox::Ok);
            session.overmind()->protocol()->deleteSensor(id);
            deleted = QTest::qWaitFor([&] { return !partitions->sensor(id); }, DeviceTimeout);
            if (deleted && fault == Fault::SlotTaken)
                deleted = enrolNewcomer(session, id, valve ? 7 : 5);
            if (auto *counters = findTopLevel<KPCountersValues>()) {
                typeInto(counters->serial(1), QStringLiteral("1234567"));
                counters->box(1)->setValue(counters->box(1)->value() + 1.0);
            }
            if (auto *counters = findTopLevel<ASRCountersValues>())
                counters->box(1)->setValue(counters->box(1)->value() + 1.0);
            device.clearCommands();
            return 1;
        };
        session.boxes.seen.clear();
        view->onButtonPropertyChanged(view->propertyForTag(
            valve ? QStringLiteral("setKpCounter") : QStringLiteral("setAsrCounter")));
        QVERIFY(deleted);
        QTRY_VERIFY_WITH_TIMEOUT(!toldBesidesDialogs(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        QCOMPARE(shown.size(), 1);
        if (fault == Fault::DeletedMeanwhile)
            QVERIFY2(shown.first().text.contains(QString::number(id + 1)),
                     qPrintable(shown.first().text));
        for (const quint8 operation :
             {_MenuConfigWriteSensor, _MenuDataSensorCommand16A, _MenuDataSensorCommand16B})
            for (const QByteArray &command : device.commandsOf(operation))
                QVERIFY2(qFromLittleEndian<quint16>(command.constData() + 1) != id,
                         qPrintable(command.left(3).toHex()));
        if (fault == Fault::DeletedMeanwhile) {
            QVERIFY(device.record(_MenuConfigReadSensor, id).isEmpty());
            QVERIFY(!partitions->sensor(id));
            return;
        }
        const SimRadioConfiguration::Device newcomer = newcomerIn(id, valve ? 7 : 5);
        QCOMPARE(device.record(_MenuConfigReadSensor, id).toHex(),
                 newcomerRecord(newcomer).toHex());
        const Sensor::SPtr listed = partitions->sensor(id);
        QVERIFY(listed);
        QCOMPARE(listed->type(), newcomer.type);
        QCOMPARE(listed->jsonKey(), newcomer.name);
    }

    // A window of one device is open, opened from its property view, with a choice made; its
    // device is deleted elsewhere, and another device may be enrolled into its slot. Apply or
    // Ok sends nothing for the slot, which keeps what the device holds there, and the user is
    // told once, as the counters dialogs do.
    void windowOfADeletedDevice(Road road, Fault fault)
    {
        const bool repeater = road == Road::RepeaterChoice;
        const quint16 id = repeater ? DoorId : SimCountersValve::ValveId;
        const int partition = repeater ? 1 : 7;
        SetKPValvesServiceTime::setClock(
            [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); });
        const auto clock = qScopeGuard([] { SetKPValvesServiceTime::setClock(nullptr); });
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        PartitionModel *partitions = session.overmind()->partitionModel();
        SensorPropertiesWidget *view = session.pickDevice(partition, id);
        QVERIFY(view);
        QVERIFY(session.settle());
        QPointer<QWidget> window;
        QPushButton *press = nullptr;
        if (repeater) {
            session.overmind()->showRepeaterSelectDialog(id);
            window = shownWindow<SelectRetranslator>();
            QVERIFY(window);
            press = window->findChild<QPushButton *>("pbOk");
        } else if (road == Road::ValveServiceTimeSave) {
            view->onButtonPropertyChanged(view->propertyForTag(QStringLiteral("setServiceTime")));
            window = shownWindow<SetKPValvesServiceTime>();
            QVERIFY(window);
            auto *editor = window->findChild<QDateTimeEdit *>("dateTimeEdit");
            editor->setTime(editor->time().addSecs(3600));
            press = window->findChild<QPushButton *>("pbApply");
        } else {
            view->onButtonPropertyChanged(view->propertyForTag(QStringLiteral("control_dz")));
            window = shownWindow<SubscriptionDZtoKPWidget>();
            QVERIFY(window);
            const QList<QCheckBox *> ticks = window->findChildren<QCheckBox *>();
            QVERIFY(!ticks.isEmpty());
            ticks.first()->click();
            press = window->findChild<QPushButton *>("pbOk");
        }
        QVERIFY(press);
        session.overmind()->protocol()->deleteSensor(id);
        QTRY_VERIFY_WITH_TIMEOUT(!partitions->sensor(id), DeviceTimeout);
        if (fault == Fault::SlotTaken)
            QVERIFY(enrolNewcomer(session, id, partition));
        QVERIFY(session.settle());
        const QByteArray slotBefore = device.record(_MenuConfigReadSensor, id);
        device.clearCommands();
        session.boxes.seen.clear();
        QVERIFY(window);
        if (repeater)
            window->findChild<QListWidget *>("listWidget")->setCurrentRow(1);
        QTest::mouseClick(press, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(QString::number(id + 1)),
                 qPrintable(shown.first().text));
        for (const quint8 operation : {_MenuConfigWriteSensor, _MenuConfigSetRetranslator})
            for (const QByteArray &command : device.commandsOf(operation))
                QVERIFY2(qFromLittleEndian<quint16>(command.constData() + 1) != id,
                         qPrintable(command.left(5).toHex()));
        QCOMPARE(device.record(_MenuConfigReadSensor, id).toHex(), slotBefore.toHex());
        if (fault == Fault::SlotTaken)
            QCOMPARE(partitions->sensor(id)->jsonKey(), newcomerIn(id, partition).name);
        if (window)
            window->close();
    }

    // The device window's Save switches energy saving on and the user agrees to the take
    // delay; the window is closed while the device has not yet taken the partition's write.
    // Once it has, the detector's record goes out as the user saved it, energy saving and the
    // other edits, with no word to the user.
    void windowClosedBeforeTheTakeDelayIsTaken()
    {
        const auto [id, partition] = deletedOnRoad(Road::DeviceWindowEnergySaving);
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(dropTakeDelay(device, partition));
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        PartitionModel *partitions = session.overmind()->partitionModel();
        const Sensor::SPtr chosen = partitions->sensor(id);
        QVERIFY(chosen);
        const Sensor::EnergySavingField field = Sensor::energySavingField(chosen->type());
        QVERIFY(field.offset >= 0);
        const int at = int(offsetof(s_ExtMemDataSensor, settings) +
                           offsetof(s_SensorSettings, privateSettings)) +
                       field.offset;
        // The detector saves none yet.
        QByteArray block = device.record(_MenuConfigReadSensor, id);
        block[at] = char(quint8(block.at(at)) & ~field.mask);
        block = SimCommunicator::sealBlock(block);
        device.setRecord(_MenuConfigReadSensor, id, block);
        device.send(SimCommunicator::message(_MenuConfigReadSensor, id, block));
        QTRY_VERIFY_WITH_TIMEOUT(chosen->energySavingMode() != 1, DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return int(request.kind == QLatin1String("question") ? QMessageBox::Yes
                                                                 : QMessageBox::Ok);
        };
        device.clearCommands();
        PartitionWidget *page = session.page(partition);
        page->openSensorSettings(page->sensorModel()->indexOf(chosen.get()));
        QPointer<SensorSettingsWidget> window = shownWindow<SensorSettingsWidget>();
        QVERIFY(window);
        auto *saving = window->findChild<QCheckBox *>(QStringLiteral("chbEnergySavingMode"));
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("leName"));
        QVERIFY(saving && saving->isEnabled() && !saving->isChecked() && name);
        saving->setChecked(true);
        const QString renamed = QStringLiteral("Hall");
        name->setText(renamed);
        // The device does not yet say it took what was sent.
        device.silence(_SendRequestExtendLogout);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                          Qt::LeftButton);
        QCOMPARE(roadQuestions(session.boxes), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigWritePartition).isEmpty(),
                                 DeviceTimeout);
        QVERIFY(window && window->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window);
        device.unsilence(_SendRequestExtendLogout);
        QTRY_VERIFY_WITH_TIMEOUT(
            (quint8(device.record(_MenuConfigReadSensor, id).at(at)) & field.mask) != 0,
            DeviceTimeout);
        const QByteArray held = device.record(_MenuConfigReadSensor, id);
        QCOMPARE(held.left(int(renamed.size()) + 1), renamed.toUtf8() + '\0');
        constexpr int FlagsAt =
            int(offsetof(s_ExtMemDataPartition, settings) + offsetof(s_PartitionSett, flags));
        QVERIFY(quint8(device.record(_MenuConfigReadPartition, partition).at(FlagsAt)) &
                PartitionFlag::TakeDelay);
        QVERIFY(session.settle());
        QTRY_COMPARE_WITH_TIMEOUT(chosen->energySavingMode(), 1, DeviceTimeout);
        QVERIFY(toldBesidesDialogs(session.boxes).isEmpty());
    }

    // The device each deletion-waiting road changes, and its partition.
    static std::pair<quint16, int> deletedOnRoad(Road road)
    {
        constexpr quint16 TiltId = 5;   // a tilt detector in partition 3
        constexpr quint16 ShockId = 35; // a shock detector in partition 9, test mode by command
        switch (road) {
        case Road::PulseCountersSave:
            return {SimCountersValve::PulseCounterId, 5};
        case Road::MotionTestMode:
            return {ShockId, 9};
        case Road::FixNow:
            return {TiltId, 3};
        case Road::EnergySavingQuestion:
            return {SimFireContactDevices::YardPirId, 6};
        case Road::DeviceWindowEnergySaving:
            return {MotionId, MotionPartition};
        default:
            return {SimCountersValve::ValveId, 7};
        }
    }

    // The user deletes a device and the communicator is slow to confirm; its card still shown,
    // the user changes or commands it: a valve window's Apply or Ok, a counters dialog's Ok, the
    // repeater chosen, a row of the property view, a command row, the litres question's answer,
    // "Fix now" in its window, energy saving switched on (by its row or its window's Save) with
    // the take delay question agreed to, or a move to another partition. Nothing reaches the
    // device, nor its partition or the object; the program keeps the device as the device
    // holds it, shown and listed where it was; the user is told once. The deletion is never
    // confirmed: the next write holds only what it changes.
    void changeWhileItsDeletionWaits(Road road)
    {
        const auto [id, partition] = deletedOnRoad(road);
        constexpr int TargetPartition = 1;
        SetKPValvesServiceTime::setClock(
            [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); });
        const auto clock = qScopeGuard([] { SetKPValvesServiceTime::setClock(nullptr); });
        const int savedLimit = Intervals::deletionLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { Intervals::deletionLimitMs = savedLimit; });
        Session session(true, true);
        const bool savingOn =
            road == Road::EnergySavingQuestion || road == Road::DeviceWindowEnergySaving;
        // A partition without take delay makes energy saving ask.
        if (savingOn)
            QVERIFY(dropTakeDelay(session.device(), partition));
        // The window's detector saves none yet.
        if (road == Road::DeviceWindowEnergySaving) {
            constexpr int EnergySavingAt = int(offsetof(s_ExtMemDataSensor, settings) +
                                               offsetof(s_SensorSettings, privateSettings));
            QByteArray record = session.device().record(_MenuConfigReadSensor, id);
            QVERIFY(record.size() > EnergySavingAt);
            record[EnergySavingAt] = 0;
            session.device().setRecord(_MenuConfigReadSensor, id,
                                       SimCommunicator::sealBlock(record));
        }
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? agreeTo(request)
                                                             : int(QMessageBox::Ok);
        };
        SimCommunicator &device = session.device();
        auto *answers = device.findChild<SimRadioAnswers *>();
        QVERIFY(answers);
        answers->setDeletionSilent(true);
        PartitionModel *partitions = session.overmind()->partitionModel();
        const Sensor::SPtr chosen = partitions->sensor(id);
        QVERIFY(chosen);
        QPointer<SensorPropertiesWidget> view = session.pickDevice(partition, id);
        QVERIFY(view);
        PartitionWidget *page = session.page(partition);
        // "Fix now" and Save are pressed in the device's window, open before the deletion was
        // asked.
        const bool inWindow = road == Road::FixNow || road == Road::DeviceWindowEnergySaving;
        QPointer<SensorSettingsWidget> staying;
        if (inWindow) {
            page->openSensorSettings(page->sensorModel()->indexOf(chosen.get()));
            staying = shownWindow<SensorSettingsWidget>();
            QVERIFY(staying);
        }
        auto *remove = page->findChild<QPushButton *>(QStringLiteral("pbDeleteSelectedSensors"));
        QVERIFY(remove && remove->isEnabled());
        // Long enough for any road: the deletion still waits while the change is made.
        Intervals::deletionLimitMs = 3600000;
        QTest::mouseClick(remove, Qt::LeftButton);
        Intervals::deletionLimitMs = savedLimit;
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigDeleteSensor).isEmpty(),
                                 DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(chosen->isDeleted());
        QTRY_VERIFY_WITH_TIMEOUT(view && view->sensor() == chosen, DeviceTimeout);
        QByteArray held = device.record(_MenuConfigReadSensor, id);
        QCOMPARE(chosen->recordBytes().toHex(), held.toHex());
        const QByteArray statusHeld = device.record(_MenuDataReadSensorStatus, id);
        const QStringList rowsBefore = rowsShown(view);
        device.clearCommands();
        session.boxes.seen.clear();
        // While the refusal's box is open the device sends its record, changed where no row
        // shows it: the program keeps that record, not the one it held before the change.
        bool recordSent = false;
        bool recordTaken = false;
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind == QLatin1String("question"))
                return agreeTo(request);
            if (request.kind == QLatin1String("dialog")) {
                if (auto *counters = findTopLevel<KPCountersValues>()) {
                    typeInto(counters->serial(1), QStringLiteral("1234567"));
                    counters->box(1)->setValue(counters->box(1)->value() + 1.0);
                }
                if (auto *counters = findTopLevel<ASRCountersValues>())
                    counters->box(1)->setValue(counters->box(1)->value() + 1.0);
                return 1;
            }
            if (!recordSent) {
                recordSent = true;
                QByteArray block = device.record(_MenuConfigReadSensor, id);
                const int unshown = int(offsetof(s_ExtMemDataSensor, reserved68));
                block[unshown] = char(block.at(unshown) ^ 0x01);
                block = SimCommunicator::sealBlock(block);
                device.setRecord(_MenuConfigReadSensor, id, block);
                device.send(SimCommunicator::message(_MenuConfigReadSensor, id, block));
                held = block;
                recordTaken =
                    QTest::qWaitFor([&] { return chosen->recordBytes() == block; }, DeviceTimeout);
            }
            return int(QMessageBox::Ok);
        };

        QPointer<QWidget> window;
        const auto edit = [&view](const QString &tag, const QVariant &value) {
            QtProperty *row = view->propertyForTag(tag);
            QVERIFY(row);
            if (auto *list = qobject_cast<QtEnumPropertyManager *>(row->propertyManager())) {
                list->setValue(row, list->value(row) == 0 ? 1 : 0);
            } else {
                auto *values = qobject_cast<QtVariantPropertyManager *>(row->propertyManager());
                QVERIFY(values);
                values->variantProperty(row)->setValue(value);
            }
            view->commitPending();
        };
        const auto press = [&view](const QString &tag) {
            QtProperty *row = view->propertyForTag(tag);
            QVERIFY2(row, qPrintable(tag));
            view->onButtonPropertyChanged(row);
        };
        if (road == Road::ValveServiceTimeSave) {
            view->onButtonPropertyChanged(view->propertyForTag(QStringLiteral("setServiceTime")));
            window = shownWindow<SetKPValvesServiceTime>();
            QVERIFY(window);
            auto *editor = window->findChild<QDateTimeEdit *>("dateTimeEdit");
            editor->setTime(editor->time().addSecs(3600));
            QTest::mouseClick(window->findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        } else if (road == Road::ValveSubscriptionSave) {
            view->onButtonPropertyChanged(view->propertyForTag(QStringLiteral("control_dz")));
            window = shownWindow<SubscriptionDZtoKPWidget>();
            QVERIFY(window);
            const QList<QCheckBox *> ticks = window->findChildren<QCheckBox *>();
            QVERIFY(!ticks.isEmpty());
            ticks.first()->click();
            QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        } else if (road == Road::ValveCountersSave) {
            press(QStringLiteral("setKpCounter"));
        } else if (road == Road::PulseCountersSave) {
            press(QStringLiteral("setAsrCounter"));
        } else if (road == Road::ValveCommand) {
            press(QStringLiteral("actionValve1"));
        } else if (road == Road::MotionTestMode) {
            press(QStringLiteral("testModeSwitch"));
        } else if (road == Road::RepeaterChoice) {
            session.overmind()->showRepeaterSelectDialog(id);
            window = shownWindow<SelectRetranslator>();
            QVERIFY(window);
            window->findChild<QListWidget *>("listWidget")->setCurrentRow(1);
            QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        } else if (road == Road::FixNow) {
            QVERIFY(staying);
            auto *fix = staying->findChild<QPushButton *>(QStringLiteral("pbFixNow"));
            QVERIFY(fix && fix->isEnabled());
            QTest::mouseClick(fix, Qt::LeftButton);
        } else if (road == Road::DeviceWindowEnergySaving) {
            QVERIFY(staying);
            auto *saving = staying->findChild<QCheckBox *>(QStringLiteral("chbEnergySavingMode"));
            QVERIFY(saving && saving->isEnabled() && !saving->isChecked());
            saving->setChecked(true);
            QTest::mouseClick(staying->findChild<QPushButton *>(QStringLiteral("pbSave")),
                              Qt::LeftButton);
            QCOMPARE(roadQuestions(session.boxes), 1);
        } else if (road == Road::EnergySavingQuestion) {
            edit(QStringLiteral("energy_saving"), true);
            QCOMPARE(roadQuestions(session.boxes), 1);
        } else if (road == Road::PropertySave) {
            edit(QStringLiteral("name"), QStringLiteral("Yard"));
        } else if (road == Road::LitresQuestion) {
            edit(QStringLiteral("waterInVolumeLToPulse"), QVariant());
            QCOMPARE(roadQuestions(session.boxes), 1);
        } else if (road == Road::MoveByDrop) {
            const QModelIndex card = page->sensorModel()->indexOf(chosen.get());
            QVERIFY(card.isValid());
            page->sensorView()->selectionModel()->select(card, QItemSelectionModel::ClearAndSelect);
            PartitionWidget *target = session.page(TargetPartition);
            QVERIFY(target && target->button());
            const std::unique_ptr<QMimeData> payload(page->sensorModel()->mimeData({card}));
            QVERIFY(target->button()->acceptsDragFrom(payload.get(), page->sensorView()));
            target->button()->dropDevices(payload.get());
        } else {
            page->listViewContextMenuRequested(QPoint(5, 5));
            page->contextMenu()->close();
            page->refreshMoveActions();
            QAction *move = nullptr;
            for (QAction *action : page->moveMenu()->actions())
                if (action->property("part_id").toInt() == TargetPartition)
                    move = action;
            QVERIFY(move && move->isEnabled());
            move->trigger();
        }
        QVERIFY(session.settle());
        // The valve and repeater windows close, as after any refusal of their write; the
        // device's own window stays open with what the user chose.
        QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), DeviceTimeout);
        QVERIFY(!inWindow || (staying && staying->isVisible()));
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text,
                 QCoreApplication::translate(
                     "Sensor", "The device is being deleted: its settings were not saved."));
        QVERIFY(recordSent && recordTaken);
        // Neither a record nor a command for the device reached it.
        for (const QByteArray &command : device.commands()) {
            const quint8 operation = quint8(command.at(0));
            const bool changes =
                operation == _MenuConfigWriteSensor || operation == _MenuConfigWriteSensorForced ||
                operation == _MenuConfigSetRetranslator ||
                (operation >= _MenuDataSensorCommand16A && operation <= _MenuDataSensorCommand);
            QVERIFY2(!changes || qFromLittleEndian<quint16>(command.constData() + 1) != id,
                     qPrintable(command.left(5).toHex()));
        }
        QCOMPARE(session.blockWrites(), 0);
        QCOMPARE(device.record(_MenuConfigReadSensor, id).toHex(), held.toHex());
        QCOMPARE(device.record(_MenuDataReadSensorStatus, id).toHex(), statusHeld.toHex());
        QCOMPARE(chosen->recordBytes().toHex(), held.toHex());
        // A move takes the card out of its list first: the view it filled may be empty then.
        const bool moved = road == Road::MoveByMenu || road == Road::MoveByDrop;
        QVERIFY(view && (view->sensor() == chosen || (moved && !view->sensor())));
        if (view->sensor())
            QTRY_COMPARE_WITH_TIMEOUT(rowsShown(view), rowsBefore, DeviceTimeout);
        QVERIFY(partitions->partition(partition)->sensors().contains(chosen));
        QVERIFY(partition == TargetPartition ||
                !partitions->partition(TargetPartition)->sensors().contains(chosen));
        QVERIFY(page->sensorModel()->indexOf(chosen.get()).isValid());
        if (staying)
            staying->close();

        // The device does not confirm a deletion asked again: the device stays, and a rename
        // writes the name alone over what the device holds.
        Intervals::deletionLimitMs = 1000;
        chosen->deleteOnDevice();
        Intervals::deletionLimitMs = savedLimit;
        QTRY_VERIFY_WITH_TIMEOUT(!chosen->isDeleted(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(partitions->sensor(id), chosen);
        device.clearCommands();
        session.boxes.seen.clear();
        Sensor::SensorProperty *name =
            Sensor::findProperty(chosen->propertyTree(), QStringLiteral("name"));
        QVERIFY(name && name->setter);
        name->setter(QStringLiteral("Gate"));
        QTRY_VERIFY_WITH_TIMEOUT(
            device.record(_MenuConfigReadSensor, id).startsWith(QByteArray("Gate\0", 5)),
            DeviceTimeout);
        QVERIFY(session.settle());
        for (const int at :
             SimCommunicator::differingOffsets(held, device.record(_MenuConfigReadSensor, id)))
            QVERIFY2(at < int(offsetof(s_ExtMemDataSensor, reserved68)) ||
                         at >= s_ExtMemDataSensor::crcOffset,
                     qPrintable(QString::number(at)));
        QVERIFY2(toldBesidesDialogs(session.boxes).isEmpty(),
                 qPrintable(toldBesidesDialogs(session.boxes).value(0).text));
    }

    // Every row of the property view as it reads.
    // Energy saving switched on (by its row or its window's Save) asks about the partition's
    // take delay. Declined after the device's own record switched it on meanwhile: the device
    // keeps what it sent. Agreed, and the device refuses the partition's take delay, or the
    // object's take delay raised to the work interval: the detector is not switched on, the
    // refusal is told once, and what shows it says what the device holds.
    void energySavingAnswerOverTheDevice(Road road, Fault fault)
    {
        const auto [id, partition] = deletedOnRoad(road);
        const bool declined = fault == Fault::DeclinedOverArrival;
        const bool raised = fault == Fault::RaiseRefused;
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(dropTakeDelay(device, partition));
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        PartitionModel *partitions = session.overmind()->partitionModel();
        const Sensor::SPtr chosen = partitions->sensor(id);
        QVERIFY(chosen);
        const Sensor::EnergySavingField field = Sensor::energySavingField(chosen->type());
        QVERIFY(field.offset >= 0);
        const int at = int(offsetof(s_ExtMemDataSensor, settings) +
                           offsetof(s_SensorSettings, privateSettings)) +
                       field.offset;
        const auto sendSaving = [&](bool on) {
            QByteArray block = device.record(_MenuConfigReadSensor, id);
            // Only 1 shows as on.
            const quint8 one = quint8(field.mask & -field.mask);
            block[at] = char((quint8(block.at(at)) & ~field.mask) | (on ? one : 0));
            block = SimCommunicator::sealBlock(block);
            device.setRecord(_MenuConfigReadSensor, id, block);
            device.send(SimCommunicator::message(_MenuConfigReadSensor, id, block));
            return QTest::qWaitFor([&] { return (chosen->energySavingMode() == 1) == on; },
                                   DeviceTimeout);
        };
        const auto heldOn = [&] {
            return (quint8(device.record(_MenuConfigReadSensor, id).at(at)) & field.mask) != 0;
        };
        // The detector saves none yet.
        QVERIFY(sendSaving(false));
        QVERIFY(session.settle());
        if (raised) {
            // The object's take delay falls short of the work interval.
            constexpr int TakeDelayAt = 110;
            constexpr int Short = 5;
            QByteArray object = device.record(_MenuConfigReadObject, 0);
            object[TakeDelayAt] = char(Short);
            object[TakeDelayAt + 1] = 0;
            object = SimCommunicator::sealBlock(object);
            device.setRecord(_MenuConfigReadObject, 0, object);
            device.send(SimCommunicator::message(_MenuConfigReadObject, 0, object));
            QTRY_COMPARE_WITH_TIMEOUT(int(session.overmind()->takeDelay()), Short, DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(int(session.overmind()->takeDelay()), Short);
            QVERIFY(session.overmind()->minimumTakeDelay() > Short);
        }
        bool arrived = false;
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            if (!declined)
                return int(QMessageBox::Yes);
            arrived = sendSaving(true);
            return int(QMessageBox::No);
        };
        device.clearCommands();
        session.boxes.seen.clear();
        if (raised)
            device.failNext(_MenuConfigWriteObject, SimCommunicator::ErrParameter);
        else if (!declined)
            device.failNext(_MenuConfigWritePartition, SimCommunicator::ErrParameter);
        QPointer<SensorPropertiesWidget> view;
        QPointer<SensorSettingsWidget> window;
        if (road == Road::DeviceWindowEnergySaving) {
            PartitionWidget *page = session.page(partition);
            page->openSensorSettings(page->sensorModel()->indexOf(chosen.get()));
            window = shownWindow<SensorSettingsWidget>();
            QVERIFY(window);
            auto *saving = window->findChild<QCheckBox *>(QStringLiteral("chbEnergySavingMode"));
            QVERIFY(saving && saving->isEnabled() && !saving->isChecked());
            saving->setChecked(true);
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                              Qt::LeftButton);
        } else {
            view = session.pickDevice(partition, id);
            QVERIFY(view);
            QtProperty *row = view->propertyForTag(QStringLiteral("energy_saving"));
            QVERIFY(row);
            auto *values = qobject_cast<QtVariantPropertyManager *>(row->propertyManager());
            QVERIFY(values && values->value(row).toInt() == 0);
            values->variantProperty(row)->setValue(1);
            view->commitPending();
        }
        QCOMPARE(roadQuestions(session.boxes), 1);
        QVERIFY(session.settle());
        QVERIFY(!declined || arrived);
        const QByteArray partitionHeld = device.record(_MenuConfigReadPartition, partition);
        constexpr int FlagsAt =
            int(offsetof(s_ExtMemDataPartition, settings) + offsetof(s_PartitionSett, flags));
        if (declined) {
            QVERIFY(heldOn());
            QCOMPARE(chosen->energySavingMode(), 1);
        } else {
            // The refused take delay leaves the partition and the detector as they were.
            if (!raised) {
                QTRY_VERIFY_WITH_TIMEOUT(!partitions->partition(partition)->takeDelayEnabled(),
                                         DeviceTimeout);
                QVERIFY(!(quint8(partitionHeld.at(FlagsAt)) & PartitionFlag::TakeDelay));
            }
            QVERIFY(!heldOn());
            QTRY_VERIFY_WITH_TIMEOUT(chosen->energySavingMode() != 1, DeviceTimeout);
            QCOMPARE(toldBesidesDialogs(session.boxes).size(), 1);
            // The window does not close as saved.
            QVERIFY(!window || window->isVisible());
        }
        for (const QByteArray &command : device.commandsOf(_MenuConfigWriteSensor))
            QVERIFY2(declined || qFromLittleEndian<quint16>(command.constData() + 1) != id,
                     qPrintable(command.left(5).toHex()));
        if (view) {
            QtProperty *row = view->propertyForTag(QStringLiteral("energy_saving"));
            auto *values = qobject_cast<QtVariantPropertyManager *>(row->propertyManager());
            QTRY_COMPARE_WITH_TIMEOUT(values->value(row).toInt(), declined ? 1 : 0, DeviceTimeout);
        }
        if (window)
            window->close();
    }

    // Energy saving switched on (by its row or its window's Save) and the take delay question
    // agreed to; the device holds its answers while the user switches another device of the
    // partition on the same way, switches the same one on again, or saves the partition page.
    // A refused take delay leaves the partition without it and every device without energy
    // saving, told once; a taken one saves energy on the device first switched on. The
    // device's bytes tell.
    void energySavingWhileTakeDelayAwaited(Road road, Fault fault)
    {
        constexpr int Shared = 9; // with a vibration detector
        constexpr quint16 FirstId = 18;
        constexpr quint16 OtherId = 27; // a motion detector, moved in
        constexpr int PrivateAt = int(offsetof(s_ExtMemDataSensor, settings) +
                                      offsetof(s_SensorSettings, privateSettings));
        constexpr int PartitionAt =
            int(offsetof(s_ExtMemDataSensor, settings) + offsetof(s_SensorSettings, common) +
                offsetof(s_SensorCommonSettings, Partition));
        constexpr int FlagsAt =
            int(offsetof(s_ExtMemDataPartition, settings) + offsetof(s_PartitionSett, flags));
        const bool byWindow = road == Road::DeviceWindowEnergySaving;
        const bool refused = fault != Fault::PartitionSavedAwaiting;
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(dropTakeDelay(device, Shared));
        QByteArray moved = device.record(_MenuConfigReadSensor, OtherId);
        QVERIFY(moved.size() > PartitionAt + 1);
        moved[PartitionAt] = char(Shared);
        moved[PartitionAt + 1] = 0;
        device.setRecord(_MenuConfigReadSensor, OtherId, SimCommunicator::sealBlock(moved));
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        PartitionModel *partitions = session.overmind()->partitionModel();
        const Sensor::SPtr first = partitions->sensor(FirstId);
        const Sensor::SPtr other = partitions->sensor(OtherId);
        QVERIFY(first && other && first->partition() == Shared && other->partition() == Shared);
        const auto savingAt = [](const Sensor::SPtr &sensor) {
            return PrivateAt + Sensor::energySavingField(sensor->type()).offset;
        };
        const auto savingHeld = [&](const Sensor::SPtr &sensor) {
            const quint8 mask = Sensor::energySavingField(sensor->type()).mask;
            return (quint8(
                        device.record(_MenuConfigReadSensor, sensor->id()).at(savingAt(sensor))) &
                    mask) != 0;
        };
        // Neither saves energy yet.
        for (const Sensor::SPtr &sensor : {first, other}) {
            QVERIFY(Sensor::energySavingField(sensor->type()).offset >= 0);
            QByteArray block = device.record(_MenuConfigReadSensor, sensor->id());
            const int at = savingAt(sensor);
            block[at] =
                char(quint8(block.at(at)) & ~Sensor::energySavingField(sensor->type()).mask);
            block = SimCommunicator::sealBlock(block);
            device.setRecord(_MenuConfigReadSensor, sensor->id(), block);
            device.send(SimCommunicator::message(_MenuConfigReadSensor, sensor->id(), block));
            QTRY_VERIFY_WITH_TIMEOUT(sensor->energySavingMode() != 1, DeviceTimeout);
        }
        QVERIFY(session.settle());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        QList<QPointer<SensorSettingsWidget>> windows;
        const auto switchOn = [&](const Sensor::SPtr &sensor) {
            if (!byWindow) {
                SensorPropertiesWidget *view = session.pickDevice(Shared, sensor->id());
                QVERIFY(view);
                QtProperty *row = view->propertyForTag(QStringLiteral("energy_saving"));
                QVERIFY(row);
                auto *values = qobject_cast<QtVariantPropertyManager *>(row->propertyManager());
                QVERIFY(values);
                // Off until the device took the take delay.
                QCOMPARE(values->value(row).toInt(), 0);
                values->variantProperty(row)->setValue(1);
                view->commitPending();
                return;
            }
            // The device's window stays open until its save went: Save may be pressed again.
            SensorSettingsWidget *shown = nullptr;
            for (const QPointer<SensorSettingsWidget> &open : qAsConst(windows))
                if (open && open->isVisible() && open->sensor() == sensor)
                    shown = open;
            if (!shown) {
                PartitionWidget *page = session.page(Shared);
                page->openSensorSettings(page->sensorModel()->indexOf(sensor.get()));
                for (QWidget *widget : QApplication::topLevelWidgets())
                    if (auto *opened = qobject_cast<SensorSettingsWidget *>(widget))
                        if (opened->isVisible() && opened->sensor() == sensor)
                            shown = opened;
                QVERIFY(shown);
                windows << shown;
                // The type's panel names its box a way of its own.
                QCheckBox *saving = nullptr;
                for (QCheckBox *box : shown->findChildren<QCheckBox *>())
                    if (box->isVisible() && box->objectName().endsWith("EnergySavingMode"))
                        saving = box;
                QVERIFY(saving && saving->isEnabled() && !saving->isChecked());
                saving->setChecked(true);
            }
            QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("pbSave")),
                              Qt::LeftButton);
        };
        // Whatever the program sent so far has reached the device.
        const auto allSentReached = [&session, &device] {
            static quint16 mark = 0x7A00;
            const quint16 sent = ++mark;
            session.overmind()->protocol()->sendToDevice(_SendRequestExtendLogout, sent);
            return QTest::qWaitFor(
                [&device, sent] {
                    const QList<QByteArray> commands = device.commandsOf(_SendRequestExtendLogout);
                    return std::any_of(
                        commands.cbegin(), commands.cend(), [sent](const QByteArray &command) {
                            return qFromLittleEndian<quint16>(command.constData() + 1) == sent;
                        });
                },
                DeviceTimeout);
        };
        device.clearCommands();
        session.boxes.seen.clear();
        device.holdAll();
        switchOn(first);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(roadQuestions(session.boxes), 1);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWritePartition).size(), 1,
                                  DeviceTimeout);
        const QString name = partitions->partition(Shared)->storedName() + QLatin1Char('Q');
        if (fault == Fault::PartitionSavedAwaiting) {
            PartitionWidget *page = session.showPage(Shared);
            auto *edit = page->findChild<QLineEdit *>(QStringLiteral("leName"));
            QVERIFY(edit);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, QStringLiteral("Q"));
            QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pbSave")),
                              Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWritePartition).size(), 2,
                                      DeviceTimeout);
        } else {
            switchOn(fault == Fault::OtherOnAwaiting ? other : first);
            QVERIFY(!QTest::currentTestFailed());
        }
        QVERIFY(allSentReached());
        if (refused)
            device.failNext(_MenuConfigWritePartition, SimCommunicator::ErrParameter);
        device.answerHeld();
        QVERIFY(session.settle());
        QTRY_COMPARE_WITH_TIMEOUT(toldBesidesDialogs(session.boxes).size(), refused ? 1 : 0,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        const QByteArray partitionHeld = device.record(_MenuConfigReadPartition, Shared);
        QCOMPARE(bool(quint8(partitionHeld.at(FlagsAt)) & PartitionFlag::TakeDelay), !refused);
        QCOMPARE(savingHeld(first), !refused);
        QVERIFY(!savingHeld(other));
        QCOMPARE(roadQuestions(session.boxes), 1);
        QCOMPARE(toldBesidesDialogs(session.boxes).size(), refused ? 1 : 0);
        // The program holds what the device holds.
        QTRY_COMPARE_WITH_TIMEOUT(partitions->partition(Shared)->takeDelayEnabled(), !refused,
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(first->energySavingMode() == 1, !refused, DeviceTimeout);
        QVERIFY(other->energySavingMode() != 1);
        if (!refused)
            QCOMPARE(partitions->partition(Shared)->storedName(), name);
        for (const QPointer<SensorSettingsWidget> &open : qAsConst(windows))
            if (open)
                open->close();
    }

    static QStringList rowsShown(SensorPropertiesWidget *view)
    {
        QStringList rows;
        std::function<void(QtProperty *)> add = [&rows, &add](QtProperty *row) {
            rows << row->propertyName() + QLatin1String(": ") + row->valueText();
            for (QtProperty *below : row->subProperties())
                add(below);
        };
        for (QtProperty *row : view->browser()->properties())
            add(row);
        return rows;
    }

    // A contact detector of the partition, as a keypad enrols it into the slot.
    static SimRadioConfiguration::Device newcomerIn(quint16 id, int partition)
    {
        return SimRadioConfiguration::Device{id, 4, partition, 2, QStringLiteral("Newcomer")};
    }

    static QByteArray newcomerRecord(const SimRadioConfiguration::Device &newcomer)
    {
        const s_ExtMemDataSensor block = SimRadioConfiguration::sensorBlock(newcomer);
        return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof block));
    }

    // The device enrols the newcomer into the emptied slot and reports it; true once the
    // program lists it.
    static bool enrolNewcomer(Session &session, quint16 id, int partition)
    {
        SimCommunicator &device = session.device();
        const SimRadioConfiguration::Device newcomer = newcomerIn(id, partition);
        device.setRecord(_MenuConfigReadSensor, id, newcomerRecord(newcomer));
        const s_FullSensorData report = SimRadioConfiguration::sensorReport(newcomer);
        const QByteArray full(reinterpret_cast<const char *>(&report), int(sizeof report));
        device.setRecord(_MenuDataReadFullSensorData, id, full);
        device.send(SimCommunicator::message(_MenuDataReadFullSensorData, id, full));
        PartitionModel *partitions = session.overmind()->partitionModel();
        return QTest::qWaitFor(
            [&] { return partitions->sensor(id) && partitions->sensor(id)->type() == 4; },
            DeviceTimeout);
    }

    // The counts a counter's command sets, as the device holds them.
    static QByteArray heldCounts(const SimCommunicator &device, quint16 id, bool valve)
    {
        const s_SensorIntData status = SimRadioStates::heldStatus(device, id);
        const QByteArray bytes(reinterpret_cast<const char *>(&status), int(sizeof status));
        return valve ? bytes.mid(0, 16) : bytes.mid(24, 12);
    }

    // A counters dialog's Ok: the command that sets the counts is refused or lost on the way.
    // The device keeps its counts; the user is told once, by the device's name and why; the
    // next Ok sets them.
    void countsNotTaken(Road road, Fault fault)
    {
        const bool valve = road == Road::ValveCountersSave;
        const quint16 id = valve ? SimCountersValve::ValveId : SimCountersValve::PulseCounterId;
        const quint8 operation = valve ? _MenuDataSensorCommand16B : _MenuDataSensorCommand16A;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SensorPropertiesWidget *view = session.pickDevice(valve ? 7 : 5, id);
        QVERIFY(view);
        QVERIFY(session.settle());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            auto *counters =
                request.kind == QLatin1String("dialog") ? findTopLevel<CountersDialog>() : nullptr;
            if (!counters)
                return int(QMessageBox::Ok);
            counters->box(1)->setValue(counters->box(1)->value() + 1.0);
            return 1;
        };
        const auto pressOk = [view, valve] {
            view->onButtonPropertyChanged(view->propertyForTag(
                valve ? QStringLiteral("setKpCounter") : QStringLiteral("setAsrCounter")));
        };
        const auto told = [&session] { return toldBesidesDialogs(session.boxes); };
        const QByteArray before = heldCounts(device, id, valve);
        const QString name = session.overmind()->partitionModel()->sensor(id)->jsonKey();
        device.clearCommands();
        session.boxes.seen.clear();
        if (fault == Fault::Refusal)
            device.failNext(operation, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(operation, SimDevice::LinkFault::FailedWrite,
                                                    0);
        pressOk();
        QTRY_VERIFY_WITH_TIMEOUT(!told().isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = told();
        QCOMPARE(shown.size(), 1);
        const QString why = Protocol::firmwareUpdateErrorString(
            fault == Fault::Refusal ? e_m_err(SimCommunicator::ErrParameter) : Protocol::linkLost);
        QVERIFY2(shown.first().text.contains(name) && shown.first().text.endsWith(why),
                 qPrintable(shown.first().text));
        QCOMPARE(heldCounts(device, id, valve).toHex(), before.toHex());

        // The next Ok sets the counts.
        session.boxes.seen.clear();
        pressOk();
        QTRY_VERIFY_WITH_TIMEOUT(heldCounts(device, id, valve) != before, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(told().size(), 0);
    }

    // A command button of the valve controller's property view: the device refuses the command
    // or the link loses it. The user is told once; the device keeps its state and the view
    // shows it; the next press goes.
    void valveCommandNotTaken(Fault fault)
    {
        constexpr quint16 ValveId = SimCountersValve::ValveId;
        constexpr int CounterStateAt = 24;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SensorPropertiesWidget *view = session.pickDevice(7, ValveId);
        QVERIFY(view);
        QVERIFY(session.settle());
        const auto held = [&device] {
            const s_SensorIntData status = SimRadioStates::heldStatus(device, ValveId);
            return reinterpret_cast<const quint8 *>(&status)[CounterStateAt];
        };
        const auto press = [view] {
            view->onButtonPropertyChanged(
                view->propertyForTag(QStringLiteral("setKpControlCntr1")));
        };
        const auto told = [&session] { return toldBesidesDialogs(session.boxes); };
        const quint8 before = held();
        const QString name = session.overmind()->partitionModel()->sensor(ValveId)->jsonKey();
        session.boxes.seen.clear();
        if (fault == Fault::Refusal)
            device.failNext(_MenuDataSensorCommand8, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuDataSensorCommand8,
                                                    SimDevice::LinkFault::FailedWrite, 0);
        press();
        QTRY_VERIFY_WITH_TIMEOUT(!told().isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = told();
        QCOMPARE(shown.size(), 1);
        const QString why = Protocol::firmwareUpdateErrorString(
            fault == Fault::Refusal ? e_m_err(SimCommunicator::ErrParameter) : Protocol::linkLost);
        QVERIFY2(shown.first().text.contains(name) && shown.first().text.endsWith(why),
                 qPrintable(shown.first().text));
        QCOMPARE(held(), before);

        // The next press goes.
        session.boxes.seen.clear();
        press();
        QTRY_VERIFY_WITH_TIMEOUT(held() != before, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(told().size(), 0);
    }

    // Types over what the field holds, as the user does.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        QApplication::setActiveWindow(field->window());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // The surfaces that save a named record, one of each kind.
    SaveSurface saveSurface(Road road, Session &session)
    {
        SaveSurface surface;
        Ui_MainWindow *ui = session.ui();
        Overmind *overmind = session.overmind();
        switch (road) {
        case Road::PageSave: {
            surface.readOperation = _MenuConfigReadObject;
            surface.writeOperation = _MenuConfigWriteObject;
            QWidget *page = ui->objectSettingsWidget;
            surface.open = [ui, page] {
                ui->twMain->setCurrentWidget(ui->tabSettings);
                ui->swSettings->setCurrentWidget(page);
                return page->isVisible();
            };
            surface.shown = [page] { return page->findChild<QLineEdit *>("leName")->text(); };
            surface.enter = [page](const QString &name) {
                typeInto(page->findChild<QLineEdit *>("leName"), name);
            };
            surface.save = [page] {
                QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
            };
            break;
        }
        case Road::DeviceWindowSave:
        case Road::PropertySave: {
            surface.readOperation = _MenuConfigReadSensor;
            surface.writeOperation = _MenuConfigWriteSensor;
            surface.id = DoorId;
            if (road == Road::DeviceWindowSave) {
                surface.open = [&session, overmind] {
                    if (shownWindow<SensorSettingsWidget>())
                        return true;
                    PartitionWidget *page = session.showPage(1);
                    const Sensor::SPtr door = overmind->partitionModel()->sensor(DoorId);
                    if (!page || !door)
                        return false;
                    page->openSensorSettings(page->sensorModel()->indexOf(door.get()));
                    return shownWindow<SensorSettingsWidget>() != nullptr;
                };
                surface.shown = [overmind] {
                    const Sensor::SPtr door = overmind->partitionModel()->sensor(DoorId);
                    return door ? door->jsonKey() : QString();
                };
                surface.enter = [](const QString &name) {
                    typeInto(shownWindow<SensorSettingsWidget>()->findChild<QLineEdit *>("leName"),
                             name);
                };
                surface.save = [] {
                    QTest::mouseClick(
                        shownWindow<SensorSettingsWidget>()->findChild<QPushButton *>("pbSave"),
                        Qt::LeftButton);
                };
                break;
            }
            const auto nameRow = [&session]() -> QtVariantProperty * {
                SensorPropertiesWidget *view = session.page(1)->propertiesView();
                QtProperty *property = view->propertyForTag(QStringLiteral("name"));
                auto *manager = qobject_cast<QtVariantPropertyManager *>(
                    property ? property->propertyManager() : nullptr);
                return manager ? manager->variantProperty(property) : nullptr;
            };
            surface.open = [&session] { return session.pickDevice(1, DoorId) != nullptr; };
            surface.shown = [nameRow] {
                QtVariantProperty *row = nameRow();
                return row ? row->value().toString() : QString();
            };
            surface.enter = [nameRow](const QString &name) { nameRow()->setValue(name); };
            // The view commits an edit by itself a moment later; leaving the row commits it now.
            surface.save = [&session] { session.page(1)->propertiesView()->commitPending(); };
            break;
        }
        case Road::GroupsSave: {
            surface.readOperation = _MenuConfigReadOutGroup;
            surface.writeOperation = _MenuConfigWriteOutGroup;
            OutputGroupsSettingsWidget *page = ui->outputGroupsWidget;
            QTableWidget *table = page->table();
            surface.open = [&session, page, table] {
                showSettingsPage(session, page);
                return page->isVisible() &&
                       QTest::qWaitFor([table] { return !table->item(0, 2)->text().isEmpty(); },
                                       DeviceTimeout);
            };
            surface.shown = [table] { return table->item(0, 2)->text(); };
            surface.enter = [table](const QString &name) {
                const QPoint cell = table->visualItemRect(table->item(0, 2)).center();
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
                auto *editor = qobject_cast<QLineEdit *>(table->cellWidget(0, 2));
                if (!editor)
                    return;
                editor->selectAll();
                QTest::keyClicks(editor, name);
                QTest::keyClick(editor, Qt::Key_Return);
            };
            surface.save = [page] {
                QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
            };
            surface.held = [&session] { return SimDeviceSettings::of(session.device())->group(0); };
            surface.saidSaved = [page] {
                return page->findChild<QLabel *>("lblStatus")->text() ==
                       OutputGroupsSettingsWidget::tr("Names saved");
            };
            break;
        }
        case Road::OutputWindowSave: {
            surface.readOperation = _MenuConfigReadOutput;
            surface.writeOperation = _MenuConfigWriteOutput;
            const auto output = [overmind] { return overmind->partitionModel()->localOut(0); };
            surface.open = [&session, output] {
                if (shownWindow<OutSettingsWidget>())
                    return true;
                for (int partition : {-1, 0}) {
                    PartitionWidget *page = session.showPage(partition);
                    const QModelIndex index = page && output()
                                                  ? page->sensorModel()->indexOf(output().get())
                                                  : QModelIndex();
                    if (!index.isValid())
                        continue;
                    page->openSensorSettings(index);
                    return shownWindow<OutSettingsWidget>() != nullptr;
                }
                return false;
            };
            surface.shown = [output] { return output() ? output()->jsonKey() : QString(); };
            surface.enter = [](const QString &name) {
                typeInto(shownWindow<OutSettingsWidget>()->findChild<QLineEdit *>("leName"), name);
            };
            surface.save = [] {
                QTest::mouseClick(
                    shownWindow<OutSettingsWidget>()->findChild<QPushButton *>("pbSave"),
                    Qt::LeftButton);
            };
            break;
        }
        case Road::UserDialogSave: {
            const SimUsers::User &user = SimUsers::users().at(2);
            surface.readOperation = _MenuConfigReadUser;
            surface.writeOperation = _MenuConfigWriteUser;
            surface.id = quint16(user.id);
            const quint16 id = surface.id;
            surface.open = [ui, overmind, id] {
                if (shownWindow<UserAddDialog>())
                    return true;
                ui->twMain->setCurrentWidget(ui->tabUsers);
                auto *table = ui->usersWidget->findChild<QTableView *>();
                const UserSettings *edited = overmind->userModel()->userById(quint8(id));
                if (!table || !edited)
                    return false;
                QAbstractItemModel *rows = table->model();
                for (int row = 0; row < rows->rowCount(); ++row)
                    for (int column = 0; column < rows->columnCount(); ++column)
                        if (rows->index(row, column).data().toString() == edited->jsonKey()) {
                            table->setCurrentIndex(rows->index(row, column));
                            ui->usersWidget->openUserAddDialog();
                            return shownWindow<UserAddDialog>() != nullptr;
                        }
                return false;
            };
            surface.shown = [overmind, id] {
                const UserSettings *edited = overmind->userModel()->userById(quint8(id));
                return edited ? edited->jsonKey() : QString();
            };
            surface.enter = [](const QString &name) {
                typeInto(shownWindow<UserAddDialog>()->findChild<QLineEdit *>("leUsername"), name);
            };
            surface.save = [] {
                QTest::mouseClick(shownWindow<UserAddDialog>()->findChild<QPushButton *>("pbOk"),
                                  Qt::LeftButton);
            };
            break;
        }
        default: {
            surface.readOperation = _MenuConfigReadDirection;
            surface.writeOperation = _MenuConfigWriteDirection;
            const auto page = [&session] {
                return session.window()->findChild<DirectionsWidget *>();
            };
            surface.open = [ui, page] {
                ui->twMain->setCurrentWidget(ui->tabChannels);
                QTableWidget *table = page()->table();
                if (table->rowCount() == 0)
                    return false;
                const QRect cell = table->visualRect(table->model()->index(0, 0));
                QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
                return page()->currentRow() == 0;
            };
            surface.shown = [page] {
                return page()->form()->findChild<QLineEdit *>("leDirName")->text();
            };
            surface.enter = [page](const QString &name) {
                typeInto(page()->form()->findChild<QLineEdit *>("leDirName"), name);
            };
            surface.save = [page] {
                QTest::mouseClick(page()->form()->findChild<QPushButton *>("pbSaveSettings"),
                                  Qt::LeftButton);
            };
            break;
        }
        }
        return surface;
    }

    // A direction holding receivers is reset and the device refuses the reset or never answers
    // it: the direction keeps its receivers, so with all four held no other direction offers
    // one more. Once the device takes a reset, its default block frees them.
    void directionReset(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTableWidget *table = page->table();
        const auto press = [table, page](int row) {
            const QRect cell = table->visualRect(table->model()->index(row, 0));
            QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
            return page->currentRow() == row;
        };
        const auto receiversOf = [](const s_ExtMemDataGSMDirection &record) {
            int count = 0;
            for (const s_channelGSMsett &channel : record.settings.channels)
                count += channel.type == ChannelDc09 || channel.type == ChannelSurGard ? 1 : 0;
            return count;
        };
        int total = 0;
        int held = -1;
        int other = -1;
        for (int row = 0; row < table->rowCount(); ++row) {
            const s_ExtMemDataGSMDirection record = page->settings()->directions().value(row);
            total += receiversOf(record);
            if (held < 0 && receiversOf(record) > 0)
                held = row;
            const s_channelGSMsett *channels = record.settings.channels;
            if (other < 0 && receiversOf(record) == 0 && channels[0].type != ChannelDisabled &&
                channels[1].type == ChannelDisabled)
                other = row;
        }
        QCOMPARE(total, 4);
        QVERIFY(held >= 0 && other >= 0);
        const int receivers = receiversOf(page->settings()->directions().value(held));
        QTRY_VERIFY(press(held));
        QCOMPARE(session.overmind()->ipChannelCounts().value(held), receivers);
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        if (fault == Fault::Silence)
            device.silence(_MenuConfigResetSettings);
        else
            device.failNext(_MenuConfigResetSettings, SimCommunicator::ErrParameter);
        QTest::mouseClick(page->form()->findChild<QPushButton *>("pbReset"), Qt::LeftButton);
        QVERIFY(session.settle());
        if (fault == Fault::Refusal)
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(session.overmind()->ipChannelCounts().value(held), receivers);
        QVERIFY(!session.overmind()->hasFreeIpChannel());
        QTRY_VERIFY(press(other));
        QVERIFY(!page->form()->channelForm(1)->isTypeRowEnabled(ChannelDc09));
        QVERIFY(!page->form()->channelForm(1)->isTypeRowEnabled(ChannelSurGard));

        // The next road works: a reset taken frees what the default block does not hold.
        device.unsilence(_MenuConfigResetSettings);
        QTRY_VERIFY(press(held));
        device.clearCommands();
        QTest::mouseClick(page->form()->findChild<QPushButton *>("pbReset"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(table->item(held, 0)->text(),
                                  QStringLiteral("Direction #%1").arg(held + 1), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(session.overmind()->ipChannelCounts().value(held),
                 receiversOf(page->settings()->directions().value(held)));
    }

    // A reset the device never answers is told once and is over: the partition the user
    // unticks after it stays unticked when the device sends the direction again, and Save
    // writes it over what the device holds.
    void directionResetUnansweredThenEdit()
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTableWidget *table = page->table();
        QTRY_COMPARE(table->rowCount(), 10);
        const QRect cell = table->visualRect(table->model()->index(1, 0));
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(page->currentRow(), 1);
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        device.silence(_MenuConfigResetSettings);
        QTest::mouseClick(page->form()->findChild<QPushButton *>("pbReset"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(messages(session.boxes).first().text,
                 DirectionSettingsWidget::tr("The device did not answer the reset of the "
                                             "direction to default settings."));
        device.unsilence(_MenuConfigResetSettings);

        DirectionSettings *settings = page->settings();
        QListWidgetItem *item = page->form()->findChild<QListWidget *>("lwPartitions")->item(3);
        QVERIFY(item);
        const Qt::CheckState chosen =
            item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        item->setCheckState(chosen);
        const quint32 wanted = settings->currentRecord().settings.filter.partitions;
        QVERIFY(settings->isModified());

        s_ExtMemDataGSMDirection again = settings->directions().value(1);
        again.settings.channels[1].timeoutOnError += 60;
        DirectionSettings::seal(again);
        const QByteArray bytes(reinterpret_cast<const char *>(&again), int(sizeof(again)));
        device.setRecord(_MenuConfigReadDirection, 1, bytes);
        device.send(SimCommunicator::message(_MenuConfigReadDirection, 1, bytes));
        QTRY_COMPARE_WITH_TIMEOUT(
            settings->directions().value(1).settings.channels[1].timeoutOnError,
            again.settings.channels[1].timeoutOnError, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(item->checkState(), chosen);
        QCOMPARE(settings->currentRecord().settings.filter.partitions, wanted);
        QVERIFY(settings->isModified());

        device.clearCommands();
        QTest::mouseClick(page->form()->findChild<QPushButton *>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigWriteDirection).isEmpty(),
                                 DeviceTimeout);
        s_ExtMemDataGSMDirection written;
        std::memcpy(&written, device.commandsOf(_MenuConfigWriteDirection).last().constData() + 3,
                    sizeof(written));
        QCOMPARE(written.settings.filter.partitions, wanted);
        QCOMPARE(written.settings.channels[1].timeoutOnError,
                 again.settings.channels[1].timeoutOnError);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
    }

    // The Channels tab shown: its directions page.
    static DirectionsWidget *showDirections(Session &session)
    {
        session.ui()->twMain->setCurrentWidget(session.ui()->tabChannels);
        return session.window()->findChild<DirectionsWidget *>();
    }

    // A direction's block as the device sends it, cut or zero-filled to the record.
    static s_ExtMemDataGSMDirection directionRecordOf(const QByteArray &bytes)
    {
        s_ExtMemDataGSMDirection record;
        std::memset(&record, 0, sizeof(record));
        std::memcpy(&record, bytes.constData(), qMin(int(sizeof(record)), bytes.size()));
        return record;
    }

    static bool pressDirection(DirectionsWidget *page, int row)
    {
        QTableWidget *table = page->table();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
        return page->currentRow() == row;
    }

    // The direction's port raised and saved, by Save or by Yes to the question on leaving it,
    // and the device ends the session at the write; or the cable is pulled while the question
    // is open. Nothing is saved: the user is told once, the program holds the device's record,
    // and the edit the form still shows stays to be saved.
    void directionSaveAtSessionEnd(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTRY_VERIFY(pressDirection(page, 0));
        const auto heldPort = [page] {
            s_ExtMemDataGSMDirection record = page->settings()->directions().value(0);
            return int(ChannelSettings(&record.settings.channels[0]).port());
        };
        const int kept = heldPort();
        auto *port = page->form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        QVERIFY(port && port->isVisible());
        QCOMPARE(port->value(), kept);
        port->setFocus();
        QTest::keyClick(port, Qt::Key_Up);
        const int typed = port->value();
        QVERIFY(typed != kept);
        const QByteArray before = device.record(_MenuConfigReadDirection, 0);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.clearCommands();
        const bool unplug = fault == Fault::UnpluggedWaiting;
        if (!unplug)
            device.endSessionAt(_MenuConfigWriteDirection);
        session.boxes.reply = [&session, unplug](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            // Checked once the question is answered: the program is logged out by then.
            if (unplug) {
                session.sim.unplug();
                const bool gone = QTest::qWaitFor(
                    [&session] { return !session.overmind()->isLoggedIn(); }, DeviceTimeout);
                Q_UNUSED(gone)
            }
            return int(QMessageBox::Yes);
        };
        if (fault == Fault::SessionEnded)
            QTest::mouseClick(page->form()->findChild<QPushButton *>("pbSaveSettings"),
                              Qt::LeftButton);
        else
            pressDirection(page, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        if (unplug) {
            QVERIFY(!session.overmind()->isLoggedIn());
        } else {
            // The block read back after the refusal is refused too.
            QVERIFY(device.isSessionEnded());
            QVERIFY(session.settle());
            QVERIFY(!device.commandsOf(_MenuConfigReadDirection).isEmpty());
        }
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QVERIFY2(shown.size() == 1, qPrintable(roadBoxes(session.boxes).join('\n')));
        QCOMPARE(device.record(_MenuConfigReadDirection, 0), before);
        if (unplug) {
            // The answer came too late to leave: the table highlights the direction the form
            // still shows.
            const QModelIndexList rows = page->table()->selectionModel()->selectedRows();
            QVERIFY(rows.isEmpty() || rows.first().row() == page->currentRow());
            QCOMPARE(page->table()->currentRow(), page->currentRow());
            return;
        }
        QCOMPARE(heldPort(), kept);
        if (fault == Fault::SessionEnded) {
            QCOMPARE(page->currentRow(), 0);
            QCOMPARE(port->value(), typed);
            QVERIFY(page->settings()->hasChangesToSave());
        } else {
            QCOMPARE(page->currentRow(), 1);
        }
    }

    // A direction renamed and its main channel's type changed is saved; the device refuses the
    // write and the read back. The table lists the direction by the name the device holds, and
    // the form goes on from where it was before the Save: the type taken back shows what the
    // device holds for it (the receiver left, the reserve the channel's switch took off), and
    // Save writes that with the new name.
    void directionChoiceBackAfterARefusal(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTRY_COMPARE(page->table()->rowCount(), 10);
        const bool receiver =
            fault == Fault::ReceiverBackByKeys || fault == Fault::ReceiverBackByMouse;
        const SameEdit::Way way =
            fault == Fault::ReceiverBackByMouse || fault == Fault::MainBackOnByMouse
                ? SameEdit::Way::Mouse
                : SameEdit::Way::Keyboard;
        // Direction 0 sends to a receiver; direction 2 by SMS, its first reserve by a call.
        const int index = receiver ? 0 : 2;
        QTRY_VERIFY(pressDirection(page, index));
        const auto recordOf = directionRecordOf;
        const QByteArray before = device.record(_MenuConfigReadDirection, index);
        s_ExtMemDataGSMDirection held = recordOf(before);
        DirectionSettingsWidget *form = page->form();
        auto *main = form->channelForm(0)->findChild<QComboBox *>("cbType");
        auto *reserve = form->channelForm(1)->findChild<QComboBox *>("cbType");
        auto *address = form->channelForm(0)->findChild<QLineEdit *>("leDC09ServerAddress");
        auto *port = form->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        const QString heldName = page->table()->item(index, 0)->text();
        typeInto(form->findChild<QLineEdit *>("leDirName"), QStringLiteral("Refused"));
        const int heldType = receiver ? int(ChannelDc09) : int(ChannelUserSms);
        QCOMPARE(main->currentIndex(), heldType);
        QCOMPARE(reserve->currentIndex(), int(held.settings.channels[1].type));
        const int away = receiver ? int(ChannelUserSms) : int(ChannelDisabled);
        QCOMPARE(SameEdit::choose(main, away, way), QString());
        if (receiver)
            typeInto(form->channelForm(0)->findChild<QLineEdit *>("leUserSMSPhoneNumber"),
                     QStringLiteral("+79161112233"));
        else
            QCOMPARE(reserve->currentIndex(), int(ChannelDisabled));
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.failNext(_MenuConfigWriteDirection, SimCommunicator::ErrParameter);
        device.failNext(_MenuConfigReadDirection, SimCommunicator::ErrParameter);
        QTest::mouseClick(form->findChild<QPushButton *>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(device.record(_MenuConfigReadDirection, index), before);
        QCOMPARE(page->table()->item(index, 0)->text(), heldName);
        QCOMPARE(main->currentIndex(), away);

        QCOMPARE(SameEdit::choose(main, heldType, way), QString());
        const ChannelSettings heldMain(&held.settings.channels[0]);
        if (receiver) {
            QCOMPARE(address->text(), heldMain.host());
            QCOMPARE(port->value(), int(heldMain.port()));
        }
        QCOMPARE(reserve->currentIndex(), int(held.settings.channels[1].type));
        session.boxes.seen.clear();
        QTest::mouseClick(form->findChild<QPushButton *>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(device.record(_MenuConfigReadDirection, index) != before,
                                 DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
        const s_ExtMemDataGSMDirection written =
            recordOf(device.record(_MenuConfigReadDirection, index));
        QCOMPARE(DirectionSettings::nameOf(written), QStringLiteral("Refused"));
        // The channels go as the device held them; the number typed for the SMS stays in its
        // own bytes, which a receiver does not send.
        QCOMPARE(int(written.settings.channels[0].type), heldType);
        QVERIFY(ShownRecord::bytesOf(written.settings.channels[0].dc09) ==
                ShownRecord::bytesOf(held.settings.channels[0].dc09));
        for (int i = receiver ? 1 : 0; i < 3; ++i)
            QVERIFY2(ShownRecord::bytesOf(written.settings.channels[i]) ==
                         ShownRecord::bytesOf(held.settings.channels[i]),
                     qPrintable(QStringLiteral("channel %1 is not written as held").arg(i)));
        QCOMPARE(page->table()->item(index, 0)->text(), QStringLiteral("Refused"));
    }

    // The direction's port raised and saved; before the device answers, the user edits on or
    // saves again. The device refuses the (last) write and tells nothing more of the block. The
    // program holds what the device holds, the edits made after the Save stay on screen, and the
    // next Save writes every one of them. When the device answers the block read back after the
    // refusal, the port refused shows as the device holds it, while an edit made after the Save
    // stays the user's and the next Save writes it.
    void directionEditsAcrossARefusal(Fault fault)
    {
        const bool readBack =
            fault == Fault::ReadBackAnswered || fault == Fault::EditBeforeReadBack;
        // No timed keep-alive goes between: the writes wait in the device until it is released.
        const int keepAliveMs = Intervals::keepAliveMs;
        Intervals::keepAliveMs = 600000;
        const auto restoreInterval =
            qScopeGuard([keepAliveMs] { Intervals::keepAliveMs = keepAliveMs; });
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTRY_VERIFY(pressDirection(page, 0));
        ChannelSettingsWidget *form = page->form()->channelForm(0);
        auto *port = form->findChild<QSpinBox *>("sbDC09ServerPort");
        auto *timeout = form->findChild<QSpinBox *>("sbDC09AnswerTimeout");
        auto *name = page->form()->findChild<QLineEdit *>("leDirName");
        auto *save = page->form()->findChild<QPushButton *>("pbSaveSettings");
        QVERIFY(port && timeout && name && save && port->isVisible() && timeout->isVisible());
        const auto channelOf = [](const s_ExtMemDataGSMDirection &record) {
            s_channelGSMsett channel = record.settings.channels[0];
            ChannelSettings settings(&channel);
            return qMakePair(int(settings.port()), int(settings.answerWaitTimeout()));
        };
        const auto deviceRecord = [&device] {
            return directionRecordOf(device.record(_MenuConfigReadDirection, 0));
        };
        const s_ExtMemDataGSMDirection before = deviceRecord();
        const QString listed = page->table()->item(0, 0)->text();
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.failLastBefore(_MenuConfigWriteDirection, SimCommunicator::ErrParameter,
                              _MenuDataReadDebugJournal);
        if (fault == Fault::TypingAtRefusal)
            device.failNext(_MenuConfigReadDirection, SimCommunicator::ErrParameter);
        else if (!readBack)
            device.silence(_MenuConfigReadDirection);
        port->setFocus();
        QTest::keyClick(port, Qt::Key_Up);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(session.settle());
        if (fault == Fault::TypingAtRefusal) {
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Typed"));
        } else if (fault != Fault::ReadBackAnswered) {
            timeout->setFocus();
            QTest::keyClick(timeout, Qt::Key_Up);
            QTest::keyClick(timeout, Qt::Key_Tab);
        }
        if (fault == Fault::SecondOfTwoRefused)
            QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(session.settle());
        const int typedPort = port->value();
        const int typedTimeout = timeout->value();
        const QString typedName = name->text();
        session.ui()->actionReadDebugLog->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        const int heldPort = channelOf(before).first;
        if (readBack) {
            QTRY_COMPARE_WITH_TIMEOUT(port->value(), heldPort, DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(ShownRecord::bytesOf(deviceRecord()) == ShownRecord::bytesOf(before));
            QCOMPARE(channelOf(page->settings()->directions().value(0)), channelOf(before));
            QCOMPARE(port->value(), heldPort);
            QCOMPARE(timeout->value(), typedTimeout);
            QCOMPARE(name->text(), typedName);
            QCOMPARE(page->table()->item(0, 0)->text(), listed);
            QCOMPARE(page->settings()->hasChangesToSave(), fault == Fault::EditBeforeReadBack);
            if (fault == Fault::ReadBackAnswered)
                return;
            session.boxes.seen.clear();
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(channelOf(deviceRecord()), qMakePair(heldPort, typedTimeout),
                                      DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY2(messages(session.boxes).isEmpty(),
                     qPrintable(messages(session.boxes).value(0).text));
            QCOMPARE(DirectionSettings::nameOf(deviceRecord()), DirectionSettings::nameOf(before));
            return;
        }
        QVERIFY(session.settle());
        const s_ExtMemDataGSMDirection held = deviceRecord();
        if (fault == Fault::SecondOfTwoRefused)
            QCOMPARE(channelOf(held), qMakePair(typedPort, channelOf(before).second));
        else
            QVERIFY(ShownRecord::bytesOf(held) == ShownRecord::bytesOf(before));
        // The program holds what the device holds; the form shows every edit of the user's.
        QCOMPARE(channelOf(page->settings()->directions().value(0)), channelOf(held));
        QCOMPARE(port->value(), typedPort);
        QCOMPARE(timeout->value(), typedTimeout);
        QCOMPARE(name->text(), typedName);
        QCOMPARE(page->table()->item(0, 0)->text(), listed);
        QVERIFY(page->settings()->hasChangesToSave());

        device.unsilence(_MenuConfigReadDirection);
        session.boxes.seen.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ShownRecord::bytesOf(deviceRecord()) != ShownRecord::bytesOf(held),
                                 DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
        const s_ExtMemDataGSMDirection written = deviceRecord();
        QCOMPARE(channelOf(written), qMakePair(typedPort, typedTimeout));
        QCOMPARE(DirectionSettings::nameOf(written),
                 fault == Fault::TypingAtRefusal ? typedName : DirectionSettings::nameOf(before));
        QCOMPARE(channelOf(page->settings()->directions().value(0)), channelOf(written));
    }

    // A direction renamed and saved; before the device refuses it, the user picks another
    // direction and this one again. The table lists the direction by the name the device
    // holds, the form keeps the new name as the user's edit, and the next Save writes it.
    // When the device answers the block read back after the refusal, the name shows as the
    // device holds it, while the port raised after coming back stays the user's.
    void directionRenameRefusedAfterGoingBack(bool readBack)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTRY_VERIFY(pressDirection(page, 0));
        auto *name = page->form()->findChild<QLineEdit *>("leDirName");
        auto *save = page->form()->findChild<QPushButton *>("pbSaveSettings");
        const auto deviceName = [&device] {
            return DirectionSettings::nameOf(
                directionRecordOf(device.record(_MenuConfigReadDirection, 0)));
        };
        const QString held = deviceName();
        const QByteArray before = device.record(_MenuConfigReadDirection, 0);
        QCOMPARE(page->table()->item(0, 0)->text(), held);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        device.failLastBefore(_MenuConfigWriteDirection, SimCommunicator::ErrParameter,
                              _MenuDataReadDebugJournal);
        if (!readBack)
            device.silence(_MenuConfigReadDirection);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(session.settle());
        QVERIFY(pressDirection(page, 1));
        QVERIFY(pressDirection(page, 0));
        QVERIFY(session.settle());
        auto *port = page->form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        QVERIFY(port && port->isVisible());
        const int heldPort = port->value();
        if (readBack) {
            port->setFocus();
            QTest::keyClick(port, Qt::Key_Up);
        }
        const int typedPort = port->value();
        session.ui()->actionReadDebugLog->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        if (readBack) {
            QTRY_COMPARE_WITH_TIMEOUT(name->text(), held, DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(deviceName(), held);
            QCOMPARE(page->table()->item(0, 0)->text(), held);
            QCOMPARE(name->text(), held);
            QCOMPARE(port->value(), typedPort);
            QVERIFY(page->settings()->hasChangesToSave());
            session.boxes.seen.clear();
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(device.record(_MenuConfigReadDirection, 0) != before,
                                     DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY2(messages(session.boxes).isEmpty(),
                     qPrintable(messages(session.boxes).value(0).text));
            s_ExtMemDataGSMDirection written =
                directionRecordOf(device.record(_MenuConfigReadDirection, 0));
            QCOMPARE(DirectionSettings::nameOf(written), held);
            QCOMPARE(int(ChannelSettings(&written.settings.channels[0]).port()), typedPort);
            return;
        }
        QVERIFY(session.settle());
        QCOMPARE(port->value(), heldPort);
        QCOMPARE(deviceName(), held);
        QCOMPARE(page->table()->item(0, 0)->text(), held);
        QCOMPARE(name->text(), QStringLiteral("Renamed"));
        QVERIFY(page->settings()->hasChangesToSave());

        device.unsilence(_MenuConfigReadDirection);
        session.boxes.seen.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(deviceName(), QStringLiteral("Renamed"), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
        QCOMPARE(page->table()->item(0, 0)->text(), QStringLiteral("Renamed"));
    }

    // A direction gives up its receiver (its main channel to Call; the device holds all four)
    // or its name, and is saved; before the device answers, another direction takes what was
    // given up, where the program lets it, and is saved. The device refuses the first write:
    // it holds neither five receivers nor one name twice. Once a give-up is taken, the other
    // direction may take what it freed.
    void directionTakesWhatARefusedSaveFreed(bool byName)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        QTRY_COMPARE(page->table()->rowCount(), 10);
        const int count = session.overmind()->deviceInfo().directionCount();
        const auto deviceRecord = [&device](int index) {
            return directionRecordOf(device.record(_MenuConfigReadDirection, quint16(index)));
        };
        const auto deviceReceivers = [&] {
            int total = 0;
            for (int i = 0; i < count; ++i)
                total += DirectionSettings::receiverCount(deviceRecord(i));
            return total;
        };
        QCOMPARE(deviceReceivers(), 4);
        int giver = -1;
        int taker = -1;
        for (int i = 0; i < count; ++i) {
            const s_ExtMemDataGSMDirection record = deviceRecord(i);
            if (giver < 0 && sendsToReceiver(record.settings.channels[0].type))
                giver = i;
            if (DirectionSettings::receiverCount(record) == 0)
                taker = i;
        }
        QVERIFY(giver >= 0 && taker >= 0);
        const QString oldName = DirectionSettings::nameOf(deviceRecord(giver));
        auto *save = page->form()->findChild<QPushButton *>("pbSaveSettings");
        auto *name = page->form()->findChild<QLineEdit *>("leDirName");
        ChannelSettingsWidget *main = page->form()->channelForm(0);
        auto *type = main->findChild<QComboBox *>("cbType");
        QVERIFY(save && name && type);
        const auto pick = [type](int row) {
            type->setFocus();
            for (int guard = 0; guard < 20 && type->currentIndex() != row; ++guard)
                QTest::keyClick(type, type->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
            return type->currentIndex() == row;
        };
        const auto typeInto = [](QLineEdit *line, const QString &text) {
            line->setFocus();
            line->selectAll();
            // Key by key; a letter with no key of its own comes as its text.
            for (const QChar letter : text) {
                if (letter.unicode() < 0x80)
                    QTest::keyClick(line, letter.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter),
                                        Qt::NoModifier);
            }
            QTest::keyClick(line, Qt::Key_Tab);
        };
        const auto giveUp = [&] {
            if (byName) {
                typeInto(name, QStringLiteral("Renamed"));
                return true;
            }
            if (!pick(ChannelCall))
                return false;
            typeInto(main->findChild<QLineEdit *>("lePhoneCallPhoneNumber"),
                     QStringLiteral("+79123456789"));
            return true;
        };
        // Whether the form let the taker have it: the row offered, Save enabled.
        const auto take = [&] {
            if (byName) {
                typeInto(name, oldName);
            } else {
                if (!main->isTypeRowEnabled(ChannelDc09) || !pick(ChannelDc09))
                    return false;
                typeInto(main->findChild<QLineEdit *>("leDC09ServerAddress"),
                         QStringLiteral("10.1.1.1"));
            }
            return session.settle() && save->isEnabled();
        };
        QTRY_VERIFY(pressDirection(page, giver));
        QVERIFY(session.settle());
        device.holdBefore(_MenuConfigWriteDirection, _MenuDataReadDebugJournal);
        QVERIFY(giveUp());
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(session.settle());
        QVERIFY(pressDirection(page, taker));
        QVERIFY(session.settle());
        const QString takerName = name->text();
        session.boxes.seen.clear();
        if (take())
            QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(session.settle());
        device.failNext(_MenuConfigWriteDirection, SimCommunicator::ErrParameter);
        session.boxes.seen.clear();
        session.ui()->actionReadDebugLog->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(DirectionSettings::nameOf(deviceRecord(giver)), oldName);
        QCOMPARE(deviceReceivers(), 4);
        QVERIFY(DirectionSettings::nameOf(deviceRecord(taker)) != oldName);

        // The give-up taken this time: what it freed is the taker's to have.
        if (byName)
            typeInto(name, takerName);
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::No)
                                                             : int(QMessageBox::Ok);
        };
        QVERIFY(pressDirection(page, giver));
        QVERIFY(session.settle());
        QVERIFY(giveUp());
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(DirectionSettings::nameOf(deviceRecord(giver)) != oldName ||
                                     deviceReceivers() == 3,
                                 DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(pressDirection(page, taker));
        QVERIFY(session.settle());
        QVERIFY(take());
    }

    // The direction's port raised, then its question opened (another direction picked, or
    // "Reset to default"); while it is open a partition is armed and the settings lock. Yes
    // sends nothing: the user is told once why, and the page stays on the direction with the
    // edit. Once the lock goes, the same road writes.
    void directionQuestionAfterTheLock(Road road)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        DirectionsWidget *page = showDirections(session);
        QVERIFY(page);
        const auto press = [page](int row) { return pressDirection(page, row); };
        QTRY_VERIFY(press(0));
        auto *port = page->form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        QVERIFY(port && port->isVisible());
        port->setFocus();
        QTest::keyClick(port, Qt::Key_Up);
        const int typed = port->value();
        QVERIFY(page->settings()->isModified());
        const auto takeRoad = [&] {
            if (road == Road::DirectionSave)
                press(1);
            else
                QTest::mouseClick(page->form()->findChild<QPushButton *>("pbReset"),
                                  Qt::LeftButton);
        };
        bool lock = true;
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            // As the partition page does when the executive devices close.
            if (lock)
                session.overmind()->setSettingsLocked(true);
            device.clearCommands();
            return int(QMessageBox::Yes);
        };
        takeRoad();
        QVERIFY(session.settle());
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        QCOMPARE(device.commandsOf(_MenuConfigWriteDirection).size(), 0);
        QCOMPARE(device.commandsOf(_MenuConfigResetSettings).size(), 0);
        QVERIFY(!page->form()->isEnabled());
        QCOMPARE(page->currentRow(), 0);
        QCOMPARE(port->value(), typed);
        QVERIFY(page->settings()->isModified());

        // The lock gone, the same road writes what the user typed, or resets the direction.
        session.overmind()->setSettingsLocked(false);
        QVERIFY(page->form()->isEnabled());
        lock = false;
        session.boxes.seen.clear();
        takeRoad();
        QVERIFY(session.settle());
        if (road == Road::DirectionSave) {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWriteDirection).size(), 1,
                                      DeviceTimeout);
            QCOMPARE(page->currentRow(), 1);
            s_ExtMemDataGSMDirection written;
            const QByteArray bytes = device.commandsOf(_MenuConfigWriteDirection).first().mid(3);
            QVERIFY(bytes.size() >= int(sizeof(written)));
            std::memcpy(&written, bytes.constData(), sizeof(written));
            QCOMPARE(int(ChannelSettings(&written.settings.channels[0]).port()), typed);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigResetSettings).size(), 1,
                                      DeviceTimeout);
        }
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A block that comes damaged is not taken as the device's: the program says it could not
    // be read, and a save composed over it is kept back while the block is read again; once
    // it reads intact, a save writes only what the user changed.
    void brokenBlockSave(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        const QByteArray intact = device.record(_MenuConfigReadObject, 0);
        const auto damage = [&device](quint8 operation) {
            QByteArray damaged = device.record(operation, 0);
            damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x5A);
            device.setRecord(operation, 0, damaged);
        };
        // Two damaged blocks in one read: one box names both. A block cut short is as damaged.
        if (fault == Fault::ShortBlock)
            device.setRecord(_MenuConfigReadObject, 0, intact.left(intact.size() - 8));
        else
            damage(_MenuConfigReadObject);
        damage(_MenuConfigReadLeds);
        QVERIFY(session.logInAndLoad());
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        const QString object = Protocol::blockSubject(_MenuConfigReadObject, 0);
        const QString leds = Protocol::blockSubject(_MenuConfigReadLeds, 0);
        const QString told =
            overmindText("%1 could not be read: the device sent it damaged. It is not shown as "
                         "the device's settings, and nothing is saved over it until it is read "
                         "again.");
        const QString shown = messages(session.boxes).first().text;
        QVERIFY2(shown == told.arg(object + ", " + leds) || shown == told.arg(leds + ", " + object),
                 qPrintable(shown));

        // The device holds the block intact again; the program has not read it so.
        device.setRecord(_MenuConfigReadObject, 0, intact);
        session.boxes.seen.clear();
        device.clearCommands();
        QWidget *page = session.ui()->objectSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        auto *number = page->findChild<QSpinBox *>("sbNumber");
        auto *save = page->findChild<QPushButton *>("pbSave");
        number->setValue(777);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).first().text,
                 overmindText("%1: not written.\n%2")
                     .arg(PendingWrites::describe(_MenuConfigWriteObject),
                          Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)));
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadObject, 0), intact);
        // The save asked for the block again: the page shows what the device holds.
        const quint32 stored = qFromLittleEndian<quint32>(intact.constData() + ObjectNumberAt);
        QTRY_COMPARE_WITH_TIMEOUT(quint32(number->value()), stored, DeviceTimeout);

        // The next save writes the user's field and nothing else.
        session.boxes.seen.clear();
        number->setValue(int(stored) == 777 ? 778 : 777);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(device.record(_MenuConfigReadObject, 0) != intact, DeviceTimeout);
        const QList<int> changed =
            SimCommunicator::differingOffsets(intact, device.record(_MenuConfigReadObject, 0));
        QVERIFY(!changed.isEmpty());
        for (int offset : changed)
            QVERIFY2(offset >= ObjectNumberAt && offset < ObjectNumberAt + 4,
                     qPrintable(QString::number(offset)));
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // ---- roads beside them ----

    // The firmware containers that fit the simulated device, and one for a second device.
    static QStringList containersWithASecondDevice(const QString &folder)
    {
        QStringList files = SimFirmware::writeFittingContainers(folder);
        DmiaWriter second;
        second.deviceType = SecondDeviceType;
        second.hardwareVersion = SimFirmware::RadioDeviceHardware;
        second.firmwareVersion = 0x0120;
        second.deviceLine = QStringLiteral("Device: Tarvo-T34, HW: 1.2");
        second.blocks = DmiaWriter::image(0x2000, 4 * 1024, 48, 4);
        files << DmiaWriter::write(folder + QStringLiteral("/shock.dmia"), {second.container()});
        return files;
    }

    static QStandardItem *deviceRow(Session &session, quint16 id, int column)
    {
        QStandardItemModel *devices = session.updatePage()->deviceModel();
        for (int row = 0; row < devices->rowCount(); ++row)
            if (devices->item(row, 0)->text().startsWith(QString::number(id + 1) + ". "))
                return devices->item(row, column);
        return nullptr;
    }

    // The communicator refuses the first of two ticked devices: the run ends with the refusal,
    // the update manager keeps no queue and no timer, and nothing goes to the device afterwards,
    // least of all the second device's update. The next run updates both.
    void radioUpdateRefusedWithTwo()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        const int savedLimit = UpdateManager::silenceLimitMs;
        UpdateManager::silenceLimitMs = 500;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { UpdateManager::silenceLimitMs = savedLimit; });
        const QStringList files = containersWithASecondDevice(session.dir.filePath("firmware"));
        const auto openAndTick = [&session, &files] {
            FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
            session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
            FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
            session.updatePage()->onDeselectAll();
            for (quint16 id : {SimFirmware::RadioDeviceId, SecondDeviceId}) {
                QStandardItem *check = deviceRow(session, id, 0);
                if (!check || !check->isEnabled())
                    return false;
                check->setCheckState(Qt::Checked);
            }
            return true;
        };
        QVERIFY(openAndTick());
        const QString secondState = deviceRow(session, SecondDeviceId, 3)->text();
        device.failNext(_FwUpdate, SimCommunicator::ErrParameter);
        session.updatePage()->onUpdateClicked();

        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(
            messages(session.boxes)
                .first()
                .text.contains(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)));
        UpdateManager *manager = session.updatePage()->updateManager();
        QVERIFY(manager);
        QVERIFY(manager->isIdle());
        // Past two silence limits and the pauses between devices, nothing was sent by itself.
        device.clearCommands();
        bool past = false;
        QObject mark; // gone before the flag, so its timer never outlives it
        QTimer::singleShot(2 * (UpdateManager::silenceLimitMs + 1000), &mark,
                           [&past] { past = true; });
        QTRY_VERIFY_WITH_TIMEOUT(past, DeviceTimeout);
        for (quint8 operation :
             {quint8(_FwUpdate), quint8(_FwStopUpdate), quint8(_FwEraseFlash), quint8(_FwWrite)})
            QCOMPARE(device.commandsOf(operation).size(), 0);
        QCOMPARE(firmware.radioUpdates(SecondDeviceId), 0);
        QCOMPARE(deviceRow(session, SecondDeviceId, 3)->text(), secondState);
        QVERIFY(session.updateIdle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(Session::credentials(), session.remembered);

        // The next run updates both, with the real silence limit: the short one is only for the
        // wait above, and a loaded machine can keep an update's reports apart longer.
        UpdateManager::silenceLimitMs = savedLimit;
        session.boxes.seen.clear();
        QVERIFY(openAndTick());
        session.updatePage()->onUpdateClicked();
        for (quint16 id : {SimFirmware::RadioDeviceId, SecondDeviceId})
            QTRY_COMPARE_WITH_TIMEOUT(deviceRow(session, id, 3)->text(),
                                      OnlineUpdateWidget::tr("Update completed successfully"),
                                      DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SecondDeviceId), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A device between two containers is out of date because of the newer one, and is updated
    // to it, whatever order the containers were opened in.
    void onlyDeprecated()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        const Sensor::SPtr device =
            session.overmind()->partitionModel()->sensor(SimFirmware::RadioDeviceId);
        QVERIFY(device);
        const QVersionNumber current = device->firmwareVersion();
        QVERIFY(current.minorVersion() > 0);
        const quint16 word = quint16(current.majorVersion() << 8 | current.minorVersion());
        const auto container = [&session](quint16 version) {
            DmiaWriter radio;
            radio.deviceType = SimFirmware::RadioDeviceType;
            radio.hardwareVersion = SimFirmware::RadioDeviceHardware;
            radio.firmwareVersion = version;
            radio.deviceLine = QStringLiteral("Device: Tarvo-T24, HW: 1.2");
            radio.blocks = DmiaWriter::image(0x2000, 4 * 1024, 48, version);
            return DmiaWriter::write(
                session.dir.filePath(QStringLiteral("radio-%1.dmia").arg(version, 0, 16)),
                {radio.container()});
        };
        // The older one first.
        const QStringList files = {container(word - 1), container(word + 1)};
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        session.updatePage()->onDeselectAll();

        QTest::mouseClick(session.updatePage()->findChild<QPushButton *>("pbOnlyDeprecated"),
                          Qt::LeftButton);
        QCOMPARE(session.radioRow(0)->checkState(), Qt::Checked);
        const QString newer = OnlineUpdateWidget::tr("fw %1.%2 (%3 %4)")
                                  .section(QStringLiteral(" ("), 0, 0)
                                  .arg(current.majorVersion())
                                  .arg(current.minorVersion() + 1, 2, 10, QLatin1Char('0'));
        QVERIFY2(session.radioRow(OnlineUpdateWidget::LoadedColumn)->text().contains(newer),
                 qPrintable(session.radioRow(OnlineUpdateWidget::LoadedColumn)->text()));
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        // The communicator held the newer firmware, and the device runs it.
        QCOMPARE(qFromLittleEndian<quint16>(firmware.written(3).constData() + 4),
                 quint16(word + 1));
        QCOMPARE(device->firmwareVersion(),
                 QVersionNumber(current.majorVersion(), current.minorVersion() + 1));
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 0);

        // Up to date now: nothing is ticked.
        session.updatePage()->onDeselectAll();
        QTest::mouseClick(session.updatePage()->findChild<QPushButton *>("pbOnlyDeprecated"),
                          Qt::LeftButton);
        QCOMPARE(session.radioRow(0)->checkState(), Qt::Unchecked);
    }

    // Two Core containers, one newer than the device's and one older, the older opened last:
    // the older never takes the newer one's place, so the Core is out of date and is updated to
    // the newer one.
    void onlyDeprecatedCore()
    {
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        const auto container = [&session](quint16 version) {
            DmiaWriter core;
            core.deviceType = SimFirmware::CoreType;
            core.hardwareVersion = SimFirmware::Hardware;
            core.firmwareVersion = version;
            core.blocks = DmiaWriter::image(0x08000000, 16 * 1024, 64, version & 0xFF);
            core.wideAddresses = true;
            return DmiaWriter::write(
                session.dir.filePath(QStringLiteral("core-%1.dmia").arg(version, 0, 16)),
                {core.container()});
        };
        const quint16 newer = SimFirmware::CoreVersion + 3;
        const QStringList files = {container(newer), container(SimFirmware::CoreVersion - 2)};
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        session.updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        session.updatePage()->onDeselectAll();
        const QString core = OnlineUpdateWidget::tr("Core");
        const pDMIA held = session.partItem(core, OnlineUpdateWidget::LoadedColumn)
                               ->data(Qt::UserRole + 1)
                               .value<pDMIA>();
        QVERIFY(held);
        QCOMPARE(held->firmwareVersion(), QVersionNumber(newer >> 8, newer & 0xFF));
        QCOMPARE(session.partItem(core, OnlineUpdateWidget::LoadedColumn)->text(),
                 session.updatePage()->firmwareDescription(held));

        QTest::mouseClick(session.updatePage()->findChild<QPushButton *>("pbOnlyDeprecated"),
                          Qt::LeftButton);
        QCOMPARE(session.partItem(core, 0)->checkState(), Qt::Checked);
        firmware.setInstalledVersion(15, newer);
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.written(0), DMIA::readAll(files.first(), false).first()->image);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A read of the whole configuration cut off by an unplug is named once, and the window no
    // longer says it loads; the next login reads everything.
    void fullReadUnplugged()
    {
        Session session(true);
        SimCommunicator &device = session.device();
        // The device starts the read and goes before its end.
        QByteArray progress(4, '\0');
        progress[0] = 1;
        progress[2] = 10;
        device.script(_MenuConfigReadAllSettings,
                      {SimCommunicator::message(_MenuConfigReadProgress, 0, progress)});
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        QStatusBar *bar = session.window()->statusBar();
        QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(),
                                  QCoreApplication::translate("MainWindow", "Loading settings"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigReadAllSettings).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();

        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).first().text,
                 overmindText("The device was disconnected while the settings were being read. "
                              "Connect it again and log in."));
        QCOMPARE(bar->currentMessage(), QString());
        QVERIFY(!session.overmind()->isSettingsLoaded());

        // The next road works.
        session.boxes.seen.clear();
        device.unscript(_MenuConfigReadAllSettings);
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.overmind()->isSettingsLoaded());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The object block first in the login's read, its frame broken on the way.
    static void breakObjectFrameOfTheRead(Session &session)
    {
        breakFrameOfTheRead(session, qMakePair(quint8(_MenuConfigReadObject), quint16(0)), false);
    }

    // The block first in the read of the whole configuration, its frame broken on the way in
    // every such read, or in the first one only.
    static void breakFrameOfTheRead(Session &session, QPair<quint8, quint16> lost, bool once)
    {
        SimCommunicator &device = session.device();
        const auto records = device.settingsRecords();
        for (auto it = records.begin(); it != records.end(); ++it)
            device.removeRecord(it.key().first, it.key().second);
        device.setRecord(lost.first, lost.second, records.value(lost));
        for (auto it = records.begin(); it != records.end(); ++it)
            if (it.key() != lost)
                device.setRecord(it.key().first, it.key().second, it.value());
        auto reads = std::make_shared<int>(0);
        QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                         [&session, once, reads](const QByteArray &command) {
                             if (quint8(command.at(0)) == _MenuConfigReadAllSettings &&
                                 (!once || (*reads)++ == 0))
                                 session.sim.device().breakCrcOfNextMessages(1);
                         });
    }

    // The block a file save fault damages or loses, a letter of a name in it, and how the
    // saved file shows that name.
    struct LostBlock
    {
        quint8 operation = _MenuConfigReadObject;
        quint16 id = 0;
        int nameAt = 2;
        std::function<QString(const QJsonObject &)> nameIn;
    };

    static LostBlock lostBlockOf(Fault fault)
    {
        LostBlock block;
        const auto entry = [](const QJsonObject &file, const char *section, int id) {
            for (const QJsonValue &value : file.value(QLatin1String(section)).toArray())
                if (value.toObject().value("id").toInt() == id)
                    return value.toObject();
            return QJsonObject();
        };
        switch (fault) {
        case Fault::DamagedUser:
            block = {_MenuConfigReadUser, 1, 8, [entry](const QJsonObject &file) {
                         return entry(file, "Users", 1).value("userLogin").toString();
                     }};
            break;
        case Fault::DamagedGroup:
        case Fault::DamagedGroupShortRead:
            block = {_MenuConfigReadOutGroup, 0, 1, [entry](const QJsonObject &file) {
                         return entry(file, "OutputGroups", 0).value("name").toString();
                     }};
            break;
        case Fault::DamagedEthernet:
            block = {_MenuConfigReadEthernet, 0, 129, [](const QJsonObject &file) {
                         return file.value("Ethernet").toObject().value("hostname").toString();
                     }};
            break;
        case Fault::BrokenOtherFrame:
        case Fault::ReadAgainRefused:
        case Fault::ReadAgainSilent:
            block = {_MenuConfigReadPartition, 1, 0, nullptr};
            break;
        default:
            block.nameIn = [](const QJsonObject &file) {
                return file.value("Object").toObject().value("name").toString();
            };
            break;
        }
        return block;
    }

    // The login's read lost a block, its frame broken or its checksum failing, and the user was
    // told. A configuration file saved now would hold blanks for the block, and written back
    // into a device it would wipe those settings: the save is refused with one message naming
    // the block, no file is written, and the block is read again (one known by no name, with
    // the whole configuration), after which the save writes the device's settings.
    void fileSaveAfterShortRead(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        const LostBlock lost = lostBlockOf(fault);
        SimDeviceSettings *settings = SimDeviceSettings::of(device);
        QVERIFY(settings);
        const bool group = lost.operation == _MenuConfigReadOutGroup;
        const auto held = [&] {
            return group ? settings->group(lost.id) : device.record(lost.operation, lost.id);
        };
        const auto hold = [&](const QByteArray &record) {
            if (group)
                settings->setGroup(lost.id, record);
            else
                device.setRecord(lost.operation, lost.id, record);
        };
        const QByteArray intact = held();
        QVERIFY(!intact.isEmpty());
        const bool readAgainFails =
            fault == Fault::ReadAgainRefused || fault == Fault::ReadAgainSilent;
        const bool otherFrame = fault == Fault::BrokenOtherFrame || readAgainFails;
        const bool frameBroken = fault == Fault::BrokenFrame || otherFrame;
        // Output groups are not in the whole read: the one that came damaged stays unread
        // through the read that fetches the lost partition.
        const bool shortRead = fault == Fault::DamagedGroupShortRead;
        if (shortRead)
            breakFrameOfTheRead(session, qMakePair(quint8(_MenuConfigReadPartition), quint16(1)),
                                true);
        if (frameBroken) {
            breakFrameOfTheRead(session, qMakePair(lost.operation, lost.id), otherFrame);
        } else {
            QByteArray damaged = intact;
            // A letter of a name, the seal kept.
            damaged[lost.nameAt] = char(damaged.at(lost.nameAt) ^ 0x21);
            hold(damaged);
        }
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        if (group) {
            QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsLoaded(), DeviceTimeout);
            QVERIFY(session.settle());
            session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
            session.ui()->swSettings->setCurrentWidget(session.ui()->outputGroupsWidget);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        Protocol *protocol = session.overmind()->protocol();
        const auto unread = [&] {
            return otherFrame ? protocol->blocksNotArrived() > 0
                              : protocol->isBlockUnread(lost.operation, lost.id);
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            unread() && (!shortRead ||
                         protocol->damagedBlocks().contains(qMakePair(lost.operation, lost.id))),
            DeviceTimeout);
        QVERIFY(session.settle());
        if (fault == Fault::DamagedUser)
            QVERIFY(session.overmind()->userModel()->firstFreeId() != lost.id);
        // Until the whole read has ended, the group comes damaged however often it is asked for.
        if (!shortRead)
            hold(intact);
        session.boxes.seen.clear();
        device.clearCommands();

        const QString path = session.dir.filePath("short.cfg");
        if (fault == Fault::ReadAgainRefused)
            device.failNext(_MenuConfigReadAllSettings, SimCommunicator::ErrParameter);
        if (fault == Fault::ReadAgainSilent)
            device.silence(_MenuConfigReadAllSettings);
        QVERIFY(!session.overmind()->onSaveSettings(path));
        QCOMPARE(messages(session.boxes).size(), 1);
        const QString othersLost =
            overmindText("%1 more settings blocks that did not arrive in the read").arg(1);
        const QString named = otherFrame
                                  ? othersLost
                                  : Protocol::blockSubject(lost.operation, lost.id) +
                                        (shortRead ? QLatin1Char('\n') + othersLost : QString());
        const QString refusedText =
            overmindText("The configuration was not saved: these settings were not read from "
                         "the device intact, and the file would hold blanks in their place:\n%1")
                .arg(named);
        QCOMPARE(messages(session.boxes).first().text, refusedText);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(session.boxes.count("chooser"), 0);
        if (readAgainFails) {
            // The read the save asked for brought nothing: the blocks read intact stay so, only
            // the lost one is named, and the next save asks for the read again.
            QTRY_VERIFY_WITH_TIMEOUT(!protocol->isReadingAllSettings(), DeviceTimeout);
            QVERIFY(session.settle());
            device.unsilence(_MenuConfigReadAllSettings);
            QVERIFY(!protocol->isBlockUnread(_MenuConfigReadObject, 0));
            QCOMPARE(protocol->blocksNotArrived(), 1);
            session.boxes.seen.clear();
            QVERIFY(!session.overmind()->onSaveSettings(path));
            QCOMPARE(messages(session.boxes).size(), 1);
            QCOMPARE(messages(session.boxes).first().text, refusedText);
            QVERIFY(!QFile::exists(path));
        }
        if (shortRead) {
            // The whole read brought the partition; the group it does not carry is still
            // unread. Once the device sends it intact, a save refused naming it alone (unless
            // the open page has already read it again) reads it.
            QTRY_VERIFY_WITH_TIMEOUT(
                protocol->isFullReadWhole() && !protocol->isReadingAllSettings(), DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(unread());
            hold(intact);
            session.boxes.seen.clear();
            if (unread() && !session.overmind()->onSaveSettings(path)) {
                QCOMPARE(messages(session.boxes).size(), 1);
                QCOMPARE(messages(session.boxes).first().text,
                         overmindText("The configuration was not saved: these settings were not "
                                      "read from the device intact, and the file would hold "
                                      "blanks in their place:\n%1")
                             .arg(Protocol::blockSubject(lost.operation, lost.id)));
            }
            QFile::remove(path);
        }

        // Read again, the block is the device's: the next save holds its name.
        QTRY_VERIFY_WITH_TIMEOUT(!unread() && !protocol->isReadingAllSettings(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        QVERIFY(session.overmind()->onSaveSettings(path));
        QCOMPARE(messages(session.boxes).size(), 0);
        if (lost.nameIn) {
            const int start = fault == Fault::DamagedEthernet ? 128 : 0;
            const int at = fault == Fault::DamagedUser ? 96 : start;
            const QString name = QString::fromUtf8(intact.mid(at, 64)).section(QChar(0), 0, 0);
            QVERIFY(!name.isEmpty());
            QCOMPARE(lost.nameIn(settingsIn(path)), name);
        } else {
            // Known by no name, the block came with the whole configuration read again.
            QCOMPARE(device.commandsOf(_MenuConfigReadAllSettings).size(), readAgainFails ? 2 : 1);
        }
        QVERIFY(!device.commands().isEmpty());
        for (const QByteArray &command : device.commands())
            QVERIFY2(!SimCommunicator::isBlockWrite(quint8(command.at(0))),
                     qPrintable(QString::number(quint8(command.at(0)), 16)));
    }

    // A read of the whole configuration that lacks a block, the object block: its frame came
    // broken and was dropped, or the read was refused, or never answered and given up. It is not
    // told as loaded (a read that ended at once is not shown loading either), the page whose
    // block never came composes no save (a save of the object number alone would put blanks over
    // the name and every other field), and the refused save reads the block again, after which
    // a save writes the number and nothing else.
    void fullReadShort(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        const QByteArray intact = device.record(_MenuConfigReadObject, 0);
        const int blocks = device.settingsRecords().size();
        const int savedWatchdog = Intervals::loaderWatchdogMs;
        const auto restoreWatchdog =
            qScopeGuard([savedWatchdog] { Intervals::loaderWatchdogMs = savedWatchdog; });
        const bool frameBroken = fault == Fault::BrokenFrame || fault == Fault::BrokenFrameTwin;
        if (fault == Fault::BrokenFrameTwin) {
            // Sent before the read's first frame, and again by the read: one block, not two.
            auto sent = std::make_shared<bool>(false);
            QObject::connect(
                &device, &SimCommunicator::commandReceived, &device,
                [&device, sent](const QByteArray &command) {
                    if (quint8(command.at(0)) != _MenuConfigReadAllSettings || *sent)
                        return;
                    *sent = true;
                    device.send(SimCommunicator::message(
                        _MenuConfigReadPartition, 1, device.record(_MenuConfigReadPartition, 1)));
                });
        }
        if (frameBroken) {
            breakObjectFrameOfTheRead(session);
        } else {
            if (fault == Fault::Refusal) {
                device.failNext(_MenuConfigReadAllSettings, SimCommunicator::ErrParameter);
            } else {
                Intervals::loaderWatchdogMs = 1000;
                device.silence(_MenuConfigReadAllSettings);
            }
            session.boxes.reply = [](const ModalAnswerer::Request &request) {
                return request.kind == "question" ? int(QMessageBox::Cancel) : int(QMessageBox::Ok);
            };
        }
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        if (frameBroken) {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), 1);
            QCOMPARE(messages(session.boxes).first().text,
                     overmindText("The settings were read incompletely: %1 of the %2 settings "
                                  "blocks the device announced arrived. The settings that did "
                                  "not arrive are not shown as the device's, and nothing is "
                                  "saved over them until they are read again.")
                         .arg(blocks - 1)
                         .arg(blocks));
            QVERIFY(!session.overmind()->protocol()->isFullReadWhole());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(session.boxes.count("question") > 0, DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!Loader::current(), DeviceTimeout);
            device.unsilence(_MenuConfigReadAllSettings);
            QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), 0);
            QCOMPARE(session.window()->statusBar()->currentMessage(), QString());
        }
        QVERIFY(session.overmind()->protocol()->isBlockUnread(_MenuConfigReadObject, 0));

        session.boxes.seen.clear();
        device.clearCommands();
        QWidget *page = session.ui()->objectSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        auto *number = page->findChild<QSpinBox *>("sbNumber");
        auto *save = page->findChild<QPushButton *>("pbSave");
        const quint32 stored = qFromLittleEndian<quint32>(intact.constData() + ObjectNumberAt);
        number->setValue(int(stored) == 777 ? 778 : 777);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).first().text,
                 overmindText("%1: not written.\n%2")
                     .arg(PendingWrites::describe(_MenuConfigWriteObject),
                          Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)));
        QCOMPARE(device.commandsOf(_MenuConfigWriteObject).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadObject, 0), intact);
        // The refused save read the block: the page shows the device's number and name.
        QTRY_COMPARE_WITH_TIMEOUT(quint32(number->value()), stored, DeviceTimeout);
        QVERIFY(!page->findChild<QLineEdit *>("leName")->text().isEmpty());

        // The next save writes the number and nothing else.
        session.boxes.seen.clear();
        number->setValue(int(stored) == 777 ? 778 : 777);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(device.record(_MenuConfigReadObject, 0) != intact, DeviceTimeout);
        const QList<int> changed =
            SimCommunicator::differingOffsets(intact, device.record(_MenuConfigReadObject, 0));
        QVERIFY(!changed.isEmpty());
        for (int offset : changed)
            QVERIFY2(offset >= ObjectNumberAt && offset < ObjectNumberAt + 4,
                     qPrintable(QString::number(offset)));
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A report or block that comes damaged or cut short in the login's read is not taken as the
    // device's, and the user is told so once, as of a damaged block: a radio device is not
    // listed, the wired loop is filed on no partition it names, and the debug page's Save writes
    // nothing over it.
    void damagedReport(Fault fault)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        const bool loop = fault == Fault::DamagedLoopReport || fault == Fault::ShortLoopReport;
        const quint8 operation = loop                           ? _MenuDataReadFullLoopData
                                 : fault == Fault::DamagedDebug ? _MenuConfigReadDebug
                                                                : _MenuDataReadFullSensorData;
        const quint16 id = operation == _MenuDataReadFullSensorData ? DoorId : 0;
        const QByteArray intact = device.record(operation, id);
        QVERIFY(!intact.isEmpty());
        QByteArray damaged = intact;
        if (fault == Fault::ShortBlock || fault == Fault::ShortLoopReport) {
            damaged.chop(8);
        } else if (operation == _MenuDataReadFullLoopData) {
            // The loop's partition and zone type changed in transit, the checksum left.
            s_FullLoopData report;
            QCOMPARE(damaged.size(), int(sizeof(report)));
            std::memcpy(&report, damaged.constData(), sizeof(report));
            report.loop.settings.Partition = quint16(report.loop.settings.Partition ^ 7);
            report.loop.settings.ZoneType = quint16(report.loop.settings.ZoneType ^ 4);
            std::memcpy(damaged.data(), &report, sizeof(report));
        } else {
            // The first byte (a name's, the test server bit) changed, the checksum left.
            damaged[0] = char(damaged.at(0) ^ 0x5B);
        }
        device.setRecord(operation, id, damaged);
        QVERIFY(session.logInAndLoad());
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(messages(session.boxes).first().text,
                 overmindText("%1 could not be read: the device sent it damaged. It is not "
                              "shown as the device's settings, and nothing is saved over it "
                              "until it is read again.")
                     .arg(Protocol::blockSubject(operation, id)));
        PartitionModel *model = session.overmind()->partitionModel();
        if (operation == _MenuDataReadFullSensorData)
            QVERIFY(!model->sensor(DoorId));
        if (operation == _MenuDataReadFullLoopData)
            QVERIFY(!model->loop());
        if (operation != _MenuConfigReadDebug)
            return;

        // The page's Save writes nothing over the block it could not read.
        session.boxes.seen.clear();
        device.clearCommands();
        session.window()->setDebugHidden(false);
        session.clickTab(session.ui()->tabSettings);
        QWidget *page = session.ui()->debugSettingsWidget;
        session.ui()->swSettings->setCurrentWidget(page);
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).first().text,
                 overmindText("%1: not written.\n%2")
                     .arg(PendingWrites::describe(_MenuConfigWriteDebug),
                          Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)));
        QCOMPARE(device.commandsOf(_MenuConfigWriteDebug).size(), 0);
        QCOMPARE(device.record(operation, id), damaged);
    }

    // The wired loop reported, report and block alike, in a partition the program has no page
    // for: the login's read writes nothing and tells nothing; the loop is listed among all
    // devices and keeps the partition the device holds.
    void loopWithoutPage(quint16 partitionNumber)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        s_FullLoopData report;
        QByteArray bytes = device.record(_MenuDataReadFullLoopData, 0);
        QCOMPARE(bytes.size(), int(sizeof(report)));
        std::memcpy(&report, bytes.constData(), sizeof(report));
        report.loop.settings.Partition = partitionNumber;
        report.crc32 = crc32Stm(&report, offsetof(s_FullLoopData, crc32));
        device.setRecord(_MenuDataReadFullLoopData, 0,
                         QByteArray(reinterpret_cast<const char *>(&report), sizeof(report)));
        s_ExtMemDataLoop block;
        bytes = device.record(_MenuConfigReadLoop, 0);
        QCOMPARE(bytes.size(), int(sizeof(block)));
        std::memcpy(&block, bytes.constData(), sizeof(block));
        block.settings.Partition = partitionNumber;
        block.crc32 = crc32Stm(&block, s_ExtMemDataLoop::crcOffset);
        device.setRecord(_MenuConfigReadLoop, 0,
                         QByteArray(reinterpret_cast<const char *>(&block), sizeof(block)));
        const auto before = device.settingsRecords();

        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        QVERIFY(session.settle());
        QStringList writes;
        for (const QByteArray &command : device.commands())
            if (SimCommunicator::isBlockWrite(quint8(command.at(0))))
                writes << QString::fromLatin1(command.left(3).toHex());
        QVERIFY2(writes.isEmpty(), qPrintable(writes.join(QLatin1Char(' '))));
        QVERIFY2(session.boxes.seen.isEmpty(), qPrintable(session.boxes.seen.value(0).text));
        QVERIFY(device.settingsRecords() == before);
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr loop = model->loop();
        QVERIFY(loop);
        QCOMPARE(int(loop->partition()), int(partitionNumber));
        QVERIFY(model->allDevicesPartition()->sensors().contains(loop));
        QVERIFY(!model->partition(1)->sensors().contains(loop));
    }

    // The Ethernet page offers the restart the settings need only once the device took them: a
    // refused or lost save asks nothing and restarts nothing. A taken save asks once.
    // Saved into a viewed file, the settings go into the file: no device runs them, so no
    // restart is offered, and nothing reaches the device plugged in.
    void ethernetSaveIntoAViewedFile(Session &session)
    {
        SimCommunicator &device = session.device();
        const QByteArray before = device.record(_MenuConfigReadEthernet, 0);
        // Viewed in this window.
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "dialog" || request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };
        session.overmind()->viewConfigFile({session.file});
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isViewingMode(), DeviceTimeout);
        QWidget *page = session.ui()->ethernetSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        device.clearCommands();
        typeInto(page->findChild<QLineEdit *>("leServerName"), QStringLiteral("filename"));
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            QJsonDocument(settingsIn(session.file)).toJson().contains("filename"), DeviceTimeout);
        QCOMPARE(session.boxes.seen.size(), 0);
        QCOMPARE(device.commands().size(), 0);
        QCOMPARE(device.reboots(), 0);
        QCOMPARE(device.record(_MenuConfigReadEthernet, 0), before);
    }

    // Save pressed twice before the device answered. It refuses the first save and takes the
    // second, which holds the same settings: the restart they need is offered once. Neither
    // taken (both refused, or the first lost on the link and the second refused): each is told,
    // and no restart is offered.
    void ethernetTwoSaves(Session &session, Fault fault)
    {
        SimCommunicator &device = session.device();
        QWidget *page = session.ui()->ethernetSettingsWidget;
        const QByteArray before = device.record(_MenuConfigReadEthernet, 0);
        device.clearCommands();
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::No) : int(QMessageBox::Ok);
        };
        if (fault == Fault::LostThenRefused)
            session.sim.device().faultNextMessageOf(_MenuConfigWriteEthernet,
                                                    SimDevice::LinkFault::FailedWrite, 1);
        device.failNext(_MenuConfigWriteEthernet, SimCommunicator::ErrParameter,
                        fault == Fault::BothOfTwoRefused ? 2 : 1);
        auto *save = page->findChild<QPushButton *>("pbSave");
        typeInto(page->findChild<QLineEdit *>("leServerName"), QStringLiteral("twicename"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        if (fault != Fault::FirstOfTwoRefused) {
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 2, DeviceTimeout);
            for (int settled = 0; settled < 3; ++settled)
                QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), 2);
            QCOMPARE(session.boxes.count("question"), 0);
            QCOMPARE(device.record(_MenuConfigReadEthernet, 0), before);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(device.record(_MenuConfigReadEthernet, 0).contains("twicename"),
                                 DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("question"), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(session.boxes.count("question"), 1);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(_MenuConfigWriteEthernet)),
                 qPrintable(shown.first().text));
        QCOMPARE(device.commandsOf(_MenuConfigWriteEthernet).size(), 2);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
    }

    // The link loses the keep-alive sent behind the record; the device, slow on the record,
    // answers nothing after it until it refuses the record a moment later. Keep-alives are
    // timed off, so the one behind the record is the second sent from the save.
    static QMetaObject::Connection loseTheKeepAliveBehindTheRecord(Session &session)
    {
        SimCommunicator &device = session.device();
        device.script(_MenuConfigWriteEthernet, {});
        session.sim.device().faultNextMessageOf(_SendRequestExtendLogout,
                                                SimDevice::LinkFault::FailedWrite, 0, 1);
        return QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                                [&device](const QByteArray &command) {
                                    if (quint8(command.at(0)) == _MenuConfigWriteEthernet)
                                        device.script(_SendRequestExtendLogout, {});
                                });
    }

    static void refuseTheRecordLate(Session &session, const QMetaObject::Connection &busy,
                                    QSignalSpy &lost)
    {
        SimCommunicator &device = session.device();
        QTRY_VERIFY_WITH_TIMEOUT(lost.count() > 0, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWriteEthernet).size(), 1,
                                  DeviceTimeout);
        QObject::disconnect(busy);
        // The loss is told to the program after the writer's call: what it sends for it goes
        // out before the second mark.
        QVERIFY(session.settle());
        QVERIFY(session.settle());
        device.send(SimCommunicator::errorAnswer(_MenuConfigWriteEthernet,
                                                 SimCommunicator::ErrParameter, 0));
        // Then the keep-alives it held back, in order.
        const QList<QByteArray> commands = device.commands();
        const int record = commands.indexOf(device.commandsOf(_MenuConfigWriteEthernet).first());
        for (int after = record + 1; after < commands.size(); ++after)
            if (quint8(commands.at(after).at(0)) == _SendRequestExtendLogout)
                device.send(SimCommunicator::message(_SendRequestExtendLogout, 0));
        device.unscript(_MenuConfigWriteEthernet);
        device.unscript(_SendRequestExtendLogout);
    }

    // One keep-alive of the session goes unanswered: the device silent on it for a moment, or
    // the link losing it. The session goes on with its answers to the next ones.
    static bool missAKeepAlive(Session &session, Fault fault)
    {
        SimCommunicator &device = session.device();
        const int sent = device.commandsOf(_SendRequestExtendLogout).size();
        if (fault == Fault::KeepAliveSilent) {
            device.silence(_SendRequestExtendLogout);
            const bool missed = QTest::qWaitFor(
                [&] { return device.commandsOf(_SendRequestExtendLogout).size() > sent; },
                DeviceTimeout);
            device.unsilence(_SendRequestExtendLogout);
            return missed && session.settle();
        }
        QSignalSpy lost(session.overmind()->hidInterface(), &HIDInterface::messageLost);
        session.sim.device().faultNextMessageOf(_SendRequestExtendLogout, linkFaultOf(fault), 0);
        return QTest::qWaitFor([&lost] { return lost.count() > 0; }, DeviceTimeout) &&
               session.settle();
    }

    // The device answers a keep-alive sent before the save, then nothing: the save is told as
    // unanswered, and no restart is offered for it when the device speaks again.
    void ethernetSaveUnansweredAfterAnOlderAnswer(Session &session)
    {
        const int savedLimit = PendingWrites::answerLimitMs;
        PendingWrites::answerLimitMs = 1500;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { PendingWrites::answerLimitMs = savedLimit; });
        SimCommunicator &device = session.device();
        QWidget *page = session.ui()->ethernetSettingsWidget;
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        const QByteArray before = device.record(_MenuConfigReadEthernet, 0);
        device.silence(_SendRequestExtendLogout);
        device.silence(_MenuConfigWriteEthernet);
        const int sent = device.commandsOf(_SendRequestExtendLogout).size();
        QTRY_VERIFY_WITH_TIMEOUT(device.commandsOf(_SendRequestExtendLogout).size() > sent,
                                 DeviceTimeout);
        typeInto(page->findChild<QLineEdit *>("leServerName"), QStringLiteral("silentname"));
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigWriteEthernet).size(), 1,
                                  DeviceTimeout);
        device.send(SimCommunicator::message(_SendRequestExtendLogout, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        device.unsilence(_SendRequestExtendLogout);
        device.unsilence(_MenuConfigWriteEthernet);
        for (int settled = 0; settled < 3; ++settled)
            QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        const QString shown = messages(session.boxes).first().text;
        QVERIFY2(shown.contains(PendingWrites::describe(_MenuConfigWriteEthernet)),
                 qPrintable(shown));
        QVERIFY2(shown.endsWith(Protocol::firmwareUpdateErrorString(Protocol::noAnswer)),
                 qPrintable(shown));
        QCOMPARE(session.boxes.count("question"), 0);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadEthernet, 0), before);
    }

    void ethernetSave(Fault fault)
    {
        // No timed keep-alive goes between the save's own: the one behind the record is known.
        const bool behindLost = fault == Fault::KeepAliveBehindLost;
        const int keepAliveMs = Intervals::keepAliveMs;
        if (behindLost)
            Intervals::keepAliveMs = 600000;
        const auto restoreInterval =
            qScopeGuard([keepAliveMs] { Intervals::keepAliveMs = keepAliveMs; });
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        QWidget *page = session.ui()->ethernetSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        const QByteArray before = device.record(_MenuConfigReadEthernet, 0);
        QVERIFY(!before.isEmpty());
        QVERIFY(session.settle());
        if (fault == Fault::ViewedFile) {
            ethernetSaveIntoAViewedFile(session);
            return;
        }
        if (fault == Fault::FirstOfTwoRefused || fault == Fault::BothOfTwoRefused ||
            fault == Fault::LostThenRefused) {
            ethernetTwoSaves(session, fault);
            return;
        }
        if (fault == Fault::EarlierKeepAliveLate) {
            ethernetSaveUnansweredAfterAnOlderAnswer(session);
            return;
        }
        const bool keepAliveMissed = fault == Fault::KeepAliveSilent ||
                                     fault == Fault::KeepAliveLost ||
                                     fault == Fault::KeepAliveUnacknowledged;
        if (keepAliveMissed)
            QVERIFY(missAKeepAlive(session, fault));
        device.clearCommands();
        // Every question is answered Yes: a restart offered is a restart made.
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        QSignalSpy lost(session.overmind()->hidInterface(), &HIDInterface::messageLost);
        QMetaObject::Connection busy;
        if (behindLost)
            busy = loseTheKeepAliveBehindTheRecord(session);
        else if (fault == Fault::Refusal || keepAliveMissed)
            device.failNext(_MenuConfigWriteEthernet, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(_MenuConfigWriteEthernet, linkFaultOf(fault),
                                                    1);
        auto *name = page->findChild<QLineEdit *>("leServerName");
        auto *save = page->findChild<QPushButton *>("pbSave");
        typeInto(name, QStringLiteral("lostname"));
        QTest::mouseClick(save, Qt::LeftButton);
        if (behindLost)
            refuseTheRecordLate(session, busy, lost);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        // Answers to keep-alives sent after the refusal come in: none runs the restart.
        for (int settled = 0; settled < 3; ++settled)
            if (!session.settle())
                break;
        QCOMPARE(session.boxes.count("question"), 0);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        QCOMPARE(device.record(_MenuConfigReadEthernet, 0), before);

        // A save the device takes offers the restart once.
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::No) : int(QMessageBox::Ok);
        };
        typeInto(name, QStringLiteral("takenname"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(session.boxes.count("question"), 1, DeviceTimeout);
        QVERIFY(device.record(_MenuConfigReadEthernet, 0).contains("takenname"));
        QVERIFY(session.settle());
        QCOMPARE(session.boxes.count("question"), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
    }

    // A radio command the device refuses or the link loses is told once, by what it was: the
    // repeater chosen for a radio device, the partition a shown page names for new devices.
    // The next one goes through without a word.
    void radioCommand(Road road, Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const quint8 operation = road == Road::RepeaterChoice
                                     ? quint8(_MenuConfigSetRetranslator)
                                     : quint8(_MenuConfigSetPartitionForNewSensors);
        const auto send = [&session, road] {
            if (road == Road::NewDevicesPartition) {
                session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
                return session.showPage(1) != nullptr;
            }
            session.overmind()->showRepeaterSelectDialog(DoorId);
            auto *window = shownWindow<SelectRetranslator>();
            if (!window)
                return false;
            window->findChild<QListWidget *>("listWidget")->setCurrentRow(0);
            QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
            return true;
        };
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();
        if (fault == Fault::Refusal)
            device.failNext(operation, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(operation, linkFaultOf(fault), 0);
        QVERIFY(send());
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 1);
        const QString shown = messages(session.boxes).first().text;
        QVERIFY2(shown.contains(PendingWrites::describe(operation)), qPrintable(shown));
        if (fault == Fault::FailedWrite)
            QVERIFY2(shown.endsWith(Protocol::firmwareUpdateErrorString(Protocol::linkLost)),
                     qPrintable(shown));

        session.boxes.seen.clear();
        device.clearCommands();
        QVERIFY(send());
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(operation).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The main window's tabs as the user sees them.
    static QStringList tabsOf(Session &session)
    {
        QStringList tabs;
        for (int index = 0; index < session.ui()->twMain->count(); ++index)
            tabs << session.ui()->twMain->tabText(index);
        return tabs;
    }

    // The first local output's window, opened on its card.
    static QWidget *openOutputWindow(Session &session)
    {
        const LocalOut *output = session.overmind()->partitionModel()->localOut(0).get();
        session.ui()->twMain->setCurrentWidget(session.ui()->tabPartitions);
        for (QWidget *widget : session.window()->partitionPages()) {
            auto *page = qobject_cast<PartitionWidget *>(widget);
            const QModelIndex index = page ? page->sensorModel()->indexOf(output) : QModelIndex();
            if (!index.isValid())
                continue;
            page->openSensorSettings(index);
            return shownWindow<OutSettingsWidget>();
        }
        return nullptr;
    }

    // The Object page shown, and its name field.
    static QLineEdit *objectName(Session &session)
    {
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->settingsList->setCurrentRow(0);
        session.ui()->swSettings->setCurrentWidget(session.ui()->objectSettingsWidget);
        return session.ui()->objectSettingsWidget->findChild<QLineEdit *>("leName");
    }

    // A device that grants the login and never sends its firmware information: the session
    // ends with one message instead of leaving the user logged in with nothing read. A viewed
    // file left for that login is not taken for the device's meanwhile: none of its values is
    // shown or written, and no page takes an edit. The next login works.
    void silentAfterGrant(bool fromFile)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        Overmind *overmind = session.overmind();
        QVERIFY(session.start());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "dialog")
                return 0; // in this window
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        QLineEdit *name = objectName(session);
        if (fromFile) {
            overmind->viewConfigFile({session.file});
            QTRY_VERIFY_WITH_TIMEOUT(overmind->isViewingMode(), DeviceTimeout);
            name = objectName(session);
            name->setText(QStringLiteral("FILEVAL"));
            QTest::mouseClick(
                session.ui()->objectSettingsWidget->findChild<QPushButton *>("pbSave"),
                Qt::LeftButton);
            QVERIFY(QJsonDocument(settingsIn(session.file)).toJson().contains("FILEVAL"));
        } else {
            session.ui()->actionDisconnect->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(!overmind->isLoggedIn(), DeviceTimeout);
        }
        session.ui()->actionConnect->trigger();
        QVERIFY(session.waitForLoginDialog());
        const int savedLimit = Intervals::firmwareInfoLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { Intervals::firmwareInfoLimitMs = savedLimit; });
        Intervals::firmwareInfoLimitMs = 1000;
        device.silence(_MenuConfigReadFwHeader);
        device.clearCommands();
        session.boxes.seen.clear();
        QSignalSpy ready(overmind, &Overmind::ready);
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigReadFwHeader).isEmpty(),
                                 DeviceTimeout);
        const int settingsTab = session.ui()->twMain->indexOf(session.ui()->tabSettings);
        if (fromFile) {
            QVERIFY(!overmind->isViewingMode());
            QVERIFY(!overmind->isSettingsLoaded());
            QVERIFY(!session.ui()->twMain->isTabEnabled(settingsTab));
            QVERIFY(name->text() != QStringLiteral("FILEVAL"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(messages(session.boxes).first().text,
                 overmindText("The device did not answer after the login. Check the connection "
                              "and log in again."));
        QVERIFY(!overmind->isLoggedIn());
        QVERIFY(!overmind->isSettingsLoaded());
        QCOMPARE(ready.count(), 0);
        QVERIFY(!session.ui()->twMain->isTabEnabled(settingsTab));
        QVERIFY(session.ui()->actionConnect->isEnabled());
        QVERIFY(!overmind->keepAliveTimer().isActive());
        QCOMPARE(session.blockWrites(), 0);
        QVERIFY(!QString::fromUtf8(device.record(_MenuConfigReadObject, 0)).contains("FILEVAL"));

        // The next road works.
        device.unsilence(_MenuConfigReadFwHeader);
        session.boxes.seen.clear();
        session.ui()->actionConnect->trigger();
        QVERIFY(session.logIn());
        QTRY_VERIFY_WITH_TIMEOUT(overmind->isSettingsLoaded(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(session.blockWrites(), 0);
    }

    // An edit left unsaved when the cable is pulled belongs to the session that ended: the
    // next login shows the device's record, asks nothing on leaving and writes nothing.
    void editAcrossUnplug()
    {
        Session session(true);
        QVERIFY(session.start());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        SimCommunicator &device = session.device();
        QLineEdit *name = objectName(session);
        const QString deviceName = name->text();
        typeInto(name, QStringLiteral("UNPLUGGEDEDIT"));
        QVERIFY(session.ui()->objectSettingsWidget->hasChanges());
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        session.sim.plug();
        device.clearCommands();
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        name = objectName(session);
        QCOMPARE(name->text(), deviceName);
        QVERIFY(!session.ui()->objectSettingsWidget->hasChanges());
        session.ui()->settingsList->setCurrentRow(1);
        QVERIFY(session.settle());
        QCOMPARE(roadBoxes(session.boxes), QStringList());
        QCOMPARE(session.blockWrites(), 0);
        QVERIFY(
            !QString::fromUtf8(device.record(_MenuConfigReadObject, 0)).contains("UNPLUGGEDEDIT"));

        // The next road works: an edit of this session is saved.
        typeInto(objectName(session), QStringLiteral("NEXTEDIT"));
        QTest::mouseClick(session.ui()->objectSettingsWidget->findChild<QPushButton *>("pbSave"),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            QString::fromUtf8(device.record(_MenuConfigReadObject, 0)).contains("NEXTEDIT"),
            DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // Only the header the login awaits starts the session's settings. Any later one (the update
    // page asking again for a header without its mark, or one sent unasked) is that page's
    // reading: an unsaved edit stays, nothing is read again and the tab stays.
    void headerAfterTheLogin()
    {
        Session session(true);
        SimCommunicator &device = session.device();
        QVERIFY(session.start());
        const QPointer<QLineEdit> name = objectName(session);
        typeInto(name, QStringLiteral("KEPTEDIT"));
        QWidget *const tab = session.ui()->twMain->currentWidget();
        const int fullReads = device.commandsOf(_MenuConfigReadAllSettings).size();
        const int asked = session.headers().asked(16);
        // Sent unasked and without its mark, which the update page then asks for again.
        QByteArray board = device.record(_MenuConfigReadFwHeader, 16);
        board.replace(0, 4, "XXXX");
        device.setRecord(_MenuConfigReadFwHeader, 16, board);
        device.send(SimCommunicator::message(_MenuConfigReadFwHeader, 16, board));
        QTRY_VERIFY_WITH_TIMEOUT(session.headers().asked(16) >= asked + 5, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.headers().settled(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("KEPTEDIT"));
        QVERIFY(session.ui()->objectSettingsWidget->hasChanges());
        QCOMPARE(session.ui()->twMain->currentWidget(), tab);
        QCOMPARE(device.commandsOf(_MenuConfigReadAllSettings).size(), fullReads);
        QVERIFY(session.overmind()->isSettingsLoaded());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A question a property setter asks runs a loop of its own: the cable is pulled while it
    // is open, and the user may plug in and log in again before answering. The answer belongs
    // to the session that ended: nothing reaches the device (neither the choice nor the record
    // that session held, over what the device changed meanwhile), a user who agreed is told
    // once that the link was lost, and the view that asked may be gone by then. The next
    // question's answer is written.
    void setterQuestionAcrossUnplug(Road road, Fault fault)
    {
        const bool litres = road == Road::LitresQuestion;
        const quint16 id =
            litres ? quint16(SimCountersValve::ValveId) : quint16(SimFireContactDevices::YardPirId);
        const int partition = litres ? 7 : 6;
        const QString tag =
            litres ? QStringLiteral("waterInVolumeLToPulse") : QStringLiteral("energy_saving");
        const int agree = litres ? QMessageBox::Ok : QMessageBox::Yes;
        const int decline = litres ? QMessageBox::Cancel : QMessageBox::No;
        const bool byClick =
            fault == Fault::CardClickedUnplug || fault == Fault::CardClickedNewLogin;
        const bool again = fault != Fault::Unplug && fault != Fault::CardClickedUnplug;
        const int answer = fault == Fault::NewLoginDeclined ? decline : agree;
        // A field of the same record the question does not ask about: the poll period, a
        // motion detector's own setting.
        constexpr int PrivateAt = int(offsetof(s_ExtMemDataSensor, settings) +
                                      offsetof(s_SensorSettings, privateSettings));
        const int otherAt = litres ? 145 : PrivateAt + 2;
        Session session(true, true);
        // A partition without take delay makes energy saving ask.
        if (!litres)
            QVERIFY(dropTakeDelay(session.device(), partition));
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        // The user picks the other value on the row; the view commits it, or the user clicks
        // another device's card on the page of every device at once.
        const int everyDevice = session.overmind()->partitionModel()->partitionCount();
        quint16 otherId = id;
        for (const Sensor::SPtr &listed : session.overmind()->partitionModel()->sensors())
            if (otherId == id && listed && listed->id() != id &&
                listed->id() < session.overmind()->deviceInfo().maxSensors())
                otherId = listed->id();
        QVERIFY(otherId != id);
        QPointer<SensorPropertiesWidget> clickedAway;
        const auto choose = [&session, partition, id, tag, litres, everyDevice, otherId,
                             &clickedAway](bool clickAway = false) {
            const QPointer<SensorPropertiesWidget> view =
                session.pickDevice(clickAway ? everyDevice : partition, id);
            QtProperty *row = view ? view->propertyForTag(tag) : nullptr;
            if (!row)
                return false;
            if (auto *list = qobject_cast<QtEnumPropertyManager *>(row->propertyManager()))
                list->setValue(row, list->value(row) == 0 ? 1 : 0);
            else if (auto *values =
                         qobject_cast<QtVariantPropertyManager *>(row->propertyManager()))
                values->variantProperty(row)->setValue(!litres);
            else
                return false;
            if (!clickAway) {
                view->commitPending();
                return true;
            }
            clickedAway = view;
            // The click's question may outlast the page clicked.
            session.clickDevice(everyDevice, otherId);
            return true;
        };
        QVERIFY(session.pickDevice(partition, id));
        QVERIFY(session.settle());
        QByteArray held = device.record(_MenuConfigReadSensor, id);
        QVERIFY(held.size() > otherAt);
        const QByteArray objectBefore = device.record(_MenuConfigReadObject, 0);
        const QByteArray partitionBefore = device.record(_MenuConfigReadPartition, partition);
        bool asked = false;
        bool roadTaken = false;
        session.boxes.seen.clear();
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question") || asked)
                return int(QMessageBox::Ok);
            asked = true;
            session.sim.unplug();
            roadTaken =
                QTest::qWaitFor([&] { return !session.overmind()->isLoggedIn(); }, DeviceTimeout);
            if (again && roadTaken) {
                held[otherAt] = char(quint8(held.at(otherAt)) == 3 ? 1 : 3);
                held = SimCommunicator::sealBlock(held);
                device.setRecord(_MenuConfigReadSensor, id, held);
                session.sim.plug();
                roadTaken = session.logInAndLoad();
                device.clearCommands();
            }
            return answer;
        };
        QVERIFY(choose(byClick));
        // A click's question opens from the event loop, after the click.
        QTRY_VERIFY_WITH_TIMEOUT(asked, DeviceTimeout);
        QVERIFY(roadTaken);
        if (again)
            QVERIFY(session.settle());
        else
            QCoreApplication::processEvents();
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        if (answer == agree) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text,
                     QCoreApplication::translate("SessionQuestion",
                                                 "The link to the communicator was lost while "
                                                 "the question was open. Nothing was sent to "
                                                 "the device."));
        } else {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.value(0).text));
        }
        if (again) {
            QVERIFY(session.payloadsOf(_MenuConfigWriteSensor, id).isEmpty());
            QVERIFY(session.payloadsOf(_MenuConfigWritePartition, partition).isEmpty());
            QCOMPARE(session.blockWrites(), 0);
        }
        QCOMPARE(device.record(_MenuConfigReadSensor, id).toHex(), held.toHex());
        QCOMPARE(device.record(_MenuConfigReadObject, 0).toHex(), objectBefore.toHex());
        QCOMPARE(device.record(_MenuConfigReadPartition, partition).toHex(),
                 partitionBefore.toHex());
        // A view that outlived the question shows a device the program lists now, or none.
        if (clickedAway && clickedAway->sensor()) {
            const Sensor *shown = clickedAway->sensor().get();
            PartitionModel *model = session.overmind()->partitionModel();
            bool listed = false;
            for (const Sensor::SPtr &listedDevice :
                 model ? model->sensors() : QList<Sensor::SPtr>())
                listed = listed || listedDevice.get() == shown;
            if (auto *output = qobject_cast<const LocalOut *>(shown))
                listed = listed || (model && model->localOut(output->index()).get() == shown);
            QVERIFY2(listed, qPrintable(QString::number(shown->id())));
        }

        // The next question's answer is written over what the device holds.
        if (!again) {
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
        }
        session.boxes.seen.clear();
        session.boxes.reply = [agree](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? agree : int(QMessageBox::Ok);
        };
        QVERIFY(choose());
        QTRY_VERIFY_WITH_TIMEOUT(device.record(_MenuConfigReadSensor, id) != held, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(session.boxes.count(QStringLiteral("question")), 1);
        QVERIFY2(toldBesidesDialogs(session.boxes).isEmpty(),
                 qPrintable(toldBesidesDialogs(session.boxes).value(0).text));
        QCOMPARE(device.record(_MenuConfigReadSensor, id).at(otherAt), held.at(otherAt));
    }

    // The question open while the cable is pulled and the user logs in again; the user then
    // agrees. Returns the reply that does so, and sets `again` once the new login is in.
    static std::function<int(const ModalAnswerer::Request &)>
    newLoginAtFirstQuestion(Session &session, bool &again,
                            const std::function<void()> &meanwhile = {})
    {
        auto asked = std::make_shared<bool>(false);
        return [&session, &again, meanwhile, asked](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            if (isStartUpOffer(request))
                return int(QMessageBox::Cancel);
            if (!*asked) {
                *asked = true;
                session.sim.unplug();
                if (QTest::qWaitFor([&] { return !session.overmind()->isLoggedIn(); },
                                    DeviceTimeout)) {
                    if (meanwhile)
                        meanwhile();
                    session.sim.plug();
                    again = session.logInAndLoad();
                    session.device().clearCommands();
                }
            }
            return agreeTo(request);
        };
    }

    // The window's start-up offer to open a file comes a second after it opens, and finds no
    // device when a loaded machine brings it while the cable is out: not the road's question.
    static bool isStartUpOffer(const ModalAnswerer::Request &request)
    {
        return request.text ==
               QCoreApplication::translate("MainWindow",
                                           "No devices were detected. The Configurator is "
                                           "available in configuration view mode. Do you want "
                                           "to open file?");
    }

    // Every box the road showed, the start-up offer left out, named so a failure says which.
    static QStringList roadBoxes(const ModalRecorder &boxes)
    {
        QStringList shown;
        for (const ModalAnswerer::Request &request : boxes.seen)
            if (!isStartUpOffer(request))
                shown << request.kind + QLatin1String(": ") + request.text;
        return shown;
    }

    static int roadQuestions(const ModalRecorder &boxes)
    {
        int count = 0;
        for (const ModalAnswerer::Request &request : boxes.seen)
            count += request.kind == QLatin1String("question") && !isStartUpOffer(request);
        return count;
    }

    // Yes, or Ok where the question offers no Yes.
    static int agreeTo(const ModalAnswerer::Request &request)
    {
        const bool okOnly = (request.standardButtons & QMessageBox::Ok) &&
                            !(request.standardButtons & QMessageBox::Yes);
        return okOnly ? int(QMessageBox::Ok) : int(QMessageBox::Yes);
    }

    static QString linkLostWhileAsking()
    {
        return QCoreApplication::translate("SessionQuestion",
                                           "The link to the communicator was lost while the "
                                           "question was open. Nothing was sent to the device.");
    }

    // Two devices moved at once, by the menu or by a drop onto a partition's button: the first,
    // a motion detector saving energy, asks about the take delay, and before the user agrees
    // the user logs in again, or a keypad arms the partition the devices leave. The move may
    // not go now: the program goes on, the user is told once why nothing was sent, neither
    // device moves, and the partition the question named keeps its record.
    void moveAtTheTakeDelayQuestion(bool drop, Fault fault)
    {
        const bool sourceArmed = fault == Fault::LockedAtQuestion;
        const bool refused = fault == Fault::TakeDelayRefused;
        const quint16 pir = SimFireContactDevices::YardPirId;
        const quint16 glass = 13;
        constexpr int PirPartition = 6;
        Session session(true, true);
        SimCommunicator &device = session.device();
        // The take delay is asked about for the partition the detector goes to.
        constexpr int TargetPartition = 1;
        QVERIFY(dropTakeDelay(device, TargetPartition));
        constexpr int EnergySavingAt = 125;
        QByteArray record = device.record(_MenuConfigReadSensor, pir);
        record[EnergySavingAt] = char(quint8(record.at(EnergySavingAt)) | 0x01);
        device.setRecord(_MenuConfigReadSensor, pir, SimCommunicator::sealBlock(record));
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        PartitionModel *model = session.overmind()->partitionModel();
        QVERIFY(model->sensor(pir) && model->sensor(pir)->energySavingMode() == 1);
        QVERIFY(model->sensor(glass) && model->sensor(glass)->partition() == PirPartition);
        const QByteArray pirBefore = device.record(_MenuConfigReadSensor, pir);
        const QByteArray glassBefore = device.record(_MenuConfigReadSensor, glass);
        QPointer<PartitionWidget> page = session.showPage(PirPartition);
        QVERIFY(page);
        const QModelIndex first = page->sensorModel()->indexOf(model->sensor(pir).get());
        const QModelIndex second = page->sensorModel()->indexOf(model->sensor(glass).get());
        QVERIFY(first.isValid() && second.isValid());
        page->sensorView()->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
        page->sensorView()->selectionModel()->select(second, QItemSelectionModel::Select);
        QVERIFY(session.settle());
        QAction *move = nullptr;
        for (QAction *action : page->findChildren<QAction *>())
            if (action->property("part_id").isValid() && action->property("part_id").toInt() == 1)
                move = action;
        QVERIFY(move);
        const QByteArray targetBefore = device.record(_MenuConfigReadPartition, TargetPartition);
        bool again = false; // the fault came while the question was open
        session.boxes.seen.clear();
        if (sourceArmed)
            session.boxes.reply = [&](const ModalAnswerer::Request &request) {
                if (request.kind != QLatin1String("question"))
                    return int(QMessageBox::Ok);
                if (!again) {
                    SimPartitions::of(device)->armFromKeypad(PirPartition, true);
                    again = QTest::qWaitFor(
                        [&] { return !model->partition(PirPartition)->isConfigurable(); },
                        DeviceTimeout);
                }
                return agreeTo(request);
            };
        else if (refused) {
            device.failNext(_MenuConfigWritePartition, SimCommunicator::ErrParameter);
            session.boxes.reply = [&again](const ModalAnswerer::Request &request) {
                again = again || request.kind == QLatin1String("question");
                return agreeTo(request);
            };
        } else
            session.boxes.reply = newLoginAtFirstQuestion(session, again);
        if (drop) {
            PartitionWidget *target = session.page(1);
            QVERIFY(target && target->button());
            const std::unique_ptr<QMimeData> payload(page->sensorModel()->mimeData(
                page->sensorView()->selectionModel()->selectedIndexes()));
            QVERIFY(target->button()->acceptsDragFrom(payload.get(), page->sensorView()));
            target->button()->dropDevices(payload.get());
        } else {
            page->listViewContextMenuRequested(QPoint(5, 5));
            page->contextMenu()->close();
            page->refreshMoveActions();
            QVERIFY(move->isEnabled());
            move->trigger();
        }
        QVERIFY(again);
        QVERIFY(session.settle());
        QCOMPARE(roadQuestions(session.boxes), 1);
        if (refused) {
            // The detector saving energy stays where it was, unwritten: only the one that
            // saves none goes. The refusal is the only word.
            QTRY_COMPARE_WITH_TIMEOUT(toldBesidesDialogs(session.boxes).size(), 1, DeviceTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(int(model->sensor(glass)->partition()), TargetPartition,
                                      DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(toldBesidesDialogs(session.boxes).size(), 1);
            QVERIFY(session.payloadsOf(_MenuConfigWriteSensor, pir).isEmpty());
            QCOMPARE(device.record(_MenuConfigReadSensor, pir).toHex(), pirBefore.toHex());
            QCOMPARE(device.record(_MenuConfigReadPartition, TargetPartition).toHex(),
                     targetBefore.toHex());
            QCOMPARE(int(model->sensor(pir)->partition()), PirPartition);
            QTRY_VERIFY_WITH_TIMEOUT(
                page && page->sensorModel()->indexOf(model->sensor(pir).get()).isValid(),
                DeviceTimeout);
            return;
        }
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text,
                 sourceArmed ? WriteGate::partitionRefusal(PirPartition) : linkLostWhileAsking());
        QVERIFY(session.payloadsOf(_MenuConfigWriteSensor, pir).isEmpty());
        QVERIFY(session.payloadsOf(_MenuConfigWriteSensor, glass).isEmpty());
        QCOMPARE(session.blockWrites(), 0);
        QCOMPARE(device.record(_MenuConfigReadSensor, pir).toHex(), pirBefore.toHex());
        QCOMPARE(device.record(_MenuConfigReadSensor, glass).toHex(), glassBefore.toHex());
        QCOMPARE(device.record(_MenuConfigReadPartition, TargetPartition).toHex(),
                 targetBefore.toHex());
        model = session.overmind()->partitionModel();
        QCOMPARE(int(model->sensor(pir)->partition()), PirPartition);
        QCOMPARE(int(model->sensor(glass)->partition()), PirPartition);
        // Both stay listed on the page they were to leave.
        if (sourceArmed)
            for (const quint16 id : {pir, glass})
                QTRY_VERIFY_WITH_TIMEOUT(
                    page && page->sensorModel()->indexOf(model->sensor(id).get()).isValid(),
                    DeviceTimeout);
    }

    // The users or keys page's delete question is open while the cable is pulled; meanwhile
    // a user or key listed above the chosen one is gone from the device, and the program logs
    // in again; the user agrees. The rows chosen were rows of the list that ended: nothing is
    // deleted and the user is told so. The next deletion takes the one chosen.
    void deletionQuestionAcrossANewLogin(bool keys)
    {
        Session session(true);
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        SimCommunicator &device = session.device();
        QWidget *tab = keys ? session.ui()->tabIButtons : session.ui()->tabUsers;
        QWidget *page = keys ? static_cast<QWidget *>(session.ui()->ibuttonsWidget)
                             : static_cast<QWidget *>(session.ui()->usersWidget);
        session.ui()->twMain->setCurrentWidget(tab);
        auto *table = page->findChild<QTableView *>(keys ? QStringLiteral("tvIButtons")
                                                         : QStringLiteral("tvUsers"));
        auto *remove = page->findChild<QPushButton *>(QStringLiteral("pbDeleteSelected"));
        QVERIFY(table && remove);
        // Slots: the one chosen, and one listed above it that another program removes.
        QList<int> ids;
        QStringList names;
        for (const SimKeys::Key &key : SimKeys::keys())
            if (keys) {
                ids << key.slot;
                names << key.idHex;
            }
        for (const SimUsers::User &user : SimUsers::users())
            if (!keys) {
                ids << user.id;
                names << QString::number(user.id + 1);
            }
        const int chosenAt = keys ? 5 : int(ids.indexOf(6));
        const int aboveAt = keys ? 2 : int(ids.indexOf(5));
        QVERIFY(chosenAt > aboveAt && aboveAt >= 0);
        const quint8 read = keys ? SimKeys::ReadOperation : SimUsers::ReadOperation;
        const quint8 erase = keys ? SimKeys::DeleteOperation : SimUsers::DeleteOperation;
        const auto listed = [&session, keys, table] {
            if (keys)
                return table->model()->rowCount();
            return session.overmind()->userModel() ? session.overmind()->userModel()->rowCount()
                                                   : 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(listed(), ids.size(), DeviceTimeout);
        const auto select = [table](const QString &name) {
            table->clearSelection();
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (table->model()->index(row, 0).data().toString() == name) {
                    table->selectionModel()->select(table->model()->index(row, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
                    return true;
                }
            return false;
        };
        QVERIFY(select(names.at(chosenAt)));
        bool again = false;
        session.boxes.seen.clear();
        session.boxes.reply = newLoginAtFirstQuestion(
            session, again, [&] { device.removeRecord(read, quint16(ids.at(aboveAt))); });
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(again);
        QTRY_COMPARE_WITH_TIMEOUT(listed(), ids.size() - 1, DeviceTimeout);
        QVERIFY(session.settle());
        const QStringList asked = roadBoxes(session.boxes);
        QVERIFY2(roadQuestions(session.boxes) == 1, qPrintable(asked.join(QLatin1Char('\n'))));
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, linkLostWhileAsking());
        QVERIFY(device.commandsOf(erase).isEmpty());
        for (int at = 0; at < ids.size(); ++at)
            QVERIFY2(at == aboveAt || device.hasRecord(read, quint16(ids.at(at))),
                     qPrintable(names.at(at)));

        // The next deletion takes the one chosen, and only it.
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        QVERIFY(select(names.at(chosenAt)));
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!device.hasRecord(read, quint16(ids.at(chosenAt))), DeviceTimeout);
        QVERIFY(session.settle());
        for (int at = 0; at < ids.size(); ++at)
            QVERIFY2(at == aboveAt || at == chosenAt || device.hasRecord(read, quint16(ids.at(at))),
                     qPrintable(names.at(at)));
        QVERIFY2(toldBesidesDialogs(session.boxes).isEmpty(),
                 qPrintable(toldBesidesDialogs(session.boxes).value(0).text));
    }

    // A user's deletion, a new user or a key added by hand, refused by the device or lost on the
    // link: told once, and the lists show what the device holds. A refused deletion leaves the
    // user and his keys' owner; a refused new user or key leaves the list. The next one is taken.
    void usersPageNotTaken(Road road, Fault fault)
    {
        constexpr quint8 Owner = 5; // owns keys of the simulated table
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        UserModel *users = session.overmind()->userModel();
        IButtonModel *keys = session.overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), SimUsers::users().size(), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), DeviceTimeout);
        QList<int> owned;
        for (const SimKeys::Key &key : SimKeys::keys())
            if (key.owner == Owner)
                owned << key.slot;
        QVERIFY(!owned.isEmpty());
        const auto ownerOf = [keys](int slot) {
            for (int row = 0; row < keys->rowCount(); ++row)
                if (keys->keyAt(quint8(row))->id() == slot)
                    return int(keys->keyAt(quint8(row))->userId());
            return -1;
        };
        const bool userPage = road != Road::NewKey;
        session.ui()->twMain->setCurrentWidget(userPage ? session.ui()->tabUsers
                                                        : session.ui()->tabIButtons);
        QWidget *page = userPage ? static_cast<QWidget *>(session.ui()->usersWidget)
                                 : static_cast<QWidget *>(session.ui()->ibuttonsWidget);
        const int newUser = users->firstFreeId();
        const int newKey = keys->firstFreeIndex();
        QString typed = QStringLiteral("ABCDEF");
        // Deletes the owner, or fills in the new user's or key's window and presses Ok.
        const auto act = [&]() -> bool {
            if (road == Road::UserDeletion) {
                auto *table = page->findChild<QTableView *>(QStringLiteral("tvUsers"));
                for (int row = 0; table && row < table->model()->rowCount(); ++row)
                    if (table->model()->index(row, 0).data().toInt() == Owner + 1)
                        table->selectRow(row);
                auto *remove = page->findChild<QPushButton *>(QStringLiteral("pbDeleteSelected"));
                if (!remove || !remove->isEnabled())
                    return false;
                QTest::mouseClick(remove, Qt::LeftButton);
                return true;
            }
            auto *add = page->findChild<QPushButton *>(
                road == Road::NewUser ? QStringLiteral("pbAddUser") : QStringLiteral("pbAddNew"));
            if (!add || !add->isEnabled())
                return false;
            QTest::mouseClick(add, Qt::LeftButton);
            QWidget *window = nullptr;
            if (!QTest::qWaitFor(
                    [&] {
                        window = road == Road::NewUser
                                     ? static_cast<QWidget *>(shownWindow<UserAddDialog>())
                                     : static_cast<QWidget *>(shownWindow<IButtonAddDialog>());
                        return window != nullptr;
                    },
                    DeviceTimeout))
                return false;
            if (road == Road::NewKey) {
                auto *line = window->findChild<QLineEdit *>(QStringLiteral("leKeyID"));
                if (!line)
                    return false;
                line->setFocus();
                QTest::keyClicks(line, typed);
            }
            auto *ok = window->findChild<QPushButton *>(QStringLiteral("pbOk"));
            if (!ok || !ok->isEnabled())
                return false;
            QTest::mouseClick(ok, Qt::LeftButton);
            return true;
        };
        const quint8 operation = road == Road::UserDeletion ? quint8(_MenuConfigDeleteUser)
                                 : road == Road::NewUser    ? quint8(_MenuConfigWriteUser)
                                                            : quint8(_MenuConfigWriteIButton);
        const int usersBefore = users->rowCount();
        const int keysBefore = keys->rowCount();
        QVERIFY(session.settle());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Refusal)
            device.failNext(operation, SimCommunicator::ErrParameter);
        else
            session.sim.device().faultNextMessageOf(operation, linkFaultOf(fault), 0);
        QVERIFY(act());
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(operation)),
                 qPrintable(shown.first().text));
        // The lists show what the device holds.
        if (road == Road::UserDeletion) {
            QVERIFY(device.hasRecord(_MenuConfigReadUser, Owner));
            QTRY_VERIFY_WITH_TIMEOUT(users->userById(Owner), DeviceTimeout);
            QVERIFY(session.settle());
            for (int slot : qAsConst(owned))
                QCOMPARE(ownerOf(slot), int(Owner));
        } else if (road == Road::NewUser) {
            QVERIFY(!device.hasRecord(_MenuConfigReadUser, quint16(newUser)));
            QVERIFY(!users->userById(quint8(newUser)));
            QCOMPARE(users->rowCount(), usersBefore);
        } else {
            QVERIFY(!device.hasRecord(_MenuConfigReadIButton, quint16(newKey)));
            QCOMPARE(keys->rowCount(), keysBefore);
        }

        // The next one is taken.
        session.boxes.seen.clear();
        typed = QStringLiteral("ABCDE1");
        QVERIFY(act());
        if (road == Road::UserDeletion) {
            QTRY_VERIFY_WITH_TIMEOUT(!device.hasRecord(_MenuConfigReadUser, Owner), DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!users->userById(Owner), DeviceTimeout);
            // His keys are read again and show what the device holds: this device keeps them,
            // naming no user the table has; his number is not given to the next new user.
            const auto askedFor = [&device](int slot) {
                for (const QByteArray &command : device.commandsOf(_MenuConfigReadIButton))
                    if (qFromLittleEndian<quint16>(command.constData() + 1) == slot)
                        return true;
                return false;
            };
            for (int slot : qAsConst(owned))
                QTRY_VERIFY_WITH_TIMEOUT(askedFor(slot), DeviceTimeout);
            QVERIFY(session.settle());
            for (int slot : qAsConst(owned))
                QCOMPARE(ownerOf(slot), int(Owner));
            QVERIFY(users->firstFreeId() != Owner);
        } else if (road == Road::NewUser) {
            QTRY_VERIFY_WITH_TIMEOUT(device.hasRecord(_MenuConfigReadUser, quint16(newUser)),
                                     DeviceTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), usersBefore + 1, DeviceTimeout);
            QVERIFY(users->userById(quint8(newUser)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(device.hasRecord(_MenuConfigReadIButton, quint16(newKey)),
                                     DeviceTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), keysBefore + 1, DeviceTimeout);
        }
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
    }

    // "Add via reader" the device does not switch: the button shows what the reader does, and
    // the user is told once. Switching off goes the same way.
    void keyReaderNotSwitched(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimKeys *reader = SimKeys::of(device);
        session.ui()->twMain->setCurrentWidget(session.ui()->tabIButtons);
        auto *button =
            session.ui()->ibuttonsWidget->findChild<QPushButton *>(QStringLiteral("pbAllowAddNew"));
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        const auto notSwitched = [&](bool wanted) {
            session.boxes.seen.clear();
            if (fault == Fault::Refusal)
                device.failNext(_MenuConfigEnableIButtonAdding, SimCommunicator::ErrParameter);
            else
                session.sim.device().faultNextMessageOf(_MenuConfigEnableIButtonAdding,
                                                        linkFaultOf(fault), 0);
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().text.contains(
                         PendingWrites::describe(_MenuConfigEnableIButtonAdding)),
                     qPrintable(shown.first().text));
            QCOMPARE(button->isChecked(), !wanted);
            QCOMPARE(reader->readerOn(), !wanted);
        };
        notSwitched(true);
        QCOMPARE(reader->present(QStringLiteral("00002ABCDEF1")), -1);

        session.boxes.seen.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(reader->readerOn(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(button->isChecked());
        QVERIFY(messages(session.boxes).isEmpty());
        notSwitched(false);
    }

    // Every user number without a user is named by a key: "Add user" adds nobody and says why.
    void newUserWithNoNumberFree()
    {
        Session session(true);
        SimCommunicator &device = session.device();
        QSet<int> held;
        for (const SimUsers::User &user : SimUsers::users())
            held.insert(user.id);
        for (int slot = 0; slot < 64; ++slot)
            device.removeRecord(_MenuConfigReadIButton, quint16(slot));
        int slot = 0;
        for (int id = 0; id < 64; ++id) {
            if (held.contains(id))
                continue;
            device.setRecord(
                _MenuConfigReadIButton, quint16(slot),
                SimKeys::record({slot, QString::number(0xA000 + slot, 16), 2, 2, quint8(id)}));
            ++slot;
        }
        QVERIFY(session.start());
        UserModel *users = session.overmind()->userModel();
        QTRY_COMPARE_WITH_TIMEOUT(session.overmind()->iButtonModel()->rowCount(), slot,
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), SimUsers::users().size(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(users->firstFreeId(), -1);
        session.ui()->twMain->setCurrentWidget(session.ui()->tabUsers);
        auto *add =
            session.ui()->usersWidget->findChild<QPushButton *>(QStringLiteral("pbAddUser"));
        session.boxes.seen.clear();
        device.clearCommands();
        if (add->isEnabled()) {
            QTest::mouseClick(add, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QCOMPARE(messages(session.boxes).size(), 1);
            QCOMPARE(messages(session.boxes).first().text,
                     UsersWidget::tr("A new user cannot be added: every free user number is "
                                     "still named by a key or key fob, or its record could not "
                                     "be read."));
        }
        QVERIFY(!shownWindow<UserAddDialog>());
        QVERIFY(session.settle());
        QVERIFY(device.commandsOf(_MenuConfigWriteUser).isEmpty());
        QCOMPARE(users->rowCount(), SimUsers::users().size());
    }

    // The key touched to the reader takes the table's last slot: the reader stays on at the
    // device, and its button still switches it off; off, it stays off.
    void keyReaderOnAsTheTableFills()
    {
        Session session(true);
        SimCommunicator &device = session.device();
        SimKeys *reader = SimKeys::of(device);
        for (int slot = 0; slot < 63; ++slot)
            device.setRecord(
                _MenuConfigReadIButton, quint16(slot),
                SimKeys::record({slot, QString::number(0xB000 + slot, 16), 2, 2, 0xFF}));
        device.removeRecord(_MenuConfigReadIButton, 63);
        QVERIFY(session.start());
        IButtonModel *keys = session.overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), 63, DeviceTimeout);
        session.ui()->twMain->setCurrentWidget(session.ui()->tabIButtons);
        auto *button =
            session.ui()->ibuttonsWidget->findChild<QPushButton *>(QStringLiteral("pbAllowAddNew"));
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(reader->readerOn(), DeviceTimeout);
        QCOMPARE(reader->present(QStringLiteral("0000C0FFEE01")), 63);
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), 64, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(reader->readerOn());
        QVERIFY(button->isChecked());
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!reader->readerOn(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(!button->isChecked());
        // A full table takes no key: the reader cannot be switched on again.
        QVERIFY(!button->isEnabled());
        QVERIFY(messages(session.boxes).isEmpty());
    }

    // The keys page's delete question is open while the key table changes: an earlier
    // deletion is acknowledged, or a key touched to the reader takes a freed slot above the
    // chosen key, or the chosen key is deleted elsewhere (and its slot taken by a new key).
    // Yes deletes the key the question named and no other; a key gone meanwhile is deleted
    // by nobody, and the user is told so.
    void keyDeletionWhileTheTableChanges(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimKeys *reader = SimKeys::of(device);
        QVERIFY(reader);
        session.ui()->twMain->setCurrentWidget(session.ui()->tabIButtons);
        IButtonsWidget *page = session.ui()->ibuttonsWidget;
        auto *table = page->findChild<QTableView *>(QStringLiteral("tvIButtons"));
        auto *remove = page->findChild<QPushButton *>(QStringLiteral("pbDeleteSelected"));
        auto *allowNew = page->findChild<QPushButton *>(QStringLiteral("pbAllowAddNew"));
        QVERIFY(table && remove && allowNew);
        const QList<SimKeys::Key> &keys = SimKeys::keys();
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), keys.size(), DeviceTimeout);
        const auto select = [table](const QString &name) {
            table->clearSelection();
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (table->model()->index(row, 0).data().toString() == name) {
                    table->selectionModel()->select(table->model()->index(row, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
                    return true;
                }
            return false;
        };
        const auto yes = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        const SimKeys::Key above = keys.at(2);
        const SimKeys::Key chosen = keys.at(6);
        const QString newcomer = QStringLiteral("0000ABCDEF01");
        session.boxes.reply = yes;
        if (fault == Fault::RowAboveGone) {
            // The first deletion is sent; its acknowledgement comes during the next question.
            reader->setAcknowledgeDeletes(false);
            QVERIFY(select(above.idHex));
            QTest::mouseClick(remove, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(SimKeys::DeleteOperation).size(), 1,
                                      DeviceTimeout);
            reader->setAcknowledgeDeletes(true);
        } else if (fault == Fault::RowAboveAdded) {
            // A slot above the chosen key freed, the reader on for new keys.
            QVERIFY(select(above.idHex));
            QTest::mouseClick(remove, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), keys.size() - 1, DeviceTimeout);
        }
        if (fault == Fault::RowAboveAdded || fault == Fault::SlotTaken) {
            QTest::mouseClick(allowNew, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(reader->readerOn(), DeviceTimeout);
        }
        QVERIFY(session.settle());
        device.clearCommands();
        session.boxes.seen.clear();

        const bool gone = fault == Fault::DeletedMeanwhile || fault == Fault::SlotTaken;
        const auto listed = [table](const QString &name) {
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (table->model()->index(row, 0).data().toString() == name)
                    return true;
            return false;
        };
        bool changed = false;
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            const SimKeys::Key &goes = fault == Fault::RowAboveGone ? above : chosen;
            if (fault != Fault::RowAboveAdded) {
                if (fault != Fault::RowAboveGone)
                    device.removeRecord(SimKeys::ReadOperation, quint16(goes.slot));
                device.send(SimCommunicator::message(SimKeys::DeleteOperation, quint16(goes.slot)));
                changed = QTest::qWaitFor([&] { return !listed(goes.idHex); }, DeviceTimeout);
            }
            if (fault == Fault::RowAboveAdded || fault == Fault::SlotTaken) {
                const int slot = reader->present(newcomer);
                changed = slot == (fault == Fault::SlotTaken ? chosen.slot : above.slot) &&
                          QTest::qWaitFor([&] { return listed(newcomer); }, DeviceTimeout);
            }
            device.clearCommands();
            return int(QMessageBox::Yes);
        };
        QVERIFY(select(chosen.idHex));
        QTest::keyClick(page, Qt::Key_Delete);
        QVERIFY(changed);
        QVERIFY(session.settle());
        QCOMPARE(roadQuestions(session.boxes), 1);
        QVERIFY2(session.boxes.seen.first().text.contains(chosen.idHex),
                 qPrintable(session.boxes.seen.first().text));
        const QList<QByteArray> deletions = device.commandsOf(SimKeys::DeleteOperation);
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        if (gone) {
            QVERIFY2(deletions.isEmpty(), qPrintable(deletions.value(0).left(3).toHex()));
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().text.contains(chosen.idHex), qPrintable(shown.first().text));
        } else {
            QCOMPARE(deletions.size(), 1);
            QCOMPARE(int(qFromLittleEndian<quint16>(deletions.first().constData() + 1)),
                     chosen.slot);
            QVERIFY2(shown.isEmpty(), qPrintable(shown.value(0).text));
        }
        for (const SimKeys::Key &key : keys)
            QVERIFY2(key.slot == above.slot || key.slot == chosen.slot ||
                         device.hasRecord(SimKeys::ReadOperation, quint16(key.slot)),
                     qPrintable(key.idHex));
        if (fault == Fault::RowAboveAdded || fault == Fault::SlotTaken)
            QVERIFY(
                device.hasRecord(SimKeys::ReadOperation,
                                 quint16(fault == Fault::SlotTaken ? chosen.slot : above.slot)));
    }

    // A motion detector of the realistic radio whose window asks about energy saving.
    static constexpr quint16 MotionId = 1;
    static constexpr int MotionPartition = 1;

    // A page action that asks: how to set its question off, what an agreed answer sends, and
    // the settings page it concerns, if any.
    struct AskingSurface
    {
        std::function<bool()> ask;
        QList<quint8> sent;
        BaseSettingsWidget *page = nullptr;
        // The page the settings lock greys, where it is not a settings page.
        QWidget *lockedPage = nullptr;
        // Whether the page lists what its question was about, as the device still holds it.
        std::function<bool()> stillListed;
    };

    // The row of the users or keys table whose first column reads the name, chosen alone.
    static bool selectRow(QTableView *table, const QString &name)
    {
        table->clearSelection();
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 0).data().toString() == name) {
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
                return true;
            }
        return false;
    }

    static void showSettingsPage(Session &session, QWidget *page)
    {
        Ui_MainWindow *ui = session.ui();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        for (int row = 0; row < ui->settingsList->count(); ++row)
            if (ui->settingsList->item(row)->data(Qt::UserRole).value<QWidget *>() == page)
                ui->settingsList->setCurrentRow(row);
    }

    static bool clickOnceEnabled(QWidget *scope, const QString &name)
    {
        auto *button = scope ? scope->findChild<QPushButton *>(name) : nullptr;
        if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, DeviceTimeout))
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    AskingSurface askingSurface(Road road, Session &session)
    {
        Ui_MainWindow *ui = session.ui();
        AskingSurface surface;
        BaseSettingsWidget *settingsPage = nullptr;
        switch (road) {
        case Road::ObjectReset:
            settingsPage = ui->objectSettingsWidget;
            break;
        case Road::DateTimeReset:
            settingsPage = ui->dateTimeSettingsWidget;
            break;
        case Road::DeviceReset:
            settingsPage = ui->deviceSettingsWidget;
            break;
        case Road::LedsReset:
            settingsPage = ui->ledsSettingsWidget;
            break;
        case Road::BeeperReset:
            settingsPage = ui->beeperSettingsWidget;
            break;
        case Road::EthernetReset:
            settingsPage = ui->ethernetSettingsWidget;
            break;
        case Road::WirelessReset:
            settingsPage = ui->wirelessSettingsWidget;
            break;
        case Road::KeyReaderReset:
            settingsPage = ui->ibuttonConfigWidget;
            break;
        case Road::GsmReset:
            settingsPage = ui->gsmSettingsWidget;
            break;
        case Road::GroupsReset:
            settingsPage = ui->outputGroupsWidget;
            break;
        default:
            break;
        }
        if (settingsPage) {
            surface.page = settingsPage;
            // The output groups' reset writes empty names.
            surface.sent = {_MenuConfigResetSettings, _MenuConfigWriteOutGroup};
            surface.ask = [&session, settingsPage] {
                showSettingsPage(session, settingsPage);
                return clickOnceEnabled(settingsPage, QStringLiteral("pbReset"));
            };
            return surface;
        }
        switch (road) {
        case Road::DeviceWindowEnergySaving:
            surface.sent = {_MenuConfigWriteSensor, _MenuConfigWritePartition};
            surface.ask = [&session] {
                PartitionWidget *page = session.showPage(MotionPartition);
                const Sensor::SPtr detector =
                    session.overmind()->partitionModel()->sensor(MotionId);
                if (!page || !detector)
                    return false;
                // A window a refused save left open is saved again as the user left it.
                auto *window = shownWindow<SensorSettingsWidget>();
                const bool reopened = !window;
                if (reopened) {
                    page->openSensorSettings(page->sensorModel()->indexOf(detector.get()));
                    window = shownWindow<SensorSettingsWidget>();
                }
                auto *saving =
                    window ? window->findChild<QCheckBox *>("chbEnergySavingMode") : nullptr;
                if (!saving || saving->isChecked() == reopened)
                    return false;
                saving->setChecked(true);
                QTest::mouseClick(window->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
                return true;
            };
            break;
        case Road::PartitionReset:
            surface.sent = {_MenuConfigResetSettings};
            surface.ask = [&session] {
                // The page's enrolment commands sent as it shows are answered before the
                // question: the cable pulled at it then cuts only the road's own command.
                PartitionWidget *page = session.showPage(2);
                return session.settle() && clickOnceEnabled(page, QStringLiteral("pbReset"));
            };
            break;
        case Road::TranslationsReset:
            surface.sent = {_MenuConfigResetTranslations};
            surface.ask = [ui] {
                ui->twMain->setCurrentWidget(ui->tabChannels);
                return clickOnceEnabled(ui->directionsWidget,
                                        QStringLiteral("pbResetTranslations"));
            };
            break;
        case Road::JournalClear:
            surface.sent = {_MenuDataClearJournal};
            surface.ask = [ui] {
                ui->twMain->setCurrentWidget(ui->tabJournal);
                ui->journalWidget->clearJournal();
                return true;
            };
            break;
        case Road::EthernetRestart:
            surface.page = ui->ethernetSettingsWidget;
            surface.sent = {_UsbReboot};
            surface.ask = [&session, ui] {
                showSettingsPage(session, ui->ethernetSettingsWidget);
                auto *name = ui->ethernetSettingsWidget->findChild<QLineEdit *>("leServerName");
                if (!name || !QTest::qWaitFor([name] { return name->isEnabled(); }, DeviceTimeout))
                    return false;
                typeInto(name, name->text() == QLatin1String("restartname")
                                   ? QStringLiteral("othername")
                                   : QStringLiteral("restartname"));
                return clickOnceEnabled(ui->ethernetSettingsWidget, QStringLiteral("pbSave"));
            };
            break;
        case Road::PartitionLeft:
            surface.sent = {_MenuConfigWritePartition};
            surface.ask = [&session] {
                PartitionWidget *page = session.showPage(2);
                auto *name = page ? page->findChild<QLineEdit *>("leName") : nullptr;
                if (!name || !QTest::qWaitFor([name] { return name->isEnabled(); }, DeviceTimeout))
                    return false;
                if (!session.settle())
                    return false;
                typeInto(name, QStringLiteral("LEFTNAME"));
                session.clickTab(session.ui()->tabSettings);
                return true;
            };
            break;
        case Road::UserDeletion:
        case Road::KeyDeletion: {
            const bool keys = road == Road::KeyDeletion;
            QWidget *page = keys ? static_cast<QWidget *>(ui->ibuttonsWidget)
                                 : static_cast<QWidget *>(ui->usersWidget);
            auto *table = page->findChild<QTableView *>(keys ? QStringLiteral("tvIButtons")
                                                             : QStringLiteral("tvUsers"));
            // A key by its identifier, a user (not the one logged in) by his number.
            constexpr int DeletedUser = 6;
            const QString name =
                keys ? SimKeys::keys().at(4).idHex : QString::number(DeletedUser + 1);
            surface.lockedPage = page;
            surface.sent = {keys ? quint8(_MenuConfigDeleteIButton)
                                 : quint8(_MenuConfigDeleteUser)};
            surface.ask = [ui, page, table, keys, name] {
                ui->twMain->setCurrentWidget(keys ? ui->tabIButtons : ui->tabUsers);
                if (!table || !QTest::qWaitFor([table, name] { return selectRow(table, name); },
                                               DeviceTimeout))
                    return false;
                return clickOnceEnabled(page, QStringLiteral("pbDeleteSelected"));
            };
            surface.stillListed = [table, name] {
                for (int row = 0; table && row < table->model()->rowCount(); ++row)
                    if (table->model()->index(row, 0).data().toString() == name)
                        return true;
                return false;
            };
            break;
        }
        case Road::SettingsPageLeft:
            surface.page = ui->objectSettingsWidget;
            surface.sent = {_MenuConfigWriteObject};
            surface.ask = [&session, ui] {
                showSettingsPage(session, ui->objectSettingsWidget);
                auto *name = ui->objectSettingsWidget->findChild<QLineEdit *>("leName");
                if (!name || !QTest::qWaitFor([name] { return name->isEnabled(); }, DeviceTimeout))
                    return false;
                typeInto(name, QStringLiteral("LEFTEDIT"));
                showSettingsPage(session, ui->dateTimeSettingsWidget);
                return true;
            };
            break;
        default:
            break;
        }
        return surface;
    }

    // The command a question agreed to, lost on the link, never reached the device: the user is
    // told once, by its name, as of any write lost. The next one goes through untold.
    void askedCommandLost(Road road)
    {
        Session session(true);
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        SimCommunicator &device = session.device();
        const AskingSurface surface = askingSurface(road, session);
        QVERIFY(surface.ask);
        QVERIFY(session.settle());
        const quint8 operation = surface.sent.first();
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? agreeTo(request)
                                                             : int(QMessageBox::Ok);
        };
        session.sim.device().faultNextMessageOf(operation, SimDevice::LinkFault::FailedWrite, 0);
        QVERIFY(surface.ask());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QTRY_VERIFY2_WITH_TIMEOUT(!toldBesidesDialogs(session.boxes).isEmpty(), qPrintable(seen()),
                                  DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        QVERIFY2(shown.size() == 1, qPrintable(seen()));
        QVERIFY2(shown.first().text.contains(PendingWrites::describe(operation)) &&
                     shown.first().text.endsWith(
                         Protocol::firmwareUpdateErrorString(Protocol::linkLost)),
                 qPrintable(shown.first().text));
        QVERIFY(device.commandsOf(operation).isEmpty());
        QCOMPARE(device.reboots(), 0);
        QVERIFY(session.overmind()->isLoggedIn());

        // The next one reaches the device and is told nothing.
        session.boxes.seen.clear();
        QVERIFY(surface.ask());
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(operation).size(), 1, DeviceTimeout);
        if (operation == _UsbReboot)
            QTRY_COMPARE_WITH_TIMEOUT(device.reboots(), 1, DeviceTimeout);
        else
            QVERIFY(session.settle());
        QVERIFY2(toldBesidesDialogs(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A page action asks, and the cable is pulled and the user logs in again before agreeing.
    // The answer belongs to the session that ended, and the page that asked may be gone: the
    // program goes on, nothing reaches the device logged in now, the user is told once that
    // nothing was sent, and the new session's page shows its record as read. The next
    // question's answer is carried out.
    void pageQuestionAcrossANewLogin(Road road)
    {
        const bool motion = road == Road::DeviceWindowEnergySaving;
        Session session(true,
                        motion || road == Road::PartitionReset || road == Road::PartitionLeft);
        SimCommunicator &device = session.device();
        if (motion) {
            // A partition without take delay makes energy saving ask; the detector saves none.
            QVERIFY(dropTakeDelay(device, MotionPartition));
            constexpr int EnergySavingAt = int(offsetof(s_ExtMemDataSensor, settings) +
                                               offsetof(s_SensorSettings, privateSettings));
            QByteArray record = device.record(_MenuConfigReadSensor, MotionId);
            QVERIFY(record.size() > EnergySavingAt);
            record[EnergySavingAt] = 0;
            device.setRecord(_MenuConfigReadSensor, MotionId, SimCommunicator::sealBlock(record));
        }
        QVERIFY(session.start());
        session.window()->resize(1280, 900);
        const AskingSurface surface = askingSurface(road, session);
        QVERIFY(surface.ask);
        QVERIFY(session.settle());
        bool again = false;
        session.boxes.seen.clear();
        session.boxes.reply = newLoginAtFirstQuestion(session, again);
        QVERIFY(surface.ask());
        QTRY_VERIFY_WITH_TIMEOUT(again, DeviceTimeout);
        QVERIFY(session.settle());
        const QStringList asked = roadBoxes(session.boxes);
        QVERIFY2(roadQuestions(session.boxes) == 1, qPrintable(asked.join(QLatin1Char('\n'))));
        const QList<ModalAnswerer::Request> shown = toldBesidesDialogs(session.boxes);
        QVERIFY2(shown.size() == 1, qPrintable(asked.join(QLatin1Char('\n'))));
        QCOMPARE(shown.first().text, linkLostWhileAsking());
        for (const quint8 operation : surface.sent)
            QVERIFY2(device.commandsOf(operation).isEmpty(),
                     qPrintable(QString::number(operation, 16)));
        QCOMPARE(session.blockWrites(), 0);
        QCOMPARE(device.reboots(), 0);
        if (surface.page)
            QVERIFY(!surface.page->hasChanges());
        // The tab the bar names is the one shown.
        QCOMPARE(session.ui()->twMain->tabBar()->currentIndex(),
                 session.ui()->twMain->currentIndex());

        // The next question's answer is carried out.
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? agreeTo(request)
                                                             : int(QMessageBox::Ok);
        };
        QVERIFY(surface.ask());
        const auto sent = [&device, &surface] {
            for (const quint8 operation : surface.sent)
                if (!device.commandsOf(operation).isEmpty())
                    return true;
            return false;
        };
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QTRY_VERIFY2_WITH_TIMEOUT(sent(), qPrintable(seen()), DeviceTimeout);
        QVERIFY2(roadQuestions(session.boxes) == 1, qPrintable(seen()));
        QVERIFY2(toldBesidesDialogs(session.boxes).isEmpty(),
                 qPrintable(toldBesidesDialogs(session.boxes).value(0).text));
    }

    // The take delay stays below the work interval: the device refuses the program's raise at
    // login. The detector saves no energy, its partition takes no delay, and switching it on
    // asks to raise the delay, into the object's record.
    static bool takeDelayLeftShort(SimCommunicator &device)
    {
        if (!dropTakeDelay(device, MotionPartition))
            return false;
        constexpr int EnergySavingAt = int(offsetof(s_ExtMemDataSensor, settings) +
                                           offsetof(s_SensorSettings, privateSettings));
        QByteArray record = device.record(_MenuConfigReadSensor, MotionId);
        if (record.size() <= EnergySavingAt)
            return false;
        record[EnergySavingAt] = 0;
        device.setRecord(_MenuConfigReadSensor, MotionId, SimCommunicator::sealBlock(record));
        SimRadioConfiguration::setObjectTakeDelay(device,
                                                  SimRadioConfiguration::WorkIntervalSeconds / 2);
        device.failNext(_MenuConfigWriteObject, SimCommunicator::ErrParameter);
        return true;
    }

    // The keypad that arms a partition, which locks the settings.
    static constexpr int ArmedByKeypad = 2;
    // Starts a session whose device has the executive devices' slot, where an armed partition
    // locks the settings; they are open once the partitions' states are in.
    static bool startLockable(Session &session)
    {
        SimRadioConfiguration::installExecutiveDevicesOpen(session.device());
        return session.start() &&
               QTest::qWaitFor([&session] { return session.overmind()->isSettingsUnlocked(); },
                               DeviceTimeout);
    }

    // A settings page's "Reset to default", or a user's or key's deletion, asks; while the
    // question is open a keypad arms a partition and the program locks the settings. Yes
    // changes nothing: the user is told once why, and the page lists what the device holds.
    // Locked before, a question whose Yes the lock refuses is not asked, and told the same.
    // Once the keypad disarms, the same road resets or deletes.
    void settingsQuestionAfterTheLock(Road road, bool lockedBefore = false)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        if (road == Road::DeviceWindowEnergySaving)
            QVERIFY(takeDelayLeftShort(device));
        QVERIFY(startLockable(session));
        session.window()->resize(1280, 900);
        const AskingSurface surface = askingSurface(road, session);
        QVERIFY(surface.ask);
        QVERIFY(session.settle());
        const auto locked = [&session] { return !session.overmind()->isSettingsUnlocked(); };
        if (lockedBefore) {
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
            QTRY_VERIFY_WITH_TIMEOUT(locked(), DeviceTimeout);
            QVERIFY(session.settle());
            device.clearCommands();
        }
        bool arm = !lockedBefore;
        bool lockedAtAnswer = lockedBefore;
        session.boxes.seen.clear();
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            if (arm) {
                SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
                lockedAtAnswer = QTest::qWaitFor(locked, DeviceTimeout);
            }
            device.clearCommands();
            return int(QMessageBox::Yes);
        };
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QVERIFY(surface.ask());
        QVERIFY(session.settle());
        QVERIFY(lockedAtAnswer);
        if (lockedBefore)
            QCOMPARE(roadQuestions(session.boxes), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(messages(session.boxes).size() == 1, qPrintable(seen()),
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        for (const quint8 operation : surface.sent)
            QVERIFY2(device.commandsOf(operation).isEmpty(),
                     qPrintable(QString::number(operation, 16)));
        QVERIFY(!session.ui()->swSettings->isEnabled());
        if (surface.lockedPage)
            QVERIFY(!surface.lockedPage->isEnabled());
        if (surface.stillListed)
            QTRY_VERIFY_WITH_TIMEOUT(surface.stillListed(), DeviceTimeout);

        // The keypad disarms: the same road resets, and tells nothing.
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        QTRY_VERIFY_WITH_TIMEOUT(!locked(), DeviceTimeout);
        arm = false;
        session.boxes.seen.clear();
        QVERIFY(surface.ask());
        const auto sent = [&device, &surface] {
            for (const quint8 operation : surface.sent)
                if (!device.commandsOf(operation).isEmpty())
                    return true;
            return false;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(sent(), qPrintable(seen()), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // A settings page's edit, and the page the user leaves it for.
    struct LeftEdit
    {
        BaseSettingsWidget *page = nullptr;
        quint8 write = 0;
        // Makes the edit once the page is loaded; the edit as the page shows it.
        std::function<QString()> edit;
        std::function<QString()> shown;
    };

    static LeftEdit leftEdit(Road road, Session &session)
    {
        Ui_MainWindow *ui = session.ui();
        LeftEdit left;
        if (road == Road::DevicePageLeft) {
            left.page = ui->deviceSettingsWidget;
            left.write = _MenuConfigWriteDevice;
            auto *box = left.page->findChild<QCheckBox *>("cbRepeatTakeEvents");
            left.shown = [box] { return QString::number(int(box->isChecked())); };
            left.edit = [box, left] {
                box->setChecked(!box->isChecked());
                return left.shown();
            };
        } else if (road == Road::GsmPageLeft) {
            left.page = ui->gsmSettingsWidget;
            left.write = _MenuConfigWriteGSM;
            auto *threshold = left.page->findChild<QSpinBox *>("sbBalanceNotificationThreshold");
            left.shown = [threshold] { return QString::number(threshold->value()); };
            left.edit = [threshold, left] {
                threshold->setValue(threshold->value() == 321 ? 322 : 321);
                return left.shown();
            };
        } else {
            left.page = ui->objectSettingsWidget;
            left.write = _MenuConfigWriteObject;
            auto *name = left.page->findChild<QLineEdit *>("leName");
            left.shown = [name] { return name->text(); };
            left.edit = [name, left] {
                typeInto(name, QStringLiteral("LOCKEDEDIT"));
                return left.shown();
            };
        }
        return left;
    }

    // An edited settings page is left with Yes to "save changes?" once a keypad has armed a
    // partition and the program has locked the settings, before the question or while it is
    // open. Nothing is written, the user is told once why, and the page keeps and counts the
    // edit. Once the keypad disarms, Save writes it.
    void settingsPageLeftAfterTheLock(Road road, bool lockedAtQuestion)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(startLockable(session));
        session.window()->resize(1280, 900);
        const LeftEdit left = leftEdit(road, session);
        QWidget *next = road == Road::SettingsPageLeft
                            ? static_cast<QWidget *>(session.ui()->dateTimeSettingsWidget)
                            : static_cast<QWidget *>(session.ui()->objectSettingsWidget);
        showSettingsPage(session, left.page);
        auto *save = left.page->findChild<QPushButton *>("pbSave");
        QVERIFY(save);
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        const QString edited = left.edit();
        QVERIFY(left.page->hasChanges());
        const auto locked = [&session] { return !session.overmind()->isSettingsUnlocked(); };
        const auto lock = [&] {
            SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
            return QTest::qWaitFor(locked, DeviceTimeout) && session.settle();
        };
        if (!lockedAtQuestion)
            QVERIFY(lock());
        bool lockedAtAnswer = !lockedAtQuestion;
        session.boxes.seen.clear();
        session.boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            if (lockedAtQuestion)
                lockedAtAnswer = lock();
            device.clearCommands();
            return int(QMessageBox::Yes);
        };
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        device.clearCommands();
        showSettingsPage(session, next);
        QVERIFY(session.settle());
        QVERIFY(lockedAtAnswer);
        QVERIFY2(roadQuestions(session.boxes) == 1, qPrintable(seen()));
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        QCOMPARE(session.blockWrites(), 0);
        QVERIFY(left.page->hasChanges());
        QCOMPARE(left.shown(), edited);
        QTRY_COMPARE(session.ui()->swSettings->currentWidget(), left.page);

        // The keypad disarms: Save on the page writes the edit, and tells nothing.
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        QTRY_VERIFY_WITH_TIMEOUT(!locked(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(left.page->hasChanges());
        QCOMPARE(left.shown(), edited);
        session.boxes.seen.clear();
        device.clearCommands();
        showSettingsPage(session, left.page);
        QVERIFY(clickOnceEnabled(left.page, QStringLiteral("pbSave")));
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(left.write).size(), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
        QVERIFY(!left.page->hasChanges());
        QCOMPARE(left.shown(), edited);
    }

    // The GSM page holds an APN or a PIN it cannot save: leaving is refused, the warning
    // naming that field. A keypad then arms a partition and the program locks the settings;
    // leaving asks, and Yes writes nothing: the user is told once of the lock, and the page
    // stays shown with its edit.
    void unsavableEditThenLocked(Road road)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(startLockable(session));
        session.window()->resize(1280, 900);
        Ui_MainWindow *ui = session.ui();
        BaseSettingsWidget *page = ui->gsmSettingsWidget;
        showSettingsPage(session, page);
        auto *save = page->findChild<QPushButton *>("pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        const bool pin = road == Road::GsmPinPageLeft;
        auto *apn = page->findChild<QLineEdit *>(pin ? "leSim1PIN" : "leSim1APN");
        QVERIFY(apn);
        const QString refused = pin ? QStringLiteral("12") : QStringLiteral("internet.");
        typeInto(apn, refused);
        QVERIFY(page->hasChanges());
        QVERIFY(!save->isEnabled());
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        session.boxes.seen.clear();
        showSettingsPage(session, ui->objectSettingsWidget);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).size() == 1 && roadQuestions(session.boxes) == 0,
                 qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text,
                 pin ? GSMSettingsWidget::tr("Invalid settings, please enter a PIN of 4 to 8 "
                                             "digits for SIM card %1")
                           .arg(1)
                     : GSMSettingsWidget::tr("Invalid settings, please enter the correct APN"));
        QTRY_COMPARE(ui->swSettings->currentWidget(), static_cast<QWidget *>(page));

        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return int(request.kind == QLatin1String("question") ? QMessageBox::Yes
                                                                 : QMessageBox::Ok);
        };
        device.clearCommands();
        showSettingsPage(session, ui->objectSettingsWidget);
        QVERIFY(session.settle());
        QVERIFY2(roadQuestions(session.boxes) == 1, qPrintable(seen()));
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        QCOMPARE(session.blockWrites(), 0);
        QVERIFY(page->hasChanges());
        QCOMPARE(apn->text(), refused);
        QTRY_COMPARE(ui->swSettings->currentWidget(), static_cast<QWidget *>(page));
    }

    // A user's or key's window is open, edited (an edit of one listed, or a new one) when a
    // keypad arms a partition and the program locks the settings: the window greys with its
    // page, and its Ok taken past the grey sends nothing; the user is told once why, and the
    // lists show what the device holds. Once the keypad disarms, the window's Ok writes.
    void windowOkAfterTheLock(Road road)
    {
        Session session(true, true);
        SimCommunicator &device = session.device();
        QVERIFY(startLockable(session));
        Ui_MainWindow *ui = session.ui();
        UserModel *users = session.overmind()->userModel();
        IButtonModel *keys = session.overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(users->rowCount(), SimUsers::users().size(), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), DeviceTimeout);
        const bool userWindow = road == Road::UserDialogSave || road == Road::NewUser;
        const bool adding = road == Road::NewUser || road == Road::NewKey;
        QWidget *page = userWindow ? static_cast<QWidget *>(ui->usersWidget)
                                   : static_cast<QWidget *>(ui->ibuttonsWidget);
        ui->twMain->setCurrentWidget(userWindow ? ui->tabUsers : ui->tabIButtons);
        const quint8 write =
            userWindow ? quint8(_MenuConfigWriteUser) : quint8(_MenuConfigWriteIButton);
        const quint8 read =
            userWindow ? quint8(_MenuConfigReadUser) : quint8(_MenuConfigReadIButton);
        const quint16 id = quint16(road == Road::NewUser  ? users->firstFreeId()
                                   : road == Road::NewKey ? keys->firstFreeIndex()
                                   : userWindow           ? SimUsers::users().at(2).id
                                                          : SimKeys::keys().at(2).slot);
        const auto keyById = [keys, id]() -> IButtonSettings * {
            for (int row = 0; row < keys->rowCount(); ++row)
                if (keys->keyAt(quint8(row))->id() == id)
                    return keys->keyAt(quint8(row));
            return nullptr;
        };
        // What the lists show of the user or key: his name, its access law; empty if unlisted.
        const auto shown = [users, keyById, userWindow, id]() -> QString {
            if (userWindow) {
                const UserSettings *user = users->userById(quint8(id));
                return user ? user->jsonKey() : QString();
            }
            const IButtonSettings *key = keyById();
            return key ? QString::number(key->accessLaw()) : QString();
        };
        QWidget *window = nullptr;
        const auto okButton = [&window] {
            return window ? window->findChild<QPushButton *>(QStringLiteral("pbOk")) : nullptr;
        };
        // Opens the window and makes its change; a key's window from its row, by a double
        // click.
        const auto open = [&]() -> bool {
            window = nullptr;
            if (adding) {
                QTest::mouseClick(page->findChild<QPushButton *>(road == Road::NewUser
                                                                     ? QStringLiteral("pbAddUser")
                                                                     : QStringLiteral("pbAddNew")),
                                  Qt::LeftButton);
            } else if (userWindow) {
                auto *table = page->findChild<QTableView *>(QStringLiteral("tvUsers"));
                if (!selectRow(table, QString::number(id + 1)))
                    return false;
                table->setCurrentIndex(table->selectionModel()->selectedRows().value(0));
                ui->usersWidget->openUserAddDialog();
            } else {
                auto *table = page->findChild<QTableView *>(QStringLiteral("tvIButtons"));
                const IButtonSettings *key = keyById();
                if (!key || !selectRow(table, key->idHex()))
                    return false;
                const QRect cell =
                    table->visualRect(table->selectionModel()->selectedRows().value(0));
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            }
            if (!QTest::qWaitFor(
                    [&] {
                        window = userWindow
                                     ? static_cast<QWidget *>(shownWindow<UserAddDialog>())
                                     : static_cast<QWidget *>(shownWindow<IButtonAddDialog>());
                        return window != nullptr;
                    },
                    DeviceTimeout))
                return false;
            if (road == Road::UserDialogSave) {
                typeInto(window->findChild<QLineEdit *>(QStringLiteral("leUsername")),
                         QStringLiteral("Locked Name"));
            } else if (road == Road::NewKey) {
                auto *line = window->findChild<QLineEdit *>(QStringLiteral("leKeyID"));
                line->setFocus();
                QTest::keyClicks(line, QStringLiteral("ABCDEF"));
            } else if (road == Road::KeyWindowSave) {
                auto *law = window->findChild<QComboBox *>(QStringLiteral("cbAccess"));
                law->setFocus();
                law->setCurrentIndex((law->currentIndex() + 1) % law->count());
            }
            return okButton() && okButton()->isEnabled();
        };
        QVERIFY(session.settle());
        const QByteArray held = device.record(read, id);
        const QString shownBefore = shown();
        QCOMPARE(shownBefore.isEmpty(), adding);
        const int usersBefore = users->rowCount();
        const int keysBefore = keys->rowCount();
        QVERIFY(open());
        const QPointer<QWidget> opened(window);
        session.boxes.seen.clear();
        device.clearCommands();
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, true);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(!page->isEnabled());
        QVERIFY(opened && opened->isVisible());
        QVERIFY(!okButton()->isEnabled());
        // Taken past the grey: the write is the gate's to hold.
        emit okButton()->clicked();
        const auto seen = [&session] { return roadBoxes(session.boxes).join(QLatin1Char('\n')); };
        QTRY_VERIFY2_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), qPrintable(seen()),
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).size() == 1, qPrintable(seen()));
        QCOMPARE(messages(session.boxes).first().text, WriteGate::settingsRefusal());
        QVERIFY(device.commandsOf(write).isEmpty());
        QCOMPARE(device.record(read, id).toHex(), held.toHex());
        QTRY_COMPARE_WITH_TIMEOUT(shown(), shownBefore, DeviceTimeout);
        QCOMPARE(users->rowCount(), usersBefore);
        QCOMPARE(keys->rowCount(), keysBefore);

        // The keypad disarms: the window's Ok writes, and tells nothing.
        SimPartitions::of(device)->armFromKeypad(ArmedByKeypad, false);
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsUnlocked(), DeviceTimeout);
        QVERIFY(session.settle());
        session.boxes.seen.clear();
        if (opened && opened->isVisible())
            opened->close();
        QTRY_VERIFY_WITH_TIMEOUT(!opened || !opened->isVisible(), DeviceTimeout);
        QVERIFY(open());
        QTest::mouseClick(okButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(write).size(), 1, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(device.record(read, id) != held, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(shown() != shownBefore);
        QVERIFY2(messages(session.boxes).isEmpty(), qPrintable(seen()));
    }

    // The device object of the session before, kept by something that outlived it, writes
    // after the cable was pulled, or after a new login read the device anew: its copy of the
    // record is not the device's, so nothing is sent, and the user is told the true reason;
    // the object the program lists writes.
    void oldSessionDeviceSave(bool loginAgain)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const Sensor::SPtr old = session.overmind()->partitionModel()->sensor(DoorId);
        QVERIFY(old);
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
        if (loginAgain) {
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
            QVERIFY(session.settle());
        }
        const QByteArray before = device.record(_MenuConfigReadSensor, DoorId);
        const auto rename = [](Sensor &door, const QString &name) {
            Sensor::SensorProperty *row =
                Sensor::findProperty(door.propertyTree(), QStringLiteral("name"));
            if (!row || !row->setter)
                return false;
            row->setter(name);
            return true;
        };
        device.clearCommands();
        session.boxes.seen.clear();
        QVERIFY(rename(*old, QStringLiteral("Stale")));
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty() ||
                                     device.record(_MenuConfigReadSensor, DoorId) != before,
                                 DeviceTimeout);
        if (loginAgain)
            QVERIFY(session.settle());
        QCOMPARE(device.record(_MenuConfigReadSensor, DoorId), before);
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        const QString why =
            loginAgain
                ? QCoreApplication::translate("WriteGate",
                                              "The radio device %1 was read anew from the "
                                              "communicator after this change began. Nothing "
                                              "was sent to the device.")
                      .arg(DoorId + 1)
                : QCoreApplication::translate("WriteGate", "The link to the communicator is "
                                                           "lost. Nothing was sent to the device.");
        QVERIFY2(shown.first().text.contains(why), qPrintable(shown.first().text));
        QVERIFY(session.payloadsOf(_MenuConfigWriteSensor, DoorId).isEmpty());
        QCOMPARE(device.record(_MenuConfigReadSensor, DoorId), before);
        if (!loginAgain) {
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
            QVERIFY(session.settle());
        }
        const Sensor::SPtr listed = session.overmind()->partitionModel()->sensor(DoorId);
        QVERIFY(listed && listed != old);

        session.boxes.seen.clear();
        QVERIFY(rename(*listed, QStringLiteral("Written")));
        QTRY_VERIFY_WITH_TIMEOUT(
            device.record(_MenuConfigReadSensor, DoorId).contains(QByteArray("Written")),
            DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY2(messages(session.boxes).isEmpty(),
                 qPrintable(messages(session.boxes).value(0).text));
    }

    // A device unplugged and plugged while a file is viewed changes nothing of the file: its
    // title, tabs and saves stay, no banner asks for a device; plugged again, the login works.
    void fileViewUnplugged()
    {
        Session session(true);
        QVERIFY(session.start());
        Overmind *overmind = session.overmind();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "dialog")
                return 0; // in this window
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        overmind->viewConfigFile({session.file});
        QTRY_VERIFY_WITH_TIMEOUT(overmind->isViewingMode(), DeviceTimeout);
        QTabWidget *tabs = session.ui()->twMain;
        const auto enabledTabs = [tabs] {
            QList<bool> enabled;
            for (int index = 0; index < tabs->count(); ++index)
                enabled << tabs->isTabEnabled(index);
            return enabled;
        };
        const QList<bool> viewedTabs = enabledTabs();
        const QString title = session.window()->windowTitle();
        auto *hint = session.window()->findChild<QLabel *>("lblNoDeviceHint");
        QVERIFY(hint);
        session.boxes.seen.clear();
        for (bool plugged : {false, true}) {
            if (plugged)
                session.sim.plug();
            else
                session.sim.unplug();
            QTRY_COMPARE_WITH_TIMEOUT(session.ui()->actionConnect->isEnabled(), plugged,
                                      DeviceTimeout);
            QCoreApplication::processEvents();
            QVERIFY(overmind->isViewingMode());
            QVERIFY(tabs->isEnabled());
            QCOMPARE(enabledTabs(), viewedTabs);
            QCOMPARE(session.window()->windowTitle(), title);
            QVERIFY(!hint->isVisible());
            QVERIFY(!overmind->loginWidget()->isVisible());
            QCOMPARE(session.boxes.seen.size(), 0);
            // The file still takes an edit.
            const QString text = plugged ? QStringLiteral("Plugged") : QStringLiteral("Unplugged");
            objectName(session)->setText(text);
            QTest::mouseClick(
                session.ui()->objectSettingsWidget->findChild<QPushButton *>("pbSave"),
                Qt::LeftButton);
            QVERIFY(QJsonDocument(settingsIn(session.file)).toJson().contains(text.toUtf8()));
        }

        // The next road works: the login leaves the file for the device.
        session.ui()->actionConnect->trigger();
        QVERIFY(session.logInAndLoad());
        QVERIFY(!overmind->isViewingMode());
        QVERIFY(session.settle());
        QCOMPARE(session.blockWrites(), 0);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The device sends its object block with another name of its own, as after a change made at
    // the device; returns once the transport has read all of it.
    static void sendRenamedObject(Session &session, const QByteArray &name)
    {
        SimCommunicator &device = session.device();
        QByteArray record = device.record(_MenuConfigReadObject, 0);
        QVERIFY(record.size() > 68);
        record.replace(0, 64, name.leftJustified(64, '\0'));
        qToLittleEndian(crc32Stm(reinterpret_cast<const quint8 *>(record.constData()), 64),
                        reinterpret_cast<uchar *>(record.data()) + 64);
        record = SimCommunicator::sealBlock(record);
        device.setRecord(_MenuConfigReadObject, 0, record);
        const QByteArray message = SimCommunicator::message(_MenuConfigReadObject, 0, record);
        // Framed with its CRC-16 into reports of at most 60 bytes.
        const int reports = (message.size() + 2 + 59) / 60;
        const int before = session.sim.bus().reportsToHost();
        device.send(message);
        QTRY_VERIFY_WITH_TIMEOUT(session.sim.bus().reportsToHost() >= before + reports,
                                 DeviceTimeout);
        QCoreApplication::processEvents();
    }

    // The device's object block renamed and its first partition armed, both sent unasked.
    static void sendOwnRecords(Session &session)
    {
        SimCommunicator &device = session.device();
        const QByteArray status = device.record(_MenuDataReadPartitionStatus, 1);
        SimPartitions::of(device)->pushStatus(1, 16, 16);
        device.setRecord(_MenuDataReadPartitionStatus, 1, status);
        // Sent after the state: its arrival is the state's as well.
        sendRenamedObject(session, "DEVICE-NEW");
    }

    // Viewing a file, a login ends the viewing only once the device lets the user in: a refused,
    // denied, unanswered or abandoned login leaves the file viewed, its tabs as they were, its
    // saves in the file and its link closed, so nothing the device sends later reaches the file;
    // a granted one closes the file's windows before the device's pages show, and none of them
    // writes into the device.
    void loginFromFile(Fault fault)
    {
        if (fault == Fault::SilentAfterGrant)
            return silentAfterGrant(true);
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        Overmind *overmind = session.overmind();
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "dialog")
                return 0; // in this window
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        overmind->viewConfigFile({session.file});
        QTRY_VERIFY_WITH_TIMEOUT(overmind->isViewingMode(), DeviceTimeout);
        const QStringList viewedTabs = tabsOf(session);
        QPointer<QWidget> outputWindow;
        QPointer<QWidget> userDialog;
        QList<bool> openAtDevicePages;
        QObject watch;
        if (fault == Fault::WindowsOpen) {
            outputWindow = openOutputWindow(session);
            QVERIFY(outputWindow);
            session.ui()->twMain->setCurrentWidget(session.ui()->tabUsers);
            auto *table = session.ui()->usersWidget->findChild<QTableView *>();
            table->setCurrentIndex(table->model()->index(1, 0));
            session.ui()->usersWidget->openUserAddDialog();
            userDialog = shownWindow<UserAddDialog>();
            QVERIFY(userDialog);
            QObject::connect(overmind, &Overmind::endInitSettings, &watch, [&] {
                openAtDevicePages << ((outputWindow && outputWindow->isVisible()) ||
                                      (userDialog && userDialog->isVisible()));
            });
        }
        const int savedLimit = Intervals::loginAnswerLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { Intervals::loginAnswerLimitMs = savedLimit; });
        if (fault == Fault::AccessDenied)
            device.setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0, 0);
        if (fault == Fault::Silence || fault == Fault::DialogClosed || fault == Fault::Unplug ||
            fault == Fault::SentMeanwhile) {
            Intervals::loginAnswerLimitMs = fault == Fault::Silence ? 1000 : DeviceTimeout;
            device.script(_UsbLogin, {});
        }
        QLineEdit *name = nullptr;
        QString deviceName;
        if (fault == Fault::BadChecksum || fault == Fault::UnsavedEdit) {
            name = objectName(session);
            deviceName = name->text();
        }
        if (fault == Fault::BadChecksum) {
            // The file's own name saved, and the device's object block comes damaged.
            name->setText(QStringLiteral("FILE-ONLY"));
            QTest::mouseClick(
                session.ui()->objectSettingsWidget->findChild<QPushButton *>("pbSave"),
                Qt::LeftButton);
            QVERIFY(QJsonDocument(settingsIn(session.file)).toJson().contains("FILE-ONLY"));
            QByteArray damaged = device.record(_MenuConfigReadObject, 0);
            damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x5A);
            device.setRecord(_MenuConfigReadObject, 0, damaged);
        }
        if (fault == Fault::UnsavedEdit)
            typeInto(name, QStringLiteral("PENDING"));
        // What the viewed file shows before the device sends of itself during the attempt.
        Partition *viewedPartition = nullptr;
        QString viewedName;
        QString viewedState;
        if (fault == Fault::SentMeanwhile || fault == Fault::SentInReminder) {
            viewedName = objectName(session)->text();
            viewedPartition = overmind->partitionModel()->partition(1);
            QVERIFY(viewedPartition);
            viewedState = viewedPartition->stateText();
        }
        if (fault == Fault::SentInReminder)
            session.boxes.reply = [&session](const ModalAnswerer::Request &request) {
                if (request.kind == "information")
                    sendOwnRecords(session);
                return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
            };
        session.boxes.seen.clear();
        device.clearCommands();
        session.ui()->actionConnect->trigger();
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = overmind->loginWidget();
        QSignalSpy ready(overmind, &Overmind::ready);
        if (fault == Fault::ReminderAsked || fault == Fault::SentInReminder)
            QTest::mouseClick(dialog->findChild<QPushButton *>("pbForgotPassword"), Qt::LeftButton);
        else
            session.enterCredentials(SimulatedSetup::Login,
                                     fault == Fault::Refusal ? QStringLiteral("wrong")
                                                             : QString(SimulatedSetup::Password));
        switch (fault) {
        case Fault::Refusal:
            QTRY_COMPARE_WITH_TIMEOUT(
                dialog->findChild<QLineEdit *>("lePassword")->placeholderText(),
                QCoreApplication::translate("LoginWidget", "Wrong password"), DeviceTimeout);
            break;
        case Fault::AccessDenied:
        case Fault::Silence:
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            break;
        case Fault::DialogClosed:
        case Fault::SentMeanwhile:
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_UsbLogin).size(), 1, DeviceTimeout);
            if (fault == Fault::SentMeanwhile) {
                sendOwnRecords(session);
                if (QTest::currentTestFailed())
                    return;
            }
            QVERIFY(dialog->close());
            break;
        case Fault::ReminderAsked:
        case Fault::SentInReminder:
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(session.boxes.count("information"), 1);
            QVERIFY(dialog->close());
            break;
        case Fault::Unplug:
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_UsbLogin).size(), 1, DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!session.ui()->actionConnect->isEnabled(), DeviceTimeout);
            break;
        default: {
            QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, DeviceTimeout);
            // The file's windows went before the device's pages came.
            if (fault == Fault::WindowsOpen)
                QCOMPARE(openAtDevicePages, QList<bool>{false});
            QTRY_VERIFY_WITH_TIMEOUT(!outputWindow && !userDialog, DeviceTimeout);
            QVERIFY(!overmind->isViewingMode());
            QVERIFY(tabsOf(session) != viewedTabs);
            QTRY_VERIFY_WITH_TIMEOUT(overmind->isSettingsLoaded(), DeviceTimeout);
            if (fault == Fault::BadChecksum)
                QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(device.commandsOf(_MenuConfigWriteOutput).size(), 0);
            QCOMPARE(device.commandsOf(_MenuConfigWriteUser).size(), 0);
            QCOMPARE(session.blockWrites(), 0);
            if (fault == Fault::BadChecksum) {
                // Said not to be the device's, and not the file's either.
                QVERIFY(messages(session.boxes)
                            .first()
                            .text.contains(Protocol::blockSubject(_MenuConfigReadObject, 0)));
                QVERIFY(objectName(session)->text() != QStringLiteral("FILE-ONLY"));
                return;
            }
            QCOMPARE(messages(session.boxes).size(), 0);
            if (fault == Fault::UnsavedEdit) {
                // Asked before the login; the answer kept the edit in the file, and the device's
                // page starts from the device's record.
                QCOMPARE(session.boxes.seen.size(), 1);
                QCOMPARE(session.boxes.seen.first().kind, QStringLiteral("question"));
                QVERIFY(QJsonDocument(settingsIn(session.file)).toJson().contains("PENDING"));
                QCOMPARE(objectName(session)->text(), deviceName);
                QVERIFY(!session.ui()->objectSettingsWidget->hasChanges());
                session.ui()->settingsList->setCurrentRow(1);
                QVERIFY(session.settle());
                QCOMPARE(session.boxes.seen.size(), 1);
                QCOMPARE(session.blockWrites(), 0);
            }
            return;
        }
        }
        // Still the file, its tabs and its saves; the link opened for the attempt is closed.
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QTRY_VERIFY_WITH_TIMEOUT(session.ui()->actionConnect->isEnabled(), DeviceTimeout);
            QVERIFY(!dialog->isVisible());
        }
        // Nor what it sent during the attempt.
        if (viewedPartition) {
            QCOMPARE(objectName(session)->text(), viewedName);
            QCOMPARE(viewedPartition->stateText(), viewedState);
        }
        // What the device sends of itself afterwards is not the file's.
        const QString fileName = objectName(session)->text();
        sendRenamedObject(session, "DEVICE-NEW");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(objectName(session)->text(), fileName);
        QVERIFY(!overmind->hidInterface()->isActive());
        QVERIFY(overmind->isViewingMode());
        QCOMPARE(overmind->configDocument().path(), session.file);
        QCOMPARE(tabsOf(session), viewedTabs);
        QVERIFY(session.ui()->twMain->isEnabled());
        QVERIFY(session.ui()->twMain->isTabEnabled(
            session.ui()->twMain->indexOf(session.ui()->tabSettings)));
        QCOMPARE(ready.count(), 0);
        // A loaded machine may take longer than the short limit the silent login was given.
        Intervals::loginAnswerLimitMs = savedLimit;
        device.unscript(_UsbLogin);
        device.setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0, 3);
        session.boxes.seen.clear();
        device.clearCommands();
        QWidget *page = session.ui()->objectSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        page->findChild<QLineEdit *>("leName")->setText(QStringLiteral("Kept in the file"));
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QVERIFY(!overmind->hidInterface()->isActive());
        QCOMPARE(session.blockWrites(), 0);
        QFile viewed(session.file);
        QVERIFY(viewed.open(QIODevice::ReadOnly));
        const QByteArray kept = viewed.readAll();
        QVERIFY(kept.contains("Kept in the file"));
        QVERIFY(!kept.contains("DEVICE-NEW"));
        QCOMPARE(messages(session.boxes).size(), 0);

        // The next road works: the right login leaves the file for the device.
        if (!dialog->isVisible()) {
            session.ui()->actionConnect->trigger();
            QVERIFY(session.waitForLoginDialog());
        }
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, DeviceTimeout);
        QVERIFY(!overmind->isViewingMode());
        QVERIFY(tabsOf(session) != viewedTabs);
        QVERIFY(session.settle());
        QCOMPARE(session.blockWrites(), 0);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // The window of deletion by number goes with the device, and opened again after the next
    // login it deletes.
    void deleteByNumberUnplugged()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        QPointer<DeleteById> window = new DeleteById;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!window, DeviceTimeout);
        QCOMPARE(messages(session.boxes).size(), 0);

        // The next road works.
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        PartitionModel *model = session.overmind()->partitionModel();
        QVERIFY(model->sensor(DoorId));
        device.clearCommands();
        window = new DeleteById;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->findChild<QSpinBox *>("sbNum")->setValue(DoorId + 1);
        QTest::mouseClick(window->findChild<QPushButton *>("pbRemove"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(DoorId), DeviceTimeout);
        QCOMPARE(session.payloadsOf(_MenuConfigDeleteSensor, DoorId).size(), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
        QVERIFY(window->close());
    }

    // A range over an open and an armed partition: nothing is deleted, and the one message
    // says why and that nothing was sent. Disarmed, the same range is deleted whole.
    void deleteByNumberOverAnArmedPartition()
    {
        constexpr int Armed = 2; // holds the fourth device; the first three are in partition 1
        constexpr int Last = 4;
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        PartitionModel *model = session.overmind()->partitionModel();
        Partition *armed = model->partition(Armed);
        QCOMPARE(model->sensor(Last - 1)->partition(), Armed);
        session.overmind()->protocol()->lockPartition(Armed);
        QTRY_VERIFY_WITH_TIMEOUT(!armed->isConfigurable(), DeviceTimeout);
        QPointer<DeleteById> window = new DeleteById;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->findChild<QSpinBox *>("sbFrom")->setValue(1);
        window->findChild<QSpinBox *>("sbTo")->setValue(Last);
        session.boxes.seen.clear();
        device.clearCommands();
        QTest::mouseClick(window->findChild<QPushButton *>("pbRemove"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, WriteGate::partitionRefusal(Armed));
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), 0);
        for (int id = 0; id < Last; ++id)
            QVERIFY(model->sensor(id));

        // The next road works.
        session.overmind()->protocol()->unlockPartition(Armed);
        QTRY_VERIFY_WITH_TIMEOUT(armed->isConfigurable(), DeviceTimeout);
        session.boxes.seen.clear();
        QTest::mouseClick(window->findChild<QPushButton *>("pbRemove"), Qt::LeftButton);
        for (int id = 0; id < Last; ++id)
            QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(id), DeviceTimeout);
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), Last);
        QCOMPARE(messages(session.boxes).size(), 0);
        QVERIFY(window->close());
    }

    static PartitionStatus *statusRow(Session &session, int index)
    {
        for (PartitionStatus *row : session.window()->findChildren<PartitionStatus *>())
            if (row->partition() && row->partition()->index() == index)
                return row;
        return nullptr;
    }

    // The device sends the user's record anew; true once the program holds it.
    static bool sendUser(Session &session, const SimUsers::User &user)
    {
        session.device().send(SimCommunicator::message(SimUsers::ReadOperation, quint16(user.id),
                                                       SimUsers::record(user)));
        UserModel *users = session.overmind()->userModel();
        return QTest::qWaitFor(
            [&] {
                const UserSettings *held = users->userById(quint8(user.id));
                return held && held->canTakeOn() == bool(user.flags & 0x02) &&
                       held->canTakeOff() == bool(user.flags & 0x04) &&
                       held->partitions() == user.partitions;
            },
            DeviceTimeout);
    }

    // The logged-in user's own rights change while the session runs: the lock follows them
    // both ways, and a click past the greyed lock (its signal sent as if it were enabled)
    // sends nothing and is told once, as the user's own record now says.
    void armingByTheUsersRights(Road road, Fault fault)
    {
        constexpr int UserId = 12; // may arm partition 11 alone, and not disarm
        constexpr int Own = 11;
        constexpr int Given = 2;
        constexpr quint8 TakeOn = 0x02;
        constexpr quint8 TakeOff = 0x04;
        const bool disarm = road == Road::DisarmFromPanel || road == Road::DisarmFromPage;
        const bool fromPage = road == Road::ArmFromPage || road == Road::DisarmFromPage;
        const int target = fault == Fault::PartitionGiven ? Given : Own;
        Session session(true, true);
        SimCommunicator &device = session.device();
        device.setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, UserId, 2);
        QVERIFY(session.start());
        SimUsers::User user{};
        for (const SimUsers::User &listed : SimUsers::users())
            if (listed.id == UserId)
                user = listed;
        QCOMPARE(user.id, UserId);
        QCOMPARE(user.partitions, 1u << Own);
        Partition *partition = session.overmind()->partitionModel()->partition(target);
        QTRY_VERIFY_WITH_TIMEOUT(statusRow(session, target), DeviceTimeout);
        PartitionStatus *row = statusRow(session, target);
        PartitionWidget *page = session.showPage(target);
        QAbstractButton *lock = fromPage ? page->findChild<QPushButton *>("pbLock")
                                         : static_cast<QAbstractButton *>(row->lockButton());
        if (disarm) {
            // Given the right to take off, the user arms the partition by its lock.
            user.flags |= TakeOff;
            QVERIFY(sendUser(session, user));
            QTRY_VERIFY_WITH_TIMEOUT(lock->isEnabled(), DeviceTimeout);
            lock->click();
            QTRY_VERIFY_WITH_TIMEOUT(DeviceInfo::isPartitionTaken(partition->state()),
                                     DeviceTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(lock->isEnabled(), fault != Fault::PartitionGiven, DeviceTimeout);

        // The lock's click disarms in state 17, which this user may not.
        const bool disarms = disarm || fault == Fault::DisarmOnlyState;
        switch (fault) {
        case Fault::PartitionWithdrawn:
            user.partitions &= ~(1u << Own);
            break;
        case Fault::RightWithdrawn:
            user.flags &= quint8(~(disarm ? TakeOff : TakeOn));
            break;
        case Fault::DisarmOnlyState:
            SimPartitions::of(device)->pushStatus(Own, 17, 17);
            QTRY_COMPARE_WITH_TIMEOUT(partition->state(), quint16(17), DeviceTimeout);
            break;
        default:
            user.partitions |= 1u << Given;
            break;
        }
        if (fault != Fault::DisarmOnlyState)
            QVERIFY(sendUser(session, user));
        const bool mayNow = fault == Fault::PartitionGiven;
        QTRY_COMPARE_WITH_TIMEOUT(lock->isEnabled(), mayNow, DeviceTimeout);
        const quint8 operation = disarms ? _UsbTakeOffPartition : _UsbTakeOnPartition;
        session.boxes.seen.clear();
        device.clearCommands();
        if (mayNow) {
            lock->click();
            QTRY_VERIFY_WITH_TIMEOUT(DeviceInfo::isPartitionTaken(partition->state()),
                                     DeviceTimeout);
            QCOMPARE(device.commandsOf(operation).size(), 1);
            QCOMPARE(messages(session.boxes).size(), 0);
            return;
        }
        emit lock->clicked(!disarm);
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, WriteGate::armingRefusal(target, disarms));
        QCOMPARE(device.commandsOf(operation).size(), 0);
        QCOMPARE(DeviceInfo::isPartitionTaken(partition->state()), disarm);
        QVERIFY(!lock->isEnabled());
    }
};

QTEST_MAIN(TestRoadFaults)
#include "test_road_faults.moc"
