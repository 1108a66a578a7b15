/*
 * Turns texts into MP3 files with a flite voice and the LAME encoder, and keeps them in a folder
 * under hashed names. SpeechCache::prepare comes first: it finds the texts without a file and
 * shares them among child processes, which run speak and then encodeMp3 and write the result.
 * SpeechCache::mp3 just reads a file back, so it fails for a text that neither this run nor an
 * earlier one has spoken.
 */
#include "course/speech.h"

#include "course/source.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <flite/flite.h>
#include <lame/lame.h>

#include <memory>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace oralnest::course {

namespace {

// voiceSettings repeats this number as text, so both must change together, or files with the old
// pace would be found again.
constexpr float durationStretch = 1.15f;
// Part of the cache key: changing how speech is made must not reuse old files.
constexpr const char* voiceSettings = "slt/1.15/16k/cbr32/v1";

cst_voice* voice() {
    // Loaded on the first call and then kept for the life of the process.
    static cst_voice* const slt = [] {
        flite_init();
        cst_voice* v = register_cmu_us_slt(nullptr);
        feat_set_float(v->features, "duration_stretch", durationStretch);
        return v;
    }();
    return slt;
}

} // namespace

Samples speak(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<cst_wave, decltype(&delete_wave)> wave(flite_text_to_wave(utf8.constData(), voice()),
                                                           &delete_wave);
    // The copy below takes num_samples values as one run, which fits a single channel only.
    if (!wave || wave->num_channels != 1)
        throw CourseError(QStringLiteral("the voice could not speak \"%1\"").arg(text).toStdString());
    Samples samples{wave->sample_rate, {}};
    samples.values.assign(wave->samples, wave->samples + wave->num_samples);
    return samples;
}

QByteArray encodeMp3(const Samples& samples) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    lame_set_in_samplerate(lame.get(), samples.rate);
    // The same rate as the input, so LAME does not resample.
    lame_set_out_samplerate(lame.get(), samples.rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 32);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        throw CourseError("the MP3 encoder refused its settings");
    const int count = int(samples.values.size());
    // Room for LAME's worst case: 16000 samples get 27200 bytes, though one second at 32 kbit/s
    // fills only about 4000.
    QByteArray out(int(1.25 * count + 7200), Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    std::vector<short> pcm(samples.values.begin(), samples.values.end());
    const int written =
        lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), count, buffer, int(out.size()));
    if (written < 0)
        throw CourseError("the MP3 encoder failed");
    // The encoder holds samples back between calls. The flush brings out the rest, placed behind
    // the bytes already written.
    const int flushed = lame_encode_flush(lame.get(), buffer + written, int(out.size()) - written);
    if (flushed < 0)
        throw CourseError("the MP3 encoder failed");
    out.truncate(written + flushed);
    return out;
}

SpeechCache::SpeechCache(const QString& folder) : folder(folder) {
    this->folder.mkpath(QStringLiteral("."));
}

QString SpeechCache::path(const QString& text) const {
    const QByteArray key = QByteArray(voiceSettings) + '\n' + text.toUtf8();
    return folder.filePath(
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) +
        QStringLiteral(".mp3"));
}

void SpeechCache::prepare(const QStringList& texts) {
    std::vector<QString> missing;
    std::set<QString> seen;
    // Repeated texts are dropped here, so two workers do not write the same file.
    for (const QString& text : texts)
        if (seen.insert(text).second && !QFile::exists(path(text)))
            missing.push_back(text);
    if (missing.empty())
        return;
    // The voice keeps global state, so each worker is a process of its own rather than a thread.
    const int workers = std::max(1, std::min<int>(int(sysconf(_SC_NPROCESSORS_ONLN)), 8));
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            int status = 0;
            // With 8 workers, worker 3 takes items 3, 11, 19 and so on. The shares cannot overlap,
            // so the processes need no coordination.
            for (size_t i = size_t(w); i < missing.size(); i += size_t(workers)) {
                try {
                    // The file gets its final name only at commit, so a broken write leaves
                    // nothing that the exists test would take for finished speech.
                    QSaveFile file(path(missing[i]));
                    if (!file.open(QIODevice::WriteOnly) || file.write(encodeMp3(speak(missing[i]))) < 0 ||
                        !file.commit())
                        status = 1;
                } catch (const CourseError&) {
                    // The worker carries on after a fault, so the rest of its share is kept for
                    // the next run.
                    status = 1;
                }
            }
            // Skips the exit handlers and stream buffers that fork copied from the parent.
            _exit(status);
        }
        if (child < 0)
            throw CourseError("cannot start a speech worker");
        children.push_back(child);
    }
    bool ok = true;
    for (const pid_t child : children) {
        int status = 0;
        // Waits even when an earlier child has failed. A child ended by a signal counts as a
        // failure too.
        waitpid(child, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!ok)
        throw CourseError(QStringLiteral("%1: speech could not be written").arg(folder.path()).toStdString());
}

QByteArray SpeechCache::mp3(const QString& text) const {
    QFile file(path(text));
    if (!file.open(QIODevice::ReadOnly))
        throw CourseError(QStringLiteral("no speech kept for \"%1\"").arg(text).toStdString());
    return file.readAll();
}

} // namespace oralnest::course
