#pragma once
// "&System Info...": a few facts about this machine and program.
#include <QDialog>
#include <QList>
#include <QPair>

namespace shell {

using Facts = QList<QPair<QString, QString>>;

// Operating system, Qt version, application folder and database file; facts
// that cannot be told are left out.
Facts systemFacts(const QString &appDir, const QString &databaseFile);

class SystemInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit SystemInfoDialog(const Facts &facts, QWidget *parent = nullptr);
};

// Shows the facts, or "System Information Is Unavailable At This Time" when
// there are none.
void showSystemInfo(const Facts &facts, QWidget *parent = nullptr);

} // namespace shell
