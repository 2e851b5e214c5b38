/*
 * Builds the widgets of the firmware update page in code and gives them their texts. setupUi lays
 * out a four-column grid: the filter button and firmware list on the left, the file and online
 * buttons beside them, the status row with Stop and Update at the top right, and the progress and
 * selection row under it. The update table fills the middle, and the log box, the device info
 * labels and the masters table sit at the bottom. The helpers in the anonymous namespace give
 * buttons and labels their object name, icon and minimum size. setupUi must create every pointer
 * before it calls retranslateUi, which sets all texts and uses showNoDeviceInfo for the info
 * labels.
 */
#include "update/Ui_OnlineUpdateWidget.h"

#include "update/OnlineUpdateWidget.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QTextEdit>

namespace {
// The firmware list and the notes beside the parts: narrower, file names are cut.
constexpr int FileListWidth = 360;

// Creates a button owned by the page and named for lookup. The icon comes from a resource path,
// and a null icon skips it. The height is at least 30, beside the given minimum width.
QPushButton *button(QWidget *page, const char *name, const char *icon, int minWidth)
{
    auto *result = new QPushButton(page);
    result->setObjectName(QLatin1String(name));
    if (icon)
        result->setIcon(QIcon(QLatin1String(icon)));
    result->setMinimumSize(minWidth, 30);
    return result;
}

// Stop, Update and the three selection buttons share the width of 160, so the two right-hand rows
// line up.
QPushButton *wideButton(QWidget *page, const char *name, const char *icon)
{
    return button(page, name, icon, 160);
}

// Labels here use a 10-point font. A minimum of 0 in either direction leaves that direction free
// to shrink.
QLabel *makeLabel(QWidget *page, const char *name, int minWidth, int minHeight)
{
    auto *result = new QLabel(page);
    result->setObjectName(QLatin1String(name));
    result->setMinimumSize(minWidth, minHeight);
    QFont font = result->font();
    font.setPointSize(10);
    result->setFont(font);
    return result;
}
} // namespace

