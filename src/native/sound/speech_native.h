#pragma once

#include "native/sound/endpointer.h"
#include "native/sound/result_text.h"
#include "native/sound/sound_device.h"
#include "platform/system/extension.h"

#include "base/background.h"

#include <QTimer>

#include <future>
#include <optional>

namespace oralnest {

/// The speech extension's native side: records the pupil until they stop, scores the recording in the
/// background, hands out the result once, and plays sound files.
class SpeechNative final : public NativeExtension, public Owner {
public:
    explicit SpeechNative(std::shared_ptr<SoundDevice> device);
    ~SpeechNative() override;

    QVariant call(const QString& functionName, const QVariantList& arguments) override;

private:
    using LoadedScorer = std::shared_future<std::shared_ptr<const Scorer>>;

    struct Recording {
        ScoringRequest request;
        std::shared_ptr<Microphone> microphone;
        Endpointer endpointer;
        std::vector<float> samples;
        std::unique_ptr<PendingWork> pending;
    };

    QString init();
    void startRecord(const QString& xml);
    void endRecord();
    QString getResult();
    void playAudio(const QString& path);
    void stopPlayAudio();

    void startLoading();
    void discardAttempt();
    void onSamples(std::span<const float> interleaved);
    void finishRecording();
    void finish(const QString& result);

    std::shared_ptr<SoundDevice> device_;
    /// Ends a recording whose microphone has stalled, in real time, as nobody may ever call "EndRecord".
    QTimer deadline_;
    std::optional<LoadedScorer> scorer_;
    int attempt_ = 0;
    std::optional<Recording> recording_;
    bool scoring_ = false;
    bool recordEndDue_ = false;
    std::optional<QString> result_;
    int playback_ = 0;
};

} // namespace oralnest
