/*
 * Draws a QBitArray as a grid of equal cells filled row by row, and lets mouse presses, drags and
 * keys change it. The layout setters recompute the minimum size from cell size, spacing and grid
 * shape, and cellRect and bitIndexAt map between index and pixel with the same pitch of cell plus
 * spacing. A press toggles one cell and starts a drag that copies that cell's new value onto each
 * further cell the pointer enters until release. User changes emit bitsChanged; setBits,
 * setFromUInt64 and setCount do not. m_keyIndex is shared by mouse and keyboard and is outlined
 * while the widget has focus.
 */
#include "app/BitfieldWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

BitfieldWidget::BitfieldWidget(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    updateMinimumSize();
}

void BitfieldWidget::updateMinimumSize()
{
    // The spacing is counted once more than there are columns: 8 columns of 24 px with 2 px
    // spacing give (24 + 2) * 8 + 2 = 210 px.
    setMinimumSize((m_cellWidth + m_spacing) * m_columns + m_spacing,
                   (m_cellHeight + m_spacing) * m_rows + m_spacing);
    update();
}

void BitfieldWidget::setCount(int n)
{
    // A negative count becomes an empty array; cells added by growing start cleared.
    m_bits.resize(qMax(n, 0));
    const int rows = qMax(m_rows, 1);
    // The row count is kept and the columns are rounded up: 10 bits in 2 rows give (10 + 1) / 2 =
    // 5 columns.
    m_columns = (m_bits.size() + rows - 1) / rows;
    updateMinimumSize();
}

void BitfieldWidget::setColumnCount(int columns)
{
    // A non-positive count would divide by zero here and in cellRect, so it is ignored.
    if (columns <= 0)
        return;
    m_columns = columns;
    // The columns are fixed and the rows are rounded up: 10 bits in 4 columns give (10 + 3) / 4 =
    // 3 rows, the last holding 2 cells.
    m_rows = (m_bits.size() + columns - 1) / columns;
    updateMinimumSize();
}

void BitfieldWidget::setCellHeight(int height)
{
    m_cellHeight = height;
    updateMinimumSize();
}

void BitfieldWidget::setCellWidth(int width)
{
    m_cellWidth = width;
    updateMinimumSize();
}

void BitfieldWidget::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateMinimumSize();
}

void BitfieldWidget::setBits(const QBitArray &bits)
{
    // Takes the array with its own size and leaves rows and columns as they are.
    m_bits = bits;
    update();
}

void BitfieldWidget::setFromUInt64(quint64 value)
{
    for (int i = 0; i < m_bits.size(); ++i)
        m_bits.setBit(i, i < 64 && (value >> i) & 1U);
    update();
}

quint64 BitfieldWidget::toUInt64() const
{
    quint64 value = 0;
    // Only the first 64 cells count, read back in the same order setFromUInt64 writes them.
    for (int i = 0; i < qMin(m_bits.size(), 64); ++i) {
        if (m_bits.testBit(i))
            value |= quint64(1) << i;
    }
    return value;
}

void BitfieldWidget::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

void BitfieldWidget::setOnBrush(const QBrush &brush)
{
    m_onBrush = brush;
    update();
}

void BitfieldWidget::setOffBrush(const QBrush &brush)
{
    m_offBrush = brush;
    update();
}

void BitfieldWidget::setLabels(const QStringList &labels)
{
    // Labels are kept only when there is one for every bit; a shorter list clears them, so none
    // are drawn.
    m_labelsShown = labels.size() >= m_bits.size();
    m_labels = m_labelsShown ? labels : QStringList();
    update();
}

QRect BitfieldWidget::cellRect(int index) const
{
    // Cells are row-major: with 8 columns, index 10 is row 1, column 2, at (52, 26) with the
    // default sizes.
    const int row = index / m_columns;
    const int column = index % m_columns;
    return QRect((m_cellWidth + m_spacing) * column, (m_cellHeight + m_spacing) * row, m_cellWidth,
                 m_cellHeight);
}

