// kelvo::Toast: a short system toast, shown by the Java side's core bridge class.
//
//   kelvo::Toast::makeText("Saved");   // on the main thread
#pragma once

#include <string>

namespace kelvo {

class Toast {
public:
    // Does nothing without a JNI environment or without the Java class or method.
    static void makeText(const std::string& text);
};

} // namespace kelvo
