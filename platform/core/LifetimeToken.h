#pragma once
#include <memory>

namespace Platform {

/// Tells a callback whether its owner is still there. The owner keeps a LifetimeToken as a member;
/// a callback captures watch() and does nothing once its watcher reads expired (the owner was
/// destroyed, or reset its token). A copied or moved owner is another owner: it gets a token of its
/// own, and watchers taken from the original stay with the original (their callbacks hold its
/// address). watch() and Reset() belong to the owner's thread; a watcher may be read anywhere.
class LifetimeToken {
public:
    class Watcher {
    public:
        /// Expired from the start.
        Watcher() = default;
        bool expired() const { return life_.expired(); }

    private:
        friend class LifetimeToken;
        explicit Watcher(std::weak_ptr<char> life) : life_(std::move(life)) {}
        std::weak_ptr<char> life_;
    };

    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }

    Watcher watch() const { return Watcher(life_); }
    /// Expires every watcher handed out so far; later ones follow the token again.
    void Reset() { life_ = std::make_shared<char>(); }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace Platform
