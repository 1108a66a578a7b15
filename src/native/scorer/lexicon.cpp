/*
 * Turns written words into phone ids of the acoustic model. Loading fills a packed dictionary and
 * two pinyin tables; a lookup then tries the dictionary, the possessive, pinyin and finally
 * Flite's letter-to-sound rules, so that a word always gets at least one phone. The lexicon keeps
 * a pointer to the model, which must outlive it and must know the phones AH and Z. Calls into
 * Flite go through one mutex.
 */
#include "native/scorer/lexicon.h"

#include "native/scorer/acoustic_model.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <mutex>

extern "C" {
#include <flite/cst_lexicon.h>
#include <flite/cst_val.h>

// These are defined in Flite's libraries. C linkage doesn't check parameters, so the signatures
// must match the library's own.
cst_lexicon* cmu_lex_init(void);
cst_val* en_exp_number(const char* numstring);
cst_val* en_exp_ordinal(const char* numstring);
cst_val* en_exp_digits(const char* numstring);
}

namespace oralnest::scoring {
namespace {

/// Flite keeps global state; one lexicon for the process, used under a lock.
std::mutex fliteMutex;

// The lexicon is built on the first call and kept for the life of the process; callers hold
// fliteMutex.
const cst_lexicon* fliteLexicon() {
    static const cst_lexicon* lexicon = cmu_lex_init();
    return lexicon;
}

// Takes ownership of the list; the strings are copied before it is deleted.
QStringList valueWords(cst_val* list) {
    QStringList words;
    for (const cst_val* v = list; v; v = val_cdr(v))
        words << QString::fromUtf8(val_string(val_car(v)));
    delete_val(list);
    return words;
}

/// Spoken words of a number written with digits ("21" -> twenty one, "3rd" -> third).
QStringList numberWords(const QString& token) {
    static const QRegularExpression ordinal("^(\\d+)(st|nd|rd|th)$");
    const std::lock_guard lock(fliteMutex);
    if (const auto match = ordinal.match(token); match.hasMatch())
        return valueWords(en_exp_ordinal(match.captured(1).toUtf8().constData()));
    // More than nine digits are read out one by one, so "1234567890" becomes ten words.
    if (token.size() > 9)
        return valueWords(en_exp_digits(token.toUtf8().constData()));
    return valueWords(en_exp_number(token.toUtf8().constData()));
}

} // namespace

// Words and phones are packed end to end, and an entry holds only offsets and lengths: "at" added
// after "cat" starts at 3 with length 2. Words are cut at 65535 bytes and pronunciations at 255
// phones, and phone ids must fit one byte. Call seal after the last add, before any find.
void WordTable::add(const QByteArray& word, const Pronunciation& phones) {
    Entry entry{.word = quint32(words_.size()),
                .phones = quint32(phones_.size()),
                .wordLength = quint16(std::min<qsizetype>(word.size(), 0xFFFF)),
                .phoneCount = quint8(std::min<size_t>(phones.size(), 0xFF))};
    words_.append(word.left(entry.wordLength));
    for (size_t i = 0; i < entry.phoneCount; ++i)
        phones_.push_back(quint8(phones[i]));
    entries_.push_back(entry);
}

void WordTable::seal() {
    // Only the entries move, so their offsets stay valid. A stable sort keeps the variants of a
    // word in the order they were added, which matters where callers take the first.
    std::ranges::stable_sort(entries_, {}, [this](const Entry& entry) { return wordOf(entry); });
    words_.squeeze();
    phones_.shrink_to_fit();
    entries_.shrink_to_fit();
}

QByteArrayView WordTable::wordOf(const Entry& entry) const {
    return QByteArrayView(words_.constData() + entry.word, entry.wordLength);
}

std::vector<Pronunciation> WordTable::find(const QString& word) const {
    const QByteArray key = word.toUtf8();
    const QByteArrayView wanted(key);
    // The binary search lands on the first of several equal words, and the loop collects the rest.
    // It needs the byte order that seal set up; an unknown word gives an empty list.
    auto at =
        std::ranges::lower_bound(entries_, wanted, {}, [this](const Entry& entry) { return wordOf(entry); });
    std::vector<Pronunciation> found;
    for (; at != entries_.end() && wordOf(*at) == wanted; ++at) {
        const auto first = phones_.begin() + at->phones;
        found.emplace_back(first, first + at->phoneCount);
    }
    return found;
}

QStringList referenceWords(const QString& text) {
    return text.split(' ', Qt::SkipEmptyParts);
}

std::optional<Lexicon> Lexicon::load(const AcousticModel& model, const QString& dictionaryPath,
                                     const QString& pinyinPath, QString& error) {
    Lexicon lexicon;
    lexicon.model_ = &model;
    QFile dictionary(dictionaryPath);
    if (!dictionary.open(QIODevice::ReadOnly)) {
        error = "cannot read " + dictionaryPath;
        return std::nullopt;
    }
    const QByteArray bytes = dictionary.readAll();
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline;
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        // Moved on before any `continue`, so a skipped line can't stall the loop.
        start = end + 1;
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        QByteArrayView word = line.first(tab);
        // Variants are marked by a bracket, so "read(2)" is filed under "read". A bracket in first
        // place is part of the word.
        if (const qsizetype bracket = word.indexOf('('); bracket > 0)
            word = word.first(bracket);
        const auto phones =
            lexicon.phones(QString::fromLatin1(line.sliced(tab + 1)).split(' ', Qt::SkipEmptyParts));
        // phones accepts an empty list, so that case is refused here, as are pronunciations too
        // long for the table's one-byte count.
        if (!phones || phones->empty() || phones->size() > 0xFF) {
            error = dictionaryPath + " holds an unknown phone for " + QString::fromUtf8(word);
            return std::nullopt;
        }
        // Stored as spelt in the file, while pronounce looks up lower case: entries with capitals
        // would not be found.
        lexicon.words_.add(word.toByteArray(), *phones);
    }
    lexicon.words_.seal();
    if (lexicon.words_.empty()) {
        error = dictionaryPath + " is empty";
        return std::nullopt;
    }
    QFile table(pinyinPath);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = "cannot read " + pinyinPath;
        return std::nullopt;
    }
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split('\t');
        // A row holds the kind, the letters and the phones, parted by tabs. Rows whose kind isn't
        // "initial" count as finals, and a repeated key replaces the earlier one.
        if (fields.size() != 3)
            continue;
        const auto phones = lexicon.phones(fields[2].split(' ', Qt::SkipEmptyParts));
        if (!phones) {
            error = pinyinPath + " holds an unknown phone";
            return std::nullopt;
        }
        (fields[0] == "initial" ? lexicon.initials_ : lexicon.finals_)[fields[1]] = *phones;
    }
    // Each syllable needs a final but not an initial, so only the finals are required.
    if (lexicon.finals_.isEmpty()) {
        error = pinyinPath + " holds no syllables";
        return std::nullopt;
    }
    return lexicon;
}

