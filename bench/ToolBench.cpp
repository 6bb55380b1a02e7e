// The cost of connection tools per 0.02 s frame: 30 wooden boxes on flat ground linked by 40
// ropes, springs, elastics, laths and steel bars (each redrawn or re-shaped every step or
// frame), beside the same boxes unlinked. Both are measured in one run, in blocks, and
// reported as a ratio.
//
//   build/bin/bench_ToolBench [frames per phase]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/HumanBenchWorld.h"
#include "platform/assets/Instantiator.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/ToolConnectJoint.h"
#include "world/BaseConnectionTool.h"
#include "world/WorldTypes.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

using HumanBench::kBlock;

using HumanBench::Micros;

constexpr int kBoxes = 30;
constexpr int kTools = 40;

struct Round {
    double linked, plain;
    int alive;
};

Round Measure(int frames) {
    HumanBench::World world;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kBoxes; ++i)
        boxes.push_back(Instantiator::Instantiate("Items/Wood", Vector3{-15 + 1.0f * i, 0.4f, 0}, 0));
    const ObjectID kinds[] = {ObjectID::Rope, ObjectID::Spring, ObjectID::SteelBar, ObjectID::WoodLath,
                              ObjectID::Elastic};
    std::vector<BaseConnectionTool*> tools;
    for (int t = 0; t < kTools; ++t) {
        // Neighbours first, then every other box.
        int a = t < kBoxes - 1 ? t : 2 * (t - (kBoxes - 1));
        int b = t < kBoxes - 1 ? a + 1 : a + 2;
        ObjectID kind = kinds[t % 5];
        const ToolConnectJoint::ToolJoint* tj = ToolConnectJoint::Find(kind);
        Joint2D* joint = ToolConnectJoint::Add(*tj, boxes[a], {0, 0.2f});
        joint->SetConnectedBody(boxes[b]->GetComponent<Rigidbody2D>());
        joint->SetConnectedAnchor({0, 0.2f});
        GameObject* tool =
            Instantiator::Instantiate(world.game->gameDataMgr->GetDataItem(kind).prefabPath, Vector3{0, 0, 0}, 0);
        auto* connect = tool->GetComponent<BaseConnectionTool>();
        connect->MakeConnection(joint, boxes[a]->transform(), boxes[b]->transform(), {0, 0.2f}, {0, 0.2f});
        ToolConnectJoint::FinishBreakLimits(*tj, joint);
        tools.push_back(connect);
    }
    world.Step(100);  // they settle
    Round r{};
    r.linked = world.MedianFrameMicros(frames);
    for (BaseConnectionTool* t : tools) r.alive += t->IsLinkAlive() ? 1 : 0;
    // The same boxes without their links: disabling a tool removes its joint.
    for (BaseConnectionTool* t : tools) world.engine->Destroy(t->gameObject());
    world.Step(kBlock);
    r.plain = world.MedianFrameMicros(frames);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterWorldTypes();
    const int frames = argc > 1 ? std::max(kBlock, std::atoi(argv[1])) : 1000;
    constexpr int kRounds = 5;
    std::vector<Round> rounds;
    for (int i = 0; i < kRounds; ++i) rounds.push_back(Measure(frames));
    std::sort(rounds.begin(), rounds.end(),
              [](const Round& a, const Round& b) { return a.linked / a.plain < b.linked / b.plain; });
    const Round& m = rounds[kRounds / 2];
    std::printf(
        "%d boxes, %d tools (%d still linked after settling), %d frames of 0.02 s per phase, median of %d "
        "rounds\n",
        kBoxes, kTools, m.alive, frames, kRounds);
    std::printf("frame linked %.1f us, unlinked %.1f us, ratio %.3f (rounds %.3f..%.3f)\n", m.linked, m.plain,
                m.linked / m.plain, rounds.front().linked / rounds.front().plain,
                rounds.back().linked / rounds.back().plain);
    return 0;
}
