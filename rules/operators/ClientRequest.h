#pragma once
// One client request as the dispatcher reads it: the header words and the body, with reads
// that refuse to pass the body's end.

#include <cstdint>
#include <cstring>

#include "win32/types.h"

class CKVOperatorMng;
class CKVPlayer;

struct SClientRequest
{
    WORD wID = 0;
    WORD wP1 = 0;
    WORD wP2 = 0;
    WORD wP3 = 0;
    const uint8_t* pData = nullptr;
    int nSize = 0;  // body bytes

    // True when the body holds `bytes` bytes from `offset` on.
    bool Has(int offset, int bytes) const { return offset >= 0 && bytes >= 0 && offset <= nSize - bytes; }
    // The little-endian 32-bit value at `offset`; false (value untouched) past the body.
    bool U32(int offset, uint32_t& value) const
    {
        if (!Has(offset, 4)) return false;
        value = static_cast<uint32_t>(pData[offset]) | static_cast<uint32_t>(pData[offset + 1]) << 8 |
                static_cast<uint32_t>(pData[offset + 2]) << 16 | static_cast<uint32_t>(pData[offset + 3]) << 24;
        return true;
    }
    bool I32(int offset, int32_t& value) const
    {
        uint32_t raw = 0;
        if (!U32(offset, raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }
    // `count` little-endian 32-bit values from `offset`; false when the body is shorter.
    bool I32s(int offset, int32_t* values, int count) const
    {
        if (count < 0 || count > (nSize - offset) / 4 || !Has(offset, 0)) return false;
        for (int i = 0; i < count; ++i) I32(offset + 4 * i, values[i]);
        return true;
    }
};

// The requests that the dispatcher handles itself; each returns the dispatcher's result.
namespace client_request
{
int ItemMoves(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int DropItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int SplitItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int UniteItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int BesetItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int ItemInfo(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int PanelList(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int UpdateShortcuts(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int ShortcutList(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int AttributePoints(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int LeaveGameNotice(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int ResurrectRequest(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int ResurrectByItems(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int SoulQuizQuestion(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int MissionList(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int AbandonMission(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// 4223, 4255 and the chat-room requests 4512-4538.
int Chat(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int Compound(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Promotion, decomposition, combination, consolidation, sockets, books and runes (4567-4581).
int Forge(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Team and paired-action requests (4221, 4222, 4234, 4237-4239, 4361, 4371, 4377, 4397, 4517,
// 4537).
int Team(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Taking (4381) and deleting (4382) a reward mission.
int RewardMission(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Ranking missions: taking (4365), deleting (4362), a prize (4363) and the results (4386).
int SortMission(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Friends (4251, 4256, 4396, 4398) and other players' state (4395).
int Friend(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Forging, star souls, store boxes, gifts, gold and the game shop.
int ForgeAndShopRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
int StoreBoxRequest(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// The competition requests (4541-4543) and the honour table (4573).
int Competition(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Panels, depot, stall, repair, NPC trade, callboard, room entry, weapon sets, point release,
// PK switch, talismans, hirelings, wear protection and activity awards.
int MiscRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Skill study (4219) and the state refresh (4380).
int SkillRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// The soul quiz answer (4354) and the point release by a soul item (4373).
int SoulItemRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// Another player's worn item (4375) and titles (4383, 4384).
int TitleRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
// The game texts of up to 20 IDs (4540).
int GameTexts(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req);
}  // namespace client_request
