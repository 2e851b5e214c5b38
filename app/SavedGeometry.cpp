#include "app/SavedGeometry.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The layout QWidget::saveGeometry writes: magic number, major and minor version, frame
// geometry, normal geometry, screen number, maximised flag, full screen flag; from version 2
// the width of the screen, from version 3 the window's own geometry.
constexpr quint32 MagicNumber = 0x1D9D0CB;
constexpr quint16 FirstMajorVersion = 1;
constexpr quint16 LastMajorVersion = 3;
constexpr quint16 ScreenWidthVersion = 2;
constexpr quint16 ClientGeometryVersion = 3;
// Qt refuses a place saved on a screen narrower or wider than these shares of the one it
// opens on.
constexpr double LeastScreenWidthShare = 0.8;
constexpr double MostScreenWidthShare = 1.25;
} // namespace

SavedGeometry::SavedGeometry(const QByteArray &saved)
{
    QDataStream stream(saved);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 minor = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> magic >> m_major >> minor >> m_frame >> m_normal >> m_screenNumber >> maximized >>
        fullScreen;
    if (m_major >= ScreenWidthVersion)
        stream >> m_screenWidth;
    if (m_major >= ClientGeometryVersion)
        stream >> m_client;
    // A record cut short is read by Qt as zeros: it is not taken at all.
    m_valid = stream.status() == QDataStream::Ok && magic == MagicNumber &&
              m_major >= FirstMajorVersion && m_major <= LastMajorVersion && m_frame.isValid() &&
              m_normal.isValid() && (m_major < ClientGeometryVersion || m_client.isValid());
    m_maximized = maximized != 0;
    m_fullScreen = fullScreen != 0;
}

bool SavedGeometry::fitsAScreen(const QSize &least) const
{
    if (!m_valid || m_screenNumber < 0 || !savedOnAScreenThisWide())
        return false;
    // The window takes its size from the normal place, and a maximised one goes back to it
    // when the user restores it: that place must fit too, or the window would be made as
    // large as a damaged value says. Qt places the window by the screen's number: one below
    // zero names no screen, and Qt moves the place off every screen for it. A window that
    // is neither maximised nor full screen takes its own geometry as it is, unchecked by Qt.
    // Each place grows to the window's least size as it is shown.
    if (!liesOnAScreen(m_normal, least))
        return false;
    if (fillsScreen())
        return true;
    return liesOnAScreen(m_frame, least) &&
           (m_major < ClientGeometryVersion || liesOnAScreen(m_client, least));
}

bool SavedGeometry::savedOnAScreenThisWide() const
{
    if (m_major < ScreenWidthVersion)
        return true;
    // Qt falls back to the primary screen for a number beyond the last.
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QScreen *screen = m_screenNumber < screens.size() ? screens.at(m_screenNumber)
                                                            : QGuiApplication::primaryScreen();
    if (!screen || screen->geometry().width() <= 0)
        return false;
    const double share = double(m_screenWidth) / screen->geometry().width();
    return share >= LeastScreenWidthShare && share <= MostScreenWidthShare;
}

bool SavedGeometry::liesOnAScreen(const QRect &rect, const QSize &least)
{
    // In 64 bits and corner by corner: the size of a rectangle whose corners lie near the
    // limits of int overflows an int, and so does a corner moved by the least size.
    const qint64 width = qMax(qint64(rect.right()) - rect.left() + 1, qint64(least.width()));
    const qint64 height = qMax(qint64(rect.bottom()) - rect.top() + 1, qint64(least.height()));
    const qint64 right = qint64(rect.left()) + width - 1;
    const qint64 bottom = qint64(rect.top()) + height - 1;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QRect area = screen->availableGeometry();
        if (rect.left() >= area.left() && right <= area.right() && rect.top() >= area.top() &&
            bottom <= area.bottom())
            return true;
    }
    return false;
}
