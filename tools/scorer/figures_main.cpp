// Prints the scorer's figures on speakers held out of fitting, five folds in turn.
// oralnest-scorer-figures CORPUS [WORK]
#include "scorer/fit.h"
#include "scorer/tool_support.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <numeric>

namespace oralnest::scoring {
namespace {

constexpr int folds = speakerFolds;

struct Pairs {
    std::vector<double> x, y;
    void add(double a, double b) { x.push_back(a), y.push_back(b); }
    // Pearson's correlation. For x = 1, 2, 3 and y = 2, 4, 6 the sums are sxy = 4, sxx = 2 and syy
    // = 8, which gives 4 / sqrt(16) = 1. Fewer than two pairs give 0, and the lower bound under
    // the root makes a constant series give 0 instead of dividing by zero.
    double r() const {
        const double n = double(x.size());
        if (n < 2)
            return 0;
        const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n,
                     my = std::accumulate(y.begin(), y.end(), 0.0) / n;
        double sxy = 0, sxx = 0, syy = 0;
        for (size_t i = 0; i < x.size(); ++i)
            sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx),
                syy += (y[i] - my) * (y[i] - my);
        return sxy / std::sqrt(std::max(1e-12, sxx * syy));
    }
};

struct Share {
    int hits = 0, total = 0;
    void add(bool hit) { hits += hit, ++total; }
    // A share to which nothing was added prints as 0.0, the same as one without hits.
    double percent() const { return total ? 100.0 * hits / total : 0.0; }
};

// Ten times the mean word mark, cut to a whole number: marks of 7, 8 and 8 give 76. A text without
// words scores 0.
int sentenceScore(const std::vector<int>& marks) {
    if (marks.empty())
        return 0;
    return int(10.0 * std::accumulate(marks.begin(), marks.end(), 0) / double(marks.size()));
}

} // namespace
} // namespace oralnest::scoring

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: oralnest-scorer-figures CORPUS [WORK]\n");
        return 2;
    }
    using namespace oralnest::scoring;
    // value(2) yields an empty string when WORK was not given, where indexing would run past the
    // list.
    Preparation preparation(args[1], args.value(2));
    if (!preparation.run())
        return 1;
    const CorpusData* data = &preparation.second();
    Pairs words[2], sentences[2];
    Share goodWords, goodSentences, otherText[2], choice[2], missing, noise;
    for (int fold = 0; fold < folds; ++fold) {
        // The mark model is fitted afresh in each turn on the speakers outside the fold and then
        // marks only those inside it. Both conditions must use the same foldOf call, or speakers
        // seen in fitting would flatter the figures.
        const MarkModel model =
            fitMarkModel(*data, [&](const CorpusRecording& r) { return foldOf(r.speaker, folds) != fold; });
        for (const Example& e : data->examples) {
            const CorpusRecording& r = data->recordings[e.recording];
            if (foldOf(r.speaker, folds) != fold)
                continue;
            const bool child = r.age <= 12;
            const auto marks = marksOf(model, e);
            const int score = sentenceScore(marks);
            // Swapped and appended examples take part in the fit but enter none of the tallies
            // here.
            if (e.pairing == Pairing::Own) {
                for (size_t w = 0; w < marks.size(); ++w) {
                    // Group 0 takes all speakers and group 1 only those aged 12 or less, so a
                    // child's word counts in both.
                    for (int g : {0, 1})
                        if (g == 0 || child)
                            words[g].add(marks[w], e.labels[w]);
                    if (child && e.labels[w] >= 8)
                        goodWords.add(marks[w] >= 6);
                }
                for (int g : {0, 1})
                    if (g == 0 || child)
                        sentences[g].add(score, r.sentenceMark);
                // The two scales differ by a factor of ten: the experts' sentence mark runs to 10,
                // while the score is ten times a mean of word marks.
                if (child && r.sentenceMark >= 8)
                    goodSentences.add(score >= 60);
            } else if (e.pairing == Pairing::Noise) {
                noise.add(score < 20);
            } else if (e.pairing == Pairing::Other) {
                for (int g : {0, 1})
                    if (g == 0 || child)
                        otherText[g].add(score < 60);
            }
        }
    }
    // The choice among three texts comes from the alignment totals and not from the mark model, so
    // it needs no folds. A recording that was not analysed holds -1 and also counts as a wrong
    // choice.
    for (size_t i = 0; i < data->recordings.size(); ++i) {
        const bool child = data->recordings[i].age <= 12;
        missing.add(data->choiceOfThree[i] < 0);
        for (int g : {0, 1})
            if (g == 0 || child)
                choice[g].add(data->choiceOfThree[i] == 0);
    }
    std::printf("recordings %d, not analysed %d\n", missing.total, missing.hits);
    std::printf("word mark vs experts, r (all / children)      %.3f / %.3f\n", words[0].r(), words[1].r());
    std::printf("sentence score, r (all / children)            %.3f / %.3f\n", sentences[0].r(),
                sentences[1].r());
    std::printf("children's well-read words not red            %.1f%%\n", goodWords.percent());
    std::printf("children's well-read sentences scoring 60+    %.1f%%\n", goodSentences.percent());
    std::printf("another text scoring below 60 (all / children) %.1f%% / %.1f%%\n", otherText[0].percent(),
                otherText[1].percent());
    std::printf("right one of three alternatives (all / children) %.1f%% / %.1f%%\n", choice[0].percent(),
                choice[1].percent());
    std::printf("noise scoring below 20                        %.1f%%\n", noise.percent());
    // A value below 1 means that one core works faster than the audio plays.
    std::printf("analysis CPU seconds per audio second          %.3f (four texts aligned per recording)\n",
                data->audioSeconds > 0 ? data->cpuSeconds / data->audioSeconds : 0.0);
    return 0;
}
