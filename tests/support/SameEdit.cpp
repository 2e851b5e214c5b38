/*
 * Drives Qt controls the way a user does, by mouse or by keyboard, and reports how that went as
 * text. Each public helper returns an empty string on success, or a message that starts with
 * describe's naming of the control. Each action first passes prepare (enabled, window active,
 * visible) or focus (prepare, then keyboard focus without losing the control's state). It then
 * sends key or mouse events, many at points computed from the style's sub-control rectangles, and
 * checks that the control shows the expected change. kindOf sorts a widget into a Kind; editOnce
 * picks a value-changing edit per kind, editText dispatches TextEdit variants, and editCell hands
 * a cell's open editor to a caller's EditorEdit.
 */
#include "support/SameEdit.h"

#include "app/BitfieldWidget.h"
#include "app/ComboBox.h"
#include "app/HostEdit.h"
#include "app/IpV4Edit.h"
#include "app/IpV6Edit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QValidator>

namespace SameEdit {

namespace {
// Upper bound in milliseconds for every wait here, on focus, popups and editors. A wait that runs
// out turns into a failure message.
constexpr int WaitMs = 5000;

// Example result: "QSpinBox 'sbDelay' in 'Settings': steps neither up nor down".
QString failure(const QWidget *control, const QString &why)
{
    return describe(control) + QLatin1String(": ") + why;
}

// Focus moves only within the active window.
bool activate(QWidget *control)
{
    // A hidden window is shown first. activateWindow asks the window system; setActiveWindow sets
    // Qt's own active window at once; the wait then confirms that the window is active.
    QWidget *window = control->window();
    if (!window->isVisible())
        window->show();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    return QTest::qWaitForWindowActive(window);
}

QString prepare(QWidget *control)
{
    // Checks run in this order: a null control, then a disabled one, then activation. Visibility
    // is tested last because activation may show the window, and a control in a window not yet
    // shown would otherwise count as hidden.
    if (!control)
        return QStringLiteral("no control");
    if (!control->isEnabled())
        return failure(control, QStringLiteral("is disabled"));
    if (!activate(control))
        return failure(control, QStringLiteral("its window cannot be made active"));
    if (!control->isVisible())
        return failure(control, QStringLiteral("is hidden"));
    return {};
}

// The user has come to the control: its state stays as it was, the section of a time field
// and the cursor of a line edit included.
QString focus(QWidget *control)
{
    // A time field's current section is read before setFocus and put back afterwards, as taking
    // focus may move it. Focus is awaited rather than assumed.
    const QString problem = prepare(control);
    if (!problem.isEmpty())
        return problem;
    auto *time = qobject_cast<QDateTimeEdit *>(control);
    const QDateTimeEdit::Section section = time ? time->currentSection() : QDateTimeEdit::NoSection;
    control->setFocus(Qt::OtherFocusReason);
    if (!QTest::qWaitFor([control] { return control->hasFocus(); }, WaitMs))
        return failure(control, QStringLiteral("takes no focus"));
    if (time)
        time->setCurrentSection(section);
    return {};
}

// A count of zero or less sends no key.
void keys(QWidget *target, Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {})
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(target, key, modifiers);
}

// Comes to the control, then presses the key so many times.
QString pressOn(QWidget *control, Qt::Key key, int times)
{
    // Keys are sent only when focus was reached; otherwise focus's message is returned.
    const QString problem = focus(control);
    if (problem.isEmpty())
        keys(control, key, times);
    return problem;
}

// Delivers the event at once with sendEvent, with an explicit button and buttons state and the
// global position. This covers a drag (press, move with the button held, release) and a point
// outside the widget, such as beside a popup.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A hand as slow as a user's: a list just opened ignores a quick release (Qt's own list for
// the double-click interval, the program's combo box for its minimum), which no user's
// click is.
struct SlowHand
{
    // The member initializers run before the constructor's body, so the values saved here are
    // those in force before it sets them to zero. The destructor puts them back.
    int savedPopupMs = ComboBox::minimumPopupMs;
    int savedInterval = QApplication::doubleClickInterval();
    SlowHand()
    {
        ComboBox::minimumPopupMs = 0;
        QApplication::setDoubleClickInterval(0);
    }
    ~SlowHand()
    {
        ComboBox::minimumPopupMs = savedPopupMs;
        QApplication::setDoubleClickInterval(savedInterval);
    }
};

// Opens the context menu as the right button does and clicks the named entry.
QString contextMenuEntry(QLineEdit *edit, const QString &name)
{
    // The event is sent straight to the line edit at its centre; the menu it opens is then read as
    // the active popup. It is held by QPointer because it may be deleted once it closes.
    const QPoint pos = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, edit->mapToGlobal(pos));
    QApplication::sendEvent(edit, &event);
    QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return failure(edit, QStringLiteral("opens no context menu"));
    // The entries have no names: they are known by Qt's own text, in the language in use.
    static const char *const context = "QLineEdit";
    // name is Qt's source text for the entry in the QLineEdit context, such as "&Paste".
    // Translating it gives the text in the current language, so the match holds with the Russian
    // translation installed. An entry's shortcut follows a tab and is cut off: "&Paste\tCtrl+V" is
    // compared as "&Paste". If several entries match, the last one is taken.
    const QString text = QCoreApplication::translate(context, name.toLatin1().constData());
    QAction *entry = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
            entry = action;
    // On failure the menu is closed, so it does not stay open and catch the events that follow.
    if (!entry || !entry->isEnabled() || !entry->isVisible()) {
        menu->close();
        return failure(edit, QStringLiteral("its context menu offers no \"%1\"").arg(name));
    }
    // A press and a release at the centre of the entry go straight to the menu, and the release
    // triggers the entry. The wait then accepts either a menu deleted or a menu hidden.
    const QPoint at = menu->actionGeometry(entry).center();
    sendMouse(menu, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(menu, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    if (!QTest::qWaitFor([&menu] { return menu.isNull() || !menu->isVisible(); }, WaitMs))
        return failure(edit, QStringLiteral("its context menu stays open"));
    return {};
}

// The middle of the stretch of pixels that puts the cursor at `position`.
int xOfPosition(QLineEdit *edit, int position)
{
    // Scans every x along the middle row and keeps the first and last x that put the cursor at
    // position. If x 40 to 46 all give position 3, it returns 43, away from the edges shared with
    // the neighbouring positions. It returns -1 when no x gives that position.
    const int y = edit->height() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) == position) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? -1 : (first + last) / 2;
}

