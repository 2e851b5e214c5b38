/*
 * Checks that the program's screens show Russian texts. A RussianScreen object installs the
 * program's translation for as long as it lives. englishTexts gathers the texts that each visible
 * widget under a root shows, chosen by widget type in textsOf. It reports every text that holds a
 * Latin word that contains no digit and is in neither keptWords nor the caller's allowed list.
 * Item views add their header texts and row texts, and a tree is walked only into the rows that
 * are expanded.
 */
#include "support/RussianScreen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeView>

namespace {

// Brand names, codes and units that stay Latin in the Russian program.
const QStringList keptWords{
    QStringLiteral("Korvel"),     QStringLiteral("GSM"),      QStringLiteral("GSMR"),
    QStringLiteral("KorvelGSMR"), QStringLiteral("LTE"),      QStringLiteral("GPRS"),
    QStringLiteral("EDGE"),       QStringLiteral("SIM"),      QStringLiteral("SMS"),
    QStringLiteral("USSD"),       QStringLiteral("PIN"),      QStringLiteral("PUK"),
    QStringLiteral("APN"),        QStringLiteral("IMEI"),     QStringLiteral("IP"),
    QStringLiteral("IPv"),        QStringLiteral("URL"),      QStringLiteral("DNS"),
    QStringLiteral("MAC"),        QStringLiteral("Ethernet"), QStringLiteral("WEB"),
    QStringLiteral("Web"),        QStringLiteral("USB"),      QStringLiteral("Quenor"),
    QStringLiteral("SurGard"),    QStringLiteral("DC"),       QStringLiteral("SIA"),
    QStringLiteral("RSSI"),       QStringLiteral("Tarvo"),    QStringLiteral("Pellan"),
    QStringLiteral("Halvor"),     QStringLiteral("Zentia"),   QStringLiteral("JSON"),
    QStringLiteral("dmia"),       QStringLiteral("Flash"),    QStringLiteral("CO"),
    QStringLiteral("ppm"),        QStringLiteral("ID"),       QStringLiteral("id"),
    QStringLiteral("iButton"),    QStringLiteral("UTF"),      QStringLiteral("HTTP"),
    QStringLiteral("FTP"),        QStringLiteral("SOCKS"),    QStringLiteral("OK"),
    QStringLiteral("Cloud")};

// Text that looks like rich text is reduced to what it renders, so markup does not count as words:
// "<font color=red>Zone</font>" becomes "Zone".
QString plain(const QString &text)
{
    if (Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Reads the display text of every cell under parent, row by row. In a tree it descends only into
// rows expanded at column 0, as the children of a collapsed row are not on screen.
void addModelTexts(const QAbstractItemView *view, const QModelIndex &parent, QStringList &texts)
{
    const QAbstractItemModel *model = view->model();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            texts << index.data(Qt::DisplayRole).toString();
            if (column == 0 && tree && tree->isExpanded(index))
                addModelTexts(view, index, texts);
        }
    }
}

// A view without a model adds no text. Otherwise the horizontal header captions come first, then
// the rows from the view's root index.
void addViewTexts(const QAbstractItemView *view, QStringList &texts)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
    addModelTexts(view, view->rootIndex(), texts);
}

QStringList textsOf(const QWidget *widget)
{
    QStringList texts;
    // Only a top-level window shows a title, so a child widget adds none.
    if (widget->isWindow())
        texts << widget->windowTitle();
    // Each type adds what it shows: a label's plain text; button, group and tab captions without
    // the & that marks a mnemonic; a combo box's current entry; a line edit's placeholder, only
    // while the field is empty, since typed text is data.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        texts << plain(label->text());
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        texts << QString(button->text()).remove(QLatin1Char('&'));
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        texts << QString(group->title()).remove(QLatin1Char('&'));
    else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        texts << combo->currentText();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        texts << (edit->text().isEmpty() ? edit->placeholderText() : QString());
    else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
        for (int tab = 0; tab < tabs->count(); ++tab)
            texts << QString(tabs->tabText(tab)).remove(QLatin1Char('&'));
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
        // A header view works on its table's model, so reading it as a view would list every cell
        // a second time. Its captions come in through addViewTexts of the table.
        if (!qobject_cast<const QHeaderView *>(widget))
            addViewTexts(view, texts);
    }
    // These two checks stand outside the chain above, so a spin box's prefix, suffix and
    // special-value text add to what the chain collected.
    if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
        texts << spin->prefix() << spin->suffix();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        texts << spin->specialValueText();
    return texts;
}

} // namespace

RussianScreen::RussianScreen()
{
    // The translator is installed only when the translation loads. isLoaded lets a test tell
    // whether texts can be translated at all.
    m_loaded = m_translator.load(QStringLiteral(":/tr/translations/velmis.qm"));
    if (m_loaded)
        QCoreApplication::installTranslator(&m_translator);
}

RussianScreen::~RussianScreen()
{
    // Removes the translator only if the constructor installed it.
    if (m_loaded)
        QCoreApplication::removeTranslator(&m_translator);
}

QStringList RussianScreen::englishTexts(const QWidget *root, const QStringList &allowed)
{
    // A word with a digit is a model, code or login (T24, IPv4, SIM1), not English.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]+"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // The list holds root and every descendant that would be shown once root is shown, so a page
    // not yet on screen can be checked.
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        if (child->isVisibleTo(root))
            widgets << child;
    QStringList english;
    // With "Zone T24 ready", "Zone" has no digit and is not kept, so the widget's object name, a
    // colon and the whole text are reported, and the rest of its words are skipped. A word needs
    // two characters, so a lone letter never counts.
    for (const QWidget *widget : widgets) {
        for (const QString &text : textsOf(widget)) {
            auto words = word.globalMatch(text);
            while (words.hasNext()) {
                const QString found = words.next().captured();
                if (!found.contains(digit) && !keptWords.contains(found) &&
                    !allowed.contains(found)) {
                    english << widget->objectName() + QStringLiteral(": ") + text;
                    break;
                }
            }
        }
    }
    // Widgets with the same object name that show the same text would give the same line; only one
    // copy is kept.
    english.removeDuplicates();
    return english;
}
