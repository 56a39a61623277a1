// Text input. The system keyboard (IME) sends what is typed to the one delegate attached
// to it: a text field attaches when it takes focus (and the keyboard shows), detaches when
// it loses it (and the keyboard hides). On this desktop nothing types by itself: tests and
// the host type through `Keyboard`, which sends text the way a phone's keyboard does (a
// line feed, the enter key, arrives as an insert of its own).
//
//   field->attachWithIME();
//   Keyboard::type("abc\n");        // inserts "abc", then "\n"
//   Keyboard::deleteBackward();
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class IMEDelegate {
public:
    virtual ~IMEDelegate();
    // True when the delegate is attached afterwards.
    virtual bool attachWithIME();
    // True when the delegate is detached afterwards.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

protected:
    friend class IMEDispatcher;
    IMEDelegate() = default;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    virtual void insertText(const char* /*text*/, size_t /*len*/) {}
    virtual void deleteBackward() {}
    virtual const std::string& getContentText();
};

class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();

    void dispatchInsertText(const char* text, size_t len);
    void dispatchDeleteBackward();
    bool isAnyDelegateAttachedWithIME() const { return _attached != nullptr; }
    IMEDelegate* getAttachedDelegate() const { return _attached; }
    // Text of the attached delegate; "" without one.
    const std::string& getContentText();

    // The system keyboard's state, as text fields open and close it.
    void setKeyboardShown(bool shown) { _keyboardShown = shown; }
    bool isKeyboardShown() const { return _keyboardShown; }
    // How many times the keyboard was opened (for tests).
    int getKeyboardOpenCount() const { return _keyboardOpens; }
    void noteKeyboardOpened() {
        _keyboardShown = true;
        ++_keyboardOpens;
    }

private:
    friend class IMEDelegate;
    IMEDispatcher() = default;
    bool attachDelegateWithIME(IMEDelegate* delegate);
    bool detachDelegateWithIME(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);

    IMEDelegate* _attached = nullptr;
    bool _keyboardShown = false;
    int _keyboardOpens = 0;
};

// The keyboard that tests and the host type on.
class Keyboard {
public:
    // Sends `text` to the attached field: the parts between line feeds as inserts, each line
    // feed as an insert of "\n" (the enter key). False when no field is attached.
    static bool type(const std::string& text);
    static bool pressEnter() { return type("\n"); }
    static bool deleteBackward();
};

} // namespace engine
