#include "printdesk/reportlayout.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QSaveFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace printdesk {

namespace {
constexpr double kPad = 30;        // inside a cell, left and right
constexpr double kRowPad = 10;     // above and below a row's text
constexpr double kIndent = 120;    // per group level
constexpr int kMaxCachedRows = 1024;       // rows that wrap, a few pages' worth
constexpr int kMaxCachedHeaders = 4096;

// Dates, amounts and codes (identity numbers) are read as one token: they never wrap.
bool keepsOneLine(CellFormat f)
{
    return f == CellFormat::Date || f == CellFormat::Money || f == CellFormat::Number || f == CellFormat::Code;
}

QFont makeFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: the exported PDF must hold the plain letters for search and copy.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}
} // namespace

// Qt's PDF writer takes two 16 MB buffers for every page it finishes. With
// the C library's sliding limits they come from the top of the heap and are
// handed back to the system after each page, which costs more than drawing
// the page. Fix the limits where they slide to anyway (32 MB for mapping a
// block of its own, twice that before trimming), once per process.
void keepPageBuffersInHeap()
{
#if defined(__GLIBC__)
    static const bool settled = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(settled);
#endif
}

// Where a page goes: a painter, or a list of the texts it shows.
struct ReportLayout::Sink {
    QPainter *painter = nullptr;
    QStringList *texts = nullptr;
    const QFont *current = nullptr;
    void text(const QFont &font, const QPointF &baseline, const QString &s)
    {
        if (s.isEmpty())
            return;
        if (painter) {
            if (current != &font) {   // a PDF writes a font change per call
                painter->setFont(font);
                current = &font;
            }
            painter->drawText(baseline, s);
        }
        if (texts)
            *texts << s;
    }
    void line(const QLineF &l)
    {
        if (painter)
            painter->drawLine(l);
    }
};

ReportLayout::ReportLayout(std::shared_ptr<ReportData> data)
    : data_(std::move(data))
{
    companyFont_ = makeFont(140, true);
    titleFont_ = makeFont(120, true);
    textFont_ = makeFont(85, false);
    headFont_ = makeFont(85, true);
    groupFont_ = makeFont(90, true);
    footFont_ = makeFont(75, false);
    margin_ = 360;   // half an inch

    const QSizeF page = pageSize();
    const double width = page.width() - 2 * margin_;
    double total = 0;
    for (const ColumnDef &c : data_->columns)
        total += c.width;
    for (const ColumnDef &c : data_->columns)
        colW_ << (total > 0 ? width * c.width / total : width);
    fitColumns(width);
    double x = margin_;
    for (double w : colW_) {
        colX_ << x;
        x += w;
    }

    lineH_ = QFontMetricsF(textFont_).lineSpacing();
    groupLineH_ = QFontMetricsF(groupFont_).lineSpacing();

    // Page header: company, title, selection, captions between two rules.
    // Its lines are the same on every page: wrapped once.
    selectionLines_ = wrap(data_->selection, width, textFont_);
    for (int c = 0; c < data_->columns.size(); ++c)
        captionLines_ << wrap(data_->columns[c].caption, colW_[c] - 2 * kPad, headFont_);
    double y = margin_;
    y += QFontMetricsF(companyFont_).lineSpacing();
    y += QFontMetricsF(titleFont_).lineSpacing();
    y += selectionLines_.size() * lineH_;
    y += 40;   // rule above the captions
    int captionLines = 1;
    for (const QStringList &lines : captionLines_)
        captionLines = qMax(captionLines, int(lines.size()));
    y += 30 + captionLines * QFontMetricsF(headFont_).lineSpacing() + 30;
    bodyTop_ = y + 40;
    const double footH = QFontMetricsF(footFont_).lineSpacing();
    bodyBottom_ = page.height() - margin_ - footH - 70;
}

