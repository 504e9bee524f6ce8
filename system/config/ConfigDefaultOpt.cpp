#include "system/config/ConfigDefaultOpt.h"

#include <algorithm>
#include <iterator>

namespace
{
// A shortcut of the interface library: its name, its slots and their default codes.
struct SShortcut
{
    const char* name;
    int slots;
    int32_t first;
    int32_t second;
};

// In id order; the first fifteen take "_1"/"_2", the later two-slot names "1"/"2".
constexpr SShortcut kShortcuts[] = {
    {"MOVE_UP", 2, 87, 0},
    {"MOVE_DOWN", 2, 83, 0},
    {"MOVE_LEFT", 2, 65, 0},
    {"MOVE_RIGHT", 2, 68, 0},
    {"QUICK1", 2, 49, 112},
    {"QUICK2", 2, 50, 113},
    {"QUICK3", 2, 51, 114},
    {"QUICK4", 2, 52, 115},
    {"QUICK5", 2, 53, 116},
    {"QUICK6", 2, 54, 117},
    {"QUICK7", 2, 55, 118},
    {"QUICK8", 2, 56, 119},
    {"QUICK9", 2, 57, 120},
    {"QUICK10", 2, 48, 121},
    {"RIGHT_SKILL", 2, 0, 0},
    {"HELP", 2, 72, 2072},
    {"OPEN_QUICK", 2, 192, 2192},
    {"QUICK_BAR1", 2, 1049, 0},
    {"QUICK_BAR2", 2, 1050, 0},
    {"QUICK_BAR3", 2, 1051, 0},
    {"MAKE_FRIEND", 2, 70, 2070},
    {"MAKE_FRIEND_MENU", 2, 79, 2079},
    {"GAMESHOP_MENU", 2, 0, 0},
    {"REFUSE_MAKE_FRIEND", 2, 4070, 0},
    {"MAKE_TEAM", 2, 2084, 0},
    {"TEAM_MENU", 2, 84, 0},
    {"REFUSE_MAKE_TEAM", 2, 4084, 0},
    {"TRADE", 2, 85, 0},
    {"REFUSE_TRADE", 2, 4085, 0},
    {"INTERCHANGE", 2, 2073, 0},
    {"OPEN_QUERY_LIST", 2, 78, 2078},
    {"RECEIVE_ALL_QUERY", 2, 0, 0},
    {"LOOK_OTHER_PLAYER", 2, 90, 2090},
    {"ATTRIBUTE", 2, 67, 2067},
    {"EQUIP", 2, 69, 2069},
    {"ITEM", 2, 66, 2066},
    {"SKILL", 2, 75, 2075},
    {"MISSION", 2, 76, 2076},
    {"COUNTRY", 2, 89, 2089},
    {"SYSTEM", 2, 27, 0},
    {"RADAR_NAME_POS", 2, 77, 2077},
    {"RADAR_RATE", 2, 191, 0},
    {"WALK_RUN", 2, 82, 2082},
    {"PEACE_KILL", 2, 0, 0},
    {"STAND_SIT", 2, 88, 2088},
    {"SHOW_SWITCH", 2, 4013, 0},
    {"OPEN_CHAT", 2, 13, 0},
    {"CHAT_RIVET_SWITCH", 2, 1013, 0},
    {"CLEAR_CHAT", 2, 1046, 0},
    {"CHANGE_TAB", 2, 9, 0},
    {"CHANGE_LAST_TAB", 2, 0, 0},
    {"EXTEND_VIDICON", 2, 33, 0},
    {"CUT_VIDICON", 2, 34, 0},
    {"CHANGE_EQUIP", 2, 81, 2081},
    {"VIDICON_TURN_LEFT", 2, 37, 0},
    {"VIDICON_TURN_RIGHT", 2, 39, 0},
    {"VIDICON_TURN_UP", 2, 38, 0},
    {"VIDICON_TURN_DOWN", 2, 40, 0},
    {"EYE_TYPE_FREE", 2, 0, 2097},
    {"EYE_TYPE_CUSTOM_FIX", 2, 98, 2098},
    {"EYE_TYPE_FOLLOW", 2, 99, 2099},
    {"EYE_FIND_NORTH", 2, 0, 2096},
    {"EYE_CATCH_CUSTOM", 2, 110, 0},
    {"CLEAR_SCREEN", 2, 4192, 0},
    {"CHANGE_VIDICON_POS", 2, 107, 2107},
    {"HERO_REST", 2, 0, 0},
    {"HERO_ATTACK", 2, 0, 0},
    {"SUMMONER_REST", 2, 0, 0},
    {"SUMMONER_ATTACK", 2, 0, 0},
    {"CORPS", 2, 80, 2080},
    {"QUICKBAR_EX", 2, 0, 0},
    {"MSGBALL", 2, 71, 2071},
    {"AUTO_PICKUP_ITEM", 2, 32, 2032},
    {"SWITCH_HOUSECARL_CMD", 2, 0, 1192},
    {"SWITCH_HOUSECARL_MENU", 2, 86, 2086},
    {"SWITCH_HCEDUCATE_MENU", 2, 74, 2074},
    {"SWITCH_REFINE_DECOMPOSE", 2, 186, 2186},
    {"SWITCH_REFINE_FUWEN", 2, 222, 2222},
    {"SWITCH_REFINE_SAOMA", 2, 0, 0},
    {"SHORTCUT_RELIVE1", 1, 0, 0},
    {"SHORTCUT_RELIVE2", 1, 0, 0},
    {"SHORTCUT_RELIVE3", 1, 0, 0},
    {"SHORTCUT_RELIVE4", 1, 0, 0},
    {"SHORTCUT_RELIVE5", 1, 0, 0},
    {"SHORTCUT_RELIVE6", 1, 0, 0},
    {"SHORTCUT_RELIVE7", 1, 0, 0},
    {"SHORTCUT_RELIVE8", 1, 0, 0},
    {"SHORTCUT_RELIVE9", 1, 123, 0},
    {"SHORTCUT_RELIVE10", 1, 2123, 0},
    {"SWITCH_REFINE_BINGHUN", 2, 100, 101},
    {"SWITCH_REFINE_SOLD_INHERIT", 2, 102, 103},
    {"SWITCH_REFINE_XING_PAN_A", 2, 104, 0},
    {"SWITCH_REFINE_TONGBAO", 2, 0, 0},
    {"SWITCH_REFINE_AUTOFIGHT", 2, 0, 0},
    {"SHORTCUT_UPDATEJIANGHUNSTATE", 2, 121, 2121},
};

constexpr int SlotCount()
{
    int slots = 0;
    for (const SShortcut& s : kShortcuts) slots += s.slots;
    return slots;
}
static_assert(SlotCount() == kHotKeyCount, "every hot-key id has one slot");

// Shortcuts before this one take "_1" and "_2".
constexpr int kFirstPlainSuffix = 15;
// Ids the file never fills (REFUSE_TRADE).
constexpr int kUnreadHotKeyId = 56;
// GAMESHOP_MENU is read after REFUSE_MAKE_FRIEND.
constexpr int kGameShopId = 44;
constexpr int kRefuseMakeFriendId = 46;

std::vector<SDefaultHotKeyKey> BuildHotKeyKeys()
{
    std::vector<SDefaultHotKeyKey> keys;
    int id = 0;
    for (int index = 0; index < static_cast<int>(std::size(kShortcuts)); ++index)
    {
        const SShortcut& s = kShortcuts[index];
        if (id != kUnreadHotKeyId)
        {
            if (s.slots == 1)
                keys.push_back({id, s.name});
            else
            {
                const char* suffix1 = index < kFirstPlainSuffix ? "_1" : "1";
                const char* suffix2 = index < kFirstPlainSuffix ? "_2" : "2";
                keys.push_back({id, std::string(s.name) + suffix1});
                keys.push_back({id + 1, std::string(s.name) + suffix2});
            }
        }
        id += s.slots;
    }
    // Move the GAMESHOP_MENU pair behind the REFUSE_MAKE_FRIEND pair.
    auto at = [&keys](int wanted)
    { return std::find_if(keys.begin(), keys.end(), [wanted](const SDefaultHotKeyKey& k) { return k.id == wanted; }); };
    std::rotate(at(kGameShopId), at(kRefuseMakeFriendId), at(kRefuseMakeFriendId) + 2);
    return keys;
}
}  // namespace

SConfigDefaultOpt::SConfigDefaultOpt()
{
    int id = 0;
    for (const SShortcut& s : kShortcuts)
    {
        m_HotKeys[id] = s.first;
        if (s.slots == 2) m_HotKeys[id + 1] = s.second;
        id += s.slots;
    }
}

const std::vector<SDefaultHotKeyKey>& DefaultHotKeyKeys()
{
    static const std::vector<SDefaultHotKeyKey> keys = BuildHotKeyKeys();
    return keys;
}
