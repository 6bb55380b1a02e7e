#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace Platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Last child first, like every other mass destruction.
    while (!roots_.empty()) roots_.pop_back();
}

}  // namespace Platform
