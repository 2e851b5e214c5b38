#include "pages/users/UserModel.h"

#include "app/DeviceInfo.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/AnswerWait.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QJsonArray>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
int loggedInUser()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->currentUserId() : -1;
}

bool isViewing()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

QString elementName(const QJsonObject &object, int formatVersion)
{
    return object.value(QLatin1String(formatVersion == 1 ? "Name" : "userName")).toString();
}
} // namespace

UserModel::UserModel(Protocol *protocol, QObject *parent)
    : QAbstractTableModel(parent), Storable(protocol), m_deletionWait(new AnswerWait(this))
{
    logInfo(this, QStringLiteral("Created"));
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_writeTimer, &QTimer::timeout, this, &UserModel::writeNextQueued);
    if (protocol) {
        connect(protocol, &Protocol::userSettings, this, &UserModel::userSettings);
        connect(protocol, &Protocol::userSlotEmpty, this, &UserModel::userSlotEmpty);
    }
}

UserModel::~UserModel()
{
    qDeleteAll(m_users);
}

int UserModel::maxUsers() const
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->deviceInfo().maxUsers() : 0;
}

int UserModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_users.size();
}

int UserModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UserModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_users.size())
        return QVariant();
    const UserSettings *user = m_users.at(index.row());
    const bool loggedIn = user->id() == loggedInUser();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case IndexColumn:
            return int(user->id()) + 1;
        case NameColumn:
            return user->jsonKey();
        case LoginColumn:
            return user->login();
        case PhoneColumn:
            return user->phoneText();
        case KeychainsColumn:
            return user->keychainsText();
        case KeysColumn:
            return user->keysText();
        default:
            return QVariant();
        }
    }
    if (index.column() != NameColumn)
        return QVariant();
    if (role == Qt::FontRole && loggedIn) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role == Qt::UserRole)
        return loggedIn || user->id() == 0;
    return QVariant();
}

bool UserModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (value == data(index, role))
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

QVariant UserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case IndexColumn:
        return tr("Index");
    case NameColumn:
        return tr("Username");
    case LoginColumn:
        return tr("Login");
    case PhoneColumn:
        return tr("Phone");
    case KeychainsColumn:
        return tr("Keychains");
    case KeysColumn:
        return tr("Keys");
    default:
        return QVariant();
    }
}

bool UserModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                              int role)
{
    if (value == headerData(section, orientation, role))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}

// Rows come and go only with users; announcing rows the list does not have would leave
// views counting rows that are not there.
bool UserModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool UserModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

Qt::ItemFlags UserModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void UserModel::writeToDevice() {}

UserSettings *UserModel::userById(quint8 id) const
{
    for (UserSettings *user : m_users)
        if (user->id() == id)
            return user;
    return nullptr;
}

int UserModel::adminCount() const
{
    return int(std::count_if(m_users.cbegin(), m_users.cend(),
                             [](const UserSettings *user) { return user->isAdmin(); }));
}

// A number whose record came damaged is the device's user all the same: a new user given it
// would be written over that one. A number a key or key fob still names would hand them to
// the new user.
int UserModel::firstFreeId() const
{
    const QList<QPair<quint8, quint16>> damaged =
        protocol() ? protocol()->damagedBlocks() : QList<QPair<quint8, quint16>>();
    for (int id = 0; id < maxUsers(); ++id)
        if (!userById(quint8(id)) &&
            !damaged.contains(qMakePair(quint8(_MenuConfigReadUser), quint16(id))) &&
            !UserSettings::isOwnerOfAKey(quint8(id)))
            return id;
    return -1;
}

UserSettings *UserModel::addUser(UserSettings *user)
{
    const int id = firstFreeId();
    if (id < 0)
        return nullptr;
    const int row = qMin(id, m_users.size());
    beginInsertRows(QModelIndex(), row, row);
    user->setParent(nullptr);
    m_users.insert(row, user);
    user->setId(quint8(id));
    endInsertRows();
    if (!isViewing()) {
        // The reading the refusal asks for brings him back should the device hold him after all.
        connect(user, &UserSettings::writeRefused, this, [this, user] {
            if (!user->isHeldByDevice())
                takeOut(user);
        });
    }
    storeIfViewing();
    emit signalUpdateUserList();
    return user;
}

