#include "app/MainWindow.h"
#include "app/OpeningSize.h"
#include "app/Ui_MainWindow.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UsersWidget.h"
#include "radio/Partition.h"
#include "radio/Sensor.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/RussianScreen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include <algorithm>
#include <functional>

// Every tab, settings page, partition page and window of the program, shown in Russian at the
// window size a laptop and a desktop screen give it: each text is whole in the font it is drawn
// in, nothing lies beyond the visible width and a page taller than the window scrolls only up
// and down. Pages and windows are found by walking the window, so a new one is covered too.

namespace {
constexpr int Timeout = 60000;
// How long a page may take to lay out what changed on it before its faults count.
constexpr int LayoutSettles = 5000;

struct Screen
{
    const char *name;
    // The screen's area less a task bar and the window's title bar.
    QSize window;
    // What a window of its own may take.
    QSize available;
};
const Screen Laptop{"1366x768", QSize(1366, 700), QSize(1366, 728)};
const Screen Desktop{"1920x1080", QSize(1920, 1010), QSize(1920, 1040)};

// Widgets that shorten their text on purpose, with the reason.
struct Exemption
{
    const char *className;
    const char *reason;
};
const Exemption Exempt[] = {
    {"QLineEdit", "a line edit scrolls its text"},
};

bool exempt(const QWidget *widget)
{
    for (const Exemption &exemption : Exempt)
        if (widget->inherits(exemption.className))
            return true;
    return false;
}

QString nameOf(const QWidget *widget)
{
    return QStringLiteral("%1/%2").arg(widget->objectName(), widget->metaObject()->className());
}

// Parts of another control, laid out by it: the cells of a list, table or tree that scroll on
// their own, a line edit's clear button, a tab bar's scroll buttons.
bool partOfAControl(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(up) ||
            qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up) ||
            qobject_cast<const QLineEdit *>(up) || qobject_cast<const QTabBar *>(up))
            return true;
    return false;
}

