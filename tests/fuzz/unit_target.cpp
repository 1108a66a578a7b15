/*
 * Parses each input as XML from memory and gives the one document to each of the unit readers. The
 * names they find, of parts, exercises, sounds, record members and pictures, go into one list.
 * checkInside then asks UnitReader for the address of each name: it may be refused, but an address
 * that is given must stay in the unit folder and open the very file that the name says.
 */
#include "target.h"

#include "content/unit_reader.h"

#include <QDir>
#include <QUrl>

namespace oralnest::fuzz {
namespace {

// Ends in a slash, so that names can be appended directly, both to the address and to its local
// path.
const QString FOLDER = "file:///data/practice/unit/";

// A name that the reader lets through stays inside the unit folder.
Breach checkInside(const QString& name) {
    const std::optional<QString> address = UnitReader::inside(FOLDER, name);
    // A refusal keeps the promise, since it gives no address to open.
    if (!address)
        return std::nullopt;
    const QString below = address->mid(FOLDER.size());
    const QString cleaned = QDir::cleanPath(below);
    // Cleaning folds the inner steps first: "a/../../b" becomes "../b" and is caught, while
    // "a/../b" becomes "b" and passes.
    if (!address->startsWith(FOLDER) || cleaned == ".." || cleaned.startsWith("../") ||
        cleaned.startsWith('/') || below.contains('\\') || below.contains(':'))
        return "a name that leads out of the unit: " + name;
    // The file the loader opens is the one the address decodes to, and that is the name taken as a path.
    const QString opened = QUrl(*address).toLocalFile();
    // Decoding can change a name: "a%2eb" must open as "a%2eb" and not as "a.b", so the address
    // has to escape the percent sign. UnitReader::path must come to the same file as the address.
    if (!QDir::cleanPath(opened).startsWith(QUrl(FOLDER).toLocalFile()) ||
        opened != QDir::cleanPath(QUrl(FOLDER).toLocalFile() + name) ||
        UnitReader::path(FOLDER, name) != opened)
        return "a name that opens another file than it says: " + name;
    return std::nullopt;
}

Breach checkAll(const QStringList& names) {
    for (const QString& name : names)
        if (Breach breach = checkInside(name))
            return breach;
    return std::nullopt;
}

// The reader reads every document the app may load from a unit, whatever its kind, the way the loader
// parses it.
Breach run(QByteArrayView input) {
    pugi::xml_document document;
    // Text that does not parse gives the readers nothing to read, so it counts as a promise kept.
    if (!document.load_buffer(input.data(), size_t(input.size()), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    QStringList names;
    for (const MapPtr& part : UnitReader::parts(document))
        names << part->url;
    for (const PatyPtr& exercise : UnitReader::exercises(document))
        names << exercise->url;
    const std::vector<QuestionPtr> questions = UnitReader::questions(document);
    for (const QuestionPtr& question : questions)
        names << question->mp3 << members(question->record);
    const QStringList pictures = UnitReader::pictures(questions);
    // Pictures have a promise of their own, to pass isPicture, before their names are checked with
    // the rest.
    for (const QString& picture : pictures)
        if (!isPicture(picture))
            return "a picture that is none: " + picture;
    return checkAll(names + pictures);
}

// In the last seed pugixml does not expand the declared entity, so the reader meets "&e;" as it is
// written.
QByteArrayList seeds() {
    return {
        R"(<?xml version="1.0" encoding="utf-8"?><map><item id="1" unitId="7" name="Part A" url="part1.xml"/>)"
        R"(<item id="2" unitId="7" name="第二部分" url="part2.xml"/></map>)",
        R"(<part><item id="11" unitId="7" name="Listen" url="e11.xml" type="1"/><group><item id="12" )"
        R"(url="sub/e12.xml" type="5"/></group></part>)",
        R"(<exercise><item id="1" courseId="3" sentenceId="4" question="a.jpg|b.png|cat" answer="1|c.jpg" )"
        R"(record="I like cats." mp3="q1.mp3" type="2"/><item id="2" question="" answer="../x.png" )"
        R"(mp3="/etc/passwd" type="3"/></exercise>)",
        R"(<!DOCTYPE x [<!ENTITY e "../a.jpg">]><x><item url="&e;" mp3="C:\a.mp3" question="http://a/b.jpg"/></x>)",
    };
}

} // namespace

const Target& unitTarget() {
    // The last tokens, from "%2e" on, mean something in a URL but are plain characters in a file
    // name, which is what the comparison of opened file and name is about.
    static const Target target{
        .name = "unit",
        .seeds = &seeds,
        .tokens = {"<item ",     "</item>", "<item/>", " url=\"", " mp3=\"", " question=\"",
                   " answer=\"", "../",     "..",      "/",       "\\",      ":",
                   "|",          ".jpg",    ".png",    "&amp;",   "&#x2F;",  "<![CDATA[",
                   "\"",         "%2e",     "%2f",     "#",       "?",       "%"},
        .maxSize = 4096,
        .run = &run,
    };
    return target;
}

} // namespace oralnest::fuzz
