/*
 * Drives the editable controls of a widget tree as a user would, for a test that sweeps them.
 * controlsOf collects the controls that are visible and enabled relative to the root and that
 * kindOf can classify, and it keys each by name and a running count. planEdit picks a change for a
 * control, using a seeded generator where there is a choice. byMouse and byKeyboard apply that
 * change with QTest events and report success only when the control's shown value differs from
 * before. waitUntil runs the event loop until a condition holds or time runs out, and it tallies
 * the waits that ran out.
 */
#include "SweepControls.h"

#include "app/BitfieldWidget.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>

namespace SweepControls {
namespace {

// Milliseconds that waitUntil allows for a combo box list to show or hide; past that, popupShown
// reports the list as not shown.
constexpr int PopupTimeout = 5000;
// What the simulated device logs from its own thread wakes nothing here: a look this often.
constexpr int LookMs = 5;

// Tally of waits that ended with their condition still false, and the milliseconds they took. Only
// waitUntil adds to these and nothing here resets them; waitsRunOut and waitsRunOutMs read them.
int g_runOut = 0;
qint64 g_runOutMs = 0;

// Walks from the widget itself up to, but not including, root, so a property browser and
// everything inside it are skipped by controlsOf. The check goes by class name through inherits.
bool isPropertyBrowserPart(QWidget *widget, QWidget *root)
{
    for (QWidget *up = widget; up && up != root; up = up->parentWidget())
        if (up->inherits("QtAbstractPropertyBrowser"))
            return true;
    return false;
}

// A cell editor or anything else a view holds in its viewport: its view drives it.
bool isInsideView(QWidget *widget, QWidget *root)
{
    // Starts at the parent, so a view itself still counts as a control; only widgets whose
    // ancestor is the viewport of a QAbstractItemView are excluded.
    for (QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(up->parentWidget()))
            if (up == view->viewport())
                return true;
    return false;
}

// A part of a compound Qt control: the line edit of a spin box or combo box.
bool isPartOfControl(QWidget *widget)
{
    // A widget without a parent gives null casts here and so counts as standalone.
    QWidget *parent = widget->parentWidget();
    return qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent);
}

// Returns the model as soon as one row in the combo's model column is user-checkable. A null model
// or a list with no such row gives null, which kindOf reads as a plain choice.
QAbstractItemModel *checkableRows(QComboBox *combo)
{
    QAbstractItemModel *rows = combo->model();
    for (int row = 0; rows && row < rows->rowCount(); ++row)
        if (rows->flags(rows->index(row, combo->modelColumn())) & Qt::ItemIsUserCheckable)
            return rows;
    return nullptr;
}

// Bit n is set when row n is checked; only rows 0 to 63 fit in the mask. For example, rows 0 and 2
// ticked give 5, which shown prints in base 2 as "ticked 101".
quint64 tickedRows(QComboBox *combo)
{
    QAbstractItemModel *rows = combo->model();
    quint64 ticked = 0;
    for (int row = 0; row < rows->rowCount() && row < 64; ++row)
        if (rows->index(row, combo->modelColumn()).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked |= 1ull << row;
    return ticked;
}

// A widget of the program's own that declares signals of its own and holds no control:
// something the user edits that the sweep knows no way of its kind to drive.
bool isOwnLeafControl(QWidget *widget)
{
    // A class name starting with 'Q' is taken as a Qt class. The loop climbs the superclass chain
    // only through non-Q classes and, from methodOffset, looks at each class's own methods, so
    // signals inherited from Qt classes do not count.
    const QMetaObject *meta = widget->metaObject();
    if (QByteArray(meta->className()).startsWith('Q'))
        return false;
    bool ownSignal = false;
    for (const QMetaObject *at = meta; at && !QByteArray(at->className()).startsWith('Q');
         at = at->superClass())
        for (int i = at->methodOffset(); i < at->methodCount(); ++i)
            ownSignal = ownSignal || at->method(i).methodType() == QMetaMethod::Signal;
    return ownSignal && widget->findChildren<QWidget *>().isEmpty();
}

// The order of tests matters. Buttons come first, and a combo box is a check list if any row is
// checkable, otherwise editable or a plain choice. QDateTimeEdit is tested inside the spin box
// branch because it is one. On false, kind is left untouched.
bool kindOf(QWidget *widget, Kind &kind)
{
    if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)) {
        kind = Kind::Check;
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        kind = checkableRows(combo)  ? Kind::CheckList
               : combo->isEditable() ? Kind::Typed
                                     : Kind::Choice;
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        if (spin->isReadOnly())
            return false;
        kind = qobject_cast<QDateTimeEdit *>(widget) ? Kind::Time : Kind::Number;
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        // The line edit inside a spin box or combo box is left to its owner, which kindOf
        // classifies on its own.
        if (line->isReadOnly() || isPartOfControl(widget))
            return false;
        kind = Kind::Text;
    } else if (qobject_cast<QAbstractSlider *>(widget) && !qobject_cast<QScrollBar *>(widget)) {
        kind = Kind::Slider;
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
        if (text->isReadOnly())
            return false;
        kind = Kind::Other;
    } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        if (text->isReadOnly())
            return false;
        kind = Kind::Other;
    } else if (isOwnLeafControl(widget)) {
        kind = Kind::Other;
    } else {
        return false;
    }
    return true;
}

