// Reference counting. An object starts with one reference owned by whoever created it;
// `create` functions hand that reference to the autorelease pool, which the director
// drains after every frame, so an object nobody retained by then is freed.
//
//   auto* s = Sprite::create("a.png");   // count 1, owned by the pool
//   parent->addChild(s);                 // count 2; after the frame's drain, 1
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int _referenceCount = 1;
};

// The one pool of the process; objects it holds are released once per drain.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

// The second phase of two-phase create: the object autoreleased when its init succeeded,
// else freed and null.
//
//   auto* a = new MoveBy();
//   return created(a, a->initWithDuration(d, delta));
//   return initOrNull(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
template <typename T>
T* created(T* object, bool ok) {
    if (object && ok) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

template <typename T, typename Init>
T* initOrNull(T* object, Init&& init) {
    return created(object, object && init(object));
}

// Stores `value` in an owning slot: the new one retained before the old one is released,
// so assigning the same object is safe.
template <typename T>
void setRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

template <typename T>
T* safeRelease(T*& p) {
    if (p) p->release();
    p = nullptr;
    return nullptr;
}

} // namespace engine

// The engine's two-phase create for a class with an argument-less init().
#define ENGINE_CREATE_FUNC(T)                                                                                \
    static T* create() {                                                                                     \
        T* obj = new (std::nothrow) T();                                                                     \
        if (obj && obj->init()) {                                                                            \
            obj->autorelease();                                                                              \
            return obj;                                                                                      \
        }                                                                                                    \
        delete obj;                                                                                          \
        return nullptr;                                                                                      \
    }