QRect spinArrow(QAbstractSpinBox *box, bool up)
{
    // The option is set up the way the spin box paints itself, with both step directions enabled.
    // The style therefore places both arrows whatever the current value is.
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                        up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box);
}

QRect comboArrow(QComboBox *combo)
{
    // With SC_All the style lays out the arrow as it does when the box is painted.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                          combo);
}

bool isCheckList(const QComboBox *combo)
{
    // A single checkable row is enough to make the box a check list. An empty box has no rows and
    // is not one.
    for (int row = 0; row < combo->count(); ++row)
        if (combo->model()->index(row, combo->modelColumn()).flags() & Qt::ItemIsUserCheckable)
            return true;
    return false;
}

QVariantList checkStates(const QComboBox *combo)
{
    QVariantList states;
    // One int per row, 0 where a row has no check state. shownValue pairs these with the current
    // text, so a tick that leaves the text unchanged still changes the value.
    for (int row = 0; row < combo->count(); ++row)
        states << combo->itemData(row, Qt::CheckStateRole).toInt();
    return states;
}

// Where a click ticks a row's box: at its left, as the item delegates lay it out.
QPoint checkBoxOf(QAbstractItemView *view, const QModelIndex &index)
{
    // x is the row's left edge plus the focus frame margin plus one, plus half the indicator
    // width. With a margin of 2 and a width of 13 that is left + 3 + 6; y is the row's middle.
    const QRect row = view->visualRect(index);
    QStyle *style = view->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
    return QPoint(row.left() + margin + width / 2, row.center().y());
}

// A press on the popup beside its list closes it, as a click beside it does.
void clickBeside(QWidget *popup)
{
    // (-5, -5) lies above and left of the popup. The press alone may close it, so a release goes
    // only to a popup still shown.
    const QPoint outside(-5, -5);
    sendMouse(popup, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
    if (popup->isVisible())
        sendMouse(popup, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
}

QString waitClosed(QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    // A list still shown after WaitMs is reported as staying open.
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, WaitMs))
        return failure(combo, QStringLiteral("its list stays open"));
    // What follows the closing runs from the event loop.
    QCoreApplication::processEvents();
    return {};
}

QString openList(QComboBox *combo, Way way)
{
    QAbstractItemView *view = combo->view();
    // An open list is left as it is, so a second call does not close it again.
    if (view->isVisible())
        return {};
    if (way == Way::Mouse) {
        QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, comboArrow(combo).center());
    } else {
        // The program's check lists open on Space; every combo box on F4.
        QTest::keyClick(combo, Qt::Key_Space);
        if (!view->isVisible())
            QTest::keyClick(combo, Qt::Key_F4);
    }
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, WaitMs))
        return failure(combo, QStringLiteral("its list does not open"));
    // The list's guard against the opening click's release ends from the event loop.
    QCoreApplication::processEvents();
    return {};
}

