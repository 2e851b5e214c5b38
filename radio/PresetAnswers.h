#pragma once

#include "radio/OutputRecords.h"

#include <QList>
#include <optional>

// Pairs the device's preset answers with the presets pressed on one output. An answer names
// no request and may come out of turn; it carries the type pressed, or a type of the device's
// own when the output has no such preset. So an answer of a type pressed answers a press of
// that type, and one of another type answers a press that gets no answer of its own type.
// Only the answer to the press made last is shown, whichever turn it comes in.
class PresetAnswers
{
public:
    void pressed(quint8 type);
    bool awaits() const { return m_awaited > 0; }
    // Counts an answer in. Gives the answer to the press made last once it is known: at once
    // when it carries the type pressed last, otherwise when the last answer awaited is in.
    std::optional<s_EventsOutMode> take(const s_EventsOutMode &answer);

private:
    static quint8 typeOf(const s_EventsOutMode &answer);
    std::optional<s_EventsOutMode> answerToLastPress(const s_EventsOutMode &answer);

    int m_awaited = 0;
    quint8 m_lastType = 0;
    bool m_lastAnswered = true;
    // The types of the earlier presses that no answer of their own type answered yet.
    QList<quint8> m_earlierTypes;
    // The latest answer since the last press that answers none of the earlier presses by its
    // type: the last press's answer when none of the type pressed last comes.
    std::optional<s_EventsOutMode> m_otherAnswer;
};
