/*
 * Finds the best path of three-state phone models through a recording, either along a given word
 * sequence or round a free loop of phones. `align` and `phoneLoop` both grow a `Network` with
 * `add`, set its `finals` and then run `search`, which reads its frame values from `FrameScores`.
 * States are only appended, so an index into `states` stays valid while the network grows; -1
 * stands for the start before the first frame.
 */
#include "native/scorer/aligner.h"

#include <algorithm>
#include <limits>

namespace oralnest::scoring {
namespace {

// Stands for log zero. It is so large that adding an ordinary log probability leaves the float
// unchanged, so an unreached state never wins a strict `>` test.
constexpr float impossible = -1e30f;

/// A left-to-right network of three-state phone models, searched by Viterbi.
struct Network {
    // One phone at one place in the network. The same phone at two places gets two units, which
    // lets `align` split them into separate segments.
    struct Unit {
        int word = -1;
        int phone = 0;
    };
    struct State {
        int senone = 0;
        int unit = 0;
        int position = 0;
        float selfLoop = impossible;
        std::vector<std::pair<int, float>> preds; // -1 = the start
    };
    using Sources = std::vector<std::pair<int, float>>;

    std::vector<Unit> units;
    std::vector<State> states;
    Sources finals;

    /// Adds a phone model entered from `entry` (with `penalty` added); returns its exits.
    Sources add(const AcousticModel& model, const PhoneModel& hmm, Unit unit, const Sources& entry,
                float penalty) {
        // Entry arcs lead to state 0 only, so the penalty is paid once per pass through the phone.
        // The returned exits hold absolute state indices and can serve directly as the next
        // phone's `entry`.
        const int u = int(units.size());
        units.push_back(unit);
        const int base = int(states.size());
        for (int j = 0; j < 3; ++j) {
            State s{hmm.senones[j], u, j, model.transition(hmm.transitions, j, j), {}};
            if (j == 0)
                for (const auto& [from, p] : entry)
                    s.preds.emplace_back(from, p + penalty);
            // For j = 2 this visits i = 0 and i = 1, so a path may skip the middle state.
            for (int i = std::max(0, j - 2); i < j; ++i)
                if (const float p = model.transition(hmm.transitions, i, j); p > impossible)
                    s.preds.emplace_back(base + i, p);
            states.push_back(std::move(s));
        }
        // State 0 gets no exit, so a phone on a path takes at least two frames.
        Sources exits;
        for (int j = 1; j < 3; ++j)
            if (const float p = model.transition(hmm.transitions, j, 3); p > impossible)
                exits.emplace_back(base + j, p);
        return exits;
    }

