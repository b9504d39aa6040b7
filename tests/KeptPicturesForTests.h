#pragma once
// With QB_TEST_KEPT_PICTURES naming a folder, the engine of each test keeps its pictures across
// runs in a file of its own there (named after the test): run the tests twice and the second run
// draws from the pictures the first one kept (tests/kept-pictures-warm.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qb::test {

inline std::filesystem::path KeptPicturesForTest() {
    const char* dir = std::getenv("QB_TEST_KEPT_PICTURES");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!dir || !*dir || !info) return {};
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(dir) / (name + ".bin");
}

}  // namespace qb::test
