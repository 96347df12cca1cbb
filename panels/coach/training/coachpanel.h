#pragma once
// What the two training panels share: the contract members that only store
// (connection, folder, access value), and the loaded and changed flags.
#include "trainerpanelapi.h"

#include <QWidget>

namespace coach {

class CoachPanel : public QWidget, public CoachPanelApi {
    Q_OBJECT
public:
    explicit CoachPanel(QWidget *parent = nullptr) : QWidget(parent) {}

    QWidget *widget() override { return this; }
    // The container's connection is the library's; nothing to keep here.
    void connection(const db::ConnectionPtr &) override {}
    void setAppDir(const QString &dir) override { appDir_ = dir; }
    void setPermissions(const QVariant &perms) override { perms_ = perms.toString(); }

    bool isLoaded() const { return loaded_; }
    bool isChanged() const { return changed_; }
    QString perms() const { return perms_; }

protected:
    bool canWrite() const { return perms_ == QLatin1String("2"); }

    QString appDir_;
    QString perms_;
    bool loaded_ = false;    // field changes count only while set
    bool changed_ = false;   // unsaved changes
};

} // namespace coach
