/*
 * Holds the device's key table as a Qt table model, one row per IButtonSettings object. Rows come
 * from the protocol's key blocks: a block that passes its CRC either refreshes the row with its
 * number or adds one. A row leaves only when the device acknowledges the key's deletion, or
 * through a refused write, a clear or a replaced section. Edits through setData are stored by the
 * key itself, or written to the file as a whole section in viewing mode; heldState and putBack
 * save and restore the raw blocks for that. JSON reading checks every entry with refusalOf and
 * reports each refused key through Overmind; format 1 adds keys to the table, later formats
 * replace it.
 */
#include "pages/users/IButtonModel.h"

#include "app/ExactExpression.h"
#include "app/FileNumber.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/UserModel.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
// Used when there is no Overmind or the device info reports zero or fewer key slots.
constexpr int DefaultMaxKeys = 64;
// Likewise the fallback when the device info reports no partition count.
constexpr int DefaultPartitionCount = 17;
// Under this role, setData adds to a key's accessible text instead of editing a field, and data
// reads that text per column.
constexpr int AccessibleTextRole = Qt::AccessibleTextRole;

// False without an Overmind instance, so edits then go straight to the keys instead of through the
// file.
bool isViewing()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// Leading zeros are dropped, but the last character always stays, so identifiers compare without
// padding: "00A1" gives "A1", "000" gives "0", and an empty string stays empty.
QString trimmedZeros(QString text)
{
    int start = 0;
    while (start < text.size() - 1 && text.at(start) == QLatin1Char('0'))
        ++start;
    return text.mid(start);
}

// The value as the file writes it, for a message naming a key.
QString fileText(const QJsonValue &value)
{
    // A missing value gives an empty string, because QJsonValue::toString returns one for anything
    // that is not a string.
    if (value.isString() || value.isUndefined())
        return value.toString();
    // Wrapping the value in a one-element array lets Qt write numbers, booleans and objects in
    // compact JSON; dropping the first and last byte removes the brackets, so 12 becomes "12" and
    // true becomes "true".
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(list.mid(1, list.size() - 2));
}

bool isKeyIdentifier(const QJsonValue &value)
{
    // Accepts only a JSON string of 1 to 12 hexadecimal digits in either case; a JSON number fails
    // even if its digits would match.
    static const QRegularExpression hex(exactExpression(QStringLiteral("^[0-9A-Fa-f]{1,12}$")));
    return value.isString() && hex.match(value.toString()).hasMatch();
}

// A missing law reads as 0, as the device's keys may hold it.
bool isAccessLaw(const QJsonValue &value)
{
    // A present law must read as a number from 0 to MaxLaw inclusive.
    qint64 law = 0;
    return value.isUndefined() ||
           (FileNumber::read(value, law) && law >= 0 && law <= IButtonSettings::MaxLaw);
}

// A user's number, or 255 for nobody; a missing owner reads as 0. Older files wrote the
// byte as a signed number: -1 is 255.
bool isOwnerNumber(const QJsonValue &value)
{
    // Values from -128 up to NoOwner pass; a negative byte is later masked to 8 bits, so -1 is
    // stored as 255 and -2 as 254.
    qint64 owner = 0;
    return value.isUndefined() ||
           (FileNumber::read(value, owner) && owner >= -128 && owner <= IButtonSettings::NoOwner);
}

QString blockIdHex(const s_ExtMemDataIButton &s)
{
    // The identifier is ASCII text at IdAt inside the body. qstrnlen stops at the first zero byte
    // or after IdSize bytes, so a full field with no terminator still gives IdSize characters.
    const char *field = reinterpret_cast<const char *>(s.body) + IButtonSettings::IdAt;
    return QString::fromLatin1(field, int(qstrnlen(field, IButtonSettings::IdSize)));
}
} // namespace

IButtonModel::IButtonModel(Protocol *protocol, QObject *parent)
    : Storable(protocol), QAbstractTableModel(parent)
{
    // Law names are translated before any row can be shown. Without a protocol no blocks or
    // acknowledgements arrive, and deleteOnDevice sends nothing.
    IButtonSettings::retranslateLawNames();
    if (protocol) {
        connect(protocol, &Protocol::iButtonData, this, &IButtonModel::onIButtonDataReceived);
        connect(protocol, &Protocol::iButtonDelete, this,
                &IButtonModel::onIButtonDeleteAcknowledge);
    }
}

