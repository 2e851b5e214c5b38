#include "app/Overmind.h"

#include "app/KorvelConfigWidget.h"
#include "app/Loader.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/MessageDialog.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {
// The sections a viewed file is shown by; the debug one is hidden while a file is viewed.
bool holdsShownSection(const ConfigFile &document)
{
    static const QStringList shown = {
        QStringLiteral("Object"),       QStringLiteral("Device"),
        QStringLiteral("DateTime"),     QStringLiteral("Leds"),
        QStringLiteral("Beeper"),       QStringLiteral("iButtonConfig"),
        QStringLiteral("Wireless"),     QStringLiteral("GSM"),
        QStringLiteral("Ethernet"),     QStringLiteral("Directions"),
        QStringLiteral("OutputGroups"), QStringLiteral("Users"),
        QStringLiteral("iButton"),      QStringLiteral("Partition"),
        QStringLiteral("Sensors"),      QStringLiteral("Loop"),
        QStringLiteral("Output")};
    return std::any_of(shown.cbegin(), shown.cend(),
                       [&document](const QString &key) { return document.contains(key); });
}
} // namespace

bool Overmind::loadConfigFile(const QString &path)
{
    m_configPath = path;
    ConfigFile document;
    if (!loadViewableFile(path, document))
        return false;
    m_configFile = document;
    return true;
}

// Loads a file for viewing into its own document, so a failure leaves the open file as it
// is; the command line and the menu both come through here for the same checks.
bool Overmind::loadViewableFile(const QString &path, ConfigFile &document)
{
    const bool exists = QFileInfo::exists(path);
    if (!reportConfigLoadError(document.load(path)) || !exists)
        return false;
    if (isOldConfigVersion(document)) {
        MessageBoxU::warning(
            tr("<p>The selected configuration file has an outdated format and cannot be "
               "opened. To view the configuration from this file, install the configurator "
               "version 1.03.4167.</p>"
               "<p>The configurator version 1.03.4167 can be downloaded from the "
               "<a href=\"https://ardanet.example/downloads\">manufacturer's website</a>.</p>"),
            tr("Configuration loading"));
        return false;
    }
    // Sections of a later format would be read by the rules of no format: shown half read,
    // and a page's save would write what was never read back into the file.
    if (document.formatVersion() != 2) {
        MessageBoxU::warning(KorvelConfigWidget::tr("Unknown format: %1.")
                                 .arg(document.value(QStringLiteral("Version")).toString()),
                             KorvelConfigWidget::tr("Configuration"));
        return false;
    }
    // Viewing a file with nothing to show would leave an empty window with no way on.
    if (!holdsShownSection(document)) {
        MessageBoxU::warning(tr("The file holds no settings the program can show."),
                             tr("Configuration loading"));
        return false;
    }
    return true;
}

bool Overmind::reportConfigLoadError(int code)
{
    if (code == ConfigFile::CannotOpen) {
        MessageBoxU::warning(tr("Failed to open the file."), MessageBoxU::tr("Warning"));
        return false;
    }
    if (code == ConfigFile::NotJson) {
        MessageBoxU::warning(tr("The configuration file contains errors in Json format."),
                             MessageBoxU::tr("Warning"));
        return false;
    }
    return true;
}

bool Overmind::isOldConfigVersion(ConfigFile document)
{
    if (!document.contains(QStringLiteral("Version")))
        return true;
    return document.value(QStringLiteral("Version")).toString().toDouble() < 2;
}

namespace {
// A viewed file needs no device: the link closes, and a login waiting on it ends with it, as
// its answer can no longer come (it is not told as one the device left unanswered).
void closeLinkForViewing(HIDInterface *hid, LoginWidget *login)
{
    if (hid)
        hid->deactivate();
    if (login)
        login->hide();
}
} // namespace

void Overmind::setViewingMode(bool on)
{
    m_viewingMode = on;
    if (m_mainWindow) {
        m_mainWindow->setJournalHidden(on);
        m_mainWindow->setUpdateHidden(on);
    }
}

void Overmind::openLoadedConfig()
{
    const QJsonObject document = m_configFile.object();
    m_deviceInfo.initForExecution(document.value(QStringLiteral("Execution")).toInt(),
                                  document.value(QStringLiteral("Modification")).toInt(), 256, 256);
    emit setKorvelType();
    createSettingsObjects(true);
    emit endInitSettings();
    m_unreadSections.clear();
    // Every file viewed holds a section to show (checked on loading): it is shown with what
    // it holds, whichever sections those are.
    writeConfigToDevice(m_configFile);
    writeConfigSecondPass(m_configFile);
    if (!m_unreadSections.isEmpty())
        MessageBoxU::warning(tr("These sections of the file could not be read and are not "
                                "shown:\n%1")
                                 .arg(m_unreadSections.join(QLatin1Char('\n'))),
                             tr("Configuration loading"));
    emit connected();
    emit loginSuccessful();
    m_loggedIn = true;
    emit ready();
    m_settingsLocked = false;
    emit lockSettingsChanged();
    if (m_mainWindow) {
        m_mainWindow->setDebugHidden(true);
        m_mainWindow->setUpdateHidden(true);
        m_mainWindow->setJournalHidden(true);
        m_mainWindow->enableAllTabs();
    }
}

void Overmind::initViewingMode(const QString &path)
{
    ConfigFile document;
    if (!loadViewableFile(path, document))
        return;
    applyViewedFile(document, path);
}

