#pragma once
// Private to platform/scene: the JSON documents the scene loader reads, and reading them strictly.
//
// A document read by the loader lives only while a scene is read; its many small allocations come
// from a bump arena (Arena) that is released in one go, instead of one free per value. Every document
// is created and destroyed inside one Arena scope (or entirely outside any).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ws::scene_detail {

class Arena {
public:
    Arena() { previous_ = current_; current_ = this; }
    ~Arena() {
        current_ = previous_;
        for (char* b : blocks_) ::operator delete(b);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    static Arena* current() { return current_; }
    void* Allocate(size_t bytes, size_t align) {
        size_t at = (used_ + align - 1) & ~(align - 1);
        if (blocks_.empty() || at + bytes > size_) {
            size_t want = std::max<size_t>(bytes + align, kBlock);
            blocks_.push_back(static_cast<char*>(::operator new(want)));
            size_ = want;
            at = 0;
        }
        used_ = at + bytes;
        return blocks_.back() + at;
    }

private:
    static constexpr size_t kBlock = 1 << 20;
    static inline thread_local Arena* current_ = nullptr;
    Arena* previous_ = nullptr;
    std::vector<char*> blocks_;
    size_t used_ = 0, size_ = 0;
};

// Allocates from the current arena when there is one (and then frees nothing one by one).
template <class T>
struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() = default;
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(size_t n) {
        if (Arena* a = Arena::current()) return static_cast<T*>(a->Allocate(n * sizeof(T), alignof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t) {
        if (!Arena::current()) ::operator delete(p);
    }
    template <class U>
    bool operator==(const ArenaAllocator<U>&) const { return true; }
};

using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                  ArenaAllocator>;

// Builds a document like json::parse, but refuses duplicate keys (which json::parse silently merges);
// false with `error` naming the place ("invalid JSON at line 3, column 5: ...", or the repeated key).
bool ParseStrict(std::string_view text, json& out, std::string& error);
// "an integer", "a list" ...: what a value is, for messages.
const char* JsonKind(const json& j);

}  // namespace ws::scene_detail
