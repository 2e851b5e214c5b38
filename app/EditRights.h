#pragma once

#include <QObject>

class QWidget;

// Controls whose action changes the device are marked once where they are made. For a user
// who may not edit a marked control stays disabled whatever its page enables (status
// answers included); when the rights change, refresh() gives back what it held.
class EditRights : public QObject
{
    Q_OBJECT
public:
    static void markChanging(QWidget *control);
    static bool isMarked(const QWidget *control);
    static void refresh();
    static bool mayChangeDevice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static EditRights *instance();
    static void enforce(QWidget *control);
};