void Overmind::applyViewedFile(const ConfigFile &document, const QString &path)
{
    // The user may keep the device (an unsaved page, an update running): nothing changes then.
    if (m_mainWindow && !m_mainWindow->confirmDisconnect())
        return;
    m_configFile = document;
    m_configPath = path;
    closeLinkForViewing(m_hid, m_loginWidget);
    m_keepAliveTimer.stop();
    emit breakLoader();
    if (m_mainWindow)
        m_mainWindow->disconnectConfirmed();
    detachModelsFromPages();
    deleteModels();
    m_loggedIn = false;
    onInitOvermid();
    m_viewingMode = true;
    openLoadedConfig();
}

// Pages must not keep showing a model that is about to be deleted.
void Overmind::detachModelsFromPages()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->setJournal(nullptr);
    m_mainWindow->setIButtonModel(nullptr);
    m_mainWindow->setUserModel(nullptr);
    m_mainWindow->setPartitionModel(nullptr);
}

void Overmind::viewConfigFile(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (paths.size() >= 2) {
        if (m_loggedIn && !m_viewingMode) {
            for (const QString &path : paths)
                ctreateNewProcess(path);
            return;
        }
        initViewingMode(paths.first());
        for (int i = 1; i < paths.size(); ++i)
            ctreateNewProcess(paths.at(i));
        return;
    }
    const QString path = paths.first();
    ConfigFile document;
    if (!loadViewableFile(path, document))
        return;
    if (!m_loggedIn) {
        m_configFile = document;
        m_configPath = path;
        // A login attempt that did not get in, or one still waiting, may have left the link
        // open: the file's pages neither write into the device nor take its records.
        closeLinkForViewing(m_hid, m_loginWidget);
        setViewingMode(true);
        openLoadedConfig();
        return;
    }
    MessageDialog dialog;
    dialog.setTitle(tr("Viewing cofiguration file"));
    dialog.setText(tr("Do you want to continue in this window and disconnect from the device?"));
    dialog.addButton(tr("In the current window"));
    dialog.addButton(tr("In a new window"));
    dialog.addButton(tr("Cancel"));
    registerDialog(&dialog);
    const int answer = dialog.exec();
    if (answer == 0)
        applyViewedFile(document, path);
    else if (answer == 1)
        ctreateNewProcess(path);
}

void Overmind::ctreateNewProcess(const QString &path)
{
    const QString program = QCoreApplication::applicationFilePath();
    if (m_processStarter) {
        m_processStarter(program, {path});
        return;
    }
    QProcess::startDetached(program, {path}, QString());
}

QList<quint8> Overmind::pageBlocks() const
{
    QList<quint8> blocks = {_MenuConfigReadObject,           _MenuConfigReadDevice,
                            _MenuConfigReadBeeper,           _MenuConfigReadLeds,
                            _MenuConfigReadWireless,         _MenuConfigReadGSM,
                            _MenuConfigReadIButtonIndication};
    if (m_deviceInfo.hasEthernet())
        blocks << _MenuConfigReadEthernet;
    return blocks;
}

// The blocks that came damaged and the pages' blocks the program holds no intact reading of:
// a file saved now would hold blanks in their place.
QList<QPair<quint8, quint16>> Overmind::unreadSettingsBlocks() const
{
    if (!m_protocol)
        return {};
    QList<QPair<quint8, quint16>> unread = m_protocol->damagedBlocks();
    for (quint8 operation : pageBlocks()) {
        const QPair<quint8, quint16> key(operation, 0);
        if (m_protocol->isBlockUnread(operation, 0) && !unread.contains(key))
            unread << key;
    }
    return unread;
}

// A file saved with blanks standing for settings never read would put those blanks over the
// device's settings when it is written back. The save is refused, and the blocks known by
// name are asked for again, as a refused write of one asks for it.
bool Overmind::refuseSaveOfUnreadSettings()
{
    if (m_viewingMode || !m_protocol)
        return false;
    const QList<QPair<quint8, quint16>> unread = unreadSettingsBlocks();
    // The other blocks the read lacked are known only by their number.
    int pagesLacked = 0;
    for (quint8 operation : pageBlocks())
        pagesLacked += m_protocol->arrivedInTheRead(operation, 0) ? 0 : 1;
    const int othersMissing = qMax(0, m_protocol->blocksNotArrived() - pagesLacked);
    if (unread.isEmpty() && othersMissing == 0)
        return false;
    QStringList names;
    for (const auto &key : unread)
        names << Protocol::blockSubject(key.first, key.second);
    if (othersMissing > 0)
        names << tr("%1 more settings blocks that did not arrive in the read").arg(othersMissing);
    MessageBoxU::warning(tr("The configuration was not saved: these settings were not read from "
                            "the device intact, and the file would hold blanks in their "
                            "place:\n%1")
                             .arg(names.join(QLatin1Char('\n'))),
                         tr("Settings save"));
    if (m_loggedIn && !(Loader::current() && Loader::current()->isReading()) &&
        !m_protocol->isReadingAllSettings()) {
        // Blocks known only by their number can be had only from the whole read again.
        if (othersMissing > 0)
            m_protocol->readAllSettings();
        else
            for (const auto &key : unread)
                m_protocol->sendToDevice(e_ID_OPER(key.first), key.second);
    }
    return true;
}

bool Overmind::onSaveSettings(const QString &path)
{
    if (refuseSaveOfUnreadSettings())
        return false;
    ConfigFile document;
    document.writeHeader();
    document.setPath(path);
    KorvelConfigWidget chooser;
    chooser.setConfiguration(document, KorvelConfigWidget::Saving);
    connect(this, &Overmind::disconnected, &chooser, &QWidget::close);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    const ConfigFile chosen = chooser.configuration();
    if (!chosen.save(chosen.path())) {
        MessageBoxU::critical(tr("Can not write file."), MessageBoxU::tr("Critical"));
        return false;
    }
    return true;
}
