/*
 * Judges a name and password by a fixed order of rules and reports just the first one broken.
 */
#include "account/register_rules.h"

#include <algorithm>

namespace oralnest {

bool RegisterRules::isNameCharacter(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool RegisterRules::isPasswordCharacter(QChar c) {
    return c > ' ' && c <= '~' && c != '-';
}

// Empty texts come first, then short ones, then wrong characters, with the name before the
// password at each stage. Name "ab-" with a filled password gives NAME_SHORT, not NAME_SYMBOLS;
// with an empty password it gives PASSWORD_EMPTY.
std::optional<QString> RegisterRules::problem(const QString& name, const QString& password) {
    if (name.isEmpty())
        return NAME_EMPTY;
    if (password.isEmpty())
        return PASSWORD_EMPTY;
    if (name.size() < SHORTEST)
        return NAME_SHORT;
    if (password.size() < SHORTEST)
        return PASSWORD_SHORT;
    if (name.size() > LONGEST || !std::ranges::all_of(name, isNameCharacter))
        return NAME_SYMBOLS;
    if (password.size() > LONGEST || !std::ranges::all_of(password, isPasswordCharacter))
        return PASSWORD_SYMBOLS;
    return std::nullopt;
}

} // namespace oralnest
