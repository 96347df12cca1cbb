/*
 * Shows one user's screen permissions in a table of non-editable cells, and turns the three
 * permission labels to and from the access values 0, 1 and 2. The owner fills the rows with
 * rebuild, then marks each stored right with setAccess. A double click or Space cycles a row's
 * label and emits permissionChanged. The owner then reads the row back through permission and
 * screenCode, the latter kept in a hidden column.
 */
#include "panels/users/accessgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace users {

namespace {
const QString kNone = QStringLiteral("[NONE]");
const QString kReadOnly = QStringLiteral("[Read-Only]");
const QString kReadWrite = QStringLiteral("[Read-Write]");

// Column widths in twips, shown at 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;

// Enabled and selectable but not editable, so a cell's text changes only through setText here.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}
} // namespace

QString permissionLabel(const QVariant &access)
{
    bool ok = false;
    // Anything whose text, once trimmed, reads as an integer counts: 2, "2" and " 1 " all do.
    // Null, other text and 3 all give [NONE].
    const int v = access.toString().trimmed().toInt(&ok);
    if (ok && v == 1) return kReadOnly;
    if (ok && v == 2) return kReadWrite;
    return kNone;
}

int accessOfLabel(const QString &label)
{
    if (label == kNone) return 0;
    if (label == kReadOnly) return 1;
    if (label == kReadWrite) return 2;
    // The -1 lets a caller tell a foreign text apart from [NONE].
    return -1;
}

QString nextPermission(const QString &label)
{
    // The cycle is [NONE], [Read-Only], [Read-Write], then [NONE] again, so three steps return to
    // the start.
    if (label == kNone) return kReadOnly;
    if (label == kReadOnly) return kReadWrite;
    if (label == kReadWrite) return kNone;
    return label;
}

AccessGrid::AccessGrid(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    // Tab moves on to the next control, not through the cells.
    setTabKeyNavigation(false);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        cycle(row);
        emit permissionChanged(row);
    });
    // Starts with the headers and no rows.
    rebuild({});
}

void AccessGrid::rebuild(const QList<ScreenEntry> &catalogue)
{
    // clear() drops the header labels too, so they are set again on every rebuild.
    clear();
    setColumnCount(4);
    setHorizontalHeaderLabels({QStringLiteral("Module"), QStringLiteral("Screen Name"),
                               QStringLiteral("Permissions"), QStringLiteral("ScreenCode")});
    setColumnHidden(ScreenCodeCol, true);
    setRowCount(catalogue.size());
    for (int r = 0; r < catalogue.size(); ++r) {
        const ScreenEntry &s = catalogue.at(r);
        // A module named TRAIN, in any case, shows this display name instead.
        const QString module = s.moduleName.toUpper() == QLatin1String("TRAIN")
                                   ? QStringLiteral("Vel-mora") : s.moduleName;
        setItem(r, ModuleCol, cell(module));
        setItem(r, ScreenNameCol, cell(s.moduleDescription + QStringLiteral(" - ") + s.screenDescription));
        setItem(r, PermissionCol, cell(kNone));
        setItem(r, ScreenCodeCol, cell(s.code));
    }
    // The designed widths, widened where an entry or a larger font needs more.
    const struct { int column, twips; } designed[] = {{ModuleCol, 1800}, {ScreenNameCol, 3150}, {PermissionCol, 2200}};
    for (const auto &d : designed) {
        // Example: the module column is at least 1800 / 15 = 120 pixels, and wider when its
        // contents need more.
        resizeColumnToContents(d.column);
        setColumnWidth(d.column, qMax(columnWidth(d.column), d.twips / kTwipsPerPixel));
    }
}

void AccessGrid::setAccess(const QString &screen, const QVariant &access)
{
    // The match is on the trimmed code, without case. No match leaves every row as it was, and
    // several matches all change.
    for (int r = 0; r < rowCount(); ++r)
        if (screenCode(r).compare(screen.trimmed(), Qt::CaseInsensitive) == 0)
            item(r, PermissionCol)->setText(permissionLabel(access));
}

QString AccessGrid::permission(int row) const
{
    // A row out of range gives an empty text.
    const QTableWidgetItem *it = item(row, PermissionCol);
    return it ? it->text() : QString();
}

QString AccessGrid::screenCode(int row) const
{
    const QTableWidgetItem *it = item(row, ScreenCodeCol);
    return it ? it->text() : QString();
}

void AccessGrid::cycle(int row)
{
    if (QTableWidgetItem *it = item(row, PermissionCol))
        it->setText(nextPermission(it->text()));
}

void AccessGrid::keyPressEvent(QKeyEvent *event)
{
    // Only Space with a current row is taken here. Other keys, and Space with no current row, go
    // to the table's own handling.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        const int row = currentRow();
        cycle(row);
        emit permissionChanged(row);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace users
