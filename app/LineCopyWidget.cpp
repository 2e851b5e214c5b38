/*
 * Shows one read-only line of text with a caption, a flat button that copies that text to the
 * clipboard, and an Ok button that closes the window. Callers set the caption and text with
 * setTitle and setText after construction, and the widget deletes itself once closed.
 */
#include "app/LineCopyWidget.h"

#include "app/EscapeCloses.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

LineCopyWidget::LineCopyWidget(QWidget *parent) : QWidget(parent)
{
    // Once Ok or Escape closes the widget it is destroyed, so callers must not keep a pointer to
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    retranslateUi();
    // Must follow setupUi: the on_pbCopy_clicked and on_pbOk_clicked slots are found by the object
    // names set there, so renaming a button unhooks its slot.
    QMetaObject::connectSlotsByName(this);
    EscapeCloses::install(this);
}

void LineCopyWidget::setupUi()
{
    setObjectName(QStringLiteral("LineCopyWidget"));
    resize(300, 100);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    horizontalLayout->addWidget(lblTitle);
    leText = new QLineEdit(this);
    leText->setObjectName(QStringLiteral("leText"));
    leText->setReadOnly(true);
    horizontalLayout->addWidget(leText);
    pbCopy = new QPushButton(this);
    pbCopy->setObjectName(QStringLiteral("pbCopy"));
    pbCopy->setFlat(true);
    pbCopy->setIcon(QIcon(QStringLiteral(":/images/copy.png")));
    horizontalLayout->addWidget(pbCopy);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Expanding), 1,
                        1);
    gridLayout->addItem(new QSpacerItem(198, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2,
                        0);
    pbOk = new QPushButton(this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    gridLayout->addWidget(pbOk, 2, 1);
    QWidget::setTabOrder(leText, pbCopy);
    QWidget::setTabOrder(pbCopy, pbOk);
}

void LineCopyWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    lblTitle->setText(tr("Text:"));
    // The copy button shows only its icon.
    pbCopy->setText(QString());
    pbOk->setText(tr("Ok"));
}

void LineCopyWidget::setTitle(const QString &title)
{
    lblTitle->setText(title);
}

void LineCopyWidget::setText(const QString &text)
{
    leText->setText(text);
}

void LineCopyWidget::on_pbCopy_clicked()
{
    // Copies the whole line, not just any selected part.
    QApplication::clipboard()->setText(leText->text());
}

void LineCopyWidget::on_pbOk_clicked()
{
    close();
}
