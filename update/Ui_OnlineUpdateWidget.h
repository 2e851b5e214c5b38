/*
 * Holds public pointers to the layouts, buttons, labels, lists and tables of the firmware update
 * page, plus the three methods that act on them.
 */
#pragma once

#include <QCoreApplication>
// These classes are only declared here, so this header pulls in no widget headers. Code that calls
// through the pointers must include the matching Qt headers itself.
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QTableView;
class QTextEdit;
class QWidget;

// The controls of the firmware update page.
class Ui_OnlineUpdateWidget
{
public:
    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
    // The device labels' captions alone, as with no device logged into.
    void showNoDeviceInfo();

    // Every pointer starts null. Code that reaches a control before setupUi has run sees nullptr,
    // not an indeterminate value.
    QGridLayout *gridLayout_3 = nullptr;
    QPushButton *pbOnlyCompatible = nullptr;
    QLabel *label = nullptr;
    QGridLayout *gridLayout = nullptr;
    QPushButton *pbOpen = nullptr;
    QPushButton *pbCheck = nullptr;
    QPushButton *pbOnlineCheckSetup = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lblStatus = nullptr;
    QLabel *lblLoadedFirm = nullptr;
    QPushButton *pbStop = nullptr;
    QPushButton *pbUpdate = nullptr;
    QListView *lvFirmwares = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QProgressBar *pbProgress = nullptr;
    QPushButton *pbSelectAll = nullptr;
    QPushButton *pbDeselectAll = nullptr;
    QPushButton *pbOnlyDeprecated = nullptr;
    QTableView *tvUpdate = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *lblNotify = nullptr;
    QTextEdit *teNotify = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *lblType = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblExecution = nullptr;
    QLabel *lblModification = nullptr;
    QLabel *lblSerial = nullptr;
    QTableView *tvMasters = nullptr;
};
