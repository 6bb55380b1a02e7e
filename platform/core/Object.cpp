/*
 * Gives each new object a life token and the next id, starting at 1.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<uint64_t> g_lastInstanceId{0};
}

Object::Object() : life_(std::make_shared<Object*>(this)), instanceId_(++g_lastInstanceId) {}

}  // namespace Platform
