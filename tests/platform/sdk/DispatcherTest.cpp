/*
 * Queues actions from a worker thread and from the test thread, then steps frames to see what each
 * drain runs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/sdk/MainThreadDispatcher.h"
#include "tests/platform/sdk/SdkFixture.h"

using namespace Platform;

using DispatcherTest = Testing::SdkFixture;

TEST_F(DispatcherTest, ActionsFromAnyThreadRunOnTheNextFrameInArrivalOrder) {
    MainThreadDispatcher::Install();
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThreadDispatcher::Enqueue([&ran, i] { ran.push_back(i); });
    });
    // Joining first fixes the arrival order: 0 to 2 are queued before 3.
    worker.join();
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back(3);
        // Queued while draining: waits for the next frame.
        MainThreadDispatcher::Enqueue([&] { ran.push_back(5); });
    });
    // The throwing action costs one logged error, and 4 behind it still runs.
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("faulty"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(4); });
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(errors(), 1u);
    Step();
    EXPECT_EQ(ran.back(), 5);
}
