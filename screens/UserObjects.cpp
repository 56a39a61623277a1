// The user-object values.
#include "screens/UserObjects.h"

// The factories return autoreleased objects, so whoever keeps one must retain it; valueOf answers
// the fallback for null as well as for another type.
IntObject* IntObject::create(int value) {
    auto* object = new IntObject(value);
    object->autorelease();
    return object;
}

int IntObject::valueOf(const engine::Ref* object, int fallback) {
    const auto* value = dynamic_cast<const IntObject*>(object);
    return value ? value->getValue() : fallback;
}

TextObject* TextObject::create(const std::string& text) {
    auto* object = new TextObject(text);
    object->autorelease();
    return object;
}
