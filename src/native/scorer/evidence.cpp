/*
 * Turns a recording into the numbers that describe how well each word was read. The samples are
 * trimmed, given a frequency warp and scored frame by frame; an alignment over those scores is
 * then reduced to eleven measures per phone, and these are normalised and laid out with sentence
 * context as one fixed-length vector per word. The alignment must come from the same recording,
 * because its frame numbers index the scores, loop and energies directly. The order of measures
 * and features is a contract with the norms and the mark networks, which know them only by
 * position.
 */
#include "native/scorer/evidence.h"

#include "native/scorer/front_end.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace oralnest::scoring {
namespace {

// Below this the loudest 100 ms holds no speech (about -55 dB of full scale).
constexpr double quietest = 1.8e-3;
// At 10 ms a frame this is 0.4 s of sound. Each warp is judged on the same frames, so the sums
// compared in chooseWarp cover equal amounts of speech.
constexpr int warpFrames = 40;
// How much of the log prior the frame network's posteriors lose to become scaled likelihoods.
constexpr float priorShare = 0.7f;

// Keeps a running sum of squares over 1600 samples (100 ms at 16 kHz), adding the newest and
// dropping the oldest, so the cost doesn't grow with the window.
double loudestWindowRms(std::span<const float> samples) {
    const int window = 1600;
    double best = 0, sum = 0;
    for (int i = 0; i < int(samples.size()); ++i) {
        sum += double(samples[i]) * samples[i];
        if (i >= window)
            sum -= double(samples[i - window]) * samples[i - window];
        // A window counts once it is full. Input shorter than one window is measured once, at its
        // last sample, over what there is: 800 samples give one mean over 800.
        if (i >= window - 1 || i + 1 == int(samples.size()))
            best = std::max(best, sum / std::min(window, i + 1));
    }
    return std::sqrt(std::max(0.0, best));
}

/// Which warp lets the loudest frames fit the model best.
float chooseWarp(const AcousticModel& model, const std::vector<short>& samples,
                 const std::vector<float>& energy) {
    std::vector<int> order(energy.size());
    std::iota(order.begin(), order.end(), 0);
    const int keep = std::min<int>(warpFrames, int(order.size()));
    std::partial_sort(order.begin(), order.begin() + keep, order.end(),
                      [&](int a, int b) { return energy[a] > energy[b]; });
    order.resize(keep);
    float bestWarp = 1.0f, bestFit = -1e30f;
    for (float warp : warps) {
        const Eigen::MatrixXf features = modelFeatures(cepstra(samples, warp, 13));
        // A warp for which the front end gives no frames is passed over; if that happens for all
        // of them, 1.0 is returned.
        if (features.rows() == 0)
            continue;
        // The energies have one entry per 160 samples, while the front end may give fewer frames,
        // so an index past the end falls back to the last row.
        Eigen::MatrixXf loud(keep, features.cols());
        for (int i = 0; i < keep; ++i)
            loud.row(i) = features.row(std::min<int>(order[i], int(features.rows()) - 1));
        FrameScores scores(model, model.densities(loud));
        float fit = 0;
        for (int t = 0; t < keep; ++t)
            fit += scores.bestContextFree(t);
        // The strict comparison keeps the earlier warp of the list on a tie.
        if (fit > bestFit)
            bestFit = fit, bestWarp = warp;
    }
    return bestWarp;
}

} // namespace

