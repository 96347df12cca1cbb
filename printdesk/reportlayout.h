#pragma once
// Page layout of a report: splits the rows into printed pages (page header
// with company, title and selection, column captions, group headers, page
// footer) and paints one page. Everything is laid out in units of 1/720 inch
// and drawn as plain text, so values never act as markup.
#include "printdesk/reportdata.h"
#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace printdesk {

class ReportLayout {
public:
    static constexpr double kUnitsPerInch = 720.0;

    explicit ReportLayout(std::shared_ptr<ReportData> data);

    const ReportData &data() const { return *data_; }
    // Page size in layout units (US Letter, portrait or landscape).
    QSizeF pageSize() const;
    // Lays out pages up to the given one (all when -1); returns how many exist.
    int layOut(int upToPage = -1);
    int pageCount();
    // Whether every page is laid out (the page count is known).
    bool isComplete() const { return done_; }

    // Paints page index (0-based) on a painter whose units are layout units.
    void paintPage(QPainter &painter, int index);
    // The texts that page index shows, in drawing order (tests, search).
    QStringList pageTexts(int index);

    // Paints pages [from, to] on a paged device (printer or PDF writer).
    // progress(page, count) is told of each page; false from it stops the run.
    bool render(QPagedPaintDevice &device, int from = 0, int to = -1,
                const std::function<bool(int, int)> &progress = {});

private:
    struct Item {
        enum Kind { Group, Continued, Row, Empty } kind;
        int row;
        int level;
        double y;
        double height;
        int firstLine = 0;   // Row: the lines of the row that this page shows
        int lineCount = 0;
    };
    struct Page {
        QVector<Item> items;
    };
    struct Sink;

    void drawPage(int index, Sink &sink);
    void fitColumns(double width);
    // The wrapped lines of each cell of a row (kept for the pages being drawn).
    QVector<QStringList> cellLines(int row);
    int lineCount(int row);
    QStringList groupLines(int row, int level, bool continued);
    double groupHeight(int row, int level, bool continued);
    QStringList wrap(const QString &text, double width, const QFont &font, bool measureCache);
    double advance(const QString &text, const QFont &font, bool useCache);
    void startPage(int row, int continuedLevels);
    void placeRow(int row);

    std::shared_ptr<ReportData> data_;
    QFont companyFont_, titleFont_, textFont_, headFont_, groupFont_, footFont_;
    double margin_ = 0;
    double bodyTop_ = 0, bodyBottom_ = 0;
    double lineH_ = 0;
    QVector<double> colX_, colW_;

    // Pagination cursor, so the first pages are ready before the rest.
    QVector<Page> pages_;
    int nextRow_ = 0;
    bool done_ = false;
    double y_ = 0;
    QHash<QString, double> advanceCache_;
    QHash<int, QVector<QStringList>> lineCache_;
};

// Writes every page to a PDF file; false with the reason in *error (empty
// when progress stopped it).
bool exportPdf(ReportLayout &layout, const QString &path, QString *error = nullptr,
               const std::function<bool(int, int)> &progress = {});

} // namespace printdesk
