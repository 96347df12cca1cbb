/*
 * Collects a report request through its setters before ShowReport: setCaller keeps the first
 * request, SetSelectList the registered reports, and setAppDir and setDatabase the paths.
 * ShowReport fills in the report's name and file from the list when the caller has an id, asking
 * the user only when the list does not hold exactly one entry. PreviewReport then opens, logs on,
 * keys and runs the report through ReportEngine, and shows the result in a new ReportPreview
 * window or shows a box with the error details.
 */
#include "printdesk/reports.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/pointer.h"
#include "printdesk/reportengine.h"
#include "printdesk/reportpreview.h"
#include "printdesk/reportselect.h"

#include <QApplication>
#include <QStringList>

namespace printdesk {

namespace {
const QString kBoxTitle = QStringLiteral("Reporting");
} // namespace

Reports::Reports(QObject *parent)
    : QObject(parent)
{
}

void Reports::setCaller(const rpt::ReportRequest &request)
{
    // An empty request gives a default ReportStruct; any entries after the first are ignored.
    caller_ = request.isEmpty() ? rpt::ReportStruct() : request.first();
}

void Reports::SetSelectList(const QList<rpt::RptInfo> &list)
{
    list_ = list;
}

void Reports::setAppDir(const QString &dir)
{
    appDir_ = dir;
}

void Reports::setDatabase(const QString &path)
{
    database_ = path;
}

void Reports::ShowReport()
{
    // Reset so that a pick the user cancels leaves -1.
    chosen_ = -1;
    platform::doEvents();

    if (!caller_.Callerid.isEmpty()) {
        // A single registered report is taken without asking; without a caller id, the name and
        // file already in caller_ are used as they stand.
        if (list_.size() == 1) {
            chosen_ = 0;
        } else {
            ReportSelect form(QApplication::activeWindow());
            QStringList names;
            for (const rpt::RptInfo &info : list_)
                names << info.ReportName;
            form.setReports(names);
            platform::setMousePointer(platform::vbDefault);
            platform::seam().execDialog(form);
            chosen_ = form.chosenIndex();
            // Covers a dialog closed without a choice and an empty list; nothing is previewed.
            if (chosen_ < 0 || chosen_ >= list_.size()) {
                chosen_ = -1;
                return;
            }
        }
        caller_.ReportName = list_.at(chosen_).ReportName;
        caller_.ReportFileName = list_.at(chosen_).FileName;
    }
    PreviewReport();
}

void Reports::PreviewReport()
{
    platform::setMousePointer(platform::vbDefault);
    const QString ini = platform::iniFilePath(appDir_);
    const QString folder = platform::ReadIniValue(QStringLiteral("Reports"), QStringLiteral("Location"), ini);
    // The DSN is only reported in the error text; the connection uses database_.
    const QString dsn = platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("DSN"), ini);

    EngineError error;
    // Each step stops at the first failure and leaves its number and message in error.
    auto report = [&]() -> std::shared_ptr<ReportData> {
        ReportEngine engine;
        if (!engine.openReport(folder, caller_.ReportFileName, &error))
            return nullptr;
        // Read-only, on the file the program is logged on to.
        if (!engine.logOn(database_, &error))
            return nullptr;
        if (!engine.setKeys(caller_.KeyList, &error))
            return nullptr;
        platform::BusyPointer busy;
        return engine.run(&error, ReportEngine::Fetch::AsNeeded);
    }();

    if (!report) {
        const QString crlf = QStringLiteral("\r\n");
        const QString text = QStringLiteral("Unknown reporting Error ") + crlf + crlf
            + QStringLiteral("Error Number: ") + QString::number(error.number) + crlf
            + QStringLiteral("Error Msg: ") + error.message + crlf
            + QStringLiteral("Current Folder: ") + appDir_ + crlf
            + QStringLiteral("Report Folder: ") + folder + crlf
            + QStringLiteral("Filename: ") + caller_.ReportFileName + crlf
            + QStringLiteral("DSN: ") + dsn;
        platform::msgBox(text, platform::vbInformation, kBoxTitle);
        return;
    }

    platform::BusyPointer busy;
    // The preview has no parent and deletes itself when closed, so preview_ turns null then.
    auto *preview = new ReportPreview(caller_.ReportName, report);
    preview_ = preview;
    preview->showMaximized();
}

} // namespace printdesk
