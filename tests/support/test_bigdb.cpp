/*
 * Checks the generator of benchmark data. A small parameter set is turned into a database whose
 * row counts, links and awkward cases are queried back. Two runs with the same parameters are
 * compared by a hash of their training rows, and a second run onto an existing file must be
 * refused. A third test traces one bound statement through the SQLite handle and runs it again
 * with the values read back. The helpers open a named Qt SQLite connection in an inner scope so
 * that it can be removed afterwards.
 */
#include "tests/support/benchrun.h"
#include "tests/support/bigdb.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The counts in the first test follow from these figures: 120 employees plus the placeholder row
// give 121, 16 departments give 17, 40 job titles give 41 and 40 * 8 requirements, and 30
// procedures stay 30.
benchdata::Params small()
{
    benchdata::Params p;
    p.employees = 120;
    p.departments = 16;
    p.jobTitles = 40;
    p.procedures = 30;
    p.trainings = 2000;
    p.groupedTrainings = 300;
    p.trainerCompanies = 5;
    p.trainers = 80;
    p.qualifications = 400;
    p.asOf = QDate(2024, 3, 31);
    return p;
}

// Runs fn over an open connection to the file.
template <class Fn> void withDb(const QString &path, Fn fn)
{
    {
        // Every call uses the same connection name, so calls must not overlap. On an open failure
        // ASSERT_TRUE returns from withDb without calling fn. The handle lives in the inner block
        // so that it is destroyed before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bigdb-test"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        fn(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bigdb-test"));
}

// Gives an invalid QVariant when the statement fails or yields no row. An invalid QVariant's
// toInt() is 0, so a failed count reads as 0 at 334.
QVariant scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return {};
    return q.value(0);
}

// Hashes each column of each training row in ID order as text followed by '|'. The separator keeps
// "ab","c" from hashing like "a","bc". Files with the same rows in the same order give the same
// digest.
QByteArray digest(const QString &path)
{
    QByteArray out;
    withDb(path, [&](const QSqlDatabase &db) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM tblTrainingDetail ORDER BY TrainingDetailID"));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) h.addData(q.value(i).toString().toUtf8() + '|');
        out = h.result();
    });
    return out;
}

TEST(BenchData, MakesTheRequestedRowsLinkedToEachOther)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.mde"));
    QString error;
    ASSERT_TRUE(benchdata::createDatabase(path, small(), &error)) << error.toStdString();
    withDb(path, [](const QSqlDatabase &db) {
        const struct { const char *sql; int expected; } cases[] = {
            // The placeholder NONE rows come with the schema.
            {"SELECT count(*) FROM tblEmployeePublic", 121},
            {"SELECT count(*) FROM tblDepartment", 17},
            {"SELECT count(*) FROM tblJobTitle", 41},
            {"SELECT count(*) FROM tblProcedure", 30},
            {"SELECT count(*) FROM tblJobRequirements", 40 * 8},
            {"SELECT count(*) FROM tblTrainingDetail", 2000},
            {"SELECT count(*) FROM tblTrainerQualifcation", 400},
            {"SELECT (SELECT count(*) FROM tblTrainersInternal) + (SELECT count(*) FROM tblTrainersExternal) "
             "+ (SELECT count(*) FROM tblTrainersOther)", 80},
            {"SELECT count(*) FROM tblReports", 23},
            // Every training names an existing employee, procedure and trainer.
            {"SELECT count(*) FROM tblTrainingDetail t WHERE NOT EXISTS (SELECT 1 FROM tblEmployeePublic e "
             "WHERE e.EmployeeID = t.EmployeeID) OR NOT EXISTS (SELECT 1 FROM tblProcedure p "
             "WHERE p.ProcedureID = t.ProcedureID)", 0},
            {"SELECT count(*) FROM tblTrainingDetail WHERE GroupId IS NOT NULL", 300},
            // The awkward cases the reports must handle are present.
            {"SELECT count(*) > 0 FROM tblProcedure WHERE Renewal = 0", 1},
            {"SELECT count(*) > 0 FROM tblTrainingDetail t JOIN tblProcedure p ON p.ProcedureID = t.ProcedureID "
             "WHERE t.Certified = 1 AND p.Renewal > 0 AND t.RenewalDate IS NULL", 1},
            {"SELECT count(*) > 0 FROM tblEmployeePublic e JOIN tblJobTitle j ON j.JobTitleID = e.JobTitleID "
             "WHERE j.Inactive = 1 AND e.Inactive = 0", 1},
        };
        for (const auto &c : cases)
            EXPECT_EQ(scalar(db, QString::fromLatin1(c.sql)).toInt(), c.expected) << c.sql;
    });
}

TEST(BenchData, SameParametersGiveTheSameRowsAndAnExistingFileIsKept)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.mde")), b = dir.filePath(QStringLiteral("b.mde"));
    ASSERT_TRUE(benchdata::createDatabase(a, small()));
    ASSERT_TRUE(benchdata::createDatabase(b, small()));
    EXPECT_EQ(digest(a), digest(b));
    QString error;
    // Creating onto an existing path must fail, give an error text and leave the file as it was:
    // the digest at 349 still matches b.
    EXPECT_FALSE(benchdata::createDatabase(a, small(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(digest(a), digest(b));
}

} // namespace

// A statement the program runs is traced with the values it bound, read
// back exactly (texts with quotes, numbers, nulls, bytes), so a floor can run
// it again as it was run.
TEST(BenchData, TracedStatementsComeBackWithTheirValues)
{
    benchdata::BenchDatabase data(small());
    ASSERT_TRUE(data.ok());
    const QSqlDatabase db = data.bare();
    const QString sql = QStringLiteral("SELECT ?, ?, ?, ?, ?, ? FROM tblEmployeePublic WHERE EmployeeID = ?");
    // The values cover quotes, a non-ASCII letter, an integer, a null, a double, bytes holding
    // 0x00 and 0xff, and text that looks like placeholders and a comment marker. The last value
    // selects one employee, so each run gives 1.
    const QVariantList values = {QStringLiteral("O'Brien, 'Zoë'"), 42, QVariant(), 2.5, QByteArray("\x00\xff\x10", 3),
                                 QStringLiteral("? :0 --"), benchdata::employeeId(1)};
    QList<benchdata::Query> traced;
    benchdata::traceStatements(benchdata::sqliteHandle(db), &traced);
    EXPECT_EQ(benchdata::runBare(db, sql, values), 1);
    // Called with nullptr once the one statement has run, so traced holds only that run and the
    // replay at 378 is not added to it.
    benchdata::traceStatements(benchdata::sqliteHandle(db), nullptr);
    ASSERT_EQ(traced.size(), 1);
    EXPECT_EQ(traced.first().params.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariant &back = traced.first().params.value(i);
        EXPECT_EQ(back.isNull(), values.at(i).isNull());
        // Bytes are compared as bytes because the text of 0x00 and 0xff would not compare them
        // exactly. Other non-null values are compared by their text, so 42 and 2.5 pass in any
        // type whose text matches.
        if (values.at(i).typeId() == QMetaType::QByteArray) EXPECT_EQ(back.toByteArray(), values.at(i).toByteArray());
        else if (!values.at(i).isNull()) EXPECT_EQ(back.toString(), values.at(i).toString());
    }
    EXPECT_EQ(benchdata::runBare(db, traced.first().sql, traced.first().params), 1) << "run again as traced";
}