// Asks the style where the indicator is drawn so the click lands on the box itself; an invalid
// rectangle from the style falls back to the button's centre.
QPoint indicatorCentre(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    const bool radio = qobject_cast<QRadioButton *>(button);
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    return indicator.isValid() ? indicator.center() : button->rect().center();
}

// The option is built by hand with both step directions enabled so the style gives an arrow
// rectangle whatever the current value. A positive step picks the up arrow, and zero or a negative
// step picks the down arrow.
QPoint arrowCentre(QAbstractSpinBox *spin, int steps)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow = spin->style()->subControlRect(
        QStyle::CC_SpinBox, &option, steps > 0 ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown,
        spin);
    return arrow.center();
}

// Fills the option much as a slider does for its own painting so that subControlRect reports the
// same handle and groove the user sees.
QStyleOptionSlider sliderOption(QAbstractSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.maximum = slider->maximum();
    option.minimum = slider->minimum();
    option.tickPosition = QSlider::NoTicks;
    if (auto *plain = qobject_cast<QSlider *>(slider))
        option.tickPosition = plain->tickPosition();
    // initFrom set direction to the slider's layout direction, and this line uses that value
    // before the next line resets it, so the two lines must stay in this order. For a horizontal
    // slider, right-to-left reverses inverted appearance.
    option.upsideDown = slider->orientation() == Qt::Horizontal
                            ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider->invertedAppearance();
    option.direction = Qt::LeftToRight;
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

// A point of the groove beyond the handle in the direction of the step.
QPoint grooveBeyondHandle(QAbstractSlider *slider, int steps)
{
    const QStyleOptionSlider option = sliderOption(slider);
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    if (slider->orientation() == Qt::Horizontal) {
        const bool right = (steps > 0) != bool(option.upsideDown);
        const int x =
            right ? (handle.right() + groove.right()) / 2 + 1 : (handle.left() + groove.left()) / 2;
        return QPoint(x, handle.center().y());
    }
    const bool down = (steps > 0) == bool(option.upsideDown);
    const int y =
        down ? (handle.bottom() + groove.bottom()) / 2 + 1 : (handle.top() + groove.top()) / 2;
    return QPoint(handle.center().x(), y);
}

// Identifies the control's look by an MD5 hex digest of the grabbed image's raw bytes, so two
// equal hashes mean byte-identical pictures.
QString pictureOf(QWidget *widget)
{
    // The focus mark is no value: the control is pictured as it shows unfocused.
    const bool focused = widget->hasFocus();
    if (focused)
        widget->clearFocus();
    const QImage image = widget->grab().toImage();
    if (focused)
        widget->setFocus(Qt::OtherFocusReason);
    // When the environment variable read below is set, it names a folder, and each picture is also
    // saved there as a PNG named by its hash.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes())),
            QCryptographicHash::Md5)
            .toHex());
    // For a difference that a hash cannot show: the pictures themselves.
    if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DUMP"))
        image.save(qEnvironmentVariable("KORVEL_SWEEP_DUMP") + QLatin1Char('/') + hash +
                   QStringLiteral(".png"));
    return hash;
}

