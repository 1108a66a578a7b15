/*
 * Produces sound for tests: a generator whose output swings between loud noise and a faint tone,
 * and a LAME encoder that turns such sound into a variable-rate MP3.
 */
#include "sound_files.h"

#include <QFile>

#include <lame/lame.h>

#include <cmath>

namespace oralnest::test {

QString writeVariableRateMp3(const QString& path, const Pcm& sound) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, sound.sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_default);
    lame_set_VBR_quality(lame, 2);
    // Without this tag the file does not state its frame count, so a reader has to work out the
    // length from the frames themselves.
    lame_set_bWriteVbrTag(lame, 0);
    lame_init_params(lame);
    const int count = static_cast<int>(sound.samples.size());
    // Room for the worst case of encoding plus the flush: 96000 samples give 120000 + 7200 + 16384
    // = 143584 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(count * 5 / 4 + 7200 + 16384));
    int size = lame_encode_buffer_ieee_float(lame, sound.samples.data(), sound.samples.data(), count,
                                             mp3.data(), static_cast<int>(mp3.size()));
    // The encoder still holds the last samples; they are appended after the bytes already written.
    size += lame_encode_flush(lame, mp3.data() + size, static_cast<int>(mp3.size()) - size);
    lame_close(lame);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(mp3.data()), size);
    return path;
}

Pcm unevenSound(int seconds) {
    Pcm sound{16000, 1, {}};
    // The fixed seed gives the same noise on every run; the unsigned arithmetic wraps around by
    // design of the language.
    quint32 seed = 3;
    for (int i = 0; i < seconds * 16000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Blocks of half a second, of which the first of every three is loud: 0 to 0.5 s, then 1.5
        // to 2 s.
        const bool loud = (i / 8000) % 3 == 0;
        const float noise = static_cast<float>(seed >> 8) / float(1 << 24) * 2 - 1;
        sound.samples.push_back(loud ? 0.5f * noise : 0.01f * std::sin(i * 0.05f));
    }
    return sound;
}

} // namespace oralnest::test
