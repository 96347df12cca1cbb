/*
 * Gives each panel kind, and the media panel's media name, its screen code, title, offered
 * procedure type and trainer id prefix.
 */
#include "trainerkind.h"

#include "kit/progids.h"

namespace training {

KindTexts kindTexts(PanelKind kind, const QString &media)
{
    switch (kind) {
    case PanelKind::Internal:
        return {screens::kInternal, QStringLiteral("Internal Trainers"), QStringLiteral("I"), QString()};
    case PanelKind::External:
        return {screens::kExternal, QStringLiteral("External Trainers"), QStringLiteral("E"),
                QStringLiteral("ext_")};
    case PanelKind::Media:
        // The media panel's texts depend on the media name, checked below.
        break;
    }
    const QString title = media + QStringLiteral(" Training");
    if (media == QLatin1String("Video"))
        return {screens::kVideo, title, QStringLiteral("V"), QStringLiteral("Vid_")};
    if (media == QLatin1String("Computer"))
        return {screens::kComputer, title, QStringLiteral("O"), QStringLiteral("Com_")};
    // Any other media name gets only its title: no screen code or prefix, and an empty procedure
    // type, which offers every type.
    return {QString(), title, QString(), QString()};
}

} // namespace training