// Where the system sends a key now: the open popup's focus, else the window's.
QWidget *keyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// Space held a moment, as the system sends it: a press, repeats while it is down, a release.
// A user pressed once: the control acts as on one press.
void holdSpace()
{
    constexpr int Repeats = 3;
    const auto send = [](QEvent::Type type, bool repeated) {
        if (QWidget *target = keyTarget()) {
            QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeated);
            QApplication::sendEvent(target, &key);
        }
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < Repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

// True once the combo's list is visible, waiting up to PopupTimeout for it.
bool popupShown(QComboBox *combo)
{
    return waitUntil([combo] { return combo->view()->isVisible(); }, PopupTimeout);
}

// Does nothing when the list is already closed. If the click outside the list does not close it,
// hidePopup does. The final wait's result is ignored, but a wait that runs out still adds to the
// tally.
void closePopupByClick(QComboBox *combo)
{
    if (!combo->view()->isVisible())
        return;
    // A click outside the list closes it, as a click on the closed box does.
    QWidget *popup = combo->view()->window();
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-5, -5));
    if (combo->view()->isVisible())
        combo->hidePopup();
    (void)waitUntil([combo] { return !combo->view()->isVisible(); }, PopupTimeout);
}

// Where a click opens the list: the arrow of a box one can type into, anywhere else.
QPoint opener(QComboBox *combo)
{
    if (!combo->isEditable())
        return combo->rect().center();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return combo->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
        .center();
}

