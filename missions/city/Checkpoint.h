#pragma once
// One checkpoint volume of a chain: any volume entering it logs "Activate" and raises
// CheckpointActivated for whoever subscribed (the CheckpointController).
#include <functional>
#include <map>

#include "platform/core/Engine.h"

namespace ws {

class Checkpoint : public Component {
public:
    // A plain callback list that code subscribes to and unsubscribes from by id.
    class Callbacks {
    public:
        int Subscribe(std::function<void()> f) { list_[next_] = std::move(f); return next_++; }
        void Unsubscribe(int id) { list_.erase(id); }
        bool empty() const { return list_.empty(); }
        size_t size() const { return list_.size(); }
        void Invoke() const {
            auto copy = list_;  // a handler may unsubscribe itself
            for (auto& [id, f] : copy) f();
        }

    private:
        std::map<int, std::function<void()>> list_;
        int next_ = 1;
    };

    Callbacks CheckpointActivated;

    void OnTriggerEnter(ContactVolume& other) override;
};

}  // namespace ws
