#pragma once

#include "app/BaseSettingsWidget.h"
#include "radio/OutputRecords.h"

#include <QPointer>

class ContentAwareLineEdit;
class LocalOut;
class OutputSettingsWidget;
class QPushButton;

// Window of one of the communicator's wired outputs: its name and mode block, written to
// the device as one settings block.
class OutSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit OutSettingsWidget(quint16 id, QWidget *parent = nullptr);

    void setOutputData(const s_ExtMemDataOutput &data);
    void setTactic(const s_EventsOutMode &tactic);
    // A tactic answer for this output, shown only when the window asked for it.
    void takeTacticAnswer(const s_EventsOutMode &tactic);
    // The output a viewed file keeps: Save stores the block into the file through it.
    void setStoredOutput(LocalOut *output);
    void fillForm();
    quint16 id() const { return m_id; }
    OutputSettingsWidget *editor() const { return m_editor; }
    bool hasChanges() override;

public slots:
    // False when the name does not fit: nothing is written then.
    bool save();
    bool setName(const QString &name);
    // Puts the output into the standard mode on the device, and nothing else.
    void writeStandardMode();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    void buildForm();
    void onSaveClicked();
    bool writeRecord();
    static bool nameFits(const QString &name);
    QString shownName();
    bool canStore() const;
    void enableEditing();

    quint16 m_id;
    s_ExtMemDataOutput m_output;
    QPointer<LocalOut> m_storedOutput;
    ContentAwareLineEdit *m_name;
    OutputSettingsWidget *m_editor;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
