/*
 * Turns the XML of a workbook unit into lists of shared model objects, and the names found in it
 * into paths inside the unit folder. A name goes through `inside`, `path` and `pathIn` in turn,
 * and an empty result at one step ends the chain. `missing` walks a whole folder with the same
 * parsers and name checks, from "map.xml" to the part files to the question files. Nothing is kept
 * between calls; the budget of `missing` lives for one walk.
 */
#include "content/unit_reader.h"

#include "content/unit_bounds.h"
#include "platform/system/confined_file.h"

#include <QUrl>

namespace oralnest {
namespace {

// The query matches an `item` inside another `item` as well, so nested entries come out as one
// flat list.
template <class Each>
void forEachItem(const pugi::xml_document& document, Each&& each) {
    for (const pugi::xpath_node& found : document.select_nodes("//item"))
        each(found.node());
}

// For a missing attribute pugixml returns an empty handle whose value is "", not a null pointer,
// so no check is needed before the conversion.
QString text(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

} // namespace

// Items with missing or repeated ids are kept, so the list is as long as the number of items in
// the file. `childs` stays empty and `unitID` stays 0 here.
std::vector<MapPtr> UnitReader::parts(const pugi::xml_document& map) {
    std::vector<MapPtr> read;
    forEachItem(map, [&](const pugi::xml_node& item) {
        auto part = std::make_shared<MapVO>();
        part->id = text(item, "id");
        part->unitId = text(item, "unitId");
        part->name = text(item, "name");
        part->url = text(item, "url");
        read.push_back(std::move(part));
    });
    return read;
}

std::vector<PatyPtr> UnitReader::exercises(const pugi::xml_document& part) {
    std::vector<PatyPtr> read;
    forEachItem(part, [&](const pugi::xml_node& item) {
        auto exercise = std::make_shared<PatyVO>();
        exercise->id = text(item, "id");
        exercise->unitId = text(item, "unitId");
        exercise->name = text(item, "name");
        exercise->url = text(item, "url");
        exercise->type = text(item, "type");
        read.push_back(std::move(exercise));
    });
    return read;
}

std::vector<QuestionPtr> UnitReader::questions(const pugi::xml_document& exercise) {
    std::vector<QuestionPtr> read;
    forEachItem(exercise, [&](const pugi::xml_node& item) {
        auto question = std::make_shared<QuestionVO>();
        question->id = text(item, "id");
        question->unitId = text(item, "unitId");
        question->courseId = text(item, "courseId");
        question->sentenceId = text(item, "sentenceId");
        question->question = text(item, "question");
        question->answer = text(item, "answer");
        question->record = text(item, "record");
        question->mp3 = text(item, "mp3");
        question->type = text(item, "type");
        read.push_back(std::move(question));
    });
    return read;
}

// Splitting keeps empty pieces, so "" gives one empty segment, "/a.png" a leading one and
// "pics//a.png" a middle one; all three are refused. The loop does not look at backslashes or
// links, which makes the call to `confinedPath` a needed part of the check.
std::optional<QString> UnitReader::pathIn(const QString& folder, const QString& name) {
    // One test covers both "file:a.xml" and "C:a.xml"; it also refuses a plain file name that has
    // a colon in it.
    if (name.contains(':'))
        return std::nullopt;
    for (const QString& segment : name.split('/'))
        if (segment == ".." || segment.isEmpty())
            return std::nullopt;
    return confinedPath(folder, name);
}

std::optional<QString> UnitReader::path(const QString& folderUrl, const QString& name) {
    const QUrl folder(folderUrl);
    if (!folder.isValid() || !folder.isLocalFile())
        return std::nullopt;
    // Only the folder's address is decoded: "%20" in the folder becomes a blank, while in the name
    // it stays three characters.
    return pathIn(folder.toLocalFile(), name);
}

// Stops at the first problem and describes that one only.
QString UnitReader::missing(const QString& folder) {
    // One budget for the whole walk, so the counts add up across all files of the unit.
    UnitBudget budget;
    // Read as the loader reads them: a file of blanks alone is an empty document.
    const auto read = [&](const QString& name, pugi::xml_document& document) {
        const std::optional<QString> file = pathIn(folder, name);
        // The order matters: a name that leads out of the folder is not counted, and a file that
        // the budget refuses is not read.
        const std::optional<QByteArray> bytes =
            file && budget.file(*file) ? readRegularFile(*file) : std::nullopt;
        if (!bytes)
            return false;
        const pugi::xml_parse_result parsed = document.load_buffer(bytes->constData(), size_t(bytes->size()),
                                                                   pugi::parse_default, pugi::encoding_utf8);
        // pugixml reports the same status for a file of comments or loose text alone, so the test
        // for blanks keeps those from passing as empty documents.
        return parsed || (parsed.status == pugi::status_no_document_element && bytes->trimmed().isEmpty());
    };
    const QString tooLarge = "more than a unit may name";
    pugi::xml_document map;
    if (!read("map.xml", map))
        return "no readable map.xml";
    const std::vector<MapPtr> partList = parts(map);
    if (!budget.items(qsizetype(partList.size())))
        return tooLarge;
    for (const MapPtr& part : partList) {
        pugi::xml_document partFile;
        if (!read(part->url, partFile))
            return "no readable part file " + part->url;
        const std::vector<PatyPtr> exerciseList = exercises(partFile);
        if (!budget.items(qsizetype(exerciseList.size())))
            return tooLarge;
        for (const PatyPtr& exercise : exerciseList) {
            pugi::xml_document questionFile;
            if (!read(exercise->url, questionFile))
                return "no readable question file " + exercise->url;
            const std::vector<QuestionPtr> questionList = questions(questionFile);
            // Pictures count on top of the questions, once per occurrence: one question with
            // "a.jpg|b.jpg" and the answer "a.jpg" adds one item and then three more.
            if (!budget.items(qsizetype(questionList.size())) || !budget.items(pictures(questionList).size()))
                return tooLarge;
        }
    }
    return QString();
}

// The full encoding turns "pic#1.png" into "pic%231.png"; left bare, the "#" would start a
// fragment and cut the file name short.
std::optional<QString> UnitReader::inside(const QString& folderUrl, const QString& name) {
    const std::optional<QString> found = path(folderUrl, name);
    return found ? std::optional(QUrl::fromLocalFile(*found).toString(QUrl::FullyEncoded)) : std::nullopt;
}

// Two passes give the order. With questions "a.png|cat" and "c.png" and answers "b.png" and
// "a.png", the result is a.png, c.png, b.png, a.png.
QStringList UnitReader::pictures(const std::vector<QuestionPtr>& questions) {
    QStringList found;
    for (const QuestionPtr& question : questions)
        for (const QString& member : members(question->question))
            if (isPicture(member))
                found.append(member);
    for (const QuestionPtr& question : questions)
        for (const QString& member : members(question->answer))
            if (isPicture(member))
                found.append(member);
    return found;
}

} // namespace oralnest
