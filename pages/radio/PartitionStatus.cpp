/*
 * A status row for one partition: a state icon, a numbered caption and a Lock/Unlock button. The
 * constructor wires the partition's update and status signals, and the user model's change
 * signals, to partitionUpdated, which recomputes caption, icon and button. A click sets the lock
 * from the button's current text, which partitionUpdated keeps in step with the state.
 */
#include "pages/radio/PartitionStatus.h"

#include "app/DeviceInfo.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/WriteGate.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "radio/Partition.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// Shared by the caption and the button.
const char *const RowStyle = "QLabel {font: 56 11pt \"Segoe UI\";}";

bool isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// A linear scan by id; returns null when there is no user model or no user matches.
UserSettings *currentUser()
{
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    if (!users)
        return nullptr;
    for (UserSettings *user : users->users())
        if (user && user->id() == overmind->currentUserId())
            return user;
    return nullptr;
}
} // namespace

PartitionStatus::PartitionStatus(Partition *partition, QWidget *parent)
    : QWidget(parent), m_partition(partition), m_caption(new QLabel(this)),
      m_icon(new QLabel(this)), m_button(new QPushButton(this))
{
    m_caption->setStyleSheet(QLatin1String(RowStyle));
    m_icon->setMaximumSize(20, 20);
    m_button->setMaximumWidth(100);
    m_button->setStyleSheet(QLatin1String(RowStyle));
    // The accessible name carries the index, or 0 without a partition.
    m_button->setAccessibleName(QStringLiteral("Lock%1").arg(partition ? partition->index() : 0));
    // Stays disabled until partitionUpdated decides.
    m_button->setEnabled(false);
    if (partition) {
        connect(partition, &Partition::updated, this, &PartitionStatus::partitionUpdated);
        connect(partition, &Partition::statusUpdated, this, &PartitionStatus::partitionUpdated);
        m_icon->setText(partition->stateText());
        m_caption->setText(
            QStringLiteral("%1. %2").arg(partition->number()).arg(partition->jsonKey()));
    }
    m_button->setText(tr("Lock"));
    Overmind *overmind = Overmind::instance();
    if (UserModel *users = overmind ? overmind->userModel() : nullptr) {
        // Hidden only if the current user is found at construction; later changes to the user
        // model do not show it again.
        if (currentUser() && partition && partition->isExecutiveDevices())
            m_button->hide();
        // The user's own record may change during the session: the button follows it.
        connect(users, &QAbstractItemModel::dataChanged, this, &PartitionStatus::partitionUpdated);
        connect(users, &QAbstractItemModel::rowsInserted, this, &PartitionStatus::partitionUpdated);
        connect(users, &QAbstractItemModel::rowsRemoved, this, &PartitionStatus::partitionUpdated);
        connect(users, &QAbstractItemModel::modelReset, this, &PartitionStatus::partitionUpdated);
    } else {
        // Without a user model, partitionUpdated never enables the button, so it stays disabled.
        MessageBoxU::warning(tr("User information not ready"), tr("Warning!"));
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_icon);
    layout->addWidget(m_caption);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &PartitionStatus::onLockButtonClicked);
    partitionUpdated();
}

void PartitionStatus::partitionUpdated()
{
    if (!m_partition)
        return;
    const quint16 number = m_partition->number();
    // Number 17 shows the name alone.
    m_caption->setText(number == 17
                           ? m_partition->jsonKey()
                           : QStringLiteral("%1. %2").arg(number).arg(m_partition->jsonKey()));
    // In viewing mode the icon is hidden and the button is left untouched.
    if (isViewingMode()) {
        m_icon->hide();
    } else {
        const QString path =
            m_partition->index() == 0
                ? QStringLiteral(":/images/siren.png")
                : PartitionCommandLinkButton::partitionStateIconPath(m_partition->state());
        m_icon->setPixmap(
            QPixmap(path).scaled(16, 16, Qt::KeepAspectRatio, Qt::FastTransformation));
        Overmind *overmind = Overmind::instance();
        if (overmind && overmind->userModel()) {
            const bool taken = DeviceInfo::isPartitionTaken(m_partition->state());
            m_button->setText(taken ? tr("Unlock") : tr("Lock"));
            // A partition that only disarming can leave is checked by WriteGate as a disarm, like
            // a taken one.
            const bool disarms = taken || m_partition->isLeftByDisarmOnly();
            m_button->setEnabled(WriteGate::armingRefusal(m_partition->index(), disarms).isEmpty());
        }
    }
    // Any control partitions disable the button, overriding the WriteGate result.
    if (m_partition->controlPartitions() != 0)
        m_button->setEnabled(false);
    // The icon is greyed when the partition lists no sensors.
    m_icon->setEnabled(!m_partition->sensors().isEmpty());
}

void PartitionStatus::onLockButtonClicked()
{
    if (!m_partition)
        return;
    // Text "Lock" means lock; any other text, "Unlock" included, unlocks.
    m_partition->setLocked(m_button->text() == tr("Lock"));
}
