#pragma once

#include "download/hash_map.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace oralnest {

class ResLoader;

/// Keeps copies of completed resources' bytes by address, so that a later start of the same address needs no
/// transfer. Over capacity it drops whichever copy its map lists first.
class ResBuffer {
public:
    explicit ResBuffer(quint32 bytesCapacity);
    ~ResBuffer();
    ResBuffer(const ResBuffer&) = delete;
    ResBuffer& operator=(const ResBuffer&) = delete;

    /// The copy of the first buffer, in the order of making, that holds the address.
    static std::optional<QByteArray> getDataFromALLBuffers(const QString& url);
    /// The common buffer of 10 MiB, made when first asked for.
    static const std::shared_ptr<ResBuffer>& commBuffer();

    /// Keeps a copy of a finished loader's bytes under its resource's address; the first copy stays.
    void addRes(const ResLoader* loader);
    void addRes(const QString& url, const QByteArray& bytes);
    std::optional<QByteArray> getData(const QString& url) const;
    bool hasRes(const QString& url) const { return resMap_.containsKey(url); }
    void clear();
    /// Clears the buffer and stops it serving lookups.
    void destroy();

    quint32 bytesCapacity() const { return bytesCapacity_; }
    quint32 bytesUsed() const { return bytesUsed_; }
    quint32 resCount() const { return resCount_; }
    const HashMap<QString, QByteArray>& resMap() const { return resMap_; }

private:
    void evict();

    quint32 bytesCapacity_;
    quint32 bytesUsed_ = 0;
    quint32 resCount_ = 0;
    HashMap<QString, QByteArray> resMap_;
};

} // namespace oralnest
