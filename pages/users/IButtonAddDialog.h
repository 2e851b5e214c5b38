#pragma once

#include "pages/radio/ShownRecord.h"
#include "pages/users/IButtonSetts.h"

#include <QPointer>
#include <QWidget>

class RecordBinding;
class IButtonModel;
class IButtonSettings;
class OwnerList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window in which a key is added by hand or changed: identifier, owner, access law and
// partitions. It hands the settings over; storing them is the opener's work.
class IButtonAddDialog : public QWidget
{
    Q_OBJECT
public:
    enum Mode
    {
        AddMode = 0,
        EditMode = 1
    };

    IButtonAddDialog(int mode, IButtonModel *model, uchar index, QWidget *parent = nullptr);
    ~IButtonAddDialog() override;

    void setSettings(const IButtonSetts &setts);
    // Editing a key: its block as Ok would write it over the block the controls show.
    QByteArray composedRecord() const;
    // Editing a key: the controls bound to its block; null when adding one.
    RecordBinding *binding() const { return m_binding; }

signals:
    void settsChanged(const IButtonSetts &setts);

public slots:
    void checkAndAccept();
    void acceptSettings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    void onIdTextChanged(const QString &text);
    bool isChosenOwnerGone();
    void refuse(const QString &text);
    IButtonSetts composedSettings() const;
    void showSettings(const IButtonSetts &setts);
    void showLaw(quint16 law);
    IButtonSettings *editedKey() const;
    void onKeyUpdated(quint8 id);
    void closeForDeletedKey();
    // The key's block as the device holds it now with only what the user changed taken from
    // the controls: a law the list lacks, an owner it does not offer and partition bits past
    // the list stay as stored.
    IButtonSetts keptWhereUntouched() const;
    QByteArray composeOver(const QByteArray &base) const;

    uchar m_index;
    bool m_editing = false;
    RecordBinding *m_binding = nullptr;
    QPointer<IButtonModel> m_model;
    QLabel *label;
    QLineEdit *leKeyID;
    QLabel *lblUser;
    QComboBox *cbUsers;
    OwnerList *m_owners = nullptr;
    QLabel *lblAccess;
    QComboBox *cbAccess;
    QLabel *lblPartitions;
    QComboBox *cbPartitions;
    QPushButton *pbOk;
    QPushButton *pbClose;
};
