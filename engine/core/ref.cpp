/*
 * Frees counted objects at their last release, so they must come from new, and holds autoreleased
 * references until the pool drains.
 */
#include "engine/core/ref.h"

#include <algorithm>

namespace stage {

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease more; drain until empty.
    while (!objects_.empty()) {
        // A release may add to objects_ and reallocate it, so the loop walks a separate batch.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace stage
