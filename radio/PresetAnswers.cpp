/*
 * Decides which device answer to show for preset presses whose answers may arrive out of order or
 * not at all. Each press raises the count of awaited answers, take and refused lower it, and
 * settle forgets the earlier presses once none is awaited.
 */
#include "radio/PresetAnswers.h"

#include <cstddef>

void PresetAnswers::pressed(quint8 type)
{
    // A press still waiting for its answer is kept with its state, so a later answer of its type
    // can still go to it.
    if (m_awaited > 0) {
        EarlierPress earlier;
        earlier.type = m_lastType;
        earlier.shown = m_lastAnswered;
        earlier.otherAnswer = m_otherAnswer;
        m_earlier.append(earlier);
    }
    m_lastType = type;
    m_lastAnswered = false;
    // An answer that came before this press answers an earlier one.
    m_otherAnswer.reset();
    ++m_awaited;
}

quint8 PresetAnswers::typeOf(const s_EventsOutMode &answer)
{
    // The answer's type is its tactic byte, read at that field's offset in the output settings.
    return answer.raw[offsetof(s_OutputModeSett, tactic)];
}

std::optional<s_EventsOutMode> PresetAnswers::take(const s_EventsOutMode &answer)
{
    if (m_awaited == 0)
        return std::nullopt;
    --m_awaited;
    return settle(answerToLastPress(answer));
}

std::optional<s_EventsOutMode> PresetAnswers::refused()
{
    if (m_awaited == 0)
        return std::nullopt;
    --m_awaited;
    return settle(answerOnceAllIn());
}

std::optional<s_EventsOutMode> PresetAnswers::answerToLastPress(const s_EventsOutMode &answer)
{
    // A matching type shows at once while the last press is unanswered, even with other answers
    // still pending.
    if (!m_lastAnswered && typeOf(answer) == m_lastType)
        return answer;
    if (!answersEarlierPress(answer))
        m_otherAnswer = answer;
    return answerOnceAllIn();
}

bool PresetAnswers::answersEarlierPress(const s_EventsOutMode &answer)
{
    const quint8 type = typeOf(answer);
    for (EarlierPress &earlier : m_earlier) {
        if (!earlier.shown && !earlier.ownAnswer && earlier.type == type) {
            earlier.ownAnswer = answer;
            return true;
        }
    }
    return false;
}

// Every other press has had its answer or none: the one of another type was the last press's,
// and with none such the last press got no answer at all.
std::optional<s_EventsOutMode> PresetAnswers::answerOnceAllIn() const
{
    if (m_lastAnswered || m_awaited > 0)
        return std::nullopt;
    if (m_otherAnswer)
        return m_otherAnswer;
    return latestEarlierAnswer();
}

std::optional<s_EventsOutMode> PresetAnswers::latestEarlierAnswer() const
{
    // Walks back from the newest earlier press and stops at one already shown, so nothing older
    // than it is shown.
    for (auto earlier = m_earlier.crbegin(); earlier != m_earlier.crend(); ++earlier) {
        if (earlier->shown)
            return std::nullopt;
        if (earlier->ownAnswer)
            return earlier->ownAnswer;
        if (earlier->otherAnswer)
            return earlier->otherAnswer;
    }
    return std::nullopt;
}

std::optional<s_EventsOutMode> PresetAnswers::settle(const std::optional<s_EventsOutMode> &shown)
{
    if (shown)
        m_lastAnswered = true;
    // With nothing awaited the round ends: the last press counts as answered, and the earlier
    // presses and stray answer are cleared.
    if (m_awaited == 0) {
        m_lastAnswered = true;
        m_earlier.clear();
        m_otherAnswer.reset();
    }
    return shown;
}
