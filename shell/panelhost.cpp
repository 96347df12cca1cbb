#include "shell/panelhost.h"

#include "kit/progids.h"
#include "kit/shared.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "platform/registry.h"
#include "shell/canvas.h"
#include "shell/desktop.h"

#include <QStringList>
#include <QWidget>

namespace shell {

namespace late = platform::late;

QString PanelHost::progIdFor(const QString &name)
{
    static const QList<QPair<QString, QString>> modules = {
        {QStringLiteral("Training"), progids::kTraining},   {QStringLiteral("Employee"), progids::kEmployees},
        {QStringLiteral("Procedures"), progids::kProcedures}, {QStringLiteral("Company"), progids::kCompany},
        {QStringLiteral("UserAdmin"), progids::kUsers},
    };
    for (const auto &m : modules)
        if (m.first == name) return m.second;
    return QString();
}

QString PanelHost::notAvailableText()
{
    return QStringLiteral("This module is not available in this version.");
}

PromptResult PanelHost::PromptSaveChanges()
{
    PromptResult r;
    QObject *dd = desktop_.canvas()->container();
    platform::doEvents();
    if (!dd)
        return r;

    QString title = late::get(dd, "gettitle").toString();
    static const QStringList asked = {QStringLiteral("Company"), QStringLiteral("Employees"),
                                      QStringLiteral("Procedures"), QStringLiteral("Velmora"),
                                      QStringLiteral("Database Maintenance")};
    bool ask = false;
    for (const QString &word : asked) {
        if (title.startsWith(word)) {
            title = word;
            ask = true;
            break;
        }
    }
    if (!ask)
        return r;

    r.changed = late::get(dd, "getChanged").toBool();
    if (!r.changed)
        return r;
    const int answer = desktop_.module().ShowMessage(QStringLiteral("Update Changes?"), title,
                                                     platform::vbYesNo);
    if (answer == platform::vbYes) {
        r.discarded = false;
        late::call(dd, "SaveChanges");
        r.saved = !late::get(dd, "getChanged").toBool();
    } else {
        r.discarded = true;
    }
    return r;
}

bool PanelHost::SetObject(const QString &name)
{
    // A module whose library is not installed is refused before anything
    // changes: the open panel and its edits stay as they are.
    const QString progId = progIdFor(name);
    if (progId.isEmpty() || !platform::ClassRegistry::instance().has(progId)) {
        platform::msgBox(notAvailableText(), platform::vbInformation, desktop_.module().appTitle());
        return false;
    }

    if (PromptSaveChanges().stay())
        return true;

    // No events are processed from here until the new panel is loaded: the
    // window paints once, with the panel filled, never an empty canvas or a
    // panel half built.
    Canvas *canvas = desktop_.canvas();
    canvas->removeContainer();

    QObject *dd = platform::ClassRegistry::instance().create(progId, canvas);
    if (dd)
        canvas->adoptContainer(dd);

    QString title;
    if (dd) {
        const ShellState &st = desktop_.state();
        late::put(dd, "Connection", QVariant::fromValue(st.DbConnection));
        late::put(dd, "user", st.CurrentUser);
        if (auto *w = qobject_cast<QWidget *>(dd)) {
            // Placed over the whole of Canvas before it is shown; Canvas's
            // layout keeps it there through every resize of the window.
            w->setGeometry(canvas->rect());
            w->setVisible(true);
        }
        late::put(dd, "setAppDir", st.AppDir);
        title = late::get(dd, "gettitle").toString();
        // Before the first paint: the panel is shown whole where the screen allows.
        desktop_.fitPanel();
    }
    desktop_.setWindowTitle(desktop_.state().AppCaption + QStringLiteral(" - [") + title
                            + QStringLiteral("]"));
    return true;
}

} // namespace shell