void ReportLayout::fitColumns(double width)
{
    // Each column is at least as wide as the longest word of its caption, a
    // date, and its widest amount or code; the others give up their share for it.
    const int n = colW_.size();
    QVector<double> least(n, 0);
    for (int c = 0; c < n; ++c) {
        const ColumnDef &col = data_->columns[c];
        double need = 0;
        for (const QString &word : col.caption.split(QLatin1Char(' ')))
            need = qMax(need, advance(word, headFont_));
        if (col.format == CellFormat::Date)
            need = qMax(need, advance(QStringLiteral("00/00/0000"), textFont_));
        else if (keepsOneLine(col.format)) {
            // The rows of the first pages, and room for amounts below a million.
            data_->hasRow(500);
            if (col.format != CellFormat::Code)
                need = qMax(need, advance(QStringLiteral("$999,999.99"), textFont_));
            // A value wider than a quarter of the page does not widen its
            // column beyond that: it is broken over lines instead.
            for (int r = 0; r < data_->cells.size(); ++r)
                need = qMax(need, qMin(cellAdvance(data_->cells.textId(r, c)), width / 4));
        }
        least[c] = need + 2 * kPad + (c == 0 ? data_->groups.size() * kIndent : 0) + 1;
    }
    for (int round = 0; round < n; ++round) {
        double deficit = 0, slack = 0;
        for (int c = 0; c < n; ++c) {
            if (colW_[c] < least[c]) deficit += least[c] - colW_[c];
            else slack += colW_[c] - least[c];
        }
        if (deficit <= 0.01 || slack <= 0) break;
        const double take = qMin(1.0, deficit / slack);
        for (int c = 0; c < n; ++c)
            colW_[c] = colW_[c] < least[c] ? least[c] : colW_[c] - (colW_[c] - least[c]) * take;
    }
    double sum = 0;
    for (double w : colW_) sum += w;
    if (sum > width)   // more columns than the page holds: shrink all alike
        for (double &w : colW_) w *= width / sum;
}

QSizeF ReportLayout::pageSize() const
{
    // US Letter, 8.5 by 11 inches.
    return data_->landscape ? QSizeF(7920, 6120) : QSizeF(6120, 7920);
}

double ReportLayout::advance(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double ReportLayout::cellAdvance(int textId)
{
    if (textId >= int(cellAdvance_.size()))
        cellAdvance_.resize(data_->cells.textCount(), -1);
    double &a = cellAdvance_[textId];
    if (a < 0)
        a = advance(data_->cells.textOf(textId), textFont_);
    return a;
}

bool ReportLayout::fitsOneLine(int textId, double width)
{
    return !data_->cells.viewOf(textId).contains(QLatin1Char('\n')) && cellAdvance(textId) <= width;
}

double ReportLayout::cellWidth(int column) const
{
    return colW_[column] - 2 * kPad - (column == 0 ? data_->groups.size() * kIndent : 0);
}

QStringList ReportLayout::wrap(const QString &text, double width, const QFont &font) const
{
    if (!text.contains(QLatin1Char('\n')) && advance(text, font) <= width)
        return {text};
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        QString current;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString &word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (advance(candidate, font) <= width) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty())
                lines << current;
            // A word longer than the cell is broken where it overflows.
            current.clear();
            for (const QChar ch : word) {
                if (!current.isEmpty() && advance(current + ch, font) > width) {
                    lines << current;
                    current.clear();
                }
                current += ch;
            }
        }
        lines << current;
    }
    return lines;
}

QVector<QStringList> ReportLayout::wrappedCells(int row)
{
    const int columns = qMin(data_->cells.columnCount(row), int(colW_.size()));
    bool wraps = false;
    for (int c = 0; c < columns && !wraps; ++c)
        wraps = !fitsOneLine(data_->cells.textId(row, c), cellWidth(c));
    if (!wraps)
        return {};
    auto it = lineCache_.constFind(row);
    if (it != lineCache_.constEnd())
        return it.value();
    if (lineCache_.size() >= kMaxCachedRows)
        lineCache_.clear();
    QVector<QStringList> lines;
    lines.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const QString text = data_->cells.text(row, c);
        // A value kept on one line that is wider than its whole cell is
        // broken where it overflows, never drawn over the next column.
        lines << wrap(text, cellWidth(c), textFont_);
    }
    lineCache_.insert(row, lines);
    return lines;
}

int ReportLayout::lineCount(int row)
{
    int lines = 1;
    for (const QStringList &cell : wrappedCells(row))
        lines = qMax(lines, int(cell.size()));
    return lines;
}

