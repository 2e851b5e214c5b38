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
    // Counts in a press that gets no answer: the device refused it, or it never reached the
    // device. When the press made last got none, the output holds what the latest press the
    // device took brought: that answer is given once the last answer awaited is in, none when
    // the answer shown already is the latest.
    std::optional<s_EventsOutMode> refused();

private:
    // A press made before the last one, while answers were awaited.
    struct EarlierPress
    {
        quint8 type = 0;
        // Its answer is the one shown.
        bool shown = false;
        // An answer of its own type.
        std::optional<s_EventsOutMode> ownAnswer;
        // An answer of another type that came while it was the press made last.
        std::optional<s_EventsOutMode> otherAnswer;
    };

    static quint8 typeOf(const s_EventsOutMode &answer);
    std::optional<s_EventsOutMode> answerToLastPress(const s_EventsOutMode &answer);
    bool answersEarlierPress(const s_EventsOutMode &answer);
    std::optional<s_EventsOutMode> answerOnceAllIn() const;
    std::optional<s_EventsOutMode> latestEarlierAnswer() const;
    std::optional<s_EventsOutMode> settle(const std::optional<s_EventsOutMode> &shown);

    int m_awaited = 0;
    quint8 m_lastType = 0;
    bool m_lastAnswered = true;
    // In the order pressed.
    QList<EarlierPress> m_earlier;
    // The latest answer since the last press that answers none of the earlier presses by its
    // type: the last press's answer when none of the type pressed last comes.
    std::optional<s_EventsOutMode> m_otherAnswer;
};
