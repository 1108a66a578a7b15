/*
 * Turns a folder of labelled recordings into examples for fitting, and stores them. Worker threads
 * share out the recordings; each one is analysed once and then aligned to its own text, to a
 * foreign one and to altered ones, and every alignment that succeeds becomes evidence with one
 * label per word. Random choices are seeded from the recording's index, so they do not depend on
 * which thread took it. The binary writer and reader form a pair without field names or a version:
 * a change in the order or width of a field has to be made in both.
 */
#include "scorer/corpus.h"

#include "scorer/audio_file.h"

#include "native/scorer/front_end.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <atomic>
#include <cmath>
#include <ctime>
#include <mutex>
#include <random>
#include <thread>

namespace oralnest::scoring {
namespace {

constexpr int threadCount = 15;

// CPU time of the calling thread alone, so waiting for a core or a lock does not count. Only the
// difference of two calls on the same thread means anything.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

QStringList textOf(const std::vector<CorpusRecording>& all, int index) {
    QStringList words;
    for (const QString& w : all[index].words)
        words << w.toLower();
    return words;
}

// Draws until the text differs from that of `index` and, if given, from that of `avoid`. The words
// are compared as well as the index, since two recordings may share a sentence. It returns only
// when such a text turns up, so the corpus must hold at least two different texts, or three with
// `avoid`.
int otherThan(const std::vector<CorpusRecording>& all, int index, std::mt19937& random, int avoid = -1) {
    std::uniform_int_distribution<int> pick(0, int(all.size()) - 1);
    for (;;) {
        const int j = pick(random);
        if (j != index && j != avoid && all[j].words != all[index].words &&
            (avoid < 0 || all[j].words != all[avoid].words))
            return j;
    }
}

/// A recording's length of noise without speech: hiss, rumble, hum or clicks at some level.
std::vector<float> noiseLike(size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    const int kind = int(random() % 4);
    // The level is spread evenly on a logarithmic scale: a draw of 0 gives 0.01, 0.5 gives about
    // 0.055 and 1 gives 0.3.
    const float level = 0.01f * std::pow(30.0f, std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
    std::vector<float> out(length);
    float low = 0;
    for (size_t i = 0; i < length; ++i) {
        const float white = normal(random);
        // A leaky sum of the white noise keeps mostly its low frequencies, which makes the rumble
        // of kind 1.
        low = 0.995f * low + 0.1f * white;
        switch (kind) {
        case 0:
            out[i] = white;
            break;
        case 1:
            out[i] = low;
            break;
        case 2:
            // At 16000 samples a second, 0.0196 radians per sample is about 50 Hz; the second sine
            // is its octave at half the strength.
            out[i] = std::sin(float(i) * 0.0196f) + 0.5f * std::sin(float(i) * 0.0393f) + 0.05f * white;
            break;
        default:
            // Bursts of 20 samples, 1.25 ms, come every 3000 samples, about five times a second,
            // over a faint hiss.
            out[i] = (i % 3000 < 20 ? 5.0f * white : 0.02f * white);
            break;
        }
        out[i] *= level;
    }
    return out;
}

// Gives each frame its aligned class if it belongs to a word marked 8 or more or to a silence
// outside the words, and leaves -1 elsewhere. `marks` is indexed by the word numbers of the
// alignment, so both must come from the same text.
std::vector<int> frameLabels(const AcousticModel& model, const Alignment& alignment,
                             const std::vector<int>& marks) {
    std::vector<int> labels(alignment.classes.size(), -1);
    for (const Segment& s : alignment.segments)
        if ((s.word >= 0 && marks[s.word] >= 8) || (s.word < 0 && s.phone == model.silence()))
            for (int t = s.first; t < s.first + s.frames; ++t)
                labels[t] = alignment.classes[t];
    return labels;
}

/// The cepstra of a recording under the warps beside the one chosen for it.
std::vector<Eigen::MatrixXf> neighbourCepstra(std::span<const float> samples, float chosen,
                                              qsizetype frames) {
    std::vector<Eigen::MatrixXf> out;
    const auto trimmed = trimmedSamples(samples);
    const int count = int(std::size(warps));
    // The search is by exact equality, so `chosen` has to be a value taken from the table itself.
    // At either end of the table only one neighbour exists.
    const int at = int(std::find(std::begin(warps), std::end(warps), chosen) - std::begin(warps));
    // A neighbour is kept only if it has as many frames as the chosen cepstra, because the frame
    // labels are shared between them row by row.
    for (int k : {at - 1, at + 1})
        if (k >= 0 && k < count)
            if (auto c = cepstra(trimmed, warps[k], networkCepstra); c.rows() == frames)
                out.push_back(std::move(c));
    return out;
}

// Makes up to four examples from one analysed recording: its own text, another text, its own with
// one word swapped, and its own with words appended. A third text is aligned only to settle
// `choice`. The random draws follow a fixed order, so an extra draw changes all the pairings after
// it for every recording.
std::vector<Example> pairRecording(const Engine& engine, const std::vector<CorpusRecording>& all, int index,
                                   const Recording& recording, int& choice, FrameSet* frames) {
    std::mt19937 random(unsigned(index) * 7919u + 17u);
    const CorpusRecording& own = all[index];
    std::vector<Example> out;
    // Returns the alignment's total even when no segments came out; in that case no example is
    // stored.
    auto add = [&](Pairing pairing, const QStringList& words, std::vector<int> labels) {
        const auto alignment = engine.align(recording, engine.pronounce(words));
        if (alignment.segments.empty())
            return alignment.total;
        // Only the own text has experts' marks to label frames by. This has to come before
        // `labels` is moved into the example below.
        if (pairing == Pairing::Own && frames)
            *frames = {recording.cepstra, frameLabels(engine.model(), alignment, labels), {}};
        out.push_back({index, pairing, examine(engine.model(), recording, alignment, int(words.size())),
                       std::move(labels)});
        return alignment.total;
    };
    const QStringList ownWords = textOf(all, index);
    const float ownTotal = add(Pairing::Own, ownWords, own.marks);
    const int other = otherThan(all, index, random);
    const QStringList otherWords = textOf(all, other);
    // Every word of a foreign text is labelled -1, not read.
    const float otherTotal = add(Pairing::Other, otherWords, std::vector<int>(otherWords.size(), -1));
    // One word swapped for a word of the other text.
    {
        QStringList words = ownWords;
        std::vector<int> labels = own.marks;
        const int at = std::uniform_int_distribution<int>(0, int(words.size()) - 1)(random);
        QString replacement;
        // A word that already occurs in the own text is refused, since the speaker did read it and
        // the label -1 would be false. After 20 failed draws, as may happen when the two texts
        // share nearly all their words, the swapped example is left out.
        for (int tries = 0; tries < 20 && (replacement.isEmpty() || words.contains(replacement)); ++tries)
            replacement =
                otherWords[std::uniform_int_distribution<int>(0, int(otherWords.size()) - 1)(random)];
        if (!words.contains(replacement)) {
            words[at] = replacement;
            labels[at] = -1;
            add(Pairing::Swapped, words, labels);
        }
    }
    const int third = otherThan(all, index, random, other);
    const QStringList thirdWords = textOf(all, third);
    {
        QStringList words = ownWords;
        std::vector<int> labels = own.marks;
        // The added words go behind the own ones, so the marks keep their places: {9, 7} becomes
        // {9, 7, -1, -1}. A third text of one word adds just one.
        for (int k = 0; k < std::min<int>(2, int(thirdWords.size())); ++k) {
            words << thirdWords[k];
            labels.push_back(-1);
        }
        add(Pairing::Appended, words, labels);
    }
    const float thirdTotal = engine.align(recording, engine.pronounce(thirdWords)).total;
    // Ties go to the earlier text: totals of -50, -50 and -60 give 0, while -55, -50 and -50 give
    // 1.
    choice = ownTotal >= otherTotal && ownTotal >= thirdTotal ? 0 : otherTotal >= thirdTotal ? 1 : 2;
    return out;
}

} // namespace

// Deals out speakers, not recordings, so that one voice cannot be both fitted on and tested on.
// With five folds speaker 17 falls in fold 2; an identifier that is not a number converts to 0 and
// falls in fold 0.
int foldOf(const QString& speaker, int folds) {
    return speaker.toInt() % folds;
}

// A file that cannot be opened gives an empty list, the same as a file without usable lines.
std::vector<CorpusRecording> readLabels(const QString& folder) {
    std::vector<CorpusRecording> out;
    QFile file(folder + "/labels.tsv");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&file);
    // The first line holds the column names and is skipped.
    in.readLine();
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split('\t');
        if (f.size() < 6)
            continue;
        CorpusRecording r;
        r.id = f[0];
        r.speaker = f[1];
        r.age = f[2].toInt();
        r.sentenceMark = f[3].toInt();
        for (const QString& m : f[4].split(' ', Qt::SkipEmptyParts))
            r.marks.push_back(m.toInt());
        r.words = f[5].split(' ', Qt::SkipEmptyParts);
        // Marks and words belong together by position, so a line where their counts differ is
        // dropped. So is one without words, because the swapping later draws a position from 0 to
        // size - 1.
        if (r.words.size() == qsizetype(r.marks.size()) && !r.words.isEmpty())
            out.push_back(std::move(r));
    }
    return out;
}