QStringList ReportLayout::groupLines(int row, int level, bool continued)
{
    const int id = data_->groupHeaders.textId(row, level);
    const quint64 key = (quint64(id) << 16) | (quint64(level) << 1) | (continued ? 1 : 0);
    auto it = groupLineCache_.constFind(key);
    if (it != groupLineCache_.constEnd())
        return it.value();
    QString s = data_->groupHeaders.textOf(id);
    if (continued)
        s += QStringLiteral(" (continued)");
    const double x = margin_ + kPad + level * kIndent;
    const QStringList lines = wrap(s, pageSize().width() - margin_ - x, groupFont_);
    if (groupLineCache_.size() >= kMaxCachedHeaders)
        groupLineCache_.clear();
    groupLineCache_.insert(key, lines);
    return lines;
}

double ReportLayout::groupHeight(int row, int level, bool continued)
{
    return groupLines(row, level, continued).size() * groupLineH_ + 30;
}

void ReportLayout::addItem(Item::Kind kind, int row, int level, double y, int firstLine, int lineCount)
{
    items_.push_back({y, row, firstLine, lineCount, kind, std::uint8_t(level)});
}

int ReportLayout::pageEnd(int page) const
{
    return page + 1 < pageStart_.size() ? pageStart_[page + 1] : int(items_.size());
}

void ReportLayout::startPage(int row, int continuedLevels)
{
    pageStart_.append(int(items_.size()));
    y_ = bodyTop_;
    for (int level = 0; level < continuedLevels; ++level) {
        const double h = groupHeight(row, level, true);
        addItem(Item::Continued, row, level, y_);
        y_ += h;
    }
}

void ReportLayout::placeRow(int r)
{
    // A row taller than the room left goes to the next page whole when it
    // fits there; a row taller than a page continues on the next one.
    const int levels = data_->groups.size();
    const int total = lineCount(r);
    auto room = [this] { return int((bodyBottom_ - y_ - 2 * kRowPad + 0.5) / lineH_); };
    // The room on a page of its own, only asked for when the row does not fit.
    auto freshRoom = [&] {
        double freshTop = bodyTop_;
        for (int level = 0; level < levels; ++level)
            freshTop += groupHeight(r, level, true);
        return qMax(1, int((bodyBottom_ - freshTop - 2 * kRowPad + 0.5) / lineH_));
    };
    int first = 0;
    for (;;) {
        const int left = total - first;
        const int fits = room();
        if (left <= fits) {
            addItem(Item::Row, r, 0, y_, first, left);
            y_ += left * lineH_ + 2 * kRowPad;
            return;
        }
        const int begin = pageStart_.last();
        const int end = int(items_.size());
        bool fresh = true;
        for (int i = begin; i < end && fresh; ++i)
            fresh = items_[i].kind == Item::Continued;
        const bool headerAbove = end > begin && items_[end - 1].kind == Item::Group && items_[end - 1].row == r;
        if ((first == 0 && !fresh && !headerAbove && left <= freshRoom()) || (fits < 1 && !fresh)) {
            startPage(r, levels);
            continue;
        }
        const int count = qMax(1, fits);
        addItem(Item::Row, r, 0, y_, first, count);
        first += count;
        startPage(r, levels);
    }
}

int ReportLayout::layOut(int upToPage)
{
    const int levels = data_->groups.size();
    if (pageStart_.isEmpty()) {
        startPage(0, 0);
        if (!data_->hasRow(0)) {
            addItem(Item::Empty, -1, 0, y_);
            done_ = true;
        }
    }
    while (!done_ && (upToPage < 0 || pageStart_.size() <= upToPage + 1)) {
        if (!data_->hasRow(nextRow_)) {
            done_ = true;
            break;
        }
        const int r = nextRow_;
        int changed = levels;   // first group level whose header changes here
        if (levels > 0) {
            if (r == 0) {
                changed = 0;
            } else {
                const TextTable &headers = data_->groupHeaders;
                for (int l = 0; l < levels; ++l) {
                    if (headers.textId(r, l) != headers.textId(r - 1, l)) {
                        changed = l;
                        break;
                    }
                }
            }
        }
        if (changed < levels) {
            // A group header is kept with the first line under it.
            double needed = qMin(lineCount(r), 2) * lineH_ + 2 * kRowPad;
            for (int l = changed; l < levels; ++l)
                needed += groupHeight(r, l, false);
            if (int(items_.size()) > pageStart_.last() && y_ + needed > bodyBottom_)
                startPage(r, changed);
            for (int l = changed; l < levels; ++l) {
                const double gh = groupHeight(r, l, false);
                addItem(Item::Group, r, l, y_);
                y_ += gh;
            }
        }
        placeRow(r);
        ++nextRow_;
        if (upToPage >= 0 && pageStart_.size() > upToPage + 1)
            break;
    }
    return pageStart_.size();
}

