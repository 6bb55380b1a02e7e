#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

// Every seed of every fuzz target goes through its target once: the loaders stay sound on the
// inputs that found faults before, in the ordinary suite and its sanitizer build.
TEST(CorpusReplayTest, EverySeedPassesItsTarget) {
    const std::filesystem::path corpus = RAGDOLL_FUZZ_CORPUS;
    for (const auto& target : Fuzz::kTargets) {
        const auto folder = corpus / std::string(target.name);
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        std::vector<std::filesystem::path> seeds;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) seeds.push_back(entry.path());
        std::sort(seeds.begin(), seeds.end());
        EXPECT_FALSE(seeds.empty()) << target.name;
        for (const auto& seed : seeds) {
            SCOPED_TRACE(seed.string());
            std::ifstream in(seed, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        }
    }
}

}  // namespace
