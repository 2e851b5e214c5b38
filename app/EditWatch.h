#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QWidget;

// Tells a form that the user edited one of its controls, once for a burst of signals and
// after the event that made them: a form filling its controls in one go has remembered what
// it shows by then, so only the user's edits remain to be seen.
class EditWatch : public QObject
{
    Q_OBJECT
public:
    EditWatch(QWidget *root, std::function<void()> edited);

    // Takes in the controls created under the root since the last call.
    void watchNewControls();
    // Reports an edit the watch cannot see, after the event as the others.
    void noteLater();

private:
    void watch(QObject *control);

    QWidget *m_root;
    std::function<void()> m_edited;
    QSet<QObject *> m_watched;
    bool m_pending = false;
};
