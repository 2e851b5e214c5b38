/*
 * Checks MaskEditWidget, the editor for a 32-bit output pattern. In that pattern the low ten bits
 * hold a duration as a two-bit step and an eight-bit count, bit 10 the end state, bits 11–14 the
 * volume, bit 15 modulation and bits 16–31 the bit field. Each test builds an Editor, drives one
 * control and reads back mask() and the other controls. The Editor reaches the slider, time edit,
 * raw text field, check boxes and bit field by object name. Each data function feeds the test of
 * the same name, so every row runs against a fresh widget.
 */
#include "app/BitfieldWidget.h"
#include "app/Logger.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutputMaskTimeEdit.h"
#include "sim/LogCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

namespace {
// Owns one MaskEditWidget and looks its child controls up by object name on every call.
struct Editor
{
    MaskEditWidget widget;
    QSlider *time() { return widget.findChild<QSlider *>("hsTime"); }
    QSlider *volume() { return widget.findChild<QSlider *>("hsVolume"); }
    OutputMaskTimeEdit *edit() { return widget.findChild<OutputMaskTimeEdit *>("teTime"); }
    QLineEdit *raw() { return widget.findChild<QLineEdit *>("leRaw"); }
    QCheckBox *endState() { return widget.findChild<QCheckBox *>("cbEndState"); }
    QCheckBox *modulation() { return widget.findChild<QCheckBox *>("cbModulation"); }
    BitfieldWidget *bits() { return widget.findChild<BitfieldWidget *>("bitsWidget"); }
    // Formats the edit's time with unpadded hours, so 8160 s reads 2:16:00.000.
    QString timeText() { return edit()->time().toString("H:mm:ss.zzz"); }
    // Focuses and empties the raw field, then types key by key so the field receives real key
    // presses rather than one programmatic setText.
    void typeRaw(const QString &text)
    {
        raw()->setFocus();
        raw()->selectAll();
        raw()->setText(QString());
        QTest::keyClicks(raw(), text);
    }
};
} // namespace

class TestMaskEdit : public QObject
{
    Q_OBJECT
private slots:
    // Registers the logger's types with Qt's meta-type system before any widget is built.
    void initTestCase() { Logger::registerMetaType(); }

