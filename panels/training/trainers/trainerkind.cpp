#include "trainerkind.h"

namespace coach {

KindTexts kindTexts(PanelKind kind, const QString &media)
{
    switch (kind) {
    case PanelKind::Internal:
        return {QStringLiteral("QTRTIN"), QStringLiteral("Internal Trainers"), QStringLiteral("I"), QString()};
    case PanelKind::External:
        return {QStringLiteral("QTRTEX"), QStringLiteral("External Trainers"), QStringLiteral("E"),
                QStringLiteral("ext_")};
    case PanelKind::Media:
        break;
    }
    const QString title = media + QStringLiteral(" Training");
    if (media == QLatin1String("Video"))
        return {QStringLiteral("QTRTVI"), title, QStringLiteral("V"), QStringLiteral("Vid_")};
    if (media == QLatin1String("Computer"))
        return {QStringLiteral("QTRTCP"), title, QStringLiteral("O"), QStringLiteral("Com_")};
    return {QString(), title, QString(), QString()};
}

} // namespace coach
