#pragma once

#include <QCoreApplication>
#include <QString>

// The one caption for a stored code that a list of captions does not name. Every window and
// the property list show such a code the same way, so the user sees one face for one value.
class UnknownCode
{
    Q_DECLARE_TR_FUNCTIONS(UnknownCode)

public:
    static QString caption(qint64 code);
    // The caption at the code's position, or the unknown caption when the list has none.
    static QString captionIn(const QStringList &captions, qint64 code);
};
