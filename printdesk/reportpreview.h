#pragma once
// The report preview: a modeless, maximised window with page navigation,
// zoom, print and export to PDF.
#include "printdesk/reportlayout.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace printdesk {

class PageView;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    // title: the window caption after "Velmora Report - ".
    ReportPreview(const QString &reportName, std::shared_ptr<const ReportData> data,
                  QWidget *parent = nullptr);

    ReportLayout &layout() { return *layout_; }
    int currentPage() const { return page_; }
    int pageCount() const { return pageCount_; }
    double zoom() const;

public slots:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(pageCount_ - 1); }
    void setZoom(double factor);   // 1.0 = actual size; 0 = fit width
    // Asks for a printer and prints (through the dialog seam).
    void print();
    // Asks for a file name and writes the PDF (through the dialog seam).
    void exportToPdf();
    // Writes the PDF to path; shows a box when it cannot.
    bool exportPdfTo(const QString &path);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateControls();
    void applyZoom();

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
    QToolButton *firstBtn_ = nullptr, *prevBtn_ = nullptr, *nextBtn_ = nullptr, *lastBtn_ = nullptr;
};

} // namespace printdesk
