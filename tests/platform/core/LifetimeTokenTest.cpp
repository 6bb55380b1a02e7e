/*
 * Takes watchers from a token held by value in an owner, then resets, destroys, copies, moves or
 * assigns that owner and asks which watchers have expired. The owners sit in std::optional so that
 * each can be destroyed at a chosen point while its watchers live on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/core/LifetimeToken.h"

using Platform::LifetimeToken;

namespace {

struct Owner {
    LifetimeToken lifetime;
};

TEST(LifetimeTokenTest, WatchersExpireWithTheOwnerOrAReset) {
    LifetimeToken::Watcher none;
    EXPECT_TRUE(none.expired());

    std::optional<Owner> owner(std::in_place);
    LifetimeToken::Watcher early = owner->lifetime.watch();
    EXPECT_FALSE(early.expired());
    // A reset expires the watchers handed out so far, yet the same token can hand out live ones
    // afterwards.
    owner->lifetime.Reset();
    EXPECT_TRUE(early.expired());
    LifetimeToken::Watcher late = owner->lifetime.watch();
    EXPECT_FALSE(late.expired());
    LifetimeToken::Watcher copied = late;
    owner.reset();
    EXPECT_TRUE(late.expired());
    EXPECT_TRUE(copied.expired());
}

// Callbacks hold the address of the owner they came from, so copies and moves never share it.
TEST(LifetimeTokenTest, CopiedMovedAndAssignedOwnersKeepTheirOwnLifetimes) {
    std::optional<Owner> original(std::in_place);
    LifetimeToken::Watcher fromOriginal = original->lifetime.watch();

    std::optional<Owner> copy(*original);
    std::optional<Owner> moved(std::move(*original));
    Owner assigned;
    LifetimeToken::Watcher fromAssigned = assigned.lifetime.watch();
    // Assignment leaves the target's token alone, so a watcher taken before it stays live.
    assigned = *copy;
    EXPECT_FALSE(fromAssigned.expired());

    LifetimeToken::Watcher fromCopy = copy->lifetime.watch();
    LifetimeToken::Watcher fromMoved = moved->lifetime.watch();
    copy.reset();
    moved.reset();
    EXPECT_TRUE(fromCopy.expired());
    EXPECT_TRUE(fromMoved.expired());
    EXPECT_FALSE(fromOriginal.expired());
    original.reset();
    EXPECT_TRUE(fromOriginal.expired());
}

}  // namespace
