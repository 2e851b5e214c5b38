#pragma once

#include <QByteArray>
#include <QRect>

// What a geometry saved by QWidget::saveGeometry says about the window: its frame and
// whether it was maximised or full screen. Used to restore a window only where it still fits.
class SavedGeometry
{
public:
    explicit SavedGeometry(const QByteArray &saved);

    bool isValid() const { return m_valid; }
    QRect frame() const { return m_frame; }
    // Maximised or full screen: the window takes the screen it opens on, whatever its size.
    bool fillsScreen() const { return m_maximized || m_fullScreen; }
    // Valid, naming a screen, and the normal place and (unless the window fills a screen) the
    // frame lie within a present screen's available area.
    bool fitsAScreen() const;
    // Within the available area of a present screen.
    static bool liesOnAScreen(const QRect &rect);

private:
    bool m_valid = false;
    QRect m_frame;
    QRect m_normal;
    qint32 m_screenNumber = 0;
    bool m_maximized = false;
    bool m_fullScreen = false;
};
