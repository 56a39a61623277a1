/*
 * Routes keyboard input to a single attached delegate and manages the handover from one delegate
 * to the next. Delegates call the shared dispatcher to attach or detach; it asks for their
 * consent, changes its pointer, then notifies them. Keyboard feeds text in at the other end,
 * through the dispatcher's dispatch methods.
 */
#include "platform/engine/ui/IMEDispatcher.h"

namespace engine {
namespace {
const std::string kEmpty;
} // namespace

IMEDelegate::~IMEDelegate() {
    // Clears the dispatcher's pointer, which would otherwise dangle after the delegate is gone.
    IMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool IMEDelegate::attachWithIME() {
    return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME() {
    return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

bool IMEDelegate::isAttachedWithIME() const {
    return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this;
}

const std::string& IMEDelegate::getContentText() {
    return kEmpty;
}

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
    static IMEDispatcher instance;
    return &instance;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate) return false;
    if (_attached == delegate) return true;
    if (_attached) {
        // The attached field must let go first.
        if (!_attached->canDetachWithIME()) return false;
        IMEDelegate* old = _attached;
        // Cleared before the callback, so the old delegate already sees itself as detached inside
        // didDetachWithIME.
        _attached = nullptr;
        old->didDetachWithIME();
    }
    // A refusal here leaves nobody attached when an old delegate has just let go.
    if (!delegate->canAttachWithIME()) return false;
    _attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate || _attached != delegate) return true;
    if (!delegate->canDetachWithIME()) return false;
    _attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

// Asks and notifies nobody: it runs from the base destructor, when the derived overrides no longer
// exist.
void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    if (_attached == delegate) {
        _attached = nullptr;
        _keyboardShown = false;
    }
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len) {
    if (_attached && text && len > 0) _attached->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (_attached) _attached->deleteBackward();
}

const std::string& IMEDispatcher::getContentText() {
    return _attached ? _attached->getContentText() : kEmpty;
}

bool Keyboard::type(const std::string& text) {
    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
    if (!ime->isAnyDelegateAttachedWithIME()) return false;
    size_t start = 0;
    // For "ab\ncd" the first pass finds the line feed at 2, sends "ab" and "\n" and moves start to
    // 3; the second sends "cd" and sets start to 6, past the end, which stops the loop.
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        if (lf > start) ime->dispatchInsertText(text.data() + start, lf - start);
        if (lf < text.size()) ime->dispatchInsertText("\n", 1);
        start = lf + 1;
        // Enter may have detached the field: the rest goes nowhere.
        if (!ime->isAnyDelegateAttachedWithIME()) break;
    }
    return true;
}

bool Keyboard::deleteBackward() {
    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
    if (!ime->isAnyDelegateAttachedWithIME()) return false;
    ime->dispatchDeleteBackward();
    return true;
}

} // namespace engine
