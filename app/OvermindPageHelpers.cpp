#include "app/Overmind.h"

#include "app/ClickCatcher.h"
#include "app/FactoryResetWidget.h"
#include "app/PopupCheckList.h"
#include "app/SpaceCatcher.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/users/UserModel.h"
#include "radio/NameField.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

int Overmind::utf8BytesLeft(const QString &text)
{
    const int bytes = text.toUtf8().size();
    if (bytes >= 64)
        return 0;
    if (bytes == 63)
        return 1;
    return 63 - bytes;
}

namespace {
// The text the field showed before the user's last edit: its last undo step, taken with the
// field's signals held and put back at once. A field with no step to take shows the text as
// it was, so nothing counts as typed.
QString textBeforeEdit(QLineEdit *lineEdit)
{
    const QString edited = lineEdit->text();
    if (!lineEdit->isUndoAvailable() || lineEdit->echoMode() != QLineEdit::Normal)
        return edited;
    const QSignalBlocker blocker(lineEdit);
    lineEdit->undo();
    const QString before = lineEdit->text();
    lineEdit->setText(edited);
    return before;
}

// Where the letters an edit put in end up: between what it left before and after them.
// The cursor stands right after them.
std::pair<int, int> insertedSpan(const QString &before, const QString &edited, int cursor)
{
    int after = 0;
    const int afterRoom = qMin(before.size(), edited.size() - cursor);
    while (after < afterRoom &&
           before.at(before.size() - 1 - after) == edited.at(edited.size() - 1 - after))
        ++after;
    int from = 0;
    const int fromRoom = qMin(before.size(), edited.size()) - after;
    while (from < fromRoom && before.at(from) == edited.at(from))
        ++from;
    return {from, edited.size() - after};
}

// The text before the edit in a text box: its last undo step, taken and done again with the
// box's signals held. A text the program put there has no step, so nothing counts as typed.
QString textBeforeEdit(QPlainTextEdit *textEdit)
{
    QTextDocument *document = textEdit->document();
    const QString edited = textEdit->toPlainText();
    if (!document->isUndoAvailable())
        return edited;
    const QSignalBlocker blocker(textEdit);
    const QTextCursor cursor = textEdit->textCursor();
    document->undo();
    const QString before = textEdit->toPlainText();
    document->redo();
    textEdit->setTextCursor(cursor);
    return before;
}

// Where the letters the edit put in between `from` and `to` must start to go for `text` to
// fit: as few as needed, the last typed first, never half of a surrogate pair. Measured a
// number of times that grows with the length's logarithm, so a large paste does not freeze.
int cutFrom(const QString &text, int from, int to, const std::function<bool(const QString &)> &fits)
{
    const auto without = [&text, to](int at) { return text.left(at) + text.mid(to); };
    int low = from; // fits
    int high = to;  // does not
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(without(middle)) ? low : high) = middle;
    }
    if (low > from && low < text.size() && text.at(low).isLowSurrogate())
        --low;
    return low;
}
} // namespace

// A name field keeps room bytes and a terminating NUL. What the user typed or pasted beyond
// the room is taken back from its end, so the field never shows a name its record cannot
// hold; a letter that was there before the edit never goes, so a longer name the device
// holds stays as it is. A text the program put there is left as it is, and shown whole.
bool Overmind::limitUtf8Length(const QString &text, QLineEdit *lineEdit)
{
    return limitUtf8Length(text, lineEdit, NameFieldTextBytes);
}

bool Overmind::limitUtf8Length(const QString &text, QLineEdit *lineEdit, int room,
                               int (*bytesOf)(const QString &))
{
    if (!lineEdit) {
        qWarning() << "lineEdit is not found";
        return false;
    }
    const auto fits = [bytesOf, room](const QString &name) {
        return (bytesOf ? bytesOf(name) : name.toUtf8().size()) <= room;
    };
    if (fits(text) || text != lineEdit->text() || !lineEdit->isModified())
        return fits(text);
    const auto span = insertedSpan(textBeforeEdit(lineEdit), text, lineEdit->cursorPosition());
    const int cursor = cutFrom(text, span.first, span.second, fits);
    QString fitting = text;
    fitting.remove(cursor, span.second - cursor);
    lineEdit->setText(fitting);
    lineEdit->setModified(true);
    lineEdit->setCursorPosition(cursor);
    return fits(fitting);
}