std::optional<Recording> analyse(const AcousticModel& model, std::span<const float> samples,
                                 const std::vector<int>& loopPhones, const SearchSettings& settings,
                                 const FrameNetwork* network, std::optional<float> warp) {
    // 4800 samples are 0.3 s. The level is tested before trimming, which would keep a silent
    // recording whole.
    if (samples.size() < 4800 || loudestWindowRms(samples) < quietest)
        return std::nullopt;
    const auto trimmed = trimmedSamples(samples);
    Recording recording;
    const int roughFrames = int(trimmed.size() / 160);
    auto energies = frameEnergies(trimmed, roughFrames);
    // The energies are needed before any cepstra exist, hence the rough frame count. A warp given
    // by the caller saves the nine trial passes through the front end and the model.
    recording.warp = warp ? *warp : chooseWarp(model, trimmed, energies);
    recording.cepstra = cepstra(trimmed, recording.warp, networkCepstra);
    const Eigen::MatrixXf features = modelFeatures(recording.cepstra);
    // Also catches a failed front end, which gives an empty matrix, and so guarantees that the
    // maximum below has elements to look at.
    if (features.rows() < 10)
        return std::nullopt;
    // Cuts or pads the rough list to exactly one energy per feature row, since examine reads it
    // with the alignment's frame numbers.
    energies.resize(features.rows(), energies.empty() ? 0.0f : energies.back());
    const float top = *std::max_element(energies.begin(), energies.end());
    // Energies become relative to the loudest frame, so the recording level drops out and values
    // are 0 or below.
    for (float& e : energies)
        e -= top;
    recording.energies = std::move(energies);
    Eigen::MatrixXf joined, posteriors;
    // A network fitted for another number of classes is ignored and both matrices stay empty.
    // Otherwise each class loses 0.7 of its log prior: a log posterior of -1 with a log prior of
    // -2 becomes -1 + 1.4 = 0.4, which lifts rare classes.
    if (network && network->classes() == model.classCount()) {
        posteriors = network->logPosteriors(stackFrames(recording.cepstra));
        joined = posteriors.rowwise() - priorShare * network->logPrior;
    }
    // The unscaled posteriors go along as well, because examine measures real log probabilities.
    // The phone loop reads these scores, so they must be set before it runs.
    recording.scores = std::make_unique<FrameScores>(model, model.densities(features), std::move(joined),
                                                     std::move(posteriors));
    recording.loop = phoneLoop(model, *recording.scores, loopPhones, settings);
    return recording;
}

// Segments with a negative word are silence or fillers; the others must name a word below
// wordCount and hold at least one frame, as the measures divide by the frame count and take its
// log. A word with no segment keeps an empty phone list, which wordFeatures accepts.
SentenceEvidence examine(const AcousticModel& model, const Recording& recording, const Alignment& alignment,
                         int wordCount) {
    const FrameScores& scores = *recording.scores;
    SentenceEvidence out;
    out.words.resize(wordCount);
    const auto& segments = alignment.segments;
    std::vector<int> speechPhones;
    // Silence and fillers are left out, so an aligned phone is ranked against real speech sounds
    // only.
    for (int p = 0; p < model.phoneCount(); ++p)
        if (!model.isFiller(p) && p != model.silence())
            speechPhones.push_back(p);
    for (int i = 0; i < int(segments.size()); ++i) {
        const Segment& s = segments[i];
        if (s.word < 0) {
            // Attribute fillers to the words on both sides.
            const bool silence = s.phone == model.silence();
            if (i > 0 && segments[i - 1].word >= 0)
                (silence ? out.words[segments[i - 1].word].pauseAfter
                         : out.words[segments[i - 1].word].strayAfter) += s.frames;
            // The search for the following word goes past further fillers, so a whole run counts
            // towards it: 5 frames of silence and then 3 of noise give that word pauseBefore 5 and
            // strayBefore 3.
            for (int k = i + 1; k < int(segments.size()); ++k)
                if (segments[k].word >= 0) {
                    (silence ? out.words[segments[k].word].pauseBefore
                             : out.words[segments[k].word].strayBefore) += s.frames;
                    break;
                }
            continue;
        }
        PhoneEvidence e;
        e.phone = s.phone;
        e.frames = s.frames;
        float best = 0, loop = 0, energy = 0, hits = 0;
        std::vector<float> phoneSums(speechPhones.size(), 0.0f);
        for (int t = s.first; t < s.first + s.frames; ++t) {
            best += scores.bestContextFree(t);
            loop += recording.loop[t];
            energy += recording.energies[t];
            const float own = scores.phoneScore(t, s.phone);
            float top = -1e30f;
            for (size_t k = 0; k < speechPhones.size(); ++k) {
                const float v = scores.phoneScore(t, speechPhones[k]);
                phoneSums[k] += v;
                top = std::max(top, v);
            }
            // The aligned phone is normally among those that set the top, so it scores a hit by
            // equalling it; a tie counts as a hit.
            hits += own >= top ? 1.0f : 0.0f;
        }
        const float d = float(s.frames);
        float peak = -1e30f;
        // Turns the sums into means per frame in place while finding the largest.
        for (float& v : phoneSums)
            peak = std::max(peak, v /= d);
        float sum = 0;
        // Taking the peak out before the exponential keeps it from overflowing or vanishing. The
        // third measure is then the phone's log share among speech phones: with means of -3 and
        // -4, the sum is 1.37 and the better phone gets -3 + 3 - 0.31 = -0.31.
        for (float v : phoneSums)
            sum += std::exp(v - peak);
        float own = 0;
        for (int t = s.first; t < s.first + s.frames; ++t)
            own += scores.phoneScore(t, s.phone);
        // The acoustic model alone: the aligned senone against the best context-free one, and per frame.
        float acousticOwn = 0, acousticBest = 0;
        for (int t = s.first; t < s.first + s.frames; ++t) {
            acousticOwn += scores.acoustic(t, alignment.senones[t]);
            acousticBest += scores.bestAcoustic(t);
        }
        // Without a network these stay 0, and so do the three measures made from them.
        float netOwn = 0, netPhone = 0, netHits = 0;
        if (scores.hasNetwork())
            for (int t = s.first; t < s.first + s.frames; ++t) {
                netOwn += scores.networkPosterior(t, alignment.classes[t]);
                float top = -1e30f;
                int topClass = 0;
                for (int c = 0; c < model.classCount(); ++c)
                    if (const float v = scores.networkPosterior(t, c); v > top)
                        top = v, topClass = c;
                // Classes lie three to a phone, so phone 4 owns 12, 13 and 14, and dividing a
                // class by 3 gives its phone back. The three probabilities are added in the log
                // domain: 0.2, 0.3 and 0.1 give log 0.6.
                const float a = scores.networkPosterior(t, s.phone * 3),
                            b = scores.networkPosterior(t, s.phone * 3 + 1),
                            c = scores.networkPosterior(t, s.phone * 3 + 2);
                const float m = std::max({a, b, c});
                netPhone += m + std::log(std::exp(a - m) + std::exp(b - m) + std::exp(c - m));
                netHits += topClass / 3 == s.phone ? 1.0f : 0.0f;
            }
        // wordFeatures takes the first three as its summary of neighbouring words and of the
        // sentence, and the norms are indexed by these positions, so a reordering needs new norms
        // and new mark networks.
        e.raw = {(s.score - best) / d,
                 (s.score - loop) / d,
                 own / d - peak - std::log(sum),
                 std::log(d),
                 energy / d,
                 hits / d,
                 netOwn / d,
                 netPhone / d,
                 netHits / d,
                 (acousticOwn - acousticBest) / d,
                 acousticOwn / d};
        auto& word = out.words[s.word];
        word.phones.push_back(e);
        word.frames += s.frames;
    }
    float loopTotal = 0;
    for (float v : recording.loop)
        loopTotal += v;
    out.fitPerFrame = (alignment.total - loopTotal) / std::max(1, scores.frames());
    return out;
}