// Cells past the bit count are not part of the value, so they are treated as outside.
int BitfieldWidget::bitIndexAt(const QPoint &pos) const
{
    const int rowPitch = m_cellHeight + m_spacing;
    const int columnPitch = m_cellWidth + m_spacing;
    // Negative coordinates are refused before dividing, because integer division truncates toward
    // zero and would put x = -5 in column 0.
    if (pos.x() < 0 || pos.y() < 0 || rowPitch <= 0 || columnPitch <= 0)
        return -1;
    const int row = pos.y() / rowPitch;
    const int column = pos.x() / columnPitch;
    // The pitch includes the gap, so a point in the spacing after a cell maps to that cell: x = 25
    // with pitch 26 is column 0.
    if (row >= m_rows || column >= m_columns)
        return -1;
    const int index = column + row * m_columns;
    return index < m_bits.size() ? index : -1;
}

void BitfieldWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_pen);
    // When disabled, set cells are drawn light gray; clear cells keep their brush.
    const QBrush onBrush = isEnabled() ? m_onBrush : QBrush(Qt::lightGray);
    // All set cells are drawn with one brush and then all clear cells, so the brush changes only
    // twice.
    for (const bool set : {true, false}) {
        painter.setBrush(set ? onBrush : m_offBrush);
        for (int i = 0; i < m_bits.size(); ++i) {
            if (m_bits.testBit(i) == set)
                painter.drawRect(cellRect(i));
        }
    }
    if (m_labelsShown) {
        painter.setPen(Qt::black);
        for (int i = 0; i < qMin(m_bits.size(), m_labels.size()); ++i)
            painter.drawText(cellRect(i), Qt::AlignCenter, m_labels.at(i));
    }
    // m_keyIndex is not clamped when the count shrinks, so the outline is skipped when it lies
    // past the end.
    if (!hasFocus() || m_keyIndex >= m_bits.size())
        return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel on each side so the outline sits inside the cell.
    painter.drawRect(cellRect(m_keyIndex).adjusted(1, 1, -1, -1));
}

void BitfieldWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = bitIndexAt(event->pos());
    if (index < 0)
        return;
    m_keyIndex = index;
    toggle(index);
    // Read after the toggle, so the drag writes the pressed cell's new value.
    m_dragValue = m_bits.testBit(index);
    m_dragging = true;
    // Keeps the move handler from writing the pressed cell again.
    m_lastIndex = index;
}

void BitfieldWidget::toggle(int index)
{
    m_bits.toggleBit(index);
    emit bitsChanged(m_bits);
    update();
}

void BitfieldWidget::keyPressEvent(QKeyEvent *event)
{
    const int count = m_bits.size();
    // With no bits, or with Ctrl or Alt held, the key goes to the base class so it can reach the
    // parents.
    if (count == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // m_keyIndex may be past the end after a resize, so it is clamped before use.
    int index = qBound(0, m_keyIndex, count - 1);
    switch (event->key()) {
    case Qt::Key_Space:
        m_keyIndex = index;
        toggle(index);
        return;
    case Qt::Key_Left:
        index = qMax(0, index - 1);
        break;
    case Qt::Key_Right:
        index = qMin(count - 1, index + 1);
        break;
    case Qt::Key_Up:
        // Up and Down move one row and stop at the edge: with 8 columns and 10 bits, Down from 1
        // goes to 9, and Down from 3 stays because 11 is not below 10.
        index = index >= m_columns ? index - m_columns : index;
        break;
    case Qt::Key_Down:
        index = index + m_columns < count ? index + m_columns : index;
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = count - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Moving emits nothing and only repaints the outline.
    m_keyIndex = index;
    update();
}

void BitfieldWidget::focusInEvent(QFocusEvent *event)
{
    // Repaints so the focus outline appears or disappears.
    update();
    QWidget::focusInEvent(event);
}

void BitfieldWidget::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void BitfieldWidget::mouseMoveEvent(QMouseEvent *event)
{
    // m_dragging is set only by a press on a cell.
    if (!m_dragging)
        return;
    const int index = bitIndexAt(event->pos());
    // Moves within the same cell, or outside the bits, write nothing. Each newly entered cell gets
    // m_dragValue and emits once, even when it already held that value.
    if (index < 0 || index == m_lastIndex)
        return;
    m_bits.setBit(index, m_dragValue);
    m_lastIndex = index;
    emit bitsChanged(m_bits);
    update();
}

void BitfieldWidget::mouseReleaseEvent(QMouseEvent *)
{
    // Any button release ends the drag.
    m_dragging = false;
}
