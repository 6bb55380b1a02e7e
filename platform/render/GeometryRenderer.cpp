#include "platform/render/GeometryRenderer.h"

#include <algorithm>

#include "platform/render/SortingLayer.h"

namespace Platform {

namespace {
std::vector<GeometryRenderer*>& Live() {
    static std::vector<GeometryRenderer*> v;
    return v;
}
}  // namespace

uint64_t GeometryRenderer::NextSerial() { return SortingLayer::NextSerial(); }

int GeometryRenderer::sortingLayerValue() const { return SortingLayer::Value(sortingLayerName); }

const std::vector<GeometryRenderer*>& GeometryRenderer::All() { return Live(); }

void GeometryRenderer::OnEnable() { Live().push_back(this); }

void GeometryRenderer::OnDisable() { std::erase(Live(), this); }

}  // namespace Platform