IButtonModel::~IButtonModel()
{
    // Each key also has the model as its QObject parent, but a deleted child leaves its parent's
    // list, so the later child cleanup does not delete it again.
    qDeleteAll(m_keys);
    m_keys.clear();
}

int IButtonModel::maxKeys()
{
    Overmind *overmind = Overmind::instance();
    const int keys = overmind ? overmind->deviceInfo().maxKeys() : 0;
    return keys > 0 ? keys : DefaultMaxKeys;
}

int IButtonModel::partitionCount()
{
    Overmind *overmind = Overmind::instance();
    const int count = overmind ? overmind->deviceInfo().partitionCount() : 0;
    return count > 0 ? count : DefaultPartitionCount;
}

// False when there is no user table, so setData refuses every owner change then. isOwnerGone
// treats a missing table the other way round.
bool IButtonModel::isUserHeld(quint8 id)
{
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    return users && users->userById(id);
}

// Read as a decimal number, as the window reads what is typed: 0 only for zeros.
bool IButtonModel::isZeroIdentifier(const QString &idHex)
{
    // Base 10 on purpose: "0" and "000" are zero, but "0A" is no decimal number and gives false.
    bool number = false;
    const qulonglong value = idHex.toULongLong(&number, 10);
    return number && value == 0;
}

// Without a user table there is nobody to miss.
bool IButtonModel::isOwnerGone(quint8 owner)
{
    // NoOwner never counts as gone; owner 0 does when the user table holds no user 0.
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    return owner != IButtonSettings::NoOwner && users && !users->userById(owner);
}

int IButtonModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_keys.size();
}

int IButtonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Bit n of the mask stands for partition n, starting at bit 1, so bit 0 is never named. The loop
// stops below partitionCount and below bit 32. With 17 partitions, mask 0x6 names partitions 1 and
// 2; a partition the model lacks is named "Partition # 01" and so on.
QString IButtonModel::partitionsText(quint32 mask) const
{
    Overmind *overmind = Overmind::instance();
    PartitionModel *partitions = overmind ? overmind->partitionModel() : nullptr;
    QStringList names;
    for (int number = 1; number < partitionCount() && number < 32; ++number) {
        if (!(mask & (quint32(1) << number)))
            continue;
        Partition *partition = partitions ? partitions->partition(number) : nullptr;
        names << (partition ? partition->jsonKey()
                            : QCoreApplication::translate("Partition", "Partition # %1")
                                  .arg(number, 2, 10, QLatin1Char('0')));
    }
    return names.isEmpty() ? tr("No partitions") : names.join(QStringLiteral(", "));
}

QVariant IButtonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size() || index.column() >= ColumnCount)
        return QVariant();
    IButtonSettings *key = m_keys.at(index.row());
    const int column = index.column();
    if (role == AccessibleTextRole)
        return key->accessibleText(column);
    // UserRole gives the owner's number for the user column and the key's slot number for every
    // other column.
    if (role == Qt::UserRole)
        return column == UserColumn ? int(key->userId()) : int(key->id());
    // EditRole gives the raw values an editor needs: the mask as a number, not as partition names.
    if (role == Qt::EditRole) {
        switch (column) {
        case IdColumn:
            return key->idHex();
        case PartitionsColumn:
            return uint(key->partitionsMask());
        case PermissionsColumn:
            return int(key->accessLaw());
        default:
            return int(key->userId());
        }
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case IdColumn:
        return key->idHex();
    case PartitionsColumn:
        return partitionsText(key->partitionsMask());
    case PermissionsColumn: {
        // Shown corrected, never changed by showing it.
        const quint16 law = key->accessLaw();
        // A law without a name (0) shows as its number, not as an empty cell.
        const QString name = IButtonSettings::lawName(law);
        return name.isEmpty() ? QString::number(law) : name;
    }
    // The user column shows the owner's name; NoOwner, or a number the user table lacks, shows
    // "Not set".
    default: {
        Overmind *overmind = Overmind::instance();
        UserModel *users = overmind ? overmind->userModel() : nullptr;
        UserSettings *user = users ? users->userById(key->userId()) : nullptr;
        return user ? user->jsonKey() : tr("Not set");
    }
    }
}

