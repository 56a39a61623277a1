// Small reference-counted values that travel as a node's user object: a level number on a
// level button, a chest id on a chest button, the "1" that marks an unlocked level button.
//
//   button->setUserObject(IntObject::create(level));
//   int level = IntObject::valueOf(button->getUserObject(), 0);
#pragma once

#include "platform/engine/base/Ref.h"

#include <string>

class IntObject : public engine::Ref {
public:
    static IntObject* create(int value);
    int getValue() const { return _value; }
    // The value of `object` when it is an IntObject, else `fallback`.
    static int valueOf(const engine::Ref* object, int fallback);

private:
    explicit IntObject(int value) : _value(value) {}
    int _value;
};

class TextObject : public engine::Ref {
public:
    static TextObject* create(const std::string& text);
    const std::string& getText() const { return _text; }

private:
    explicit TextObject(std::string text) : _text(std::move(text)) {}
    std::string _text;
};
