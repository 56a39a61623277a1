// The records a crash and a transformation leave on the board's items. A sprite carrying a
// CrashRecord belongs to a piece that is crashing (nothing starts a second crash on it); a
// piece carrying a TransformRecord is turning into another type.
#pragma once

#include "platform/engine/base/Ref.h"

#include <string>

class CrashRecord : public engine::Ref {
public:
    static CrashRecord* create(const std::string& turnInto, int reason) {
        auto* r = new CrashRecord(turnInto, reason);
        r->autorelease();
        return r;
    }
    const std::string& getTurnInto() const { return _turnInto; }
    int getReason() const { return _reason; }

private:
    CrashRecord(std::string turnInto, int reason) : _turnInto(std::move(turnInto)), _reason(reason) {}
    std::string _turnInto;
    int _reason;
};

class TransformRecord : public engine::Ref {
public:
    static TransformRecord* create(const std::string& newType) {
        auto* r = new TransformRecord(newType);
        r->autorelease();
        return r;
    }
    const std::string& getNewType() const { return _newType; }

private:
    explicit TransformRecord(std::string newType) : _newType(std::move(newType)) {}
    std::string _newType;
};
