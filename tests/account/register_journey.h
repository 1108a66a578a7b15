#pragma once

#include "platform/system/settings.h"
#include "records/state_manager.h"
#include "remote/service_manager.h"
#include "support/app/journey.h"

namespace oralnest::test {

inline const QString PUPIL_PASSWORD = QStringLiteral("secret_1");

/// The whole app from an empty data folder, with the steps that the account journeys share.
class AccountJourney : public AppJourney {
protected:
    using AppJourney::AppJourney;

    /// Lets the gateway's answers arrive.
    void awaitReplies() {
        ASSERT_TRUE(waitUntil([] { return ServiceManager::pendingCalls() == 0; }));
        ui().step(100ms);
    }
};

} // namespace oralnest::test
