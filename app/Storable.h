#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "link/Protocol.h"

class AnswerWait;

// Second base of every settings object and model that lives both on the device and in
// the configuration file: one way to save it, turn it into a file section and back.
class Storable
{
public:
    explicit Storable(Protocol *protocol);
    virtual ~Storable();

    virtual void writeToDevice() = 0;
    virtual QJsonValue toJson() const = 0;
    virtual bool fromJson(const QJsonValue &value, int formatVersion) = 0;
    virtual QString jsonKey() const = 0;

    // Saves where the object currently lives: the device, or the viewed file.
    // Returns false when the viewed file could not be written.
    virtual bool store();
    // Puts the section into the open configuration file and rewrites it; a file that cannot be
    // written leaves the document as it was.
    bool storeToFile();
    // Rewrites the open configuration file; a failure is shown to the user.
    static bool saveConfigFile();
    // Whether a save may go into the viewed file's `section`: a store adds no section the file
    // lacks, so a save there would keep nothing. Refused with a word to the user.
    static bool fileHolds(const QString &section);
    // Puts each of `sections` the file holds into the open document and rewrites the file; a
    // file that cannot be written leaves the document as it was, so no later save writes them.
    static bool storeSections(const QJsonObject &sections);
    // Runs `changeAndStore`, a change of this object that ends in saving it. A save refused
    // before it went (a viewed file that did not take it, a write the object may not send now)
    // gets the object put back in memory as the file or the device still holds it: no later
    // save writes the change unasked, and the pages show what the model holds. Returns false
    // when the change was put back.
    bool keepIfStored(const std::function<void()> &changeAndStore);

    // Saves as store() does, then runs `afterTaken` once the save was taken: at once when the
    // viewed file took it, on the device once it answered what went before and refused none
    // of it. A save not taken runs nothing. Each save's step waits for its own save: a later
    // save of the object drops none of an earlier one's.
    bool storeThen(const std::function<void()> &afterTaken);
    // Saves as store() does; a refusal or loss of what it wrote is told by `tell`, in words of
    // the caller's, instead of the link's own box.
    bool storeTellingRefusal(const PendingWrites::Handler &tell);

    Protocol *protocol() const { return m_protocol; }

    // While it lives, a save sent to the device takes `undo`, which puts back in memory what the
    // save changed should the device refuse its write: the device answers in order and a write
    // it refused changed nothing there, whether or not the block read back after it ever comes.
    // A later save of the object replaces it.
    class UndoScope
    {
    public:
        explicit UndoScope(std::function<void()> undo);
        ~UndoScope();
        UndoScope(const UndoScope &) = delete;
        UndoScope &operator=(const UndoScope &) = delete;

    private:
        std::function<void()> m_outer;
    };

    // Whether a save's step still waits for the device to take that save.
    bool awaitsTaking() const;
    // The save whose step storeThen() queued last, while that step waits: a key for
    // runAlsoWhenTaken(); 0 when none waits.
    quint64 lastSaveAwaited();
    // Runs `step` with the steps of the awaited save `save`: once the device took that save,
    // never when it refused it. False, and nothing runs, when that save waits no more.
    bool runAlsoWhenTaken(quint64 save, const std::function<void()> &step);
    // Nothing that waits for a stored write to be taken is done: the writes were refused or
    // lost, or the session they belong to ended.
    void cancelTakenStep();

    // Writes sent while the returned scope lives come back here when the device refuses them.
    // A given name tells the user which record of the object it was about.
    Protocol::SenderScope refusalsComeHere(const QString &name = QString());

protected:
    // Asks the device to reset this object's block to its defaults.
    void resetOnDevice(e_defaultSettResetParam block);
    // The device refused a write of this object: by default ask it again for the block,
    // so the object and its page show what the device holds.
    // Also drops what waited for the refused write to be taken.
    virtual void onWriteRefused(const WriteRefusal &refusal);
    // A write of the object was refused or lost: only the steps of the save it was of are
    // dropped. The device answers in order and each save's steps run once a keep-alive sent
    // behind its writes is answered, so a device's refusal is of the earliest save still
    // awaited once the keep-alive that save sent ahead of its writes is answered, and of an
    // earlier step-less save before. A write the link lost is told out of that order: it is of
    // an earlier save only while the last keep-alive sent before the earliest save is
    // unanswered; one the link names went out in the last save that began before it. A write
    // the program kept back at the send is told before any later save begins: it is the last
    // save's. A write told unanswered drops every step: the device answers in order, so the
    // later writes went unanswered too.
    void cancelTakenStepIfOwnSave(const WriteRefusal &refusal);
    // How the user knows this object in a refusal's message; empty for a whole block.
    virtual QString refusalName() const;
    // The object's memory a refused save's change is put back to, and the putting back, which
    // tells the pages. Nothing by default.
    virtual QByteArray heldState() const;
    virtual void putBack(const QByteArray &state);
    // Counts the saves refused before they went, so a change knows whether one of its saves
    // failed and is put back.
    static void noteRefusedSave();

private:
    // A save whose steps wait for the device to take it.
    struct AwaitedSave
    {
        quint64 key = 0;
        quint64 start = 0;          // the last keep-alive sent before the save
        quint64 marker = 0;         // the keep-alive it sent ahead of its writes
        AnswerWait *wait = nullptr; // none until the save's writes went
        std::vector<std::function<void()>> steps;
    };
    // A save with a step begins: the keep-alive it sends ahead of its writes is answered after
    // any refusal of what went before. Returns the save's key.
    quint64 beginSaveWithStep(const std::function<void()> &afterTaken);
    // Waits for what the save just sent to be taken, then runs its steps.
    void runWhenTaken(quint64 save);
    void runSteps(quint64 save);
    void cancelSave(quint64 save);
    std::vector<AwaitedSave>::iterator awaitedSave(quint64 save);
    // Forgets the saves whose wait ended without their steps: the link dropped it.
    void dropEndedWaits();
    AnswerWait *idleWait();

    Protocol *m_protocol;
    std::vector<AwaitedSave> m_awaited; // oldest first
    quint64 m_lastSaveKey = 0;
    quint64 m_lastQueued = 0; // the save the last storeThen() queued; 0 for none
    // Kept for the object's life: a wait may be running the step that starts the next one.
    std::vector<std::unique_ptr<AnswerWait>> m_waits;
    static int s_refusedSaves;
    static std::function<void()> s_undo;    // the open UndoScope's
    std::function<void()> m_undoRefused;    // the last save's, run once its write is refused
    PendingWrites::Handler m_refusalTeller; // set only while storeTellingRefusal() stores
};

// The two version bytes ending a settings block, read as one little-endian word.
QJsonObject settingsVersionToJson(quint16 version);
// The word back from its file object; 0 when the file has none.
quint16 settingsVersionFromJson(const QJsonValue &value);
