/*
 * Fills a combo box with the users of the Overmind instance's user model and keeps it in step:
 * follow builds the list and connects the model's insertions, removals, resets and data changes to
 * relist. relist rebuilds only when the users or their names differ from the items, keeps the
 * current choice and keeps a chosen owner who is no longer listed. An OpenListHighlight attached
 * to the combo box keeps the open list's highlight through each rebuild and through showOwner.
 */
#include "pages/users/OwnerList.h"

#include "app/OpenListHighlight.h"
#include "app/Overmind.h"
#include "pages/users/UserModel.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {
// Null when there is no Overmind instance; every caller then lists nothing.
UserModel *userModel()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->userModel() : nullptr;
}
} // namespace

OwnerList::OwnerList(QComboBox *combo, int key)
    : QObject(combo), m_combo(combo), m_key(key),
      m_highlight(OpenListHighlight::of(combo, Qt::UserRole))
{
}

OwnerList *OwnerList::follow(QComboBox *combo, int key)
{
    auto *list = new OwnerList(combo, key);
    list->relist();
    if (UserModel *users = userModel()) {
        // Every change to the user table leads to relist, which returns at once when the items
        // already match.
        for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(users, changed, list, &OwnerList::relist);
        connect(users, &QAbstractItemModel::modelReset, list, &OwnerList::relist);
        connect(users, &QAbstractItemModel::dataChanged, list, &OwnerList::relist);
    }
    return list;
}

QString OwnerList::goneText()
{
    return tr("The chosen user has been deleted. Choose another user.");
}

// The users as the table holds them now, the choice kept.
void OwnerList::relist()
{
    UserModel *users = userModel();
    if (!users || !m_combo)
        return;
    QComboBox *combo = m_combo;
    // The choice is kept by the user's number, so a renamed user stays chosen.
    const QVariant chosen = combo->currentData();
    QList<QPair<QString, QVariant>> owners;
    bool chosenListed = false;
    for (const UserSettings *user : users->users()) {
        owners.append({user->jsonKey(), int(user->id())});
        chosenListed = chosenListed || owners.last().second == chosen;
    }
    // A chosen owner no longer in the table keeps his item, at the end, under the text it showed.
    if (chosen.isValid() && !chosenListed)
        owners.append({combo->currentText(), chosen});
    // Items are compared by text and number in order; any difference, such as one user renamed,
    // rebuilds the whole list.
    bool same = owners.size() == combo->count();
    for (int row = 0; same && row < owners.size(); ++row)
        same = combo->itemText(row) == owners.at(row).first &&
               combo->itemData(row) == owners.at(row).second;
    if (same)
        return; // an open list stays as it is
    // Rebuilding is no choice of the user's, and an open list keeps the user he moved to.
    const QSignalBlocker blocker(combo);
    m_highlight->keepThrough([&] {
        combo->clear();
        for (const auto &owner : qAsConst(owners)) {
            combo->addItem(owner.first, owner.second);
            // Item n of the key numbered 3 is named "key3User" followed by n counting from 1; a
            // negative key leaves the items unnamed.
            if (m_key >= 0)
                combo->setItemData(combo->count() - 1,
                                   QStringLiteral("key%1User%2").arg(m_key).arg(combo->count()),
                                   Qt::AccessibleTextRole);
        }
        // The chosen number is found again in the rebuilt items; without a choice none is current.
        combo->setCurrentIndex(chosen.isValid() ? combo->findData(chosen) : -1);
    });
}

void OwnerList::showOwner(int owner)
{
    if (QComboBox *combo = m_combo)
        m_highlight->keepThrough([=] { combo->setCurrentIndex(combo->findData(owner)); });
}
