#include "app/EditWatch.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

EditWatch::EditWatch(QWidget *root, std::function<void()> edited)
    : QObject(root), m_root(root), m_edited(std::move(edited))
{
}

void EditWatch::watchNewControls()
{
    // The root too: an editor in a table cell is a control itself.
    QList<QWidget *> controls = m_root->findChildren<QWidget *>();
    controls.prepend(m_root);
    for (QWidget *control : controls) {
        if (m_watched.contains(control))
            continue;
        m_watched.insert(control);
        connect(control, &QObject::destroyed, this,
                [this](QObject *gone) { m_watched.remove(gone); });
        watch(control);
    }
}

void EditWatch::watch(QObject *control)
{
    // A shown value the user cannot edit, such as a running clock.
    if (auto *shown = qobject_cast<QAbstractSpinBox *>(control); shown && shown->isReadOnly())
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        connect(button, &QAbstractButton::toggled, this, &EditWatch::noteLater);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &EditWatch::noteLater);
    else if (auto *line = qobject_cast<QLineEdit *>(control))
        connect(line, &QLineEdit::textChanged, this, &EditWatch::noteLater);
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &EditWatch::noteLater);
    else if (auto *real = qobject_cast<QDoubleSpinBox *>(control))
        connect(real, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &EditWatch::noteLater);
    else if (auto *when = qobject_cast<QDateTimeEdit *>(control))
        connect(when, &QDateTimeEdit::dateTimeChanged, this, &EditWatch::noteLater);
    else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        connect(slider, &QAbstractSlider::valueChanged, this, &EditWatch::noteLater);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        connect(plain, &QPlainTextEdit::textChanged, this, &EditWatch::noteLater);
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        connect(text, &QTextEdit::textChanged, this, &EditWatch::noteLater);
    else if (auto *table = qobject_cast<QTableWidget *>(control))
        connect(table, &QTableWidget::itemChanged, this, &EditWatch::noteLater);
    else if (auto *tree = qobject_cast<QTreeWidget *>(control))
        connect(tree, &QTreeWidget::itemChanged, this, &EditWatch::noteLater);
}

void EditWatch::noteLater()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pending = false;
            m_edited();
        },
        Qt::QueuedConnection);
}
