// Reference counting with an autorelease pool that the stage drains after every step.
#pragma once

#include <vector>

namespace stage {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    // Hands the caller's reference to the pool: it is released when the pool drains.
    Ref* autorelease();
    int refCount() const { return refs_; }

    static long liveCount() { return live_; }

protected:
    Ref() { ++live_; }
    virtual ~Ref() { --live_; }

private:
    int refs_ = 1;
    static inline long live_ = 0;
};

class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

// Holds one reference for its lifetime; for engine-internal owners of nodes.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    ~RefPtr() { reset(); }
    void reset(T* object = nullptr) {
        if (object) object->retain();
        if (object_) object_->release();
        object_ = object;
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace stage
