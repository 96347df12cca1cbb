// The report hand-off: reads the reports registered for the calling screen and
// passes request and list to a new Reports object of the report library.
#include "kit/reporting.h"

#include "data/connection.h"
#include "kit/shared.h"
#include "platform/pointer.h"
#include "platform/registry.h"

#include <QHash>
#include <QPointer>

namespace rpt {

namespace {
// The Reports object of the last request, per module (by its title: each
// container that opens the module anew has a module of its own); it stays
// alive until the module's next request replaces it.
QHash<QString, QPointer<QObject>> &lastReports()
{
    static QHash<QString, QPointer<QObject>> reports;
    return reports;
}
} // namespace

void ShowScreenReports(kit::SharedModule &module, const ReportRequest &request, const QString &appDir)
{
    const int saved = platform::mousePointer();
    platform::setMousePointer(platform::vbHourglass);

    const ReportStruct caller = request.isEmpty() ? ReportStruct() : request.first();
    // The screen code goes in as a parameter, never as SQL text.
    const QString sql = QStringLiteral(
        "SELECT  tblReports.ReportName, tblReports.FileName"
        " FROM tblReportGroup INNER JOIN tblReports ON tblReportGroup.ReportId = tblReports.ReportId"
        " Where tblReportGroup.Screen = ?");
    QList<RptInfo> list;
    db::RecordsetPtr rs = module.OpenRecordset(sql, {caller.Callerid});
    if (db::isOpen(rs)) {
        for (; !rs->isEOF(); rs->MoveNext())
            list.append(RptInfo{rs->field(0).toString(), rs->field(1).toString()});
    }

    if (list.isEmpty()) {
        module.ShowMessage(QStringLiteral(" No Reports for this module defined in database."), QString(), 64);
        platform::setMousePointer(saved);
        return;
    }

    QPointer<QObject> &slot = lastReports()[module.appTitle()];
    if (slot)
        slot->deleteLater();
    QObject *object = platform::ClassRegistry::instance().create(QString::fromLatin1(kReportsProgId));
    slot = object;
    IReports *reports = qobject_cast<IReports *>(object);
    if (reports) {
        reports->setCaller(request);
        reports->SetSelectList(list);
        reports->setAppDir(appDir);
        // The file this module reads, not the INI's location, which another
        // instance of the program may have changed since the log-on.
        const db::ConnectionPtr conn = module.connection();
        reports->setDatabase(conn ? conn->path() : QString());
        reports->ShowReport();
    } else {
        module.ShowMessage(QStringLiteral("The report library is not available."), QString(), 48);
    }
    platform::setMousePointer(platform::vbDefault);
}

void ShowScreenReports(kit::SharedModule &module, const QString &screen, const QVector<Keys> &keys,
                       const QString &appDir)
{
    ReportStruct caller;
    caller.Callerid = screen;
    caller.KeyList = keys;
    ShowScreenReports(module, ReportRequest{caller}, appDir);
}

} // namespace rpt
