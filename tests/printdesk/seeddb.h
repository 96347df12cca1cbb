#pragma once
// A small seeded database and an application folder whose Velmora.ini points
// at it and at the report folder; shared by the report tests and benchmark.
#include "common/connection.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace pdtest {

struct AppFolder {
    std::unique_ptr<QTemporaryDir> dir;
    QString appDir;        // holds Velmora.ini
    QString database;      // path of the .mde file
    QString reportFolder;  // with a trailing "/"
};

// Creates the folder, the database (schema and catalogue) and Velmora.ini.
// reportFolder "" means the build's report folder. Aborts the test on failure.
AppFolder makeAppFolder(const QString &reportFolder = QString());

// A writable connection to the folder's database.
db::ConnectionPtr openWritable(const AppFolder &app);

// The small data set the report tests check rows against (dates relative to today).
void seedSmall(const db::ConnectionPtr &conn);

// The build's copy of the report definitions.
QString buildReportFolder();

} // namespace pdtest
