/*
 * Proxies a fresh copy of the application's style with three changes. Each combo box it polishes
 * inserts nothing typed on Enter. A group box label's rectangle widens to the full advance of its
 * title. A non-editable combo box sized to its entries grows until its edit field holds the widest
 * one. install puts the proxy in place once, and sizeFromContents measures the edit field through
 * the combo's own style at the proposed size.
 */
#include "app/TitleFittingStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QStyleFactory>
#include <QStyleOption>

TitleFittingStyle::TitleFittingStyle(QStyle *base) : QProxyStyle(base) {}

void TitleFittingStyle::install()
{
    QStyle *current = QApplication::style();
    // A second call finds the proxy already in use and returns, so proxies never stack on one
    // another.
    if (qobject_cast<TitleFittingStyle *>(current))
        return;
    // QProxyStyle takes ownership of the new base; an unknown style name leaves the current style
    // in place.
    QStyle *base = QStyleFactory::create(current->objectName());
    if (base)
        QApplication::setStyle(new TitleFittingStyle(base));
}

void TitleFittingStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setInsertPolicy(QComboBox::NoInsert);
}

QRect TitleFittingStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                        SubControl part, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_GroupBox || part != SC_GroupBoxLabel)
        return rect;
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!group || group->text.isEmpty())
        return rect;
    // Mnemonic ampersands are not drawn, so they take no width.
    const QString title = QString(group->text).remove(QLatin1Char('&'));
    const int missing = group->fontMetrics.horizontalAdvance(title) - rect.width();
    if (missing <= 0)
        return rect;
    // The missing width goes where the alignment pushes the text: centred and 7 pixels short gives
    // 3 on the left and 4 on the right.
    if (group->textAlignment & Qt::AlignHCenter)
        rect.adjust(-missing / 2, 0, missing - missing / 2, 0);
    else if (group->textAlignment & Qt::AlignRight)
        rect.adjust(-missing, 0, 0, 0);
    else
        rect.adjust(0, 0, missing, 0);
    return rect;
}

namespace {
// The widest entry of a combo box sized to its entries, as drawn, with the icon before it.
int widestEntry(const QComboBox *combo)
{
    if (combo->sizeAdjustPolicy() != QComboBox::AdjustToContents &&
        combo->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow)
        return 0;
    int widest = 0;
    for (int row = 0; row < combo->count(); ++row) {
        int width = combo->fontMetrics().horizontalAdvance(combo->itemText(row));
        if (!combo->itemIcon(row).isNull())
            width += combo->iconSize().width() + 4;
        widest = qMax(widest, width);
    }
    return widest;
}
} // namespace

QSize TitleFittingStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                          const QSize &contents, const QWidget *widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (type != CT_ComboBox || !combo || !box || box->editable)
        return size;
    QStyleOptionComboBox sized(*box);
    sized.rect = QRect(QPoint(), size);
    // The chosen entry is drawn a pixel in from either side of the edit field.
    const int room =
        combo->style()->subControlRect(CC_ComboBox, &sized, SC_ComboBoxEditField, combo).width() -
        2;
    // Only a shortfall widens the box: a widest entry of 150 with room of 140 adds 10, and room of
    // 160 adds nothing.
    size.rwidth() += qMax(0, widestEntry(combo) - room);
    return size;
}
