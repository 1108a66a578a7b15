/*
 * Keeps named objects in one static vector, searched from the front, and reports refused
 * operations as PoolError. The pointer from find leads into that vector and may dangle after an
 * insertion or removal, so getReusable hands out a copy of the entry.
 */
#include "base/reusable_pool.h"

#include <algorithm>

namespace oralnest {

Reusable::Reusable(std::any object, QString name) : object(std::move(object)), name(std::move(name)) {
    // The parameter of the same name has been moved from, so the member must be tested.
    if (this->name.isEmpty())
        throw PoolError("对象标识不能为空！");
}

ReusablePool& ReusablePool::getInstance() {
    static ReusablePool handle;
    return handle;
}

ReusablePool::Contents& ReusablePool::contents() {
    static Contents shared;
    return shared;
}

const Reusable* ReusablePool::find(const QString& name) {
    const auto& entries = contents().entries;
    const auto found = std::ranges::find(entries, name, &Reusable::name);
    return found == entries.end() ? nullptr : &*found;
}

bool ReusablePool::hasReusable(const QString& name) const {
    return find(name) != nullptr;
}

void ReusablePool::setReusable(const Reusable& reusable) {
    // Tested before the size, so adding a known name to a full pool does nothing instead of
    // failing.
    if (find(reusable.name))
        return;
    auto& [entries, maximum] = contents();
    if (std::ssize(entries) >= maximum)
        throw PoolError("对象池已满，请清除不需要的对象或设置对象池setMaxPoolSize");
    entries.push_back(reusable);
}

Reusable ReusablePool::getReusable(const QString& name) const {
    if (const Reusable* found = find(name))
        return *found;
    throw PoolError("查询不到此对象-> " + name);
}

void ReusablePool::removeReusable(const QString& name) {
    auto& entries = contents().entries;
    const auto found = std::ranges::find(entries, name, &Reusable::name);
    if (found == entries.end())
        throw PoolError("查询不到要删除的对象-> " + name);
    entries.erase(found);
}

void ReusablePool::setMaxPoolSize(double value) {
    // Lowering the limit evicts nothing: with 10 entries and a limit of 5, adding fails until 4
    // remain.
    contents().maximum = static_cast<int>(value);
}

} // namespace oralnest
