#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The windows a session opens over the main one. One still open may hold an edit, or write
// what it holds once closed: whatever would end the session waits until none is open.
class SessionWindows : public QObject
{
    Q_OBJECT
public:
    explicit SessionWindows(QObject *parent = nullptr);

    void add(QWidget *window);
    bool anyOpen() const;

signals:
    // The last open window closed, and what its closing wrote has gone out.
    void allClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkClosed();

    QList<QPointer<QWidget>> m_windows;
};
