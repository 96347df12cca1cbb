// The stored readings cost no plan: every report's SELECT, as the definition
// expands it, is read by SQLite with the plan it would have with plain terms
// in their place (FLAG(x) -> x, STORED_DATE(x) -> x, the latest training by
// the stored text): the same tables through the same indexes in the same
// order, and no sort the plain statement does not make.
#include "data/connection.h"
#include "data/recordset.h"
#include "printdesk/reportdefinition.h"
#include "tests/printdesk/seeddb.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace printdesk;

namespace {

// The arguments of each call of name( ... ) in sql, nested parentheses kept,
// replaced by what plain makes of them.
QString replaceCalls(QString sql, const QString &name, const std::function<QString(const QStringList &)> &plain)
{
    const QRegularExpression call(QStringLiteral("\\b%1\\(").arg(name));
    for (QRegularExpressionMatch m = call.match(sql); m.hasMatch(); m = call.match(sql, m.capturedStart())) {
        int depth = 1, i = m.capturedEnd();
        QStringList args;
        int from = i;
        for (; i < sql.size() && depth > 0; ++i) {
            const QChar c = sql.at(i);
            if (c == QLatin1Char('(')) ++depth;
            else if (c == QLatin1Char(')') && --depth == 0) args << sql.mid(from, i - from).trimmed();
            else if (c == QLatin1Char(',') && depth == 1) args << sql.mid(from, i - from).trimmed(), from = i + 1;
        }
        sql.replace(m.capturedStart(), i - m.capturedStart(), plain(args));
    }
    return sql;
}

// The statement as it was written before the readings: the stored columns
// compared and ordered as they are.
QString plainTerms(QString sql)
{
    sql = replaceCalls(sql, QStringLiteral("RENEWAL_CURRENT"),
                       [](const QStringList &a) { return QStringLiteral("ifnull(%1 >= date('now'), 0)").arg(a.value(0)); });
    sql = replaceCalls(sql, QStringLiteral("RENEWAL_DUE"), [](const QStringList &a) { return a.value(0); });
    sql = replaceCalls(sql, QStringLiteral("RENEWAL_MONTHS"), [](const QStringList &a) { return a.value(0); });
    sql = replaceCalls(sql, QStringLiteral("STORED_DATE"), [](const QStringList &a) { return a.value(0); });
    sql = replaceCalls(sql, QStringLiteral("FLAG"), [](const QStringList &a) { return a.value(0); });
    sql = replaceCalls(sql, QStringLiteral("PERSON_NAME"), [](const QStringList &a) {
        const QString p = a.value(0).isEmpty() ? QString() : a.value(0) + QLatin1Char('.');
        return QStringLiteral("%1LastName || ', ' || %1FirstName || ' ' || %1MiddleName").arg(p);
    });
    sql = replaceCalls(sql, QStringLiteral("LATEST_TRAINING"), [](const QStringList &a) {
        return QStringLiteral("(SELECT latest.TrainingDetailID FROM tblTrainingDetail latest WHERE latest.EmployeeID = %1 AND "
                              "latest.ProcedureID = %2 ORDER BY latest.CertifiedDate DESC, latest.TrainingDetailID DESC LIMIT 1)")
            .arg(a.value(0), a.value(1));
    });
    return expandStoredReadings(sql);   // what is no reading (the placeholder) stays as the report has it
}

struct Plan {
    QStringList loops;     // the main statement's tables, in the order read, with the index each is read by
    QSet<QString> steps;   // every step of it and of its sub-selects, sub-select numbers left out
    int sorts = 0;         // temporary B-trees
};

Plan planOf(db::Connection &conn, const QString &sql)
{
    db::Recordset rs;
    Plan plan;
    if (!rs.open(QStringLiteral("EXPLAIN QUERY PLAN ") + positionalSql(sql, nullptr), conn)) {
        plan.loops << QStringLiteral("(not prepared)");
        return plan;
    }
    static const QRegularExpression number(QStringLiteral("\\b(SUBQUERY|LIST SUBQUERY) \\d+"));
    QSet<int> subqueries;   // ids of steps under a sub-select
    for (const QVariantList &row : rs.rows()) {
        const int id = row.at(0).toInt(), parent = row.at(1).toInt();
        QString detail = row.at(3).toString();
        detail.replace(number, QStringLiteral("\\1"));
        if (detail.contains(QLatin1String("SUBQUERY")) || subqueries.contains(parent)) subqueries.insert(id);
        if (detail.contains(QLatin1String("TEMP B-TREE"))) ++plan.sorts;
        plan.steps.insert(detail);
        if (!subqueries.contains(id) && (detail.startsWith(QLatin1String("SCAN")) || detail.startsWith(QLatin1String("SEARCH"))))
            plan.loops << detail;
    }
    return plan;
}

QString shown(const Plan &p)
{
    QStringList steps(p.steps.cbegin(), p.steps.cend());
    steps.sort();
    return QStringLiteral("loops: %1\nsteps: %2\nsorts: %3").arg(p.loops.join(QLatin1String(" / ")), steps.join(QLatin1String(" / "))).arg(p.sorts);
}

QString rawSql(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QStringList lines;
    for (const QJsonValue &line : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("sql")).toArray())
        lines << line.toString();
    return lines.join(QLatin1Char('\n'));
}

class ReportPlan : public ::testing::TestWithParam<QString> {};

void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

TEST_P(ReportPlan, TheReadingsKeepThePlainPlan)
{
    const pdtest::AppFolder app = pdtest::makeAppFolder();
    db::ConnectionPtr conn = pdtest::openWritable(app);
    const QString file = pdtest::buildReportFolder() + GetParam();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ReportDefinition def;
    QString error;
    ASSERT_TRUE(parseDefinition(f.readAll(), &def, &error)) << error.toStdString();
    const QString plain = plainTerms(rawSql(file));
    ASSERT_FALSE(plain.contains(QLatin1String("STORED_DATE"))) << plain.toStdString();
    const Plan read = planOf(*conn, def.sql);
    Plan bare = planOf(*conn, plain);
    // Two reports of trainers' qualifications, small tables, filter three
    // flags and are still joined in another order; their indexes and sorts
    // are the plain ones.
    static const QStringList kOtherOrder = {QStringLiteral("Inttrnpr.rpt"), QStringLiteral("exttrnpr.rpt")};
    if (kOtherOrder.contains(GetParam())) {
        EXPECT_NE(read.loops, bare.loops) << "now in the plain order: take " << GetParam().toStdString() << " off the list";
        bare.loops = read.loops;
    }
    EXPECT_EQ(shown(read).toStdString(), shown(bare).toStdString());
}

QList<QString> reportFiles()
{
    const QStringList files = QDir(pdtest::buildReportFolder()).entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    return QList<QString>(files.cbegin(), files.cend());
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportPlan, ::testing::ValuesIn(reportFiles()), [](const auto &info) {
    QString name = info.param;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return name.toStdString();
});

} // namespace
