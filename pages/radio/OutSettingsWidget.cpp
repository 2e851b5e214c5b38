#include "pages/radio/OutSettingsWidget.h"

#include "app/ContentAwareLineEdit.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "radio/LocalOut.h"
#include "radio/NameField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cstddef>
#include <cstring>

namespace {
const QRegularExpression &nameExpression()
{
    static const QRegularExpression expression(exactExpression(namePattern(NameFieldTextBytes)));
    return expression;
}

bool canEdit()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->canEdit();
}

bool isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}
} // namespace

OutSettingsWidget::OutSettingsWidget(quint16 id, QWidget *parent)
    : BaseSettingsWidget(parent), m_id(id)
{
    std::memset(&m_output, 0, sizeof(m_output));
    buildForm();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    m_editor->setVolumeVisible(false);
    m_editor->addTempMode();
    m_editor->addTempHumidityModes();
    m_editor->addTempHumidityCOModes();
    connect(m_editor, &OutputSettingsWidget::saveWidgetSettings, this,
            &OutSettingsWidget::writeStandardMode);
    ShownTextValidator::attach(m_name, new QRegularExpressionValidator(nameExpression(), m_name));
    m_name->setChecker(
        [this](const QString &text) { return Overmind::limitUtf8Length(text, m_name); });
    connect(m_save, &QPushButton::clicked, this, &OutSettingsWidget::onSaveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    setEnabled(false);
}

// Escape no control took, as a popup list takes its own, is Cancel.
void OutSettingsWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_cancel->click();
        event->accept();
        return;
    }
    BaseSettingsWidget::keyPressEvent(event);
}

