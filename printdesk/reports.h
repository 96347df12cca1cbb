#pragma once
// The report library's one creatable class ("rptMora.Reports"): takes one
// report request and the reports registered for the calling screen, lets the
// user choose one when there are several, and previews it.
#include "kit/reporting.h"
#include <QObject>
#include <QPointer>
#include "printdesk/reportpreview.h"

namespace printdesk {

class ReportSelect;

class Reports : public QObject, public rpt::IReports {
    Q_OBJECT
    Q_INTERFACES(rpt::IReports)
public:
    explicit Reports(QObject *parent = nullptr);

    void setCaller(const rpt::ReportRequest &request) override;
    void SetSelectList(const QList<rpt::RptInfo> &list) override;
    void setAppDir(const QString &dir) override;
    void setDatabase(const QString &path) override;
    void ShowReport() override;

    const rpt::ReportStruct &caller() const { return caller_; }
    QString appDir() const { return appDir_; }
    int chosenIndex() const { return chosen_; }
    // The preview this object opened last (null once the user closed it).
    ReportPreview *lastPreview() const { return preview_; }

private:
    void PreviewReport();

    rpt::ReportStruct caller_;
    QList<rpt::RptInfo> list_;
    QString appDir_;
    QString database_;
    int chosen_ = -1;
    QPointer<ReportPreview> preview_;
};

} // namespace printdesk