void UserModel::takeOut(UserSettings *user)
{
    const int row = m_users.indexOf(user);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_users.removeAt(row);
    endRemoveRows();
    user->deleteLater();
    // The page's "Add user" follows the count, as after a deletion.
    emit maxCount();
    emit signalUpdateUserList();
}

bool UserModel::removeUsers(const QModelIndexList &indexes)
{
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.row() < m_users.size() && !rows.contains(index.row()))
            rows.append(index.row());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QList<UserSettings *> removed;
    for (int row : qAsConst(rows)) {
        beginRemoveRows(QModelIndex(), row, row);
        removed.append(m_users.takeAt(row));
        endRemoveRows();
    }
    if (!m_deletionWait->isWaiting())
        m_deletionsAwaited.clear(); // a wait the link dropped: those deletions were lost
    for (UserSettings *user : qAsConst(removed)) {
        // The user object goes now; a refusal brings the device's user back into the list.
        const Protocol::SenderScope scope = refusalsComeHere(user->jsonKey());
        user->deleteFromDevice();
        m_deletionsAwaited.append(user->id());
        user->deleteLater();
    }
    // A file has no device to wait for. The keys of a deletion the device refused or lost, or
    // the link never took, stay bound as the device holds them.
    if (isViewing())
        unbindDeletedUsersKeys();
    else if (!m_deletionWait->start(protocol(), [this] { unbindDeletedUsersKeys(); }))
        m_deletionsAwaited.clear();
    storeIfViewing();
    emit signalUpdateUserList();
    return true;
}

void UserModel::unbindDeletedUsersKeys()
{
    Overmind *overmind = Overmind::instance();
    IButtonModel *keys = overmind ? overmind->iButtonModel() : nullptr;
    const QList<quint8> deleted = m_deletionsAwaited;
    m_deletionsAwaited.clear();
    if (!keys)
        return;
    // A file holds what it says. The device may or may not have dropped his keys with him:
    // their blocks are read again, so the table shows what it holds.
    if (isViewing()) {
        for (quint8 id : deleted)
            keys->unbindUser(id);
        return;
    }
    for (int row = 0; protocol() && row < keys->count(); ++row) {
        const IButtonSettings *key = keys->keyAt(quint8(row));
        if (deleted.contains(key->userId()))
            protocol()->readIButtonData(key->id());
    }
}

void UserModel::onWriteRefused(const WriteRefusal &refusal)
{
    if (refusal.operation == _MenuConfigDeleteUser)
        m_deletionsAwaited.removeAll(quint8(refusal.id));
    Storable::onWriteRefused(refusal);
}

void UserModel::deleteAllUsers()
{
    if (m_users.isEmpty())
        return;
    const int current = loggedInUser();
    // A reset: views never see a row count that disagrees with the list.
    beginResetModel();
    const QList<UserSettings *> users = m_users;
    m_users.clear();
    endResetModel();
    for (auto it = users.crbegin(); it != users.crend(); ++it) {
        UserSettings *user = *it;
        if (user->id() != current) {
            qDebug().noquote() << tr("User deleted %1").arg(user->jsonKey())
                               << QStringLiteral("#%1").arg(user->id(), 2, 10, QLatin1Char('0'));
            const Protocol::SenderScope scope = refusalsComeHere(user->jsonKey());
            user->deleteFromDevice();
        }
        user->deleteLater();
    }
}

void UserModel::writeAllToDevice()
{
    m_writeQueue.clear();
    for (UserSettings *user : qAsConst(m_users))
        if (user->id() != 0)
            m_writeQueue.append(user);
    for (UserSettings *user : qAsConst(m_users)) {
        if (user->id() == 0) {
            m_writeQueue.append(user);
            break;
        }
    }
    writeNextQueued();
}

