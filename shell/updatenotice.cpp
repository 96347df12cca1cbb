/*
 * Builds the modeless update notice and routes its buttons. Update passes the command line and the
 * done callback to the upgrader, then closes. Without the upgrade built in, the upgrader only
 * shows a "not available" box. Do Not Update, the title bar and Esc call done only in the
 * installer's upgrade mode. setUpgrader can replace the upgrader after construction.
 */
#include "shell/updatenotice.h"

#include "platform/dialogs.h"
#include "shell/appinfo.h"
#include "shell/panelhost.h"

#include "upgrade/dbupdate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

QString UpdateNotice::noticeText()
{
    // Paragraphs are separated by two bare carriage returns; the constructor turns each one into a
    // newline for the label.
    const QString cr2 = QStringLiteral("\r\r");
    return QStringLiteral("NOTICE") + cr2
        + QStringLiteral("If you are upgrading from a previous version of Velmora, you need to update "
                         "your database to take full advantage of the features available in the "
                         "lastest version of Velmora.")
        + cr2
        + QStringLiteral("You can perform this update now, by clicking on the 'Update Database' button below.")
        + cr2 + QStringLiteral("If this is a new installation, click 'Do Not Update'");
}

UpdateNotice::Upgrader UpdateNotice::defaultUpgrader()
{
    return [](const QString &commandLine, const std::function<void()> &done) {
#ifdef VELMORA_HAVE_UPGRADE
        // done is handed on, so the upgrade decides when to call it; clickUpdate never calls it
        // directly.
        upgrade::dbUpdate(commandLine, done);
#else
        Q_UNUSED(commandLine);
        Q_UNUSED(done);
        platform::msgBox(PanelHost::notAvailableText(), platform::vbInformation, appinfo::kTitle);
#endif
    };
}

UpdateNotice::UpdateNotice(const QString &commandLine, std::function<void()> done, QWidget *parent)
    : QDialog(parent)
    , commandLine_(commandLine)
    , done_(std::move(done))
    , upgrader_(defaultUpgrader())
    , lblMsg_(new QLabel(this))
    , cmdUpdate_(new QPushButton(QStringLiteral("Update Database"), this))
    , cmdCancel_(new QPushButton(QStringLiteral("Do Not Update"), this))
{
    setObjectName(QStringLiteral("update"));
    setWindowTitle(QStringLiteral("Update Notice"));
    // Being modeless, show returns at once, and the choice arrives only through the buttons or
    // reject.
    setModal(false);

    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    lblMsg_->setAutoFillBackground(true);
    lblMsg_->setMinimumSize(280, 160);
    // The notice breaks its lines with a bare carriage return.
    QString shown = noticeText();
    // Each '\r' becomes '\n', so the "\r\r" pairs become blank lines between paragraphs.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblMsg_->setText(shown);

    cmdUpdate_->setObjectName(QStringLiteral("cmdUpdate"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdUpdate_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    setTabOrder(cmdUpdate_, cmdCancel_);
    // Update starts with keyboard focus and comes before Do Not Update in the tab order.
    cmdUpdate_->setFocus();

    connect(cmdUpdate_, &QPushButton::clicked, this, &UpdateNotice::clickUpdate);
    connect(cmdCancel_, &QPushButton::clicked, this, &UpdateNotice::clickCancel);
}

bool UpdateNotice::upgradeMode() const
{
    return upgrade::isUpgradeCommandLine(commandLine_);
}

void UpdateNotice::clickUpdate()
{
    // If setUpgrader was given an empty function, Update only closes the notice.
    if (upgrader_)
        upgrader_(commandLine_, done_);
    close();
}

void UpdateNotice::clickCancel()
{
    // clickCancel follows the same rule as reject: done runs only in upgrade mode; otherwise the
    // notice just closes.
    if (upgradeMode())
        done_();
    // The base reject is called directly, so done is not run a second time through the override.
    QDialog::reject();
}

void UpdateNotice::reject()
{
    if (upgradeMode())
        done_();
    QDialog::reject();
}

} // namespace shell
