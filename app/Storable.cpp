#include "app/Storable.h"

#include "app/ConfigFile.h"
#include "app/FileNumber.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "link/AnswerWait.h"

#include <algorithm>
#include <utility>

int Storable::s_refusedSaves = 0;
std::function<void()> Storable::s_undo;

Storable::UndoScope::UndoScope(std::function<void()> undo) : m_outer(std::move(s_undo))
{
    s_undo = std::move(undo);
}

Storable::UndoScope::~UndoScope()
{
    s_undo = std::move(m_outer);
}

Storable::Storable(Protocol *protocol) : m_protocol(protocol) {}

Storable::~Storable() = default;

bool Storable::store()
{
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->isViewingMode())
        return storeToFile();
    const Protocol::SenderScope scope = refusalsComeHere();
    // A write the link could not take leaves the object unsaved: its page keeps the edit.
    if (Protocol::takenByTheLink(m_protocol, [this] { writeToDevice(); })) {
        m_undoRefused = s_undo;
        return true;
    }
    noteRefusedSave();
    return false;
}

Protocol::SenderScope Storable::refusalsComeHere(const QString &name)
{
    PendingWrites::Sender sender;
    sender.object = dynamic_cast<QObject *>(this);
    sender.name = name.isEmpty() ? refusalName() : name;
    // Called only while the object lives: the registry checks the guard first.
    const PendingWrites::Handler tell = m_refusalTeller;
    sender.tellsTheUser = bool(tell);
    sender.onRefused = [this, tell](const WriteRefusal &refusal) {
        onWriteRefused(refusal);
        if (tell)
            tell(refusal);
    };
    return Protocol::SenderScope(m_protocol, sender);
}

bool Storable::storeTellingRefusal(const PendingWrites::Handler &tell)
{
    m_refusalTeller = tell;
    const bool stored = store();
    m_refusalTeller = nullptr;
    return stored;
}

void Storable::resetOnDevice(e_defaultSettResetParam block)
{
    const Protocol::SenderScope scope = refusalsComeHere();
    if (m_protocol)
        m_protocol->resetSettings(block);
}

bool Storable::storeThen(const std::function<void()> &afterTaken)
{
    m_lastQueued = 0;
    Overmind *overmind = Overmind::instance();
    const bool viewing = overmind && overmind->isViewingMode();
    if (!afterTaken || !m_protocol || viewing) {
        if (!store())
            return false;
        // A viewed file took it at once; without a link no device takes it.
        if (afterTaken && viewing)
            afterTaken();
        return true;
    }
    const quint64 save = beginSaveWithStep(afterTaken);
    if (!store()) {
        cancelSave(save);
        return false;
    }
    runWhenTaken(save);
    m_lastQueued = save;
    return true;
}

quint64 Storable::beginSaveWithStep(const std::function<void()> &afterTaken)
{
    dropEndedWaits();
    AwaitedSave save;
    save.key = ++m_lastSaveKey;
    save.start = m_protocol->lastKeepAliveSent();
    // An earlier save may have sent no keep-alive after its writes: without one of its own
    // ahead of this save's writes, that save's refusal would be taken for this one's.
    save.marker = m_protocol->sendKeepAlive();
    save.steps.push_back(afterTaken);
    m_awaited.push_back(std::move(save));
    return m_lastSaveKey;
}

// The device takes a record silently and answers in order: the answer to a keep-alive sent
// after it comes after any refusal of it.
void Storable::runWhenTaken(quint64 save)
{
    const auto awaited = awaitedSave(save);
    // A write kept back at the send has dropped it already.
    if (awaited == m_awaited.end())
        return;
    AnswerWait *wait = idleWait();
    awaited->wait = wait;
    if (!wait->start(m_protocol, [this, save] { runSteps(save); }))
        cancelSave(save);
}

void Storable::runSteps(quint64 save)
{
    const auto awaited = awaitedSave(save);
    if (awaited == m_awaited.end())
        return;
    const std::vector<std::function<void()>> steps = std::move(awaited->steps);
    m_awaited.erase(awaited);
    // A step may end the object: nothing of it is used after the first.
    for (const std::function<void()> &step : steps)
        step();
}

bool Storable::awaitsTaking() const
{
    return std::any_of(m_awaited.cbegin(), m_awaited.cend(), [](const AwaitedSave &save) {
        return !save.wait || save.wait->isWaiting();
    });
}

quint64 Storable::lastSaveAwaited()
{
    dropEndedWaits();
    return awaitedSave(m_lastQueued) == m_awaited.end() ? 0 : m_lastQueued;
}

bool Storable::runAlsoWhenTaken(quint64 save, const std::function<void()> &step)
{
    dropEndedWaits();
    const auto awaited = awaitedSave(save);
    if (awaited == m_awaited.end())
        return false;
    awaited->steps.push_back(step);
    return true;
}

void Storable::cancelTakenStep()
{
    for (const AwaitedSave &save : m_awaited)
        if (save.wait)
            save.wait->cancel();
    m_awaited.clear();
}

void Storable::cancelSave(quint64 save)
{
    const auto awaited = awaitedSave(save);
    if (awaited == m_awaited.end())
        return;
    if (awaited->wait)
        awaited->wait->cancel();
    m_awaited.erase(awaited);
}