QStyleOptionSlider sliderOption(QSlider *slider)
{
    // The option is filled the way the slider fills its own. upsideDown follows the slider's rule:
    // a horizontal slider is reversed when its inverted appearance differs from right-to-left
    // layout, and a vertical one is reversed unless it is inverted. A plain vertical slider is
    // therefore upside down, since its minimum is at the bottom; a plain left-to-right horizontal
    // one is not.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_All;
    option.orientation = slider->orientation();
    option.maximum = slider->maximum();
    option.minimum = slider->minimum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->orientation() == Qt::Horizontal
                            ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider->invertedAppearance();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    return option;
}

// A text the field takes as a whole, other than the one it shows.
QString acceptedText(QLineEdit *edit)
{
    QStringList candidates;
    // Candidates come in pairs, so if the field already shows the first of a pair, the second
    // differs from it. Host fields and IPv4 fields try IPv4 addresses, IPv6 fields try IPv6
    // addresses, and other fields try short numbers, words and phone-like strings.
    if (qobject_cast<IpV4Edit *>(edit) || qobject_cast<HostEdit *>(edit))
        candidates = QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")};
    else if (qobject_cast<IpV6Edit *>(edit))
        candidates = QStringList{QStringLiteral("fe80::1"), QStringLiteral("fe80::2")};
    else
        candidates = QStringList{QStringLiteral("12"),
                                 QStringLiteral("21"),
                                 QStringLiteral("1"),
                                 QStringLiteral("Ab1"),
                                 QStringLiteral("Ba2"),
                                 QStringLiteral("010203040506"),
                                 QStringLiteral("020304050607"),
                                 QStringLiteral("+79001234567"),
                                 QStringLiteral("89001234567")};
    // A detached probe with the field's mask, length limit and validator tests each candidate
    // without touching the field. A candidate is taken when the probe accepts it unchanged and it
    // differs from what the field shows. An empty result means none fits, and editOnce reports
    // that.
    QLineEdit probe;
    probe.setInputMask(edit->inputMask());
    probe.setMaxLength(edit->maxLength());
    probe.setValidator(edit->validator());
    for (const QString &candidate : candidates) {
        probe.setText(candidate);
        if (probe.hasAcceptableInput() && probe.text() == candidate && probe.text() != edit->text())
            return candidate;
        // A masked field shows its separators: type and paste what it shows.
        if (!edit->inputMask().isEmpty() && probe.hasAcceptableInput() &&
            probe.text() != edit->text())
            return probe.text();
    }
    return {};
}
} // namespace

bool isPartOfAnother(const QWidget *control)
{
    // Every ancestor is checked, not only the parent. A line edit inside a spin box, or any widget
    // under a combo box, is part of that control; kindOf then gives it no kind of its own.
    for (const QWidget *up = control->parentWidget(); up; up = up->parentWidget()) {
        // The list of a combo box is a window of its own, still the box's child.
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return true;
    }
    return false;
}

QString wayName(Way way)
{
    return way == Way::Mouse ? QStringLiteral("mouse") : QStringLiteral("keyboard");
}

Kind kindOf(const QWidget *control)
{
    // BitfieldWidget is tested before the Qt base classes, so it counts as BitField even if it
    // also is one of them. A button or group box that cannot be checked is Unknown, as it holds no
    // value to change.
    if (!control || isPartOfAnother(control))
        return Kind::Unknown;
    if (qobject_cast<const BitfieldWidget *>(control))
        return Kind::BitField;
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return isCheckList(combo) ? Kind::PopupCheckList : Kind::ComboBox;
    if (qobject_cast<const QAbstractSpinBox *>(control))
        return Kind::SpinBox;
    if (qobject_cast<const QLineEdit *>(control))
        return Kind::LineEdit;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isCheckable() ? Kind::Toggle : Kind::Unknown;
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->isCheckable() ? Kind::Toggle : Kind::Unknown;
    if (qobject_cast<const QAbstractSlider *>(control))
        return Kind::Slider;
    if (qobject_cast<const QAbstractItemView *>(control))
        return Kind::ItemView;
    return Kind::Unknown;
}

QString describe(const QWidget *control)
{
    if (!control)
        return QStringLiteral("no control");
    return QStringLiteral("%1 '%2' in '%3'")
        .arg(QLatin1String(control->metaObject()->className()), control->objectName(),
             control->window()->windowTitle());
}

QVariant shownValue(const QWidget *control)
{
    // The value that toggle compares before and after the action. A combo box gives a list: its
    // check states or current index, together with its text. A widget of no type listed gives an
    // invalid value, which always compares equal to itself.
    if (const auto *bits = qobject_cast<const BitfieldWidget *>(control))
        return qulonglong(bits->toUInt64());
    if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        if (isCheckList(combo))
            return QVariantList{checkStates(combo), combo->currentText()};
        return QVariantList{combo->currentIndex(), combo->currentText()};
    }
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(control))
        return box->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->isChecked();
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(control))
        return slider->value();
    return {};
}

