#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <vector>

namespace oralnest::course {

/// Sound as 16-bit mono samples.
struct Samples {
    int rate = 16000;
    std::vector<std::int16_t> values;
};

/// The sample voice reading `text`, a little slower than its own pace so that pupils can follow.
Samples speak(const QString& text);

/// Constant-bit-rate mono MP3 of the samples, without a tag, so that a length query finds every frame.
QByteArray encodeMp3(const Samples& samples);

/// Spoken MP3s kept by the hash of their text, so that a rebuild speaks only what changed.
class SpeechCache {
public:
    explicit SpeechCache(const QString& folder);

    /// Speaks every text not yet kept, several at once.
    void prepare(const QStringList& texts);

    /// The MP3 of a text that `prepare` was given.
    QByteArray mp3(const QString& text) const;

private:
    QDir folder;

    QString path(const QString& text) const;
};

} // namespace oralnest::course
