#pragma once
// Hostile texts every name and free-text field is tried with: each is refused
// with a message and nothing written, or stored as the box held it and shown
// back as the panels show stored text.
#include <QString>
#include <QVector>

namespace testing_support {

struct HostileText {
    const char *name;
    QString text;
    bool blank;   // empty or blanks only: no name
};

inline const QVector<HostileText> &hostileTexts()
{
    static const QVector<HostileText> all{
        {"Empty", QString(), true},
        {"BlanksOnly", QStringLiteral(" \t  "), true},
        {"TenThousand", QString(10000, QLatin1Char('x')), false},
        {"Nul", QString::fromUtf8("a\0b", 3), false},
        {"Quotes", QStringLiteral("\"O'Neil\" %_ \\"), false},
        {"Sql", QStringLiteral("x'); DROP TABLE tblUsers;--"), false},
        {"Emoji", QString::fromUtf8("Fire \xF0\x9F\x94\xA5"), false},
        {"RightToLeft", QString::fromUtf8("\xD7\xAA\xD7\xA8\xD7\x92\xD7\x99\xD7\x9C"), false},
    };
    return all;
}

} // namespace testing_support