bool Overmind::limitUtf8Length(QPlainTextEdit *textEdit, int room)
{
    if (!textEdit)
        return false;
    const auto fits = [room](const QString &text) { return text.toUtf8().size() <= room; };
    const QString text = textEdit->toPlainText();
    if (fits(text))
        return true;
    const auto span =
        insertedSpan(textBeforeEdit(textEdit), text, textEdit->textCursor().position());
    const int from = cutFrom(text, span.first, span.second, fits);
    if (from < span.second) {
        QTextCursor cut = textEdit->textCursor();
        cut.setPosition(from);
        cut.setPosition(span.second, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        textEdit->setTextCursor(cut);
    }
    return fits(textEdit->toPlainText());
}

quint16 Overmind::checkedMask(QComboBox *comboBox)
{
    quint16 mask = 0;
    for (int i = 0; i < comboBox->count() && i < 16; ++i) {
        if (comboBox->itemData(i, Qt::CheckStateRole).toInt() != Qt::Unchecked)
            mask |= quint16(1u << i);
    }
    return mask;
}

void Overmind::setOutputGroupCount(int count)
{
    m_outputGroupNames = QStringList();
    for (int i = 0; i < count; ++i)
        m_outputGroupNames.append(QString());
}

void Overmind::setOutputGroupName(int index, const QString &name)
{
    if (index >= 0 && index < m_outputGroupNames.size())
        m_outputGroupNames[index] = name;
}

QString Overmind::outputGroupName(int index) const
{
    return index >= 0 && index < m_outputGroupNames.size() ? m_outputGroupNames.at(index)
                                                           : QString();
}

void Overmind::fillOutputGroupCombo(QComboBox *comboBox) const
{
    for (int group = 1; group <= 16; ++group)
        comboBox->addItem(QStringLiteral("%1. %2").arg(group).arg(outputGroupName(group - 1)));
    comboBox->setMaxVisibleItems(16);
}

QString Overmind::directionName(int index) const
{
    if (index == m_deviceInfo.directionCount())
        return tr("Managing user");
    return m_directionSettings ? m_directionSettings->directionName(index) : QString();
}

bool Overmind::isFirmwareOlderThan12() const
{
    return m_deviceInfo.version() < 0x0102;
}

bool Overmind::isFirmwareOlderThan14() const
{
    return m_deviceInfo.version() < 0x0104;
}

bool Overmind::hasFreeIpChannel() const
{
    int used = 0;
    for (int count : m_ipChannelCounts)
        used += count;
    return used < 4;
}

void Overmind::changeIpChannelCount(int direction, int delta)
{
    m_ipChannelCounts[direction] += delta;
}

void Overmind::hideFactoryResetWidget()
{
    if (!m_factoryResetWidget)
        return;
    if (m_factoryResetWidget->isVisible())
        resetMinimumTakeDelay();
    m_factoryResetWidget->hide();
}

void Overmind::showFactoryResetWidget()
{
    if (!m_factoryResetWidget) {
        m_factoryResetWidget = new FactoryResetWidget(nullptr);
        // The reset belongs to the session: an end closes the window, unless the reset already
        // went out and the window waits for the device to come back.
        registerDialog(m_factoryResetWidget);
    }
    if (!m_factoryResetWidget->isVisible())
        m_factoryResetWidget->show();
    m_factoryResetWidget->setEnabled(true);
}

// Item i of the box is partition i + 1, so the box holds one item fewer than there are
// partition slots; the walk stops at the last item.
void Overmind::fillPartitionsCombo(QComboBox *comboBox, quint32 mask)
{
    const int items = qMin(comboBox->count(), m_deviceInfo.partitionCount());
    for (int i = 0; i < items; ++i)
        comboBox->setItemData(i, (mask >> i) & 1u ? Qt::Checked : Qt::Unchecked,
                              Qt::CheckStateRole);
    updatePartitionsComboText(comboBox);
}

void Overmind::updatePartitionsComboText(QComboBox *comboBox)
{
    QStringList chosen;
    for (int slot = 1; slot < m_deviceInfo.partitionCount() && slot <= comboBox->count(); ++slot) {
        if (comboBox->itemData(slot - 1, Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        const QString name = comboBox->itemText(slot - 1);
        const QString defaultName = tr("Partition # %1").arg(slot, 2, 10, QLatin1Char('0'));
        chosen << (name == defaultName ? name.section(QLatin1Char(' '), -1) : name);
    }
    if (chosen.isEmpty()) {
        comboBox->setCurrentIndex(-1);
        comboBox->setCurrentText(tr("Not selected"));
        return;
    }
    comboBox->setCurrentText(chosen.join(QStringLiteral(", ")));
}

// Asks the box's own popup whether it is open: it closes by Escape, by a row's Enter or by a
// click elsewhere without telling the box.
static void togglePartitionPopup(QComboBox *comboBox)
{
    if (comboBox->view()->isVisible())
        comboBox->hidePopup();
    else
        comboBox->showPopup();
}

void Overmind::initPartitionsCheckCombo(QComboBox *comboBox)
{
    comboBox->setEditable(true);
    comboBox->lineEdit()->setReadOnly(true);
    PopupCheckList::attach(comboBox);
    // Owned by the box, so they go with it.
    auto *clickCatcher = new ClickCatcher(comboBox);
    auto *spaceCatcher = new SpaceCatcher(comboBox);
    comboBox->lineEdit()->installEventFilter(clickCatcher);
    comboBox->installEventFilter(spaceCatcher);
    connect(clickCatcher, &ClickCatcher::clicked, comboBox,
            [comboBox] { togglePartitionPopup(comboBox); });
    connect(spaceCatcher, &SpaceCatcher::spaceCatched, comboBox,
            [comboBox] { togglePartitionPopup(comboBox); });

    auto *model = qobject_cast<QStandardItemModel *>(comboBox->model());
    for (int slot = 1; slot < m_deviceInfo.partitionCount(); ++slot) {
        Partition *partition = m_partitionModel ? m_partitionModel->partition(slot) : nullptr;
        const QString name = partition ? partition->jsonKey()
                                       : QCoreApplication::translate("Partition", "Partition # %1")
                                             .arg(slot, 2, 10, QLatin1Char('0'));
        auto *item = new QStandardItem(name);
        item->setData(name, Qt::AccessibleTextRole);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        if (model)
            model->appendRow(item);
        else
            delete item;
    }
    QAbstractItemView *view = comboBox->view();
    connect(view, &QAbstractItemView::doubleClicked, comboBox,
            [this, comboBox](const QModelIndex &index) {
                const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                comboBox->setItemData(index.row(), checked ? Qt::Unchecked : Qt::Checked,
                                      Qt::CheckStateRole);
                updatePartitionsComboText(comboBox);
            });
    connect(view, &QAbstractItemView::clicked, comboBox,
            [this, comboBox] { updatePartitionsComboText(comboBox); });
}