// One unknown name fails the whole list, while an empty list gives an empty pronunciation.
std::optional<Pronunciation> Lexicon::phones(const QStringList& names) const {
    Pronunciation result;
    for (const QString& name : names) {
        const auto id = model_->phone(name.toUpper());
        if (!id)
            return std::nullopt;
        result.push_back(*id);
    }
    return result;
}

// The result is never empty. Variants survive when the whole word is in the dictionary or comes
// down to one run of letters; a compound takes the first variant of each piece and gives a single
// pronunciation, so "covid-19" is "covid" followed by "nineteen".
std::vector<Pronunciation> Lexicon::pronounce(const QString& word) const {
    const QString lower = word.toLower();
    if (auto known = words_.find(lower); !known.empty())
        return known;
    // Split into letter and digit runs at anything else (hyphens, stray marks), pronouncing each in turn.
    static const QRegularExpression pieces("[a-z']+|\\d+(?:st|nd|rd|th)?");
    Pronunciation joined;
    std::vector<Pronunciation> whole;
    auto matches = pieces.globalMatch(lower);
    int count = 0;
    while (matches.hasNext()) {
        const QString piece = matches.next().captured();
        ++count;
        std::vector<Pronunciation> options;
        if (piece[0].isDigit()) {
            // numberWords has released the lock when it returns. That matters because
            // pronounceLetters may take it again and a std::mutex can't be locked twice by one
            // thread.
            for (const QString& spoken : numberWords(piece)) {
                const auto part = pronounceLetters(spoken);
                joined.insert(joined.end(), part.front().begin(), part.front().end());
            }
            continue;
        }
        options = pronounceLetters(piece);
        if (count == 1)
            whole = options;
        joined.insert(joined.end(), options.front().begin(), options.front().end());
    }
    // A single piece of letters, such as "hello!" without its mark, keeps its variants. For a
    // number `whole` is empty, so the joined form is returned.
    if (count == 1 && !whole.empty() && whole.front() == joined)
        return whole;
    // Nothing could be pronounced, as with a lone dash; one vowel keeps the word in place for the
    // aligner.
    if (joined.empty())
        joined = {*model_->phone("AH")};
    return {joined};
}

