#pragma once
// Older releases kept passwords in the clear; they become the login's hash.
#include "upgrade/upgradesession.h"

namespace upgrade {

class PasswordUpgrade {
public:
    explicit PasswordUpgrade(UpgradeSession &s) : s_(s) {}
    // Hashes every clear password of tblUsers. The log names users only.
    void UpdateUserPasswords();

private:
    UpgradeSession &s_;
};

} // namespace upgrade
