// Runs the main thread's side of the HTTP client and the scheduler until no
// request is pending and the picture workers have saved every icon: what a
// few frames of the game would do, without drawing.
#pragma once

#include <chrono>

#include "../../../support/WaitUntil.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "server/VorloHTTPServiceX.h"

namespace servertest {

inline void pumpUntilIdle() {
    loom::HttpClient* client = loom::HttpClient::shared();
    loom::Scheduler* scheduler = loom::Director::sharedDirector()->scheduler();
    test_support::waitUntil(
        [client] { return client->pendingCount() == 0 && VorloHTTPServiceX::iconsInProgress() == 0; },
        [client, scheduler] {
            client->dispatchResponses();
            scheduler->update(1.0f / 60);
        },
        std::chrono::milliseconds(5));
    client->dispatchResponses();
}

}  // namespace servertest
