#pragma once
// The library bound once per test program, as the program binds it: before it
// is loaded, the command time-out is shortened and the USB and serial lookups
// are pointed at a fake device tree.
#include "FakeUsbTree.h"
#include "PrentiqApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace porttest {

class BoundLibraryEnvironment : public ::testing::Environment
{
public:
    BoundLibraryEnvironment(std::string treeName, int timeoutMs, PrentiqApi& api,
                            FakeUsbTree*& tree)
        : treeName_(std::move(treeName)), timeoutMs_(timeoutMs), api_(api), tree_(tree)
    {
    }

    void SetUp() override
    {
        tree_ = new FakeUsbTree(treeName_);
        ::setenv("PRENTIQ_COMMAND_TIMEOUT_MS", std::to_string(timeoutMs_).c_str(), 1);
        ::setenv("PRENTIQ_SYSFS_ROOT", tree_->sys.c_str(), 1);
        ::setenv("PRENTIQ_DEV_ROOT", tree_->dev.c_str(), 1);
        std::string error;
        ASSERT_TRUE(api_.load(error)) << error;
    }
    void TearDown() override
    {
        EXPECT_EQ(0, api_.unload());
        delete tree_;
        tree_ = nullptr;
    }

private:
    std::string treeName_;
    int timeoutMs_;
    PrentiqApi& api_;
    FakeUsbTree*& tree_;
};

} // namespace porttest
