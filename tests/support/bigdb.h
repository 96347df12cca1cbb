#pragma once
// A large, deterministic database for benchmarks: the real schema and
// catalogue, then thousands of employees, procedures, trainers and training
// records. The same parameters always give the same rows (fixed seed; dates
// count back from asOf).
#include <QDate>
#include <QString>

namespace benchdata {

struct Params {
    int employees = 5000;
    int departments = 60;
    int jobTitles = 1000;
    int procedures = 300;
    int requirementsPerJobTitle = 8;    // distinct procedures each job title needs
    int trainings = 100000;
    int groupSize = 6;                  // employees trained together under one GroupId
    int groupedTrainings = 12000;       // how many of the trainings belong to a group
    int trainerCompanies = 80;
    int trainers = 2000;                // a quarter each: internal, external, video, computer
    int qualifications = 10000;
    unsigned seed = 20240607;
    QDate asOf = QDate::currentDate();  // "today" of the generated dates
    QString dboPassword = QStringLiteral("bench-only");
};

// Keys of the generated rows, numbered from 1, so a benchmark can pick one.
QString employeeId(int n);      // "E00001"
QString departmentId(int n);    // "D001"
QString jobTitleId(int n);      // "J0001"
QString procedureId(int n);     // "P001"
QString externalTrainerId(int n);
QString videoTrainerId(int n);
QString computerTrainerId(int n);
// Internal trainers are employees: employeeId(1..trainers/4).

// Writes a new database file at path (which must not exist). Returns false
// with the reason in *error.
bool createDatabase(const QString &path, const Params &params = Params(), QString *error = nullptr);

} // namespace benchdata
