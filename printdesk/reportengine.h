#pragma once
// Our own small report engine: opens a definition file by path, logs on to
// the database file read-only, lets formula fields take the request's keys and
// runs the definition's one SELECT into formatted rows.
#include "data/connection.h"
#include "printdesk/reportdata.h"
#include "printdesk/reportdefinition.h"
#include <QString>
#include <memory>

namespace printdesk {

// Error numbers the engine reports (shown as "Error Number: " in the error box).
enum EngineErrorNumber {
    errBadFileName = 20501,     // file name reaches outside the report folder
    errFileNotFound = 20502,    // no such report file
    errBadDefinition = 20503,   // file unreadable or not a valid definition
    errLogOn = 20504,           // database file missing or not openable
    errNotLoggedOn = 20505,     // run before log-on
    errFormulaName = 20506,     // formula name too short for a bare name
    errQueryRefused = 20507,    // query is not exactly one SELECT
    errUnknownParameter = 20508,// query parameter without a formula field
    errQueryFailed = 20509,     // the database refused the query
    errUnknownField = 20510     // a column or group names no field of the query
};

struct EngineError {
    int number = 0;
    QString message;
};

class ReportEngine {
public:
    // Opens folder + fileName (the folder is expected to end in a separator).
    bool openReport(const QString &folder, const QString &fileName, EngineError *error);
    // Opens the database file read-only for this report.
    bool logOn(const QString &databasePath, EngineError *error);
    // The report's formula fields, as loaded; keys go in through applyKeys.
    QVector<FormulaField> &formulaFields() { return definition_.formulas; }
    bool setKeys(const QVector<rpt::Keys> &keys, EngineError *error);
    const ReportDefinition &definition() const { return definition_; }

    // Runs the query; either way every row is read and the file let go of
    // before it returns. All: every row formatted too; AsNeeded: rows are
    // formatted as the layout reaches them.
    enum class Fetch { All, AsNeeded };
    std::shared_ptr<ReportData> run(EngineError *error, Fetch fetch = Fetch::All);

    // "Selection: ..." for the current formula values.
    QString selectionText() const;

private:
    ReportDefinition definition_;
    bool opened_ = false;
    db::ConnectionPtr conn_;
};

// One cell value as the report shows it.
QString formatCell(const QVariant &value, CellFormat format);

} // namespace printdesk
