#pragma once
// Hosting one panel container at a time in Canvas: the unsaved-changes
// prompt, replacing the container and driving it by member name.
#include <QString>

class QObject;

namespace shell {

class Desktop;

struct PromptResult {
    bool saved = false;
    bool discarded = false;
    bool changed = false;
    // The user answered Yes but the container still holds unsaved changes.
    bool stay() const { return changed && !discarded && !saved; }
};

class PanelHost {
public:
    explicit PanelHost(Desktop &desktop) : desktop_(desktop) {}

    // ProgID of a container name ("Employee" -> "StaffLib.EmployeeTab"); "" for none.
    static QString progIdFor(const QString &name);
    // The text shown on opening a module whose library is not installed.
    static QString notAvailableText();

    // Asks the hosted container about unsaved changes.
    PromptResult PromptSaveChanges();
    // Replaces the hosted container by the one for name. False when the
    // module could not be opened and everything stayed as it was.
    bool SetObject(const QString &name);

private:
    Desktop &desktop_;
};

} // namespace shell