bool IButtonModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_keys.size() || index.column() >= ColumnCount)
        return false;
    IButtonSettings *key = m_keys.at(index.row());
    if (role == AccessibleTextRole) {
        // Accessible text always reports success and is neither stored nor signalled.
        key->addAccessibleText(value.toString());
        return true;
    }
    // A value equal to the current EditRole value returns false without storing or emitting
    // anything.
    if (role != Qt::EditRole || data(index, role) == value)
        return false;
    // A key given to a user the device no longer holds would belong to no one.
    if (index.column() == UserColumn && !isUserHeld(quint8(value.toUInt()))) {
        logWarning(this, QStringLiteral("Key %1 not given to user %2: no such user")
                             .arg(key->id())
                             .arg(value.toUInt()));
        return false;
    }
    // In viewing mode the whole section is rewritten; one key object must not replace it. An
    // edit the file refused is put back.
    if (isViewing())
        return keepIfStored([this, key, &index, &value, role] {
            setKeyField(key, index, value, role);
            storeToFile();
        });
    // Outside viewing mode the field changes and dataChanged is emitted before the key stores
    // itself, and true is returned without looking at the result of store().
    setKeyField(key, index, value, role);
    key->store();
    return true;
}

void IButtonModel::setKeyField(IButtonSettings *key, const QModelIndex &index,
                               const QVariant &value, int role)
{
    // The default branch serves UserColumn; the owner is cut to one byte and the law to 16 bits.
    switch (index.column()) {
    case IdColumn:
        key->setIdHex(value.toString());
        break;
    case PartitionsColumn:
        key->setPartitionsMask(value.toUInt());
        break;
    case PermissionsColumn:
        key->setAccessLaw(quint16(value.toUInt()));
        break;
    default:
        key->setUserId(quint8(value.toUInt()));
        break;
    }
    emit dataChanged(index, index, {role});
}

QByteArray IButtonModel::heldState() const
{
    // Each row's block is appended whole, in row order, so the result is rows ×
    // sizeof(s_ExtMemDataIButton) bytes long; putBack reads that same layout.
    QByteArray state;
    for (const IButtonSettings *key : m_keys)
        state.append(reinterpret_cast<const char *>(&key->record()),
                     int(sizeof(s_ExtMemDataIButton)));
    return state;
}

// The keys' blocks as the file holds them, row by row; the table redraws.
void IButtonModel::putBack(const QByteArray &state)
{
    // A state taken when the table held a different number of rows is ignored entirely; otherwise
    // row i gets the i-th block, and rows are neither added nor reordered.
    if (state.size() != m_keys.size() * int(sizeof(s_ExtMemDataIButton)))
        return;
    for (int row = 0; row < m_keys.size(); ++row) {
        s_ExtMemDataIButton record;
        std::memcpy(&record, state.constData() + row * int(sizeof(record)), sizeof(record));
        m_keys.at(row)->setRecord(record);
    }
    // An empty table emits nothing, since index(0, 0) would be invalid.
    if (!m_keys.isEmpty())
        emit dataChanged(index(0, 0), index(m_keys.size() - 1, ColumnCount - 1));
}

QVariant IButtonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Rows are numbered from 1 by position, not by the key's slot number.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case IdColumn:
        return tr("ID");
    case PartitionsColumn:
        return tr("Partitions");
    case PermissionsColumn:
        return tr("Permissions");
    case UserColumn:
        return tr("User");
    default:
        return QVariant();
    }
}

Qt::ItemFlags IButtonModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // In viewing mode no cell is editable through the view.
    if (isViewing())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.row() >= m_keys.size())
        return Qt::NoItemFlags;
    // The identifier cell is never editable in the table; partitions, law and owner are.
    if (index.column() == IdColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

// An answer numbered beyond the device's slots names no key here.
bool IButtonModel::isKeyNumber(quint16 id) const
{
    // With 64 slots, number 63 passes and 64 is logged and dropped. The const_cast is needed only
    // because logWarning takes a non-const object.
    if (id < maxKeys())
        return true;
    logWarning(
        const_cast<IButtonModel *>(this),
        QStringLiteral("Key %1 dropped: the device has keys 0 to %2").arg(id).arg(maxKeys() - 1));
    return false;
}

void IButtonModel::deleteOnDevice(const IButtonSettings *key)
{
    // Only a request is sent; the row stays until onIButtonDeleteAcknowledge removes it.
    if (!protocol())
        return;
    qDebug() << "Will be deleted ibutton id =" << key->id();
    const Protocol::SenderScope scope = refusalsComeHere();
    protocol()->deleteIButton(key->id());
}

bool IButtonModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A zero count succeeds without asking anything.
    if (count == 0)
        return true;
    if (parent.isValid() || row < 0 || row >= m_keys.size())
        return false;
    // Only the key at row is asked for deletion, and true is returned before the device answers,
    // so the row is still present on return.
    deleteOnDevice(m_keys.at(row));
    return true;
}