// Returns false only when the list never shows; true means the row was clicked, not that the value
// changed, and byMouse checks that. The scroll and processEvents come before visualRect so the
// rectangle reflects the scrolled list.
bool clickRow(QComboBox *combo, int row, bool tick = false)
{
    QTest::mouseClick(combo, Qt::LeftButton, {}, opener(combo));
    if (!popupShown(combo))
        return false;
    QAbstractItemView *view = combo->view();
    const QModelIndex index = combo->model()->index(row, combo->modelColumn());
    view->scrollTo(index);
    QCoreApplication::processEvents();
    // The row as far as the list shows it: a list narrower than its rows cuts them.
    const QRect rect = view->visualRect(index) & view->viewport()->rect();
    if (qEnvironmentVariableIsSet("KORVEL_SWEEP_DEBUG"))
        qDebug() << "click row" << row << rect << view->viewport()->rect() << view->isVisible()
                 << combo->currentIndex();
    // A ticked list is ticked at the box before the row's text.
    const QPoint at = tick ? QPoint(rect.left() + 10, rect.center().y()) : rect.center();
    // The cursor is moved onto the row first, and then the row is clicked.
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Enabled rows other than the current one, nearest first below, then above.
int neighbourRow(QComboBox *combo)
{
    QAbstractItemModel *rows = combo->model();
    const auto enabled = [&](int row) {
        return rows->flags(rows->index(row, combo->modelColumn())) & Qt::ItemIsEnabled;
    };
    for (int row = combo->currentIndex() + 1; row < combo->count(); ++row)
        if (enabled(row))
            return row;
    for (int row = combo->currentIndex() - 1; row >= 0; --row)
        if (enabled(row))
            return row;
    return -1;
}

// Key presses that move a combo box from its current row to `row` over enabled rows.
void stepRows(QWidget *target, QComboBox *combo, int row)
{
    QAbstractItemModel *rows = combo->model();
    const int from = combo->currentIndex();
    const int direction = row > from ? 1 : -1;
    for (int at = from + direction; at != row + direction; at += direction)
        if (rows->flags(rows->index(at, combo->modelColumn())) & Qt::ItemIsEnabled)
            QTest::keyClick(target, direction > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// Digits and '.' go as their own key codes, other ASCII through the char form of keyClick, and
// anything else as an unknown key that carries the letter as its text.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar letter : text) {
        const ushort code = letter.unicode();
        if (code >= '0' && code <= '9')
            QTest::keyClick(target, Qt::Key(Qt::Key_0 + (code - '0')));
        else if (code == '.')
            QTest::keyClick(target, Qt::Key_Period, Qt::NoModifier);
        else if (code < 128)
            QTest::keyClick(target, char(code));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
    }
}

// How a line edit takes the text as typed: its mask, validator and length.
QValidator::State takes(QLineEdit *line, const QString &text)
{
    if (text == line->text())
        return QValidator::Invalid;
    QLineEdit scratch;
    scratch.setMaxLength(line->maxLength());
    scratch.setInputMask(line->inputMask());
    scratch.setValidator(line->validator());
    scratch.setText(text);
    if (scratch.text() != text)
        return QValidator::Invalid;
    if (scratch.hasAcceptableInput())
        return QValidator::Acceptable;
    QString probe = text;
    int at = probe.size();
    return line->validator() && line->validator()->validate(probe, at) == QValidator::Invalid
               ? QValidator::Invalid
               : QValidator::Intermediate;
}

// The candidates are chosen by the line edit's class name; any other class gets the general list.
QStringList textCandidates(QLineEdit *line)
{
    const QByteArray type = line->metaObject()->className();
    if (type == "IpV4Edit")
        return {"10.0.0.1", "172.16.5.4", "8.8.8.8", "192.168.1.20"};
    if (type == "HostEdit")
        return {"10.0.0.1", "172.16.5.4", "host.example"};
    if (type == "IpV6Edit")
        return {"fd00::1", "2001:db8::7"};
    return {"1234", "Sweep 7",  "5678", "internet", "+79161234567", "12", "0000",
            "abc",  "10.0.0.1", "7",    "1",        "12345678"};
}

} // namespace

// The key is the object name, or the class name when there is none, followed by a count of earlier
// controls with that name in findChildren order. For example, two unnamed spin boxes give
// "QSpinBox#0" and "QSpinBox#1". Keys therefore match only while the tree keeps its order.
QList<Control> controlsOf(QWidget *root)
{
    QList<Control> found;
    QHash<QString, int> seen;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || !widget->isEnabledTo(root) ||
            isPropertyBrowserPart(widget, root) || isInsideView(widget, root))
            continue;
        // A control inside a window of its own belongs to that window.
        if (widget->window() != root->window())
            continue;
        Kind kind;
        if (!kindOf(widget, kind))
            continue;
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        found << Control{widget, kind, QStringLiteral("%1#%2").arg(name).arg(seen[name]++)};
    }
    return found;
}

// Takes the editor itself if kindOf classifies it, else its first visible descendant that it
// classifies. The key is always the object name plus "#0", so it matches controlsOf's keys only
// for named controls. A null editor, or one with no such widget, gives a default Control.
Control controlAt(QWidget *editor)
{
    Kind kind;
    if (editor && kindOf(editor, kind))
        return Control{editor, kind, editor->objectName() + QStringLiteral("#0")};
    for (QWidget *widget : editor ? editor->findChildren<QWidget *>() : QList<QWidget *>())
        if (widget->isVisibleTo(editor) && kindOf(widget, kind))
            return Control{widget, kind, widget->objectName() + QStringLiteral("#0")};
    return Control();
}

// Rebuilds the whole control list on each call and returns a default Control when no key matches.
Control controlNamed(QWidget *root, const QString &key)
{
    for (const Control &control : controlsOf(root))
        if (control.key == key)
            return control;
    return Control();
}

