#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace oralnest::scoring {

class AcousticModel;

/// One way of saying a word: phone ids of the acoustic model.
using Pronunciation = std::vector<int>;

/// Pronunciations of reference words: the shipped dictionary first, then a pinyin syllable table for
/// Chinese names, then letter-to-sound; digits are spelt out. Every word gets at least one.
class Lexicon {
public:
    /// Reads the dictionary ("word<TAB>PHONES" lines, variants as "word(2)") and the pinyin table
    /// ("initial|final<TAB>spelling<TAB>PHONES" lines). Returns nullopt with `error` when either is
    /// missing or holds a phone that the model lacks.
    static std::optional<Lexicon> load(const AcousticModel& model, const QString& dictionaryPath,
                                       const QString& pinyinPath, QString& error);

    /// At least one pronunciation, none of them empty.
    std::vector<Pronunciation> pronounce(const QString& word) const;

private:
    std::optional<Pronunciation> phones(const QStringList& names) const;
    std::vector<Pronunciation> pronounceLetters(const QString& letters) const;
    std::optional<Pronunciation> pinyin(const QString& letters) const;
    Pronunciation fromLetterToSound(const QString& letters) const;

    const AcousticModel* model_ = nullptr;
    QHash<QString, std::vector<Pronunciation>> words_;
    QHash<QString, Pronunciation> initials_;
    QHash<QString, Pronunciation> finals_;
};

/// The words of a reference text: its pieces split at blanks.
QStringList referenceWords(const QString& text);

} // namespace oralnest::scoring
