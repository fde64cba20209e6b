#pragma once
// Lifetime tokens and checked references. Scene nodes and components are Objects; a Ref to one reads
// as empty once it is freed, and dereferencing an empty Ref throws MissingReference, which the engine
// catches at the callback or routine boundary (one diagnostic, the game goes on).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ws {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<char> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

// Thrown when a handler needs a reference that the scene author left empty or that was destroyed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(std::string field)
        : std::runtime_error("missing reference " + field), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? static_cast<const Object*>(p)->LifeToken() : std::weak_ptr<char>{};
    }
    Ref& operator=(T* p) { Reset(p); return *this; }
    Ref& operator=(T& p) { Reset(&p); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(); return *this; }

    // The object, or nullptr when empty or freed. Never throws.
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // The object; throws MissingReference naming this field when empty.
    T& operator*() const { return Need(); }
    T* operator->() const { return &Need(); }
    T& Need() const {
        if (T* p = get()) return *p;
        throw MissingReference(std::string(field_.empty() ? "(unnamed)" : field_));
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // The field name reported when this reference is missing; set by the type registry.
    void SetFieldName(std::string_view name) { field_ = name; }
    std::string_view fieldName() const { return field_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
    std::string_view field_;
};

}  // namespace ws
