#pragma once
#include <memory>

namespace cw {

/// Liveness token of an object or component. Copying a holder never copies its identity.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<void> weak() const { return token_; }
    /// Ends the identity early: every Ref to the holder reads empty from now on.
    void expire() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

/// Weak handle to a scene object or component. It reads as empty once the target is destroyed
/// (at the end of the frame in which destruction was asked) or its scene is unloaded.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace cw
