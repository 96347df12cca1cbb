#pragma once
// Report request records and the report library's interface. The hand-off
// (ShowScreenReports) creates the library's Reports class by ProgID
// "rptMora.Reports" and drives it through this interface.
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

namespace rpt {

struct Keys {
    QString KeyName;
    QString keyValue;
};

struct ReportStruct {
    QString Callerid;
    QVector<Keys> KeyList;
    QString ReportName;
    QString ReportFileName;
};

struct RptInfo {
    QString ReportName;
    QString FileName;
};

using ReportRequest = QList<ReportStruct>;   // item 1 (index 0) is the request

class IReports {
public:
    virtual ~IReports() = default;
    virtual void setCaller(const ReportRequest &request) = 0;
    virtual void SetSelectList(const QList<RptInfo> &list) = 0;
    virtual void setAppDir(const QString &dir) = 0;
    // The database file the program is logged on to; reports read it and no other.
    virtual void setDatabase(const QString &path) { Q_UNUSED(path) }
    virtual void ShowReport() = 0;
};

inline const char *const kReportsProgId = "rptMora.Reports";

} // namespace rpt

#define Velmora_IReports_iid "velmora.rptMora.IReports/1.0"
Q_DECLARE_INTERFACE(rpt::IReports, Velmora_IReports_iid)

namespace kit { class SharedModule; }

namespace rpt {
// The report hand-off of a deliverable: reads the reports registered for the
// request's screen and passes request and list to a new Reports object, which
// is kept (per module) until the next request.
void ShowScreenReports(kit::SharedModule &module, const ReportRequest &request, const QString &appDir);
// Convenience for a panel's Reports button.
void ShowScreenReports(kit::SharedModule &module, const QString &screen,
                       const QVector<Keys> &keys, const QString &appDir);
} // namespace rpt
