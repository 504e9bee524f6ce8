#pragma once
// TaskDescText: the texts of the task list's description pane. Parameters "&001".."&016" of a
// task text, the client markup ("$$", "$TASKCUE", "$FLICKER", "$END", "$myname?", "$CI<id>?")
// and the position tags "&<0014(map,x,y)&>" that become type-7 hyperlinks and the position
// block the radar draws a task's marks from.

#include <cstdint>
#include <functional>
#include <string>

#include "objects/playerdata/PlayerDataStruct.h"

#pragma pack(push, 1)
// The positions of one task for the radar.
struct STaskPositionBlock
{
    static constexpr int kMax = 64;
    int32_t nTaskID = -1;
    int32_t nCount = 0;
    float fX[kMax] = {};
    float fY[kMax] = {};
    int32_t nMapID[kMax] = {};
    int32_t nTitleID = -1;
};
#pragma pack(pop)
static_assert(sizeof(STaskPositionBlock) == 780);

// What the markup reads from the game: the player's name, the count of an item the player
// holds, the current scene, and a new type-7 link (map, x, y, title) with its formatted text.
struct STaskTextContext
{
    std::u16string playerName;
    std::function<int(uint32_t itemId)> itemCount;
    int32_t currentScene = 0;
    int32_t titleID = -1;
    // Makes the link and returns its text in the link code; empty when no link can be made.
    std::function<std::u16string(int32_t map, int32_t x, int32_t y, const std::u16string& text)> makeLink;
};

// Replaces "&" + k as three digits by parameter k (a text id when bit k-1 of kinds is set);
// false (and nothing replaced) for more than 16 parameters.
bool ReplaceTaskParams(std::u16string& text, const STaskUnit& task);
// Applies the markup and turns kind-14 position tags into links, adding each position to the
// block (at most 64; the rest stay text). Malformed tags stay as written.
std::u16string ExpandTaskMarkup(const std::u16string& text, const STaskTextContext& context, STaskPositionBlock& block);
// Parses a signed decimal into value; false when empty, not all digits or out of range.
bool ParseTaskTagNumber(const std::u16string& digits, int32_t& value);
// The kind-14 positions of a text for the radar ("&<0014" tags: map, x and y with "," or "，"
// between them and ")" or "）" after y; map -1 is the current scene); the block's count.
int ScanTaskPositions(const std::u16string& text, int32_t currentScene, STaskPositionBlock& block);
