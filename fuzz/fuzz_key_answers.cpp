// Feeds key blocks (0x27) and key deletions (0x96) through the running program's protocol
// into its key table, checks the table and reads every cell, then shows the key the last
// answer named in its edit window and accepts it untouched: the window must hand back the
// key's settings as its block holds them. Showing the keys in the list changes none.
#include "FuzzSupport.h"

#include "app/Overmind.h"
#include "pages/users/IButtonAddDialog.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The key's fields as its block holds them, out-of-range values included.
IButtonSetts storedIn(const IButtonSettings &key)
{
    const s_ExtMemDataIButton record = key.record();
    const auto *bytes = reinterpret_cast<const uchar *>(&record);
    return IButtonSetts{
        key.idHex(), qFromLittleEndian<quint32>(bytes + IButtonSettings::PartitionsAt),
        qFromLittleEndian<quint16>(bytes + IButtonSettings::AccessLawAt), key.userId()};
}

// Accepted untouched, the window hands back the key as the block holds it: what it cannot
// show goes back as it was, not as the key list shows it corrected.
void acceptUntouched(IButtonModel &model, const IButtonSettings &key)
{
    const IButtonSetts stored = storedIn(key);
    auto *dialog = new IButtonAddDialog(IButtonAddDialog::EditMode, &model, quint8(key.id()));
    dialog->setSettings(
        IButtonSetts{key.idHex(), key.partitionsMask(), key.accessLaw(), key.userId()});
    IButtonSetts handed;
    QObject::connect(dialog, &IButtonAddDialog::settsChanged,
                     [&handed](const IButtonSetts &setts) { handed = setts; });
    dialog->acceptSettings();
    delete dialog;
    if (handed.id != stored.id || handed.partitions != stored.partitions ||
        handed.accessLaw != stored.accessLaw || handed.userId != stored.userId) {
        std::fprintf(stderr, "key %d: %s %08x %u %u became %s %08x %u %u\n", key.id(),
                     qPrintable(stored.id), stored.partitions, stored.accessLaw, stored.userId,
                     qPrintable(handed.id), handed.partitions, handed.accessLaw, handed.userId);
        abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Program &program = Fuzz::Program::instance();
    const QList<QByteArray> answers =
        Fuzz::answers(data, size, Fuzz::operationsOf(QStringLiteral("key_answers")));
    for (const QByteArray &answer : answers)
        program.feed(answer);
    IButtonModel &model = *program.overmind()->iButtonModel();
    if (model.rowCount() > IButtonModel::maxKeys())
        abort();
    const int named =
        answers.isEmpty() ? -1 : qFromLittleEndian<quint16>(answers.last().constData() + 1);
    const IButtonSettings *shown = nullptr;
    int previous = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        const IButtonSettings *key = model.keyAt(quint8(row));
        // Ascending, unique numbers within the device's slots; identifiers within the field.
        if (key->id() <= previous || key->id() >= IButtonModel::maxKeys() ||
            key->idHex().size() > 12)
            abort();
        previous = key->id();
        if (key->id() == named)
            shown = key;
        // Showing a key never changes it.
        const s_ExtMemDataIButton before = key->record();
        for (int column = 0; column < model.columnCount(); ++column)
            (void)model.index(row, column).data();
        const s_ExtMemDataIButton after = key->record();
        if (std::memcmp(&before, &after, sizeof before) != 0)
            abort();
    }
    if (shown)
        acceptUntouched(model, *shown);
    program.settle();
    return 0;
}