QString replaceText(QLineEdit *edit, const QString &text, Way way)
{
    if (way == Way::Keyboard) {
        const QString problem = focus(edit);
        if (!problem.isEmpty())
            return problem;
        // Ctrl+A selects everything, so the typed text replaces it. An empty text types nothing,
        // so Delete clears the selection instead.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        return {};
    }
    const QString problem = prepare(edit);
    if (!problem.isEmpty())
        return problem;
    // An empty field offers nothing to select.
    if (!edit->text().isEmpty() && edit->selectedText() != edit->text()) {
        const QString done = contextMenuEntry(edit, QStringLiteral("Select All"));
        if (!done.isEmpty())
            return done;
    }
    // Deleting the selection empties the field. Any other text goes through the clipboard, which
    // keeps that text afterwards.
    if (text.isEmpty())
        return contextMenuEntry(edit, QStringLiteral("Delete"));
    QApplication::clipboard()->setText(text);
    return contextMenuEntry(edit, QStringLiteral("&Paste"));
}

QString paste(QLineEdit *edit, const QString &clipboard, Way way)
{
    // The clipboard is set for both ways, so its earlier content is lost either way.
    QApplication::clipboard()->setText(clipboard);
    if (way == Way::Mouse) {
        const QString problem = prepare(edit);
        return problem.isEmpty() ? contextMenuEntry(edit, QStringLiteral("&Paste")) : problem;
    }
    // A focus that comes by itself keeps the cursor and the selection as they are.
    const int start = edit->selectionStart();
    const int length = edit->selectedText().size();
    const int cursor = edit->cursorPosition();
    const QString problem = focus(edit);
    if (!problem.isEmpty())
        return problem;
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(cursor);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    return {};
}

QString insertText(QLineEdit *edit, const QString &text, Way way)
{
    // The mouse has no way to type, so it pastes the text through the context menu at the cursor.
    if (way == Way::Mouse)
        return paste(edit, text, way);
    // The cursor is read before focus and put back, so the text goes where the cursor stood.
    const int cursor = edit->cursorPosition();
    const QString problem = focus(edit);
    if (!problem.isEmpty())
        return problem;
    edit->setCursorPosition(cursor);
    QTest::keyClicks(edit, text);
    return {};
}

QString placeCursor(QLineEdit *edit, int position, Way way)
{
    if (way == Way::Keyboard) {
        const QString problem = focus(edit);
        if (!problem.isEmpty())
            return problem;
        // Home, then one Right per position: position 3 is Home and three Rights. The final check
        // catches a field, such as a masked one, whose cursor lands elsewhere.
        QTest::keyClick(edit, Qt::Key_Home);
        keys(edit, Qt::Key_Right, position);
    } else {
        const QString problem = prepare(edit);
        if (!problem.isEmpty())
            return problem;
        const int x = xOfPosition(edit, position);
        if (x < 0)
            return failure(edit, QStringLiteral("no point puts the cursor at %1").arg(position));
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
    }
    if (edit->cursorPosition() != position)
        return failure(edit, QStringLiteral("the cursor went to %1 instead of %2")
                                 .arg(edit->cursorPosition())
                                 .arg(position));
    return {};
}

QString select(QLineEdit *edit, int start, int length, Way way)
{
    if (way == Way::Keyboard) {
        // Keyboard selection starts from the cursor placed at start, then takes Shift+Right length
        // times. Start 2 with length 3 selects characters 2 to 4.
        const QString problem = placeCursor(edit, start, way);
        if (!problem.isEmpty())
            return problem;
        keys(edit, Qt::Key_Right, length, Qt::ShiftModifier);
    } else {
        const QString problem = prepare(edit);
        if (!problem.isEmpty())
            return problem;
        const int from = xOfPosition(edit, start);
        const int to = xOfPosition(edit, start + length);
        if (from < 0 || to < 0)
            return failure(
                edit, QStringLiteral("no drag selects %1 to %2").arg(start).arg(start + length));
        // The drag is a press at the start's x, a move with the left button held, and a release at
        // the end's x, all sent straight to the field.
        const int y = edit->height() / 2;
        sendMouse(edit, QEvent::MouseButtonPress, QPoint(from, y), Qt::LeftButton, Qt::LeftButton);
        sendMouse(edit, QEvent::MouseMove, QPoint(to, y), Qt::NoButton, Qt::LeftButton);
        sendMouse(edit, QEvent::MouseButtonRelease, QPoint(to, y), Qt::LeftButton, Qt::NoButton);
    }
    if (edit->selectionStart() != start || edit->selectedText().size() != length)
        return failure(edit, QStringLiteral("the selection is %1+%2 instead of %3+%4")
                                 .arg(edit->selectionStart())
                                 .arg(edit->selectedText().size())
                                 .arg(start)
                                 .arg(length));
    return {};
}

