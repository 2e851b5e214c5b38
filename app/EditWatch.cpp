#include "app/EditWatch.h"

#include "app/AddressLineEdit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QValidator>
#include <QVector>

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
        connect(control, &QObject::destroyed, this, [this](QObject *gone) {
            m_watched.remove(gone);
            m_typing.remove(gone);
            m_typedBefore.remove(gone);
        });
        watch(control);
    }
}

void EditWatch::watch(QObject *control)
{
    // Also the line edit of a spin box or combo box: the typing is in it.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        watchTyping(line);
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

void EditWatch::watchTyping(QLineEdit *line)
{
    connect(line, &QLineEdit::textEdited, this, [this, line] { m_typing.insert(line); });
    const auto finished = [this, line] { m_typing.remove(line); };
    connect(line, &QLineEdit::editingFinished, this, finished);
    // A spin box takes its text as the value when the user leaves it or presses Return.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(line->parentWidget()))
        connect(spin, &QAbstractSpinBox::editingFinished, this, finished);
    if (auto *address = qobject_cast<AddressLineEdit *>(line))
        watchGivingBack(address);
}

void EditWatch::watchGivingBack(AddressLineEdit *address)
{
    connect(address, &AddressLineEdit::typingBegins, this, [this, address] {
        if (m_typing.contains(address))
            m_typedBefore.insert(address);
        else
            m_typedBefore.remove(address);
        emit typingBegins();
    });
    connect(address, &AddressLineEdit::typingGivenBack, this, [this, address] {
        if (!m_typedBefore.contains(address))
            m_typing.remove(address);
        emit typingGivenBack();
    });
}

void EditWatch::keepTyping(const std::function<void()> &show)
{
    struct Typed
    {
        QPointer<QLineEdit> line;
        QString text;
        int cursor;
        int selectionStart;
        int selectionLength;
        // An address field's rules the keys built: the record's show forgets them.
        std::function<void()> restoreState;
    };
    QVector<Typed> typed;
    for (QObject *control : qAsConst(m_typing)) {
        auto *line = qobject_cast<QLineEdit *>(control);
        if (!line)
            continue;
        auto *address = qobject_cast<AddressLineEdit *>(line);
        typed.append({line, line->text(), line->cursorPosition(), line->selectionStart(),
                      line->selectionLength(),
                      address ? address->typingStateRestorer() : std::function<void()>()});
    }
    show();
    for (const Typed &was : qAsConst(typed)) {
        QLineEdit *line = was.line;
        if (!line)
            continue;
        // A field the record closed or hid takes the record's value, as does one whose whole
        // text was taken as its value already.
        if (!line->isEnabled() || line->isReadOnly() || !line->isVisibleTo(m_root) ||
            takenWhole(line, was.text)) {
            m_typing.remove(line);
            continue;
        }
        if (line->text() != was.text)
            line->setText(was.text);
        if (was.restoreState)
            was.restoreState();
        putBackCursor(line, was.cursor, was.selectionStart, was.selectionLength);
        // A spin box has taken the text as its value and its cursor's section by now, and
        // wrote the text out in full ("1:10" as "01:10"): the keys still to come belong to
        // the text as the user left it.
        if (line->text() != was.text && qobject_cast<QAbstractSpinBox *>(line->parentWidget())) {
            const QSignalBlocker quiet(line);
            line->setText(was.text);
            putBackCursor(line, was.cursor, was.selectionStart, was.selectionLength);
        }
    }
}

void EditWatch::putBackCursor(QLineEdit *line, int cursor, int selectionStart, int selectionLength)
{
    if (selectionStart < 0)
        line->setCursorPosition(cursor);
    else if (cursor == selectionStart)
        line->setSelection(selectionStart + selectionLength, -selectionLength);
    else
        line->setSelection(selectionStart, selectionLength);
}

bool EditWatch::takenWhole(const QLineEdit *line, QString text)
{
    int position = 0;
    return line->property(TakesWholeText).toBool() && line->validator() &&
           line->validator()->validate(text, position) == QValidator::Acceptable;
}

void EditWatch::forgetTyping()
{
    m_typing.clear();
    m_typedBefore.clear();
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
