#pragma once

#include <QRegularExpression>
#include <QString>

// An expression the whole text must match, for validators and checks of a field's text.
// Written as "^...$" alone, a pattern also takes a final line end ("$" matches before it),
// so a line pasted with its end would pass; here the ends are the text's own.
QRegularExpression
exactExpression(const QString &pattern,
                QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);
