#pragma once

#include "content/workbook_model.h"

#include <pugixml.hpp>

#include <optional>

namespace oralnest {

/// Reads a workbook unit's XML files: every element named `item`, at any depth and in document order,
/// whatever the root is called; a missing attribute reads as "".
struct UnitReader {
    static std::vector<MapPtr> parts(const pugi::xml_document& map);
    static std::vector<PatyPtr> exercises(const pugi::xml_document& part);
    static std::vector<QuestionPtr> questions(const pugi::xml_document& exercise);

    /// The path of a file that a unit file names, inside the unit folder whose address is `folderUrl`: the
    /// name is taken as a path, never decoded as part of a URL ("pic#1.png" and "%2e%2e" are plain file
    /// names). Nothing for a name that would lead elsewhere: empty, absolute, with a scheme, a drive, a
    /// backslash, an empty or ".." segment, or through a link out of the folder.
    static std::optional<QString> path(const QString& folderUrl, const QString& name);
    /// The same file's address, encoded so that the loader reads exactly that path.
    static std::optional<QString> inside(const QString& folderUrl, const QString& name);

    /// What a workbook unit folder lacks to open, for the log: "map.xml", and every part and question file
    /// that the map and the part files name, must be XML files inside the folder, within what one unit may
    /// name (`UnitBudget`). Empty when it lacks nothing.
    static QString missing(const QString& folder);

    /// The pictures of the questions in load order: those of every `question` field first, then those of
    /// every `answer` field, once per occurrence.
    static QStringList pictures(const std::vector<QuestionPtr>& questions);

private:
    static std::optional<QString> pathIn(const QString& folder, const QString& name);
};

} // namespace oralnest
