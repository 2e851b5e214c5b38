#pragma once

class QObject;

// An editor the user left with Escape: whatever it holds is not the row's new value, even
// when closing it emits editingFinished.
class AbandonedEdit
{
public:
    static void mark(QObject *editor);
    static bool isAbandoned(const QObject *editor);
};
