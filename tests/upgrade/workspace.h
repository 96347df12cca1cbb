#pragma once
// A temporary folder that is the current folder while a test runs (the
// upgrade writes its log there).
#include <QDir>
#include <QTemporaryDir>

namespace upgrade_fixtures {

class Workspace {
public:
    Workspace() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~Workspace() { QDir::setCurrent(previous_); }
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace upgrade_fixtures
