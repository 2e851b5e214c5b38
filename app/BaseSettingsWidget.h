#pragma once

#include "app/RecordBinding.h"

#include <QPointer>
#include <QWidget>

#include <functional>
class QLabel;

// Base of every page that edits a settings object: one protocol towards the main
// window (changes, save, refill, locked) and the context help under the mouse.
class BaseSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseSettingsWidget(QWidget *parent = nullptr);

    virtual bool hasChanges();
    virtual void updateWidget();
    virtual bool isLocked();
    // What keeps a locked page's edit from being saved, in the words of the warning shown on
    // leaving it; empty for the general one.
    virtual QString lockedReason();

    void setFocusWidget(QWidget *widget);

    // Shows a hint in its label and the line above it; without a hint both go, so an empty
    // hint frame leaves no blank strip under the page.
    static void showHint(QLabel *label, QWidget *line, const QString &hint);

    // The bytes of the record the page edits as it holds them; empty for a page over none.
    virtual QByteArray recordBytes() const;
    // What a save would put into the record for the controls as they stand now.
    QByteArray composedRecord();
    // The binding of the page's controls to its record.
    RecordBinding &recordBinding() { return *m_binding; }

    // Whether the user may edit a page: in viewing mode only a page whose edits the file
    // keeps, since an edit shown as taken and never stored would be lost.
    static bool mayEdit(bool keptInViewedFile);
    // Whether a page may save its section of the configuration: in viewing mode only into a file
    // that holds the section, as a store adds no section the file lacks.
    static bool mayStore(const QString &section);
    // True, the user told why, while the settings are locked: a save writes nothing then.
    static bool refusedWhileLocked();

public slots:
    // A slot so Save buttons connect to it and it can be invoked by name.
    virtual void saveSettings();

signals:
    void settingHint(QString hint);

protected:
    // Pages over one record are bound to it (RecordBinding): they give the record's bytes
    // (above), take bytes back, and copy their controls into the record without storing it.
    virtual void setRecordBytes(const QByteArray &bytes);
    virtual void applyControls();
    // After the controls show the record.
    void rememberShownRecord();
    // The record as the device holds it, also while the controls show another.
    QByteArray heldRecord() const;
    // A newer record arrived while the page shows one: `showControls` (which ends in
    // rememberShownRecord) shows it with every field the user changed kept as the user set it.
    void showFollowingUser(const std::function<void()> &showControls);
    // What the controls compose now differs from what they composed when the record was shown.
    bool controlsChanged();
    // A settings page's save: puts the controls into the record, keeping every bit the user did
    // not change, and saves it with `store`. Only a save that worked makes the page saved; a
    // failed one puts the record back, so the page stays changed and no later save writes the
    // edit unasked. While a partition is armed the settings are locked: the user is told so,
    // nothing is written and the page keeps its edit, whichever road (a button, a question on
    // leaving) saves.
    bool applyUserChanges(const std::function<bool()> &store);
    // The same for a window over a record the settings lock does not hold (a device's, whose
    // partition the link asks, or one its owner writes).
    bool applyRecordChanges(const std::function<bool()> &store);

    // Asks whether the page's settings go back to the device's defaults. On Yes the user's
    // edits go too: the page shows what the device holds until its defaults arrive.
    bool confirmReset();

    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void trackMouseAboveHintLabels();
    // The device refused the save of `saved`, made over `before`.
    void putBackRefused(const QByteArray &before, const QByteArray &saved);
    void showControls(const QByteArray &record);
    QByteArray composeOver(const QByteArray &base);

    QPointer<QWidget> m_focusWidget;
    RecordBinding *m_binding = nullptr;
    // How the page shows its record while the binding follows a newer one.
    std::function<void()> m_showControls;
    QByteArray m_heldWhileShowing;
};