namespace {
// Comes to the line edit keeping its selection, then presses the key on it.
QString pressOnSelection(QLineEdit *edit, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Like paste: the selection is read before focus and set again after it, so the key acts on
    // the selection the test made.
    const int start = edit->selectionStart();
    const int length = edit->selectedText().size();
    const QString problem = focus(edit);
    if (!problem.isEmpty())
        return problem;
    edit->setSelection(start, length);
    QTest::keyClick(edit, key, modifiers);
    return {};
}
} // namespace

QString removeSelection(QLineEdit *edit, Way way)
{
    if (way == Way::Mouse) {
        const QString problem = prepare(edit);
        // "Delete" is Qt's own source text for that context menu entry and carries no mnemonic.
        return problem.isEmpty() ? contextMenuEntry(edit, QStringLiteral("Delete")) : problem;
    }
    return pressOnSelection(edit, Qt::Key_Delete);
}

QString cutSelection(QLineEdit *edit, Way way)
{
    if (way == Way::Mouse) {
        const QString problem = prepare(edit);
        // "Cu&t" is Qt's source text for the entry, mnemonic included, as contextMenuEntry matches
        // it.
        return problem.isEmpty() ? contextMenuEntry(edit, QStringLiteral("Cu&t")) : problem;
    }
    return pressOnSelection(edit, Qt::Key_X, Qt::ControlModifier);
}

QString eraseBack(QLineEdit *edit, const QString &separators, Way way)
{
    int position = edit->cursorPosition();
    if (way == Way::Keyboard) {
        const QString problem = focus(edit);
        if (!problem.isEmpty())
            return problem;
        edit->setCursorPosition(position);
        // The keyboard erases with Backspace at the cursor as it stood before focus.
        QTest::keyClick(edit, Qt::Key_Backspace);
        return {};
    }
    // The mouse has no backspace, so it selects the character before the cursor and deletes it.
    // Separators just before the cursor are passed over first. In "10.0." with the cursor at 5 and
    // "." as separator, the position moves to 4, and the "0" at index 3 is selected and removed.
    const QString text = edit->text();
    while (position > 0 && separators.contains(text.at(position - 1)))
        --position;
    if (position == 0)
        return failure(edit, QStringLiteral("nothing before the cursor to erase"));
    const QString problem = select(edit, position - 1, 1, way);
    return problem.isEmpty() ? removeSelection(edit, way) : problem;
}

QString editText(QLineEdit *edit, TextEdit what, const QString &text, Way way)
{
    // For EraseBack the text argument holds the separators to pass over, not text to put in.
    switch (what) {
    case TextEdit::Replace:
        return replaceText(edit, text, way);
    case TextEdit::Paste:
        return paste(edit, text, way);
    case TextEdit::Insert:
        return insertText(edit, text, way);
    case TextEdit::EraseBack:
        return eraseBack(edit, text, way);
    case TextEdit::RemoveSelection:
        return removeSelection(edit, way);
    case TextEdit::BackspaceSelection:
        // The mouse has no Backspace or Shift+Delete, so these two use the menu's Delete and Cut
        // entries instead.
        if (way == Way::Mouse)
            return removeSelection(edit, way);
        return pressOnSelection(edit, Qt::Key_Backspace);
    case TextEdit::CutSelection:
        return cutSelection(edit, way);
    case TextEdit::ShiftDeleteSelection:
        if (way == Way::Mouse)
            return cutSelection(edit, way);
        return pressOnSelection(edit, Qt::Key_Delete, Qt::ShiftModifier);
    }
    // Reached only with a value outside the enum.
    return failure(edit, QStringLiteral("no such edit"));
}

QString step(QAbstractSpinBox *box, int steps, Way way)
{
    if (way == Way::Keyboard) {
        // Up or Down, pressed once per step; zero steps sends nothing.
        return pressOn(box, steps > 0 ? Qt::Key_Up : Qt::Key_Down, qAbs(steps));
    }
    const QString problem = prepare(box);
    if (!problem.isEmpty())
        return problem;
    if (box->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return failure(box, QStringLiteral("has no arrows to click"));
    // steps > 0 picks the up arrow, which is clicked once per step.
    const QPoint arrow = spinArrow(box, steps > 0).center();
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, arrow);
    return {};
}

QString stepPages(QAbstractSpinBox *box, int pages, Way way)
{
    // The keyboard's PageUp steps a spin box ten times, so the mouse clicks the arrow ten times
    // per page.
    if (way == Way::Mouse)
        return step(box, pages * 10, way);
    return pressOn(box, pages > 0 ? Qt::Key_PageUp : Qt::Key_PageDown, qAbs(pages));
}

