#pragma once
// A trainer tab's panel while the trainer panels are not built in: says so,
// holds nothing and never has changes.
#include "trainerfactory.h"

#include <QWidget>

namespace coach {

class StandInTrainer : public QWidget, public TrainerPanelApi {
    Q_OBJECT
public:
    StandInTrainer(TrainerKind kind, QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void connection(const db::ConnectionPtr &) override {}
    void setAppDir(const QString &) override {}
    void setPermissions(const QVariant &) override {}
    void setControl() override { ++loads_; }
    bool getChanged() const override { return false; }
    void SaveChanges() override {}
    void setMedia(const QString &media) override { media_ = media; }

    int loads() const { return loads_; }
    QString media() const { return media_; }

private:
    int loads_ = 0;
    QString media_;
};

} // namespace coach