// The layout is 33 values for the word's measures, 7 counts, 9 for neighbours and sentence, 8
// sentence means, the fit, 4 for fluency and 3 for the weakest word: 65, or 11 * 4 + 21. `index`
// must be a valid word.
std::array<float, wordFeatureCount> wordFeatures(const SentenceEvidence& sentence, int index,
                                                 const PhoneNorms& norms) {
    std::array<float, wordFeatureCount> f{};
    auto normalised = [&](const WordEvidence& word) {
        std::vector<std::array<float, phoneMeasures>> out;
        for (const auto& p : word.phones) {
            std::array<float, phoneMeasures> z{};
            for (int k = 0; k < phoneMeasures; ++k) {
                // A phone beyond the norm tables is measured against mean 0 and deviation 1.
                const float m = p.phone < int(norms.mean.size()) ? norms.mean[p.phone][k] : 0.0f;
                const float s = p.phone < int(norms.deviation.size()) ? norms.deviation[p.phone][k] : 1.0f;
                // The floor avoids a division by zero for a measure that never varied, and the
                // clamp stops one outlier from swamping the networks: raw -3 with mean -1 and
                // deviation 0.5 gives -4.
                z[k] = std::clamp((p.raw[k] - m) / std::max(s, 1e-3f), -8.0f, 8.0f);
            }
            out.push_back(z);
        }
        return out;
    };
    // A word without phones yields zeros; the division sits inside the loop and is never reached
    // with a size of 0.
    auto means = [&](const WordEvidence& word) {
        std::array<float, 3> m{};
        const auto z = normalised(word);
        for (const auto& p : z)
            for (int k = 0; k < 3; ++k)
                m[k] += p[k] / z.size();
        return m;
    };
    const WordEvidence& word = sentence.words[index];
    const auto z = normalised(word);
    int at = 0;
    for (int k = 0; k < phoneMeasures; ++k) {
        float sum = 0, low = 8, weighted = 0;
        for (size_t i = 0; i < z.size(); ++i) {
            sum += z[i][k];
            low = std::min(low, z[i][k]);
            // Long phones weigh more here: -1 over 2 frames and 1 over 6 have a plain mean of 0
            // but a weighted one of 0.5.
            weighted += z[i][k] * word.phones[i].frames;
        }
        const float n = std::max<float>(1, z.size());
        // A word with no aligned phones gets the lowest value the clamp allows, since 0 would pass
        // for an average reading.
        f[at++] = z.empty() ? -8 : sum / n;
        f[at++] = z.empty() ? -8 : low;
        f[at++] = z.empty() ? -8 : weighted / std::max(1, word.frames);
    }
    int shortPhones = 0;
    for (const auto& p : word.phones)
        shortPhones += p.frames <= 3 ? 1 : 0;
    f[at++] = float(word.phones.size());
    f[at++] = word.phones.empty() ? 1.0f : float(shortPhones) / word.phones.size();
    f[at++] = std::log1p(float(word.pauseBefore));
    f[at++] = std::log1p(float(word.pauseAfter));
    f[at++] = std::log1p(float(word.strayBefore));
    f[at++] = std::log1p(float(word.strayAfter));
    f[at++] = std::log1p(float(word.frames));
    const int n = int(sentence.words.size());
    // The first and last words have zeros for the missing neighbour, which is what an average word
    // would give.
    const auto previous = index > 0 ? means(sentence.words[index - 1]) : std::array<float, 3>{};
    const auto next = index + 1 < n ? means(sentence.words[index + 1]) : std::array<float, 3>{};
    std::array<float, 3> all{};
    for (const auto& w : sentence.words) {
        const auto m = means(w);
        for (int k = 0; k < 3; ++k)
            all[k] += m[k] / n;
    }
    for (int k = 0; k < 3; ++k) {
        f[at++] = previous[k];
        f[at++] = next[k];
        f[at++] = all[k];
    }
    // The word against the rest of its sentence, measure by measure: a voice that fits the models poorly
    // throughout says nothing about this word.
    std::array<float, phoneMeasures> sum{};
    int count = 0;
    for (const auto& w : sentence.words)
        for (const auto& p : normalised(w)) {
            for (int k = 0; k < phoneMeasures; ++k)
                sum[k] += p[k];
            ++count;
        }
    // The first three measures already have a sentence mean above, taken per word; these are taken
    // per phone.
    for (int k = 3; k < phoneMeasures; ++k)
        f[at++] = count ? sum[k] / count : 0.0f;
    f[at++] = sentence.fitPerFrame;
    // Fluency of the whole sentence: pace, pauses, stray sounds and its weakest word.
    float logDuration = 0, pauses = 0, stray = 0, phones = 0, frames = 0;
    std::array<float, 3> weakest{8, 8, 8};
    for (int w = 0; w < n; ++w) {
        const auto& word = sentence.words[w];
        logDuration += std::log1p(float(word.frames)) / n;
        // Silence after the last word is no hesitation and is left out. Stray sound is taken from
        // before each word, plus after the last, so that noise between two words isn't added
        // twice.
        if (w + 1 < n)
            pauses += float(word.pauseAfter);
        stray += float(word.strayBefore + (w + 1 == n ? word.strayAfter : 0));
        phones += float(word.phones.size());
        frames += float(word.frames);
        const auto m = means(word);
        for (int k = 0; k < 3; ++k)
            weakest[k] = std::min(weakest[k], m[k]);
    }
    f[at++] = logDuration;
    f[at++] = std::log1p(pauses);
    f[at++] = std::log1p(stray);
    // Pace in phones per 100 ms: 12 phones over 96 frames give 1.25.
    f[at++] = frames > 0 ? phones / frames * 10.0f : 0.0f;
    for (float v : weakest)
        f[at++] = v;
    // Checked in debug builds only; a feature added above needs wordFeatureCount raised with it,
    // or the writes run past the array.
    Q_ASSERT(at == wordFeatureCount);
    return f;
}

} // namespace oralnest::scoring
