#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QString>

namespace oralnest {

/// Hashes texts through Qt and everything else through the standard library; pointers by identity.
struct HashMapHash {
    std::size_t operator()(const QString& text) const { return qHash(text); }
    template <class Key>
    std::size_t operator()(const Key& key) const {
        return std::hash<Key>()(key);
    }
};

/// A map from keys to values with a counted length, for the download component. Texts and numbers are keys by
/// value, pointers by identity. The order in which it lists its pairs is its own.
template <class Key, class Value>
class HashMap {
public:
    /// Stores the pair, replacing the value of a present key, and returns the new length.
    int add(const Key& key, Value value) {
        if constexpr (std::is_pointer_v<Key>) {
            if (key == nullptr)
                throw std::invalid_argument("[HashMap]Cannot put a value with undefined or null key!");
        }
        pairs_.insert_or_assign(key, std::move(value));
        return length();
    }

    /// Removes the pair and gives back its value; nothing when the key is absent.
    std::optional<Value> remove(const Key& key) {
        const auto found = pairs_.find(key);
        if (found == pairs_.end())
            return std::nullopt;
        std::optional<Value> value = std::move(found->second);
        pairs_.erase(found);
        return value;
    }

    bool containsKey(const Key& key) const { return pairs_.contains(key); }

    bool containsValue(const Value& value) const { return getKey(value).has_value(); }

    std::optional<Value> getValue(const Key& key) const {
        const auto found = pairs_.find(key);
        return found == pairs_.end() ? std::nullopt : std::optional<Value>(found->second);
    }

    /// The value itself, for changing it in place; null when the key is absent.
    Value* find(const Key& key) {
        const auto found = pairs_.find(key);
        return found == pairs_.end() ? nullptr : &found->second;
    }

    /// The first key, in the map's order, whose value equals `value`.
    std::optional<Key> getKey(const Value& value) const {
        for (const auto& [key, held] : pairs_)
            if (held == value)
                return key;
        return std::nullopt;
    }

    std::vector<Key> getKeyList() const {
        std::vector<Key> keys;
        keys.reserve(pairs_.size());
        for (const auto& pair : pairs_)
            keys.push_back(pair.first);
        return keys;
    }

    std::vector<Value> getValueList() const {
        std::vector<Value> values;
        values.reserve(pairs_.size());
        for (const auto& pair : pairs_)
            values.push_back(pair.second);
        return values;
    }

    void clear() { pairs_.clear(); }
    HashMap clone() const { return *this; }
    bool isEmpty() const { return pairs_.empty(); }
    int length() const { return static_cast<int>(pairs_.size()); }

private:
    std::unordered_map<Key, Value, HashMapHash> pairs_;
};

} // namespace oralnest
