#pragma once

#include <QModelIndexList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class SessionQuestion;
class UserModel;
class UserSettings;
class UserSortModel;

// The users page: lists the device's users and lets an entitled user add, edit and
// delete them; every change goes to the device at once.
class UsersWidget : public QWidget
{
    Q_OBJECT
public:
    explicit UsersWidget(QWidget *parent = nullptr);

    void setModel(UserModel *model);
    UserModel *model() const;
    // Tells and answers true when no number is left for a new user.
    static bool refuseWithoutFreeNumber(const UserModel *model, QObject *asker);

signals:
    // The connected user's account was deleted: the connection has to end.
    void forceDisconnect();

public slots:
    void deleteSelected();
    void setEnableAdd();
    void connected();
    void disconnected();
    void openUserAddDialog();
    void onLockSettingsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A user chosen: his number, and the user the list held under it. A record arriving for him
    // changes the same user; a user reported under the number after he left is another one.
    struct ChosenUser
    {
        quint8 id = 0;
        QPointer<UserSettings> user;
    };
    // Users about to be deleted, as the list holds them at one moment.
    struct Deletion
    {
        QModelIndexList rows;
        QStringList names;
        int admins = 0;
        bool connected = false; // the user of the last login is among them
    };

    // The logged-in user may change users; viewing a file never does.
    bool mayEdit() const;
    void addUser();
    void updateDeleteButton();
    void moveToNextRow();
    void refreshPartitions();
    QString deleteQuestion(const QStringList &names) const;
    QList<ChosenUser> chosenUsers(bool *firstUserChosen) const;
    Deletion deletionOf(const QList<ChosenUser> &chosen, const QString &lastLogin) const;
    // Tells and answers true when the deletion would take every administrator.
    bool leavesNoAdmin(const Deletion &deletion) const;
    bool confirmConnected(SessionQuestion &question, const QString &lastLogin);

    QPointer<UserModel> m_model;
    UserSortModel *m_proxy;
    QLabel *lblMessage;
    QPushButton *pbAddUser;
    QPushButton *pbDeleteSelected;
    QTableView *tvUsers;
};
