#pragma once
// What a run of a report produces: the header texts and every row already
// formatted for the page, ready for layout.
#include "printdesk/reportdefinition.h"
#include "printdesk/texttable.h"
#include <QString>
#include <QVector>
#include <climits>
#include <memory>

namespace printdesk {

struct ReportData;

// Rows of a report read but not formatted yet: they are formatted as their
// pages are laid out, so page 1 shows without waiting for the last row.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Appends up to count further rows to data; false once no rows are left.
    virtual bool fetchMore(ReportData &data, int count) = 0;
};

struct ReportData {
    QString companyName;
    QString title;
    QString selection;      // "Selection: ..." line
    QString printedDate;    // MM/dd/yyyy
    QString emptyText;
    bool landscape = false;
    QVector<ColumnDef> columns;
    QVector<GroupDef> groups;
    TextTable cells;          // [row][column], display text
    TextTable groupHeaders;   // [row][level], header text of the row's group
    std::shared_ptr<RowSource> pending; // rows still to read; null when all are in cells

    // True when the row exists, reading further rows as needed.
    bool hasRow(int row)
    {
        while (row >= cells.size() && pending) {
            if (!pending->fetchMore(*this, qMax(256, row + 1 - int(cells.size()))))
                pending.reset();   // also closes its connection
        }
        return row < cells.size();
    }
    void readAll() { hasRow(INT_MAX - 1); }
};

} // namespace printdesk
