#pragma once

#include <QString>
#include <QVersionNumber>

// Texts of device numbers, versions and phone numbers shared by the pages.
QString serialNumberText(quint32 deviceNumber);
// The device number a file's serial number text names, as the pages show it; a text that is
// no such serial number stays as it is.
QString shownSerialNumber(const QString &serialText);
QString versionText(int major, int minor);
QString versionNumberText(const QVersionNumber &version);
QString normalizePhoneNumber(const QString &text);
// What a reading shows that was never read, such as any reading of a viewed file: one face
// for every row, card and panel.
QString noReadingText();
