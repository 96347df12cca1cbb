#pragma once
// A kit panel (training by employee or by group) as the training container
// drives it: the container's contract answered by the panel's own members.
#include "common/panel.h"
#include "trainerpanelapi.h"

namespace coach {

class KitPanelApi : public CoachPanelApi {
public:
    explicit KitPanelApi(panels::PanelBase &panel) : panel_(panel) {}

    QWidget *widget() override { return &panel_; }
    void connection(const db::ConnectionPtr &conn) override { panel_.connection(conn); }
    void setAppDir(const QString &dir) override { panel_.setAppDir(dir); }
    void setPermissions(const QVariant &perms) override { panel_.setPermissions(perms); }
    void setControl() override { panel_.setControl(); }
    bool getChanged() const override { return panel_.getChanged(); }
    void SaveChanges() override { panel_.SaveChanges(); }

private:
    panels::PanelBase &panel_;
};

} // namespace coach
