#include <gtest/gtest.h>

#include <algorithm>

#include "framework/AudioConfig.h"
#include "platform/assets/Resources.h"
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

namespace {

// Every shipped JSON resource that is a template (not a clip, a settings file or a shape
// sprite) names only known components and fields, and its children and bases exist.
TEST_F(AppContentTest, EveryShippedTemplateHasNoProblems) {
    const std::vector<std::string> notTemplates = {"Animations/", "Config/"};
    // Placed by the executable's own demonstration behaviours, which tests do not link.
    const std::vector<std::string> appOnly = {"Demo/DemoScene"};
    int checked = 0;
    for (const auto& path : Platform::Resources::List("", {".json"})) {
        bool skip = std::any_of(notTemplates.begin(), notTemplates.end(),
                                [&](const std::string& p) { return path.rfind(p, 0) == 0; }) ||
                    std::find(appOnly.begin(), appOnly.end(), path) != appOnly.end();
        std::string text;
        auto file = Platform::Resources::FindFile(path, {".json"});
        ASSERT_TRUE(Platform::Resources::ReadFile(file, text)) << path;
        auto doc = nlohmann::json::parse(text, nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << path << ": not JSON";
        // Shape sprites (and sprites drawn from one) describe pixels, not objects.
        if (skip || doc.contains("shape") || doc.contains("from")) continue;
        auto problems = Platform::Template::Validate(path);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0].ToString());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
