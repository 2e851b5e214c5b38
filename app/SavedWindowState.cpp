#include "app/SavedWindowState.h"

#include <QDataStream>
#include <QSize>

namespace {
// The layout QMainWindow::saveState writes: a marker and the caller's version; the dock
// area (its marker, the count of used dock areas, the central widget's size and the owner
// of each of the four corners); then the tool bars (their marker and count of lines).
constexpr qint32 VersionMarker = 0xff;
constexpr quint8 DockMarker = 0xfd;
constexpr quint8 ToolBarMarker = 0xfe;
constexpr quint8 ToolBarMarkerEx = 0xfc;
constexpr int CornerCount = 4;

bool isDockArea(qint32 area)
{
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ||
           area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
}
} // namespace

SavedWindowState::SavedWindowState(const QByteArray &saved, int version)
{
    QDataStream stream(saved);
    qint32 marker = 0;
    qint32 savedVersion = 0;
    quint8 dockMarker = 0;
    qint32 dockAreas = -1;
    QSize central;
    stream >> marker >> savedVersion >> dockMarker >> dockAreas >> central;
    bool cornersValid = true;
    for (int corner = 0; corner < CornerCount; ++corner) {
        qint32 area = 0;
        stream >> area;
        cornersValid = cornersValid && isDockArea(area);
    }
    quint8 toolBarMarker = 0;
    qint32 toolBarLines = -1;
    stream >> toolBarMarker >> toolBarLines;
    m_valid =
        stream.status() == QDataStream::Ok && stream.atEnd() && marker == VersionMarker &&
        savedVersion == version && dockMarker == DockMarker && dockAreas == 0 && cornersValid &&
        (toolBarMarker == ToolBarMarker || toolBarMarker == ToolBarMarkerEx) && toolBarLines == 0;
}