void IButtonModel::onIButtonDeleteAcknowledge(quint16 id)
{
    if (!isKeyNumber(id))
        return;
    // The range check above keeps the narrowing to quint8 from wrapping. An acknowledged number
    // that no row holds changes nothing.
    const quint8 number = quint8(id);
    for (int row = 0; row < m_keys.size(); ++row) {
        if (m_keys.at(row)->id() == number) {
            takeOut(row);
            return;
        }
    }
}

void IButtonModel::takeOut(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    IButtonSettings *key = m_keys.takeAt(row);
    endRemoveRows();
    // deleteLater, because takeOut can run inside a slot connected to this key's own writeRefused
    // signal, while the key is still emitting.
    key->deleteLater();
    emit maxCount();
}

// The reading the refusal asks for brings the key back should the device hold it after all.
void IButtonModel::awaitTheDevice(IButtonSettings *key)
{
    // The row goes only if the key is still in the table and isHeldByDevice reports false when the
    // refusal arrives.
    connect(key, &IButtonSettings::writeRefused, this, [this, key] {
        const int row = m_keys.indexOf(key);
        if (row >= 0 && !key->isHeldByDevice())
            takeOut(row);
    });
}

// A slot whose block came damaged holds the device's key all the same: a new key given it
// would be written over that one.
int IButtonModel::firstFreeIndex() const
{
    // Damaged blocks are listed as pairs of a read command and a slot number; only pairs for key
    // reads block a slot.
    const QList<QPair<quint8, quint16>> damaged =
        protocol() ? protocol()->damagedBlocks() : QList<QPair<quint8, quint16>>();
    QSet<int> taken;
    for (const IButtonSettings *key : m_keys)
        taken.insert(key->id());
    int number = 0;
    // Gives the lowest number that is neither used by a row nor damaged, or maxKeys() when none is
    // free: with rows 0, 1 and 3 and slot 2 damaged, the result is 4.
    while (number < maxKeys() &&
           (taken.contains(number) ||
            damaged.contains(qMakePair(quint8(_MenuConfigReadIButton), quint16(number)))))
        ++number;
    return number;
}

IButtonSettings *IButtonModel::keyAt(quint8 position) const
{
    // Looks up by row position, not by the key's slot number.
    return position < m_keys.size() ? m_keys.at(position) : nullptr;
}

IButtonSettings *IButtonModel::addKey(const QString &idHex, quint16 accessLaw,
                                      quint32 partitionsMask, quint8 number, quint8 position)
{
    int keyNumber = number;
    // Both Auto: the key takes the first free number. A number with position Auto is placed before
    // the first row numbered higher; with rows 0, 2 and 5, number 3 goes to row 2. A position with
    // number Auto takes the position as its number. Both given are used as they are.
    if (number == Auto && position == Auto)
        keyNumber = firstFreeIndex();
    int place = position;
    if (keyNumber != Auto && position == Auto) {
        place = 0;
        while (place < m_keys.size() && m_keys.at(place)->id() < keyNumber)
            ++place;
    } else if (number == Auto) {
        keyNumber = place;
    }
    // A number beyond the device's slots, or one already taken, has no place either.
    bool taken = false;
    // A slot number already held by a row is refused like a full table.
    for (const IButtonSettings *key : qAsConst(m_keys))
        taken = taken || key->id() == keyNumber;
    if (place >= maxKeys() || keyNumber >= maxKeys() || taken || m_keys.size() >= maxKeys()) {
        logError(this, QStringLiteral("Can not add key. Table is full"));
        return nullptr;
    }
    // A position past the end appends the row.
    place = qMin(place, m_keys.size());
    beginInsertRows(QModelIndex(), place, place);
    // The key has the model as its parent, and its writes go to the protocol. Its fields are set
    // before endInsertRows, so views that read the new row see it complete.
    auto *key = new IButtonSettings(protocol(), quint8(keyNumber), this);
    m_keys.insert(place, key);
    if (protocol())
        connect(key, &IButtonSettings::writeSettings, protocol(), &Protocol::writeIButtonData);
    key->setIdHex(idHex);
    key->setPartitionsMask(partitionsMask);
    key->setAccessLaw(accessLaw);
    endInsertRows();
    return key;
}

