// The resource preloader: before the first screen is used, the board's sprite sheets, the
// effect sounds, the crash and mascot skeletons and the editor's cut-out animations go into
// the engine's caches, one resource a frame, while the loading screen is up.
//
//   gg_list_res();                   // at start-up, once
//   int percent = gg_load_res();     // the loading screen, every frame, until 100
#pragma once

#include <string>
#include <vector>

struct PRELOAD_RES {
    enum Kind {
        EFFECT = 0,      // the audio engine preloads an effect
        SPRITE_SHEET = 1,
        SKELETON = 2,    // path + ".json" and + ".atlas"
        ARMATURE = 3,
        TEXTURE_ASYNC = 4,
    };
    PRELOAD_RES(int kind, const char* path) : kind(kind), path(path ? path : "") {}
    int kind;
    std::string path;
};

// Builds the list the first time; later calls do nothing.
void gg_list_res();
// Loads the next entry (the first call starts every asynchronous texture at the head of the
// list) and answers the progress, 0 to 100; it never decreases.
int gg_load_res();
// The list as built (tests).
const std::vector<PRELOAD_RES>& gg_res_list();