QString choose(QComboBox *combo, int row, Way way)
{
    if (row < 0 || row >= combo->count())
        return failure(combo, QStringLiteral("has no row %1").arg(row));
    if (way == Way::Keyboard) {
        const QString problem = focus(combo);
        if (!problem.isEmpty())
            return problem;
        // Each Down or Up moves one row towards the target. The loop stops after as many presses
        // as there are rows, so a row the keys never reach ends in the failure below.
        for (int i = 0; i < combo->count() && combo->currentIndex() != row; ++i)
            QTest::keyClick(combo, combo->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    } else {
        const QString problem = prepare(combo);
        if (!problem.isEmpty())
            return problem;
        // Held for the whole mouse path, so the list opened below takes the click on its row at
        // once. The saved settings come back when it goes out of scope.
        SlowHand slow;
        const QString opened = openList(combo, way);
        if (!opened.isEmpty())
            return opened;
        QAbstractItemView *view = combo->view();
        const QModelIndex index = combo->model()->index(row, combo->modelColumn());
        view->scrollTo(index);
        // A list laid out wider than it is shown: the row's visible part.
        const QRect row = view->visualRect(index).intersected(view->viewport()->rect());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        const QString closed = waitClosed(combo);
        if (!closed.isEmpty())
            return closed;
    }
    if (combo->currentIndex() != row)
        return failure(
            combo,
            QStringLiteral("shows row %1 instead of %2").arg(combo->currentIndex()).arg(row));
    return {};
}

QString toggleRow(QComboBox *combo, int row, Way way)
{
    const QModelIndex index = combo->model()->index(row, combo->modelColumn());
    if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
        return failure(combo, QStringLiteral("has no box to tick in row %1").arg(row));
    // The tick's state is read before the list opens, for the comparison below.
    const int before = index.data(Qt::CheckStateRole).toInt();
    QString problem = way == Way::Keyboard ? focus(combo) : prepare(combo);
    if (!problem.isEmpty())
        return problem;
    SlowHand slow;
    problem = openList(combo, way);
    if (!problem.isEmpty())
        return problem;
    QAbstractItemView *view = combo->view();
    view->scrollTo(index);
    if (way == Way::Mouse) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          checkBoxOf(view, index));
    } else {
        QTest::keyClick(view, Qt::Key_Home);
        // Home then arrows, at most one more press than there are rows, so a row the keys cannot
        // reach fails rather than loops.
        for (int i = 0; i <= combo->count() && view->currentIndex().row() != row; ++i)
            QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        if (view->currentIndex().row() != row)
            return failure(combo, QStringLiteral("the arrows do not reach row %1").arg(row));
        QTest::keyClick(view, Qt::Key_Space);
    }
    // Read while the list is still open, before the closing click or key, so only the click or
    // Space counts.
    const bool toggled = index.data(Qt::CheckStateRole).toInt() != before;
    // The tick may have closed the list by itself; only a list still shown is closed, beside it by
    // mouse or with Enter.
    if (view->isVisible()) {
        if (way == Way::Mouse)
            clickBeside(view->window());
        else
            QTest::keyClick(view, Qt::Key_Enter);
    }
    problem = waitClosed(combo);
    if (!problem.isEmpty())
        return problem;
    if (!toggled)
        return failure(combo, QStringLiteral("row %1 kept its tick").arg(row));
    return {};
}

QString toggle(QWidget *control, Way way)
{
    const QVariant before = shownValue(control);
    if (way == Way::Keyboard) {
        const QString problem = focus(control);
        if (!problem.isEmpty())
            return problem;
        QTest::keyClick(control, Qt::Key_Space);
    } else {
        const QString problem = prepare(control);
        if (!problem.isEmpty())
            return problem;
        QPoint at = control->rect().center();
        // The group box's option is filled as the group box paints itself, the label included only
        // when there is a title. The click then lands on the check box sub-control, not on the
        // frame.
        if (auto *group = qobject_cast<QGroupBox *>(control)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.lineWidth = 1;
            option.midLineWidth = 0;
            option.textAlignment = Qt::Alignment(group->alignment());
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox;
            if (!group->title().isEmpty())
                option.subControls |= QStyle::SC_GroupBoxLabel;
            option.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            at = group->style()
                     ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox,
                                      group)
                     .center();
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            // A check box or radio button is clicked in its click area, and any other button in
            // its contents.
            QStyle::SubElement area = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(button))
                area = QStyle::SE_CheckBoxClickRect;
            else if (qobject_cast<QRadioButton *>(button))
                area = QStyle::SE_RadioButtonClickRect;
            at = button->style()->subElementRect(area, &option, button).center();
        }
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    }
    // A radio button already checked stays checked when clicked, so it reports no change here.
    if (shownValue(control) == before)
        return failure(control, QStringLiteral("did not change"));
    return {};
}