void IButtonModel::onIButtonDataReceived(quint16 id, const s_ExtMemDataIButton &s)
{
    // The CRC covers the first crcOffset bytes of the block and is compared with the little-endian
    // stored value; a mismatching block is dropped without a log entry.
    if (crc32Stm(&s, s_ExtMemDataIButton::crcOffset) != qFromLittleEndian(s.crc32))
        return;
    // A block whose first body byte is 0 adds no row and leaves any existing row for that number
    // unchanged.
    if (s.body[0] == 0 || !isKeyNumber(id))
        return;
    const quint8 number = quint8(id);
    IButtonSettings *key = nullptr;
    int row = 0;
    for (; row < m_keys.size(); ++row) {
        if (m_keys.at(row)->id() == number) {
            key = m_keys.at(row);
            break;
        }
    }
    if (!key) {
        // For a slot the table lacks, the row is created from the block's own mask and law,
        // corrected to the device's partition count and laws before addKey sees them. newIButton
        // carries the new row count.
        quint32 mask = qFromLittleEndian<quint32>(s.body + IButtonSettings::PartitionsAt);
        quint16 law = qFromLittleEndian<quint16>(s.body + IButtonSettings::AccessLawAt);
        IButtonSettings::correctMask(mask, partitionCount());
        IButtonSettings::correctLaw(law);
        key = addKey(blockIdHex(s), law, mask, number, Auto);
        if (!key)
            return;
        row = m_keys.indexOf(key);
        emit newIButton(m_keys.size());
    }
    // Both new and existing rows then take the whole block, which refreshes every column.
    key->setSettings(s);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    // Emitted when the last slot arrives, for example number 63 with 64 slots.
    if (number == maxKeys() - 1)
        emit maxCount();
}

bool IButtonModel::containsKeyId(const QString &idHex, int except) const
{
    // Identifiers compare without leading zeros but with case kept, so callers pass them in upper
    // case; "00A1" matches a key "A1". The key numbered except is not compared.
    const QString wanted = trimmedZeros(idHex);
    for (const IButtonSettings *key : m_keys)
        if (key->id() != except && trimmedZeros(key->idHex()) == wanted)
            return true;
    return false;
}

void IButtonModel::unbindUser(quint8 userId)
{
    // Only the keys here change: none of them is stored, and nothing is sent to the device.
    for (IButtonSettings *key : qAsConst(m_keys))
        if (key->userId() == userId)
            key->setUserId(IButtonSettings::NoOwner);
}

void IButtonModel::clear()
{
    // The keys of other users stay on a connected device: they stay here too, so that no key
    // taken in after this is given one of their slots and written over them. Without a
    // device the table holds only what is read next.
    const bool deviceKeepsOthers = protocol() && !isViewing();
    QList<IButtonSettings *> released;
    QList<IButtonSettings *> kept;
    // The walk goes from the last row and prepends, so kept rows keep their order.
    for (int row = m_keys.size() - 1; row >= 0; --row) {
        IButtonSettings *key = m_keys.at(row);
        const quint8 owner = key->userId();
        // Owner 0 and NoOwner both count as unowned: those keys are asked for deletion on the
        // device and leave the table in any case.
        const bool unowned = owner == 0 || owner == IButtonSettings::NoOwner;
        if (unowned)
            deleteOnDevice(key);
        if (unowned || !deviceKeepsOthers)
            released.append(key);
        else
            kept.prepend(key);
    }
    beginResetModel();
    m_keys = kept;
    endResetModel();
    // A device may drop a deleted user's keys with him: read again, the slots it emptied
    // leave the table.
    for (const IButtonSettings *key : qAsConst(kept))
        protocol()->readIButtonData(key->id());
    // Deleted at once rather than deferred: nothing refers to a key after the reset, and
    // no events need to run here.
    qDeleteAll(released);
}

QJsonValue IButtonModel::toJson() const
{
    QJsonArray array;
    // Keys are written in row order, each by its own toJson.
    for (const IButtonSettings *key : m_keys)
        array.append(key->toJson());
    return array;
}

bool IButtonModel::hasSectionShape(const QJsonValue &value, int formatVersion)
{
    // Format 1 keeps keys in an object; later formats use an array.
    return formatVersion == 1 ? value.isObject() : value.isArray();
}

