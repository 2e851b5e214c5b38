#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

// What a geometry saved by QWidget::saveGeometry says about the window: every place Qt takes
// from it, the screen it names and that screen's width, and whether the window was maximised
// or full screen. Used to restore a window only where it still fits.
class SavedGeometry
{
public:
    explicit SavedGeometry(const QByteArray &saved);

    bool isValid() const { return m_valid; }
    QRect frame() const { return m_frame; }
    // Maximised or full screen: the window takes the screen it opens on, whatever its size.
    bool fillsScreen() const { return m_maximized || m_fullScreen; }
    // Valid, naming a screen of about the width it was saved on, and every place the window
    // takes from it, grown to the window's least size, lies within a present screen's
    // available area.
    bool fitsAScreen(const QSize &least) const;
    // Within the available area of a present screen, once grown to the least size.
    static bool liesOnAScreen(const QRect &rect, const QSize &least = QSize());

private:
    bool savedOnAScreenThisWide() const;

    bool m_valid = false;
    quint16 m_major = 0;
    QRect m_frame;
    QRect m_normal;
    QRect m_client;
    qint32 m_screenNumber = 0;
    qint32 m_screenWidth = 0;
    bool m_maximized = false;
    bool m_fullScreen = false;
};
