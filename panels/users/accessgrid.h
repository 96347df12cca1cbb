#pragma once
// The read-only grid of one user's permission per screen: one row per
// catalogue screen; a double click on any cell of a row cycles its permission.
#include <QList>
#include <QString>
#include <QTableWidget>

namespace users {

// One screen of the catalogue, as the grid shows it.
struct ScreenEntry {
    QString code;              // six letters, module code then screen code
    QString moduleDescription;
    QString screenDescription;
    QString moduleName;
};

// "[NONE]", "[Read-Only]", "[Read-Write]" for 0, 1, 2; anything else "[NONE]".
QString permissionLabel(const QVariant &access);
// The access value of a label, -1 for a text that is no label.
int accessOfLabel(const QString &label);
// The label that follows in the cycle; any other text stays.
QString nextPermission(const QString &label);

class AccessGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Column { ModuleCol = 0, ScreenNameCol = 1, PermissionCol = 2, ScreenCodeCol = 3 };

    explicit AccessGrid(QWidget *parent = nullptr);

    // Clears the grid and puts one row per screen, every permission "[NONE]".
    void rebuild(const QList<ScreenEntry> &catalogue);
    // Shows the access value on every row of that screen; other screens change nothing.
    void setAccess(const QString &screen, const QVariant &access);
    QString permission(int row) const;
    QString screenCode(int row) const;
    // Cycles the permission of one row.
    void cycle(int row);

protected:
    // Space changes the current row's permission, as a double click does.
    void keyPressEvent(QKeyEvent *event) override;

signals:
    // A row's permission was changed by the user.
    void permissionChanged(int row);
};

} // namespace users