QList<QWidget *> shownWidgets(QWidget *root)
{
    QList<QWidget *> shown;
    for (QWidget *widget : root->findChildren<QWidget *>())
        if (widget->isVisible() && !widget->isWindow() && !partOfAControl(widget, root) &&
            !exempt(widget))
            shown << widget;
    return shown;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a button leaves for its caption, as its style lays it out.
QRect buttonContents(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (qobject_cast<const QCheckBox *>(button))
        return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    if (qobject_cast<const QRadioButton *>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QString cutLabel(QLabel *label)
{
    if (label->text().isEmpty())
        return {};
    if (label->wordWrap()) {
        if (label->height() < label->heightForWidth(label->width()))
            return QStringLiteral("wrapped text taller than the label");
        return {};
    }
    // Without wrapping the label needs its size hint: text, margins and indent.
    const QSize needed = label->sizeHint();
    if (label->width() < needed.width() || label->height() < label->fontMetrics().height())
        return QStringLiteral("%1 of %2 px wide").arg(label->width()).arg(needed.width());
    return {};
}

QString cutButton(QAbstractButton *button)
{
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (text.isEmpty())
        return {};
    if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QCheckBox *>(button) &&
        !qobject_cast<QRadioButton *>(button)) {
        if (button->width() < button->sizeHint().width())
            return QStringLiteral("%1 of %2 px wide")
                .arg(button->width())
                .arg(button->sizeHint().width());
        return {};
    }
    int needed = widestLine(button->fontMetrics(), text);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    const QRect room = buttonContents(button);
    if (room.width() < needed || button->height() < button->fontMetrics().height())
        return QStringLiteral("%1 of %2 px for the caption").arg(room.width()).arg(needed);
    return {};
}

// The room a combo box's style leaves for the text of its chosen entry, less the icon drawn
// before it: the label is drawn clipped to that field, not shortened.
int currentTextRoom(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    option.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // The label is drawn a pixel in from either side of the field.
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return room;
}

// The room an editable combo box's line edit leaves for its text: its contents less the text
// margins and the two pixels the line edit keeps on either side.
int editedTextRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

QString cutCombo(QComboBox *combo)
{
    const QString text = combo->currentText();
    const int needed = combo->fontMetrics().horizontalAdvance(text);
    const int room = combo->lineEdit() ? editedTextRoom(combo->lineEdit()) : currentTextRoom(combo);
    if (!text.isEmpty() && room < needed)
        return QStringLiteral("\"%1\": %2 of %3 px").arg(text).arg(room).arg(needed);
    return {};
}

// The room the style gives a group's title: the style measures it apart from the size hint.
int titleRoom(QGroupBox *group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return group->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
        .width();
}

QString cutGroup(QGroupBox *group)
{
    const QSize least = group->minimumSizeHint();
    if (group->width() < least.width() || group->height() < least.height())
        return QStringLiteral("%1 x %2, needs %3 x %4")
            .arg(group->width())
            .arg(group->height())
            .arg(least.width())
            .arg(least.height());
    const QString title = QString(group->title()).remove(QLatin1Char('&'));
    const int needed = group->fontMetrics().horizontalAdvance(title);
    if (!title.isEmpty() && titleRoom(group) < needed)
        return QStringLiteral("title \"%1\": %2 of %3 px")
            .arg(title)
            .arg(titleRoom(group))
            .arg(needed);
    return {};
}

QStringList cutTabs(QTabBar *bar)
{
    QStringList cut;
    for (int index = 0; index < bar->count(); ++index) {
        if (!bar->isTabVisible(index))
            continue;
        const QString text = QString(bar->tabText(index)).remove(QLatin1Char('&'));
        const int needed = bar->fontMetrics().horizontalAdvance(text);
        if (bar->tabRect(index).width() <= needed)
            cut << QStringLiteral("tab \"%1\": %2 of %3 px")
                       .arg(text)
                       .arg(bar->tabRect(index).width())
                       .arg(needed);
    }
    return cut;
}

QStringList cutSections(QHeaderView *header)
{
    QStringList cut;
    const QAbstractItemModel *model = header->model();
    if (!model)
        return cut;
    // Columns beyond the table's width hide behind a sideways scroll bar.
    if (header->length() > header->width())
        cut << QStringLiteral("columns %1 px wide in %2 px")
                   .arg(header->length())
                   .arg(header->width());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text = model->headerData(logical, header->orientation()).toString();
        if (text.isEmpty())
            continue;
        QFont font = header->font();
        const QVariant own = model->headerData(logical, header->orientation(), Qt::FontRole);
        if (own.canConvert<QFont>())
            font = qvariant_cast<QFont>(own).resolve(font);
        int needed = widestLine(QFontMetrics(font), text) + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        if (header->orientation() == Qt::Horizontal && header->sectionSize(logical) < needed)
            cut << QStringLiteral("header \"%1\": %2 of %3 px")
                       .arg(text)
                       .arg(header->sectionSize(logical))
                       .arg(needed);
    }
    return cut;
}

// Texts that do not fit their widget, in the font each is drawn in.
QStringList cutTexts(QWidget *root)
{
    QStringList cut;
    const QList<QWidget *> widgets = shownWidgets(root) << root;
    for (QWidget *widget : widgets)
        widget->ensurePolished();
    for (QWidget *widget : widgets) {
        QString fault;
        if (auto *label = qobject_cast<QLabel *>(widget))
            fault = cutLabel(label);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            fault = cutButton(button);
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            fault = cutGroup(group);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            fault = cutCombo(combo);
        else if (auto *bar = qobject_cast<QTabBar *>(widget))
            for (const QString &tab : cutTabs(bar))
                cut << nameOf(widget) + QStringLiteral(": ") + tab;
        if (!fault.isEmpty())
            cut << nameOf(widget) + QStringLiteral(": ") + fault;
    }
    // Headers sit in their view's margins, outside what shownWidgets walks into.
    for (QHeaderView *header : root->findChildren<QHeaderView *>())
        if (header->isVisible() && header->orientation() == Qt::Horizontal)
            for (const QString &section : cutSections(header))
                cut << nameOf(header->parentWidget()) + QStringLiteral(": ") + section;
    return cut;
}

bool isViewport(const QWidget *widget)
{
    auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// Widgets that lie, wholly or in part, beyond one of their parents up to root: cut off at the
// right or bottom. Inside a scroll area only the width counts, as the page scrolls up and down.
QStringList outsideTheirParents(QWidget *root)
{
    QStringList outside;
    for (QWidget *widget : shownWidgets(root)) {
        if (qobject_cast<QScrollBar *>(widget) || isViewport(widget))
            continue;
        QRect rect = widget->rect();
        const QWidget *child = widget;
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
            rect.translate(child->pos());
            const QRect room = up->rect();
            const bool fits = isViewport(up)
                                  ? rect.left() >= room.left() && rect.right() <= room.right()
                                  : room.contains(rect);
            if (!fits) {
                outside << QStringLiteral("%1 beyond %2").arg(nameOf(widget), nameOf(up));
                break;
            }
            // What the viewport shows of it is all the parents above have to hold.
            if (isViewport(up))
                rect = rect.intersected(room);
            if (rect.isEmpty())
                break;
            if (up == root)
                break;
            child = up;
        }
    }
    return outside;
}

// Scroll areas whose contents are wider than they are: the page would scroll sideways.
QStringList sidewaysScrolling(QWidget *root)
{
    QStringList sideways;
    for (QScrollArea *area : root->findChildren<QScrollArea *>())
        if (area->isVisible() && area->widget() &&
            area->widget()->width() > area->viewport()->width())
            sideways << QStringLiteral("%1: contents %2 px in %3 px")
                            .arg(nameOf(area))
                            .arg(area->widget()->width())
                            .arg(area->viewport()->width());
    return sideways;
}

// Widgets drawn over each other inside one parent, such as two captions running together.
QStringList overlapping(QWidget *root)
{
    QStringList overlaps;
    QHash<QWidget *, QList<QWidget *>> byParent;
    for (QWidget *widget : shownWidgets(root))
        if ((qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)) &&
            !isViewport(widget->parentWidget()))
            byParent[widget->parentWidget()] << widget;
    for (const QList<QWidget *> &siblings : byParent)
        for (int one = 0; one < siblings.size(); ++one)
            for (int other = one + 1; other < siblings.size(); ++other)
                if (siblings[one]->geometry().intersects(siblings[other]->geometry()))
                    overlaps << QStringLiteral("%1 over %2")
                                    .arg(nameOf(siblings[one]), nameOf(siblings[other]));
    return overlaps;
}

