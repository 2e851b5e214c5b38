/*
 * Drives the program's address fields, spin boxes and time fields with simulated keys, clicks and
 * pastes, then checks the text, cursor, value or slider each one is left with. Each data-driven
 * pair works the same way: a `_data` slot adds named columns and rows, and its twin fetches one
 * row, builds a fresh widget, sets its text, cursor and selection, plays the keys or a `SameEdit`
 * action, then compares. Several tests run every edit twice, once by keyboard and once by mouse,
 * each time on a new field. Each run must give the row's expected text, and the two runs must give
 * the same result. `typeKeys` and `prepare` serve the tables that type raw keys, and
 * `addEditColumns` gives those tables the shared leading columns their slots fetch by name.
 */
#include "app/AddressPatterns.h"
#include "app/DoubleSpinBoxWithValidator.h"
#include "app/FlowTimeEdit.h"
#include "app/HostEdit.h"
#include "app/IpV4Edit.h"
#include "app/IpV6Edit.h"
#include "app/SpinBoxWithValidator.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutputMaskTimeEdit.h"
#include "pages/radio/UnshownValues.h"
#include "support/SameEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Keys are written as characters; '\b' is Backspace and '\x7f' Delete.
void typeKeys(QWidget *widget, const QString &keys)
{
    // Every character becomes exactly one key click. `toLatin1` hands the character to `QTest` as
    // a key, and all the rows use only ASCII digits, letters and the separators `.`, `,`, `:`, `/`
    // and `-`.
    for (const QChar c : keys) {
        // Backspace and Delete are tested before the general case so that they arrive as editing
        // keys rather than being sent as characters.
        if (c == QLatin1Char('\b'))
            QTest::keyClick(widget, Qt::Key_Backspace);
        else if (c == QChar(0x7f))
            QTest::keyClick(widget, Qt::Key_Delete);
        else
            QTest::keyClick(widget, c.toLatin1());
    }
}

// selectionLength -1 selects all; 0 places the cursor at cursor.
void prepare(QLineEdit *edit, const QString &text, int cursor, int selectionLength)
{
    edit->setText(text);
    if (selectionLength < 0)
        edit->selectAll();
    else if (selectionLength > 0)
        edit->setSelection(cursor, selectionLength);
    else
        edit->setCursorPosition(cursor);
}

using SameEdit::TextEdit;
using SameEdit::Way;

// A field of one kind in a window of its own, wide enough to show every character.
struct AddressField
{
    // The window owns the layout and the field as child widgets, so both are destroyed with the
    // `AddressField`. Each pass of a loop that declares one starts from a new field.
    QWidget window;
    // The field is held through its `QLineEdit` base. Everything the tests do afterwards (setting
    // the selection, reading text, `hasAcceptableInput`) goes through that base.
    QLineEdit *edit = nullptr;

    // `kind` picks the class. "ipv4" gives `IpV4Edit`, any kind starting with "host" (including
    // "host32") gives `HostEdit`, and every other kind, "ipv6" among them, gives `IpV6Edit`.
    AddressField(const QString &kind, const QString &text)
    {
        auto *layout = new QVBoxLayout(&window);
        if (kind == "ipv4") {
            auto *field = new IpV4Edit(&window);
            field->setAddress(text);
            edit = field;
        } else if (kind.startsWith("host")) {
            auto *field = new HostEdit(&window);
            // "host32": as long as a receiver's address may be.
            if (kind == "host32")
                field->setMaxLength(32);
            field->setHost(text);
            edit = field;
        } else {
            auto *field = new IpV6Edit(&window);
            field->setAddress(text);
            edit = field;
        }
        // The object name and window title carry the kind, which sets the fields of one row apart
        // when the tree or the window is read.
        edit->setObjectName(kind);
        edit->setMinimumWidth(260);
        layout->addWidget(edit);
        window.setWindowTitle(kind);
        // The window must be shown before `qWaitForWindowActive` can succeed. The mouse half of
        // the paired test clicks and opens a context menu on it.
        window.show();
    }
};

// These columns are shared by `ipv4Keys`, `hostKeys` and `ipv6Keys`, which fetch them by name.
// Rows stream their values in this column order, and `hostKeys_data` appends one more column after
// them.
void addEditColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    // `cursor` and `selection` follow `prepare`: -1 selects everything, 0 only places the cursor,
    // and a positive value selects that many characters from the cursor.
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor"); // -1: not checked
}
} // namespace