    // The slider's four ranges, with the pattern bits each position encodes.
    void sliderScale_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("count");
        // Boundary rows. Step 0 counts 125 ms (255 gives 31.875 s). Step 1 counts whole seconds
        // from position 256 at count 32. Step 2 counts 8 s from 480 (32 × 8 s = 4:16). Step 3
        // counts 32 s from 704 (64 × 32 s = 34:08) up to 895 (255 × 32 s = 2:16:00).
        QTest::newRow("0") << 0 << "0:00:00.000" << 0 << 0;
        QTest::newRow("1") << 1 << "0:00:00.125" << 0 << 1;
        QTest::newRow("255") << 255 << "0:00:31.875" << 0 << 255;
        QTest::newRow("256") << 256 << "0:00:32.000" << 1 << 32;
        QTest::newRow("257") << 257 << "0:00:33.000" << 1 << 33;
        QTest::newRow("480") << 480 << "0:04:16.000" << 2 << 32;
        QTest::newRow("481") << 481 << "0:04:24.000" << 2 << 33;
        QTest::newRow("704") << 704 << "0:34:08.000" << 3 << 64;
        QTest::newRow("705") << 705 << "0:34:40.000" << 3 << 65;
        QTest::newRow("895") << 895 << "2:16:00.000" << 3 << 255;
    }
    void sliderScale()
    {
        QFETCH(int, position);
        QFETCH(QString, time);
        QFETCH(int, step);
        QFETCH(int, count);
        Editor editor;
        // The slider's top must be MaskEditWidget::MaxPosition, or the last row would be clamped.
        QCOMPARE(editor.time()->maximum(), MaskEditWidget::MaxPosition);
        // Upper bits are set first so the check below shows the slider leaves them alone.
        editor.widget.setMask(0xFFFF0000u);
        editor.time()->setValue(position);
        QCOMPARE(editor.timeText(), time);
        // Only the low ten bits carry the duration; for 481 they must read 2 << 8 | 33, that is
        // 0x221.
        QCOMPARE(editor.widget.mask() & 0x3FFu, quint32(step << 8 | count));
        // Everything else of the pattern stays.
        QCOMPARE(editor.widget.mask() & 0xFFFFFC00u, 0xFFFF0000u);
        // Position to milliseconds and back must land on the same position for every row.
        QCOMPARE(MaskEditWidget::msToPosition(MaskEditWidget::positionToMs(position)), position);
    }

    // A pattern shows as it is; its duration is re-encoded only when the time moves, and the
    // time moved back to where it was shows the stored coding again.
    void patternsShowAndReencode_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<quint32>("afterVolumeMove");
        // 10 × 125 ms = 1.25 s at position 10; moving the volume to 1 adds 1 << 11.
        QTest::newRow("step 0 count 10")
            << 10u << "0:00:01.250" << 10 << "0x0000000a" << (10u | 1u << 11);
        // 266 is 0x10A, step 1 count 10, so 10 s. The slider shows position 80, since 10 s is 80
        // steps of 125 ms, yet the mask keeps 0x10A.
        QTest::newRow("step 1 count 10 kept when the volume moves")
            << 266u << "0:00:10.000" << 80 << "0x0000010a" << (266u | 1u << 11);
        QTest::newRow("step 3 count 255")
            << 0x3FFu << "2:16:00.000" << 895 << "0x000003ff" << (0x3FFu | 1u << 11);
        // Bits 10–15 all set: end state and modulation checked and volume 15. Volume 1 then leaves
        // 0xFFFF8C00.
        QTest::newRow("only the upper bits")
            << 0xFFFFFC00u << "0:00:00.000" << 0 << "0xfffffc00" << 0xFFFF8C00u;
    }
    void patternsShowAndReencode()
    {
        QFETCH(quint32, mask);
        QFETCH(QString, time);
        QFETCH(int, position);
        QFETCH(QString, raw);
        QFETCH(quint32, afterVolumeMove);
        Editor editor;
        editor.widget.setMask(mask);
        QCOMPARE(editor.widget.mask(), mask);
        QCOMPARE(editor.timeText(), time);
        QCOMPARE(editor.time()->value(), position);
        QCOMPARE(editor.raw()->text(), raw);
        // In every row bits 10–15 are either all set or all clear, so bit 10 stands for the whole
        // group.
        const bool upper = mask & 0x400u;
        QCOMPARE(editor.endState()->isChecked(), upper);
        QCOMPARE(editor.modulation()->isChecked(), upper);
        QCOMPARE(editor.volume()->value(), upper ? 15 : 0);
        QCOMPARE(editor.bits()->toUInt64(), quint64(mask >> 16));
        editor.volume()->setValue(1);
        QCOMPARE(editor.widget.mask(), afterVolumeMove);
        editor.endState()->toggle();
        // The complement shifted down inverts the top sixteen bits. With the end state toggled,
        // the mask must differ from afterVolumeMove in bit 10 and bits 16–31, hence the XOR with
        // 0xFFFF0400.
        editor.bits()->setFromUInt64(~mask >> 16);
        // The signal is emitted explicitly so the mask editor takes up the new bits.
        emit editor.bits()->bitsChanged(editor.bits()->bits());
        QCOMPARE(editor.widget.mask(), (afterVolumeMove ^ 0xFFFF0400u));
        const quint32 flagsEdited = editor.widget.mask();
        // One position away, downward except at 0. For the 0x10A row, position 79 encodes step 0
        // count 79.
        editor.time()->setValue(position > 0 ? position - 1 : position + 1);
        QVERIFY((editor.widget.mask() & 0x3FFu) != (mask & 0x3FFu));
        // Back at 80 the stored 0x10A returns rather than step 0 count 80, with the flag and bit
        // edits kept.
        editor.time()->setValue(position);
        QCOMPARE(editor.widget.mask(), flagsEdited);
    }

    void controlsEncodeTheirBits()
    {
        Editor editor;
        editor.widget.setMask(0);
        editor.endState()->setChecked(true);
        QCOMPARE(editor.widget.mask(), 1u << 10);
        editor.modulation()->setChecked(true);
        editor.volume()->setValue(9);
        // Volume 9 lands in bits 11–14 as 0x4800, beside bit 10 and bit 15.
        QCOMPARE(editor.widget.mask(), 1u << 10 | 1u << 15 | 9u << 11);
        editor.bits()->setFromUInt64(0x8001);
        emit editor.bits()->bitsChanged(editor.bits()->bits());
        QCOMPARE(editor.widget.mask() >> 16, 0x8001u);
        // 0x8001 << 16 | 0x8000 | 0x4800 | 0x400 gives 0x8001CC00, shown as 0x and eight lowercase
        // digits.
        QCOMPARE(editor.raw()->text(), QStringLiteral("0x8001cc00"));
    }

    // Typed text that is a whole value becomes the pattern and stays as typed; anything else,
    // a value still being typed too, keeps the pattern and is logged.
    void rawText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<quint32>("mask");
        // Only eight hex digits, with or without 0x, are accepted. Short, empty or malformed text
        // leaves the earlier 0x55.
        QTest::newRow("prefix and short") << "0x0001" << false << 0x55u;
        QTest::newRow("eight digits") << "0000ffff" << true << 0xFFFFu;
        QTest::newRow("prefixed eight") << "0x8001040a" << true << 0x8001040Au;
        QTest::newRow("empty") << "" << false << 0x55u;
        QTest::newRow("prefix alone") << "0x" << false << 0x55u;
        QTest::newRow("x without zero") << "x12" << false << 0x55u;
    }
    void rawText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(quint32, mask);
        LogCapture log;
        Editor editor;
        editor.widget.setMask(0x55u);
        // setText is not a user edit, so the widget's edit slot is called by hand.
        editor.raw()->setText(typed);
        editor.widget.rawMaskEdited();
        QCOMPARE(editor.widget.mask(), mask);
        // The field keeps the typed text even when it is refused.
        QCOMPARE(editor.raw()->text(), typed);
        if (accepted) {
            QCOMPARE(
                editor.timeText(),
                QTime(0, 0).addMSecs(MaskEditWidget::durationMs(mask)).toString("H:mm:ss.zzz"));
        } else {
            // The log is polled because the entry may arrive after the call returns.
            QTRY_VERIFY(log.contains(QStringLiteral("Bad mask")));
        }
    }

    // Typed key by key and left with Tab: a whole value reaches the controls; one erased or
    // left short changes nothing, and the field shows the pattern again.
    void typedRawTextReachesTheControls_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("whole value") << "0x00010001" << 0x10001u;
        QTest::newRow("erased") << "" << 0x55u;
        QTest::newRow("prefix only") << "0x" << 0x55u;
        QTest::newRow("short value") << "0x30" << 0x55u;
    }
    void typedRawTextReachesTheControls()
    {
        QFETCH(QString, typed);
        QFETCH(quint32, mask);
        Editor editor;
        editor.widget.setMask(0x55u);
        // Key events need a shown, active window so the raw field can hold focus.
        editor.widget.show();
        QApplication::setActiveWindow(&editor.widget);
        QVERIFY(QTest::qWaitForWindowActive(&editor.widget));
        editor.raw()->setFocus();
        editor.raw()->selectAll();
        // Backspace clears the selected text as a user would.
        QTest::keyClick(editor.raw(), Qt::Key_Backspace);
        QTest::keyClicks(editor.raw(), typed);
        // Checked before leaving the field: a whole value applies while typing, a partial one
        // leaves 0x55.
        QCOMPARE(editor.widget.mask(), mask);
        QTest::keyClick(editor.raw(), Qt::Key_Tab);
        QTRY_VERIFY(!editor.raw()->hasFocus());
        // On leaving, the field is rewritten from the pattern, so the erased row shows 0x00000055.
        QCOMPARE(editor.raw()->text(), QStringLiteral("0x%1").arg(mask, 8, 16, QLatin1Char('0')));
        QCOMPARE(editor.timeText(),
                 QTime(0, 0).addMSecs(MaskEditWidget::durationMs(mask)).toString("H:mm:ss.zzz"));
        QCOMPARE(editor.bits()->toUInt64(), quint64(mask >> 16));
    }

    // Arrows and the wheel move the slider by one position, never the time edit itself.
    void stepsMoveTheSlider()
    {
        Editor editor;
        // Sized and exposed so the time edit has real geometry for wheel events at its centre.
        editor.widget.resize(400, 240);
        editor.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor.widget));
        editor.time()->setValue(256);
        const QPoint centre = editor.edit()->rect().center();
        // A delta of 120 is one wheel notch upward.
        QWheelEvent up(centre, editor.edit()->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.edit(), &up);
        QCOMPARE(editor.time()->value(), 257);
        QCOMPARE(editor.timeText(), QStringLiteral("0:00:33.000"));
        QWheelEvent down(centre, editor.edit()->mapToGlobal(centre), QPoint(), QPoint(0, -240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.edit(), &down);
        // Each event moves one position even with a two-notch delta, so two events take 257 back
        // to 255.
        QApplication::sendEvent(editor.edit(), &down);
        QCOMPARE(editor.time()->value(), 255);
        QCOMPARE(editor.timeText(), QStringLiteral("0:00:31.875"));
        // At the end of the range nothing moves.
        editor.time()->setValue(MaskEditWidget::MaxPosition);
        QApplication::sendEvent(editor.edit(), &up);
        QCOMPARE(editor.time()->value(), MaskEditWidget::MaxPosition);
        QCOMPARE(editor.timeText(), QStringLiteral("2:16:00.000"));
    }

    void volumeControlsHide()
    {
        Editor editor;
        editor.widget.show();
        // Hiding volume removes the volume slider and modulation box but keeps the end-state box;
        // show() above lets isVisible report this.
        editor.widget.setVolumeVisible(false);
        QVERIFY(!editor.volume()->isVisible());
        QVERIFY(!editor.modulation()->isVisible());
        QVERIFY(editor.endState()->isVisible());
        editor.widget.setVolumeVisible(true);
        QVERIFY(editor.volume()->isVisible());
    }
};

QTEST_MAIN(TestMaskEdit)
#include "test_mask_edit.moc"
