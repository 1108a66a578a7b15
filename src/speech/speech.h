#pragma once

#include <QString>

#include <optional>

namespace oralnest {

class ExtensionContext;

/// The app's end of the speech-scoring extension: opens its context on first use and calls it by name.
/// Every operation tries again to open the context while none can be had, and then does nothing.
class SpeechAne {
public:
    static inline const QString EXTENSION_ID = "com.tarvex.nativeExtensions.SpeechAne";

    static std::optional<QString> init();
    static void StartRecord(const QString& xmlString);
    static void EndRecord();
    /// The result text, or none when the extension is missing.
    static std::optional<QString> GetResult();
    static void PlayAudio(const QString& file);
    static void StopPlayAudio();

    SpeechAne() = delete;

private:
    static ExtensionContext* context();
    static std::optional<QString> call(const QString& functionName, const QVariantList& arguments = {});
};

/// What the rest of the app calls for recording, scoring and every sound.
class Speech {
public:
    static std::optional<QString> init() { return SpeechAne::init(); }
    static void StartRecord(const QString& xmlString) { SpeechAne::StartRecord(xmlString); }
    static void EndRecord() { SpeechAne::EndRecord(); }
    /// Empty while nothing is new, and also when the extension is missing.
    static QString GetResult() { return SpeechAne::GetResult().value_or(QString()); }
    static void PlayAudio(const QString& file) { SpeechAne::PlayAudio(file); }
    static void StopPlayAudio() { SpeechAne::StopPlayAudio(); }

    /// The engine's last recording, in the documents folder.
    static QString recordingPath();

    Speech() = delete;
};

} // namespace oralnest