QString slidePages(QAbstractSlider *slider, int pages, Way way)
{
    if (way == Way::Keyboard) {
        return pressOn(slider, pages > 0 ? Qt::Key_PageUp : Qt::Key_PageDown, qAbs(pages));
    }
    // Only a QSlider has a handle and groove that the style can place, so other sliders fail the
    // mouse way.
    auto *plain = qobject_cast<QSlider *>(slider);
    if (!plain)
        return failure(slider, QStringLiteral("is no slider the mouse can page"));
    const QString problem = prepare(slider);
    if (!problem.isEmpty())
        return problem;
    for (int i = 0; i < qAbs(pages); ++i) {
        // Built again for each page, as the previous click moved the handle.
        const QStyleOptionSlider option = sliderOption(plain);
        const QRect handle = plain->style()->subControlRect(QStyle::CC_Slider, &option,
                                                            QStyle::SC_SliderHandle, plain);
        const QRect groove = plain->style()->subControlRect(QStyle::CC_Slider, &option,
                                                            QStyle::SC_SliderGroove, plain);
        // Up the scale is right, or up for a vertical slider, unless it is drawn reversed.
        const bool horizontal = plain->orientation() == Qt::Horizontal;
        // A click goes midway between the handle and the groove's end on the chosen side: handle
        // right 60 and groove right 200 give x 130. On a plain vertical slider, which is upside
        // down, pages > 0 clicks above the handle. When the handle is already at that end the
        // point falls in the handle, and that is reported.
        const bool towardsEnd = (pages > 0) != option.upsideDown;
        QPoint at = handle.center();
        if (horizontal)
            at.setX(towardsEnd ? (handle.right() + groove.right()) / 2
                               : (handle.left() + groove.left()) / 2);
        else
            at.setY(towardsEnd ? (handle.bottom() + groove.bottom()) / 2
                               : (handle.top() + groove.top()) / 2);
        if (handle.contains(at))
            return failure(slider, QStringLiteral("has no groove left beside its handle"));
        QTest::mouseClick(plain, Qt::LeftButton, Qt::NoModifier, at);
    }
    return {};
}

QString toggleBit(BitfieldWidget *bits, int index, Way way)
{
    if (index < 0 || index >= bits->count())
        return failure(bits, QStringLiteral("has no bit %1").arg(index));
    // The bit's state before the action, compared after it.
    const bool before = bits->bits().testBit(index);
    if (way == Way::Keyboard) {
        const QString problem = focus(bits);
        if (!problem.isEmpty())
            return problem;
        // Home, then one Right per index, then Space ticks the cell reached.
        QTest::keyClick(bits, Qt::Key_Home);
        keys(bits, Qt::Key_Right, index);
        QTest::keyClick(bits, Qt::Key_Space);
    } else {
        const QString problem = prepare(bits);
        if (!problem.isEmpty())
            return problem;
        QTest::mouseClick(bits, Qt::LeftButton, Qt::NoModifier, bits->cellRect(index).center());
    }
    if (bits->bits().testBit(index) == before)
        return failure(bits, QStringLiteral("bit %1 did not change").arg(index));
    return {};
}