// `QTEST_MAIN` runs each private slot in turn. For a slot with a `_data` twin, it runs the slot
// once per row that the twin adds.
class TestAddressInputs : public QObject
{
    Q_OBJECT
private slots:
    // Each row makes one edit by keyboard and the same edit by mouse, each on a fresh field:
    // both must leave exactly the text the row expects. Typing is Ctrl+A and every key,
    // separators included; its mouse twin pastes the text through the context menu.
    void addressEditsByKeyboardAndMouse_data()
    {
        // `kind` is what `AddressField` switches on. `text` is the starting text given through
        // `setAddress` or `setHost`. `cursor` and `selection` are set on the live field.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selection");
        // A `TextEdit` column needs `SameEdit::TextEdit` to be known to Qt's meta-type system,
        // because `addColumn` stores the values in `QVariant`s.
        QTest::addColumn<TextEdit>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        const QString dots = QStringLiteral(".");
        // Per the slot's comment, `Replace` is Ctrl+A plus every key by keyboard, and a
        // context-menu paste by mouse. Its expected text is what both must leave.
        const TextEdit type = TextEdit::Replace;
        const TextEdit paste = TextEdit::Paste;
        const TextEdit erase = TextEdit::EraseBack;
        const TextEdit insert = TextEdit::Insert;
        QTest::newRow("typed with dots over the default")
            << "ipv4"
            << "0.0.0.0" << 0 << 0 << type << "10.0.0.1"
            << "10.0.0.1";
        QTest::newRow("typed with dots, single digits") << "ipv4"
                                                        << "0.0.0.0" << 0 << 0 << type << "8.8.8.8"
                                                        << "8.8.8.8";
        QTest::newRow("typed with dots over an address")
            << "ipv4"
            << "192.168.1.10" << 0 << 0 << type << "172.16.5.4"
            << "172.16.5.4";
        QTest::newRow("typed with dots, full octets")
            << "ipv4"
            << "0.0.0.0" << 0 << 0 << type << "192.168.100.254"
            << "192.168.100.254";
        QTest::newRow("whole address pasted inside an address")
            << "ipv4"
            << "192.168.1.10" << 3 << 0 << paste << "10.20.30.40"
            << "10.20.30.40";
        QTest::newRow("whole address pasted over the default, with blanks")
            << "ipv4"
            << "0.0.0.0" << 0 << 0 << paste << " 10.0.0.9\n"
            << "10.0.0.9";
        // Text that cannot be an address is expected to leave the field exactly as it was.
        QTest::newRow("text pasted over the default is refused")
            << "ipv4"
            << "0.0.0.0" << 3 << 0 << paste << "abc"
            << "0.0.0.0";
        QTest::newRow("octet pasted into an empty octet") << "ipv4"
                                                          << "192.168..1" << 8 << 0 << paste << "5"
                                                          << "192.168.5.1";
        // The selection covers all 12 characters. The pasted "192.168.1." is kept as it stands,
        // its last octet empty, rather than refused or completed.
        QTest::newRow("address with an empty octet pasted over all")
            << "ipv4"
            << "192.168.1.10" << 0 << 12 << paste << "192.168.1."
            << "192.168.1.";
        // A zero first octet is an octet like any other.
        for (const char *address : {"0.10.20.30", "0.0.0.0", "0.0.0.1"}) {
            QTest::addRow("typed with dots over an address: %s", address)
                << "ipv4"
                << "192.168.1.10" << 0 << 0 << type << address << address;
        }
        QTest::newRow("Backspace over a dot")
            << "ipv4"
            << "192.168.1.10" << 4 << 0 << erase << dots << "19.168.1.10";
        QTest::newRow("Backspace empties the last octet")
            << "ipv4"
            << "192.168.1.1" << 11 << 0 << erase << dots << "192.168.1.";
        // Cursor 4 with length 3 selects "168". Removing it keeps both dots around the emptied
        // octet, giving "192..1.1", as the Backspace row below also expects.
        QTest::newRow("Delete removes the selected octet")
            << "ipv4"
            << "192.168.1.1" << 4 << 3 << TextEdit::RemoveSelection << QString() << "192..1.1";
        QTest::newRow("Backspace removes the selected octet")
            << "ipv4"
            << "192.168.1.1" << 4 << 3 << TextEdit::BackspaceSelection << QString() << "192..1.1";
        QTest::newRow("server typed with dots over the default")
            << "host"
            << "" << 0 << 0 << type << "10.0.0.1"
            << "10.0.0.1";
        QTest::newRow("server typed with dots, single digits") << "host"
                                                               << "" << 0 << 0 << type << "8.8.8.8"
                                                               << "8.8.8.8";
        QTest::newRow("server address typed over a host name")
            << "host"
            << "srv.example.ru" << 0 << 0 << type << "172.16.5.4"
            << "172.16.5.4";
        QTest::newRow("host name typed over the default")
            << "host"
            << "" << 0 << 0 << type << "srv.example.ru"
            << "srv.example.ru";
        // As in the IPv4 field, a paste with the cursor inside the text (here at 2) is expected to
        // replace everything, even when it turns an address into a host name.
        QTest::newRow("host name pasted inside an address")
            << "host"
            << "10.0.0.5" << 2 << 0 << paste << "srv.example.ru"
            << "srv.example.ru";
        QTest::newRow("address pasted inside a host name")
            << "host"
            << "srv.example.ru" << 0 << 0 << paste << "10.1.2.3"
            << "10.1.2.3";
        // A host name may begin with digits. Each of these rows is typed key by key and must end
        // exactly as typed, with no digit moved into a later octet.
        QTest::newRow("host name with a leading digit typed over the default")
            << "host"
            << "" << 0 << 0 << type << "3dnews.ru"
            << "3dnews.ru";
        QTest::newRow("host name of a digit and a letter typed over the default")
            << "host"
            << "" << 0 << 0 << type << "1c.example.ru"
            << "1c.example.ru";
        QTest::newRow("host name with a leading digit typed over an address")
            << "host"
            << "10.0.0.5" << 0 << 0 << type << "2ip.ru"
            << "2ip.ru";
        QTest::newRow("host name with a hyphen typed over the default")
            << "host"
            << "" << 0 << 0 << type << "pcn-monitor.ru"
            << "pcn-monitor.ru";
        QTest::newRow("host name with an underscore typed over an address")
            << "host"
            << "10.0.0.5" << 0 << 0 << type << "rcv_1.example.ru"
            << "rcv_1.example.ru";
        QTest::newRow("host name of a digit and a hyphen typed over the default")
            << "host"
            << "" << 0 << 0 << type << "1-800.example.ru"
            << "1-800.example.ru";
        QTest::newRow("host name of digits first, then a hyphen, typed over the default")
            << "host"
            << "" << 0 << 0 << type << "192168-gw.example.ru"
            << "192168-gw.example.ru";
        QTest::newRow("host name of digits and a dot, then letters, typed over the default")
            << "host"
            << "" << 0 << 0 << type << "100.ru"
            << "100.ru";
        // Typing digits moves on over the dots to the next octet while the text can still
        // be an address; the letter that makes it a host name leaves the keys as typed.
        const struct
        {
            // The text that is typed, which is also the text expected at the end.
            const char *name;
            // The text given to `setHost` first. An empty string starts from the field's empty
            // state.
            const char *over;
        } digitsFirst[] = {{"911.ru", ""},
                           {"404.example.com", ""},
                           {"360.cn", ""},
                           {"1234.example.org", ""},
                           {"300dpi.example.ru", ""},
                           {"0day.example.ru", ""},
                           {"12345678.ru", ""},
                           {"47077gml.example.ru", ""},
                           {"819403b.example.ru", "10.0.0.1"},
                           {"911.ru", "10.0.0.5"},
                           {"0day.example.ru", "srv.example.ru"},
                           // A label with a leading zero is the user's as typed.
                           {"10.01.alarm.ru", ""},
                           {"47.07.example.ru", "10.0.0.5"},
                           {"2.05.ru", "srv.example.ru"}};
        // Rows are named by both the starting text and the name, because "911.ru" and
        // "0day.example.ru" each appear twice with different starts. The name alone would not set
        // them apart.
        for (const auto &row : digitsFirst)
            QTest::newRow(
                qPrintable(QStringLiteral("host name of digits first typed over \"%1\": %2")
                               .arg(QLatin1String(row.over), QLatin1String(row.name))))
                << "host" << QString::fromLatin1(row.over) << 0 << 0 << type
                << QString::fromLatin1(row.name) << QString::fromLatin1(row.name);
        // Numbers are read in decimal, typed or pasted: a leading zero is no octal.
        QTest::newRow("server address with leading zeros")
            << "host"
            << "" << 0 << 0 << type << "192.168.010.010"
            << "192.168.10.10";
        QTest::newRow("server address with a leading zero before an 8")
            << "host"
            << "10.0.0.5" << 0 << 0 << type << "10.0.0.08"
            << "10.0.0.8";
        // The same in the address field: a zero typed in front of a digit gives way to it.
        const struct
        {
            // The keys typed.
            const char *typed;
            const char *shown;
        } padded[] = {{"192.168.001.010", "192.168.1.10"},
                      {"010.000.000.001", "10.0.0.1"},
                      {"01.2.3.4", "1.2.3.4"},
                      {"1.02.3.4", "1.2.3.4"},
                      {"00.0.0.09", "0.0.0.9"}};
        for (const char *kind : {"ipv4", "host"}) {
            for (const auto &row : padded)
                QTest::addRow("%s: address with leading zeros over an address: %s", kind, row.typed)
                    << kind << "172.16.5.4" << 0 << 0 << type << row.typed << row.shown;
        }
        // A dot after a whole address goes on into a host name, as the pasted name reads.
        for (const char *name : {"1.2.3.4.example", "10.0.0.1.in-addr.arpa", "9.9.9.9.nip.io",
                                 "12.34.56.78.example.com", "1.2.3.4.5"}) {
            QTest::addRow("host name that begins with an address typed over the default: %s", name)
                << "host"
                << "" << 0 << 0 << type << name << name;
        }
        // A number no part takes: the host field keeps every digit of the name the keys make,
        // as the paste does; the address field refuses the keys whole, as it refuses the paste.
        const struct
        {
            // The field kind, as `AddressField` takes it.
            const char *kind;
            // The starting text.
            const char *over;
            // The keys typed; each contains a number too large for any octet or IPv6 group.
            const char *typed;
            const char *shown;
        } beyondAnOctet[] = {{"host", "", "256.ru", "256.ru"},
                             {"host", "", "257.example.ru", "257.example.ru"},
                             {"host", "10.0.0.5", "2560.ru", "2560.ru"},
                             {"host", "srv.example.ru", "10.256.ru", "10.256.ru"},
                             {"host", "", "256.1.1.1", "256.1.1.1"},
                             {"host", "172.16.5.4", "1.2.3.256", "1.2.3.256"},
                             {"host", "172.16.5.4", "1.2.3.2555", "1.2.3.2555"},
                             {"ipv4", "172.16.5.4", "1.2.3.256", "172.16.5.4"},
                             {"ipv4", "172.16.5.4", "1.2.3.300", "172.16.5.4"},
                             {"ipv4", "", "10.0.0.2555", "0.0.0.0"},
                             {"ipv6", "fe80::10", "fe80::12345", "fe80::10"}};
        for (const auto &row : beyondAnOctet)
            QTest::addRow("%s: a number no part takes typed over \"%s\": %s", row.kind, row.over,
                          row.typed)
                << row.kind << row.over << 0 << 0 << type << row.typed << row.shown;
        // A separator the field cannot take there (a port, a prefix length, one part too many):
        // the keys give what the paste gives, the address held, never the digits after the
        // separator joined to the part before it.
        const struct
        {
            // The field kind.
            const char *kind;
            // The starting text.
            const char *over;
            // The keys typed; each holds a port, a prefix length or one part too many.
            const char *typed;
            const char *held;
        } refusedSeparators[] = {
            {"host", "172.16.5.4", "10.0.0.1:5000", "172.16.5.4"},
            {"host", "172.16.5.4", "10.0.0.1/24", "172.16.5.4"},
            {"host", "", "192.168.1.1:80", "0.0.0.0"},
            {"host", "srv.example.ru", "receiver.example.com:5000", "srv.example.ru"},
            {"ipv4", "172.16.5.4", "1.2.3.4.5", "172.16.5.4"},
            {"ipv4", "172.16.5.4", "10.0.0.1:5000", "172.16.5.4"},
            {"ipv4", "", "10.0.0.1/24", "0.0.0.0"},
            {"ipv6", "fe80::10", "fe80::1/64", "fe80::10"},
            {"ipv6", "fe80::10", "1:2:3:4:5:6:7:8:9", "fe80::10"},
            {"ipv6", "", "2001:db8:::1", "::"}};
        for (const auto &row : refusedSeparators)
            QTest::addRow("%s: typed with a separator it cannot take over \"%s\": %s", row.kind,
                          row.over, row.typed)
                << row.kind << row.over << 0 << 0 << type << row.typed << row.held;
        // A character the full field refuses is no separator: what fits is kept.
        QTest::newRow("host32: host name longer than the field typed over an address")
            << "host32"
            << "192.168.10.20" << 0 << 0 << type << "receiver-main.alarm-company.example.ru"
            << "receiver-main.alarm-company.exam";
        // The emptied field shows a stand-in for no address: a paste takes its place, as the
        // keys do.
        for (const char *name : {"receiver", "localhost", "srv.example.ru"})
            QTest::addRow("host name pasted into the emptied field: %s", name)
                << "host"
                << "" << 0 << 0 << paste << name << name;
        QTest::newRow("port put in after an address") << "ipv4"
                                                      << "10.0.0.1" << 8 << 0 << insert << ":80"
                                                      << "10.0.0.1";
        // "receiver.example.com" is 20 characters long, so the cursor is at its end. The port is
        // expected to be refused, not appended.
        QTest::newRow("server port put in after a host name")
            << "host"
            << "receiver.example.com" << 20 << 0 << insert << ":5000"
            << "receiver.example.com";
        QTest::newRow("address typed over a host name with digits")
            << "host"
            << "srv0.example.ru" << 0 << 0 << type << "8.8.8.8"
            << "8.8.8.8";
        // Cursor 3 is before the "0" of "srv0". In a host name the inserted "1" stands next to the
        // zero, giving "srv10", unlike an octet, where a zero gives way to the digit typed.
        QTest::newRow("digit put in before the 0 of a host name")
            << "host"
            << "srv0.example.ru" << 3 << 0 << insert << "1"
            << "srv10.example.ru";
        QTest::newRow("digit put in before the 0 of mail02")
            << "host"
            << "mail02.example.ru" << 4 << 0 << insert << "1"
            << "mail102.example.ru";
        // Cursor 9 in "ftp.site2010.ru" falls between the "2" and the first "0". Inserting "9"
        // gives "ftp.site29010.ru", with every digit kept.
        QTest::newRow("digit put in before the 0 of a year in a host name")
            << "host"
            << "ftp.site2010.ru" << 9 << 0 << insert << "9"
            << "ftp.site29010.ru";
        // Cursor 1 is between the "1" and "0" of the first octet. Inserting "2" makes 120, which
        // still fits an octet, so nothing moves on.
        QTest::newRow("digit put in inside the octet 10") << "ipv4"
                                                          << "10.0.0.1" << 1 << 0 << insert << "2"
                                                          << "120.0.0.1";
        QTest::newRow("server digit put in inside the octet 10")
            << "host"
            << "10.0.0.1" << 1 << 0 << insert << "2"
            << "120.0.0.1";
        // The host field must erase back over a dot exactly as the address field does in
        // "Backspace over a dot".
        QTest::newRow("server Backspace over a dot")
            << "host"
            << "192.168.1.10" << 4 << 0 << erase << dots << "19.168.1.10";
        QTest::newRow("IPv6 typed with colons over the default")
            << "ipv6"
            << "::" << 0 << 0 << type << "fe80::1"
            << "fe80::1";
        QTest::newRow("IPv6 typed with colons over an address")
            << "ipv6"
            << "fe80::1" << 0 << 0 << type << "2001:db8::10"
            << "2001:db8::10";
        QTest::newRow("IPv6 pasted inside an address")
            << "ipv6"
            << "fe80::1" << 2 << 0 << paste << "2001:db8::10"
            << "2001:db8::10";
        // Hex digits are the user's in either case: what is typed is what is kept.
        for (const char *address : {"2001:DB8::1", "FE80::1", "2001:Db8:0:0:0:0:0:aF"}) {
            QTest::addRow("IPv6 typed in capitals: %s", address)
                << "ipv6"
                << "fe80::10" << 0 << 0 << type << address << address;
        }
        // Cursor 6 in "fe80::1" is just after "::". Erasing back steps over both colons and
        // removes the "0", giving "fe8::1".
        QTest::newRow("IPv6 Backspace over the colons") << "ipv6"
                                                        << "fe80::1" << 6 << 0 << erase << ":"
                                                        << "fe8::1";
        // However a selection goes, by a key, a cut or the menu, it leaves what Delete leaves:
        // the separators stay, and an address selected whole gives the neutral one.
        const struct
        {
            // The name used in the row.
            const char *name;
            // The way the selection is removed.
            TextEdit edit;
        } removals[] = {{"Delete", TextEdit::RemoveSelection},
                        {"Backspace", TextEdit::BackspaceSelection},
                        {"Ctrl+X", TextEdit::CutSelection},
                        {"Shift+Delete", TextEdit::ShiftDeleteSelection}};
        for (const char *kind : {"ipv4", "host"}) {
            for (const auto &removal : removals) {
                QTest::addRow("%s: %s over an octet and its dot", kind, removal.name)
                    << kind << "192.168.1.1" << 4 << 4 << removal.edit << QString() << "192..1.1";
                QTest::addRow("%s: %s over the whole address", kind, removal.name)
                    << kind << "192.168.1.1" << 0 << 11 << removal.edit << QString() << "0.0.0.0";
            }
        }
        // Cursor 4 with length 3 selects "::1" in "fe80::1:2". The cut must still leave "::", so
        // the result is "fe80::2" rather than "fe80:2".
        QTest::newRow("IPv6 Ctrl+X over the colons")
            << "ipv6"
            << "fe80::1:2" << 4 << 3 << TextEdit::CutSelection << QString() << "fe80::2";
    }
    // Runs each row by keyboard and then by mouse, checking the text after each run, the clipboard
    // after a cut, and finally that the two runs agree.
    void addressEditsByKeyboardAndMouse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selection);
        QFETCH(TextEdit, operation);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        // A cut leaves the selection on the clipboard.
        const bool cut =
            operation == TextEdit::CutSelection || operation == TextEdit::ShiftDeleteSelection;
        // One recorded text for each way, indexed by the way's integer value.
        QString shown[2];
        // A new `AddressField` is built on each pass, so the mouse run starts from the row's text
        // and not from what the keyboard run left.
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            AddressField field(kind, text);
            // The window must be active before keys and clicks reach the field. `QVERIFY` ends the
            // slot at once if it never becomes active.
            QVERIFY(QTest::qWaitForWindowActive(&field.window));
            // The selection is set here rather than through `prepare`, because the text came from
            // the field's own setter and `prepare` would call `setText` again.
            if (selection > 0)
                field.edit->setSelection(cursor, selection);
            else
                field.edit->setCursorPosition(cursor);
            // Clearing the clipboard first means a cut that puts nothing there cannot match the
            // selected text by chance. That text may still be on the clipboard from an earlier
            // paste row.
            if (cut)
                QApplication::clipboard()->clear();
            // `editText` returns an empty string when it could carry out the edit the given way,
            // and otherwise a message that `QVERIFY2` prints.
            const QString problem = SameEdit::editText(field.edit, operation, argument, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // The text is recorded before it is checked, so the final comparison has both ways'
            // results even though each was already checked on its own.
            shown[int(way)] = field.edit->text();
            QVERIFY2(shown[int(way)] == expected,
                     qPrintable(SameEdit::wayName(way) + ": " + shown[int(way)]));
            const QString clipboard = QApplication::clipboard()->text();
            QVERIFY2(!cut || clipboard == text.mid(cursor, selection),
                     qPrintable(SameEdit::wayName(way) + " put on the clipboard: " + clipboard));
        }
        QCOMPARE(shown[int(Way::Mouse)], shown[int(Way::Keyboard)]);
    }

    // An address field holds a whole address only when every octet is written: that is what
    // its pages check before they save.
    void addressFieldKnowsAWholeAddress_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("default") << "ipv4"
                                 << "0.0.0.0" << true;
        QTest::newRow("address") << "ipv4"
                                 << "192.168.1.10" << true;
        QTest::newRow("empty last octet") << "ipv4"
                                          << "192.168.1." << false;
        QTest::newRow("empty middle octet") << "ipv4"
                                            << "192..1.1" << false;
        QTest::newRow("server address") << "host"
                                        << "10.0.0.5" << true;
        QTest::newRow("server with an empty octet") << "host"
                                                    << "10.0.0." << false;
    }
    void addressFieldKnowsAWholeAddress()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        AddressField field(kind, QStringLiteral("0.0.0.0"));
        field.edit->setText(text);
        // The test first proves the text stayed exactly as set. Only then does
        // `hasAcceptableInput` judge that very text.
        QCOMPARE(field.edit->text(), text);
        // `hasAcceptableInput` is `QLineEdit`'s verdict from the field's validator or mask. An
        // empty octet must make it false.
        QCOMPARE(field.edit->hasAcceptableInput(), whole);
    }

    // What a page refuses to save as it stands: an address with an octet left empty, a host
    // name with a label erased and not typed again.
    void hostFieldKnowsAnUnfinishedAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unfinished");
        QTest::newRow("address") << "10.0.0.5" << false;
        QTest::newRow("address with an empty octet") << "10.0.0." << true;
        QTest::newRow("host name") << "srv.example.ru" << false;
        QTest::newRow("first label erased") << ".example.ru" << true;
        QTest::newRow("middle label erased") << "cms..ru" << true;
        QTest::newRow("last label erased") << "cms.example." << true;
    }
    void hostFieldKnowsAnUnfinishedAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, unfinished);
        HostEdit edit;
        // `setHost` must keep each of these texts unchanged, the half-erased ones included. The
        // comparison on the next line checks this before `holdsUnfinishedAddress` is asked.
        edit.setHost(text);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.holdsUnfinishedAddress(), unfinished);
    }

    void ipv4Keys_data()
    {
        addEditColumns();
        QTest::newRow("all selected, digit starts a fresh address")
            << "192.168.1.1" << 0 << -1 << "1"
            << "1.0.0.0" << 1;
        QTest::newRow("all selected, Delete gives the neutral address")
            << "192.168.1.1" << 0 << -1 << "\x7f"
            << "0.0.0.0" << 0;
        QTest::newRow("all selected, Backspace gives the neutral address")
            << "192.168.1.1" << 0 << -1 << "\b"
            << "0.0.0.0" << 0;
        // An expected cursor of -1 means the cursor is not checked. Only the unchanged text is.
        QTest::newRow("all selected, letter refused") << "192.168.1.1" << 0 << -1 << "a"
                                                      << "192.168.1.1" << -1;
        QTest::newRow("empty field counts as all selected") << "" << 0 << 0 << "7"
                                                            << "7.0.0.0" << 1;
        QTest::newRow("octet 25 and 7 jumps to the next octet") << "192.25.0.1" << 6 << 0 << "7"
                                                                << "192.25.7.1" << 8;
        // Here "3" makes 253, which still fits, so the digit stays in the octet and the cursor
        // ends at 7.
        QTest::newRow("octet 25 and 3 stays in the octet") << "192.25.0.1" << 6 << 0 << "3"
                                                           << "192.253.0.1" << 7;
        // Cursor 3 is before the lone "0" of the second octet. "5" replaces that zero instead of
        // joining it.
        QTest::newRow("digit replaces a zero right of the cursor") << "10.0.0.1" << 3 << 0 << "5"
                                                                   << "10.5.0.1" << 4;
        // With all selected, "192168" fills 192, moves on past the dot, and fills 168. The last
        // two octets keep their zeros, and the cursor is at 7.
        QTest::newRow("typing flows across octets") << "0.0.0.0" << 0 << -1 << "192168"
                                                    << "192.168.0.0" << 7;
        // "255" fills the first octet. The next "5" cannot make 2555, so it starts the second
        // octet, leaving the cursor at 5.
        QTest::newRow("255 then a digit moves on") << "0.0.0.0" << 0 << -1 << "2555"
                                                   << "255.5.0.0" << 5;
        // Three digits fill an octet, the zeros that gave way counted.
        QTest::newRow("three-digit octets typed without dots")
            << "0.0.0.0" << 0 << -1 << "192168001010"
            << "192.168.1.10" << 12;
        // Cursor 6 with length 1 selects the last "4". The row expects these keys to leave the
        // text as it was.
        QTest::newRow("a fourth digit in the last octet refuses the keys")
            << "1.2.3.4" << 6 << 1 << "0101"
            << "1.2.3.4" << -1;
        // A dot leaves an octet not typed yet empty, as typed; an octet the field was given
        // keeps its 0.
        QTest::newRow("a dot empties an octet not typed yet")
            << "0.0.0.0" << 0 << -1 << "192.168.1."
            << "192.168.1." << 10;
        QTest::newRow("a dot keeps a zero octet given") << "10.0.0.1" << 2 << 0 << "."
                                                        << "10.0.0.1" << 4;
        QTest::newRow("full last octet refuses more digits") << "1.2.3.255" << 9 << 0 << "1"
                                                             << "1.2.3.255" << 9;
        // A lone zero octet reads in decimal: the digit after it takes its place.
        QTest::newRow("digit after a lone zero octet replaces it") << "1.0.3.4" << 3 << 0 << "5"
                                                                   << "1.5.3.4" << 3;
        // Cursor 4 with length 5 selects "168.1". Typing "5" over it gives "192.5..1", keeping the
        // dot from the selection so the address still has three dots.
        QTest::newRow("selection with dots keeps three dots") << "192.168.1.1" << 4 << 5 << "5"
                                                              << "192.5..1" << 5;
        // Cursor 2 is just after the first dot. Backspace steps over the dot and erases the "1",
        // leaving the cursor at 0.
        QTest::newRow("Backspace steps over a dot") << "1.2.3.4" << 2 << 0 << "\b"
                                                    << ".2.3.4" << 0;
        // Cursor 1 is just before the first dot. Delete steps over it and erases the "2", leaving
        // the cursor at 2, inside the emptied octet.
        QTest::newRow("Delete steps over a dot") << "1.2.3.4" << 1 << 0 << "\x7f"
                                                 << "1..3.4" << 2;
        // In "..." a lone zero is the whole first octet, and the cursor stays right after it.
        QTest::newRow("a zero is the whole first octet") << "..." << 0 << 0 << "0"
                                                         << "0..." << 1;
        // The "0" typed first gives way to the "5" typed after it, so the first octet is 5 and not
        // 05.
        QTest::newRow("zero then a digit in the first octet") << "0.0.0.0" << 0 << -1 << "05"
                                                              << "5.0.0.0" << 1;
        // Over the selected "4", the two zeros give way to the "9", so the last octet is 9 and the
        // cursor is at 7.
        QTest::newRow("zeros then a digit in the last octet") << "1.2.3.4" << 6 << 1 << "009"
                                                              << "1.2.3.9" << 7;
        // Cursor 0 in front of "192": a zero there would lead a full octet, so it is expected to
        // be refused.
        QTest::newRow("zero refused in front of a first octet") << "192.168.1.1" << 0 << 0 << "0"
                                                                << "192.168.1.1" << 0;
        QTest::newRow("an overflowing digit replaces the next octet")
            << "192.168.1.1" << 4 << 3 << "256"
            << "192.25.6.1" << 8;
        QTest::newRow("an overflowing digit replaces the last octet")
            << "1.2.3.255" << 4 << 1 << "257"
            << "1.2.25.7" << 8;
        QTest::newRow("a dot moves on and takes the next octet") << "192.168.1.1" << 3 << 0 << ".7"
                                                                 << "192.7.1.1" << 5;
        // A dot typed inside an empty octet has no digits to close, so the text and cursor stay as
        // they were.
        QTest::newRow("a dot in an empty octet stays") << "1..3.4" << 2 << 0 << "."
                                                       << "1..3.4" << 2;
        // A dot at the start of the last octet has no octet after it to move into, so nothing
        // changes.
        QTest::newRow("a dot in the last octet stays") << "1.2.3.4" << 6 << 0 << "."
                                                       << "1.2.3.4" << 6;
        QTest::newRow("the keypad's comma moves on as a dot") << "0.0.0.0" << 0 << -1 << "10,1"
                                                              << "10.1.0.0" << 4;
        // After a separator the field cannot take, digits wait for the cursor to move or a key to
        // erase: they would join the part before it.
        QTest::newRow("digits after a dot in the last octet are refused")
            << "1.2.3.4" << 7 << 0 << ".5"
            << "1.2.3.4" << 7;
        QTest::newRow("a digit over the same selected digit goes in")
            << "2001:db8::1" << 10 << 1 << "15"
            << "2001:db8::15" << 12;
        // The Backspace erases the "4" and lets digits in again, so the "6" fills the emptied last
        // octet.
        QTest::newRow("digits go in again after a Backspace") << "1.2.3.4" << 7 << 0 << ".5\b6"
                                                              << "1.2.3.6" << 7;
        // The dot in front of an emptied first octet is no digit to erase: the address keeps
        // its four octets, and the digits typed next go into the first.
        QTest::newRow("first octet and its dot erased, then Backspace and digits")
            << "10.20.30.40" << 0 << 3 << "\x7f\b11"
            << "11.20.30.40" << 2;
        // Cursor 1 is after the leading dot. Both Backspaces find no digit to erase, and the "7"
        // goes into the first octet.
        QTest::newRow("Backspace after an emptied first octet") << ".20.30.40" << 1 << 0 << "\b\b7"
                                                                << "7.20.30.40" << 1;
    }
    void ipv4Keys()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selection);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        // The field is never shown. `QTest` sends the key events straight to the widget, which is
        // enough for the key tables.
        IpV4Edit edit;
        prepare(&edit, text, cursor, selection);
        typeKeys(&edit, keys);
        QCOMPARE(edit.text(), expected);
        if (expectedCursor >= 0)
            QCOMPARE(edit.cursorPosition(), expectedCursor);
    }

    void readOnlyEditsKeepTheirText()
    {
        // Each kind of field gets the same read-only check. `setReadOnly` is applied after the
        // text is given, inside the loop below.
        IpV4Edit ipv4;
        HostEdit host;
        IpV6Edit ipv6;
        ipv4.setAddress("10.1.1.1");
        host.setHost("10.1.1.1");
        ipv6.setAddress("fe80::1");
        // The casts give the initializer list one element type, so one loop can walk all three
        // fields.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(&ipv4), static_cast<QLineEdit *>(&host),
                                static_cast<QLineEdit *>(&ipv6)}) {
            const QString before = edit->text();
            edit->setReadOnly(true);
            for (const QString &keys :
                 {QString("\x7f"), QString("\b"), QString("5"), QString("a")}) {
                // The text is selected before each key, so any key that could edit would replace
                // the whole text. Delete, Backspace, a digit and a letter must all leave it
                // unchanged.
                edit->selectAll();
                typeKeys(edit, keys);
                QCOMPARE(edit->text(), before);
            }
        }
    }

    void ipv4AddressAndMouse()
    {
        IpV4Edit edit;
        edit.setAddress("");
        QCOMPARE(edit.text(), QString("0.0.0.0"));
        edit.resize(200, 30);
        // The field is resized to 200 × 30 and clicked at x 150, halfway down. The row expects the
        // cursor at 0, the start of the text, instead of where the click fell.
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(150, 15));
        QCOMPARE(edit.cursorPosition(), 0);
        edit.setAddress("10.0.0.1");
        QCOMPARE(edit.text(), QString("10.0.0.1"));
    }

    void hostKeys_data()
    {
        addEditColumns();
        QTest::addColumn<QString>("hostText"); // given to setHost first; null: the text
        // Cursor 3 is at the end of the label "abc". A minus may go into a label there.
        QTest::newRow("minus goes into a host name's label") << "abc.ru" << 3 << 0 << "-"
                                                             << "abc-.ru" << 4 << QString();
        // Cursor 4 is at the start of the label "ru". A minus there would begin a label, so it is
        // refused.
        QTest::newRow("minus begins no label") << "abc.ru" << 4 << 0 << "-"
                                               << "abc.ru" << 4 << QString();
        QTest::newRow("minus on the neutral address leaves it") << "0.0.0.0" << 0 << 0 << "-"
                                                                << "0.0.0.0" << 0 << QString();
        QTest::newRow("letters and dots in host-name mode") << "abc.ru" << 6 << 0 << "x."
                                                            << "abc.rux." << 8 << QString();
        QTest::newRow("letter on the neutral address empties it") << "0.0.0.0" << 0 << 0 << "ab"
                                                                  << "ab" << 2 << QString();
        QTest::newRow("all selected, letter starts a host name") << "10.0.0.5" << 0 << -1 << "h"
                                                                 << "h" << 1 << QString();
        QTest::newRow("all selected, digit starts an address")
            << "updates.example.ru" << 0 << -1 << "1"
            << "1.0.0.0" << 1 << QString();
        QTest::newRow("all selected, Delete resets") << "updates.example.ru" << 0 << -1 << "\x7f"
                                                     << "0.0.0.0" << 0 << QString();
        // With everything selected, a minus is refused and the text is kept. The cursor is not
        // checked.
        QTest::newRow("all selected, other key refused") << "abc.ru" << 0 << -1 << "-"
                                                         << "abc.ru" << -1 << QString();
        QTest::newRow("fourth dot refused in IP mode") << "10.0.0.55" << 7 << 0 << "."
                                                       << "10.0.0.55" << 7 << QString();
        // At the end of a whole address, by contrast, a dot is taken, and the text goes on as a
        // host name.
        QTest::newRow("dot after a whole address begins a host name")
            << "10.0.0.5" << 8 << 0 << "."
            << "10.0.0.5." << 9 << QString();
        QTest::newRow("full octet jumps to the next one") << "105.3.0.5" << 3 << 0 << "7"
                                                          << "105.73.0.5" << 5 << QString();
        // Cursor 2 is after "25". The row expects 257 to be refused outright, with the text and
        // cursor left as they were.
        QTest::newRow("25 and a digit above 5 does not jump") << "25.3.0.5" << 2 << 0 << "7"
                                                              << "25.3.0.5" << 2 << QString();
        // A number no octet takes, typed over a selected octet, is refused whole as its paste.
        QTest::newRow("300 over a selected octet is refused whole")
            << "192.168.1.10" << 4 << 3 << "300"
            << "192.168.1.10" << -1 << QString();
        QTest::newRow("999 over a selected first octet is refused whole")
            << "10.20.30.40" << 0 << 2 << "999"
            << "10.20.30.40" << -1 << QString();
        QTest::newRow("digits after a colon are refused") << "10.0.0.1" << 8 << 0 << ":5"
                                                          << "10.0.0.1" << 8 << QString();
        // After the refused ":" and "5", the Backspace erases the "1", and the "7" then fills the
        // last octet.
        QTest::newRow("digits go in again after a Backspace") << "10.0.0.1" << 8 << 0 << ":5\b7"
                                                              << "10.0.0.7" << 8 << QString();
        QTest::newRow("first octet and its dot erased, then Backspace and digits")
            << "10.20.30.40" << 0 << 3 << "\x7f\b11"
            << "11.20.30.40" << 2 << QString();
        // `setHost` first receives the whole address from `hostText`, which puts the field into
        // its address handling. `prepare` then gives it the emptied text ".20.30.40" through
        // `setText`.
        QTest::newRow("Backspace after an emptied first octet")
            << ".20.30.40" << 1 << 0 << "\b\b7"
            << "7.20.30.40" << 1 << "10.20.30.40";
        // A label retyped by keys ends as one selected and typed over.
        QTest::newRow("first label erased by Delete and retyped")
            << "cms.example.ru" << 0 << 0 << "\x7f\x7f\x7fsrv"
            << "srv.example.ru" << 3 << QString();
        QTest::newRow("first label erased by Backspace and retyped")
            << "cms.example.ru" << 3 << 0 << "\b\b\bsrv"
            << "srv.example.ru" << 3 << QString();
        QTest::newRow("first label selected and typed over") << "cms.example.ru" << 0 << 3 << "srv"
                                                             << "srv.example.ru" << 3 << QString();
        // Two Deletes erase "10", and "20" goes in as a label rather than as an octet, leaving the
        // cursor at 2.
        QTest::newRow("numeric first label erased by Delete and retyped")
            << "10.example.ru" << 0 << 0
            << "\x7f\x7f"
               "20"
            << "20.example.ru" << 2 << QString();
        // Cursor 11 is after "cms.example". Seven Backspaces erase "example", and "test" fills the
        // gap, leaving the cursor at 8.
        QTest::newRow("middle label erased by Backspace and retyped")
            << "cms.example.ru" << 11 << 0 << "\b\b\b\b\b\b\btest"
            << "cms.test.ru" << 8 << QString();
        QTest::newRow("a dot empties an octet not typed yet")
            << "10.0.0.5" << 0 << -1 << "192.168.1."
            << "192.168.1." << 10 << QString();
        QTest::newRow("a dot keeps an octet given") << "10.0.0.5" << 2 << 0 << "."
                                                    << "10.0.0.5" << 4 << QString();
        QTest::newRow("letter on a dotted skeleton starts a host name") << "..." << 0 << 0 << "a"
                                                                        << "a" << 1 << "10.0.0.5";
    }

    void hostKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selection);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        QFETCH(QString, hostText);
        HostEdit edit;
        // The check is `isNull`, not `isEmpty`. Only a null `hostText` falls back to the row's
        // text, which is passed to `setHost` before `prepare` applies the same text again with
        // `setText`.
        edit.setHost(hostText.isNull() ? text : hostText);
        prepare(&edit, text, cursor, selection);
        typeKeys(&edit, keys);
        QCOMPARE(edit.text(), expected);
        if (expectedCursor >= 0)
            QCOMPARE(edit.cursorPosition(), expectedCursor);
    }

    void hostModeFollowsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The mode is stored as an `int` so the column needs no metatype for `HostEdit`'s enum. It
        // is compared against `mode()` as an `int` too.
        QTest::addColumn<int>("mode");
        QTest::newRow("address") << "10.0.0.5"
                                 << "10.0.0.5" << int(HostEdit::IpMode);
        QTest::newRow("host name") << "upd-1.example.ru"
                                   << "upd-1.example.ru" << int(HostEdit::HostNameMode);
        QTest::newRow("empty") << ""
                               << "0.0.0.0" << int(HostEdit::HostNameMode);
        QTest::newRow("neutral") << "0.0.0.0"
                                 << "0.0.0.0" << int(HostEdit::HostNameMode);
        QTest::newRow("leading zeros read in decimal") << "192.168.010.010"
                                                       << "192.168.10.10" << int(HostEdit::IpMode);
        // 256 fits no octet, so the text is kept as it is and read as a host name.
        QTest::newRow("octet too big is a host name")
            << "10.0.0.256"
            << "10.0.0.256" << int(HostEdit::HostNameMode);
    }
    void hostModeFollowsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, mode);
        HostEdit edit;
        // A new `HostEdit` is in host-name mode before any text is given. Every row's mode
        // therefore comes from `setHost` alone.
        QCOMPARE(edit.mode(), int(HostEdit::HostNameMode));
        edit.setHost(text);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.mode(), mode);
    }

    // A dot in a host name is a dot, not any character.
    void hostPatternDotIsLiteral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("dotted") << "ab.cd" << int(QValidator::Acceptable);
        QTest::newRow("with scheme") << "http://ab.cd" << int(QValidator::Acceptable);
        // `Intermediate` means the text can still become acceptable as more is typed. A name
        // without a dot gets that verdict, not `Invalid`.
        QTest::newRow("no dot is unfinished") << "abxcd" << int(QValidator::Intermediate);
        QTest::newRow("other separator") << "ab,cd" << int(QValidator::Invalid);
    }
    void hostPatternDotIsLiteral()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        // `validate` takes the text and the position by reference and may change them, so both
        // must be variables. The position starts at 0.
        QRegularExpressionValidator validator(AddressPatterns::host());
        int pos = 0;
        QCOMPARE(int(validator.validate(text, pos)), state);
    }

    void hostPasteChecksTheClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("host name pasted") << "srv.example.ru"
                                          << "srv.example.ru";
        QTest::newRow("invalid text refused") << "bad host!"
                                              << "";
    }
    void hostPasteChecksTheClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        // The clipboard is filled before the field exists, so Ctrl+V pastes the row's text.
        QApplication::clipboard()->setText(clipboard);
        HostEdit edit;
        edit.setText("");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), expected);
    }

    void ipv6Keys_data()
    {
        addEditColumns();
        // With everything selected, Delete leaves "::", the empty IPv6 address, with the cursor at
        // 0.
        QTest::newRow("all selected, Delete") << "fe80::1" << 0 << -1 << "\x7f"
                                              << "::" << 0;
        QTest::newRow("all selected, digit goes in front") << "fe80::1" << 0 << -1 << "1"
                                                           << "1::" << 1;
        // Cursor 0 with length 2 selects "1:". Typing "3" brings back the double colon, giving
        // "3::2" with the cursor at 1.
        QTest::newRow("selection over a colon restores two colons") << "1::2" << 0 << 2 << "3"
                                                                    << "3::2" << 1;
        // Cursor 2 with length 2 selects "2:". Where the colon is a single one, nothing is
        // restored, so "5" joins "3" into "53".
        QTest::newRow("more colons are left alone") << "1:2:3::4" << 2 << 2 << "5"
                                                    << "1:53::4" << 3;
        // Cursor 3 is at the end of "1::". Backspace steps over both colons and erases the "1",
        // leaving "::" with the cursor at 0.
        QTest::newRow("Backspace steps over the colons") << "1::" << 3 << 0 << "\b"
                                                         << "::" << 0;
        // Cursor 0 is before "::1". Delete steps over both colons and erases the "1", leaving the
        // cursor at 2.
        QTest::newRow("Delete steps over the colons") << "::1" << 0 << 0 << "\x7f"
                                                      << "::" << 2;
        // A prefix length is refused: the slash and the "6" and "4" after it leave "fe80::1"
        // unchanged.
        QTest::newRow("digits after a slash are refused") << "fe80::1" << 7 << 0 << "/64"
                                                          << "fe80::1" << 7;
        // The Backspace after the held "6" erases the "1", and the "4" then goes into the last
        // group.
        QTest::newRow("digits go in again after a Backspace") << "fe80::1" << 7 << 0 << "/6\b4"
                                                              << "fe80::4" << 7;
    }
    void ipv6Keys()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selection);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        IpV6Edit edit;
        prepare(&edit, text, cursor, selection);
        typeKeys(&edit, keys);
        QCOMPARE(edit.text(), expected);
        if (expectedCursor >= 0)
            QCOMPARE(edit.cursorPosition(), expectedCursor);
    }

    void ipv6EmptyAddress()
    {
        IpV6Edit edit;
        edit.setAddress("");
        QCOMPARE(edit.text(), QString("::"));
    }

    void spinBoxesRefuseTypedText()
    {
        SpinBoxWithValidator spin;
        // Range 0 to 10, starting at 5.
        spin.setRange(0, 10);
        spin.setValue(5);
        DoubleSpinBoxWithValidator doubleSpin;
        doubleSpin.setRange(0, 10);
        doubleSpin.setValue(5);
        // The casts let one loop drive both the integer box and the double box.
        for (QAbstractSpinBox *box : {static_cast<QAbstractSpinBox *>(&spin),
                                      static_cast<QAbstractSpinBox *>(&doubleSpin)}) {
            // Each box gets "7" over a full selection, then Enter, then eleven Up presses. From
            // any value in 0–10, eleven steps reach the top, so both boxes must end at 10.
            box->selectAll();
            QTest::keyClicks(box, "7");
            QTest::keyClick(box, Qt::Key_Enter);
            QTest::keyClick(box, Qt::Key_Up);
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(box, Qt::Key_Up);
        }
        QCOMPARE(spin.value(), 10);
        QCOMPARE(doubleSpin.value(), 10.0);
        // Down from 10 must give 9, which shows that the box still steps after the typing.
        QTest::keyClick(&spin, Qt::Key_Down);
        QCOMPARE(spin.value(), 9);
    }

    void spinBoxUsesTheGivenValidator()
    {
        // The validator is declared before `spin`, so it is destroyed after the spin box that
        // points at it.
        QIntValidator digits(0, 99);
        SpinBoxWithValidator spin;
        spin.setRange(0, 99);
        spin.setValidator(&digits);
        spin.selectAll();
        QTest::keyClicks(&spin, "42");
        QTest::keyClick(&spin, Qt::Key_Enter);
        QCOMPARE(spin.value(), 42);
    }

    // The pattern lets through digits the range does not take. A key that makes a number no
    // further digit brings into the range is refused, as a plain spin box refuses it; a number
    // that may still reach the range is kept while typing and, left so, gives way to the value
    // held before. Never does the typed number silently become the range's minimum.
    void spinBoxTakesOnlyNumbersOfItsRange_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<int>("valueLeft");
        // At most five digits, anchored at both ends.
        const QString fiveDigits = QStringLiteral("^[0-9]{0,5}$");
        // One or two digits, with no leading zero on a two-digit number.
        const QString twoDigits = QStringLiteral("[1-9]?[0-9]{1}");
        // Up to six digits, unanchored.
        const QString sixDigits = QStringLiteral("[0-9]{0,6}");
        // Three ways to match: two digits from 60 to 99, three digits from 000 to 899, or exactly
        // 900. A leading zero such as "050" is therefore allowed by the pattern.
        const QString configTime = QStringLiteral("^([6-9]\\d|[0-8]\\d\\d|900)$");
        // Range 10–65535, held value 180. "9999" may still grow into range, but "99999" can only
        // exceed 65535, so the last digit is refused. Left as it is, 9999 is taken.
        QTest::newRow("above: the last digit refused")
            << 10 << 65535 << fiveDigits << 180 << "99999"
            << "9999" << 9999;
        // 65536 is one over the top, so the last "6" is refused and 6553 remains.
        QTest::newRow("above by one") << 10 << 65535 << fiveDigits << 180 << "65536"
                                      << "6553" << 6553;
        QTest::newRow("above: 70000") << 10 << 65535 << fiveDigits << 180 << "70000"
                                      << "7000" << 7000;
        QTest::newRow("the top") << 10 << 65535 << fiveDigits << 180 << "65535"
                                 << "65535" << 65535;
        QTest::newRow("inside") << 10 << 65535 << fiveDigits << 180 << "300"
                                << "300" << 300;
        // "5" is below 10, but another digit could bring it into range, so it is shown while
        // typing. Left as "5", the value falls back to the held 180, not to the minimum 10.
        QTest::newRow("below: the value held stays") << 10 << 65535 << fiveDigits << 180 << "5"
                                                     << "5" << 180;
        QTest::newRow("emptied: the value held stays") << 10 << 65535 << fiveDigits << 180 << ""
                                                       << "" << 180;
        QTest::newRow("below a two-digit range") << 20 << 99 << twoDigits << 30 << "5"
                                                 << "5" << 30;
        // "0" is below 1 and is kept while typing. Left so, it falls back to the held 104217.
        QTest::newRow("zero below one") << 1 << 999999 << sixDigits << 104217 << "0"
                                        << "0" << 104217;
        // The pattern stops at six digits, so the seventh 9 never appears, and 999999 is the top
        // of the range.
        QTest::newRow("above the longest pattern")
            << 1 << 999999 << sixDigits << 104217 << "9999999"
            << "999999" << 999999;
        // "050" matches the pattern but is 50, below 60. It is shown while typing and falls back
        // to 120.
        QTest::newRow("leading zero below") << 60 << 900 << configTime << 120 << "050"
                                            << "050" << 120;
        // "090" reads as 90, which lies inside 60–900, so 90 is taken and shown without its
        // leading zero.
        QTest::newRow("leading zero inside") << 60 << 900 << configTime << 120 << "090"
                                             << "090" << 90;
        // "901" is over 900, so the "1" is refused. The "90" that remains is in range and is
        // taken.
        QTest::newRow("above a three-digit range") << 60 << 900 << configTime << 120 << "901"
                                                   << "90" << 90;
        // A stored value the range leaves out is shown as held; a number typed over it is
        // judged by the range, even where the held value would let a part of it through.
        QTest::newRow("over one held below: a number in range")
            << 60 << 65535 << fiveDigits << 30 << "500"
            << "500" << 500;
        // "50" is below 60, so left as it is it falls back to the held 30. A value the range
        // leaves out comes back only as the value held.
        QTest::newRow("over one held below: a number passing it")
            << 60 << 65535 << fiveDigits << 30 << "50"
            << "50" << 30;
        QTest::newRow("over one held below: the held number")
            << 60 << 65535 << fiveDigits << 30 << "30"
            << "30" << 30;
        QTest::newRow("over one held above: a number in range")
            << 10 << 45 << twoDigits << 90 << "30"
            << "30" << 30;
        // Range 10–45 with 90 held. The "0" of "70" is refused because 70 is over 45. The
        // remaining "7" is below 10 and falls back to the held 90.
        QTest::newRow("over one held above: a number passing it")
            << 10 << 45 << twoDigits << 90 << "70"
            << "7" << 90;
    }

    void spinBoxTakesOnlyNumbersOfItsRange()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, pattern);
        QFETCH(int, held);
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(int, valueLeft);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *spin = new SpinBoxWithValidator(&window);
        // The validator is parented to the spin box, so it is deleted with it. It is set before
        // the range and the held value.
        spin->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), spin));
        spin->setRange(low, high);
        // The held value, which in some rows lies outside the range, goes in through
        // `UnshownValues::showValue` after `setRange`.
        UnshownValues::showValue(spin, held);
        // A second field to take the focus away at the end of the test.
        auto *other = new QLineEdit(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        window.show();
        // The window is made active and the test waits for it, so the focus and key events reach
        // the spin box.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
        // `QTRY_VERIFY` polls until the focus has actually arrived, since it moves through queued
        // events.
        QTRY_VERIFY(spin->hasFocus());
        // Ctrl+A and Delete empty the field, so the typed keys make the whole number.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, typed);
        // The inner `QLineEdit` holds what the user reads while typing, before the box settles on
        // a value.
        QCOMPARE(spin->findChild<QLineEdit *>()->text(), shownWhileTyping);
        other->setFocus(); // as a click on Save takes the focus
        QTRY_VERIFY(other->hasFocus());
        // Only after the focus has left may the value be read. It must be the typed number, or the
        // held value when the typed one was left outside the range.
        QCOMPARE(spin->value(), valueLeft);
        // The text shown must now read as the value, so a refused number cannot stay on screen.
        QCOMPARE(spin->text(), QString::number(valueLeft));
    }

    void flowTimeSteps_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QTime>("expected");
        // The sections are stored as `int` and cast back to `QDateTimeEdit::Section` in the slot.
        const int minute = QDateTimeEdit::MinuteSection;
        const int hour = QDateTimeEdit::HourSection;
        // 01:59 plus one minute carries into the hour: 02:00.
        QTest::newRow("minute up carries") << QTime(1, 59) << minute << 1 << QTime(2, 0);
        QTest::newRow("minute down borrows") << QTime(2, 0) << minute << -1 << QTime(1, 59);
        // Page Up is ten clicks on the arrow, carries included.
        QTest::newRow("page step is ten single steps")
            << QTime(1, 55) << minute << 10 << QTime(2, 5);
        QTest::newRow("page step carries once and goes on")
            << QTime(1, 59) << minute << 10 << QTime(2, 9);
        // 02:03 minus ten minutes borrows from the hour: 01:53.
        QTest::newRow("page step down borrows") << QTime(2, 3) << minute << -10 << QTime(1, 53);
        // 00:05 minus ten stops at 00:00 rather than wrapping to the previous day.
        QTest::newRow("page step stops at midnight") << QTime(0, 5) << minute << -10 << QTime(0, 0);
        QTest::newRow("page step stops at 23:59") << QTime(23, 55) << minute << 10 << QTime(23, 59);
        QTest::newRow("ordinary minute step") << QTime(5, 10) << minute << 5 << QTime(5, 15);
        // A step down in the hours from 01:00 is expected to give 00:59, not 00:00.
        QTest::newRow("hour down from 01:00") << QTime(1, 0) << hour << -1 << QTime(0, 59);
        // Below one hour, a step down in the hours is expected to take a single minute off: 00:30
        // gives 00:29.
        QTest::newRow("hour down below one hour") << QTime(0, 30) << hour << -1 << QTime(0, 29);
        QTest::newRow("ordinary hour step") << QTime(3, 20) << hour << -1 << QTime(2, 20);
        // At 23:59 a step up stays at 23:59; no wrap to 00:00.
        QTest::newRow("no carry past 23:59") << QTime(23, 59) << minute << 1 << QTime(23, 59);
    }
    void flowTimeSteps()
    {
        QFETCH(QTime, start);
        QFETCH(int, section);
        QFETCH(int, steps);
        QFETCH(QTime, expected);
        FlowTimeEdit edit;
        // The "hh:mm" format gives the field hour and minute sections. `setCurrentSection` needs
        // the section to exist before `stepBy` can act in it.
        edit.setDisplayFormat("hh:mm");
        edit.setTime(start);
        edit.setCurrentSection(QDateTimeEdit::Section(section));
        // `stepBy` is called directly, with no key or click, so the widget need not be shown.
        edit.stepBy(steps);
        QCOMPARE(edit.time(), expected);
    }

    void flowTimeArrowsStopAtMidnight()
    {
        FlowTimeEdit edit;
        edit.setDisplayFormat("hh:mm");
        edit.setTime(QTime(0, 0));
        edit.setCurrentSection(QDateTimeEdit::MinuteSection);
        // Up from 00:00 in the minutes is expected to leave 00:00.
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(edit.time(), QTime(0, 0));
        edit.setTime(QTime(0, 1));
        // Down from 00:01 is expected to reach 00:00 and stop there.
        QTest::keyClick(&edit, Qt::Key_Down);
        QCOMPARE(edit.time(), QTime(0, 0));
    }

    // The arrow and page keys in a time field do what clicks on its arrows do: in the
    // pattern editor's field they move the slider, so the time, the slider and the pattern
    // change together, whichever section the cursor is in.
    void timeFieldKeysMatchTheArrows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("position"); // the pattern editor's slider; -1 for other fields
        const int hour = QDateTimeEdit::HourSection;
        const int minute = QDateTimeEdit::MinuteSection;
        const int second = QDateTimeEdit::SecondSection;
        // These times are turned into the pattern editor's duration through `encodeDuration` in
        // the slot, or given to the flow field as they are.
        const QTime oneSecond(0, 0, 1);
        const QTime thirtyTwo(0, 0, 32);
        // The pattern rows read the field's text down to milliseconds. One step, whether in the
        // hours or the seconds, moves 0:00:01 by 125 ms either way, and the slider moves from one
        // value to the next: 9 up, 7 down.
        QTest::newRow("pattern: Up in the hours")
            << "pattern" << oneSecond << hour << false << 1 << "0:00:01.125" << 9;
        QTest::newRow("pattern: Down in the seconds")
            << "pattern" << oneSecond << second << false << -1 << "0:00:00.875" << 7;
        QTest::newRow("pattern: Page Up")
            << "pattern" << thirtyTwo << minute << true << 1 << "0:00:42.000" << 266;
        QTest::newRow("pattern: Page Down")
            << "pattern" << thirtyTwo << second << true << -1 << "0:00:30.750" << 246;
        // At 2:16:00 a step up changes nothing, and the slider must read
        // `MaskEditWidget::MaxPosition`.
        QTest::newRow("pattern: Up at the end") << "pattern" << QTime(2, 16) << hour << false << 1
                                                << "2:16:00.000" << MaskEditWidget::MaxPosition;
        // The flow rows repeat `flowTimeSteps` cases, this time through keys and arrow clicks
        // instead of `stepBy`.
        QTest::newRow("flow: Page Up carries")
            << "flow" << QTime(1, 55) << minute << true << 1 << "02:05" << -1;
        QTest::newRow("flow: Down in the hours at 01:00")
            << "flow" << QTime(1, 0) << hour << false << -1 << "00:59" << -1;
        QTest::newRow("flow: Page Down stops at midnight")
            << "flow" << QTime(0, 5) << minute << true << -1 << "00:00" << -1;
    }
    void timeFieldKeysMatchTheArrows()
    {
        QFETCH(QString, field);
        QFETCH(QTime, start);
        QFETCH(int, section);
        QFETCH(bool, pages);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QFETCH(int, position);
        // One list per way. For the pattern editor it holds the field's text, slider value and
        // mask; for the flow field, only the text.
        QVariantList results[2];
        // A new window on each pass, so the mouse run starts from the row's time and not from what
        // the keyboard run left.
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            QTimeEdit *edit = nullptr;
            MaskEditWidget *pattern = nullptr;
            if (field == "pattern") {
                pattern = new MaskEditWidget(&window);
                // The editor is given the start as a duration in milliseconds. Its time field is
                // then found among its children by the object name "teTime".
                pattern->setMask(MaskEditWidget::encodeDuration(start.msecsSinceStartOfDay()));
                edit = pattern->findChild<OutputMaskTimeEdit *>("teTime");
                layout->addWidget(pattern);
            } else {
                auto *flow = new FlowTimeEdit(&window);
                flow->setDisplayFormat("hh:mm");
                flow->setTime(start);
                edit = flow;
                layout->addWidget(flow);
            }
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            edit->setCurrentSection(QDateTimeEdit::Section(section));
            // `stepPages` carries out page steps and `step` carries out single steps, each by the
            // given way. `count` gives the direction: +1 or -1 in every row.
            const QString problem =
                pages ? SameEdit::stepPages(edit, count, way) : SameEdit::step(edit, count, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(edit->text(), expected);
            results[int(way)] << edit->text();
            if (pattern) {
                // The slider is found by the object name "hsTime" and must sit at the row's
                // position after the step.
                auto *slider = pattern->findChild<QSlider *>("hsTime");
                QCOMPARE(slider->value(), position);
                // The pattern holds the duration the field shows.
                QCOMPARE(MaskEditWidget::durationMs(pattern->mask()),
                         edit->time().msecsSinceStartOfDay());
                // The slider value and mask join the text, so the final comparison also requires
                // both ways to leave the same slider and pattern.
                results[int(way)] << slider->value() << pattern->mask();
            }
        }
        // The two ways must leave the same text and, for the pattern editor, the same slider value
        // and mask.
        QCOMPARE(results[int(Way::Mouse)], results[int(Way::Keyboard)]);
    }
};

// `QTEST_MAIN` creates the `QApplication` the widgets need and runs every test slot. The moc
// include supplies the `Q_OBJECT` code for a class declared in this source file.
QTEST_MAIN(TestAddressInputs)
#include "test_addressinputs.moc"
