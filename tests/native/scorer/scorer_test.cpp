/*
 * Feeds synthesised speech, noise and damaged model files to the pronunciation scorer and checks
 * what it makes of them. A text is spoken by a flite voice, turned into 16 kHz float samples and
 * scored against one or more alternatives, which yields the index of the best alternative and a
 * mark for each word. Further tests go below the scorer, to the engine's pronunciations, the word
 * table and the loading of the acoustic model. The score limits are bounds with some room, not
 * exact values.
 */
#include "native/scorer/acoustic_model.h"
#include "native/scorer/engine.h"
#include "native/scorer/lexicon.h"
#include "native/scorer/scorer.h"
#include "support/environment.h"

#include <gmock/gmock.h>

#include <numeric>
#include <random>
#include <thread>

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace oralnest {
namespace {

using testing::SizeIs;

/// Speech of the sample voice, at 16 kHz.
std::vector<float> speak(const char* text) {
    // Initialised on the first call only, so flite and the voice are set up once for all tests.
    static cst_voice* voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    cst_wave* wave = flite_text_to_wave(text, voice);
    std::vector<float> out;
    const int rate = wave->sample_rate;
    // The voice speaks at 16 kHz; anything else is stepped linearly.
    const double step = rate / 16000.0;
    // Each output sample lies between two neighbours, so the loop stops while i + 1 is still
    // inside the wave. At 16 kHz the step is 1 and samples are taken as they are; at 8 kHz it
    // would be 0.5, and position 0.5 would give the mean of samples 0 and 1.
    for (double at = 0; at + 1 < wave->num_samples; at += step) {
        const int i = int(at);
        const double f = at - i;
        // Dividing by 32768 brings 16-bit samples into the range from -1 to just under 1.
        out.push_back(float(((1 - f) * wave->samples[i] + f * wave->samples[i + 1]) / 32768.0));
    }
    delete_wave(wave);
    return out;
}

// The mean of the word marks on a scale of 100, rounded down: marks 10, 9 and 9 give 280 / 3 = 93.
// A result without marks counts as 0, which also avoids dividing by zero.
int sentenceScore(const ScoreResult& result) {
    if (result.marks.empty())
        return 0;
    return 10 * std::accumulate(result.marks.begin(), result.marks.end(), 0) / int(result.marks.size());
}

class ScorerTest : public testing::Test {
protected:
    // The models are loaded once and shared by the tests of this suite. A failed load leaves a
    // null pointer, which SetUp turns into a failure before any test uses it.
    static void SetUpTestSuite() { scorer = Scorer::load(ORALNEST_MODELS_DIR); }
    void SetUp() override { ASSERT_TRUE(scorer); }
    static std::shared_ptr<const Scorer> scorer;
};

std::shared_ptr<const Scorer> ScorerTest::scorer;

struct Reading {
    const char* said;
    const char* other;
};

const Reading readings[] = {
    {"I like apples and bananas", "Where is my red pencil box"},
    {"Good morning Miss White", "The elephant has a long nose"},
    {"This is my family photo", "Can you swim in the river"},
    {"What time is it now", "My father is a doctor"},
};

// Each sentence must reach 75 on its own text, while the mean over all of them must reach 90, so
// one weaker sentence is tolerated but a general drop is not.
TEST_F(ScorerTest, OwnTextScoresHighAndAnotherTextBelowSixty) {
    int total = 0;
    for (const auto& [said, other] : readings) {
        const auto samples = speak(said);
        const auto own = scorer->score(samples, {said});
        EXPECT_EQ(own.alternative, 0) << said;
        EXPECT_THAT(own.marks, SizeIs(QString(said).split(' ').size())) << said;
        EXPECT_GE(sentenceScore(own), 75) << said;
        total += sentenceScore(own);
        const auto wrong = scorer->score(samples, {other});
        EXPECT_LT(sentenceScore(wrong), 60) << said << " read as " << other;
    }
    EXPECT_GE(total / int(std::size(readings)), 90);
}

TEST_F(ScorerTest, PicksTheAlternativeThatWasSaid) {
    const QStringList alternatives{readings[0].said, readings[1].said, readings[2].said};
    for (int i = 0; i < 3; ++i) {
        const auto result = scorer->score(speak(readings[i].said), alternatives);
        EXPECT_EQ(result.alternative, i);
        EXPECT_THAT(result.marks, SizeIs(alternatives[i].split(' ').size()));
    }
}

TEST_F(ScorerTest, SilenceAndNoiseScoreBelowTwenty) {
    // The fixed seed repeats the same noise on every run with the same standard library.
    std::mt19937 random(7);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    // 48000 samples are three seconds at 16 kHz.
    std::vector<float> silence(48000, 0.0f), hiss(48000), hum(48000), clicks(48000, 0.0f), rumble(48000);
    for (size_t i = 0; i < hiss.size(); ++i) {
        hiss[i] = 0.1f * normal(random);
        hum[i] = 0.2f * std::sin(float(i) * 2.0f * 3.14159f * 50.0f / 16000.0f) + 0.01f * normal(random);
    }
    // One click every 4000 samples is one each quarter of a second, twelve in all.
    for (size_t i = 0; i < clicks.size(); i += 4000)
        clicks[i] = 0.9f;
    float low = 0;
    for (auto& v : rumble) {
        // A simple low-pass filter: each value keeps 99.5% of the last one, so slow swings build
        // up to a spread of about 0.3 and the fast hiss is smoothed away.
        low = 0.995f * low + 0.03f * normal(random);
        v = low;
    }
    for (const auto* samples : {&silence, &hiss, &hum, &clicks, &rumble})
        for (const QString text : {"I like apples and bananas", "Hello"}) {
            const auto result = scorer->score(*samples, {text});
            // Noise may be rejected or matched badly; both are accepted. If an alternative is
            // named, though, it must still carry one mark per word.
            if (result.alternative >= 0) {
                EXPECT_THAT(result.marks, SizeIs(text.split(' ').size()));
            }
            EXPECT_LT(sentenceScore(result), 20) << text.toStdString();
        }
    // With no samples at all, no alternative may be chosen, which is told by -1.
    EXPECT_EQ(scorer->score({}, {"Hello"}).alternative, -1);
}

TEST_F(ScorerTest, EveryWordGetsOneMark) {
    // Possessives, hyphens, digits, capitals and invented names must not split or drop a word: the
    // first text has seven words between spaces, so "well-known" and "25" get one mark each.
    const char* texts[] = {
        "Xiaoming's well-known cat can count to 25",
        "HELLO Lingling I'm in Grade 3",
        "Zorblax and Daming like the X-ray",
    };
    for (const char* text : texts) {
        const auto result = scorer->score(speak(text), {text});
        ASSERT_EQ(result.alternative, 0) << text;
        EXPECT_THAT(result.marks, SizeIs(QString(text).split(' ').size())) << text;
        for (int mark : result.marks) {
            EXPECT_GE(mark, 0);
            EXPECT_LE(mark, 10);
        }
        EXPECT_GE(sentenceScore(result), 60) << text;
    }
    // An empty alternative is passed over but keeps its place, so "hello" is still reported as
    // index 1.
    EXPECT_EQ(scorer->score(speak("hello"), {"", "hello"}).alternative, 1);
}

TEST_F(ScorerTest, ScoresFromSeveralThreadsAtOnceAsFromOne) {
    std::vector<std::vector<float>> speech;
    std::vector<ScoreResult> alone;
    for (const auto& reading : readings) {
        speech.push_back(speak(reading.said));
        // The spoken text comes second, so the right answer is index 1 and cannot be confused with
        // a default of 0.
        alone.push_back(scorer->score(speech.back(), {reading.other, reading.said}));
    }
    // Sized before the threads start, so that each one writes its own element and the vector never
    // moves.
    std::vector<ScoreResult> together(speech.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < speech.size(); ++i)
        threads.emplace_back([&, i] {
            together[i] = scorer->score(speech[i], {readings[i].other, readings[i].said});
        });
    // All threads must have ended before their results are read.
    for (auto& t : threads)
        t.join();
    for (size_t i = 0; i < speech.size(); ++i) {
        EXPECT_EQ(together[i].alternative, 1);
        EXPECT_EQ(together[i].alternative, alone[i].alternative);
        EXPECT_EQ(together[i].marks, alone[i].marks);
    }
}

TEST(ScorerWords, EveryKindOfWordIsPronounced) {
    QString error;
    const auto engine = scoring::Engine::load(scoring::acousticModelFolder(), ORALNEST_MODELS_DIR, {}, error);
    ASSERT_TRUE(engine) << error.toStdString();
    const auto phones = [&](const QString& word) {
        QStringList names;
        // The result is nested by word, then by variant, then by phone; this takes the first
        // variant of the only word.
        const auto pronunciations = engine->pronounce({word});
        for (int p : pronunciations.front().front())
            names << engine->model().phoneName(p);
        return names.join(' ').toStdString();
    };
    // The cases cover capitals, an apostrophe, names in pinyin with and without a possessive,
    // numbers, an ordinal and a hyphenated word.
    const std::pair<const char*, const char*> cases[] = {
        {"HELLO", "HH AH L OW"},
        {"don't", "D OW N T"},
        {"Xiaoming", "SH Y AW M IY NG"},
        {"Xiaoming's", "SH Y AW M IY NG Z"},
        {"LiLei", "L IY L EY"},
        {"25", "T W EH N T IY F AY V"},
        {"3rd", "TH ER D"},
        {"well-known", "W EH L N OW N"},
    };
    for (const auto& [word, expected] : cases)
        EXPECT_EQ(phones(word), expected) << word;
    // Letter-to-sound and odd marks still give some phones.
    for (const char* word : {"Zorblax", "&", "你好", "'"})
        EXPECT_FALSE(phones(word).empty()) << word;
}

TEST(ScorerLoad, MissingOrDamagedFilesGiveNoScorer) {
    const QDir source(ORALNEST_MODELS_DIR);
    const QStringList files = source.entryList(QDir::Files);
    for (const QString& broken : files) {
        for (const bool truncate : {false, true}) {
            // Each broken file and each kind of damage gets its own folder, so one case cannot
            // leave files for another.
            const QDir copy(test::scratchDir().filePath("models-" + broken + (truncate ? "-cut" : "-gone")));
            copy.mkpath(".");
            for (const QString& file : files) {
                // QFile::copy does not overwrite, so a file left by an earlier run is removed
                // first. This also makes sure that the broken file is really gone.
                QFile::remove(copy.filePath(file));
                if (file != broken)
                    QFile::copy(source.filePath(file), copy.filePath(file));
            }
            if (truncate) {
                QFile in(source.filePath(broken));
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                // Only the first third is kept: 3000 bytes become 1000.
                test::writeFile(copy.filePath(broken), in.read(in.size() / 3));
            }
            // A text dictionary cut at any point still reads as a smaller one.
            const bool essential = !truncate || (broken != "pinyin.txt" && broken != "train.txt");
            if (essential) {
                EXPECT_EQ(Scorer::load(copy.path()), nullptr)
                    << broken.toStdString() << (truncate ? " cut" : " gone");
            }
        }
    }
}

TEST(ScorerLoad, TruncatedAcousticModelFilesAreRefused) {
    const QDir source(scoring::acousticModelFolder());
    const QStringList files{"mdef", "means", "variances", "sendump", "transition_matrices"};
    for (const QString& broken : files) {
        const QDir copy(test::scratchDir().filePath("acoustic-" + broken));
        copy.mkpath(".");
        for (const QString& file : files) {
            QFile in(source.filePath(file));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            // Just the last 100 bytes are cut from one file and the others stay whole, so the
            // loader has to notice a small loss at the end.
            test::writeFile(copy.filePath(file), file == broken ? in.read(in.size() - 100) : in.readAll());
        }
        QString error;
        EXPECT_EQ(scoring::AcousticModel::load(copy.path(), error), nullptr) << broken.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    // The whole folder must load, which shows that the refusals above come from the cuts.
    EXPECT_NE(scoring::AcousticModel::load(source.path(), error), nullptr) << error.toStdString();
}

TEST(ScorerWords, TheWordTableKeepsEveryVariantInOrder) {
    // "read" is added twice with other words between, so its variants have to be gathered in the
    // order they were added. "reader" shares its beginning and must stay separate.
    scoring::WordTable table;
    table.add("read", {3, 1, 2});
    table.add("reader", {3, 1, 2, 4});
    table.add("a", {7});
    table.add("read", {3, 5, 2});
    table.add("你好", {9, 8});
    // Sealing comes after the last add and before the first find.
    table.seal();
    EXPECT_EQ(table.find("read"), (std::vector<scoring::Pronunciation>{{3, 1, 2}, {3, 5, 2}}));
    EXPECT_EQ(table.find("reader"), (std::vector<scoring::Pronunciation>{{3, 1, 2, 4}}));
    EXPECT_EQ(table.find("你好"), (std::vector<scoring::Pronunciation>{{9, 8}}));
    // Beginnings of stored words, such as "re" and "reade", are not matches.
    for (const char* missing : {"re", "reade", "b", ""})
        EXPECT_TRUE(table.find(missing).empty()) << missing;

    // The shipped dictionary's own variants, as the scorer reads them.
    QString error;
    const auto engine = scoring::Engine::load(scoring::acousticModelFolder(), ORALNEST_MODELS_DIR, {}, error);
    ASSERT_TRUE(engine) << error.toStdString();
    EXPECT_EQ(engine->pronounce({"read"}).front().size(), 2u);
}

} // namespace
} // namespace oralnest
