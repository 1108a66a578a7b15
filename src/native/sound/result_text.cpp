/*
 * Translates between the XML strings of the app and the scoring types. readCallString turns a
 * request into the list of expected texts, while the other public functions wrap an outcome in an
 * `invoke` element through the shared helper. The functions keep no state between calls.
 */
#include "native/sound/result_text.h"

#include <pugixml.hpp>

#include <numeric>

namespace oralnest {
namespace {

QString textOf(const pugi::xml_node& node) {
    return QString::fromUtf8(node.child("string").text().get()).trimmed();
}

QString invoke(const QString& name, const QString& arguments) {
    // The arguments go in as they are, so callers must escape any free text. Passing both values
    // to one arg() call leaves a "%1" inside them alone.
    return QString(R"(<invoke name="%1" returntype="xml"><arguments>%2</arguments></invoke>)")
        .arg(name, arguments);
}

QString number(int value) {
    return QString("<number>%1</number>").arg(value);
}

} // namespace

std::optional<ScoringRequest> readCallString(const QString& xml) {
    pugi::xml_document document;
    const QByteArray bytes = xml.toUtf8();
    if (!document.load_buffer(bytes.constData(), bytes.size()))
        return std::nullopt;
    // pugixml returns empty nodes for missing elements, so a document without `invoke` yields an
    // empty name and ends in the nullopt branch.
    const pugi::xml_node invoke = document.child("invoke");
    const pugi::xml_node arguments = invoke.child("arguments");
    const QString name = QString::fromUtf8(invoke.attribute("name").value());
    ScoringRequest request;
    if (name == "SpAnalyzeOneSentence") {
        request.alternatives.append(textOf(arguments));
    } else if (name == "SpMultipleChoice") {
        request.choice = true;
        for (const pugi::xml_node& property : arguments.child("array").children("property"))
            request.alternatives.append(textOf(property));
    } else {
        return std::nullopt;
    }
    return request;
}

QString recordEndText() {
    return invoke("AudioRecordEnd", {});
}

QString failureText(const QString& reason) {
    return invoke("AudioFailure", "<string>" + reason.toHtmlEscaped() + "</string>");
}

/// The sentence's score first, then for a choice the alternative said, then one mark for each word.
QString doneText(const ScoringRequest& request, const ScoreResult& result) {
    const int sum = std::accumulate(result.marks.begin(), result.marks.end(), 0);
    // Multiplies before the integer division: marks of 1, 0 and 1 give 20 / 3, so 6. No marks give
    // 0.
    const int score = result.marks.empty() ? 0 : 10 * sum / static_cast<int>(result.marks.size());
    QString arguments = number(score);
    if (request.choice)
        arguments += number(result.alternative);
    arguments += "<array>";
    for (size_t i = 0; i < result.marks.size(); ++i)
        arguments += QString(R"(<property id="%1">%2</property>)").arg(i).arg(number(result.marks[i]));
    arguments += "</array>";
    return invoke(request.choice ? "SpMultiChoiceDone" : "SpAnalyzeOneSentenceDone", arguments);
}

} // namespace oralnest
