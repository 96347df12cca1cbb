#pragma once
// The administration container "AdminLib.DatabaseTab": one tab holding the
// user-maintenance panel. The shell reaches it by member name.
#include "kit/containerbase.h"

class QTabWidget;

namespace users {

class UserMaint;

class DatabaseTab : public kit::ContainerBase {
    Q_OBJECT
public:
    // The title of the module's boxes that name none.
    static inline const QString kBoxTitle = QStringLiteral("Database Maintenance");

    explicit DatabaseTab(QWidget *parent = nullptr);

    // Selects the one tab (and so hands the panel the connection).
    Q_INVOKABLE QVariant setControl();
    // Selects the tab and loads the panel for an administrator.
    void UserControl_Show() override;

    UserMaint *userMaint() const { return panel_; }
    QTabWidget *mainTab() const { return tabs(); }

protected:
    QString moduleScreen() const override;

private:
    // Only an administrator (access 2 on the administration screen) gets in.
    bool userMayAdminister();

    UserMaint *panel_ = nullptr;
};

} // namespace users
