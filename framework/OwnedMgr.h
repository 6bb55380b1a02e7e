#pragma once
#include <memory>
#include <utility>

namespace VexaFramework {

/// Deletes a manager through the function its creator gave, so that a class that only declares
/// the manager's type (the game manager, for the managers of later folders) can own it.
template <class T>
struct OwnedMgrDelete {
    void (*destroy)(T*) = nullptr;
    void operator()(T* p) const { destroy(p); }
};

template <class T>
using OwnedMgr = std::unique_ptr<T, OwnedMgrDelete<T>>;

/// Creates a manager where its class is known, for an owner where it may not be.
template <class T, class... Args>
OwnedMgr<T> MakeOwnedMgr(Args&&... args) {
    return OwnedMgr<T>(new T(std::forward<Args>(args)...), OwnedMgrDelete<T>{[](T* p) { delete p; }});
}

}  // namespace VexaFramework
