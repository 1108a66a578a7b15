/*
 * Splits each input into an engine result and the reference sentence, then checks three readings
 * of that pair against each other and their ranges. readResult gives the marks, the score and the
 * chosen alternative; getScore must agree with it; getColorSentence may add only the known spans.
 * The first broken promise is returned, so the later checks can count on the earlier ones.
 */
#include "target.h"

#include "speech/scoring.h"

#include <QRegularExpression>

namespace oralnest::fuzz {
namespace {

// An input is the engine's result, then this byte, then the reference it was asked for.
constexpr char SPLIT = '\x01';

// Opening and closing tags match one at a time, so the check does not tell whether they pair up.
const QRegularExpression OUR_SPAN(R"re(^(?:<span class='(?:fontname|red|blue|green)'>|</span>))re");

Breach checkMarks(const SpeechResult& read, const QString& reference) {
    // Without marks the other fields must be at rest: no marks, no alternative and a score of 0.
    if (!read.hasMarks && (!read.marks.empty() || read.alternative || read.score != 0))
        return QString("a result without marks carries some");
    for (int mark : read.marks)
        if (mark < 0 || mark > 10)
            return "a mark of " + QString::number(mark);
    if (read.score < 0 || read.score > 100)
        return "a score of " + QString::number(read.score);
    // Alternatives count from 0 over the parts between bars: "Yes|No" has two, so 0 and 1 pass and
    // 2 is a breach. An empty reference still splits into one part, so 0 passes there.
    if (read.alternative && (*read.alternative < 0 || *read.alternative >= reference.split('|').size()))
        return "alternative " + QString::number(*read.alternative) + " of a reference without it";
    return std::nullopt;
}

Breach checkColoured(const QString& html) {
    for (qsizetype i = 0; i < html.size();) {
        if (html[i] == '<') {
            const auto span = OUR_SPAN.match(QStringView(html).sliced(i));
            if (!span.hasMatch())
                return "markup that is not ours: " + html.mid(i, 80);
            i += span.capturedLength(0);
            continue;
        }
        // Only angle brackets are checked; quotes and & may stand in the text.
        if (html[i] == '>')
            return "a bare > in " + html.left(200);
        ++i;
    }
    return std::nullopt;
}

Breach run(QByteArrayView input) {
    // Only the first split byte divides: "ab", the byte, "cd" gives the result "ab" and the
    // reference "cd", and a later split byte stays in the reference. Without one the whole input
    // is the result and the reference is empty.
    const qsizetype split = input.indexOf(SPLIT);
    const QString result = QString::fromUtf8(split < 0 ? input : input.first(split));
    const QString reference = split < 0 ? QString() : QString::fromUtf8(input.sliced(split + 1));
    const SpeechResult read = readResult(result, reference);
    if (Breach breach = checkMarks(read, reference))
        return breach;
    if (getScore(result, reference) != read.score)
        return QString("the score differs from the result's");
    return checkColoured(getColorSentence(result, reference));
}

// Puts together a seed in the layout that run takes apart; the reference goes in unescaped, since
// it stands after the XML.
QByteArray marks(const char* done, const QByteArray& arguments, const QByteArray& reference) {
    return "<invoke name=\"" + QByteArray(done) + "\" returntype=\"xml\"><arguments>" + arguments +
           "</arguments></invoke>" + SPLIT + reference;
}

QByteArrayList seeds() {
    // Three marks, 9, 6 and 3, under the ids 0 to 2.
    const QByteArray three = "<array><property id=\"0\"><number>9</number></property><property id=\"1\">"
                             "<number>6</number></property><property id=\"2\"><number>3</number></property>"
                             "</array>";
    return {
        marks("SpAnalyzeOneSentenceDone", "<number>10</number>" + three, "I like apples."),
        marks("SpAnalyzeOneSentenceDone", "<number>10</number>" + three, "I, too. <b>Me</b> & you?"),
        marks("SpMultiChoiceDone", "<number>10</number><number>1</number>" + three,
              "It's red.|It's blue and green.|No"),
        marks("SpMultiChoiceDone", "<number>10</number><number>7</number>" + three, "Yes|No"),
        "<invoke name=\"AudioRecordEnd\" returntype=\"xml\"><arguments></arguments></invoke>\x01Hello",
        "",
    };
}

} // namespace

const Target& speechTarget() {
    // The split byte is among the tokens, so mutations can move the border between result and
    // reference.
    static const Target target{
        .name = "speech",
        .seeds = &seeds,
        .tokens = {"<number>", "</number>", "<property id=\"3\">", "</property>", "<array>", "</array>",
                   "SpMultiChoiceDone", "SpAnalyzeOneSentenceDone", "|", "-1", "99999999999", " ", ",", "<",
                   "&", "\x01"},
        .maxSize = 4096,
        .run = &run,
    };
    return target;
}

} // namespace oralnest::fuzz
