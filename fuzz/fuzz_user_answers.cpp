// Feeds user blocks (0x2F) through the running program's protocol into its user table,
// then shows the last user the input named in its window and accepts it untouched: a
// window that only showed a record must give it back byte for byte.
#include "FuzzSupport.h"

#include "app/Overmind.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
void acceptUntouched(const UserSettings &shown)
{
    Fuzz::Program &program = Fuzz::Program::instance();
    // A copy, so the next input meets the table as the device left it.
    UserSettings user(program.protocol(), shown.id(), shown.record());
    const s_ExtMemDataUser untouched = user.record();
    auto *dialog = new UserAddDialog(&user, UserAddDialog::EditMode);
    dialog->onOkClicked();
    const auto *before = reinterpret_cast<const quint8 *>(&untouched);
    const auto *after = reinterpret_cast<const quint8 *>(&user.record());
    bool changed = false;
    for (size_t at = 0; at < sizeof(s_ExtMemDataUser); ++at) {
        if (before[at] != after[at]) {
            std::fprintf(stderr, "user %d byte %zu: %02x became %02x\n", shown.id(), at, before[at],
                         after[at]);
            changed = true;
        }
    }
    if (changed)
        abort();
    delete dialog;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Program &program = Fuzz::Program::instance();
    const QList<QByteArray> answers =
        Fuzz::answers(data, size, Fuzz::operationsOf(QStringLiteral("user_answers")));
    for (const QByteArray &answer : answers)
        program.feed(answer);
    UserModel *model = program.overmind()->userModel();
    if (model->rowCount() > 256)
        abort();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            (void)model->index(row, column).data();
    if (!answers.isEmpty()) {
        const quint16 named = qFromLittleEndian<quint16>(answers.last().constData() + 1);
        if (const UserSettings *user = named <= 0xFF ? model->userById(quint8(named)) : nullptr)
            acceptUntouched(*user);
    }
    program.settle();
    return 0;
}
