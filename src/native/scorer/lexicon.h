#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace oralnest::scoring {

class AcousticModel;

/// One way of saying a word: phone ids of the acoustic model.
using Pronunciation = std::vector<int>;

/// The shipped dictionary's words and their pronunciations, packed: one buffer of the words, one of the
/// phones and a sorted index, a few bytes a word instead of several small allocations each.
class WordTable {
public:
    /// Adds a pronunciation of `word`; a word added again gets another variant, after the earlier ones.
    void add(const QByteArray& word, const Pronunciation& phones);
    /// Sorts the index; call once, after the last `add`.
    void seal();
    bool empty() const { return entries_.empty(); }
    /// The word's pronunciations in the order added; none when the table lacks it.
    std::vector<Pronunciation> find(const QString& word) const;

private:
    struct Entry {
        quint32 word;
        quint32 phones;
        quint16 wordLength;
        quint8 phoneCount;
    };
    QByteArrayView wordOf(const Entry& entry) const;

    QByteArray words_;
    std::vector<quint8> phones_;
    std::vector<Entry> entries_;
};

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
    WordTable words_;
    QHash<QString, Pronunciation> initials_;
    QHash<QString, Pronunciation> finals_;
};

/// The words of a reference text: its pieces split at blanks.
QStringList referenceWords(const QString& text);

} // namespace oralnest::scoring
