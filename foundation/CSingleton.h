// CSingleton<T>: the generic process-wide accessor; the instance is a function-local
// static, created on first use with thread-safe initialisation.
#pragma once

template <typename T>
class CSingleton {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }
};
