/*
 * Builds and runs a modal about box: setupUi makes the labels and layout, retranslateUi fills
 * their texts, and the constructor adds the version, build and compile date. event() takes every
 * key press: Escape, Return and Enter close the box, and any other key goes to onKeyPress.
 * onKeyPress appends the key to a buffer kept for the whole run and compares its last eight
 * characters with two fixed sequences. A match turns Overmind's debug mode on or off and emits
 * showDebugTab or hideDebugTab.
 */
#include "app/AboutDialog.h"

#include "app/Overmind.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpacerItem>

namespace {
// Shared by every about box of the run: a sequence may start in one and end in the next.
QString &keyBuffer()
{
    // A function-local static, so the buffer outlives each dialog and is created on first use.
    static QString buffer;
    return buffer;
}
const char *const BuildNumber = "5265";
const char *const Revision = "";
} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent)
{
    // Must run first: the lines below write into labels that setupUi creates.
    setupUi();
    // Only a title and a close button, with no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    m_version->setText(QStringLiteral("1.3"));
    m_build->setText(buildText());
    m_date->setText(buildDateText(__DATE__));
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
}

void AboutDialog::setupUi()
{
    setObjectName(QStringLiteral("AboutDialog"));
    resize(521, 314);
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_3"));
    logo->setPixmap(QPixmap(QStringLiteral(":/images/logo.png")));
    // The logo spans rows 0 to 4 of column 0, and the spacers in rows 0 and 4 centre the title and
    // version lines beside it.
    grid->addWidget(logo, 0, 0, 5, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);

    QFont titleFont(QStringLiteral("Arial"), 16);
    titleFont.setBold(true);
    const QFont textFont(QStringLiteral("Arial"), 12);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("label_2"));
    m_title->setFont(titleFont);
    grid->addWidget(m_title, 1, 1, 1, 3);
    m_versionCaption = new QLabel(this);
    m_versionCaption->setObjectName(QStringLiteral("label_4"));
    m_versionCaption->setFont(textFont);
    grid->addWidget(m_versionCaption, 2, 1);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setFont(textFont);
    grid->addWidget(m_version, 2, 2, 1, 2);
    m_build = new QLabel(this);
    m_build->setObjectName(QStringLiteral("lblBuild"));
    grid->addWidget(m_build, 3, 1);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("lblDate"));
    grid->addWidget(m_date, 3, 2, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 5, 0, 1, 4);
    m_contacts = new QLabel(this);
    m_contacts->setObjectName(QStringLiteral("label"));
    m_contacts->setAlignment(Qt::AlignCenter);
    m_contacts->setTextFormat(Qt::RichText);
    m_contacts->setOpenExternalLinks(true);
    grid->addWidget(m_contacts, 6, 0, 1, 4);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton"));
    grid->addWidget(m_close, 8, 3);
    // Called last, as it sets texts on the labels and button made above.
    retranslateUi();
}

void AboutDialog::retranslateUi()
{
    setWindowTitle(tr("About"));
    // Set outside tr(), so the title stays the same in every language.
    m_title->setText(QStringLiteral("Конфигуратор Korvel GSM Р"));
    m_versionCaption->setText(tr("Version:"));
    m_contacts->setText(tr("<p>Ardanet, 2019-2026<br>Phone: +7 000 000-00-00<br>"
                           "<a href=\"https://ardanet.example\">ardanet.example</a> &middot; "
                           "<a href=\"mailto:support@ardanet.example\">support@ardanet.example</a>"
                           "</p>"));
    m_close->setText(tr("Close"));
}

QString AboutDialog::buildText()
{
    QString text =
        QStringLiteral("%1 (%2)").arg(QLatin1String(BuildNumber), QLatin1String(Revision));
    // With an empty revision the format ends in "()", and those two characters are cut.
    if (text.endsWith(QLatin1String("()")))
        text.chop(2);
    return text;
}

QString AboutDialog::buildDateText(const char *compilerDate)
{
    // __DATE__ pads a day below ten with a blank, which leaves two blanks between the month and
    // the day; one is removed so the "d" format can parse the day.
    const QString date =
        QString::fromLatin1(compilerDate).replace(QLatin1String("  "), QLatin1String(" "));
    // Qt's text date form, with the day and month names of the program's locale.
    return QLocale().toString(QLocale(QLocale::English).toDate(date, QStringLiteral("MMM d yyyy")),
                              QStringLiteral("ddd MMM d yyyy"));
}

bool AboutDialog::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The keys are read for the service sequences, yet the box closes like any other.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            close();
            return true;
        }
        // Other keys never reach QDialog, so they trigger none of its own key handling.
        onKeyPress(key);
        return true;
    }
    // Key releases and shortcut overrides also stop here instead of reaching QDialog::event.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride)
        return true;
    return QDialog::event(event);
}

void AboutDialog::onKeyPress(int key)
{
    QString &buffer = keyBuffer();
    // Once the buffer is past 100 characters it keeps only its last 30, which still holds any
    // sequence under way. A buffer of 101 characters becomes 30, then 31 with the new key.
    if (buffer.size() > 100)
        buffer = buffer.right(30);
    // For the digit keys, Qt's key code equals the digit's character code, so typed digits land in
    // the buffer as digits.
    buffer.append(QChar(ushort(key)));
    Overmind *overmind = Overmind::instance();
    if (buffer.right(8) == QLatin1String("71946283")) {
        if (overmind)
            overmind->setDebugMode(true);
        emit showDebugTab();
    } else if (buffer.right(8).toLower() == QLatin1String("05179362")) {
        if (overmind)
            overmind->setDebugMode(false);
        emit hideDebugTab();
    }
}
