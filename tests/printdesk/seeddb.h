#pragma once
// A small seeded database and an application folder whose Velmora.ini points
// at it and at the report folder; shared by the report tests and benchmark.
#include "data/connection.h"
#include <QDate>
#include <QMap>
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

// Records that trip reports up: retired department and job title of an active
// employee, a latest training not certified over an older certified one,
// renewal 0, renewal dates of yesterday, today and tomorrow, a certified
// training without its stored renewal date, a requirement entered twice,
// qualifications that never lapse or have lapsed, long salary and birth date.
void seedAwkward(const db::ConnectionPtr &conn);
// The dates seedAwkward writes, by name ("yesterday", "today", "tomorrow",
// "lateCompleted", ...), relative to today.
QMap<QString, QDate> awkwardDates();

// The build's copy of the report definitions.
QString buildReportFolder();

} // namespace pdtest
