#pragma once

#include <QString>

#include <optional>

namespace oralnest {

/// What the registration form accepts, checked before anything is sent.
struct RegisterRules {
    static constexpr int SHORTEST = 6;
    /// The inputs take no more than this.
    static constexpr int LONGEST = 15;

    static inline const QString NAME_EMPTY = QStringLiteral("用户名不能为空！");
    static inline const QString PASSWORD_EMPTY = QStringLiteral("密码不能为空！");
    static inline const QString NAME_SHORT = QStringLiteral("用户名至少6位字母或数字！");
    static inline const QString PASSWORD_SHORT = QStringLiteral("密码至少6位任意字符！");
    static inline const QString NAME_SYMBOLS = QStringLiteral("用户名不能为特殊符号！");
    static inline const QString PASSWORD_SYMBOLS = QStringLiteral("密码不能包含空格、连字符或中文字符！");

    /// A letter A–Z or a–z, or a digit.
    static bool isNameCharacter(QChar c);
    /// A letter, a digit or a printable ASCII symbol other than the hyphen; the blank is none of these.
    static bool isPasswordCharacter(QChar c);

    /// The message of the first rule that the two texts break, or none when both may be sent.
    static std::optional<QString> problem(const QString& name, const QString& password);

    RegisterRules() = delete;
};

} // namespace oralnest