void Ui_OnlineUpdateWidget::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("OnlineUpdateWidget"));
    page->resize(1366, 600);
    gridLayout_3 = new QGridLayout(page);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    int left, right, bottom;
    // Only the top margin is dropped to 0; the layout's default left, right and bottom margins are
    // kept. The top value is not needed, so nullptr is passed for it.
    gridLayout_3->getContentsMargins(&left, nullptr, &right, &bottom);
    gridLayout_3->setContentsMargins(left, 0, right, bottom);

    // Row 0 holds the filter, its caption, the file buttons (column 2, spanning rows 0 and 1) and
    // the status row. Row 1 holds the firmware list (columns 0 and 1, spanning rows 1 and 2) and
    // the selection row.
    pbOnlyCompatible = button(page, "pbOnlyCompatible", nullptr, 120);
    pbOnlyCompatible->setCheckable(true);
    gridLayout_3->addWidget(pbOnlyCompatible, 0, 0);
    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    gridLayout_3->addWidget(label, 0, 1);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    pbOpen = button(page, "pbOpen", ":/images/black_folder.png", 140);
    gridLayout->addWidget(pbOpen, 0, 0, 1, 2);
    pbCheck = button(page, "pbCheck", ":/images/ethernet.png", 140);
    gridLayout->addWidget(pbCheck, 1, 0);
    // A minimum width of 0 with a fixed size policy keeps the setup button at the size its icon
    // needs. This leaves the Check button the wider cell.
    pbOnlineCheckSetup = button(page, "pbOnlineCheckSetup", ":/images/gear.png", 0);
    pbOnlineCheckSetup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    gridLayout->addWidget(pbOnlineCheckSetup, 1, 1);
    gridLayout_3->addLayout(gridLayout, 0, 2, 2, 1);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lblStatus = makeLabel(page, "lblStatus", 140, 30);
    horizontalLayout->addWidget(lblStatus);
    lblLoadedFirm = makeLabel(page, "lblLoadedFirm", 0, 30);
    lblLoadedFirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The firmware's name, version and build date: a long one takes a second line.
    lblLoadedFirm->setWordWrap(true);
    horizontalLayout->addWidget(lblLoadedFirm);
    pbStop = wideButton(page, "pbStop", ":/images/delete.png");
    horizontalLayout->addWidget(pbStop);
    pbUpdate = wideButton(page, "pbUpdate", ":/images/confirm.png");
    horizontalLayout->addWidget(pbUpdate);
    // Stretch 1 on index 0, the status label, gives it the spare width. The loaded-firmware label
    // and both buttons keep their own size.
    horizontalLayout->setStretch(0, 1);
    gridLayout_3->addLayout(horizontalLayout, 0, 3);

    lvFirmwares = new QListView(page);
    lvFirmwares->setObjectName(QStringLiteral("lvFirmwares"));
    lvFirmwares->setMinimumWidth(FileListWidth);
    lvFirmwares->setMaximumWidth(500);
    lvFirmwares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLayout_3->addWidget(lvFirmwares, 1, 0, 2, 2);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    pbProgress = new QProgressBar(page);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setMinimumSize(120, 30);
    pbProgress->setFormat(QStringLiteral("%p%"));
    // The value is set before the connection below exists, so this first 0 does not run the
    // lambda.
    pbProgress->setValue(0);
    // An idle bar says nothing: "0%" before any upload reads as a stalled one, and an empty
    // bar as a box to type into. It keeps its place while hidden, so the buttons stay put.
    pbProgress->setTextVisible(false);
    QSizePolicy keepsPlace = pbProgress->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    pbProgress->setSizePolicy(keepsPlace);
    pbProgress->hide();
    // Any value above 0 shows the bar and its percentage. A later return to 0 hides both again.
    // The bar is the lambda's context object, so the connection ends with the bar.
    QObject::connect(pbProgress, &QProgressBar::valueChanged, pbProgress,
                     [bar = pbProgress](int value) {
                         bar->setTextVisible(value > 0);
                         bar->setVisible(value > 0);
                     });
    horizontalLayout_2->addWidget(pbProgress);
    pbSelectAll = wideButton(page, "pbSelectAll", ":/images/select_all.png");
    horizontalLayout_2->addWidget(pbSelectAll);
    pbDeselectAll = wideButton(page, "pbDeselectAll", ":/images/deselect_all.png");
    horizontalLayout_2->addWidget(pbDeselectAll);
    pbOnlyDeprecated = wideButton(page, "pbOnlyDeprecated", ":/images/select_one.png");
    horizontalLayout_2->addWidget(pbOnlyDeprecated);
    gridLayout_3->addLayout(horizontalLayout_2, 1, 3);

    tvUpdate = new QTableView(page);
    tvUpdate->setObjectName(QStringLiteral("tvUpdate"));
    tvUpdate->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // With sorting on, a header click reorders the rows of the model set on this view. A row
    // number taken earlier may then point at another row.
    tvUpdate->setSortingEnabled(true);
    tvUpdate->horizontalHeader()->setDefaultSectionSize(60);
    tvUpdate->horizontalHeader()->setStretchLastSection(true);
    gridLayout_3->addWidget(tvUpdate, 2, 2, 1, 2);

    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    // No vertical spacing, so the captions row sits directly on the log box and the masters table.
    gridLayout_2->setVerticalSpacing(0);
    // The messages' box is named like the lists above it.
    lblNotify = new QLabel(page);
    lblNotify->setObjectName(QStringLiteral("lblNotify"));
    gridLayout_2->addWidget(lblNotify, 0, 0);
    teNotify = new QTextEdit(page);
    teNotify->setObjectName(QStringLiteral("teNotify"));
    teNotify->setMinimumWidth(FileListWidth);
    teNotify->setMaximumWidth(500);
    teNotify->setMinimumHeight(240);
    teNotify->setReadOnly(true);
    // The label's mnemonic moves the focus to the read-only log box.
    lblNotify->setBuddy(teNotify);
    gridLayout_2->addWidget(teNotify, 1, 0);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    lblType = makeLabel(page, "lblType", 0, 23);
    lblVersion = makeLabel(page, "lblVersion", 0, 23);
    lblExecution = makeLabel(page, "lblExecution", 0, 23);
    lblModification = makeLabel(page, "lblModification", 0, 23);
    lblSerial = makeLabel(page, "lblSerial", 0, 23);
    // Apart enough that the values do not run into the next caption.
    horizontalLayout_3->setSpacing(12);
    for (QLabel *info : {lblType, lblVersion, lblExecution, lblModification, lblSerial})
        horizontalLayout_3->addWidget(info);
    // The expanding spacer keeps the five info labels packed to the left, 12 pixels apart.
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    gridLayout_2->addLayout(horizontalLayout_3, 0, 1);
    tvMasters = new QTableView(page);
    tvMasters->setObjectName(QStringLiteral("tvMasters"));
    // The fixed height of 240 matches the log box's minimum height. With both scroll bars off, the
    // table shows only what fits in it.
    tvMasters->setFixedHeight(240);
    tvMasters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvMasters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvMasters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMasters->setSelectionMode(QAbstractItemView::NoSelection);
    tvMasters->horizontalHeader()->setMinimumSectionSize(20);
    tvMasters->horizontalHeader()->setDefaultSectionSize(20);
    tvMasters->horizontalHeader()->setStretchLastSection(true);
    tvMasters->verticalHeader()->setVisible(false);
    gridLayout_2->addWidget(tvMasters, 1, 1);
    // The bottom block takes row 3 across all four columns.
    gridLayout_3->addLayout(gridLayout_2, 3, 0, 1, 4);
    // Only row 2 stretches, so extra height goes to the update table and the lower part of the
    // firmware list.
    gridLayout_3->setRowStretch(2, 1);

    retranslateUi(page);
}

