/*
 * Runs one scored recording at a time on string commands and lets the caller poll for the outcome.
 * StartRecord drops the previous attempt, opens the microphone and feeds an Endpointer. The
 * Endpointer, EndRecord, a device failure and the deadline all end the recording through
 * finishRecording, which leaves the mixing, resampling and scoring to a background job. When that
 * is done the WAV is written and the text is stored for GetResult. The counters attempt_ and
 * playback_ mark work that has been overtaken, so that its late results are ignored.
 */
#include "native/sound/speech_native.h"

#include "native/sound/audio_files.h"
#include "native/sound/speech_extension.h"

#include "base/log.h"
#include "platform/system/folders.h"

namespace oralnest {
namespace {

/// What the scoring job hands back: the recording at 16 kHz, and the result text.
struct Scored {
    std::vector<float> samples16k;
    QString result;
};

QString scoreText(const ScoringRequest& request, std::span<const float> samples16k,
                  const std::shared_ptr<const Scorer>& scorer) {
    if (!scorer)
        return failureText("no scorer");
    const ScoreResult result = scorer->score(samples16k, request.alternatives);
    // Guards the index before it is reported: with two alternatives, 0 and 1 pass, while -1 and 2
    // count as not scored.
    if (result.alternative < 0 || result.alternative >= request.alternatives.size())
        return failureText("not scored");
    return doneText(request, result);
}

/// Destroys a microphone on the next turn, as it may be the one calling right now.
void dropLater(std::shared_ptr<Microphone> microphone) {
    if (!microphone)
        return;
    microphone->stop();
    // The empty function exists for its capture, which holds a reference to the microphone until
    // it has run.
    post(Owner::app(), [microphone] {});
}

} // namespace

/// Longer than the longest recording that the endpointer allows, for a microphone that falls behind.
constexpr int DEADLINE_MILLIS = (Endpointer::CAP_FRAMES / Endpointer::FRAMES_PER_SECOND + 5) * 1000;

SpeechNative::SpeechNative(std::shared_ptr<SoundDevice> device) : device_(std::move(device)) {
    deadline_.setSingleShot(true);
    // Comes to (3000 / 100 + 5) * 1000, or 35000 ms.
    deadline_.setInterval(DEADLINE_MILLIS);
    QObject::connect(&deadline_, &QTimer::timeout, [this] { endRecord(); });
}

SpeechNative::~SpeechNative() {
    // The microphone's handlers capture `this`, so delivery has to end before the object goes.
    if (recording_)
        recording_->microphone->stop();
}

QVariant SpeechNative::call(const QString& functionName, const QVariantList& arguments) {
    // Without arguments this is an empty string.
    const QString argument = arguments.value(0).toString();
    if (functionName == "init")
        return init();
    if (functionName == "GetResult")
        return getResult();
    if (functionName == "StartRecord")
        startRecord(argument);
    else if (functionName == "EndRecord")
        endRecord();
    else if (functionName == "PlayAudio")
        playAudio(argument);
    else if (functionName == "StopPlayAudio")
        stopPlayAudio();
    return {};
}

QString SpeechNative::init() {
    startLoading();
    return "ready";
}

/// Loading takes a moment, so it runs aside; a recording that ends before it is done waits for it.
void SpeechNative::startLoading() {
    if (scorer_)
        return;
    auto promise = std::make_shared<std::promise<std::shared_ptr<const Scorer>>>();
    // Set before the job starts, so a second call returns at the top and the models are loaded
    // once.
    scorer_ = promise->get_future().share();
    const QString folder = Folders::application().filePath("models");
    runInBackground(
        *this,
        [promise, folder] {
            try {
                promise->set_value(Scorer::load(folder));
            } catch (...) {
                // The promise is fulfilled on failure too, as a scoring job may be waiting on it;
                // the null scorer then becomes the "no scorer" text.
                promise->set_value(nullptr);
            }
        },
        [] {});
}

void SpeechNative::discardAttempt() {
    // Outdates the handlers and scoring jobs that captured the old number.
    ++attempt_;
    deadline_.stop();
    if (recording_)
        dropLater(std::move(recording_->microphone));
    recording_.reset();
    scoring_ = false;
    recordEndDue_ = false;
    result_.reset();
    // Keeps an earlier recording from being taken for that of the new attempt.
    QFile::remove(lastRecordingPath());
}

void SpeechNative::startRecord(const QString& xml) {
    discardAttempt();
    const std::optional<ScoringRequest> request = readCallString(xml);
    if (!request || request->alternatives.isEmpty()) {
        warn("a recording was asked for without a text to score");
        return finish(failureText("no text"));
    }
    startLoading();
    std::shared_ptr<Microphone> microphone = device_ ? device_->openMicrophone() : nullptr;
    if (!microphone || microphone->sampleRate() <= 0 || microphone->channels() <= 0)
        return finish(failureText("no microphone"));
    // Has to be in place before start(), because onSamples drops whatever arrives while there is
    // no recording.
    recording_.emplace(*request, microphone, Endpointer(microphone->sampleRate()), std::vector<float>(),
                       std::make_unique<PendingWork>());
    const int attempt = attempt_;
    const bool started = microphone->start(
        [this, attempt](std::span<const float> samples) {
            if (attempt == attempt_)
                onSamples(samples);
        },
        [this, attempt] {
            if (attempt == attempt_ && recording_)
                finishRecording();
        });
    if (!started) {
        // Must precede finish(), since it clears result_ and would wipe the failure text.
        discardAttempt();
        return finish(failureText("no microphone"));
    }
    deadline_.start();
}

void SpeechNative::onSamples(std::span<const float> interleaved) {
    if (!recording_)
        return;
    // The samples are stored in the device's own rate and channels; the endpointer gets a mono
    // copy, and resampling waits until the whole recording is there.
    recording_->samples.insert(recording_->samples.end(), interleaved.begin(), interleaved.end());
    if (recording_->endpointer.feed(toMono(interleaved, recording_->microphone->channels())))
        finishRecording();
}

void SpeechNative::endRecord() {
    if (recording_)
        finishRecording();
}

void SpeechNative::finishRecording() {
    deadline_.stop();
    // Taken out and cleared first, so a late batch of samples or an EndRecord finds no recording
    // and does nothing.
    Recording recording = std::move(*recording_);
    recording_.reset();
    // Rate and channels are read now, as the microphone is given away below.
    const int rate = recording.microphone->sampleRate();
    const int channels = recording.microphone->channels();
    dropLater(std::move(recording.microphone));
    scoring_ = true;
    recordEndDue_ = true;
    const bool heard = recording.endpointer.heardSpeech();
    runInBackground(
        *this,
        [samples = std::move(recording.samples), rate, channels, request = recording.request, heard,
         scorer = *scorer_]() {
            Scored scored{to16k(toMono(samples, channels), rate), {}};
            scored.result =
                heard ? scoreText(request, scored.samples16k, scorer.get()) : failureText("no speech");
            return scored;
        },
        [this, attempt = attempt_](Scored scored) {
            // A newer attempt has begun, so neither its file nor its result may be overwritten.
            if (attempt != attempt_)
                return;
            const QString path = lastRecordingPath();
            QDir().mkpath(QFileInfo(path).path());
            if (!writeWav16k(path, scored.samples16k))
                warn("the recording could not be written");
            finish(scored.result);
        });
}

void SpeechNative::finish(const QString& result) {
    scoring_ = false;
    result_ = result;
}

QString SpeechNative::getResult() {
    // The exchange stands first so that the flag is cleared on every poll. At least one poll thus
    // sees the end of the recording, even if scoring is already over; further polls repeat it
    // while scoring runs, then one gets the result and later ones an empty string.
    if (std::exchange(recordEndDue_, false) || scoring_)
        return recordEndText();
    return std::exchange(result_, std::nullopt).value_or(QString());
}

void SpeechNative::playAudio(const QString& path) {
    const int playback = ++playback_;
    runInBackground(
        *this, [path] { return decodeAudioFile(path); },
        [this, playback](std::optional<Pcm> sound) {
            // Decoding takes time, and a newer PlayAudio or a StopPlayAudio in the meantime
            // changes the number, so the outdated sound is not played.
            if (playback == playback_ && sound && device_)
                device_->play(std::move(*sound));
        });
}

void SpeechNative::stopPlayAudio() {
    ++playback_;
    if (device_)
        device_->stopPlaying();
}

void registerSpeechExtension(std::shared_ptr<SoundDevice> device) {
    ExtensionContext::registerExtension(SPEECH_EXTENSION_ID, [device]() -> std::unique_ptr<NativeExtension> {
        // Without a given device, each instance makes its own Qt device when it is created, not at
        // registration.
        return std::make_unique<SpeechNative>(device ? device : makeQtSoundDevice());
    });
}

QString lastRecordingPath() {
    return Folders::documents().filePath("Parlora/temp/__tmp.wav");
}

} // namespace oralnest
