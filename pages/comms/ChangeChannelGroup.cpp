/*
 * Builds a modal confirmation window in code: a red warning label above Yes, No and Cancel
 * buttons. A button or Escape stores its code and closes the window, and closeEvent then emits
 * btnClicked with the stored code. Closing from the title bar therefore reports the default,
 * Cancel. The window deletes itself on close, so a receiver must not keep a pointer to it after
 * the signal.
 */
#include "pages/comms/ChangeChannelGroup.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

ChangeChannelGroup::ChangeChannelGroup() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ChangeChannelGroup"));
    // The title bar offers only a close button.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 240);
    setWindowTitle(tr("Channel group changing"));

    auto *layout = new QGridLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: red"));
    label->setAlignment(Qt::AlignCenter);
    label->setText(tr("Are you sure you want to change the channel group?\nAll devices will be "
                      "lost and will require reconfiguration."));
    // The label spans columns 0 to 3; the spacer in column 0 pushes the buttons, in columns 1 to
    // 3, to the right.
    layout->addWidget(label, 0, 0, 1, 4);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    const struct
    {
        const char *name;
        QString text;
        int code;
    } buttons[] = {
        {"pbYes", tr("Yes"), Yes}, {"pbNo", tr("No"), No}, {"pbCancel", tr("Cancel"), Cancel}};
    int column = 1;
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(entry.text, this);
        button->setObjectName(QLatin1String(entry.name));
        // The code is copied so that the lambda captures an int and not the local array, which
        // ends with the constructor.
        const int code = entry.code;
        connect(button, &QPushButton::clicked, this, [this, code] { answer(code); });
        layout->addWidget(button, 1, column++);
    }
}

void ChangeChannelGroup::answer(int code)
{
    // Stored before close because closeEvent reads it.
    m_code = code;
    close();
}

// Answered by keyboard as a dialog is: Return or Enter presses the focused button, Escape
// cancels.
void ChangeChannelGroup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        answer(Cancel);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With focus off the buttons, Return falls through to the base handler.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ChangeChannelGroup::closeEvent(QCloseEvent *event)
{
    // Emitted here so that every way of closing gives exactly one answer.
    emit btnClicked(m_code);
    event->accept();
}
