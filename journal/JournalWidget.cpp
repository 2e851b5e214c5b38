/*
 * Shows a journal model in a tree view through a sort/filter proxy that is thrown away and rebuilt
 * whenever the filter text, the chosen column or the case option changes. Text edits are delayed
 * by a single-shot timer, so the rebuild happens only after typing pauses. The widget listens to
 * the journal's loading signals to run a progress bar, lock the main window's updates and fit the
 * source column when a read ends. Reads start from the read-all button through the Overmind
 * singleton's journal and protocol. The shown rows can be saved as padded, semicolon-separated
 * CSV, copied to the clipboard as tab-separated text, or double-clicked to open an event.
 */
#include "journal/JournalWidget.h"

#include "app/EditRights.h"
#include "app/FileChooser.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/SessionQuestion.h"
#include "journal/Journal.h"
#include "journal/ToolTipFilter.h"
#include "journal/TreeSortFilterProxyModel.h"
#include "link/Protocol.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QTreeView>

namespace {
// Each keystroke restarts the single-shot timer, so the proxy is rebuilt only once typing has
// paused for 200 ms.
constexpr int FilterDelayMs = 200;
// QSettings key for the last saved CSV path; it seeds the file chooser and is written only after a
// save succeeds.
const char *const LastPathKey = "lastJournalPath";
// Space padding per CSV column: a shorter field is filled to this width, a longer one is kept
// whole, and 0 leaves the event column unpadded.
const int CsvWidths[Journal::ColumnCount] = {6, 14, 11, 30, 0};
} // namespace

