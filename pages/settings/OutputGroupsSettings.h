#pragma once

#include "app/RecordFields.h"
#include "app/Storable.h"
#include "link/SettingsBlocks.h"

#include <QObject>
#include <QVector>

// The 16 named output groups; each name is also published to the controller for the pages
// that refer to groups by number.
class OutputGroupsSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // How the bytes of all groups' records, one after the other, divide into fields.
    static RecordFields recordFields();
    static constexpr int GroupCount = 16;
    static constexpr int NameSize = 64;

    explicit OutputGroupsSettings(Protocol *protocol, QObject *parent = nullptr);

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override { return QStringLiteral("OutputGroups"); }

    // Names longer than the field are cut at a character and logged.
    void setName(int group, const QString &name);
    // The same into the record only; the controller keeps the name it knows.
    void putName(int group, const QString &name);
    QString name(int group) const;
    void requestGroup(int group);
    const s_ExtMemDataOutGroup &record(int group) const { return m_groups.at(group); }
    // The record as the device holds it; the controller learns its name.
    void setRecord(int group, const s_ExtMemDataOutGroup &record);
    // Every group's record one after another, for a page that composes into them and puts
    // them back without a signal.
    QByteArray records() const;
    void setRecords(const QByteArray &bytes);

signals:
    void memEmptyError(const QString &text);
    void settingsUpdated();
    // The device refused a group's record or the link lost it: the save was not taken.
    void saveNotTaken();

public slots:
    void resetToDefault();

protected:
    void onWriteRefused(const WriteRefusal &refusal) override;

private:
    QVector<s_ExtMemDataOutGroup> m_groups;
};
