/*
 * Turns a reference text into the XML call for the speech engine, and the engine's XML answer into
 * marks, a score and coloured HTML. getScore and getColorSentence both go through readResult, so
 * they agree on which answers count. The alternatives that callString numbers from 0 have to be
 * split in the same way when an answer is read. Nothing is remembered between calls, so the same
 * reference must be passed again with the result.
 */
#include "speech/scoring.h"

#include "base/string_util.h"
#include "base/text.h"

#include <pugixml.hpp>

#include <algorithm>

namespace oralnest {
namespace {

constexpr auto ONE_SENTENCE_DONE = "SpAnalyzeOneSentenceDone";
constexpr auto MULTI_CHOICE_DONE = "SpMultiChoiceDone";
constexpr int MAX_MARK = 10;

QString xmlEscaped(const QString& text) {
    QString out = text;
    // Ampersands go first; replaced later, they would also hit those of the entities written for
    // the angle brackets.
    out.replace('&', "&amp;");
    out.replace('<', "&lt;");
    out.replace('>', "&gt;");
    return out;
}

QString stringElement(const QString& reference) {
    return "<string>" + xmlEscaped(StringUtil::filter(reference)) + "</string>";
}

// One arg call fills both places without scanning the inserted text again, so a "%1" within the
// reference stays as it is.
QString invoke(const QString& name, const QString& arguments) {
    return QString(
               R"(<invoke name="%1" returntype="xml"><arguments><number>10</number>%2</arguments></invoke>)")
        .arg(name, arguments);
}

int markOf(const pugi::xml_node& property) {
    // Clamping keeps the score within 0 to 100: a 14 counts as 10 and a -3 as 0.
    return std::clamp(wholeNumber(QString::fromUtf8(property.child("number").text().get())), 0, MAX_MARK);
}

/// The second `number` child of `arguments`, which names the alternative said.
int alternativeOf(const pugi::xml_node& arguments) {
    auto numbers = arguments.children("number");
    auto second = numbers.begin();
    // Steps on only from a real element; with one number or none, the answer is alternative 0.
    if (second != numbers.end())
        ++second;
    return second == numbers.end() ? 0 : wholeNumber(QString::fromUtf8(second->text().get()));
}

const char* colourOf(int mark) {
    // 5 is still red, 6 and 7 are blue, 8 and above green.
    if (mark <= 5)
        return "red";
    return mark <= 7 ? "blue" : "green";
}

QString wrapped(const QString& html) {
    return "<span class='fontname'>" + html + "</span>";
}

QStringList wordsOf(const QString& text) {
    static const QStringList loneMarks = {".", ",", "?", "!"};
    QStringList words;
    for (const QString& piece : text.split(' ', Qt::SkipEmptyParts)) {
        // A mark between blanks is no word and must not use up one of the engine's marks: "Hello ,
        // Tom" gives two words.
        if (!loneMarks.contains(piece))
            words.append(piece);
    }
    return words;
}

/// A word followed by its blank, unless a mark sits right after its first letter ("I," runs on).
QString pieceOf(const QString& word) {
    static const QString marks = ",.?!";
    const bool runsOn = word.size() >= 2 && marks.contains(word[1]);
    return runsOn ? word : word + " ";
}

} // namespace

int wordCount(const QString& reference) {
    // This split keeps empty pieces, so an empty filtered text still counts as one word.
    return static_cast<int>(StringUtil::filter(reference).split(' ').size());
}

Millis recordTimeLimit(const QString& reference) {
    // Six words give 11 s; from 25 words on, the cap of 30 s holds.
    return std::min(5000ms + 1000ms * wordCount(reference), Millis(30000));
}

QString callString(const QString& reference) {
    if (!reference.contains('|'))
        return invoke("SpAnalyzeOneSentence", stringElement(reference));
    QString array;
    const QStringList alternatives = reference.split('|');
    for (qsizetype i = 0; i < alternatives.size(); ++i)
        array += QString(R"(<property id="%1">%2</property>)").arg(i).arg(stringElement(alternatives[i]));
    return invoke("SpMultipleChoice", "<array>" + array + "</array>");
}

ResultKind classifyResult(const QString& result) {
    if (result.contains("AudioRecordEnd"))
        return ResultKind::Scoring;
    // Any other text is final, even one that readResult cannot read, so an unexpected answer also
    // ends the attempt.
    return result.isEmpty() ? ResultKind::Nothing : ResultKind::Final;
}

SpeechResult readResult(const QString& result, const QString& reference) {
    const bool oneSentence = result.contains(ONE_SENTENCE_DONE);
    const bool choice = !oneSentence && result.contains(MULTI_CHOICE_DONE);
    if ((!oneSentence && !choice) || !result.contains("array"))
        return {};
    pugi::xml_document document;
    const QByteArray text = result.toUtf8();
    if (!document.load_buffer(text.constData(), text.size()))
        return {};
    const pugi::xml_node arguments = document.document_element().child("arguments");
    SpeechResult read;
    if (choice) {
        const int alternative = alternativeOf(arguments);
        // getColorSentence indexes the split reference with this number, so one out of range drops
        // the whole result.
        if (alternative < 0 || alternative >= reference.split('|').size())
            return {};
        read.alternative = alternative;
    }
    // Set even if no property follows: the score is then 0 and the words are coloured red.
    read.hasMarks = true;
    for (const pugi::xml_node& property : arguments.child("array").children("property"))
        read.marks.push_back(markOf(property));
    if (!read.marks.empty()) {
        int sum = 0;
        for (int mark : read.marks)
            sum += mark;
        // Multiplied before the whole-number division: marks 7, 8 and 8 give 230 / 3 = 76.
        read.score = 10 * sum / static_cast<int>(read.marks.size());
    }
    return read;
}

int getScore(const QString& result, const QString& reference) {
    return readResult(result, reference).score;
}

QString getColorSentence(const QString& result, const QString& reference) {
    const SpeechResult read = readResult(result, reference);
    if (!read.hasMarks)
        return wrapped(reference.toHtmlEscaped());
    const QString text = read.alternative ? reference.split('|')[*read.alternative] : reference;
    const QStringList words = wordsOf(text);
    if (words.isEmpty())
        return wrapped(text.toHtmlEscaped());
    QString html;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Words beyond the last mark count as 0 and turn red; surplus marks are ignored.
        const int mark = i < std::ssize(read.marks) ? read.marks[i] : 0;
        html +=
            QString("<span class='%1'>").arg(colourOf(mark)) + pieceOf(words[i]).toHtmlEscaped() + "</span>";
    }
    return wrapped(html);
}

Millis ownRecordingLength(qint64 bytes) {
    // 64,000 bytes give 2,000 ms.
    return Millis(bytes * 1000 / (16000 * 2));
}

QString engineRecordingName(const QString& manufacturer) {
    return manufacturer.contains("iOS") ? "__tmp.wav" : "Parlora/temp/__tmp.wav";
}

} // namespace oralnest
