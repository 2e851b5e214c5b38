#pragma once

#include <QByteArray>

// Checks a state saved by QMainWindow::saveState for a window without tool bars or dock
// widgets. Qt trusts the counts such a state holds and walks them before it looks at the
// size, so a damaged value would hold the start for as long as its counts say; this one
// only reads the fixed fields such a window writes.
class SavedWindowState
{
public:
    SavedWindowState(const QByteArray &saved, int version);

    // The state is the one such a window writes, and may be handed to Qt.
    bool isValid() const { return m_valid; }

private:
    bool m_valid = false;
};
