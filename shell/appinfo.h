#pragma once
// Product facts shown in the caption and the about box; the numbers come from
// the build (the project's version), so they never drift from the release.
#include <QString>

#ifndef VELMORA_VERSION_MAJOR
#define VELMORA_VERSION_MAJOR 1
#define VELMORA_VERSION_MINOR 4
#define VELMORA_VERSION_PATCH 94
#endif

namespace shell::appinfo {

inline const QString kTitle = QStringLiteral("Velmora");
constexpr int kMajor = VELMORA_VERSION_MAJOR;
constexpr int kMinor = VELMORA_VERSION_MINOR;
constexpr int kRevision = VELMORA_VERSION_PATCH;

inline const QString kDescription =
    QStringLiteral("Velmora training records. Copyright (C) Velmora Software. All rights reserved.");
inline const QString kDisclaimer = QStringLiteral(
    "Warning: this program is protected by copyright law. Unauthorised reproduction or "
    "distribution of this program, or any portion of it, may result in severe civil and "
    "criminal penalties, and will be prosecuted to the maximum extent possible under the law.");

// "Velmora v1.4"
inline QString caption()
{
    return kTitle + QStringLiteral(" v") + QString::number(kMajor) + QLatin1Char('.')
        + QString::number(kMinor);
}

// "1.4.94"
inline QString fullVersion()
{
    return QString::number(kMajor) + QLatin1Char('.') + QString::number(kMinor) + QLatin1Char('.')
        + QString::number(kRevision);
}

} // namespace shell::appinfo