int ReportLayout::pageCount()
{
    return layOut(-1);
}

void ReportLayout::drawPage(int index, Sink &sink)
{
    layOut(index);
    if (index < 0 || index >= pageStart_.size())
        return;
    const QSizeF page = pageSize();
    const double left = margin_;
    const double right = page.width() - margin_;
    const double width = right - left;
    auto centred = [&](const QFont &font, double top, const QString &s) {
        const QFontMetricsF fm(font);
        sink.text(font, QPointF(left + (width - fm.horizontalAdvance(s)) / 2, top + fm.ascent()), s);
        return fm.lineSpacing();
    };

    // Page header.
    double y = margin_;
    y += centred(companyFont_, y, data_->companyName);
    y += centred(titleFont_, y, data_->title);
    const QFontMetricsF textFm(textFont_);
    for (const QString &line : selectionLines_) {
        sink.text(textFont_, QPointF(left, y + textFm.ascent()), line);
        y += lineH_;
    }
    y += 40;
    sink.line(QLineF(left, y, right, y));
    y += 30;
    const QFontMetricsF headFm(headFont_);
    for (int c = 0; c < data_->columns.size(); ++c) {
        double ly = y;
        for (const QString &line : captionLines_[c]) {
            double x = colX_[c] + kPad;
            if (data_->columns[c].align & Qt::AlignRight)
                x = colX_[c] + colW_[c] - kPad - headFm.horizontalAdvance(line);
            sink.text(headFont_, QPointF(x, ly + headFm.ascent()), line);
            ly += headFm.lineSpacing();
        }
    }
    const double captionsEnd = bodyTop_ - 70;
    sink.line(QLineF(left, captionsEnd, right, captionsEnd));

    // Body.
    const QFontMetricsF groupFm(groupFont_);
    for (int i = pageStart_[index], end = pageEnd(index); i < end; ++i) {
        const Item &item = items_[i];
        switch (item.kind) {
        case Item::Group:
        case Item::Continued: {
            const double x = left + kPad + item.level * kIndent;
            double ly = item.y + 30;
            for (const QString &line : groupLines(item.row, item.level, item.kind == Item::Continued)) {
                sink.text(groupFont_, QPointF(x, ly + groupFm.ascent()), line);
                ly += groupFm.lineSpacing();
            }
            break;
        }
        case Item::Empty:
            sink.text(textFont_, QPointF(left + kPad, item.y + kRowPad + textFm.ascent()),
                      data_->emptyText);
            break;
        case Item::Row: {
            const QVector<QStringList> wrapped = wrappedCells(item.row);
            const int columns = qMin(data_->cells.columnCount(item.row), int(colW_.size()));
            const double indent = data_->groups.size() * kIndent;
            for (int c = 0; c < columns; ++c) {
                const double cellLeft = colX_[c] + kPad + (c == 0 ? indent : 0);
                const double w = colX_[c] + colW_[c] - kPad - cellLeft;
                const Qt::Alignment align = data_->columns[c].align;
                auto place = [&](double advance) {
                    if (align & Qt::AlignRight)
                        return colX_[c] + colW_[c] - kPad - advance;
                    if (align & Qt::AlignHCenter)
                        return cellLeft + (w - advance) / 2;
                    return cellLeft;
                };
                double ly = item.y + kRowPad;
                if (wrapped.isEmpty()) {
                    // Every cell is one line, measured when the row was laid out.
                    if (item.firstLine > 0 || item.lineCount < 1)
                        continue;
                    const int id = data_->cells.textId(item.row, c);
                    const bool aligned = align & (Qt::AlignRight | Qt::AlignHCenter);
                    sink.text(textFont_, QPointF(aligned ? place(cellAdvance(id)) : cellLeft, ly + textFm.ascent()),
                              data_->cells.textOf(id));
                    continue;
                }
                for (const QString &line : wrapped[c].mid(item.firstLine, item.lineCount)) {
                    const bool aligned = align & (Qt::AlignRight | Qt::AlignHCenter);
                    sink.text(textFont_, QPointF(aligned ? place(advance(line, textFont_)) : cellLeft,
                                                 ly + textFm.ascent()), line);
                    ly += lineH_;
                }
            }
            break;
        }
        }
    }

    // Page footer.
    const QFontMetricsF footFm(footFont_);
    const double footTop = page.height() - margin_ - footFm.lineSpacing();
    sink.line(QLineF(left, footTop - 30, right, footTop - 30));
    sink.text(footFont_, QPointF(left, footTop + footFm.ascent()),
              QStringLiteral("Printed: ") + data_->printedDate);
    // The count shows once every page is laid out; printing and export wait for it.
    const QString pageNo = QStringLiteral("Page %1 of %2")
                               .arg(index + 1)
                               .arg(done_ ? QString::number(pageStart_.size()) : QStringLiteral("..."));
    sink.text(footFont_, QPointF(right - footFm.horizontalAdvance(pageNo), footTop + footFm.ascent()),
              pageNo);
}

