#pragma once

#include "native/scorer/engine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace oralnest::scoring {

/// One labelled recording of the training corpus.
struct CorpusRecording {
    QString id, speaker;
    int age = 0;
    int sentenceMark = 0; // 0..10
    QStringList words;
    std::vector<int> marks; // the experts' mark of each word
    float seconds = 0;
};

/// How a recording was paired with a text.
enum class Pairing { Own = 0, Other = 1, Swapped = 2, Appended = 3, Noise = 4 };

/// A recording aligned to a text, with the label of each word: the experts' mark when the word was read,
/// -1 when it was not.
struct Example {
    int recording = 0;
    Pairing pairing = Pairing::Own;
    SentenceEvidence evidence;
    std::vector<int> labels;
};

/// Cepstra of a recording and each frame's phone state where it lies in a well-read word or a silence
/// (-1 elsewhere), for fitting the frame network.
struct FrameSet {
    Eigen::MatrixXf cepstra;
    std::vector<int> labels;
    std::vector<Eigen::MatrixXf> neighbours; // the cepstra under the neighbouring warps, for augmentation
};

struct CorpusData {
    std::vector<CorpusRecording> recordings;
    std::vector<FrameSet> frames; // when kept
    std::vector<Example> examples;
    // Per recording: which of three texts (its own first) aligned best, or -1 when it could not be analysed.
    std::vector<int> choiceOfThree;
    double cpuSeconds = 0, audioSeconds = 0; // of the analysis and alignments, across threads
};

/// Reads labels.tsv of a corpus folder (audio in audio/ID.opus).
std::vector<CorpusRecording> readLabels(const QString& folder);

/// Analyses every recording on all cores, pairing each with its own and with other texts.
/// `network` gives the frame network to analyse a recording with (none: the acoustic model alone).
CorpusData extract(const Engine& engine, const QString& folder, std::vector<CorpusRecording> recordings,
                   const std::function<const FrameNetwork*(const CorpusRecording&)>& network,
                   bool keepFrames);

bool saveCorpusData(const CorpusData& data, const QString& path);
std::optional<CorpusData> loadCorpusData(const QString& path);

/// Whether a speaker belongs to held-out fold `fold` of `folds`.
int foldOf(const QString& speaker, int folds);

} // namespace oralnest::scoring