// Builds a path from the named ancestors, skipping names that start with "qt_", headed by the
// class of the first window met. The result reads like: class "name" in WindowClass/ancestor.
QString describe(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(gone)");
    QStringList path;
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(up->objectName());
        if (up->isWindow()) {
            path.prepend(QString::fromLatin1(up->metaObject()->className()));
            break;
        }
    }
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             path.join(QLatin1Char('/')));
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Check:
        return QStringLiteral("check");
    case Kind::Choice:
        return QStringLiteral("choice");
    case Kind::CheckList:
        return QStringLiteral("check list");
    case Kind::Typed:
        return QStringLiteral("editable choice");
    case Kind::Number:
        return QStringLiteral("number");
    case Kind::Time:
        return QStringLiteral("time");
    case Kind::Text:
        return QStringLiteral("text");
    case Kind::Slider:
        return QStringLiteral("slider");
    case Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

// Gives the text that before-and-after comparisons use. A Check gives checked or unchecked, a
// CheckList gives the tick mask in binary, and an Other control gives its text, its bits, or
// failing those a picture hash.
QString shown(const Control &control)
{
    QWidget *widget = control.widget;
    if (!widget)
        return QStringLiteral("(gone)");
    switch (control.kind) {
    case Kind::Check:
        return static_cast<QAbstractButton *>(widget)->isChecked() ? QStringLiteral("checked")
                                                                   : QStringLiteral("unchecked");
    case Kind::Choice:
    case Kind::Typed:
        return static_cast<QComboBox *>(widget)->currentText();
    case Kind::CheckList: {
        auto *combo = static_cast<QComboBox *>(widget);
        return QStringLiteral("ticked %1").arg(tickedRows(combo), 0, 2);
    }
    case Kind::Number:
    case Kind::Time:
        return static_cast<QAbstractSpinBox *>(widget)->text();
    case Kind::Text:
        return static_cast<QLineEdit *>(widget)->text();
    case Kind::Slider:
        return QString::number(static_cast<QAbstractSlider *>(widget)->value());
    case Kind::Other:
        break;
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
        return text->toPlainText();
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        return text->toPlainText();
    // A grid of bits shows its bits: its picture also holds the width the layout gave it.
    if (auto *grid = qobject_cast<BitfieldWidget *>(widget)) {
        const QBitArray bits = grid->bits();
        QString text = QStringLiteral("bits ");
        for (int i = 0; i < bits.size(); ++i)
            text += bits.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    }
    return QStringLiteral("picture ") + pictureOf(widget);
}

// Text takes precedence over row, and row over steps, so a Typed edit, which carries both a row
// and that row's text, is described by its text.
QString Edit::describe() const
{
    if (!text.isNull())
        return QStringLiteral("\"%1\"").arg(text);
    if (index >= 0)
        return QStringLiteral("row %1").arg(index);
    if (steps)
        return QStringLiteral("step %1").arg(steps);
    return QStringLiteral("click");
}

// An edit left invalid means the control offers nothing to try. Plans depend only on the control's
// state and the generator, so the same seed gives the same plan.
Edit planEdit(const Control &control, QRandomGenerator &random)
{
    Edit edit;
    QWidget *widget = control.widget;
    if (!widget)
        return edit;
    switch (control.kind) {
    case Kind::Check:
        // A radio button that is already checked cannot be unchecked by a click, so it gets no
        // edit; check boxes always do.
        edit.valid = !(qobject_cast<QRadioButton *>(widget) &&
                       static_cast<QAbstractButton *>(widget)->isChecked());
        break;
    case Kind::Choice:
    case Kind::Typed: {
        auto *combo = static_cast<QComboBox *>(widget);
        edit.index = neighbourRow(combo);
        edit.valid = edit.index >= 0;
        // An editable combo box also carries the row's text, which byKeyboard types in.
        if (control.kind == Kind::Typed && edit.valid)
            edit.text = combo->itemText(edit.index);
        break;
    }
    case Kind::CheckList: {
        auto *combo = static_cast<QComboBox *>(widget);
        QAbstractItemModel *rows = combo->model();
        QList<int> open;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const Qt::ItemFlags flags = rows->flags(rows->index(row, combo->modelColumn()));
            if ((flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled))
                open << row;
        }
        if (!open.isEmpty()) {
            edit.index = open.at(int(random.bounded(open.size())));
            edit.valid = true;
        }
        break;
    }
    case Kind::Number: {
        // The cast to QAbstractSpinBox below reaches validate through the base class's public
        // declaration; the call still dispatches to QSpinBox's override. The text checked includes
        // prefix and suffix, as the field shows them. The first acceptable value becomes text and
        // up to eight more go to rest.
        if (auto *spin = qobject_cast<QSpinBox *>(widget); spin && spin->singleStep() == 0) {
            // A number that takes no steps is typed: values it accepts from its top down, the
            // further ones for a window that refuses one (a number taken by another).
            for (int value = spin->maximum(); value >= spin->minimum() && edit.rest.size() < 8;
                 --value) {
                QString text = spin->prefix() + QString::number(value) + spin->suffix();
                int at = 0;
                if (value == spin->value() || static_cast<QAbstractSpinBox *>(spin)->validate(
                                                  text, at) != QValidator::Acceptable)
                    continue;
                if (edit.valid)
                    edit.rest << QString::number(value);
                else
                    edit.text = QString::number(value);
                edit.valid = true;
            }
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            // Steps up unless the value is at its maximum, then down; a range of one value gives
            // no edit. The same rule is used for doubles, times and sliders.
            edit.valid = spin->minimum() < spin->maximum();
            edit.steps = spin->value() < spin->maximum() ? 1 : -1;
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
            edit.valid = spin->minimum() < spin->maximum();
            edit.steps = spin->value() < spin->maximum() ? 1 : -1;
        }
        break;
    }
    case Kind::Time: {
        auto *time = static_cast<QDateTimeEdit *>(widget);
        edit.valid = time->minimumDateTime() < time->maximumDateTime();
        edit.steps = time->dateTime() < time->maximumDateTime() ? 1 : -1;
        break;
    }
    case Kind::Slider: {
        auto *slider = static_cast<QAbstractSlider *>(widget);
        edit.valid = slider->minimum() < slider->maximum();
        edit.steps = slider->value() < slider->maximum() ? 1 : -1;
        break;
    }
    case Kind::Text: {
        auto *line = static_cast<QLineEdit *>(widget);
        QStringList candidates = textCandidates(line);
        // A fixed order per control, picked by the seed.
        for (int i = candidates.size() - 1; i > 0; --i)
            candidates.swapItemsAt(i, int(random.bounded(i + 1)));
        for (const QString &text : qAsConst(candidates)) {
            if (text == line->text())
                continue; // no edit: the field shows it already
            const QValidator::State state = takes(line, text);
            if (state == QValidator::Intermediate) {
                edit.unfinished << text;
            } else if (state == QValidator::Acceptable) {
                if (!edit.valid)
                    edit.text = text;
                else
                    edit.rest << text;
                edit.valid = true;
            }
        }
        break;
    }
    case Kind::Other:
        edit.valid = true;
        // A text box takes a text, as a line does.
        if (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget))
            edit.text = QStringLiteral("Sweep 7");
        break;
    }
    return edit;
}

