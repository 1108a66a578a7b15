/*
 * Picks the texts of the settings rows, falling back to a prompt where nothing is chosen.
 */
#include "account/setting_rules.h"

namespace oralnest {

QString SettingTexts::bookLabel(const std::optional<QString>& bookName) {
    return bookName && !bookName->isEmpty() ? *bookName : NO_BOOK;
}

QString SettingTexts::schoolLabel(const QString& schoolName) {
    // A name of 15 characters stays whole; one of 16 becomes its first 15 plus three dots, 18 in
    // all.
    if (schoolName.size() <= SCHOOL_NAME_LENGTH)
        return schoolName;
    return schoolName.left(SCHOOL_NAME_LENGTH) + "...";
}

bool SettingTexts::hasClass(const std::optional<QString>& className) {
    // Unset and empty both mean no class, for the label as well as for the choice of accessory in
    // the settings rows.
    return className && !className->isEmpty();
}

QString SettingTexts::classLabel(const std::optional<QString>& className) {
    return hasClass(className) ? *className : NO_CLASS;
}

} // namespace oralnest
