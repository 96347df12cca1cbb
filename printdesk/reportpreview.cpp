/*
 * Shows one laid-out page at a time in a scroll area, with toolbar navigation, zoom, print and PDF
 * export. The constructor lays out only page 1. After that page first paints, layOutMore adds
 * kPagesPerStep pages on each pass of the event loop until the layout is complete, and
 * updateControls keeps the page box and buttons in step with how many pages are ready. PageView
 * holds the window's ReportLayout by reference and paints through it at a scale derived from the
 * zoom. PDF export reads every row on the window's thread, then draws with a second ReportLayout
 * on a worker thread; page, count and the cancel flag are shared through an ExportRun that a
 * nested event loop polls.
 */
#include "printdesk/reportpreview.h"

#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#include <atomic>
#include <thread>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace printdesk {

namespace {
const QString kBoxTitle = QStringLiteral("Reporting");
// Pages added on each layOutMore pass; a larger step finishes sooner but holds the event loop
// longer on each pass.
constexpr int kPagesPerStep = 4;   // background paging between events

// The preview is a window of its own; the bus should say so, not "filler".
QAccessibleInterface *previewAccessible(const QString &className, QObject *object)
{
    // Only the preview window gets the Window role; returning null leaves every other class to the
    // other factories and the default handling.
    if (className == QLatin1String("printdesk::ReportPreview") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}
// The toolbar's icons, read from their files once per program run; they live
// as long as the application object.
class IconCache : public QObject {
public:
    using QObject::QObject;
    // Keyed by the StandardPixmap value taken as an int.
    QHash<int, QIcon> icons;
};

QIcon previewIcon(QStyle::StandardPixmap which)
{
    // A QPointer reads as null once the application object has deleted the cache, so a later call
    // builds a new one under the current instance.
    static QPointer<IconCache> cache;
    if (!cache)
        cache = new IconCache(QCoreApplication::instance());
    auto found = cache->icons.constFind(int(which));
    if (found != cache->icons.constEnd())
        return *found;
    // On a miss the current style is asked once and its icon is stored; later calls return the
    // stored icon.
    return cache->icons[int(which)] = QApplication::style()->standardIcon(which);
}

// A small report of every letter and digit, in the fonts and formats a report uses.
std::shared_ptr<ReportData> sampleReport()
{
    // Three rows, one each for capitals, small letters and digits with punctuation, each under its
    // own group header, so laying it out shapes every glyph a report is likely to use.
    auto data = std::make_shared<ReportData>();
    data->companyName = QStringLiteral("Company");
    data->title = QStringLiteral("Report");
    data->selection = QStringLiteral("Selection: All");
    data->printedDate = QStringLiteral("01/01/2000");
    data->columns = {ColumnDef{QStringLiteral("a"), QStringLiteral("Name"), CellFormat::Text, 2, Qt::AlignLeft},
                     ColumnDef{QStringLiteral("b"), QStringLiteral("Date"), CellFormat::Date, 1, Qt::AlignLeft},
                     ColumnDef{QStringLiteral("c"), QStringLiteral("Amount"), CellFormat::Money, 1, Qt::AlignRight}};
    data->groups = {GroupDef{QStringLiteral("g"), QStringLiteral("Group"), QString()}};
    for (const QString &text : {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                                QStringLiteral("0123456789 $,.:;()/-&'#%")}) {
        data->cells << QStringList{text, QStringLiteral("01/31/2000"), QStringLiteral("$1,234.50")};
        data->groupHeaders << QStringList{QStringLiteral("Group: ") + text};
    }
    return data;
}
} // namespace

// One PDF export on a worker thread: its own layout over rows already read.
struct ExportRun {
    // The worker writes page and count while the window's timer reads them, hence atomics. ok and
    // error are plain: the worker writes them before it sets finished, and they are read only
    // after the join.
    std::atomic<int> page{0}, count{0};
    std::atomic<bool> cancel{false}, finished{false};
    bool ok = false;
    QString error;
    std::thread worker;
    ~ExportRun()
    {
        // Setting cancel first makes the progress callback return false, so a worker that is still
        // running stops at its next page and the join does not wait for the whole file.
        cancel = true;
        if (worker.joinable())
            worker.join();
    }
};

// One page drawn at the preview's scale.
class PageView : public QWidget {
public:
    explicit PageView(ReportLayout &layout, QWidget *parent = nullptr)
        : QWidget(parent), layout_(layout)
    {
        setObjectName(QStringLiteral("PreviewPage"));
        setAutoFillBackground(false);
    }
    // No range check here; ReportPreview::showPage bounds the index before it calls this.
    void setPage(int page) { page_ = page; update(); }
    // Called once, when the page has painted for the first time.
    std::function<void()> afterFirstPaint;
    void setScale(double s)
    {
        scale_ = s;
        // Layout units times the scale give pixels: Letter portrait is 8.5 in = 6120 units, and at
        // 96 dpi and 100% the scale is 96/720 ≈ 0.133, giving 816 px.
        const QSizeF size = layout_.pageSize() * s;
        setFixedSize(size.toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // After this the painter works in layout units, the units paintPage expects.
        p.scale(scale_, scale_);
        layout_.paintPage(p, page_);
        if (afterFirstPaint) {
            // The callback is moved out and cleared before it runs, so it runs once even if it
            // causes another paint or sets a new one.
            const std::function<void()> then = std::move(afterFirstPaint);
            afterFirstPaint = nullptr;
            then();
        }
    }

private:
    ReportLayout &layout_;
    int page_ = 0;
    double scale_ = 0.1;
};

ReportPreview::ReportPreview(const QString &reportName, std::shared_ptr<ReportData> data,
                             QWidget *parent)
    : QWidget(parent, Qt::Window)
    , data_(data)
    , layout_(std::make_shared<ReportLayout>(data))
    , reportName_(reportName)
{
    // The window deletes itself when closed; Reports keeps only a QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // An open preview must not keep the program running after its main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Velmora Report - ") + reportName);
    // A function-local static is initialised once per process, so the factory is installed by the
    // first preview only.
    static const bool factory = [] {
        QAccessible::installFactory(previewAccessible);
        return true;
    }();
    Q_UNUSED(factory);

    auto *bar = new QHBoxLayout;
    // Uses the tip as the accessible name and appends the button to the bar, so the toolbar's
    // order follows the order of these calls.
    auto tool = [&](const QString &text, const QString &tip, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setIcon(previewIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
        return b;
    };
    firstBtn_ = tool(QStringLiteral("First"), QStringLiteral("First page"), QStyle::SP_MediaSkipBackward);
    prevBtn_ = tool(QStringLiteral("Previous"), QStringLiteral("Previous page"), QStyle::SP_MediaSeekBackward);

    // With the spin box as buddy, Alt+P moves focus to it.
    auto *pageLabel = new QLabel(QStringLiteral("&Page"), this);
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("Page"));
    pageLabel->setBuddy(pageBox_);
    pageOf_ = new QLabel(this);
    bar->addWidget(pageLabel);
    bar->addWidget(pageBox_);
    bar->addWidget(pageOf_);

    nextBtn_ = tool(QStringLiteral("Next"), QStringLiteral("Next page"), QStyle::SP_MediaSeekForward);
    lastBtn_ = tool(QStringLiteral("Last"), QStringLiteral("Last page"), QStyle::SP_MediaSkipForward);

    auto *zoomLabel = new QLabel(QStringLiteral("&Zoom"), this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("Zoom"));
    zoomLabel->setBuddy(zoomBox_);
    // Each item's data is its zoom factor; 0.0 stands for fit width, which zoom() works out from
    // the viewport width.
    zoomBox_->addItem(QStringLiteral("Fit Width"), 0.0);
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    bar->addSpacing(12);
    bar->addWidget(zoomLabel);
    bar->addWidget(zoomBox_);
    bar->addSpacing(12);

    QToolButton *printBtn = tool(QStringLiteral("Print..."), QStringLiteral("Print"), QStyle::SP_DialogOkButton);
    printBtn->setObjectName(QStringLiteral("Print"));
    QToolButton *pdfBtn = tool(QStringLiteral("Export to PDF..."), QStringLiteral("Export to PDF"),
                               QStyle::SP_DialogSaveButton);
    pdfBtn->setObjectName(QStringLiteral("ExportPdf"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ExportProgress"));
    progress_->setAccessibleName(QStringLiteral("Export progress"));
    progress_->setVisible(false);
    bar->addWidget(progress_);
    cancelBtn_ = tool(QStringLiteral("Cancel"), QStringLiteral("Cancel export"), QStyle::SP_DialogCancelButton);
    cancelBtn_->setObjectName(QStringLiteral("CancelExport"));
    cancelBtn_->setVisible(false);
    // Cancel stays hidden until an export runs.
    connect(cancelBtn_, &QToolButton::clicked, this, &ReportPreview::cancelExport);
    bar->addStretch(1);

    view_ = new PageView(*layout_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);

    auto *main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(scroll_, 1);

    connect(firstBtn_, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(prevBtn_, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(nextBtn_, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(lastBtn_, &QToolButton::clicked, this, &ReportPreview::lastPage);
    // The spin box counts from 1 and showPage from 0.
    connect(pageBox_, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { showPage(v - 1); });
    // Connected only after the items were added, so filling the box does not call setZoom; index 0
    // (Fit Width) matches zoom_ starting at 0.
    connect(zoomBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    connect(printBtn, &QToolButton::clicked, this, &ReportPreview::print);
    connect(pdfBtn, &QToolButton::clicked, this, &ReportPreview::exportToPdf);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, this, &ReportPreview::nextPage);
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, this, &ReportPreview::previousPage);
    new QShortcut(QKeySequence::Print, this, this, &ReportPreview::print);
    // Closed as any document window is.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this, this, &QWidget::close);

    // Page 1 shows at once; the rest is laid out between events once it has
    // painted, not before the user sees it.
    layout_->layOut(0);
    showPage(0);
    applyZoom();
    // The zero-delay timer lets the paint event return before any further paging begins.
    view_->afterFirstPaint = [this] { QTimer::singleShot(0, this, &ReportPreview::layOutMore); };
}

void ReportPreview::prepareIcons()
{
    // Fills the icon cache with every icon the toolbar asks for, so the first preview does not
    // read them from files.
    for (QStyle::StandardPixmap which : {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                         QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward,
                                         QStyle::SP_DialogOkButton, QStyle::SP_DialogSaveButton,
                                         QStyle::SP_DialogCancelButton})
        previewIcon(which);
}

void ReportPreview::prepareFonts()
{
    // Laying out a small report loads the fonts and shapes their letters.
    ReportLayout layout(sampleReport());
    // Page 0 is enough to load the fonts; the local layout and its sample data are released when
    // this returns.
    layout.layOut(0);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::layOutMore()
{
    if (!layout_->isComplete())
        layout_->layOut(layout_->layOut(0) + kPagesPerStep);
    updateControls();
    // Rescheduling stops once the layout is complete, so the timer chain ends by itself.
    if (layout_->isComplete())
        view_->update();   // the footer's page count is known now
    else
        QTimer::singleShot(0, this, &ReportPreview::layOutMore);
}

void ReportPreview::completeLayout()
{
    if (layout_->isComplete())
        return;
    // The busy pointer lasts until return; pageCount() lays out the remaining pages, and
    // updateControls then reads the final count.
    platform::BusyPointer busy;
    layout_->pageCount();
    updateControls();
    view_->update();
}

double ReportPreview::zoom() const
{
    if (zoom_ > 0)
        return zoom_;
    // Fit width: units / 720 × dpi gives the page width in pixels, and 24 px are kept free; a
    // 6120-unit page at 96 dpi is 816 px, so a 1000 px viewport gives 976 / 816 ≈ 1.20.
    const double pageWidthPx = layout_->pageSize().width() / ReportLayout::kUnitsPerInch * logicalDpiX();
    const double avail = scroll_->viewport()->width() - 24;
    return pageWidthPx > 0 ? qMax(0.1, avail / pageWidthPx) : 1.0;
}

void ReportPreview::showPage(int index)
{
    // A request at or past the last ready page while paging goes on lays out up to that index
    // first, so Next on the last ready page can move on.
    if (index >= pageCount_ - 1 && !layout_->isComplete())
        layout_->layOut(index);
    pageCount_ = pagesReady();
    // pagesReady is at least 1, so the bound is valid: −1 becomes 0 and an index past the end
    // becomes the last page.
    index = qBound(0, index, pageCount_ - 1);
    page_ = index;
    view_->setPage(index);
    // Every page change starts at the top of the page.
    scroll_->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportPreview::setZoom(double factor)
{
    zoom_ = factor;
    applyZoom();
}

void ReportPreview::applyZoom()
{
    // Pixels per layout unit: at 100% and 96 dpi, 96 / 720 ≈ 0.133.
    view_->setScale(zoom() * logicalDpiX() / ReportLayout::kUnitsPerInch);
}

void ReportPreview::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Only fit width depends on the viewport size; fixed zooms keep their scale on resize.
    if (zoom_ <= 0)
        applyZoom();
}

// While paging goes on, the last page begun is not finished yet.
int ReportPreview::pagesReady() const
{
    // While paging is incomplete the count minus one is shown, never less than 1: with 5 pages
    // begun, 4 are ready.
    return layout_->isComplete() ? layout_->pageCount() : qMax(1, layout_->layOut(0) - 1);
}

void ReportPreview::updateControls()
{
    pageCount_ = pagesReady();
    // The total shows only once it is final.
    pageOf_->setText(layout_->isComplete() ? QStringLiteral("of %1").arg(pageCount_) : QStringLiteral("of ..."));
    // Blocks valueChanged, so setting the range and value does not call showPage again.
    const QSignalBlocker block(pageBox_);
    // While incomplete the range goes one page past the ready ones, so the user can step to the
    // next page, which showPage then lays out.
    pageBox_->setRange(1, layout_->isComplete() ? pageCount_ : pageCount_ + 1);
    pageBox_->setValue(page_ + 1);
    firstBtn_->setEnabled(page_ > 0);
    prevBtn_->setEnabled(page_ > 0);
    // Next and Last stay enabled on the last ready page while more may follow.
    nextBtn_->setEnabled(page_ < pageCount_ - 1 || !layout_->isComplete());
    lastBtn_->setEnabled(page_ < pageCount_ - 1 || !layout_->isComplete());
}

void ReportPreview::print()
{
    // Completing first makes pageCount_ the final count that the dialog's page range uses.
    completeLayout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // A full page with zero margins puts the device origin at the paper's corner, so the layout's
    // Letter page maps onto the whole sheet.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                      layout_->data().landscape ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount_);
    if (platform::seam().execDialog(dialog) != QDialog::Accepted)
        return;
    int from = 0, to = pageCount_ - 1;
    // The printer's range counts from 1; a toPage of 0 means up to the last page. Pages 2–5, for
    // example, become indexes 1 to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = printer.toPage() > 0 ? printer.toPage() - 1 : to;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = page_;
    }
    platform::BusyPointer busy;
    // Printing runs on the window's thread with no progress callback, so it cannot be cancelled.
    if (!layout_->render(printer, from, to))
        platform::msgBox(QStringLiteral("The report could not be printed."), platform::vbExclamation,
                         kBoxTitle);
}

void ReportPreview::exportToPdf()
{
    QString suggested = reportName_.trimmed();
    // Anything other than letters, digits, space, underscore and hyphen becomes a space, then
    // simplified trims and collapses the runs: "Sales/Q1: North" becomes "Sales Q1 North".
    suggested.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral(" "));
    suggested = suggested.simplified();
    if (suggested.isEmpty())
        suggested = QStringLiteral("Report");
    QFileDialog dialog(this, QStringLiteral("Export to PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF Files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested + QStringLiteral(".pdf"));
    if (platform::seam().execDialog(dialog) != QDialog::Accepted)
        return;
    // value(0) is empty when no file was chosen, and then nothing is written.
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        exportPdfTo(path);
}

bool ReportPreview::exportPdfTo(const QString &path)
{
    // export_ is set only while an export runs, so a second request returns false and shows no
    // box.
    if (export_)
        return false;   // one export at a time
    // Rows are read here, where the query lives; the worker only draws them.
    {
        platform::BusyPointer busy;
        // After this the worker's layout only reads the data that both layouts share.
        data_->readAll();
    }
    // The worker, the timer's lambda and export_ each hold the run, so it outlives whichever lets
    // go first; its destructor cancels and joins.
    auto run = std::make_shared<ExportRun>();
    export_ = run;
    // A 0–0 range shows a busy bar until the worker reports a page count.
    progress_->setRange(0, 0);
    progress_->setVisible(true);
    cancelBtn_->setVisible(true);
    run->worker = std::thread([run, data = data_, path] {
        ReportLayout own(data);
        run->ok = exportPdf(own, path, &run->error, [&run](int page, int count) {
            run->page = page;
            run->count = count;
            // Returning false once cancel is set stops the render.
            return !run->cancel;
        });
        // Set last, after ok and error are written, so the window reads them only after finished
        // is seen and the thread is joined.
        run->finished = true;
    });
    // The window stays responsive: progress and Cancel work while the file is written.
    QEventLoop loop;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &loop, [this, run, &loop] {
        if (run->count > 0) {
            progress_->setRange(0, run->count);
            progress_->setValue(run->page);
        }
        if (run->finished)
            loop.quit();
    });
    tick.start(50);
    loop.exec();
    // The worker has already set finished, so the join returns promptly; after it, ok and error
    // are read.
    run->worker.join();
    export_.reset();
    progress_->setVisible(false);
    cancelBtn_->setVisible(false);
    // Cancel may come from the button or from closeEvent; either way no box is shown.
    const bool cancelled = run->cancel;
    if (!run->ok && !cancelled)
        platform::msgBox(run->error, platform::vbExclamation, kBoxTitle);
    if (closeAfterExport_)
        QTimer::singleShot(0, this, &QWidget::close);
    return run->ok;
}

void ReportPreview::cancelExport()
{
    if (export_)
        export_->cancel = true;
}

void ReportPreview::closeEvent(QCloseEvent *e)
{
    // Closing during an export stops it first; the window closes when it has.
    if (export_) {
        // Ignoring the event keeps the window open; exportPdfTo closes it once the worker has
        // stopped.
        closeAfterExport_ = true;
        cancelExport();
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace printdesk