// Every visible text goes through the page's translation context, so this can run again after a
// language change. The page argument is not used.
void Ui_OnlineUpdateWidget::retranslateUi(QWidget *)
{
    pbOnlyCompatible->setText(OnlineUpdateWidget::tr("Only compatible"));
    label->setText(OnlineUpdateWidget::tr("Firmwares:"));
    pbOpen->setText(OnlineUpdateWidget::tr("Open file"));
    pbCheck->setText(OnlineUpdateWidget::tr("Check"));
    lblStatus->setText(OnlineUpdateWidget::tr("No information"));
    lblLoadedFirm->setText(OnlineUpdateWidget::tr("No information"));
    pbStop->setText(OnlineUpdateWidget::tr("Stop"));
    pbUpdate->setText(OnlineUpdateWidget::tr("Update"));
    pbSelectAll->setText(OnlineUpdateWidget::tr("Select all"));
    pbDeselectAll->setText(OnlineUpdateWidget::tr("Deselect all"));
    pbOnlyDeprecated->setText(OnlineUpdateWidget::tr("Only deprecated"));
    showNoDeviceInfo();
    lblNotify->setText(OnlineUpdateWidget::tr("Update log:"));
    // The box is empty until an update has something to say: it says what it is for.
    teNotify->setPlaceholderText(OnlineUpdateWidget::tr("Messages of the update appear here"));
}

// Puts the five info labels back to their bare captions, with no values after them. retranslateUi
// uses this for the first texts of these labels.
void Ui_OnlineUpdateWidget::showNoDeviceInfo()
{
    lblType->setText(OnlineUpdateWidget::tr("Korvel GSM"));
    lblVersion->setText(OnlineUpdateWidget::tr("Version:"));
    lblExecution->setText(OnlineUpdateWidget::tr("Execution:"));
    lblModification->setText(OnlineUpdateWidget::tr("Modification:"));
    lblSerial->setText(OnlineUpdateWidget::tr("Serial number:"));
}
