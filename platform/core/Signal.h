#pragma once
// A list of handlers raised by code (a checkpoint reached, an ad closed, a reward granted). Every such
// event of the game is one of these, so the rule for who may still be called lives here once: a handler
// subscribed for an object (a component, a node) is called only while that object lives and is dropped
// after it is gone, so a subscriber that is destroyed without unsubscribing is never called back.
//
//   int id = checkpoint.CheckpointActivated.Subscribe(*this, [this] { Next(); });
//   checkpoint.CheckpointActivated.Remove(id);   // optional: the subscription ends with `this` anyway
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace ws {

template <class... A>
class Signal {
public:
    using Handler = std::function<void(A...)>;

    // A handler that belongs to no object (it must outlive the signal or be removed).
    int Add(Handler f) { return Insert(std::move(f), {}, false); }
    // A handler that lives as long as `owner`.
    int Subscribe(const Object& owner, Handler f) { return Insert(std::move(f), owner.LifeToken(), true); }
    void Remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { handlers_.clear(); }
    // Handlers that can still be called.
    size_t size() const {
        return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.Live(); }));
    }
    bool empty() const { return size() == 0; }

    // Calls the live handlers in the order they came; a handler may add or remove handlers (the ones
    // present when the raise began are called, unless their owner went meanwhile).
    void Raise(const A&... a) const {
        RaiseWith([&](const Handler& f) { f(a...); });
    }
    // As Raise, with `call(handler)` doing the call (to guard it, say).
    template <class Call>
    void RaiseWith(Call call) const {
        auto copy = handlers_;
        for (auto& e : copy)
            if (e.Live()) call(e.f);
    }

private:
    struct Entry {
        int id;
        Handler f;
        std::weak_ptr<char> owner;
        bool owned;
        bool Live() const { return !owned || !owner.expired(); }
    };
    int Insert(Handler f, std::weak_ptr<char> owner, bool owned) {
        std::erase_if(handlers_, [](const Entry& e) { return !e.Live(); });
        handlers_.push_back({++next_, std::move(f), std::move(owner), owned});
        return next_;
    }
    std::vector<Entry> handlers_;
    int next_ = 0;
};

}  // namespace ws