bool IButtonModel::formatOneKeys(const QJsonValue &section, QJsonArray *keys)
{
    // An "IButtons" entry that is not an array yields false and an empty list, since toArray gives
    // an empty array for any other value. An object with "Id" counts as one key. keys may be null
    // when only the answer is wanted.
    const QJsonObject object = section.toObject();
    QJsonArray found;
    bool holds = false;
    if (object.contains(QStringLiteral("IButtons"))) {
        const QJsonValue list = object.value(QStringLiteral("IButtons"));
        holds = list.isArray();
        found = list.toArray();
    } else if (object.contains(QStringLiteral("Id"))) {
        holds = true;
        found = QJsonArray{object};
    }
    if (keys)
        *keys = found;
    return holds;
}

QJsonArray IButtonModel::carriedKeys(const QJsonValue &keys)
{
    // A missing or null value carries no keys, an array is taken as it is, and any other single
    // value is wrapped as one entry.
    if (keys.isUndefined() || keys.isNull())
        return {};
    return keys.isArray() ? keys.toArray() : QJsonArray{keys};
}

QString IButtonModel::carriedText(const QString &carrier, const QString &told)
{
    return carrier.isEmpty() ? told : tr("Keys of user \"%1\": %2").arg(carrier, told);
}

void IButtonModel::readKeyObject(const TakenKey &taken, int formatVersion, const char *idKey,
                                 const char *lawKey, const char *maskKey, quint8 number)
{
    const QJsonObject &object = taken.object;
    const auto word = [&object](const char *name) {
        // Only the low 32 bits of the number are kept; the law is then cut to 16 bits.
        return quint32(FileNumber::word(object.value(QLatin1String(name))) & 0xFFFFFFFFu);
    };
    const QString idHex = object.value(QLatin1String(idKey)).toString().toUpper();
    // number defaults to Auto, so a format-1 key takes the first free slot. The identifier is
    // upper-cased before it is stored.
    IButtonSettings *key = addKey(idHex, quint16(word(lawKey)), word(maskKey), number, Auto);
    if (!key) {
        // A write-in names every key it leaves out among its problems.
        if (Overmind *overmind = Overmind::instance())
            overmind->reportWriteInProblem(
                carriedText(taken.carrier,
                            tr("Key %1 was not written: the key table holds no more than %2 keys.")
                                .arg(idHex)
                                .arg(maxKeys())));
        return;
    }
    // The remaining fields come from the object after the slot has been given. The key is stored
    // only outside viewing mode, where the file is written as a whole.
    key->fromJson(object, formatVersion);
    if (!isViewing())
        key->store();
}