std::vector<Storable::AwaitedSave>::iterator Storable::awaitedSave(quint64 save)
{
    return std::find_if(m_awaited.begin(), m_awaited.end(),
                        [save](const AwaitedSave &awaited) { return awaited.key == save; });
}

void Storable::dropEndedWaits()
{
    m_awaited.erase(std::remove_if(m_awaited.begin(), m_awaited.end(),
                                   [](const AwaitedSave &save) {
                                       return save.wait && !save.wait->isWaiting();
                                   }),
                    m_awaited.end());
}

AnswerWait *Storable::idleWait()
{
    for (const std::unique_ptr<AnswerWait> &wait : m_waits) {
        const bool used =
            std::any_of(m_awaited.cbegin(), m_awaited.cend(),
                        [&wait](const AwaitedSave &save) { return save.wait == wait.get(); });
        if (!used)
            return wait.get();
    }
    m_waits.push_back(std::make_unique<AnswerWait>());
    return m_waits.back().get();
}

void Storable::cancelTakenStepIfOwnSave(const WriteRefusal &refusal)
{
    dropEndedWaits();
    if (m_awaited.empty())
        return;
    // A lost write the link names went out in the last save that sent its keep-alive before it.
    if (refusal.lostSentAfter >= 0) {
        const auto own = std::find_if(m_awaited.crbegin(), m_awaited.crend(),
                                      [&refusal](const AwaitedSave &save) {
                                          return quint64(refusal.lostSentAfter) >= save.marker;
                                      });
        if (own != m_awaited.crend())
            cancelSave(own->key);
        return;
    }
    if (refusal.code == Protocol::noAnswer) {
        cancelTakenStep();
        return;
    }
    if (Protocol::isRefusedUnsent(refusal.code)) {
        cancelSave(m_awaited.back().key);
        return;
    }
    // The link tells of a write it lost apart from the device's answers, perhaps before the
    // answer to the keep-alive sent just ahead of it.
    const AwaitedSave &earliest = m_awaited.front();
    const quint64 answeredFirst =
        Protocol::isLostOnLink(refusal.code) ? earliest.start : earliest.marker;
    if (m_protocol->isKeepAliveAnswered(answeredFirst))
        cancelSave(earliest.key);
}

void Storable::onWriteRefused(const WriteRefusal &refusal)
{
    cancelTakenStepIfOwnSave(refusal);
    // A write kept back at the send is put back by the save that tried it.
    const bool sent = !Protocol::isRefusedUnsent(e_m_err(refusal.code)) &&
                      refusal.operation != _MenuConfigResetSettings;
    if (sent && m_undoRefused)
        std::exchange(m_undoRefused, nullptr)();
    if (m_protocol)
        m_protocol->readBackRefused(refusal);
}

QString Storable::refusalName() const
{
    return QString();
}

QByteArray Storable::heldState() const
{
    return QByteArray();
}

void Storable::putBack(const QByteArray &) {}

bool Storable::keepIfStored(const std::function<void()> &changeAndStore)
{
    const QByteArray held = heldState();
    const int refusedBefore = s_refusedSaves;
    changeAndStore();
    if (s_refusedSaves == refusedBefore)
        return true;
    putBack(held);
    return false;
}

void Storable::noteRefusedSave()
{
    ++s_refusedSaves;
}

bool Storable::storeToFile()
{
    if (!fileHolds(jsonKey()))
        return false;
    const QJsonValue value = toJson();
    const QJsonObject sections = value.toObject();
    // An object holding its own key stands for several sections, as a saved file holds them.
    if (sections.value(jsonKey()).isArray())
        return storeSections(sections);
    return storeSections(QJsonObject{{jsonKey(), value}});
}

bool Storable::storeSections(const QJsonObject &sections)
{
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return false;
    ConfigFile &document = overmind->configDocument();
    // A change the file did not take stays out of the document too: a later save of another
    // section would write it unasked.
    const QJsonObject before = document.object();
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it)
        document.setIfPresent(it.key(), it.value());
    if (saveConfigFile())
        return true;
    document.setObject(before);
    noteRefusedSave();
    return false;
}

bool Storable::fileHolds(const QString &section)
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->isViewingMode() || overmind->configDocument().contains(section))
        return true;
    noteRefusedSave();
    MessageBoxU::warning(QCoreApplication::translate(
                             "Storable", "The configuration file %1 has no section \"%2\": the "
                                         "change cannot be saved into it.")
                             .arg(overmind->configDocument().fileName(), section),
                         QCoreApplication::translate("MessageBoxU", "Warning"));
    return false;
}

bool Storable::saveConfigFile()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return false;
    ConfigFile &document = overmind->configDocument();
    if (document.save(document.path()))
        return true;
    MessageBoxU::warning(
        QCoreApplication::translate("Storable", "Could not write the configuration file %1.")
            .arg(document.path()),
        QCoreApplication::translate("MessageBoxU", "Warning"));
    return false;
}

QJsonObject settingsVersionToJson(quint16 version)
{
    return QJsonObject{{QStringLiteral("compatible"), version & 0xFF},
                       {QStringLiteral("critical"), version >> 8}};
}

quint16 settingsVersionFromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const auto byte = [&object](const char *key) {
        return quint16(FileNumber::whole(object.value(QLatin1String(key))) & 0xFF);
    };
    return quint16(byte("compatible") | byte("critical") << 8);
}