// Every child widget is parented to this widget, so Qt deletes them with it; only the proxy model
// and the clear-progress dialog have no parent and are deleted by the destructor.
JournalWidget::JournalWidget(QWidget *parent)
    : QWidget(parent), m_currentFilter(new QComboBox(this)), m_filter(new QLineEdit(this)),
      m_caseSensitivity(new QCheckBox(tr("Case sensitivity"), this)),
      m_readAll(new QPushButton(QIcon(QStringLiteral(":/images/open_configuration.png")),
                                tr("ReadlAll"), this)),
      m_saveToFile(
          new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save to file"), this)),
      m_clear(new QPushButton(QIcon(QStringLiteral(":/images/clear.png")), tr("Clear"), this)),
      m_progress(new QProgressBar(this)), m_view(new QTreeView(this))
{
    setObjectName(QStringLiteral("JournalWidget"));
    resize(1024, 640);
    m_currentFilter->setObjectName(QStringLiteral("cbCurrentFilter"));
    m_currentFilter->setMinimumHeight(30);
    m_filter->setObjectName(QStringLiteral("leFilter"));
    m_filter->setMinimumHeight(30);
    QAction *clearAction = m_filter->addAction(
        style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    clearAction->setText(tr("Clear filter"));
    clearAction->setObjectName(QStringLiteral("actionClearFilter"));
    m_caseSensitivity->setObjectName(QStringLiteral("cbCaseSensitivity"));
    m_caseSensitivity->setMinimumHeight(30);
    m_readAll->setObjectName(QStringLiteral("pbReadAll"));
    m_saveToFile->setObjectName(QStringLiteral("pbSaveToFile"));
    m_clear->setObjectName(QStringLiteral("pbClear"));
    EditRights::markChanging(m_clear);
    for (QPushButton *button : {m_readAll, m_saveToFile, m_clear})
        button->setMinimumSize(180, 30);
    m_progress->setObjectName(QStringLiteral("pbLoadingProgress"));
    m_progress->setValue(0);
    m_view->setObjectName(QStringLiteral("journalView"));
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setUniformRowHeights(true);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Keeps the style's left, right and bottom margins and sets only the top one to 6.
    grid->setContentsMargins(grid->contentsMargins().left(), 6, grid->contentsMargins().right(),
                             grid->contentsMargins().bottom());
    auto *label = new QLabel(tr("Filter:"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(m_currentFilter, 0, 0, 1, 2);
    grid->addWidget(label, 0, 2);
    grid->addWidget(m_filter, 0, 3);
    grid->addWidget(m_caseSensitivity, 0, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    grid->addWidget(m_readAll, 0, 6);
    grid->addWidget(m_saveToFile, 0, 7);
    grid->addWidget(m_clear, 0, 8);
    // Row 1 stays empty; the progress bar spans columns 0 to 4 under the filter controls, and the
    // view spans all nine columns.
    grid->addWidget(m_progress, 2, 0, 1, 5);
    grid->addWidget(m_view, 3, 0, 1, 9);
    setTabOrder(m_currentFilter, m_filter);
    setTabOrder(m_filter, m_caseSensitivity);
    setTabOrder(m_caseSensitivity, m_readAll);
    setTabOrder(m_readAll, m_saveToFile);
    setTabOrder(m_saveToFile, m_clear);
    setTabOrder(m_clear, m_view);

    QFont bold = m_view->header()->font();
    bold.setBold(true);
    m_view->header()->setFont(bold);
    m_view->viewport()->installEventFilter(new ToolTipFilter(m_view));
    // The progress bar stays hidden until loadingStarted shows it, and loadingFinished hides it
    // again.
    m_clear->hide();
    m_progress->hide();

    auto *copy = new QShortcut(QKeySequence(QStringLiteral("Ctrl+C")), m_view);
    // With the window context, Ctrl+C fires whenever the view's window is active, not only while
    // the view has focus.
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, this, &JournalWidget::copyShortcut);

    connect(m_readAll, &QPushButton::clicked, this, &JournalWidget::onReadAllJournal);
    connect(m_saveToFile, &QPushButton::clicked, this, &JournalWidget::saveToFile);
    connect(clearAction, &QAction::triggered, m_filter, &QLineEdit::clear);
    m_filterTimer.setSingleShot(true);
    // Text changes go through the timer, while the column choice and the case box below rebuild at
    // once.
    connect(m_filter, &QLineEdit::textChanged, this,
            [this] { m_filterTimer.start(FilterDelayMs); });
    connect(&m_filterTimer, &QTimer::timeout, this, &JournalWidget::onFilter);
    connect(m_currentFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &JournalWidget::onFilter);
    connect(m_caseSensitivity, &QCheckBox::toggled, this, &JournalWidget::onFilter);
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::connected, this, &JournalWidget::onConnected);
        // A read still running is aborted when the device drops; with no journal set, nothing
        // happens.
        connect(overmind, &Overmind::disconnected, this, [this] {
            if (m_journal)
                m_journal->abortReading(
                    tr("The device was disconnected; the journal read was not completed."));
        });
    }
    connect(m_view, &QTreeView::doubleClicked, this, &JournalWidget::onDoubleClicked);

    // An empty proxy gives the view a model before setJournal runs; read-all stays disabled until
    // onConnected, blockReading or loadingFinished enables it.
    m_proxy = new TreeSortFilterProxyModel(nullptr);
    m_view->setModel(m_proxy);
    m_readAll->setEnabled(false);
}

JournalWidget::~JournalWidget()
{
    // The view is detached first so it never holds a deleted model.
    m_view->setModel(nullptr);
    delete m_proxy;
    // The dialog has no parent, so nothing else deletes it; the clear timer is a child of this
    // widget.
    delete m_clearProgress;
}

void JournalWidget::setJournal(Journal *journal)
{
    m_journal = journal;
    if (m_proxy)
        m_proxy->setSourceModel(journal);
    if (journal) {
        // UniqueConnection lets the same journal be set again without each slot running twice per
        // signal.
        connect(journal, &Journal::loadingFinished, this, &JournalWidget::loadingFinished,
                Qt::UniqueConnection);
        connect(journal, &Journal::loadingStarted, this, &JournalWidget::loadingStarted,
                Qt::UniqueConnection);
        connect(journal, &Journal::loadingProgress, this, &JournalWidget::loadingProgress,
                Qt::UniqueConnection);
        connect(journal, &Journal::loadingFailed, this, &JournalWidget::onLoadingFailed,
                Qt::UniqueConnection);
    }
    // Clearing and refilling the combo would emit currentIndexChanged for each change and rebuild
    // the proxy each time; the blocker silences those, and a single onFilter runs at the end.
    const QSignalBlocker blocker(m_currentFilter);
    m_currentFilter->clear();
    // "All" sits at index 0 and shifts every column by one; onFilter subtracts 1, so "All" gives
    // key column -1, the Qt convention for matching any column.
    m_currentFilter->addItem(tr("All"));
    if (journal)
        for (int column = 0; column < journal->columnCount(); ++column)
            m_currentFilter->addItem(
                journal->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    m_currentFilter->setCurrentIndex(0);
    onFilter();
}

// Room for a number, a date, a time and a source name: a new filter model resets the widths.
void JournalWidget::sizeColumns()
{
    const QFontMetrics metrics(m_view->font());
    const QString samples[] = {QStringLiteral("0000000"), QStringLiteral("00.00.00000"),
                               QStringLiteral("00:00:000"),
                               QStringLiteral("Удаленный веб интерфейс")};
    // Each width is the sample's text width plus 24 px; a sample measuring 80 px gives a 104 px
    // column. Column 4 is not sized here.
    for (int column = 0; column < 4; ++column)
        m_view->header()->resizeSection(column, metrics.horizontalAdvance(samples[column]) + 24);
    // A child row's number sits one indentation further right than its parent's.
    m_view->header()->resizeSection(0, m_view->header()->sectionSize(0) + m_view->indentation());
}

// The source column fits its widest text over every shown row. A journal has thousands of
// rows but a few sources: each text is measured once, where the view measured a thousand
// rows at the end of every read.
void JournalWidget::fitSourceColumn()
{
    constexpr int SourceColumn = 3;
    // Starts from the header's own hint, so the column is never narrower than its title.
    int widest = m_view->header()->sectionSizeHint(SourceColumn);
    QSet<QString> measured;
    // An explicit stack of parents walks the tree without recursion; only the children of expanded
    // rows are visited, because collapsed rows' children are not shown.
    QList<QModelIndex> parents{QModelIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeLast();
        // With no model there are no rows, and the loop ends with the header width.
        const int rows = m_view->model() ? m_view->model()->rowCount(parent) : 0;
        for (int row = 0; row < rows; ++row) {
            const QModelIndex cell = m_view->model()->index(row, SourceColumn, parent);
            const QModelIndex first = cell.siblingAtColumn(0);
            if (m_view->isExpanded(first))
                parents.append(first);
            const QString text = cell.data().toString();
            if (measured.contains(text))
                continue;
            measured.insert(text);
            widest = qMax(widest, m_view->sizeHintForIndex(cell).width());
        }
    }
    m_view->header()->resizeSection(SourceColumn, widest);
}

Journal *JournalWidget::journal() const
{
    return m_journal;
}

void JournalWidget::blockReading(bool blocked)
{
    // Only the read-all button is affected; a read already running goes on.
    m_readAll->setEnabled(!blocked);
}

void JournalWidget::clearList()
{
    if (!m_journal)
        return;
    // Any read in progress is aborted before the rows are cleared.
    m_journal->abortReading(tr("The device was disconnected; the journal read was not completed."));
    m_journal->clearList();
}

void JournalWidget::onBlockInterface()
{
    Overmind *overmind = Overmind::instance();
    // Reading is allowed when there is no Overmind or it is not updating.
    m_readAll->setEnabled(!overmind || !overmind->isUpdating());
}

void JournalWidget::onReadAllJournal()
{
    Overmind *overmind = Overmind::instance();
    // The Overmind's journal takes precedence; m_journal is used only when there is no Overmind
    // instance, so an Overmind with no journal means no read.
    Journal *journal = overmind ? overmind->journal() : m_journal.data();
    if (!journal)
        return;
    journal->readAllJournal();
    // The journal is told first, then the protocol, if any, is asked for the journal tail.
    if (overmind && overmind->protocol())
        overmind->protocol()->readJournalTail();
}

void JournalWidget::loadingStarted()
{
    // Disabling the button prevents a second read from starting; the main window's update block
    // set below stays on until loadingFinished lifts it.
    m_readAll->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->mainWindow())
        overmind->mainWindow()->setUpdateBlocked(true);
}

void JournalWidget::loadingProgress(int percent)
{
    // Out-of-range values are clamped: 130 shows 100, and -5 shows 0.
    m_progress->setValue(qBound(0, percent, 100));
}

void JournalWidget::loadingFinished()
{
    m_readAll->setEnabled(true);
    m_progress->hide();
    // Runs after the read so the widest source text among the shown rows is known.
    fitSourceColumn();
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->mainWindow())
        overmind->mainWindow()->setUpdateBlocked(false);
}

void JournalWidget::onLoadingFailed(const QString &message)
{
    MessageBoxU::warning(message, tr("Journal"));
}

void JournalWidget::onConnected()
{
    Overmind *overmind = Overmind::instance();
    // Enabled only when an Overmind exists and is not in viewing mode.
    m_readAll->setEnabled(overmind && !overmind->isViewingMode());
}

void JournalWidget::onFilter()
{
    // Stopping the timer prevents a pending text change from rebuilding the proxy a second time.
    m_filterTimer.stop();
    auto *proxy = new TreeSortFilterProxyModel(nullptr);
    proxy->setSourceModel(m_journal);
    const QString pattern = m_filter->text();
    if (!pattern.isEmpty()) {
        // Escaping makes the text match literally: "a.b" matches only "a.b", not "axb".
        QRegularExpression expression(QRegularExpression::escape(pattern));
        if (!m_caseSensitivity->isChecked())
            expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
        proxy->setFilterKeyColumn(m_currentFilter->currentIndex() - 1);
        proxy->setFilterRegularExpression(expression);
    }
    // The new model is set before the old one is deleted, so the view never points at freed
    // memory.
    m_view->setModel(proxy);
    // The view no longer shows the previous filter model; nothing else holds it.
    delete m_proxy;
    m_proxy = proxy;
    // A new proxy resets the header widths, so they are set again each time.
    sizeColumns();
}

// Quotes inside a field are doubled, each field is padded to its CSV width, and missing fields
// become empty strings. For example, "7" in column 0 becomes "7" plus five spaces, and a"b becomes
// a""b. Every line ends with CRLF.
QString JournalWidget::csvLine(const QStringList &fields)
{
    QStringList padded;
    for (int column = 0; column < Journal::ColumnCount; ++column) {
        QString field = fields.value(column);
        field.replace(QLatin1Char('"'), QLatin1String("\"\""));
        padded.append(field.leftJustified(CsvWidths[column], QLatin1Char(' ')));
    }
    return tr("\"%1\";\"%2\";\"%3\";\"%4\";\"%5\"\r\n")
        .arg(padded[0], padded[1], padded[2], padded[3], padded[4]);
}

QString JournalWidget::csvText() const
{
    QString text = csvLine({tr(" #"), tr(" Date"), tr(" Time"), tr(" Source"), tr(" Event")});
    if (!m_proxy)
        return text;
    // Only top-level rows are exported, in the proxy's current filter and sort order; child rows
    // are not visited.
    const int rows = m_proxy->rowCount();
    QStringList fields;
    for (int row = 0; row < rows; ++row) {
        fields.clear();
        for (int column = 0; column < Journal::ColumnCount; ++column)
            fields.append(m_proxy->index(row, column).data().toString());
        text += csvLine(fields);
    }
    return text;
}

void JournalWidget::saveToFile()
{
    QSettings settings;
    const QString last = settings.value(QLatin1String(LastPathKey)).toString();
    QString name = FileChooser::saveFileName(this, tr("Save journal as"), last,
                                             QStringLiteral("*.csv"), QStringLiteral("csv"));
    if (name.isEmpty())
        return;
    // "log" becomes "log.csv", while "log.CSV" is kept as it is.
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name += QLatin1String(".csv");

    // UTF-8 with a byte-order mark: every name survives and spreadsheets detect the encoding.
    QSaveFile file(name);
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += csvText().toUtf8();
    // QSaveFile writes to a temporary file, and commit replaces the target only if every step
    // succeeds; on any failure, an existing file is left unchanged and the error is both logged
    // and shown.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        logError(this,
                 QStringLiteral("Journal export failed: %1: %2").arg(name, file.errorString()));
        MessageBoxU::critical(tr("The journal could not be saved to %1: %2")
                                  .arg(QDir::toNativeSeparators(name), file.errorString()),
                              tr("Error"));
        return;
    }
    // The absolute path is stored so the next chooser opens in the same place.
    settings.setValue(QLatin1String(LastPathKey), QFileInfo(name).absoluteFilePath());
}

