#include "app/Storable.h"

#include "app/ConfigFile.h"
#include "app/FileNumber.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "link/AnswerWait.h"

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
    beginSaveWithStep(afterTaken);
    if (!store())
        return false;
    runWhenTaken(afterTaken);
    return true;
}

// The device takes a record silently and answers in order: the answer to a keep-alive sent
// after it comes after any refusal of it.
void Storable::runWhenTaken(const std::function<void()> &afterTaken)
{
    if (!afterTaken)
        return;
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->isViewingMode()) {
        afterTaken();
        return;
    }
    if (!m_takenWait)
        m_takenWait = std::make_unique<AnswerWait>();
    m_takenWait->start(m_protocol, afterTaken);
}

bool Storable::awaitsTaking() const
{
    return m_takenWait && m_takenWait->isWaiting();
}

void Storable::cancelTakenStep()
{
    if (m_takenWait)
        m_takenWait->cancel();
}

void Storable::beginSaveWithStep(const std::function<void()> &afterTaken)
{
    cancelTakenStep();
    m_stepSaveStart = m_protocol ? m_protocol->lastKeepAliveSent() : 0;
    m_stepSaveMarker = m_stepSaveStart;
    Overmind *overmind = Overmind::instance();
    if (!afterTaken || !m_protocol || (overmind && overmind->isViewingMode()))
        return;
    // An earlier save may have sent no keep-alive after its writes: without one of its own
    // ahead of this save's writes, that save's refusal would be taken for this one's.
    m_stepSaveMarker = m_protocol->sendKeepAlive();
}

void Storable::cancelTakenStepIfOwnSave(const WriteRefusal &refusal)
{
    // The link tells of a write it lost apart from the device's answers, perhaps before the
    // answer to the keep-alive sent just ahead of it.
    const quint64 answeredFirst =
        Protocol::isLostOnLink(refusal.code) ? m_stepSaveStart : m_stepSaveMarker;
    // A lost write the link names went out behind this save's own keep-alive or before it:
    // this save's, or an earlier one's, whatever keep-alive is still unanswered.
    if (refusal.lostSentAfter >= 0) {
        if (quint64(refusal.lostSentAfter) >= m_stepSaveMarker)
            cancelTakenStep();
        return;
    }
    if (!m_protocol || Protocol::isRefusedUnsent(refusal.code) ||
        refusal.code == Protocol::noAnswer || m_protocol->isKeepAliveAnswered(answeredFirst))
        cancelTakenStep();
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
