// Timing of a report over 100,000 training records: query, first page,
// whole layout, painting and PDF export. Run by hand:
//   QT_QPA_PLATFORM=offscreen bench_printdesk [records [copy-of-database [folder-for-page-1-pictures]]]
#include "printdesk/reportengine.h"
#include "printdesk/reportlayout.h"
#include "tests/printdesk/seeddb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace printdesk;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    pdtest::AppFolder folder = pdtest::makeAppFolder();
    {
        db::ConnectionPtr conn = pdtest::openWritable(folder);
        pdtest::seedSmall(conn);
        db::Transaction tx(conn);
        // 2,000 employees, 50 procedures required by one job title, and the training records.
        conn->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, DepartmentID, "
            "SupervisorID, Inactive) SELECT 'B' || i, 'First' || i, 'Q', 'Last' || (i % 300), 'J1', 'D1', '9000000', 0 FROM n"));
        conn->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
            "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
            "SELECT 'BP' || i, 'Benchmark Procedure ' || i, 'E', (i % 3) * 12, 0 FROM n"));
        conn->execute(QStringLiteral(
            "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) SELECT 'J1', ProcedureID FROM tblProcedure "
            "WHERE ProcedureID LIKE 'BP%'"));
        conn->execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified, Comment, "
            "RenewalDate) SELECT 'BP' || (1 + i % 50), 'B' || (1 + i % 2000), 'X1', "
            "date('now', '-' || (i % 1500) || ' days'), i % 7 <> 0, 'Benchmark record ' || i, "
            "date('now', '-' || (i % 1500) || ' days', '+1 year') FROM n"),
            {records});
        tx.commit();
    }
    if (argc > 2)   // keep a copy of the database for a closer look
        QFile::copy(folder.database, QString::fromLocal8Bit(argv[2]));

    auto time = [](const char *what, QElapsedTimer &t) {
        std::printf("%-40s %8lld ms\n", what, static_cast<long long>(t.restart()));
    };
    int worst = 0;
    for (const char *file : {"proctrain.rpt", "empl-trn.rpt", "gap.rpt"}) {
        std::printf("%s over %d training records\n", file, records);
        QElapsedTimer total;
        total.start();
        QElapsedTimer t;
        t.start();
        ReportEngine engine;
        EngineError error;
        if (!engine.openReport(folder.reportFolder, QString::fromLatin1(file), &error)
            || !engine.logOn(folder.database, &error) || !engine.setKeys({{"EmployeeId", ""}}, &error)) {
            std::printf("failed: %s\n", qPrintable(error.message));
            return 1;
        }
        auto data = engine.run(&error);
        if (!data) {
            std::printf("failed: %s\n", qPrintable(error.message));
            return 1;
        }
        time("  query and formatting", t);
        ReportLayout layout(data);
        layout.layOut(0);
        QImage image(data->landscape ? 1100 : 850, data->landscape ? 850 : 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.scale(100.0 / ReportLayout::kUnitsPerInch, 100.0 / ReportLayout::kUnitsPerInch);
            layout.paintPage(p, 0);
        }
        if (argc > 3)   // and a picture of page 1
            image.save(QString::fromLocal8Bit(argv[3]) + QLatin1Char('/') + QString::fromLatin1(file) + ".png");
        // The footer's page count needs every page laid out before page 1 is drawn.
        time("  every page laid out, page 1 painted", t);
        std::printf("  time to first page (total)               %8lld ms\n", static_cast<long long>(total.elapsed()));
        const int pages = layout.pageCount();
        std::printf("  rows %lld, pages %d\n", static_cast<long long>(data->cells.size()), pages);
        if (!exportPdf(layout, folder.appDir + QStringLiteral("/bench.pdf"))) {
            std::printf("PDF export failed\n");
            return 1;
        }
        time("  PDF export of every page", t);
        worst = qMax(worst, int(total.elapsed()));
    }
    std::printf("slowest report, start to PDF: %d ms\n", worst);
    return 0;
}
