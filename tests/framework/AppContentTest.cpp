#include <gtest/gtest.h>

#include "framework/AudioConfig.h"
#include "platform/assets/Template.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;

namespace {

class AppContentTest : public Testing::EngineFixture {};

// Every template the start-up reads is sound: known components, fields and value types.
TEST_F(AppContentTest, StartUpTemplatesHaveNoProblems) {
    std::vector<std::string> paths = {"Scenes/Loading", "Scenes/Home", "UI/PopupText", "UI/UIHome"};
    for (auto& [id, path] : AudioConfig::dictAudioPaths()) paths.push_back(path);
    for (auto& path : paths) {
        auto problems = Platform::Template::Validate(path);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0].ToString());
    }
}

}  // namespace