QString IButtonModel::refusalOf(const QJsonValue &entry, int place, const QString &section,
                                int formatVersion, bool besideTable, const QSet<QString> &taken,
                                QString &told) const
{
    // The tests run in this order and the first failure decides. An empty return means the key is
    // taken; otherwise the return is a short log reason and told holds the message for the user.
    // The field names depend on the format.
    const bool older = formatVersion == 1;
    const QJsonObject object = entry.toObject();
    const QJsonValue idHex = object.value(QLatin1String(older ? "Id" : "id_hex"));
    const QJsonValue law = object.value(QLatin1String(older ? "Permissions" : "AccessLaw"));
    const QJsonValue ownerValue = object.value(QLatin1String(older ? "UserId" : "UserID"));
    const QString id = fileText(idHex);
    const QString upper = id.toUpper();
    // The fields are read first, which is harmless for a non-object: toObject then gives an empty
    // object and every value is missing.
    if (!entry.isObject()) {
        told = tr("Entry %1 of the section \"%2\" is no key: it was not written.")
                   .arg(place)
                   .arg(section);
        return QStringLiteral("it is no object");
    }
    if (!isKeyIdentifier(idHex)) {
        told = tr("Key \"%1\" (entry %2 of the section) was not written: it is no key "
                  "identifier of up to 12 hexadecimal digits.")
                   .arg(id.left(100))
                   .arg(place);
        return QStringLiteral("its identifier is no key identifier");
    }
    if (isZeroIdentifier(id)) {
        told = tr("Key %1 (entry %2 of the section) was not written: a key's identifier may "
                  "not be 0.")
                   .arg(id)
                   .arg(place);
        return QStringLiteral("its identifier is made of zeros");
    }
    // taken holds the upper-cased identifiers of keys accepted earlier, without leading zeros, so
    // "00a1" after "A1" is a duplicate.
    if (taken.contains(trimmedZeros(upper))) {
        told = tr("Key %1 (entry %2 of the section) was not written: an earlier key of the "
                  "file has the same identifier.")
                   .arg(upper)
                   .arg(place);
        return QStringLiteral("its identifier is given twice");
    }
    // Checked only when the file's keys join the present table; a replaced table drops its old
    // identifiers.
    if (besideTable && containsKeyId(upper)) {
        told = tr("Key %1 (entry %2 of the section) was not written: the device already holds "
                  "a key with this identifier.")
                   .arg(upper)
                   .arg(place);
        return QStringLiteral("the table holds its identifier");
    }
    if (!isAccessLaw(law)) {
        told = tr("Key %1 (entry %2 of the section) was not written: its access law %3 is "
                  "none of the device's.")
                   .arg(upper)
                   .arg(place)
                   .arg(fileText(law).left(100));
        return QStringLiteral("its access law is out of range");
    }
    if (!isOwnerNumber(ownerValue)) {
        told = tr("Key %1 (entry %2 of the section) was not written: its owner %3 is no user "
                  "number.")
                   .arg(upper)
                   .arg(place)
                   .arg(fileText(ownerValue).left(100));
        return QStringLiteral("its owner is out of range");
    }
    // The owner as the key stores it.
    const quint8 owner = quint8(FileNumber::word(ownerValue) & 0xFF);
    // m_fileUsers lets a key name a user that the same file brings; NoOwner is never gone.
    if (isOwnerGone(owner) && !m_fileUsers.contains(owner)) {
        // A signed byte is told as the file writes it: it is no user's number shown.
        qint64 written = 0;
        if (FileNumber::read(ownerValue, written) && written < 0)
            told = tr("Key %1 (entry %2 of the section) was not written: its owner %3 is "
                      "neither in the file nor on the device.")
                       .arg(upper)
                       .arg(place)
                       .arg(fileText(ownerValue).left(100));
        else
            told = tr("Key %1 (entry %2 of the section) was not written: its owner, user %3, is "
                      "neither in the file nor on the device.")
                       .arg(upper)
                       .arg(place)
                       .arg(int(owner) + 1);
        return QStringLiteral("its owner %1 is no user").arg(owner);
    }
    return QString();
}

QList<IButtonModel::TakenKey> IButtonModel::takenKeys(const QList<FileKeys> &places,
                                                      int formatVersion, bool besideTable,
                                                      QSet<QString> *refusedIds) const
{
    // ids grows only with keys already taken, so for a repeated identifier the first entry wins
    // and every later one is refused.
    const QLatin1String idKey(formatVersion == 1 ? "Id" : "id_hex");
    QList<TakenKey> taken;
    QSet<QString> ids;
    for (const FileKeys &place : places) {
        for (int i = 0; i < place.keys.size(); ++i) {
            const QJsonValue entry = place.keys.at(i);
            QString told;
            const QString fault =
                refusalOf(entry, i + 1, place.section, formatVersion, besideTable, ids, told);
            const QJsonValue idHex = entry.toObject().value(idKey);
            const QString id = trimmedZeros(fileText(idHex).toUpper());
            if (fault.isEmpty()) {
                taken.append({entry.toObject(), place.carrier, id});
                ids.insert(id);
                continue;
            }
            // Only refused entries with a real, non-zero identifier are collected, so that
            // replaceWith can keep the device's copy of such a key.
            if (refusedIds && isKeyIdentifier(idHex) && !isZeroIdentifier(id))
                refusedIds->insert(id);
            told = carriedText(place.carrier, told);
            logWarning(const_cast<IButtonModel *>(this),
                       QStringLiteral("Key %1 of the section \"%2\"%3 skipped: %4")
                           .arg(i + 1)
                           .arg(place.section,
                                place.carrier.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" of user \"%1\"").arg(place.carrier),
                                fault));
            // A write-in names every key it leaves out among its problems.
            if (Overmind *overmind = Overmind::instance())
                overmind->reportWriteInProblem(told);
        }
    }
    return taken;
}

// A format-1 key takes the first free number; the table keeps what it holds, so a key it
// holds is not brought in a second time.
void IButtonModel::addFormatOneKeys(const QList<FileKeys> &places)
{
    for (const TakenKey &taken : takenKeys(places, 1, true))
        readKeyObject(taken, 1, "Id", "Permissions", "Partitions");
}