void UserModel::stopWritingAll()
{
    m_writeTimer.stop();
    m_writeQueue.clear();
}

// One user per call; the timer brings the next one, so the window keeps running
// between users.
void UserModel::writeNextQueued()
{
    while (!m_writeQueue.isEmpty()) {
        const QPointer<UserSettings> user = m_writeQueue.takeFirst();
        if (!user || !m_users.contains(user.data()))
            continue; // removed meanwhile
        user->setWriteFlag(true);
        user->writeToDevice();
        break;
    }
    if (!m_writeQueue.isEmpty()) {
        m_writeTimer.start(WritePaceMs);
        return;
    }
    if (m_users.size() == maxUsers())
        emit maxCount();
    emit writeAllFinished();
}

void UserModel::storeIfViewing()
{
    if (isViewing())
        storeToFile();
}

void UserModel::userSettings(quint16 number, const s_ExtMemDataUser &record)
{
    // Before the device has told its size, a user id is at least a byte.
    const int limit = maxUsers() > 0 ? maxUsers() : 0x100;
    if (number >= limit) {
        logWarning(this, QStringLiteral("User %1 dropped: the device has users 0 to %2")
                             .arg(number)
                             .arg(limit - 1));
        return;
    }
    const quint8 id = quint8(number);
    emit maxCount();
    const auto *bytes = reinterpret_cast<const quint8 *>(&record);
    const bool sealed = crc32Stm(bytes, UserSettings::CrcAt) ==
                        qFromLittleEndian<quint32>(bytes + UserSettings::CrcAt);
    if (!sealed) {
        logWarning(this, QStringLiteral("User settings broken"));
    } else if (UserSettings *user = userById(id)) {
        // A user waiting his turn in a whole-configuration write goes out as the file holds
        // him: the device's record, re-sent or late, is written over then.
        if (m_writeQueue.contains(user)) {
            logDebug(this,
                     QStringLiteral("User %1's record kept: it is queued for writing").arg(id));
            return;
        }
        const QString shownBefore = user->jsonKey();
        user->setArrivedRecord(record);
        emit dataChanged(index(0, 0), index(m_users.size() - 1, ColumnCount - 1));
        // The lists that offer users by name follow a name changed on the device.
        if (user->jsonKey() != shownBefore)
            emit signalUpdateSettings();
        return;
    } else {
        logTrace(this, QStringLiteral("User added"));
        beginInsertRows(QModelIndex(), m_users.size(), m_users.size());
        m_users.append(new UserSettings(protocol(), id, record));
        endInsertRows();
        emit signalUpdateUserList();
    }
    if (id == maxUsers() - 1)
        emit maxCount();
}

// A write the device refused is read back; the slot is empty where a write-in deleted the
// user before writing the file's, or where a new user never got in.
void UserModel::userSlotEmpty(quint16 id)
{
    if (id > 0xFF)
        return;
    if (UserSettings *user = userById(quint8(id)))
        takeOut(user);
}

QByteArray UserModel::heldState() const
{
    QByteArray state;
    for (const UserSettings *user : m_users) {
        state.append(char(user->id()));
        state.append(reinterpret_cast<const char *>(&user->record()),
                     int(sizeof(s_ExtMemDataUser)));
    }
    return state;
}

// Each user's record as the file holds it; the pages redraw from the list.
void UserModel::putBack(const QByteArray &state)
{
    const int entry = 1 + int(sizeof(s_ExtMemDataUser));
    if (state.size() % entry != 0)
        return;
    for (int at = 0; at < state.size(); at += entry) {
        UserSettings *user = userById(quint8(state.at(at)));
        if (!user)
            continue;
        s_ExtMemDataUser record;
        std::memcpy(&record, state.constData() + at + 1, sizeof(record));
        user->setRecord(record);
    }
    if (!m_users.isEmpty())
        emit dataChanged(index(0, 0), index(m_users.size() - 1, ColumnCount - 1));
    emit signalUpdateUserList();
    emit signalUpdateSettings();
}