// Cells showing brackets with nothing inside, a value left out of its text.
QStringList emptyBrackets(QWidget *root)
{
    static const QRegularExpression empty(QStringLiteral("\\(\\s*\\)"));
    QStringList broken;
    for (QAbstractItemView *view : root->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (!view->isVisible() || !model || qobject_cast<QHeaderView *>(view))
            continue;
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QString text = model->index(row, column, view->rootIndex()).data().toString();
                if (text.contains(empty))
                    broken << QStringLiteral("%1: \"%2\"").arg(nameOf(view), text);
            }
    }
    return broken;
}

// What the user sees of a widget's surroundings: the contents of the scroll area it is in and
// the height that area shows, or the window.
struct Frame
{
    QWidget *contents;
    int visibleHeight;
};

Frame frameOf(QWidget *widget, QWidget *root)
{
    for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget())
            return {area->widget(), area->viewport()->height()};
    return {root, root->height()};
}

bool isAncestor(const QWidget *up, const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget())
        if (at == up)
            return true;
    return false;
}

// The tallest height above `top` that no shown control covers: a blank run a user would take
// for the end of the page.
int tallestBlankAbove(QWidget *contents, int top, const QWidget *below)
{
    QVector<QPair<int, int>> covered;
    for (QWidget *widget : shownWidgets(contents)) {
        if (isAncestor(widget, below) || isViewport(widget))
            continue;
        const bool leaf = std::none_of(widget->children().cbegin(), widget->children().cend(),
                                       [](const QObject *child) {
                                           auto *inner = qobject_cast<const QWidget *>(child);
                                           return inner && inner->isVisible() && !inner->isWindow();
                                       });
        if (!leaf && !qobject_cast<QGroupBox *>(widget) &&
            !qobject_cast<QAbstractScrollArea *>(widget))
            continue;
        const QRect rect(widget->mapTo(contents, QPoint()), widget->size());
        if (rect.top() < top)
            covered << qMakePair(rect.top(), qMin(rect.bottom() + 1, top));
    }
    std::sort(covered.begin(), covered.end());
    int tallest = 0;
    int reached = 0;
    for (const auto &span : covered) {
        tallest = qMax(tallest, span.first - reached);
        reached = qMax(reached, span.second);
    }
    return qMax(tallest, top - reached);
}

