#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, except that a group box title gets the room its
// text takes (the base style measures titles slightly short, and a long Russian title lost
// its last character), a combo box sized to its entries gets the room its style draws the
// chosen one in (the box measured them by their ink, and the last letter was clipped), and no
// editable combo box adds the text typed into it to its list when Enter is pressed: its list
// is what the program offers, as with the mouse.
class TitleFittingStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TitleFittingStyle(QStyle *base);

    // Makes this the application's style, once, over the style in use.
    static void install();

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget = nullptr) const override;
};
