#include "base/background.h"

#include "base/action.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>

namespace oralnest {
namespace {

std::atomic<int> pendingCount = 0;

/// A callback on its way to the UI thread.
struct Delivery {
    Lifetime owner;
    std::function<void()> callback;
    PendingWork pending;
};

std::shared_ptr<Delivery> makeDelivery(const Owner& owner, std::function<void()> callback) {
    auto delivery = std::make_shared<Delivery>();
    delivery->owner = owner.lifetime();
    delivery->callback = std::move(callback);
    return delivery;
}

void deliver(QCoreApplication* application, std::shared_ptr<Delivery> delivery) {
    QMetaObject::invokeMethod(
        application,
        [delivery = std::move(delivery)] {
            // Taken out, so that what the callback holds is released on this thread.
            const auto callback = std::exchange(delivery->callback, nullptr);
            if (delivery->owner.alive())
                runAction(callback);
        },
        Qt::QueuedConnection);
}

} // namespace

PendingWork::PendingWork() {
    ++pendingCount;
}

PendingWork::~PendingWork() {
    --pendingCount;
}

int PendingWork::count() {
    return pendingCount;
}

// The application's destructor waits for the global pool, so the job cannot outlive it.
void runInBackground(const Owner& owner, std::function<void()> job, std::function<void()> done) {
    QThreadPool::globalInstance()->start([application = QCoreApplication::instance(), job = std::move(job),
                                          delivery = makeDelivery(owner, std::move(done))]() mutable {
        job();
        deliver(application, std::move(delivery));
    });
}

void post(const Owner& owner, std::function<void()> callback) {
    deliver(QCoreApplication::instance(), makeDelivery(owner, std::move(callback)));
}

} // namespace oralnest