    /// The best path's state at every frame, or empty when no path reaches a final state.
    std::vector<int> search(const FrameScores& scores, float& total) const {
        const int frames = scores.frames(), count = int(states.size());
        std::vector<float> prev(count, impossible), cur(count);
        // One back pointer per frame and state: -2 for no path, -1 for the start, otherwise the
        // state at the frame before.
        std::vector<int> back(size_t(frames) * count, -2);
        for (int t = 0; t < frames; ++t) {
            for (int s = 0; s < count; ++s) {
                const State& st = states[s];
                float best = impossible;
                int arg = -2;
                // Arcs from the start count on the first frame only, so a path cannot begin midway
                // through the recording.
                if (t == 0) {
                    for (const auto& [from, p] : st.preds)
                        if (from == -1 && p > best)
                            best = p, arg = -1;
                } else {
                    if (prev[s] > impossible)
                        best = prev[s] + st.selfLoop, arg = s;
                    for (const auto& [from, p] : st.preds)
                        if (from >= 0 && prev[from] + p > best)
                            best = prev[from] + p, arg = from;
                }
                back[size_t(t) * count + s] = arg;
                cur[s] = arg == -2 ? impossible : best + scores(t, st.senone);
            }
            std::swap(prev, cur);
        }
        total = impossible;
        int last = -1;
        // A start entry among the finals, which `align` leaves there for an empty word list, is
        // skipped because it consumes no frame.
        for (const auto& [from, p] : finals)
            if (from >= 0 && prev[from] > impossible / 2 && prev[from] + p > total)
                total = prev[from] + p, last = from;
        if (last < 0 || frames == 0)
            return {};
        std::vector<int> path(frames);
        // The pointer stored at frame t names the state at t - 1, so -1 is valid at frame 0 alone.
        for (int t = frames - 1; t >= 0; --t) {
            path[t] = last;
            last = back[size_t(t) * count + last];
            if (last < -1 || (last == -1 && t > 0))
                return {};
        }
        return path;
    }
};

std::vector<int> fillers(const AcousticModel& model) {
    std::vector<int> out;
    for (int p = 0; p < model.phoneCount(); ++p)
        if (p == model.silence() || model.isFiller(p))
            out.push_back(p);
    return out;
}

} // namespace

FrameScores::FrameScores(const AcousticModel& model, std::vector<FrameDensities> densities,
                         Eigen::MatrixXf network, Eigen::MatrixXf posteriors)
    : model_(model), densities_(std::move(densities)), slot_(model.senoneCount(), -1),
      network_(std::move(network)), posteriors_(std::move(posteriors)) {
    phoneCount_ = model.phoneCount();
    const int frames = int(densities_.size());
    best_.assign(frames, impossible);
    bestAcoustic_.assign(frames, impossible);
    phones_.assign(size_t(frames) * phoneCount_, impossible);
    // Scoring through `operator()` caches every context-free senone up front and needs `network_`
    // and `slot_` already set. Silence and fillers get their `phones_` entries but are kept out of
    // `best_` and `bestAcoustic_`.
    for (int p = 0; p < phoneCount_; ++p)
        for (int senone : model.contextFree(p).senones)
            for (int t = 0; t < frames; ++t) {
                const float v = (*this)(t, senone);
                float& slot = phones_[size_t(t) * phoneCount_ + p];
                slot = std::max(slot, v);
                if (!model.isFiller(p) && p != model.silence()) {
                    best_[t] = std::max(best_[t], v);
                    bestAcoustic_[t] = std::max(bestAcoustic_[t], acoustic(t, senone));
                }
            }
}

float FrameScores::acoustic(int t, int senone) const {
    return model_.senoneScore(densities_[t], senone);
}

float FrameScores::operator()(int t, int senone) const {
    int& slot = slot_[senone];
    const int frames = int(densities_.size());
    if (slot < 0) {
        // The cache holds one block of `frames` values per senone, in order of first use. With 200
        // frames and three senones cached its size is 600, so the next senone gets slot 3 and its
        // frame 5 lies at 605.
        slot = int(cache_.size() / std::max(1, frames));
        const int cls = model_.classOf(senone);
        // Without a row for each frame and a column for this class, the acoustic score stands
        // alone at full weight. When joined, an acoustic score of -12 and a network value of -1.5
        // give -7.5.
        const bool joined = network_.rows() == frames && cls < network_.cols();
        for (int f = 0; f < frames; ++f) {
            const float acoustic = model_.senoneScore(densities_[f], senone);
            cache_.push_back(joined ? 0.5f * acoustic + network_(f, cls) : acoustic);
        }
    }
    return cache_[size_t(slot) * frames + t];
}

// Each word needs at least one pronunciation, and its first one must not be empty, because the
// neighbouring words take their context from it.
Alignment align(const AcousticModel& model, const FrameScores& scores,
                const std::vector<std::vector<Pronunciation>>& words, const SearchSettings& settings) {
    Network net;
    const auto gapFillers = fillers(model);
    const int sil = model.silence();
    Network::Sources junction{{-1, 0.0f}};
    const int n = int(words.size());
    for (int gap = 0; gap <= n; ++gap) {
        // With the default setting of -8, silence costs nothing at the edges and -8 between words;
        // any other filler costs -8 at the edges and -16 between words.
        const float penalty = gap == 0 || gap == n ? 0.0f : settings.fillerPenalty;
        Network::Sources fillerExits;
        for (int f : gapFillers) {
            const auto exits = net.add(model, model.contextFree(f), {-1, f}, junction,
                                       f == sil ? penalty : penalty + settings.fillerPenalty);
            fillerExits.insert(fillerExits.end(), exits.begin(), exits.end());
        }
        // Keeping the direct junction beside the filler exits makes the filler optional. A gap
        // holds at most one.
        Network::Sources entry = junction;
        entry.insert(entry.end(), fillerExits.begin(), fillerExits.end());
        if (gap == n) {
            net.finals = entry;
            break;
        }
        // The context across a word boundary comes from the neighbour's first pronunciation,
        // whichever variant the path takes there and whether or not a filler lies between.
        const int left = gap > 0 ? words[gap - 1].front().back() : sil;
        const int right = gap + 1 < n ? words[gap + 1].front().front() : sil;
        Network::Sources wordExits;
        for (const Pronunciation& variant : words[gap]) {
            Network::Sources at = entry;
            const int length = int(variant.size());
            for (int i = 0; i < length; ++i) {
                const int lc = i > 0 ? variant[i - 1] : left;
                const int rc = i + 1 < length ? variant[i + 1] : right;
                const auto position = length == 1       ? WordPosition::Single
                                      : i == 0          ? WordPosition::Begin
                                      : i + 1 == length ? WordPosition::End
                                                        : WordPosition::Internal;
                at = net.add(model, model.model(variant[i], lc, rc, position), {gap, variant[i]}, at, 0.0f);
            }
            wordExits.insert(wordExits.end(), at.begin(), at.end());
        }
        junction = wordExits;
    }
    Alignment result;
    const auto path = net.search(scores, result.total);
    if (path.empty()) {
        result.total = impossible;
        return result;
    }
    int currentUnit = -1;
    for (int t = 0; t < int(path.size()); ++t) {
        const auto& state = net.states[path[t]];
        if (state.unit != currentUnit) {
            currentUnit = state.unit;
            const auto& unit = net.units[state.unit];
            result.segments.push_back({unit.word, unit.phone, t, 0, 0});
        }
        result.classes.push_back(net.units[state.unit].phone * 3 + state.position);
        result.senones.push_back(state.senone);
        auto& segment = result.segments.back();
        ++segment.frames;
        // Sums frame scores only, so the segment scores leave out the transitions and penalties
        // that `total` includes.
        segment.score += scores(t, state.senone);
    }
    return result;
}

std::vector<float> phoneLoop(const AcousticModel& model, const FrameScores& scores,
                             const std::vector<int>& phones, const SearchSettings& settings) {
    Network net;
    // Every phone enters from the start or from any phone's exit, which are known only once all are added.
    std::vector<int> firstStates;
    for (int p : phones) {
        firstStates.push_back(int(net.states.size()));
        const auto exits = net.add(model, model.contextFree(p), {-1, p}, {{-1, 0.0f}}, 0.0f);
        net.finals.insert(net.finals.end(), exits.begin(), exits.end());
    }
    // The first phone on a path enters free from the start; each later one pays the exit
    // probability of the phone before it plus the loop penalty.
    for (int first : firstStates)
        for (const auto& [from, p] : net.finals)
            net.states[first].preds.emplace_back(from, p + settings.phoneLoopPenalty);
    float total = 0;
    const auto path = net.search(scores, total);
    // When no path is found, each frame keeps a score of zero and the length still matches the
    // recording.
    std::vector<float> out(scores.frames(), 0.0f);
    for (int t = 0; t < int(path.size()); ++t)
        out[t] = scores(t, net.states[path[t]].senone);
    return out;
}

} // namespace oralnest::scoring
