#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <windows.h>

// Every test program on Windows keeps its settings to itself, as its own HOME does on Linux.
// The tests leave the organisation unnamed, and the registry keeps no settings without one:
// settings made that way go to ini files in a folder of the program's own. Those named
// after the organisation stay in the registry, under a key of the program's own that stands
// in for the user's and goes when the program ends.
namespace {

QTemporaryDir *g_folder = nullptr;
HKEY g_userKey = nullptr;
QString g_userKeyPath;

void dropTestSettings()
{
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(g_userKey);
    RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(g_userKeyPath.utf16()));
    // Goes only once no other test program keeps its key there.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Korvel tests");
    delete g_folder;
}

void useTestSettings()
{
    g_folder = new QTemporaryDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, g_folder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       g_folder->filePath(QStringLiteral("system")));

    g_userKeyPath = QStringLiteral("Software\\Korvel tests\\%1").arg(GetCurrentProcessId());
    if (RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(g_userKeyPath.utf16()),
                        0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &g_userKey,
                        nullptr) == ERROR_SUCCESS)
        RegOverridePredefKey(HKEY_CURRENT_USER, g_userKey);
    qAddPostRoutine(dropTestSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useTestSettings)