// Activates the window both ways and waits up to a second; a window that never becomes active is
// not an error here, since the caller's before-and-after check decides.
void activate(QWidget *widget)
{
    QWidget *window = widget->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)waitUntil([window] { return QApplication::activeWindow() == window; }, 1000);
}

// Returns true only when the control's shown value differs from the value captured before the
// action. An invalid edit, or a list that never opens, returns false without acting.
bool byMouse(const Control &control, const Edit &edit)
{
    QWidget *widget = control.widget;
    if (!widget || !edit.valid)
        return false;
    activate(widget);
    const QString before = shown(control);
    switch (control.kind) {
    case Kind::Check: {
        auto *button = static_cast<QAbstractButton *>(widget);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicatorCentre(button));
        break;
    }
    case Kind::Choice:
    case Kind::Typed: {
        auto *combo = static_cast<QComboBox *>(widget);
        if (!clickRow(combo, edit.index))
            return false;
        closePopupByClick(combo);
        break;
    }
    case Kind::CheckList: {
        auto *combo = static_cast<QComboBox *>(widget);
        if (!clickRow(combo, edit.index, true))
            return false;
        closePopupByClick(combo);
        break;
    }
    case Kind::Number:
    case Kind::Time: {
        auto *spin = static_cast<QAbstractSpinBox *>(widget);
        // A planned text is pasted into the inner line edit; clearing focus afterwards lets the
        // spin box take the edited text.
        if (!edit.text.isNull()) {
            // Typed as pasted into its field, then left.
            auto *field = spin->findChild<QLineEdit *>();
            if (!field)
                return false;
            QApplication::clipboard()->setText(edit.text);
            spin->setFocus(Qt::MouseFocusReason);
            field->selectAll();
            field->paste();
            spin->clearFocus();
            break;
        }
        // A field with a calendar has no arrows: the wheel steps it.
        auto *date = qobject_cast<QDateTimeEdit *>(widget);
        if (date && date->calendarPopup()) {
            const QPoint centre = spin->rect().center();
            // 120 is one wheel notch, so the value moves one step in the planned direction.
            QWheelEvent wheel(centre, spin->mapToGlobal(centre), QPoint(),
                              QPoint(0, edit.steps > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(spin, &wheel);
            break;
        }
        const QPoint arrow = arrowCentre(spin, edit.steps);
        QTest::mousePress(spin, Qt::LeftButton, {}, arrow);
        QTest::mouseRelease(spin, Qt::LeftButton, {}, arrow);
        break;
    }
    case Kind::Slider: {
        auto *slider = static_cast<QAbstractSlider *>(widget);
        const QPoint at = grooveBeyondHandle(slider, edit.steps);
        QTest::mousePress(slider, Qt::LeftButton, {}, at);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
        break;
    }
    case Kind::Text: {
        auto *line = static_cast<QLineEdit *>(widget);
        // A secret takes no paste: the mouse puts the caret there and the keys type it.
        if (line->echoMode() != QLineEdit::Normal) {
            QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
            return byKeyboard(control, edit);
        }
        // Select all and paste from the context menu, then a click elsewhere.
        QApplication::clipboard()->setText(edit.text);
        line->setFocus(Qt::MouseFocusReason);
        line->selectAll();
        line->paste();
        line->clearFocus();
        break;
    }
    case Kind::Other:
        if (!edit.text.isNull()) {
            // Select all and paste, as for a line.
            QApplication::clipboard()->setText(edit.text);
            widget->setFocus(Qt::MouseFocusReason);
            if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
                plain->selectAll();
                plain->paste();
            } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
                rich->selectAll();
                rich->paste();
            }
            break;
        }
        // Near the corner, the first cell of a grid, as the keyboard's Home; then the middle.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 8));
        QCoreApplication::processEvents();
        if (control.widget && shown(control) == before)
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        break;
    }
    QCoreApplication::processEvents();
    return control.widget && shown(control) != before;
}

