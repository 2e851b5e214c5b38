#pragma once

#include "app/Storable.h"
#include "link/SettingsBlocks.h"

#include <QAbstractTableModel>
#include <QJsonArray>
#include <QList>
#include <QSet>

class IButtonSettings;
class QJsonObject;

// The communicator's iButton keys in ascending order of key number: the table of the
// keys page and the "iButton" section of the configuration file. A row goes only when the
// device acknowledges the key's deletion.
class IButtonModel : public QAbstractTableModel, public virtual Storable
{
    Q_OBJECT
public:
    enum Column
    {
        IdColumn,
        PartitionsColumn,
        PermissionsColumn,
        UserColumn,
        ColumnCount
    };
    static constexpr quint8 Auto = 0xFF;

    explicit IButtonModel(Protocol *protocol, QObject *parent = nullptr);
    ~IButtonModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Asks the device to delete the key at the row; the row stays until it acknowledges.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void writeToDevice() override {}
    QJsonValue toJson() const override;
    // False, with nothing emptied or deleted, when the section has the wrong shape. A format-1
    // section adds its keys; a later one is the whole table, on a connected device as well.
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override { return QStringLiteral("iButton"); }
    // Format 1: an object; any later format: an array.
    static bool hasSectionShape(const QJsonValue &value, int formatVersion);
    // The keys a format-1 section holds: its "IButtons" list, or the section itself when it is
    // one key. False when it holds neither; keys may be null.
    static bool formatOneKeys(const QJsonValue &section, QJsonArray *keys);
    // The "Keys" a format-1 user carries: its list, or the one key given in its place; any
    // other value is one entry, refused and named as no key. Nothing when there is none.
    static QJsonArray carriedKeys(const QJsonValue &keys);

    IButtonSettings *addKey(const QString &idHex, quint16 accessLaw, quint32 partitionsMask,
                            quint8 number = Auto, quint8 position = Auto);
    // A key the page made leaves the list again should the device refuse or lose its write
    // before it holds the key.
    void awaitTheDevice(IButtonSettings *key);
    int firstFreeIndex() const;
    int count() const { return m_keys.size(); }
    IButtonSettings *keyAt(quint8 position) const;
    // Leading zeros do not count; the key with number `except` is left out.
    bool containsKeyId(const QString &idHex, int except = -1) const;
    void unbindUser(quint8 userId);
    // Deletes the keys without an owner, or of user 0, on the device and takes them out of
    // the table; the keys of other users, which a connected device keeps, stay. Without a
    // device, or for a viewed file, the table is emptied.
    void clear();

    static int maxKeys();
    static int partitionCount();
    // The user table holds this user: a key may be given to him.
    static bool isUserHeld(quint8 id);
    // The key window's own rules, which the keys of a file meet as well: an identifier of
    // zeros only names no key, and a key goes to a user the table holds or to nobody.
    static bool isZeroIdentifier(const QString &idHex);
    static bool isOwnerGone(quint8 owner);
    // The keys of one place of a file: a section, or the "Keys" a format-1 user carries.
    struct FileKeys
    {
        QJsonArray keys;
        QString section;
        QString carrier; // the user carrying them; empty for a section
    };
    // Format-1 keys, read once the file's users are in: each element as one key of its place,
    // under the key window's rules, beside the keys the table holds.
    void addFormatOneKeys(const QList<FileKeys> &places);
    // The users of the file being written in: a key may go to them although the device
    // refused them, and the write-in names that refusal.
    void setFileUsers(const QList<int> &ids) { m_fileUsers = ids; }
    QString partitionsText(quint32 mask) const;

public slots:
    void onIButtonDataReceived(quint16 id, const s_ExtMemDataIButton &s);
    void onIButtonDeleteAcknowledge(quint16 id);

signals:
    void maxCount();
    void newIButton(int count);

protected:
    // Every key's block, in the table's order.
    QByteArray heldState() const override;
    void putBack(const QByteArray &state) override;

private:
    // A key of a file the model takes, with the user carrying it (empty for a section).
    struct TakenKey
    {
        QJsonObject object;
        QString carrier;
        // The identifier in capitals without its leading zeros.
        QString id;
    };
    // What the summary tells of a key, found by the user carrying it first.
    static QString carriedText(const QString &carrier, const QString &told);

    void setKeyField(IButtonSettings *key, const QModelIndex &index, const QVariant &value,
                     int role);
    bool isKeyNumber(quint16 id) const;
    void deleteOnDevice(const IButtonSettings *key);
    void takeOut(int row);
    void readKeyObject(const TakenKey &taken, int formatVersion, const char *idKey,
                       const char *lawKey, const char *maskKey, quint8 number = Auto);
    void replaceWith(const QJsonArray &section, int formatVersion);
    void giveWayToTakenKeys(QSet<int> &kept, int takenCount);
    // The keys of a file this model takes, each named among a write-in's problems when left
    // out: what the key window would refuse typed, it does not take from a file. Beside the
    // table, a key the table holds is refused as well. The identifiers of the keys refused,
    // where they are identifiers, go to refusedIds without their leading zeros.
    QList<TakenKey> takenKeys(const QList<FileKeys> &places, int formatVersion, bool besideTable,
                              QSet<QString> *refusedIds = nullptr) const;
    // Why the key window would refuse the entry (the log's words), with the summary's text;
    // an empty reason when it takes it.
    QString refusalOf(const QJsonValue &entry, int place, const QString &section, int formatVersion,
                      bool besideTable, const QSet<QString> &taken, QString &told) const;

    QList<IButtonSettings *> m_keys;
    QList<int> m_fileUsers;
};
