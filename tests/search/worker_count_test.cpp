#include "search/worker_count.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

TEST(WorkerCount, AskedCountWins) {
    StrongLimits limits;
    limits.threads = 3;
    EXPECT_EQ(workerCount(limits), 3);
}

// A process pinned to fewer cores than the machine has (taskset, a
// container's cpuset) runs one worker a core it may use, not one a core there is.
TEST(WorkerCount, EveryCoreMeansEveryCoreTheProcessMayUse) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int32_t pinned = workerCount(StrongLimits{});
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    EXPECT_EQ(pinned, 1);
    EXPECT_EQ(workerCount(StrongLimits{}), CPU_COUNT(&all));
}

} // namespace