QString editCell(QAbstractItemView *view, const QModelIndex &cell, const EditorEdit &edit, Way way)
{
    // A cell of another model, or an invalid one, is refused before anything is sent.
    if (!cell.isValid() || cell.model() != view->model())
        return failure(view, QStringLiteral("the cell is not the view's"));
    QString problem = way == Way::Keyboard ? focus(view) : prepare(view);
    if (!problem.isEmpty())
        return problem;
    view->scrollTo(cell);
    const QRect area = view->visualRect(cell);
    // An open editor is a visible direct child of the viewport over the cell's rectangle. If
    // several qualify, the last one found is taken.
    const auto openEditor = [view, area] {
        QWidget *found = nullptr;
        for (QWidget *child :
             view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry().intersects(area))
                found = child;
        return found;
    };
    if (way == Way::Mouse) {
        // A click opens some cells; a double click, which begins with a click, the others.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
        // The double click is sent only when the single click opened no editor.
        if (!openEditor())
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
    } else {
        // At most rows plus columns key presses, enough to reach any cell from any other. Without
        // a current cell the keys press Down; from a row below the target they press Up; from a
        // row above it they press Down; on the right row they press Left or Right.
        const int steps = view->model()->rowCount() + view->model()->columnCount();
        for (int i = 0; i < steps && view->currentIndex() != cell; ++i) {
            const QModelIndex at = view->currentIndex();
            Qt::Key key = Qt::Key_Down;
            if (!at.isValid() || at.row() > cell.row())
                key = at.isValid() ? Qt::Key_Up : Qt::Key_Down;
            else if (at.row() == cell.row())
                key = at.column() < cell.column() ? Qt::Key_Right : Qt::Key_Left;
            QTest::keyClick(view, key);
        }
        if (view->currentIndex() != cell)
            return failure(view, QStringLiteral("the arrows do not reach the cell"));
        // F2 opens the editor of the current cell.
        QTest::keyClick(view, Qt::Key_F2);
    }
    // The wait's predicate stores what it finds in editor, so a null editor after the wait means
    // none opened.
    QWidget *editor = nullptr;
    (void)QTest::qWaitFor([&] { return (editor = openEditor()) != nullptr; }, WaitMs);
    if (!editor)
        return failure(view, QStringLiteral("the cell opens no editor by %1").arg(wayName(way)));
    // Tracked by QPointer, as the edit or the commit may delete the editor.
    QPointer<QWidget> open = editor;
    problem = edit(editor, way);
    if (!problem.isEmpty())
        return problem;
    // An edit that already closed the editor needs no commit.
    if (open && open->isVisible()) {
        if (way == Way::Keyboard) {
            QTest::keyClick(open, Qt::Key_Enter);
        } else {
            // Clicking another cell commits: row 1 for a cell in row 0, otherwise row 0. Cell (0,
            // 2) in a table of one row has no row 1, so column 0 is used.
            QModelIndex other = cell.siblingAtRow(cell.row() == 0 ? 1 : 0);
            if (!other.isValid())
                other = cell.siblingAtColumn(cell.column() == 0 ? 1 : 0);
            if (!other.isValid())
                return failure(view, QStringLiteral("no other cell to click to end the edit"));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(other).center());
        }
    }
    if (!QTest::qWaitFor([&open] { return open.isNull() || !open->isVisible(); }, WaitMs))
        return failure(view, QStringLiteral("the cell's editor stays open"));
    // Lets what the editor's closing set off run before the caller checks the model.
    QCoreApplication::processEvents();
    return {};
}

QString editOnce(QWidget *control, Way way)
{
    switch (kindOf(control)) {
    case Kind::LineEdit: {
        auto *edit = static_cast<QLineEdit *>(control);
        if (edit->isReadOnly())
            return failure(control, QStringLiteral("is read-only"));
        // The field's text is replaced with a candidate that it accepts in full and that differs
        // from what it shows.
        const QString text = acceptedText(edit);
        if (text.isEmpty())
            return failure(control, QStringLiteral("takes none of the texts tried"));
        return replaceText(edit, text, way);
    }
    case Kind::SpinBox: {
        auto *box = static_cast<QAbstractSpinBox *>(control);
        const QString before = box->text();
        // A box at its maximum does not change on Up, so Down is tried; a box that changes neither
        // way fails.
        QString problem = step(box, 1, way);
        if (problem.isEmpty() && box->text() == before)
            problem = step(box, -1, way);
        if (problem.isEmpty() && box->text() == before)
            return failure(control, QStringLiteral("steps neither up nor down"));
        return problem;
    }
    case Kind::ComboBox: {
        auto *combo = static_cast<QComboBox *>(control);
        if (combo->count() < 2)
            return failure(control, QStringLiteral("has nothing else to choose"));
        // The next row, wrapping at the end: with 3 rows and row 2 current, row 0 is chosen.
        return choose(combo, (combo->currentIndex() + 1) % combo->count(), way);
    }
    case Kind::PopupCheckList: {
        auto *combo = static_cast<QComboBox *>(control);
        // The first row that is both checkable and enabled is toggled.
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex index = combo->model()->index(row, combo->modelColumn());
            if ((index.flags() & Qt::ItemIsUserCheckable) && (index.flags() & Qt::ItemIsEnabled))
                return toggleRow(combo, row, way);
        }
        return failure(control, QStringLiteral("has no row to tick"));
    }
    case Kind::Toggle:
        return toggle(control, way);
    case Kind::Slider: {
        auto *slider = static_cast<QAbstractSlider *>(control);
        // One page up, unless the value is already at its maximum, then one page down.
        return slidePages(slider, slider->value() < slider->maximum() ? 1 : -1, way);
    }
    case Kind::BitField:
        // Bit 0 exists in any field with at least one bit; toggleBit checks the range.
        return toggleBit(static_cast<BitfieldWidget *>(control), 0, way);
    case Kind::ItemView:
        return failure(control, QStringLiteral("is a view: its cells are edited by editCell"));
    case Kind::Unknown:
        break;
    }
    return failure(control, QStringLiteral("is no control this helper can drive"));
}

} // namespace SameEdit
