#include "radio/PresetAnswers.h"

#include <cstddef>

void PresetAnswers::pressed(quint8 type)
{
    if (!m_lastAnswered)
        m_earlierTypes.append(m_lastType);
    m_lastType = type;
    m_lastAnswered = false;
    // An answer that came before this press answers an earlier one.
    m_otherAnswer.reset();
    ++m_awaited;
}

quint8 PresetAnswers::typeOf(const s_EventsOutMode &answer)
{
    return answer.raw[offsetof(s_OutputModeSett, tactic)];
}

std::optional<s_EventsOutMode> PresetAnswers::take(const s_EventsOutMode &answer)
{
    if (m_awaited == 0)
        return std::nullopt;
    --m_awaited;
    const std::optional<s_EventsOutMode> shown = answerToLastPress(answer);
    if (shown)
        m_lastAnswered = true;
    if (m_awaited == 0) {
        m_earlierTypes.clear();
        m_otherAnswer.reset();
    }
    return shown;
}

std::optional<s_EventsOutMode> PresetAnswers::answerToLastPress(const s_EventsOutMode &answer)
{
    const quint8 type = typeOf(answer);
    if (!m_lastAnswered && type == m_lastType)
        return answer;
    if (!m_earlierTypes.removeOne(type))
        m_otherAnswer = answer;
    // Every other press has had its answer: the one of another type was the last press's.
    if (!m_lastAnswered && m_awaited == 0)
        return m_otherAnswer;
    return std::nullopt;
}
