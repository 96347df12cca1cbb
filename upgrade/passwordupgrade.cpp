#include "upgrade/passwordupgrade.h"

#include "data/password.h"
#include "data/sqltext.h"

namespace upgrade {

void PasswordUpgrade::UpdateUserPasswords()
{
    db::Recordset rs;
    if (!s_.read(rs, QStringLiteral("SELECT Username, Password FROM tblUsers WHERE Password IS NOT NULL")))
        return;
    int changed = 0;
    for (const QVariantList &row : rs.rows()) {
        const QString user = row.at(0).toString();
        if (password::looksHashed(row.at(1).toString())) continue;
        ++changed;
        const QString hashed = password::hash(row.at(1).toString());
        if (hashed.isEmpty()) {
            s_.fail();
            s_.log(QStringLiteral("tblUsers: Unable to hash the password of user ") + user);
            continue;
        }
        s_.sendSQL1(QStringLiteral("UPDATE tblUsers SET Password = ? WHERE Username = ?"), {hashed, user},
                    QStringLiteral("UPDATE tblUsers SET Password = <hash> WHERE Username = ") + db::quotedSql(user));
        s_.report(QStringLiteral("tblUsers: Stored the password of user ") + user + QStringLiteral(" as a hash"));
    }
    if (changed == 0) s_.log(QStringLiteral("tblUsers: No passwords stored in the clear"));
}

} // namespace upgrade