void OutSettingsWidget::buildForm()
{
    setObjectName(QStringLiteral("OutSettingsWidget"));
    setWindowTitle(tr("Output settings"));
    resize(700, 700);
    auto *grid = new QGridLayout(this);
    auto *nameLabel = new QLabel(tr("Name:"), this);
    nameLabel->setObjectName(QStringLiteral("lblName"));
    m_name = new ContentAwareLineEdit(this);
    m_name->setObjectName(QStringLiteral("leName"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    m_editor = new OutputSettingsWidget(this);
    m_editor->setObjectName(QStringLiteral("settingsWidget"));
    grid->addWidget(m_editor, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save = new QPushButton(tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    EditRights::markChanging(m_save);
    m_save->setMinimumWidth(120);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    m_cancel->setMinimumWidth(120);
    // This window is no dialog: Return on a focused button presses it, as Space does.
    m_save->setAutoDefault(true);
    m_cancel->setAutoDefault(true);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
}

void OutSettingsWidget::setOutputData(const s_ExtMemDataOutput &data)
{
    m_output = data;
    showFollowingUser([this] { fillForm(); });
    // The form may show the user's mode; a preset needs the one the device holds.
    m_editor->setStoredMode(m_output.mode.Mode);
    setEnabled(true);
    enableEditing();
}

void OutSettingsWidget::setStoredOutput(LocalOut *output)
{
    m_storedOutput = output;
    enableEditing();
}

// Without a device only a file can keep an edit; where there is none to store into, the
// window shows the block without taking edits it would lose.
bool OutSettingsWidget::canStore() const
{
    return canEdit() && (!isViewingMode() || m_storedOutput);
}

void OutSettingsWidget::enableEditing()
{
    const bool editable = canStore();
    m_name->setEnabled(editable);
    m_editor->setEnabled(editable);
    m_save->setEnabled(editable);
}

void OutSettingsWidget::fillForm()
{
    m_name->setText(shownName());
    if (recordBinding().isFollowing()) {
        s_ExtMemDataOutput held = m_output;
        ShownRecord::copyInto(held, heldRecord());
        m_editor->followModeSettings(m_output.mode, held.mode);
    } else {
        m_editor->setModeSettings(m_output.mode);
    }
    m_editor->setOutputId(quint8(m_id & 0xFF));
    recordBinding().setFields(outputRecordFields());
    rememberShownRecord();
}

// A name too long for the record cannot be composed into it, so the binding cannot see it as
// the user's: while a newer record follows, such a name the user typed stays on screen, and
// Save refuses it as typed instead of writing the device's.
QString OutSettingsWidget::shownName()
{
    const QString stored = nameFieldText(m_output.name);
    RecordBinding &binding = recordBinding();
    if (!binding.isShowing() || !binding.isShown() || nameFits(m_name->text()))
        return stored;
    s_ExtMemDataOutput before = m_output;
    ShownRecord::copyInto(before, binding.shownRecord());
    return m_name->text() != nameFieldText(before.name) ? m_name->text() : stored;
}

bool OutSettingsWidget::hasChanges()
{
    return controlsChanged();
}

QByteArray OutSettingsWidget::recordBytes() const
{
    return ShownRecord::bytesOf(m_output);
}

void OutSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    ShownRecord::copyInto(m_output, bytes);
}

void OutSettingsWidget::applyControls()
{
    setName(m_name->text());
    m_output.mode = m_editor->modeSettings();
}

bool OutSettingsWidget::nameFits(const QString &name)
{
    return name.toUtf8().size() < NameFieldSize;
}

void OutSettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    m_editor->setTactic(tactic);
}

void OutSettingsWidget::takeTacticAnswer(const s_EventsOutMode &tactic)
{
    m_editor->takeTacticAnswer(m_id, tactic);
}

bool OutSettingsWidget::setName(const QString &name)
{
    if (!nameFits(name))
        return false;
    // The device pads a name with 0xFF; a viewed file keeps the name as text and pads it with
    // zeros when read, so padding of its own there would be a value nobody chose.
    fillNameField(m_output.name, name.toUtf8(), isViewingMode() ? 0x00 : 0xFF);
    m_output.nameCrc = crc32Stm(m_output.name, NameFieldSize);
    return true;
}

bool OutSettingsWidget::save()
{
    // A name cut to fit would be stored as something the user never typed; a stored name the
    // user left alone goes back as stored, whatever its length. The block held here is the
    // device's, whatever the window shows over it.
    if (m_name->text() != nameFieldText(m_output.name) && !nameFits(m_name->text())) {
        MessageBoxU::exec(this, QMessageBox::Warning,
                          tr("The output name is too long: at most %1 bytes in UTF-8 fit. "
                             "Nothing was written.")
                              .arg(NameFieldTextBytes),
                          tr("Warning"), QMessageBox::Ok);
        return false;
    }
    // Only what the user changed replaces the stored block; the padding after the name and
    // everything the editor does not show go back as stored.
    return applyRecordChanges([this] { return writeRecord(); });
}

// A preset is the device's answer for an output in the standard mode, so the device must
// hold that mode before it is asked. Only the mode goes onto the record the device holds:
// every other edit of the window stays on screen, written only by the user's Save.
void OutSettingsWidget::writeStandardMode()
{
    if (isViewingMode() || m_output.mode.Mode == OutModeStandardEvents)
        return;
    m_output.mode.Mode = OutModeStandardEvents;
    writeRecord();
}

bool OutSettingsWidget::writeRecord()
{
    m_output.compatibleVersion = 1;
    m_output.criticalVersion = 1;
    m_output.nameCrc = crc32Stm(m_output.name, NameFieldSize);
    m_output.crc32 = crc32Stm(&m_output, s_ExtMemDataOutput::crcOffset);
    if (isViewingMode()) {
        if (!m_storedOutput)
            return false;
        // The output keeps what it held when the file does not take the edit.
        const s_ExtMemDataOutput before = *m_storedOutput->outputData();
        m_storedOutput->setData(&m_output);
        if (m_storedOutput->store())
            return true;
        m_storedOutput->setData(&before);
        return false;
    }
    Overmind *overmind = Overmind::instance();
    Protocol *link = overmind ? overmind->protocol() : nullptr;
    if (!link)
        return true;
    // A refusal brings back the block the device holds, and the form shows it again.
    PendingWrites::Sender sender;
    sender.object = this;
    sender.name = nameFieldText(m_output.name);
    sender.onRefused = [link](const WriteRefusal &refusal) { link->readBackRefused(refusal); };
    const Protocol::SenderScope scope(link, sender);
    link->writeOutputData(m_id, m_output);
    return true;
}

void OutSettingsWidget::onSaveClicked()
{
    if (save())
        close();
}
