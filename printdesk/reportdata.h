#pragma once
// What a run of a report produces: the header texts and every row already
// formatted for the page, ready for layout.
#include "printdesk/reportdefinition.h"
#include <QString>
#include <QStringList>
#include <QVector>

namespace printdesk {

struct ReportData {
    QString companyName;
    QString title;
    QString selection;      // "Selection: ..." line
    QString printedDate;    // MM/dd/yyyy
    QString emptyText;
    bool landscape = false;
    QVector<ColumnDef> columns;
    QVector<GroupDef> groups;
    QVector<QStringList> cells;         // [row][column], display text
    QVector<QStringList> groupHeaders;  // [row][level], header text of the row's group
};

} // namespace printdesk
