// Feeds debug journal entries (0x04) and its erase answer (0xAB) through the running
// program's protocol into the debug journal and its page.
#include "FuzzSupport.h"

#include "app/MainWindow.h"
#include "app/Ui_MainWindow.h"
#include "journal/AssertLogView.h"

#include <QPlainTextEdit>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Program &program = Fuzz::Program::instance();
    // The pane keeps every line it was shown; each input starts from an empty one, so a long
    // run's memory stays bounded.
    if (auto *pane = program.window()->form()->assertLogView->findChild<QPlainTextEdit *>())
        pane->clear();
    Fuzz::feedAnswers(data, size, Fuzz::operationsOf(QStringLiteral("debug_journal_answers")));
    return 0;
}
