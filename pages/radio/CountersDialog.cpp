/*
 * Base of the counter dialogs. It keeps the numbered value boxes, the RecordBinding that ties them
 * to the readings, and the Ok and Cancel buttons, whose accept calls report. exec either runs the
 * dialog normally or, with the test hook active, takes the hook's answer in place of the user's.
 */
#include "pages/radio/CountersDialog.h"

#include "app/DecimalSpinBox.h"
#include "app/ModalAnswerer.h"
#include "radio/Sensor.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QVBoxLayout>

CountersDialog::CountersDialog(QWidget *parent) : QDialog(parent), m_layout(new QVBoxLayout(this))
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

QDoubleSpinBox *CountersDialog::box(int counter) const
{
    // box(1) is the first box added; 0, or any number past the last box, gives null.
    return counter >= 1 && counter <= m_boxes.size() ? m_boxes.at(counter - 1) : nullptr;
}

QDoubleSpinBox *CountersDialog::addValueBox(double maximum)
{
    auto *box = new DecimalSpinBox(this);
    box->setObjectName(QStringLiteral("sbValue%1").arg(m_boxes.size() + 1));
    box->setDecimals(3);
    box->setRange(0, maximum);
    m_boxes.append(box);
    return box;
}

void CountersDialog::bindReadings(const RecordFields &fields, const RecordBinding::Surface &surface,
                                  Sensor *device)
{
    m_binding = new RecordBinding(this, fields, surface);
    m_binding->showHeld();
    if (!device)
        return;
    // Both status and data updates of the device make the binding follow them.
    connect(device, &Sensor::statusUpdated, m_binding, &RecordBinding::follow);
    connect(device, &Sensor::dataUpdated, m_binding, &RecordBinding::follow);
}

void CountersDialog::addButtons(const QStringList &names)
{
    m_buttonNames = names;
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    m_layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, &CountersDialog::report);
}

int CountersDialog::exec()
{
    if (!ModalAnswerer::isActive())
        return QDialog::exec();
    ModalAnswerer::Request request;
    request.kind = QStringLiteral("dialog");
    request.title = windowTitle();
    request.buttons = m_buttonNames;
    // Accept and reject set the result to 1 and 0, so -1 marks a dialog not yet closed.
    setResult(-1);
    const int answer = ModalAnswerer::answer(request);
    // Closed while it was being answered: the link went down meanwhile, or the answer was a
    // click or a key on the window itself. That close stands.
    if (result() != -1)
        return result();
    if (answer == 1)
        accept();
    else
        reject();
    return result();
}