void ReportLayout::paintPage(QPainter &painter, int index)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 4));
    Sink sink;
    sink.painter = &painter;
    drawPage(index, sink);
    painter.restore();
}

QStringList ReportLayout::pageTexts(int index)
{
    QStringList texts;
    Sink sink;
    sink.texts = &texts;
    drawPage(index, sink);
    return texts;
}

bool ReportLayout::render(QPagedPaintDevice &device, int from, int to,
                          const std::function<bool(int, int)> &progress)
{
    const int count = pageCount();
    if (to < 0 || to >= count)
        to = count - 1;
    from = qMax(0, from);
    keepPageBuffersInHeap();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double sx = device.logicalDpiX() / kUnitsPerInch;
    const double sy = device.logicalDpiY() / kUnitsPerInch;
    for (int i = from; i <= to; ++i) {
        if (i > from && !device.newPage()) {
            painter.end();
            return false;
        }
        if (progress && !progress(i - from, to - from + 1)) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(sx, sy);
        paintPage(painter, i);
        painter.restore();
    }
    return painter.end();
}

bool exportPdf(ReportLayout &layout, const QString &path, QString *error,
               const std::function<bool(int, int)> &progress)
{
    // Written beside the target and put in its place only when complete, so a
    // failed or cancelled export never costs the file it was to replace. Where
    // no file can be made beside it (a folder the user may not add to, a full
    // disk) nothing is written at all: writing the target in place would cut
    // it at the first failed write.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    const QString unwritten = QStringLiteral("The file %1 could not be written.").arg(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = unwritten;
        return false;
    }
    bool stopped = false;
    bool rendered = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(ReportLayout::kUnitsPerInch));
        writer.setTitle(layout.data().title);
        writer.setCreator(QStringLiteral("Velmora"));
        const QPageLayout pageLayout(QPageSize(QPageSize::Letter),
                                     layout.data().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0));
        writer.setPageLayout(pageLayout);
        // The writer does not say when a write fails; the file remembers it,
        // and the pages stop at the first one.
        auto watch = [&](int page, int count) {
            if (progress && !progress(page, count))
                stopped = true;
            return !stopped && file.error() == QFileDevice::NoError;
        };
        rendered = layout.render(writer, 0, -1, watch);
    }
    // The writer's last bytes (the cross-reference table and the end mark)
    // are written when it is destroyed, so the file's state is read after.
    const bool written = rendered && file.error() == QFileDevice::NoError;
    if (!written || !file.commit()) {
        file.cancelWriting();
        if (error)
            *error = stopped ? QString() : unwritten;
        return false;
    }
    return true;
}

} // namespace printdesk
