// Every test starts from the state a fresh process has, so that a test program passes when it runs whole,
// in any order, as it does when each test runs in a process of its own.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

namespace {

class FreshProcess : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ResetProcessState(); }
};

[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
    return true;
}();

}  // namespace
