// The game's shared vocabulary: the element-name tables whose positions (from 1) give the
// numbers in tile type names ("fruit_02_01", "obstacle_12_01", ...), the single name and
// type constants, the crash-effect names by colour, the stored-setting key formats that
// several screens share, and the design resolution. All read-only except allRewardTypes.
//
// Position p of a table is element p - 1 of its vector; an empty text marks a number that
// has no name and never matches (see positionOfName).
#pragma once

#include "platform/engine/base/Types.h"

#include <string>
#include <vector>

using NameTable = std::vector<std::string>;

inline const NameTable fruitColorNames = {"sausage", "cheese", "baozi", "dumplings", "shrimp", "cherrypie"};
inline const NameTable fruitColorTitles = {"Sausage", "Cheese", "Baozi", "Dumplings", "Shrimp", "Cherrypie"};
// Position p names fruit variant p + 1.
inline const NameTable fruitSpecialNames = {"hLine", "vLine", "cross", "Hammer", "Vortex"};
inline const NameTable obstacleNames = {"",
                                        "chiliOil",
                                        "mustardSauce",
                                        "",
                                        "pizza",
                                        "jelly",
                                        "diamond",
                                        "catCoin",
                                        "",
                                        "",
                                        "lunchBox",
                                        "ceramicPot",
                                        "egg",
                                        "cheeseCake",
                                        "chopBox",
                                        "trashReceptacle",
                                        "sauce",
                                        "snakeHead",
                                        "snakeBody",
                                        "ophiurid",
                                        "mouse",
                                        "",
                                        "",
                                        "pig",
                                        "",
                                        "",
                                        "beef",
                                        "kelp",
                                        "vegetable",
                                        "Coconut",
                                        "gooseLiver",
                                        "flour",
                                        "Onigiri",
                                        "onion",
                                        "Mushroom",
                                        "curry",
                                        "milk",
                                        "tortilla"};
inline const NameTable surfaceNames = {"tile", "Hole"};
inline const NameTable surfaceCollectNames = {"cookie"};
inline const NameTable topNames = {"greasyDirt", "cirrus", "ice"};
inline const NameTable hideNames = {"steak", "pulque", "iceWine", "seaFood"};
inline const NameTable bossPigNames = {"bossPig"};

inline const std::string specialEffectName = "specialEffect";
inline const std::string specialEffectType = "fruit_10_01";
inline const std::string potionType = "obstacle_12_00";
inline const std::string bossPigType = "obstacle_38_01";
inline const std::string colorBottleName = "ColorBottle";
inline const std::string potionImage = "images/specialPostions.png";

inline const NameTable plainFruitTypes = {"fruit_01_01", "fruit_02_01", "fruit_03_01",
                                          "fruit_04_01", "fruit_05_01", "fruit_06_01"};

// Crash-effect name of fruit colour c at index c - 1.
inline const NameTable color_effec_elem = {"xiaochu_2", "xiaochu_5", "xiaochu_3",
                                           "xiaochu_1", "xiaochu_6", "xiaochu_4"};

// Stored-setting keys and formats shared by the tasks, the profile and the screens.
inline const char* const CUSTOM_EVENT_KEY = "CUSTOM_EVENT_KEY";
inline const char* const TASK_COMPLETE_KEY = "TASK_COMPLETE_KEY_%d";     // task id
inline const char* const TASK_GET_REWARD_KEY = "TASK_GET_REWARD_KEY_%d"; // task id
inline const char* const TASK_GET_STAR_COUNT = "TASK_GET_STAR_COUNT";
inline const char* const TASK_CONSUMPTION_DAILY = "TASK_CONSUMPTION_%d_DAILY";
inline const char* const TASK_CONSUMPTION = "TASK_CONSUMPTION_%d";
inline const char* const TASK_COLLECT_DAILY = "TASK_COLLECT_%s_DAILY";
inline const char* const TASK_COLLECT = "TASK_COLLECT_%s";
inline const char* const TASK_DAILY_TASK_STRING = "TASK_DAILY_TASK_STRING";
inline const char* const TOOL_STORE_NUM_KEY = "TOOL_STORE_NUM_KEY_%d"; // tool or item id
inline const char* const LOGIN_COUNT_KEY = "LOGIN_COUNT_KEY";

inline const engine::Size designResolutionSize{640.0f, 1136.0f};

// Item ids (E_ITEM_ID) the lottery's reward-type picker fills and reads; empty at start.
inline std::vector<int> allRewardTypes;

// The text at position p (from 1), or "" outside the table.
std::string nameAtPosition(const NameTable& table, int position);
// The first position (from 1) whose text equals `name`, or 0; empty texts never match.
int positionOfName(const NameTable& table, const std::string& name);
