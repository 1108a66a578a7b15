/*
 * Maps scores to words, stars and colours and wraps them in nested HTML spans. The functions keep
 * no state, and the two line builders draw on the word and colour functions.
 */
#include "textbook/result_rules.h"

namespace oralnest::result {
namespace {

QString span(const QString& className, const QString& text) {
    return QStringLiteral("<span class=\"%1\">%2</span>").arg(className, text);
}

// Only 0 is red here, unlike level words, which are red for everything below 60.
QString numberColour(int score) {
    return score == 0 ? QStringLiteral("red") : QStringLiteral("green");
}

} // namespace

// The tests run upwards, so each needs just its upper bound: 80 fails the test for "Not bad" and
// becomes "Good".
std::optional<QString> levelWord(int score) {
    if (score < 0 || score > 100)
        return std::nullopt;
    if (score < 60)
        return QStringLiteral("Try again");
    if (score < 80)
        return QStringLiteral("Not bad");
    if (score < 90)
        return QStringLiteral("Good");
    if (score < 100)
        return QStringLiteral("Very good");
    return QStringLiteral("Excellent");
}

int stars(int score) {
    if (score <= 0)
        return 0;
    if (score >= 80)
        return 5;
    // For 1 to 79 the integer division gives 1 to 4: 19 yields 1, 20 yields 2 and 79 yields 4.
    return score / 20 + 1;
}

QString levelColour(int score) {
    if (score < 60)
        return QStringLiteral("red");
    if (score < 80)
        return QStringLiteral("orange");
    return QStringLiteral("green");
}

QString currentLine(int score, bool asLevel) {
    if (asLevel) {
        const auto word = levelWord(score);
        if (!word)
            return {};
        return span("fontname", span("fontSizeMax", span(levelColour(score), *word)));
    }
    return span("fontname", span("fontSizeMax", span(numberColour(score), QString::number(score))) +
                                span("fontSizeNormal", "分"));
}

// The level word is red in every band here; a plain number follows the same colour rule as the
// current score.
QString bestLine(int score, bool asLevel) {
    QString value;
    if (asLevel) {
        const auto word = levelWord(score);
        if (!word)
            return {};
        value = span("red", *word);
    } else {
        value = span(numberColour(score), QString::number(score)) + "分";
    }
    return span("fontname", span("fontSizeNormal", "个人最高" + value));
}

} // namespace oralnest::result
