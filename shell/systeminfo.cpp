/*
 * Gathers a few labelled facts and shows them in a read-only dialog. systemFacts builds (caption,
 * value) pairs in a fixed order and skips empty values. SystemInfoDialog lays out one form row per
 * pair. showSystemInfo runs the dialog through the platform seam, or shows a message box when the
 * list is empty.
 */
#include "shell/systeminfo.h"

#include "platform/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QtGlobal>

namespace shell {

Facts systemFacts(const QString &appDir, const QString &databaseFile)
{
    Facts f;
    const QString os = QSysInfo::prettyProductName();
    if (!os.isEmpty())
        f << qMakePair(QStringLiteral("Operating system"), os);
    // The Qt version is always added, so a list from systemFacts is never empty; the "unavailable"
    // box only appears for an empty list built some other way.
    f << qMakePair(QStringLiteral("Qt version"), QString::fromLatin1(qVersion()));
    if (!appDir.isEmpty())
        f << qMakePair(QStringLiteral("Application folder"), appDir);
    if (!databaseFile.isEmpty())
        f << qMakePair(QStringLiteral("Database file"), databaseFile);
    return f;
}

SystemInfoDialog::SystemInfoDialog(const Facts &facts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SystemInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    for (const auto &fact : facts) {
        auto *value = new QLabel(fact.second, this);
        // Mouse selection lets a value be copied, while the label stays read-only.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The caption is the value's label; the value reads as its own text.
        auto *caption = new QLabel(fact.first + QLatin1Char(':'), this);
        caption->setBuddy(value);
        form->addRow(caption, value);
    }
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so the dialog always ends as rejected; it carries no result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void showSystemInfo(const Facts &facts, QWidget *parent)
{
    if (facts.isEmpty()) {
        platform::msgBox(QStringLiteral("System Information Is Unavailable At This Time"));
        return;
    }
    SystemInfoDialog dlg(facts, parent);
    platform::seam().execDialog(dlg);
}

} // namespace shell
