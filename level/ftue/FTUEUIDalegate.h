// FTUEUIDalegate: what the tutorial engine asks of the one that draws its steps (FTUIManager):
// lay a step's overlay over the running screen, and take it down again.
#pragma once

struct FTUEData;

class FTUEUIDalegate {
public:
    virtual ~FTUEUIDalegate() = default;
    // The step is now being shown.
    virtual bool showFTUEUI(FTUEData* step) = 0;
    // The step finished (or null: take down any overlay that is up).
    virtual bool finishFTUEUI(FTUEData* step) = 0;
};