// The workers call `engine` and `network` at the same time, so both must bear concurrent use.
// Recordings that cannot be read or analysed stay in the list, which keeps the indices held by the
// examples valid; they just have no examples.
CorpusData extract(const Engine& engine, const QString& folder, std::vector<CorpusRecording> recordings,
                   const std::function<const FrameNetwork*(const CorpusRecording&)>& network,
                   bool keepFrames) {
    CorpusData data;
    data.recordings = std::move(recordings);
    const int n = int(data.recordings.size());
    // The -1 remains for a recording that a worker gives up on.
    data.choiceOfThree.assign(n, -1);
    if (keepFrames)
        data.frames.resize(n);
    // The vectors reach their full size before the threads start, and a worker writes only to the
    // slots of the index it holds. That is why these writes need no lock; growing a vector during
    // the run would break this.
    std::vector<std::vector<Example>> perRecording(n);
    std::atomic<int> next{0};
    std::mutex mutex;
    auto work = [&] {
        double cpu = 0, audio = 0;
        // The atomic post-increment hands each index to exactly one worker, and long recordings do
        // not hold up the others.
        for (int i = next++; i < n; i = next++) {
            auto samples = readAudio16k(folder + "/audio/" + data.recordings[i].id + ".opus");
            if (!samples)
                continue;
            data.recordings[i].seconds = float(samples->size()) / 16000.0f;
            // The clock starts after decoding, so reading and resampling the file are not counted
            // as analysis.
            const double start = threadCpuSeconds();
            const auto recording = engine.analyse(*samples, network(data.recordings[i]));
            if (!recording)
                continue;
            perRecording[i] = pairRecording(engine, data.recordings, i, *recording, data.choiceOfThree[i],
                                            keepFrames ? &data.frames[i] : nullptr);
            // Every fifth recording also lends its length and text to a recording of noise.
            if (i % 5 == 0)
                if (const auto noise = engine.analyse(noiseLike(samples->size(), unsigned(i)),
                                                      network(data.recordings[i]))) {
                    const QStringList words = data.recordings[i].words;
                    const auto alignment = engine.align(*noise, engine.pronounce(words));
                    if (!alignment.segments.empty())
                        perRecording[i].push_back(
                            {i, Pairing::Noise, examine(engine.model(), *noise, alignment, int(words.size())),
                             std::vector<int>(words.size(), -1)});
                }
            // This has to follow pairRecording, which assigns the whole frame set and would wipe
            // the neighbours.
            if (keepFrames)
                data.frames[i].neighbours =
                    neighbourCepstra(*samples, recording->warp, recording->cepstra.rows());
            cpu += threadCpuSeconds() - start;
            audio += data.recordings[i].seconds;
        }
        // Each worker sums up privately and takes the lock once, at its end.
        const std::lock_guard lock(mutex);
        data.cpuSeconds += cpu;
        data.audioSeconds += audio;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(work);
    for (auto& t : threads)
        t.join();
    // Collecting after the join, in the order of the recordings, makes the order of the examples
    // independent of the threads' timing. The fit shuffles from this order, so its result depends
    // on it.
    for (auto& examples : perRecording)
        for (auto& e : examples)
            data.examples.push_back(std::move(e));
    return data;
}

namespace {

// Every list is preceded by its length, except the raw measures of a phone, whose number is fixed
// at compile time. Data written with another number of measures therefore cannot be read back.
QDataStream& operator<<(QDataStream& out, const SentenceEvidence& s) {
    out << float(s.fitPerFrame) << qint32(s.words.size());
    for (const auto& w : s.words) {
        out << qint32(w.frames) << qint32(w.pauseBefore) << qint32(w.pauseAfter) << qint32(w.strayBefore)
            << qint32(w.strayAfter) << qint32(w.phones.size());
        for (const auto& p : w.phones) {
            out << qint32(p.phone) << qint32(p.frames);
            for (float v : p.raw)
                out << v;
        }
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, SentenceEvidence& s) {
    qint32 words = 0;
    in >> s.fitPerFrame >> words;
    // The bound keeps a damaged count from asking for a huge allocation.
    s.words.resize(std::clamp(words, 0, 1000));
    for (auto& w : s.words) {
        qint32 frames, pb, pa, sb, sa, phones;
        in >> frames >> pb >> pa >> sb >> sa >> phones;
        // The fields are filled by position, with the still empty phone list first, so this line
        // depends on the order of declaration in the struct.
        w = {{}, frames, pb, pa, sb, sa};
        w.phones.resize(std::clamp(phones, 0, 1000));
        for (auto& p : w.phones) {
            qint32 phone, length;
            in >> phone >> length;
            p.phone = phone;
            p.frames = length;
            for (float& v : p.raw)
                in >> v;
        }
    }
    return in;
}

} // namespace

bool saveCorpusData(const CorpusData& data, const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // This setting also makes the stream store doubles in 32 bits, such as the two time totals.
    // The reader must use the same setting or it loses its place.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << qint32(data.recordings.size());
    for (const auto& r : data.recordings) {
        out << r.id << r.speaker << qint32(r.age) << qint32(r.sentenceMark) << r.words << r.seconds;
        out << qint32(r.marks.size());
        for (int m : r.marks)
            out << qint32(m);
    }
    out << qint32(data.examples.size());
    for (const auto& e : data.examples) {
        out << qint32(e.recording) << qint32(e.pairing) << e.evidence << qint32(e.labels.size());
        for (int l : e.labels)
            out << qint32(l);
    }
    // No length is written here: there is one entry per recording, and the reader takes the count
    // from there.
    for (int c : data.choiceOfThree)
        out << qint32(c);
    out << data.cpuSeconds << data.audioSeconds;
    out << qint32(data.frames.size());
    for (const auto& f : data.frames) {
        out << qint32(f.cepstra.rows()) << qint32(f.cepstra.cols());
        // The values go out as they lie in memory, column by column and in the machine's own byte
        // order, past the conversion that the stream applies to numbers.
        out.writeRawData(reinterpret_cast<const char*>(f.cepstra.data()), int(f.cepstra.size() * 4));
        for (int l : f.labels)
            out << qint32(l);
        out << qint32(f.neighbours.size());
        for (const auto& n : f.neighbours)
            out.writeRawData(reinterpret_cast<const char*>(n.data()), int(n.size() * 4));
    }
    return file.commit();
}

// Reads the fields in the order in which saveCorpusData wrote them. The stream keeps its first
// error, so the status check at the end answers for all the `>>` reads before it.
std::optional<CorpusData> loadCorpusData(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    CorpusData data;
    qint32 count = 0;
    in >> count;
    data.recordings.resize(std::max(0, count));
    for (auto& r : data.recordings) {
        qint32 age, mark, marks;
        in >> r.id >> r.speaker >> age >> mark >> r.words >> r.seconds >> marks;
        r.age = age;
        r.sentenceMark = mark;
        r.marks.resize(std::max(0, marks));
        for (int& m : r.marks) {
            qint32 v;
            in >> v;
            m = v;
        }
    }
    in >> count;
    data.examples.resize(std::max(0, count));
    for (auto& e : data.examples) {
        qint32 recording, pairing, labels;
        in >> recording >> pairing >> e.evidence >> labels;
        e.recording = recording;
        e.pairing = Pairing(pairing);
        e.labels.resize(std::max(0, labels));
        for (int& l : e.labels) {
            qint32 v;
            in >> v;
            l = v;
        }
    }
    data.choiceOfThree.resize(data.recordings.size());
    for (int& c : data.choiceOfThree) {
        qint32 v;
        in >> v;
        c = v;
    }
    in >> data.cpuSeconds >> data.audioSeconds;
    in >> count;
    data.frames.resize(std::clamp(count, 0, 1000000));
    for (auto& f : data.frames) {
        qint32 rows = 0, cols = 0;
        in >> rows >> cols;
        // The sizes are checked before the matrix is allocated, and a value out of range rejects
        // the whole file.
        if (rows < 0 || cols < 0 || rows > 1000000 || cols > 100)
            return std::nullopt;
        f.cepstra.resize(rows, cols);
        in.readRawData(reinterpret_cast<char*>(f.cepstra.data()), int(f.cepstra.size() * 4));
        f.labels.resize(rows);
        for (int& l : f.labels) {
            qint32 v;
            in >> v;
            l = v;
        }
        qint32 neighbours = 0;
        in >> neighbours;
        f.neighbours.resize(std::clamp(neighbours, 0, 2));
        for (auto& n : f.neighbours) {
            // No sizes are stored for the neighbours; they take the shape of the recording's own
            // cepstra.
            n.resize(rows, cols);
            in.readRawData(reinterpret_cast<char*>(n.data()), int(n.size() * 4));
        }
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return data;
}

} // namespace oralnest::scoring
