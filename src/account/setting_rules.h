#pragma once

#include <QString>

#include <optional>

namespace oralnest {

/// The texts of the settings list that follow from the state of the run.
struct SettingTexts {
    static inline const QString NO_BOOK = QStringLiteral("课本选择");
    static inline const QString NO_CLASS = QStringLiteral("加入班级");
    static constexpr int SCHOOL_NAME_LENGTH = 15;

    /// The book's name, or "课本选择" when none is chosen.
    static QString bookLabel(const std::optional<QString>& bookName);
    /// The first 15 characters followed by "..." when the name is longer.
    static QString schoolLabel(const QString& schoolName);
    /// The class's name, or "加入班级" when it has none.
    static QString classLabel(const std::optional<QString>& className);
    static bool hasClass(const std::optional<QString>& className);

    SettingTexts() = delete;
};

} // namespace oralnest