// Buttons that lie below a blank run taller than a third of what the page shows: with the
// page at its top the user sees no way to act.
QStringList buttonsBelowBlank(QWidget *root)
{
    QStringList hidden;
    for (QWidget *widget : shownWidgets(root)) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (!button || button->text().isEmpty())
            continue;
        const Frame frame = frameOf(button, root);
        const int top = button->mapTo(frame.contents, QPoint()).y();
        const int blank = tallestBlankAbove(frame.contents, top, button);
        if (blank > frame.visibleHeight / 3)
            hidden << QStringLiteral("%1 below %2 px of blank in %3 px shown")
                          .arg(nameOf(button))
                          .arg(blank)
                          .arg(frame.visibleHeight);
    }
    return hidden;
}

// Names of a partition page's property list cut while the page could show them whole: the
// strip of the card list beside its whole columns of cards, and the room the values do not
// need, would hold them.
QStringList cutPropertyNames(PartitionWidget *page)
{
    QStringList cut;
    auto *tree = page->propertiesView()->findChild<QTreeView *>();
    SensorListView *cards = page->sensorView();
    if (!tree || !tree->isVisible() || !cards->model())
        return cut;
    int used = 0;
    for (int row = 0; row < cards->model()->rowCount(); ++row)
        used = qMax(used, cards->rectForIndex(cards->model()->index(row, 0)).right() + 1);
    int cardsSpare = cards->viewport()->width() - used - cards->spacing();
    // A list that does not scroll yet keeps the scroll bar's room for the cards to come.
    if (!cards->verticalScrollBar()->isVisible())
        cardsSpare -= cards->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cards);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    QList<QPair<QModelIndex, int>> names;
    int valuesNeed = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    int widestValue = 0;
    std::function<void(const QModelIndex &)> measure = [&](const QModelIndex &parent) {
        for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
            const QModelIndex name = tree->model()->index(row, 0, parent);
            const QModelIndex value = name.sibling(row, 1);
            names << qMakePair(name, tree->visualRect(name).left() + tree->header()->offset() +
                                         tree->itemDelegate(name)->sizeHint(option, name).width());
            widestValue =
                qMax(widestValue, tree->itemDelegate(value)->sizeHint(option, value).width());
            measure(name);
        }
    };
    measure({});
    valuesNeed += widestValue;
    const int valuesSpare = tree->header()->sectionSize(1) - valuesNeed;
    const int room = qMax(0, cardsSpare) + qMax(0, valuesSpare);
    for (const auto &name : qAsConst(names)) {
        const int shortfall = name.second - tree->header()->sectionSize(0);
        if (shortfall > 0 && shortfall <= room)
            cut << QStringLiteral("property \"%1\" cut by %2 px while the cards leave %3 px and "
                                  "the values %4 px")
                       .arg(name.first.data().toString())
                       .arg(shortfall)
                       .arg(cardsSpare)
                       .arg(valuesSpare);
    }
    return cut;
}

QStringList layoutFaults(QWidget *root)
{
    return cutTexts(root) + outsideTheirParents(root) + sidewaysScrolling(root) +
           overlapping(root) + emptyBrackets(root) + buttonsBelowBlank(root);
}

// Scroll areas of a window that scroll at its opening size although the screen has room to
// show all of their contents.
QStringList scrollingWhereRoomIs(QWidget *window, const QSize &available)
{
    QStringList scrolling;
    const QSize spare = available - window->size();
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        if (!area->isVisible() || !area->widget())
            continue;
        const QSize needed = area->widget()->minimumSizeHint() - area->viewport()->size();
        if ((needed.height() > 0 && needed.height() <= spare.height()) ||
            (needed.width() > 0 && needed.width() <= spare.width()))
            scrolling << QStringLiteral("%1 scrolls at %2 x %3")
                             .arg(nameOf(area))
                             .arg(window->width())
                             .arg(window->height());
    }
    return scrolling;
}

QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            windows << widget;
    return windows;
}

// A window opened since `before`, once it shows.
QWidget *newWindow(const QSet<QWidget *> &before)
{
    QWidget *opened = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            const QSet<QWidget *> now = shownWindows() - before;
            opened = now.isEmpty() ? nullptr : *now.begin();
            return opened != nullptr;
        },
        Timeout);
    return opened;
}
} // namespace

class TestLayoutFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;
    std::unique_ptr<RussianScreen> russian;
    std::unique_ptr<RadioSession> session;
    Screen screen = Laptop;
    // What every page and window walked so far shows wrong, all told at the end.
    QStringList faults;

    void verifyNoFaults()
    {
        // One line each: the test's own message would cut a long list short.
        for (const QString &fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    }

    // What stays on the screen: an answer of the device taken in while the check settled may
    // change the page after it, and the event loop lays that out in its own time.
    void record(QWidget *widget, const QString &name)
    {
        QStringList found = layoutFaults(widget);
        if (!found.isEmpty() && QTest::qWaitFor(
                                    [&] {
                                        settle();
                                        found = layoutFaults(widget);
                                        return found.isEmpty();
                                    },
                                    LayoutSettles))
            return;
        for (const QString &fault : qAsConst(found))
            faults << name + QStringLiteral(": ") + fault;
    }

    void saveShot(QWidget *widget, const QString &name)
    {
        const QString folder = QStringLiteral(KORVEL_SCREENSHOTS "/") + QLatin1String(screen.name);
        QDir().mkpath(folder);
        QVERIFY(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }

    bool start(const Screen &size)
    {
        screen = size;
        // The direction form shows its event list beside the settings only on a wide screen.
        DirectionSettingsWidget::setAvailableScreenWidth(screen.available.width());
        // Windows open as large as this screen lets them, not the smaller one the test runs on.
        OpeningSize::setFreeRoom(screen.available);
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
        // Leaving a page asks whether to save it: the walk changes nothing and saves nothing.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == QLatin1String("dialog"))
                return -1;
            return request.kind == QLatin1String("question") ? int(QMessageBox::No)
                                                             : int(QMessageBox::Ok);
        };
        russian = std::make_unique<RussianScreen>();
        session = std::make_unique<RadioSession>(true);
        if (!russian->isLoaded() || !session->logInAndLoad())
            return false;
        MainWindow *window = session->window();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(QRect(QPoint(0, 0), screen.window));
        if (QTest::qWaitFor([&] { return window->size() == screen.window; }, Timeout))
            return true;
        qWarning() << "the window takes" << window->size() << "at least" << window->minimumSize();
        return false;
    }

    // The page shown, then each page of the tab widgets it holds.
    void checkPage(QWidget *page, const QString &name)
    {
        settle();
        saveShot(session->window(), name);
        record(page, name);
        for (QTabWidget *inner : page->findChildren<QTabWidget *>()) {
            if (!inner->isVisible())
                continue;
            const int shown = inner->currentIndex();
            for (int index = 0; index < inner->count(); ++index) {
                if (index == shown || !inner->isTabEnabled(index))
                    continue;
                inner->setCurrentIndex(index);
                checkPage(inner->widget(index),
                          name + QLatin1Char('_') + inner->widget(index)->objectName());
            }
            inner->setCurrentIndex(shown);
        }
    }

    // Centred over the main window, where the user looks, and moved no further than keeping
    // it on the screen takes.
    bool centredOverTheMainWindow(const QWidget *window)
    {
        const QRect own = window->frameGeometry();
        const QPoint centre = session->window()->frameGeometry().center();
        const QRect free = window->screen()->availableGeometry();
        const auto expected = [](int centre, int length, int low, int high) {
            return qBound(low, centre - length / 2, qMax(low, high - length + 1));
        };
        return qAbs(own.left() - expected(centre.x(), own.width(), free.left(), free.right())) <=
                   2 &&
               qAbs(own.top() - expected(centre.y(), own.height(), free.top(), free.bottom())) <= 2;
    }

    void checkWindow(QWidget *window, const QString &name)
    {
        settle();
        // The room the window may take: the screen the test pretends, less a title bar.
        const QSize room =
            screen.available -
            QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
        for (const QString &fault : scrollingWhereRoomIs(window, room))
            faults << name + QStringLiteral(": ") + fault;
        if (!centredOverTheMainWindow(window))
            faults << QStringLiteral("%1 opens at %2, %3, not over the main window")
                          .arg(name)
                          .arg(window->x())
                          .arg(window->y());
        saveShot(window, name + QStringLiteral("_opening"));
        // Usable as it opens, before anyone resizes it, where the screen has the room (the
        // test's screen may be smaller than the one pretended).
        const QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
        if (wanted.width() <= room.width() && wanted.height() <= room.height())
            record(window, name + QStringLiteral(" as it opens"));
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        if (least.width() > screen.available.width() || least.height() > screen.available.height())
            faults << QStringLiteral("%1 needs %2 x %3")
                          .arg(name)
                          .arg(least.width())
                          .arg(least.height());
        // Squeezed as far as the window lets the user, as on a screen smaller than its wish:
        // every text still whole.
        if (least.width() <= screen.available.width() &&
            least.height() <= screen.available.height()) {
            window->resize(least);
            settle();
            for (const QString &fault : cutTexts(window))
                faults << name + QStringLiteral(" at its least size: ") + fault;
        }
        window->resize(window->sizeHint().expandedTo(least).boundedTo(screen.available));
        settle();
        saveShot(window, name);
        record(window, name);
    }

    void walkTabs()
    {
        Ui_MainWindow *form = session->window()->form();
        QTabWidget *tabs = form->twMain;
        for (const QString &tab : cutTabs(tabs->tabBar()))
            faults << QStringLiteral("main tabs: ") + tab;
        for (int index = 0; index < tabs->count(); ++index) {
            if (!tabs->isTabEnabled(index) || !tabs->tabBar()->isTabVisible(index))
                continue;
            tabs->setCurrentIndex(index);
            QWidget *page = tabs->widget(index);
            if (page == form->tabSettings)
                walkSettings();
            else if (page == form->tabPartitions)
                walkPartitions();
            else
                checkPage(page, page->objectName());
        }
    }

    void walkSettings()
    {
        Ui_MainWindow *form = session->window()->form();
        auto *scroll =
            form->tabSettings->findChild<QScrollArea *>(QStringLiteral("settingsScroll"));
        QVERIFY(scroll);
        for (int row = 0; row < form->settingsList->count(); ++row) {
            if (form->settingsList->item(row)->isHidden())
                continue;
            // The page before was scrolled to its end: the next one still opens at its top.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            form->settingsList->setCurrentRow(row);
            QWidget *shown = form->swSettings->currentWidget();
            const QString name = QStringLiteral("settings_") + shown->objectName();
            checkPage(form->tabSettings, name);
            if (scroll->verticalScrollBar()->value() != 0)
                faults << name + QStringLiteral(": opens scrolled down");
            const int own = qMax(shown->minimumSizeHint().height(), scroll->viewport()->height());
            if (scroll->widget()->height() > own)
                faults << QStringLiteral("%1: scrolls over %2 px, its own height is %3 px")
                              .arg(name)
                              .arg(scroll->widget()->height())
                              .arg(own);
        }
    }

    void walkPartitions()
    {
        const int pages = session->window()->partitionPages().size();
        for (int index = -1; index < pages - 1; ++index) {
            PartitionWidget *page = session->showPage(index);
            if (!page)
                continue;
            const QString name = QStringLiteral("partition_%1").arg(index);
            checkPage(session->ui()->tabPartitions, name);
            for (const QString &fault : cutPropertyNames(page))
                faults << name + QStringLiteral(": ") + fault;
        }
    }

    // A direction's form fills the Channels page once a direction is picked.
    void walkDirection()
    {
        Ui_MainWindow *form = session->window()->form();
        form->twMain->setCurrentWidget(form->tabChannels);
        auto *directions = session->window()->findChild<DirectionsWidget *>();
        QVERIFY(directions);
        QTableWidget *table = directions->table();
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0, Timeout);
        const QRect cell = table->visualRect(table->model()->index(0, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        checkPage(form->tabChannels, QStringLiteral("direction"));
    }

    void openAndCheck(QAbstractButton *opener, const QString &name)
    {
        QVERIFY2(opener, qPrintable(name));
        const QSet<QWidget *> before = shownWindows();
        QTest::mouseClick(opener, Qt::LeftButton);
        QPointer<QWidget> window = newWindow(before);
        QVERIFY2(window, qPrintable(name));
        checkWindow(window, name);
        if (window)
            window->close();
    }

    void walkDialogs()
    {
        Ui_MainWindow *form = session->window()->form();
        form->twMain->setCurrentWidget(form->tabUsers);
        openAndCheck(form->usersWidget->findChild<QPushButton *>("pbAddUser"),
                     QStringLiteral("user"));
        form->twMain->setCurrentWidget(form->tabIButtons);
        openAndCheck(form->ibuttonsWidget->findChild<QPushButton *>("pbAddNew"),
                     QStringLiteral("key"));
        walkEnrolment(0);
        walkEnrolment(-1);
    }

    // The enrolment list of a partition page names the page it adds to.
    void walkEnrolment(int index)
    {
        PartitionWidget *page = session->showPage(index);
        QVERIFY(page);
        auto *allow = page->findChild<QPushButton *>(QStringLiteral("pbAllowAddSensors"));
        QVERIFY(allow);
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), Timeout);
        // The stop requests of the pages hidden on the way are answered first.
        QVERIFY(session->settle());
        QVERIFY(!allow->isChecked());
        allow->click();
        QPointer<QWidget> window = page->enrolmentList();
        QVERIFY(window && window->isVisible());
        const QString name = QStringLiteral("enrolment_%1").arg(index);
        checkWindow(window, name);
        auto *title = window->findChild<QLabel *>(QStringLiteral("lblTitle"));
        QVERIFY(title);
        const QString expected = page->partition()->isAggregate() ? QStringLiteral("все устройства")
                                                                  : page->partition()->jsonKey();
        if (!title->text().contains(expected))
            faults << QStringLiteral("%1: title \"%2\" does not name \"%3\"")
                          .arg(name, title->text(), expected);
        allow->click();
        QVERIFY(session->settle());
    }

    // One window of each kind of device the simulated communicator holds.
    void walkDeviceWindows()
    {
        PartitionWidget *all = session->showPage(-1);
        QVERIFY(all);
        SensorItemModel *model = all->sensorModel();
        QSet<QString> seen;
        for (int row = 0; row < model->rowCount(); ++row) {
            const Sensor::SPtr device = model->sensorAt(model->index(row, 0));
            if (!device || device->isReadOnly())
                continue;
            const QString kind =
                QStringLiteral("%1_%2").arg(device->metaObject()->className()).arg(device->type());
            if (seen.contains(kind))
                continue;
            seen << kind;
            const QSet<QWidget *> before = shownWindows();
            RadioSession::openCard(all->sensorView(), model->index(row, 0));
            QPointer<QWidget> window = newWindow(before);
            QVERIFY2(window, qPrintable(kind));
            checkWindow(window, QStringLiteral("device_") + kind);
            if (window)
                window->close();
        }
    }

