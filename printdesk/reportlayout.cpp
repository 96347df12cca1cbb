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

namespace printdesk {

namespace {
constexpr double kPad = 30;        // inside a cell, left and right
constexpr double kRowPad = 10;     // above and below a row's text
constexpr double kIndent = 120;    // per group level
constexpr int kMaxCachedAdvances = 20000;
constexpr int kMaxCachedRows = 4096;

// Dates and amounts are read as one token: they never wrap.
bool keepsOneLine(CellFormat f)
{
    return f == CellFormat::Date || f == CellFormat::Money || f == CellFormat::Number;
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

    // Page header: company, title, selection, captions between two rules.
    double y = margin_;
    y += QFontMetricsF(companyFont_).lineSpacing();
    y += QFontMetricsF(titleFont_).lineSpacing();
    y += wrap(data_->selection, width, textFont_, false).size() * lineH_;
    y += 40;   // rule above the captions
    int captionLines = 1;
    for (int c = 0; c < data_->columns.size(); ++c)
        captionLines = qMax(captionLines, int(wrap(data_->columns[c].caption, colW_[c] - 2 * kPad,
                                                   headFont_, false).size()));
    y += 30 + captionLines * QFontMetricsF(headFont_).lineSpacing() + 30;
    bodyTop_ = y + 40;
    const double footH = QFontMetricsF(footFont_).lineSpacing();
    bodyBottom_ = page.height() - margin_ - footH - 70;
}

void ReportLayout::fitColumns(double width)
{
    // Each column is at least as wide as the longest word of its caption, a
    // date, and its widest amount; the others give up their share for it.
    const int n = colW_.size();
    QVector<double> least(n, 0);
    for (int c = 0; c < n; ++c) {
        const ColumnDef &col = data_->columns[c];
        double need = 0;
        for (const QString &word : col.caption.split(QLatin1Char(' ')))
            need = qMax(need, advance(word, headFont_, false));
        if (col.format == CellFormat::Date)
            need = qMax(need, advance(QStringLiteral("00/00/0000"), textFont_, false));
        else if (keepsOneLine(col.format)) {
            // The rows of the first pages, and room for amounts below a million.
            data_->hasRow(500);
            need = qMax(need, advance(QStringLiteral("$999,999.99"), textFont_, false));
            for (const QStringList &row : data_->cells)
                need = qMax(need, advance(row.value(c), textFont_, false));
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

double ReportLayout::advance(const QString &text, const QFont &font, bool useCache)
{
    if (useCache) {
        auto it = advanceCache_.constFind(text);
        if (it != advanceCache_.constEnd())
            return it.value();
    }
    const double a = QFontMetricsF(font).horizontalAdvance(text);
    if (useCache) {
        if (advanceCache_.size() > kMaxCachedAdvances)
            advanceCache_.clear();
        advanceCache_.insert(text, a);
    }
    return a;
}

QStringList ReportLayout::wrap(const QString &text, double width, const QFont &font, bool useCache)
{
    if (!text.contains(QLatin1Char('\n')) && advance(text, font, useCache) <= width)
        return {text};
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        QString current;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString &word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (advance(candidate, font, false) <= width) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty())
                lines << current;
            // A word longer than the cell is broken where it overflows.
            current.clear();
            for (const QChar ch : word) {
                if (!current.isEmpty() && advance(current + ch, font, false) > width) {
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

QVector<QStringList> ReportLayout::cellLines(int row)
{
    auto it = lineCache_.constFind(row);
    if (it != lineCache_.constEnd())
        return it.value();
    if (lineCache_.size() >= kMaxCachedRows)
        lineCache_.clear();
    const QStringList &cells = data_->cells.at(row);
    QVector<QStringList> lines;
    lines.reserve(cells.size());
    for (int c = 0; c < cells.size() && c < colW_.size(); ++c) {
        if (keepsOneLine(data_->columns[c].format)) {
            lines << QStringList{cells[c]};
            continue;
        }
        const double w = colW_[c] - 2 * kPad - (c == 0 ? data_->groups.size() * kIndent : 0);
        lines << wrap(cells[c], w, textFont_, true);
    }
    lineCache_.insert(row, lines);
    return lines;
}

int ReportLayout::lineCount(int row)
{
    int lines = 1;
    for (const QStringList &cell : cellLines(row))
        lines = qMax(lines, int(cell.size()));
    return lines;
}

QStringList ReportLayout::groupLines(int row, int level, bool continued)
{
    QString s = data_->groupHeaders.at(row).value(level);
    if (continued)
        s += QStringLiteral(" (continued)");
    const double x = margin_ + kPad + level * kIndent;
    return wrap(s, pageSize().width() - margin_ - x, groupFont_, false);
}

double ReportLayout::groupHeight(int row, int level, bool continued)
{
    return groupLines(row, level, continued).size() * QFontMetricsF(groupFont_).lineSpacing() + 30;
}

void ReportLayout::startPage(int row, int continuedLevels)
{
    pages_.append(Page());
    y_ = bodyTop_;
    for (int level = 0; level < continuedLevels; ++level) {
        const double h = groupHeight(row, level, true);
        pages_.last().items.append({Item::Continued, row, level, y_, h});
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
    double freshTop = bodyTop_;
    for (int level = 0; level < levels; ++level)
        freshTop += groupHeight(r, level, true);
    const int freshRoom = qMax(1, int((bodyBottom_ - freshTop - 2 * kRowPad + 0.5) / lineH_));
    int first = 0;
    for (;;) {
        const int left = total - first;
        const int fits = room();
        if (left <= fits) {
            pages_.last().items.append({Item::Row, r, 0, y_, left * lineH_ + 2 * kRowPad, first, left});
            y_ += left * lineH_ + 2 * kRowPad;
            return;
        }
        const QVector<Item> &items = pages_.last().items;
        const bool fresh = std::all_of(items.cbegin(), items.cend(),
                                       [](const Item &i) { return i.kind == Item::Continued; });
        const bool headerAbove = !items.isEmpty() && items.last().kind == Item::Group && items.last().row == r;
        if ((first == 0 && !fresh && !headerAbove && left <= freshRoom) || (fits < 1 && !fresh)) {
            startPage(r, levels);
            continue;
        }
        const int count = qMax(1, fits);
        pages_.last().items.append({Item::Row, r, 0, y_, count * lineH_ + 2 * kRowPad, first, count});
        first += count;
        startPage(r, levels);
    }
}

int ReportLayout::layOut(int upToPage)
{
    const int levels = data_->groups.size();
    if (pages_.isEmpty()) {
        startPage(0, 0);
        if (!data_->hasRow(0)) {
            pages_.last().items.append({Item::Empty, -1, 0, y_, lineH_ + 2 * kRowPad});
            done_ = true;
        }
    }
    while (!done_ && (upToPage < 0 || pages_.size() <= upToPage + 1)) {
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
                const QStringList &now = data_->groupHeaders.at(r);
                const QStringList &before = data_->groupHeaders.at(r - 1);
                for (int l = 0; l < levels; ++l) {
                    if (now.value(l) != before.value(l)) {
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
            if (!pages_.last().items.isEmpty() && y_ + needed > bodyBottom_)
                startPage(r, changed);
            for (int l = changed; l < levels; ++l) {
                const double gh = groupHeight(r, l, false);
                pages_.last().items.append({Item::Group, r, l, y_, gh});
                y_ += gh;
            }
        }
        placeRow(r);
        ++nextRow_;
        if (upToPage >= 0 && pages_.size() > upToPage + 1)
            break;
    }
    return pages_.size();
}

int ReportLayout::pageCount()
{
    return layOut(-1);
}

void ReportLayout::drawPage(int index, Sink &sink)
{
    layOut(index);
    if (index < 0 || index >= pages_.size())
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
    for (const QString &line : wrap(data_->selection, width, textFont_, false)) {
        sink.text(textFont_, QPointF(left, y + textFm.ascent()), line);
        y += lineH_;
    }
    y += 40;
    sink.line(QLineF(left, y, right, y));
    y += 30;
    const QFontMetricsF headFm(headFont_);
    for (int c = 0; c < data_->columns.size(); ++c) {
        const double w = colW_[c] - 2 * kPad;
        double ly = y;
        for (const QString &line : wrap(data_->columns[c].caption, w, headFont_, false)) {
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
    for (const Item &item : pages_.at(index).items) {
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
            const QVector<QStringList> lines = cellLines(item.row);
            const double indent = data_->groups.size() * kIndent;
            for (int c = 0; c < lines.size(); ++c) {
                const double cellLeft = colX_[c] + kPad + (c == 0 ? indent : 0);
                const double w = colX_[c] + colW_[c] - kPad - cellLeft;
                double ly = item.y + kRowPad;
                for (const QString &line : lines[c].mid(item.firstLine, item.lineCount)) {
                    double x = cellLeft;
                    if (data_->columns[c].align & Qt::AlignRight)
                        x = colX_[c] + colW_[c] - kPad - advance(line, textFont_, true);
                    else if (data_->columns[c].align & Qt::AlignHCenter)
                        x = cellLeft + (w - advance(line, textFont_, true)) / 2;
                    sink.text(textFont_, QPointF(x, ly + textFm.ascent()), line);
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
                               .arg(done_ ? QString::number(pages_.size()) : QStringLiteral("..."));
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
    QPdfWriter writer(path);
    writer.setResolution(int(ReportLayout::kUnitsPerInch));
    writer.setTitle(layout.data().title);
    writer.setCreator(QStringLiteral("Velmora"));
    const QPageLayout pageLayout(QPageSize(QPageSize::Letter),
                                 layout.data().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(pageLayout);
    bool stopped = false;
    auto watch = [&](int page, int count) {
        if (progress && !progress(page, count))
            stopped = true;
        return !stopped;
    };
    if (!layout.render(writer, 0, -1, watch)) {
        if (error)
            *error = stopped ? QString() : QStringLiteral("The file %1 could not be written.").arg(path);
        return false;
    }
    return true;
}

} // namespace printdesk
