/*
 * The training-by-employee panel, as a plain widget that implements the container's contract
 * itself. It keeps the folder and access value and records only that setControl ran. It always
 * reports no changes, so SaveChanges has nothing to write.
 */
#pragma once
#include "trainerpanelapi.h"

#include <QWidget>

namespace coach {

class EmpTrain : public QWidget, public CoachPanelApi {
    Q_OBJECT
public:
    explicit EmpTrain(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void connection(const db::ConnectionPtr &conn) override;
    void setAppDir(const QString &dir) override { appDir_ = dir; }
    void setPermissions(const QVariant &perms) override { perms_ = perms.toString(); }
    void setControl() override { loaded_ = true; }
    bool isLoaded() const { return loaded_; }
    QString perms() const { return perms_; }
    bool getChanged() const override { return false; }
    void SaveChanges() override {}

private:
    QString appDir_;
    QString perms_;
    bool loaded_ = false;
};

} // namespace coach