// The section is the whole key table: its keys take the numbers from 0 in its order, written
// over whatever the device holds there, and every other key of the device is deleted. Those
// rows stay until the device acknowledges, so the table never hides a key it still holds. A
// key the section names but the write-in refuses stays as the device holds it, unless the
// keys taken need its slot; a section of which no key is taken changes nothing.
void IButtonModel::replaceWith(const QJsonArray &section, int formatVersion)
{
    QSet<QString> refused;
    const QList<TakenKey> keys =
        takenKeys({{section, jsonKey(), QString()}}, formatVersion, false, &refused);
    // An empty section still goes on: then nothing is written and every row is either deleted on
    // the device or released.
    if (keys.isEmpty() && !section.isEmpty())
        return;
    const bool connected = protocol() && !isViewing();
    // A key taken with the same identifier goes over the device's copy.
    for (const TakenKey &key : keys)
        refused.remove(key.id);
    QSet<int> kept;
    // Only while connected: slot numbers of the device's keys whose identifiers the file refused,
    // so those keys keep their slots.
    for (const IButtonSettings *key : qAsConst(m_keys))
        if (connected && refused.contains(trimmedZeros(key->idHex().toUpper())))
            kept.insert(key->id());
    giveWayToTakenKeys(kept, keys.size());
    QList<int> numbers;
    // The lowest slots not kept, one per taken key. With 4 slots, kept {1} and two keys, the keys
    // get slots 0 and 2.
    for (int number = 0; number < maxKeys() && numbers.size() < keys.size(); ++number)
        if (!kept.contains(number))
            numbers.append(number);
    QList<IButtonSettings *> released;
    QList<IButtonSettings *> staying;
    for (int row = m_keys.size() - 1; row >= 0; --row) {
        IButtonSettings *key = m_keys.at(row);
        // While connected, a row whose slot takes no file key stays, and unless it is kept it is
        // asked for deletion. A row whose slot will be written is released and replaced by a new
        // object. Without a connection every row is released.
        if (connected && !numbers.contains(key->id())) {
            if (!kept.contains(key->id()))
                deleteOnDevice(key);
            staying.prepend(key);
        } else {
            released.append(key);
        }
    }
    beginResetModel();
    m_keys = staying;
    endResetModel();
    qDeleteAll(released);
    for (int i = 0; i < keys.size(); ++i)
        readKeyObject(keys.at(i), formatVersion, "id_hex", "AccessLaw", "control_p_mask",
                      quint8(numbers.value(i, maxKeys())));
}

// A key the file gives outranks the device's copy of one it refuses: where the taken keys
// lack room, kept keys give up their slots, the lowest first, and are told as deleted.
void IButtonModel::giveWayToTakenKeys(QSet<int> &kept, int takenCount)
{
    QList<int> keptNumbers = kept.values();
    std::sort(keptNumbers.begin(), keptNumbers.end());
    // Gives up the lowest kept slots until the free slots cover the taken keys. With 4 slots, kept
    // {0, 3} and three keys: 4 − 2 < 3 drops slot 0, and 4 − 1 = 3 then suffices. The key is not
    // deleted here: its slot becomes free, and replaceWith writes a file key over it.
    while (!keptNumbers.isEmpty() && maxKeys() - kept.size() < takenCount) {
        const int slot = keptNumbers.takeFirst();
        kept.remove(slot);
        QString id;
        for (const IButtonSettings *key : qAsConst(m_keys))
            if (key->id() == slot)
                id = key->idHex().toUpper();
        logWarning(this, QStringLiteral("Key %1 (slot %2) deleted: the section's keys need its "
                                        "slot")
                             .arg(id)
                             .arg(slot));
        if (Overmind *overmind = Overmind::instance())
            overmind->reportWriteInProblem(tr("Key %1 was deleted from the device: the file's "
                                              "keys need its place in the key table.")
                                               .arg(id));
    }
}

bool IButtonModel::fromJson(const QJsonValue &value, int formatVersion)
{
    // A section of the wrong shape leaves the table untouched.
    if (!hasSectionShape(value, formatVersion)) {
        logWarning(this, QStringLiteral("The section \"iButton\" has the wrong shape: it was "
                                        "not read"));
        return false;
    }
    // Format 1 adds to the table; any later format replaces it. true is returned even when single
    // entries were refused.
    if (formatVersion == 1) {
        QJsonArray keys;
        formatOneKeys(value, &keys);
        addFormatOneKeys({{keys, jsonKey(), QString()}});
    } else {
        replaceWith(value.toArray(), formatVersion);
    }
    qDebug().noquote() << QStringLiteral("%1 keys added from JSON").arg(m_keys.size());
    return true;
}
