#pragma once

#include "app/BaseSettingsWidget.h"
#include "link/Records.h"
#include "link/SettingsBlocks.h"

#include <QModelIndex>
#include <QPointer>

class OutputGroupsSettings;
class Protocol;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class QTableWidget;
class QTableWidgetItem;

// The page of the 16 output groups: number, state and an editable name per row.
class OutputGroupsSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit OutputGroupsSettingsWidget(QWidget *parent = nullptr);

    void setSettings(OutputGroupsSettings *settings);
    OutputGroupsSettings *settings() const;

    bool hasChanges() override;
    void updateWidget() override;
    QTableWidget *table() const { return m_table; }

public slots:
    void saveSettings() override;
    void disconnected();
    void onCellDoubleClicked(int row, int column);
    void onItemSelectionChanged();
    void onTextChanged(const QString &text);
    void onSettingsUpdated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    void onReady();
    void onGroupRecord(int group, const s_ExtMemDataOutGroup &record);
    void onGroupStatus(int group, const s_OutGroups &status);
    void showError(const QString &text);
    void showSaved();
    // Names open for renaming in a device session; a viewed file only shows them.
    void setNamesOpenable(bool openable);
    void showStatesUnknown();
    void closeEditor(bool take);
    QLineEdit *editorAt(int row) const;
    void showName(int row, const QString &name);
    // The name as the page shows it: in the open editor, otherwise in its cell.
    QString nameShown(int row) const;

    QPointer<OutputGroupsSettings> m_settings;
    QPointer<Protocol> m_protocol; // the link the device handlers are attached to
    QRegularExpressionValidator *m_validator;
    QTableWidget *m_table;
    QLabel *m_currentTitle;
    QLineEdit *m_name;
    QPushButton *m_confirm;
    QLabel *m_status;
    QPushButton *m_save;
    QPushButton *m_reset;
    QTableWidgetItem *m_currentItem = nullptr;
    QPointer<QLineEdit> m_editor;
    QModelIndex m_editorIndex;
    // The name when the editor opened, and whether it was a rename of the user's then.
    QString m_openedName;
    bool m_openedUsers = false;
};