std::vector<Pronunciation> Lexicon::pronounceLetters(const QString& letters) const {
    if (auto known = words_.find(letters); !known.empty())
        return known;
    // A possessive of a name the dictionary lacks: the name, then a z sound.
    if (letters.size() > 2 && letters.endsWith("'s")) {
        // The recursion ends because each round removes two letters. The name itself may come from
        // any of the sources, and each variant gets the ending.
        auto base = pronounceLetters(letters.chopped(2));
        for (auto& variant : base)
            variant.push_back(*model_->phone("Z"));
        return base;
    }
    QString bare = letters;
    bare.remove('\'');
    if (bare.isEmpty())
        return {{*model_->phone("AH")}};
    // The spelling with its apostrophe was tried first; now "o'brien" may match "obrien".
    if (auto known = words_.find(bare); !known.empty())
        return known;
    // Succeeds only if the letters split into syllables without remainder; otherwise the
    // letter-to-sound rules decide.
    if (const auto syllables = pinyin(bare))
        return {*syllables};
    return {fromLetterToSound(bare)};
}

std::optional<Pronunciation> Lexicon::pinyin(const QString& letters) const {
    // Longest syllable first, backtracking, so that "xian" stays one syllable and "xiaoming" splits in two.
    const int n = int(letters.size());
    // Entry i holds the phones for the letters from i to the end, or nothing if they can't be
    // split. Filling it from the right means that each syllable tried has its remainder already
    // solved.
    std::vector<std::optional<Pronunciation>> from(n + 1);
    // The empty remainder is solved with no phones, which lets a syllable end the word.
    from[n] = Pronunciation{};
    for (int start = n - 1; start >= 0; --start) {
        // Syllables have up to six letters, as in "zhuang". The longest comes first and the loop
        // stops at the first that fits, so "xian" is tried whole before "xi" and "an".
        for (int end = std::min(n, start + 6); end > start && !from[start]; --end) {
            if (!from[end])
                continue;
            const QString syllable = letters.mid(start, end - start);
            // Tries an initial of none, one or two letters, as in "an", "ban" and "zhang"; the
            // bound leaves at least one letter for the final.
            for (int split = 0; split <= std::min(2, int(syllable.size()) - 1); ++split) {
                const QString initial = syllable.left(split), final = syllable.mid(split);
                const auto f = finals_.constFind(final);
                if (f == finals_.constEnd())
                    continue;
                Pronunciation phones;
                if (split > 0) {
                    const auto i = initials_.constFind(initial);
                    if (i == initials_.constEnd())
                        continue;
                    phones = *i;
                }
                phones.insert(phones.end(), f->begin(), f->end());
                phones.insert(phones.end(), from[end]->begin(), from[end]->end());
                from[start] = phones;
                break;
            }
        }
    }
    return from[0];
}

Pronunciation Lexicon::fromLetterToSound(const QString& letters) const {
    const std::lock_guard lock(fliteMutex);
    // For a word Flite doesn't list, the lookup applies its letter-to-sound rules. The list
    // returned is ours to delete.
    cst_val* entry = lex_lookup(fliteLexicon(), letters.toUtf8().constData(), nullptr, nullptr);
    Pronunciation result;
    for (const cst_val* v = entry; v; v = val_cdr(v)) {
        QString phone = QString::fromUtf8(val_string(val_car(v))).toUpper();
        // Drops the stress digit, so "ey1" becomes "EY".
        while (!phone.isEmpty() && phone.back().isDigit())
            phone.chop(1);
        // Flite's schwa is written AH in the phone set used here.
        if (phone == "AX")
            phone = "AH";
        // Phones the model lacks are left out, and so are silence and fillers, which must not be
        // part of a word.
        if (const auto id = model_->phone(phone); id && !model_->isFiller(*id) && *id != model_->silence())
            result.push_back(*id);
    }
    if (entry)
        delete_val(entry);
    if (result.empty())
        result = {*model_->phone("AH")};
    return result;
}

} // namespace oralnest::scoring