// Returns true only when the control's shown value changed. Focus may land on the control, one of
// its descendants or its focus proxy; anywhere else, the control counts as out of the keyboard's
// reach and nothing is sent.
bool byKeyboard(const Control &control, const Edit &edit)
{
    QWidget *widget = control.widget;
    if (!widget || !edit.valid)
        return false;
    activate(widget);
    const QString before = shown(control);
    widget->setFocus(Qt::TabFocusReason);
    QWidget *focused = QApplication::focusWidget();
    // A control the keyboard cannot reach cannot be edited with it.
    if (!focused ||
        (focused != widget && !widget->isAncestorOf(focused) && focused != widget->focusProxy()))
        return false;
    switch (control.kind) {
    case Kind::Check:
        holdSpace();
        break;
    case Kind::Choice:
        // Keys go to the focused widget, which may be the combo box's line edit or focus proxy.
        stepRows(focused, static_cast<QComboBox *>(widget), edit.index);
        // A list in a cell takes the row the user settles on: Return, as a user confirms.
        if (widget->inherits("EnumComboBox"))
            QTest::keyClick(focused, Qt::Key_Return);
        break;
    case Kind::CheckList: {
        auto *combo = static_cast<QComboBox *>(widget);
        // Space opens a list of ticks; F4 one whose line takes typed text.
        if (combo->lineEdit() && !combo->lineEdit()->isReadOnly())
            QTest::keyClick(focused, Qt::Key_F4);
        else
            holdSpace();
        if (!popupShown(combo))
            return false;
        QAbstractItemView *view = combo->view();
        // A list may open with no row under the cursor, and the first arrow then only brings
        // it to the first row: the arrows go by where the cursor is, not by a count.
        const auto at = [view] { return view->currentIndex().row(); };
        // The loop is bounded by count plus one keys so that it ends even if the cursor never
        // reaches the row, and Space ticks only when it has.
        for (int i = 0; i <= combo->count() && at() != edit.index; ++i)
            QTest::keyClick(view, at() < edit.index ? Qt::Key_Down : Qt::Key_Up);
        if (at() == edit.index)
            holdSpace();
        // Escape closes the list without undoing the tick; the wait below runs only until the list
        // is hidden.
        if (view->isVisible())
            QTest::keyClick(view, Qt::Key_Escape);
        (void)waitUntil([view] { return !view->isVisible(); }, PopupTimeout);
        break;
    }
    case Kind::Typed:
        // Ctrl+A selects the current text so that the typed text replaces it.
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        typeText(focused, edit.text);
        QTest::keyClick(focused, Qt::Key_Return);
        break;
    case Kind::Number:
    case Kind::Time:
        if (!edit.text.isNull()) {
            QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
            typeText(focused, edit.text);
            QTest::keyClick(focused, Qt::Key_Tab);
            break;
        }
        QTest::keyClick(focused, edit.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        break;
    case Kind::Slider: {
        auto *slider = static_cast<QAbstractSlider *>(widget);
        // With inverted controls the keys act the other way round, so the choice of PageUp or
        // PageDown is flipped.
        const bool up = (edit.steps > 0) != slider->invertedControls();
        QTest::keyClick(focused, up ? Qt::Key_PageUp : Qt::Key_PageDown);
        break;
    }
    case Kind::Text:
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        typeText(focused, edit.text);
        // Tab leaves the field as a user moving on does.
        QTest::keyClick(focused, Qt::Key_Tab);
        break;
    case Kind::Other:
        if (!edit.text.isNull()) {
            QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
            typeText(focused, edit.text);
            break;
        }
        // The first cell, as the mouse's click near the corner.
        QTest::keyClick(focused, Qt::Key_Home);
        holdSpace();
        break;
    }
    QCoreApplication::processEvents();
    return control.widget && shown(control) != before;
}

// An event loop runs until done holds, checking every LookMs and whenever the event dispatcher is
// about to block, or until timeoutMs passes. A condition true on entry returns at once without
// counting as a wait.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QElapsedTimer took;
    took.start();
    QEventLoop loop;
    const auto look = [&] {
        if (done())
            loop.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, look);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, look);
    limit.start(timeoutMs);
    poll.start(LookMs);
    loop.exec();
    // Windows closed meanwhile are gone, as after any wait of the test library.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The final check decides the result even if the timer fired. A false result adds one to the
    // tally and the time spent to its milliseconds.
    const bool held = done();
    if (!held) {
        ++g_runOut;
        g_runOutMs += took.elapsed();
    }
    return held;
}

int waitsRunOut()
{
    return g_runOut;
}

qint64 waitsRunOutMs()
{
    return g_runOutMs;
}

} // namespace SweepControls
