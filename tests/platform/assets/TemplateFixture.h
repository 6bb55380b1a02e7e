/*
 * Gives the asset tests a stepped engine whose templates come from a temporary folder, and two
 * components to put in them. One component holds values to be read and copied, the other reports
 * its callbacks through g_trace into the fixture's own vector. A derived fixture calls this SetUp
 * before it writes files, and the pointer is valid only until TearDown begins.
 */
#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AnimationCurve.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "tests/support/EngineFixture.h"

namespace AssetsTest {

enum class Mood { Calm, Angry };
RAGDOLL_ENUM_NAMES(Mood, {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}})
enum class Size { Small, Large };  // no name table: numbers only

struct Limits {
    float lower = 0, upper = 0;
};
// The variant with defaults keeps 0 for a member that the JSON leaves out, instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Limits, lower, upper)

/// Carries one field of every value type templates support.
struct TestPaint : Platform::Behaviour {
    static void DescribeType(Platform::ComponentTypeBuilder<TestPaint>& t);
    Platform::Color color{1, 1, 1, 1};
    int order = 0;
    bool flip = false;
    float weight = 1;
    std::string label;
    Mood mood = Mood::Calm;
    Size size = Size::Small;
    Platform::Vector2 offset;
    Platform::Vector3 pivot;
    Platform::Rect area;
    std::vector<Platform::Vector2> points;
    std::vector<Platform::Color> palette;
    Limits limits;
    Platform::AnimationCurve sag;
};

/// Records its lifecycle in a shared trace, and what of its tree existed at Awake.
struct TestProbe : Platform::Behaviour {
    static void DescribeType(Platform::ComponentTypeBuilder<TestProbe>& t);
    std::string id;
    // Stays -1 until Awake has run, so tests can tell a probe that has not woken from one that saw
    // an empty tree.
    int treeSizeAtAwake = -1;
    bool leafFieldAtAwake = false;
    int sceneRootsAtAwake = -1;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Probes are created by the engine and cannot be handed the fixture, so they reach its trace
// through this pointer. It is null outside a running test.
extern std::vector<std::string>* g_trace;

/// Registers the two components above (again: nothing).
void RegisterTestComponents();

/// A stepped engine with a temporary Resources folder for template files.
class TemplateFixture : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTestComponents();
        // Saved before SetRoot replaces it, so TearDown can give later tests the root they expect.
        oldRoot_ = Platform::Resources::Root();
        // The process id and test name keep test processes that run side by side out of each
        // other's files. Leftovers under the same name are removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("ragdoll_templates_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Platform::Resources::SetRoot(dir_);
        g_trace = &trace;
    }
    void TearDown() override {
        // Detached before the engine goes down, so that callbacks during the teardown do not add
        // to the trace. The folder is deleted only after the root no longer points to it.
        g_trace = nullptr;
        EngineFixture::TearDown();
        Platform::Resources::SetRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
    }
    /// Writes content/Resources-relative path + ".json".
    void Write(const std::string& path, const std::string& text) {
        // The path may hold folders, such as "Humans/Human", so they are created first. The stream
        // is a temporary that closes at the end of its statement, so the file is complete when
        // Write returns.
        auto file = dir_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::string> trace;

private:
    std::filesystem::path oldRoot_, dir_;
};

}  // namespace AssetsTest
