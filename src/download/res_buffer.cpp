/*
 * Links each buffer into a process-wide list when it is made, so that a static lookup can ask the
 * buffers in turn. The list holds bare pointers, so a buffer leaves it on destruction or earlier
 * through `destroy`.
 */
#include "download/res_buffer.h"

#include "download/res_loader.h"

#include <algorithm>
#include <vector>

namespace oralnest {
namespace {

std::vector<ResBuffer*>& bufferList() {
    static std::vector<ResBuffer*> buffers;
    return buffers;
}

// Does nothing for a buffer already off the list, as when the destructor follows `destroy`.
void leaveList(ResBuffer* buffer) {
    std::erase(bufferList(), buffer);
}

} // namespace

ResBuffer::ResBuffer(quint32 bytesCapacity) : bytesCapacity_(bytesCapacity) {
    bufferList().push_back(this);
}

ResBuffer::~ResBuffer() {
    leaveList(this);
}

std::optional<QByteArray> ResBuffer::getDataFromALLBuffers(const QString& url) {
    for (const ResBuffer* buffer : bufferList())
        if (auto bytes = buffer->getData(url))
            return bytes;
    return std::nullopt;
}

const std::shared_ptr<ResBuffer>& ResBuffer::commBuffer() {
    static const auto buffer = std::make_shared<ResBuffer>(10'485'760);
    return buffer;
}

void ResBuffer::addRes(const ResLoader* loader) {
    if (loader && loader->resInfo() && loader->bytes())
        addRes(loader->resInfo()->url(), *loader->bytes());
}

void ResBuffer::addRes(const QString& url, const QByteArray& bytes) {
    // Stopping here also keeps an address from being counted twice in the totals.
    if (hasRes(url))
        return;
    resMap_.add(url, bytes);
    bytesUsed_ += static_cast<quint32>(bytes.size());
    ++resCount_;
    evict();
}

std::optional<QByteArray> ResBuffer::getData(const QString& url) const {
    return resMap_.getValue(url);
}

void ResBuffer::clear() {
    resMap_.clear();
    bytesUsed_ = 0;
    resCount_ = 0;
}

void ResBuffer::destroy() {
    clear();
    leaveList(this);
}

void ResBuffer::evict() {
    // With capacity 10 and 8 bytes held, adding 5 gives 13, and dropping the 8 leaves 5. A copy
    // larger than the whole capacity goes too, since the loop runs until the total fits.
    while (bytesUsed_ > bytesCapacity_ && !resMap_.isEmpty()) {
        const QString first = resMap_.getKeyList().front();
        bytesUsed_ -= static_cast<quint32>(resMap_.remove(first)->size());
        --resCount_;
    }
}

} // namespace oralnest