QJsonValue UserModel::toJson() const
{
    QJsonArray array;
    for (const UserSettings *user : m_users)
        array.append(user->toJson());
    return array;
}

QList<int> UserModel::takenElements(const QJsonArray &array, int formatVersion, bool warn) const
{
    const QLatin1String idKey(formatVersion == 1 ? "Id" : "id");
    const int limit = maxUsers();
    QList<int> taken;
    QSet<int> ids;
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject object = array.at(i).toObject();
        // An element of no number would read as user 0 and go over the administrator.
        const QJsonValue number = object.value(idKey);
        const double id = number.toDouble();
        const QString name = elementName(object, formatVersion).left(100);
        QString fault;
        QString told;
        if (!array.at(i).isObject()) {
            fault = QStringLiteral("it is no object");
            told =
                tr("Entry %1 of the section \"Users\" is no user: it was not written.").arg(i + 1);
        } else if (!number.isDouble()) {
            fault = QStringLiteral("it has no number");
            told = tr("User \"%1\" (entry %2 of the section) was not written: it has no "
                      "number.")
                       .arg(name)
                       .arg(i + 1);
        } else if (taken.size() >= limit) {
            fault = QStringLiteral("the limit of %1 users is reached").arg(limit);
            told = tr("User \"%1\" was not written: the device holds no more than %2 users.")
                       .arg(name)
                       .arg(limit);
        } else if (!(id >= 0 && id < limit) || id != double(int(id))) {
            fault = QStringLiteral("its id %1 is out of range").arg(id);
            told = tr("User \"%1\" was not written: number %2 is beyond the device's users.")
                       .arg(name)
                       .arg(id + 1);
        } else if (ids.contains(int(id))) {
            fault = QStringLiteral("its id %1 is taken already").arg(int(id));
            told = tr("User \"%1\" was not written: number %2 is given to another user of the "
                      "file.")
                       .arg(name)
                       .arg(int(id) + 1);
        }
        if (fault.isEmpty()) {
            taken.append(i);
            ids.insert(int(id));
        } else if (warn) {
            logWarning(const_cast<UserModel *>(this),
                       QStringLiteral("User %1 \"%2\" skipped: %3").arg(i + 1).arg(name, fault));
            // A write-in names every user it leaves out among its problems.
            if (Overmind *overmind = Overmind::instance())
                overmind->reportWriteInProblem(told);
        }
    }
    return taken;
}

QList<int> UserModel::acceptedIds(const QJsonValue &value, int formatVersion) const
{
    const QLatin1String idKey(formatVersion == 1 ? "Id" : "id");
    const QJsonArray array = value.toArray();
    QList<int> ids;
    for (int i : takenElements(array, formatVersion, false))
        ids.append(array.at(i).toObject().value(idKey).toInt());
    return ids;
}

bool UserModel::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isArray())
        return false;
    deleteAllUsers();
    Overmind *overmind = Overmind::instance();
    if (formatVersion == 1 && overmind && overmind->iButtonModel())
        overmind->iButtonModel()->clear();
    const QJsonArray array = value.toArray();
    QList<IButtonModel::FileKeys> carriedKeys;
    for (int i : takenElements(array, formatVersion, true)) {
        const QJsonObject element = array.at(i).toObject();
        auto *user = new UserSettings(protocol(), quint8(i & 0xFF));
        user->fromJson(element, formatVersion);
        beginInsertRows(QModelIndex(), m_users.size(), m_users.size());
        m_users.append(user);
        endInsertRows();
        const QString keysKey = QStringLiteral("Keys");
        carriedKeys.append({IButtonModel::carriedKeys(element.value(keysKey)), keysKey,
                            elementName(element, formatVersion).left(100)});
    }
    // A format-1 user carries his own keys; they may go to any user of the file, so they are
    // read once all are in, under the one check of the key window.
    if (formatVersion == 1 && overmind && overmind->iButtonModel())
        overmind->iButtonModel()->addFormatOneKeys(carriedKeys);
    qDebug().noquote() << tr("%1 users added from JSON").arg(m_users.size());
    return true;
}
