/*
 * Turns a stored code into a caption, falling back to a numbered Unknown caption outside the list.
 */
#include "radio/UnknownCode.h"

#include <QStringList>

QString UnknownCode::caption(qint64 code)
{
    return tr("Unknown (%1)").arg(code);
}

QString UnknownCode::captionIn(const QStringList &captions, qint64 code)
{
    if (code >= 0 && code < captions.size())
        return captions.at(int(code));
    return caption(code);
}
