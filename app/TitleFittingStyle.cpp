#include "app/TitleFittingStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QStyleFactory>
#include <QStyleOption>

TitleFittingStyle::TitleFittingStyle(QStyle *base) : QProxyStyle(base) {}

void TitleFittingStyle::install()
{
    QStyle *current = QApplication::style();
    if (qobject_cast<TitleFittingStyle *>(current))
        return;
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
    const QString title = QString(group->text).remove(QLatin1Char('&'));
    const int missing = group->fontMetrics.horizontalAdvance(title) - rect.width();
    if (missing <= 0)
        return rect;
    if (group->textAlignment & Qt::AlignHCenter)
        rect.adjust(-missing / 2, 0, missing - missing / 2, 0);
    else if (group->textAlignment & Qt::AlignRight)
        rect.adjust(-missing, 0, 0, 0);
    else
        rect.adjust(0, 0, missing, 0);
    return rect;
}
