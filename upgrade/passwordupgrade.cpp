/*
 * Replaces each clear-text password in tblUsers with its hash, one UPDATE per user, and logs one
 * line per user. Rows whose password already looks hashed are skipped, so a second run changes
 * nothing.
 */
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
        // The name as read: bound by its bytes, shown in the log as stored.
        const QString user = logValue(row.at(0));
        if (password::looksHashed(row.at(1).toString())) continue;
        ++changed;
        const QString hashed = password::hash(row.at(1).toString());
        // An empty hash counts as a failure for this user, and the loop goes on so that every such
        // user is logged.
        if (hashed.isEmpty()) {
            s_.fail();
            s_.log(QStringLiteral("tblUsers: Unable to hash the password of user ") + user);
            continue;
        }
        int rows = 0;
        s_.sendSQL1(QStringLiteral("UPDATE tblUsers SET Password = ? WHERE Username = ?"), {hashed, row.at(0)},
                    QStringLiteral("UPDATE tblUsers SET Password = <hash> WHERE Username = ") + db::quotedSql(user),
                    &rows);
        // Both zero and several changed rows count as failures, since the stored value is then
        // uncertain.
        if (rows != 1) {
            s_.fail();
            s_.log(QStringLiteral("tblUsers: Could not store the password of user ") + user +
                   QStringLiteral(" as a hash: %1 rows were changed").arg(rows));
            continue;
        }
        s_.report(QStringLiteral("tblUsers: Stored the password of user ") + user + QStringLiteral(" as a hash"));
    }
    // changed also counts failed attempts, so this line appears only when every password read was
    // already hashed or none was read.
    if (changed == 0) s_.log(QStringLiteral("tblUsers: No passwords stored in the clear"));
}

} // namespace upgrade
