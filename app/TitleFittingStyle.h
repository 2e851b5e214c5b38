#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, except that a group box title gets the room its
// text takes. The base style measures titles slightly short, and a long Russian title lost
// its last character.
class TitleFittingStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit TitleFittingStyle(QStyle *base);

    // Makes this the application's style, once, over the style in use.
    static void install();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget = nullptr) const override;
};
