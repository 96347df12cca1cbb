#pragma once
// The report preview: a modeless, maximised window with page navigation,
// zoom, print and export to PDF.
#include "printdesk/reportlayout.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QProgressBar;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace printdesk {

class PageView;
struct ExportRun;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    // title: the window caption after "Velmora Report - ".
    ReportPreview(const QString &reportName, std::shared_ptr<ReportData> data,
                  QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Load, a piece at a time, what the first preview of a program run would
    // otherwise wait for: the toolbar's icons and the report fonts.
    static void prepareIcons();
    static void prepareFonts();

    ReportLayout &reportLayout() { return *layout_; }
    int currentPage() const { return page_; }
    // Pages laid out so far; all of them once isComplete().
    int pageCount() const { return pageCount_; }
    bool isComplete() const { return layout_->isComplete(); }
    double zoom() const;

public slots:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage()
    {
        completeLayout();
        showPage(pageCount_ - 1);
    }
    void setZoom(double factor);   // 1.0 = actual size; 0 = fit width
    // Asks for a printer and prints (through the dialog seam).
    void print();
    // Asks for a file name and writes the PDF (through the dialog seam).
    void exportToPdf();
    // Writes the PDF to path off the window's thread, with a progress bar and
    // Cancel; shows a box when it cannot. False when it failed or was cancelled.
    bool exportPdfTo(const QString &path);
    // Stops a running export.
    void cancelExport();
    // Lays out every page now (the hourglass shows).
    void completeLayout();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void updateControls();
    int pagesReady() const;
    void applyZoom();
    void layOutMore();

    std::shared_ptr<ReportData> data_;
    std::shared_ptr<ReportLayout> layout_;
    QString reportName_;
    int page_ = 0;
    int pageCount_ = 1;
    double zoom_ = 0;   // 0 = fit width
    PageView *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QSpinBox *pageBox_ = nullptr;
    QLabel *pageOf_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QToolButton *cancelBtn_ = nullptr;
    std::shared_ptr<ExportRun> export_;
    bool closeAfterExport_ = false;
    QToolButton *firstBtn_ = nullptr, *prevBtn_ = nullptr, *nextBtn_ = nullptr, *lastBtn_ = nullptr;
};

} // namespace printdesk
