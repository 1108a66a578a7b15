/*
 * Turns the XML files of a downloaded textbook unit into lessons and sentences. `forEachItem`
 * finds, reads and parses one file and hands its items to a callback, in which the public readers
 * build their rows. The lesson list is then completed from the unit's log rows. `missing` goes
 * through the map and the lesson files without keeping rows, to tell whether the unit can be
 * opened.
 */
#include "content/textbook_reader.h"

#include "base/log.h"
#include "content/textbook_unit.h"
#include "content/unit_bounds.h"
#include "platform/system/confined_file.h"
#include "records/log_data.h"

#include <pugixml.hpp>

#include <functional>

namespace oralnest {
namespace {

// Calls `take` for each `item` directly below the root of the unit's file; false when the file is missing
// or is not well-formed XML.
bool forEachItem(const TextbookUnit& unit, const QString& name,
                 const std::function<void(const pugi::xml_node&)>& take) {
    // A name that leads out of the folder and a file that cannot be read both end as no content,
    // so callers handle one kind of failure.
    const std::optional<QString> path = unit.file(name);
    const std::optional<QByteArray> content = path ? readRegularFile(*path) : std::nullopt;
    if (!content)
        return false;
    pugi::xml_document document;
    // The encoding is fixed, so pugixml does not guess it; `attribute` decodes the values as UTF-8
    // too. The whole file is parsed before the first `take`, so a malformed one never yields half
    // a list.
    if (!document.load_buffer(content->constData(), size_t(content->size()), pugi::parse_default,
                              pugi::encoding_utf8)) {
        warn(QString("unreadable unit file %1").arg(*path));
        return false;
    }
    // A root without items still counts as read: no calls, but true.
    for (const pugi::xml_node& item : document.document_element().children("item"))
        take(item);
    return true;
}

QString attribute(const pugi::xml_node& item, const char* name) {
    return QString::fromUtf8(item.attribute(name).value());
}

// Spaces around the number are accepted, so " 12 " gives 12, while "12a" or a missing id gives
// nothing.
std::optional<int> identifier(const pugi::xml_node& item) {
    bool ok = false;
    const int id = attribute(item, "id").trimmed().toInt(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

// A file name as the unit file gives it, or empty when it leads out of the unit's folder.
QString fileName(const TextbookUnit& unit, const pugi::xml_node& item, const char* name) {
    const QString value = attribute(item, name);
    return unit.file(value) ? value : QString();
}

} // namespace

std::vector<Lesson> CourseData::getCourseList(int curriculumId, int bookId, int unitId) {
    const TextbookUnit unit(curriculumId, bookId, unitId);
    std::vector<Lesson> lessons;
    const bool read = forEachItem(unit, "map.xml", [&](const pugi::xml_node& item) {
        const std::optional<int> id = identifier(item);
        // An item without a usable id is skipped, since the id is what finds the lesson's log row
        // and its file.
        if (!id)
            return;
        lessons.push_back({.id = *id,
                           .file = attribute(item, "file"),
                           .name = attribute(item, "name"),
                           .page = attribute(item, "page"),
                           .cover = fileName(unit, item, "cover")});
    });
    if (!read || lessons.empty())
        return {};
    const Rows logs = CourseLogData::getCourseLogList(unitId);
    for (Lesson& lesson : lessons) {
        // The first log row with the lesson's id wins; later ones are not looked at.
        for (const Row& log : logs) {
            if (log.integer("courseId", -1) != lesson.id)
                continue;
            lesson.progress = int(log.integer("progress"));
            lesson.listen = int(log.integer("listen"));
            lesson.record = int(log.integer("record"));
            lesson.score = int(log.integer("score"));
            break;
        }
    }
    return lessons;
}

QString CourseData::missing(const QString& folder) {
    const TextbookUnit unit(folder);
    UnitBudget budget;
    const QString tooLarge = "more than a unit may name";
    std::vector<int> lessons;
    // Only collects the ids, so that their number can be checked before a lesson file is opened.
    if (!forEachItem(unit, "map.xml", [&](const pugi::xml_node& item) {
            if (const std::optional<int> id = identifier(item))
                lessons.push_back(*id);
        }))
        return "no readable map.xml";
    if (!budget.items(qsizetype(lessons.size())))
        return tooLarge;
    for (const int lesson : lessons) {
        const QString name = QString("%1.xml").arg(lesson);
        // Charges the file's size before it is parsed. A name without a path is not charged here;
        // `forEachItem` reports it just below.
        if (const std::optional<QString> path = unit.file(name); path && !budget.file(*path))
            return tooLarge;
        // The empty callback tests only that the file can be read and parsed, so a lesson without
        // sentences passes.
        if (!forEachItem(unit, name, [](const pugi::xml_node&) {}))
            return QString("no readable file of lesson %1").arg(lesson);
    }
    return QString();
}

std::vector<Sentence> SentenceData::getSentenceList(int curriculumId, int bookId, int unitId, int courseId) {
    const TextbookUnit unit(curriculumId, bookId, unitId);
    std::vector<Sentence> sentences;
    const bool read = forEachItem(unit, QString("%1.xml").arg(courseId), [&](const pugi::xml_node& item) {
        const std::optional<int> id = identifier(item);
        if (!id)
            return;
        sentences.push_back({.id = *id,
                             .img = fileName(unit, item, "img"),
                             .display = attribute(item, "display"),
                             .record = attribute(item, "record"),
                             .mp3 = fileName(unit, item, "mp3")});
    });
    return read ? sentences : std::vector<Sentence>{};
}

} // namespace oralnest
