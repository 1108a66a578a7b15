/*
 * Stores each input as the files of one fixed unit and has the textbook readers load them from
 * there. Every cover, picture and sound name that they return must resolve to a path inside the
 * unit's folder. The writing has to come first and use the same numbers as the reading, or the
 * readers would look at another folder.
 */
#include "target.h"

#include "content/textbook_reader.h"
#include "content/textbook_unit.h"

#include <QFile>

namespace oralnest::fuzz {
namespace {

// LESSON is also the file name that run writes, 31.xml, and the id of the first item in the first
// seed.
constexpr int CURRICULUM = 1, BOOK = 2, UNIT = 3, LESSON = 31;

// A file name that the reader gives stays inside the unit's folder.
Breach checkInside(const TextbookUnit& unit, const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    // The slash at the end keeps a neighbour out: "/x/unit2/a" begins with "/x/unit" but not with
    // "/x/unit/".
    const QString root = QDir::cleanPath(unit.folder().absolutePath()) + '/';
    const std::optional<QString> path = unit.file(name);
    // A name that unit.file refuses is a breach too, as the reader has already given it out. One
    // that resolves to the folder itself also fails, because cleanPath drops the closing slash.
    if (!path || !QDir::cleanPath(*path).startsWith(root) || QDir::cleanPath(*path).size() <= root.size())
        return "a file name that leads out of the unit: " + name;
    return std::nullopt;
}

void write(const TextbookUnit& unit, const QString& name, QByteArrayView content) {
    QFile file(unit.folder().filePath(name));
    // Truncating matters when an input is shorter than the last one, whose tail would otherwise
    // stay in the file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.data(), content.size());
}

// The input is both the unit's lesson list and the lesson's sentence list.
Breach run(QByteArrayView input) {
    const TextbookUnit unit(CURRICULUM, BOOK, UNIT);
    unit.folder().mkpath(".");
    write(unit, "map.xml", input);
    write(unit, QString("%1.xml").arg(LESSON), input);
    for (const Lesson& lesson : CourseData::getCourseList(CURRICULUM, BOOK, UNIT))
        if (Breach breach = checkInside(unit, lesson.cover))
            return breach;
    // One input serves as both lists, so a seed written for one reader also tries the other.
    for (const Sentence& sentence : SentenceData::getSentenceList(CURRICULUM, BOOK, UNIT, LESSON))
        for (const QString& name : {sentence.img, sentence.mp3})
            if (Breach breach = checkInside(unit, name))
                return breach;
    return std::nullopt;
}

QByteArrayList seeds() {
    return {
        R"(<?xml version="1.0" encoding="utf-8"?><unit><item id="31" file="31.xml" name="Lesson 1" page="P2" )"
        R"(cover="covers/31.png"/><item id="32" file="32.xml" name="第二课" page="P4" cover="../x.png"/></unit>)",
        R"(<lesson><item id="1" img="a/1.jpg" display="Hello!\nI'm &lt;b&gt;Tom&lt;/b&gt;." record="Hello! I'm )"
        R"(Tom." mp3="1.mp3"/><item id=" 2 " img="/etc/passwd" mp3="a\b.mp3"/><item id="x"/></lesson>)",
        R"(<lesson><item id="3" img="a/../../b.jpg" mp3="./c.mp3"/><item id="4" img="a//b.jpg" mp3="."/></lesson>)",
    };
}

} // namespace

const Target& textbookTarget() {
    static const Target target{
        .name = "textbook",
        .seeds = &seeds,
        .tokens = {"<item ", "</item>", " id=\"", " cover=\"", " img=\"", " mp3=\"", "../", "..", "/", "\\",
                   "./", "&#x2F;", "\"", "\n"},
        .maxSize = 4096,
        .shortRun = 5'000,
        .run = &run,
    };
    return target;
}

} // namespace oralnest::fuzz
