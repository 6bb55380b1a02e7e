#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace Platform {

/// One frame system of type T per engine, made and registered on first use with the current
/// engine and removed and freed when that engine shuts down. The engine has no shutdown hook, so
/// a never-due delayed action carries a token: the engine drops its delayed actions when it shuts
/// down, and the token's destructor tears the system down while the engine is still whole.
template <class T>
class EngineLocal {
public:
    ~EngineLocal() { *alive_ = false; }

    /// The current engine's system; made on first use. Null when no engine exists.
    T* Get() {
        if (!Engine::Exists()) return nullptr;
        Engine& e = Engine::Get();
        if (T* t = Find()) return t;
        auto system = std::make_unique<T>();
        T* raw = system.get();
        entries_.push_back({&e, std::move(system)});
        e.AddSystem(raw);
        auto token = std::make_shared<Token>(this, &e, alive_);
        e.PostDelayed(std::numeric_limits<double>::infinity(), [token] {});
        return raw;
    }

    /// The current engine's system if it was made, else null.
    T* Find() const {
        if (!Engine::Exists()) return nullptr;
        Engine* e = &Engine::Get();
        for (auto& entry : entries_)
            if (entry.engine == e) return entry.system.get();
        return nullptr;
    }

private:
    struct Entry {
        Engine* engine;
        std::unique_ptr<T> system;
    };
    struct Token {
        EngineLocal* owner;
        Engine* engine;
        std::shared_ptr<bool> alive;
        Token(EngineLocal* o, Engine* e, std::shared_ptr<bool> a) : owner(o), engine(e), alive(std::move(a)) {}
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        ~Token() {
            if (*alive) owner->Drop(engine);
        }
    };

    void Drop(Engine* e) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].engine != e) continue;
            std::unique_ptr<T> gone = std::move(entries_[i].system);
            entries_.erase(entries_.begin() + static_cast<long>(i));
            e->RemoveSystem(gone.get());
            return;  // freed here, after it left both lists
        }
    }

    std::vector<Entry> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Platform