void JournalWidget::copyShortcut()
{
    QString text = QStringLiteral(" №\tДата\t    Время\t\tТип события\t\t\t \tСобытие\n");
    const QModelIndexList cells =
        m_view->selectionModel() ? m_view->selectionModel()->selectedIndexes() : QModelIndexList();
    // A newline starts whenever the row number changes, and every cell is followed by a tab. Two
    // selected rows of two cells each give "a\tb\t\nc\td\t".
    int previousRow = -1;
    bool first = true;
    for (const QModelIndex &cell : cells) {
        if (!first && cell.row() != previousRow)
            text += QLatin1Char('\n');
        first = false;
        previousRow = cell.row();
        text += cell.data().toString() + QLatin1Char('\t');
    }
    QApplication::clipboard()->setText(text);
}

void JournalWidget::onDoubleClicked(const QModelIndex &index)
{
    // The view's indexes belong to the proxy, so they must be mapped to the journal before it can
    // use them.
    if (!m_journal || !m_proxy)
        return;
    // The mapped index keeps its parent, so a report opens its own text.
    m_journal->showEventInfo(m_proxy->mapToSource(index));
}

void JournalWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Puts focus in the filter, so typing filters straight away.
    m_filter->setFocus();
}

void JournalWidget::clearJournal()
{
    if (!m_journal)
        return;
    // Nothing is sent unless the user confirms with OK.
    if (SessionQuestion(this).ask(tr("Cleaning takes about 30 seconds, possible loss of events! "
                                     "Are you sure you want to clear the journal?"),
                                  tr("Jornal clearing"), QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Ok) != QMessageBox::Ok)
        return;
    m_journal->clear();
    delete m_clearProgress;
    // The dialog only shows time passing: 100 steps at 300 ms each take 30 seconds, matching the
    // warning. It is not driven by the device.
    m_clearProgress = new QProgressDialog(tr("Clear journal process."), QString(), 0, 100);
    m_clearProgress->setFixedSize(300, 100);
    m_clearProgress->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_clearProgress->setCancelButton(nullptr);
    m_clearTimer = new QTimer(this);
    QProgressDialog *progress = m_clearProgress;
    // The dialog is the connection's context, so the lambda stops firing if the dialog is deleted.
    connect(m_clearTimer, &QTimer::timeout, progress, [this, progress] {
        progress->setValue(progress->value() + 1);
        // At 100 the timer is stopped and released, and the dialog closes but stays allocated
        // until the next clear or the destructor.
        if (progress->value() >= 100) {
            m_clearTimer->stop();
            m_clearTimer->deleteLater();
            m_clearTimer = nullptr;
            progress->close();
        }
    });
    m_clearProgress->setValue(0);
    m_clearTimer->start(300);
    // Modal without a loop of its own: the window goes on turning while the device clears.
    m_clearProgress->setWindowModality(Qt::ApplicationModal);
    m_clearProgress->show();
}

// The error argument is ignored; the button gets its label back and is enabled only outside
// viewing mode.
void JournalWidget::clearJournalAck(e_m_err)
{
    Overmind *overmind = Overmind::instance();
    m_clear->setText(tr("Clear"));
    m_clear->setEnabled(overmind && !overmind->isViewingMode());
}
