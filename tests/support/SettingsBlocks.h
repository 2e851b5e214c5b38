#pragma once

#include "app/RecordFields.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

// Bytes every write of a settings block clears: the record format reserves them, so the device
// never holds anything else there once written. `kept` names the bits of the first byte that
// stay.
struct Cleared
{
    int offset;
    int size;
    quint8 kept;
};

// The blocks a settings page edits, where they are read and written: `count` records of the
// same operations, numbered from 0.
struct PageBlock
{
    quint8 read;
    quint8 write;
    int size;
    QVector<Cleared> cleared;
    int count = 1;
    // How one record divides into fields; none for a record without a table.
    RecordFields (*fields)() = nullptr;
};

namespace SettingsBlocks {
// Every page of the settings stack edits one of these, by the page's class name; a new page
// joins the sweeps here.
QHash<QString, PageBlock> pageBlocks();
// The block as a write leaves it: the reserved ranges cleared, sealed again.
QByteArray cleared(QByteArray block, const QVector<Cleared> &ranges);
} // namespace SettingsBlocks