private slots:
    void cleanup()
    {
        faults.clear();
        session.reset();
        russian.reset();
        boxes.reset();
    }

    void pagesFitALaptop()
    {
        QVERIFY(start(Laptop));
        walkTabs();
        walkDirection();
        verifyNoFaults();
    }
    void pagesFitADesktop()
    {
        QVERIFY(start(Desktop));
        walkTabs();
        walkDirection();
        verifyNoFaults();
    }
    // The divider between a page's devices and their properties stays where the user dragged
    // it when another partition is shown; until then the properties are not squeezed.
    void dividerStaysAcrossPartitions()
    {
        QVERIFY(start(Laptop));
        PartitionWidget *first = session->showPage(0);
        QVERIFY(first);
        auto *divider = first->findChild<QSplitter *>(QStringLiteral("splitter"));
        QVERIFY(divider);
        settle();
        // A quarter of the page, as before, cut most names and values at this size.
        const int shown = divider->sizes().value(1);
        QVERIFY2(shown >= 400, qPrintable(QString::number(shown)));
        QSplitterHandle *handle = divider->handle(1);
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        // A drag as the user makes it: the move carries the pressed button.
        const QPoint to = grip - QPoint(120, 0);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        const QList<int> dragged = divider->sizes();
        QVERIFY(dragged.value(1) > shown + 60);

        PartitionWidget *second = session->showPage(1);
        QVERIFY(second && second != first);
        settle();
        QCOMPARE(second->findChild<QSplitter *>(QStringLiteral("splitter"))->sizes(), dragged);
    }

    void windowsFitALaptop()
    {
        QVERIFY(start(Laptop));
        walkDialogs();
        walkDeviceWindows();
        verifyNoFaults();
    }
    void windowsFitADesktop()
    {
        QVERIFY(start(Desktop));
        walkDialogs();
        walkDeviceWindows();
        verifyNoFaults();
    }
};

QTEST_MAIN(TestLayoutFit)
#include "test_layout_fit.moc"
