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
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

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
    // One thing placed on a page. Kept small: a long report holds one per row.
    struct Item {
        enum Kind : std::uint8_t { Group, Continued, Row, Empty };
        double y;
        std::int32_t row;
        std::int32_t firstLine;   // Row: the lines of the row that this page shows
        std::int32_t lineCount;
        Kind kind;
        std::uint8_t level;
    };
    struct Sink;

    void drawPage(int index, Sink &sink);
    void fitColumns(double width);
    double cellWidth(int column) const;
    // Width of a cell text, measured once per distinct text.
    double cellAdvance(int textId);
    bool fitsOneLine(int textId, double width);
    // The lines of each cell of a row that wraps; empty when every cell of
    // the row is one line. Kept for the rows of the pages being drawn.
    QVector<QStringList> wrappedCells(int row);
    int lineCount(int row);
    QStringList groupLines(int row, int level, bool continued);
    double groupHeight(int row, int level, bool continued);
    QStringList wrap(const QString &text, double width, const QFont &font) const;
    static double advance(const QString &text, const QFont &font);
    void addItem(Item::Kind kind, int row, int level, double y, int firstLine = 0, int lineCount = 0);
    int pageEnd(int page) const;
    void startPage(int row, int continuedLevels);
    void placeRow(int row);

    std::shared_ptr<ReportData> data_;
    QFont companyFont_, titleFont_, textFont_, headFont_, groupFont_, footFont_;
    double margin_ = 0;
    double bodyTop_ = 0, bodyBottom_ = 0;
    double lineH_ = 0, groupLineH_ = 0;
    QVector<double> colX_, colW_;
    QStringList selectionLines_;
    QVector<QStringList> captionLines_;

    // Pagination cursor, so the first pages are ready before the rest.
    std::deque<Item> items_;      // every page's items, page after page
    QVector<int> pageStart_;      // first item of each page
    int nextRow_ = 0;
    bool done_ = false;
    double y_ = 0;
    std::vector<double> cellAdvance_;   // by text number; below 0 when not measured yet
    QHash<int, QVector<QStringList>> lineCache_;
    QHash<quint64, QStringList> groupLineCache_;
};

// Lets Qt's PDF writer reuse its large per-page buffers instead of having
// them mapped and returned for every page; render() calls it, once a process.
void keepPageBuffersInHeap();

// Writes every page to a PDF file; false with the reason in *error (empty
// when progress stopped it).
bool exportPdf(ReportLayout &layout, const QString &path, QString *error = nullptr,
               const std::function<bool(int, int)> &progress = {});

} // namespace printdesk
