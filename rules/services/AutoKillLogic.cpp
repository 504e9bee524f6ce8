#include "rules/services/AutoKillLogic.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "quillet/Quillet.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/rooms/KVRoom.h"
#include "win32/clock.h"

CAutoKillLogicMng* g_pAutoKillLogicMng = nullptr;
SAutoKillHooks CAutoKillLogicMng::m_Hooks;

namespace
{
// The library's manager.
CAutoKillLogicMng g_AutoKillLogicMng;

constexpr char kDashes77[] = "-----------------------------------------------------------------------------";
static_assert(sizeof(kDashes77) == 78);
constexpr char kSeparator[] = "---------------";

CKVPlayer* FindPlayer(int globalID)
{
    const SAutoKillHooks& hooks = CAutoKillLogicMng::GetHooks();
    return hooks.pfnGetPlayerByGlobalID ? hooks.pfnGetPlayerByGlobalID(globalID) : nullptr;
}

void SendReportBuffer(char* buffer, int& length, CKVPlayer* player)
{
    if (length > 0)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), CAutoKillLogicMng::REPORT_MESSAGE_ID,
                                           0xFFFF, 0xFFFF, 0xFFFF, buffer, static_cast<WORD>(length));
    length = 0;
    buffer[0] = 0;
}

// The longest prefix of at most `room` bytes that ends on a whole GBK character.
size_t WholeCharPrefix(const char* text, size_t size, size_t room)
{
    size_t at = 0;
    while (at < size)
    {
        const size_t step = static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < size ? 2 : 1;
        if (at + step > room) break;
        at += step;
    }
    return at;
}

// One report line: to the player as a text and into the report buffer with a line end.
void ReportLine(CKVPlayer* player, char* buffer, int& length, const char* text)
{
    WriteEx(player->IDNet(), "%s", text);
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, text, player, 1, 0);
}

void ReportTime(CKVPlayer* player, char* buffer, int& length, const char* label, int64_t when)
{
    std::tm local{};
    char stamp[64] = "";
    if (plat::LocalTime(static_cast<time_t>(when), &local))
        std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    char line[128];
    std::snprintf(line, sizeof(line), "%s: %s", label, stamp);
    ReportLine(player, buffer, length, line);
}

std::u16string Widen(const char* ascii)
{
    return quillet::GbkToUtf16(ascii);
}
}  // namespace

CAutoKillLogicMng::CAutoKillLogicMng()
{
    g_pAutoKillLogicMng = this;
}

CAutoKillLogicMng::~CAutoKillLogicMng()
{
    if (g_pAutoKillLogicMng == this) g_pAutoKillLogicMng = nullptr;
}

SAutoKillLogic* CAutoKillLogicMng::FindTest(int testID)
{
    for (SAutoKillLogic& test : m_Tests)
        if (test.nID == testID) return &test;
    return nullptr;
}

void CAutoKillLogicMng::RemoveAt(int pos)
{
    m_Tests.erase(m_Tests.begin() + pos);
}

int CAutoKillLogicMng::AutoKill_AddTest(int playerGlobalID, const char* prototype, int total, int rate, int autoClear,
                                        float range, int showItem)
{
    if (playerGlobalID == -1 || !prototype || total <= 0 || rate <= 0 || range < 0.0f) return -1;
    CKVPlayer* player = FindPlayer(playerGlobalID);
    if (!player || !PT_Find(prototype)) return -1;

    SAutoKillLogic test;
    test.nID = m_nNextID++;
    test.strPrototype = prototype;
    test.nTotal = total;
    test.nLeft = total;
    test.dwSceneID = static_cast<DWORD>(player->GetInt(1));
    if (m_Hooks.pfnGetPersonPos && !m_Hooks.pfnGetPersonPos(player, test.fX, test.fZ)) test.fX = test.fZ = 0.0f;
    test.nRate = rate;
    test.fRange = range;
    test.nPlayerGlobalID = playerGlobalID;
    test.bEnable = 1;
    test.bAutoClear = autoClear;
    test.tStartTime = static_cast<int64_t>(plat::Time());
    test.bShowItem = showItem;
    m_Tests.push_back(std::move(test));
    return m_Tests.back().nID;
}

void CAutoKillLogicMng::AutoKill_Logic()
{
    if (m_Tests.empty()) return;
    m_nCurrentPos = 0;
    while (m_nCurrentPos < static_cast<int>(m_Tests.size()))
    {
        const int pos = m_nCurrentPos;
        if (!m_Tests[pos].bEnable)
        {
            ++m_nCurrentPos;
            continue;
        }
        CKVPlayer* gm = FindPlayer(m_Tests[pos].nPlayerGlobalID);
        if (!gm)
        {
            RemoveAt(pos);
            continue;
        }
        if (!m_Hooks.pfnFindRoomBySceneID || !m_Hooks.pfnFindRoomBySceneID(m_Tests[pos].dwSceneID))
        {
            AutoKill_WriteDropReport(m_Tests[pos].nID, gm);
            RemoveAt(pos);
            continue;
        }

        const int kills = m_Tests[pos].nRate < m_Tests[pos].nLeft ? m_Tests[pos].nRate : m_Tests[pos].nLeft;
        bool failed = false;
        for (int i = 0; i < kills; ++i)
        {
            CKVObject* parent = gpKVObjList ? gpKVObjList->GetByID(gm->GetParent()) : nullptr;
            CKVRoom* room = parent && parent->GetType() == KV_TYPE_ROOM ? static_cast<CKVRoom*>(parent) : nullptr;
            const SAutoKillLogic& test = m_Tests[pos];
            CKVObject* object = room && m_Hooks.pfnSetObjectInRoomEx
                                    ? m_Hooks.pfnSetObjectInRoomEx(room, test.strPrototype.c_str(), test.fX, test.fZ,
                                                                   -1.0f, test.fRange)
                                    : nullptr;
            if (!object || (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER))
            {
                failed = true;
                break;
            }
            CKVPerson* monster = static_cast<CKVPerson*>(object);
            m_bCounting = 1;
            monster->SetHitPersonHPData(gm, monster->GetFloat(4));
            if (m_Hooks.pfnPersonKill) m_Hooks.pfnPersonKill(monster, 1, gm);
            m_bCounting = 0;
            if (pos >= static_cast<int>(m_Tests.size())) break;  // the kill's callers removed tests
        }
        if (pos >= static_cast<int>(m_Tests.size())) break;
        if (failed)
        {
            AutoKill_WriteDropReport(m_Tests[pos].nID, gm);
            RemoveAt(pos);
            continue;
        }

        SAutoKillLogic& test = m_Tests[pos];
        test.nLeft -= kills;
        if (test.nLeft <= 0)
        {
            test.bEnable = 0;
            test.tFinishTime = static_cast<int64_t>(plat::Time());
            if (test.bAutoClear)
            {
                AutoKill_WriteDropReport(test.nID, gm);
                RemoveAt(pos);
                continue;
            }
        }
        ++m_nCurrentPos;
    }
    m_nCurrentPos = -1;
}

int CAutoKillLogicMng::AutoKill_AddDrop(DWORD itemID, int starLevel, int count)
{
    if (itemID == 0xFFFFFFFFu || starLevel < 0 || starLevel >= SAutoKillLogic::STAR_LEVELS || count <= 0) return 0;
    if (m_nCurrentPos < 0 || m_nCurrentPos >= static_cast<int>(m_Tests.size())) return 0;
    std::vector<SAutoKillDrop>& drops = m_Tests[m_nCurrentPos].Drops[starLevel];
    for (SAutoKillDrop& drop : drops)
    {
        if (drop.dwItemID == itemID)
        {
            drop.nCount += count;
            return 1;
        }
    }
    drops.push_back({itemID, count});
    return 1;
}

void CAutoKillLogicMng::WriteItemLine(CKVPlayer* player, char* buffer, int& length, DWORD itemID, int count,
                                      int& levelTotal)
{
    char line[256];
    const int id = static_cast<int>(itemID);
    CExcelTableMng* table = GetItemTableByItemID(id);
    if (!table)
    {
        std::snprintf(line, sizeof(line), "Error: Item(Excel ID:%d Num:%d) table do not find!", id, count);
        ReportLine(player, buffer, length, line);
        return;
    }
    const int row = table->FindLn(1, id);
    if (row < 0)
    {
        std::snprintf(line, sizeof(line), "Error: Item(Excel ID:%d Num:%d) do not find!", id, count);
        ReportLine(player, buffer, length, line);
        return;
    }
    levelTotal += count;

    std::u16string wide;
    if (m_Hooks.pfnIsMoney && m_Hooks.pfnIsMoney(itemID))
    {
        std::snprintf(line, sizeof(line), "ExcelID: %d Money[%d] Num: %d", id, TruncToInt32(KVD_GetItemDmSet(id)),
                      count);
        wide = Widen(line);
    }
    else
    {
        int level = 0;
        table->Get(row, 5, level, 0);
        int textID = -1;
        table->Get(row, 2, textID, -1);
        std::snprintf(line, sizeof(line), "ExcelID: %d Level: %d Name: ", id, level);
        wide = Widen(line);
        wide += Quillet_GetStringW(static_cast<uint32_t>(textID));
        std::snprintf(line, sizeof(line), " Num: %d", count);
        wide += Widen(line);
    }
    char narrow[256];
    if (Quillet_WcsToMbcs(wide.c_str(), narrow) > 0) ReportLine(player, buffer, length, narrow);
}

int CAutoKillLogicMng::AutoKill_WriteDropReport(int testID, CKVPlayer* player)
{
    if (!player) return 0;
    const SAutoKillLogic* found = FindTest(testID);
    if (!found)
    {
        WriteEx(player->IDNet(), "%s", "Error: Index do not exist!");
        return 0;
    }
    const SAutoKillLogic test = *found;  // the drop lines may not change it, but keep a copy
    char buffer[REPORT_BUFFER_SIZE] = "";
    int length = 0;
    char line[256];

    ReportLine(player, buffer, length, "----------------------------Auto Kill Logic Info-----------------------------");
    ReportLine(player, buffer, length, test.strPrototype.c_str());
    std::snprintf(line, sizeof(line), "Index: %d", test.nID);
    ReportLine(player, buffer, length, line);
    std::snprintf(line, sizeof(line), "Total: %d Left: %d Rate: %d", test.nTotal, test.nLeft, test.nRate);
    ReportLine(player, buffer, length, line);
    std::snprintf(line, sizeof(line), "Room:<SceneID = %d> Pos<x = %.2f, z = %.2f>", static_cast<int>(test.dwSceneID),
                  static_cast<double>(test.fX), static_cast<double>(test.fZ));
    ReportLine(player, buffer, length, line);
    std::snprintf(line, sizeof(line), "PlayerID: %d", test.nPlayerGlobalID);
    ReportLine(player, buffer, length, line);
    std::snprintf(line, sizeof(line), "Enable: %s AutoClear: %s", test.bEnable ? "true" : "false",
                  test.bAutoClear ? "true" : "false");
    ReportLine(player, buffer, length, line);
    ReportTime(player, buffer, length, "Start time", test.tStartTime);
    if (test.tFinishTime != 0) ReportTime(player, buffer, length, "Finish time", test.tFinishTime);
    ReportLine(player, buffer, length, kSeparator);

    int total = 0;
    for (int level = 0; level < SAutoKillLogic::STAR_LEVELS; ++level)
    {
        std::snprintf(line, sizeof(line), "Star Level: %d", level);
        ReportLine(player, buffer, length, line);
        int levelTotal = 0;
        for (const SAutoKillDrop& drop : test.Drops[level])
            WriteItemLine(player, buffer, length, drop.dwItemID, drop.nCount, levelTotal);
        std::snprintf(line, sizeof(line), "Star Level%d Total Number: %d", level, levelTotal);
        ReportLine(player, buffer, length, line);
        ReportLine(player, buffer, length, kSeparator);
        total += levelTotal;
    }
    std::snprintf(line, sizeof(line), "Total Drop Number: %d", total);
    ReportLine(player, buffer, length, line);

    WriteEx(player->IDNet(), "%s", kDashes77);
    AutoKill_AppendText(buffer, length, kDashes77, player, 1, 1);
    return 1;
}

int CAutoKillLogicMng::AutoKill_WriteTotals(CKVPlayer* player)
{
    if (!player) return 0;
    WriteEx(player->IDNet(), "----------------------Auto Kill Logic Total Number = %d----------------------",
            static_cast<int>(m_Tests.size()));
    for (const SAutoKillLogic& test : m_Tests) WriteEx(player->IDNet(), "%s %d", test.strPrototype.c_str(), test.nID);
    WriteEx(player->IDNet(), "%s", kDashes77);
    return 1;
}

int CAutoKillLogicMng::AutoKill_CheckPlayer(const char* prototype, CKVPlayer* player)
{
    if (!prototype || !player || !m_Hooks.pfnSetObjectInRoomEx) return 0;
    CKVRoom* room = ThisRoom();
    if (!room) return 0;
    float x = 0.0f;
    float z = 0.0f;
    if (m_Hooks.pfnGetPersonPos && !m_Hooks.pfnGetPersonPos(player, x, z)) x = z = 0.0f;
    return m_Hooks.pfnSetObjectInRoomEx(room, prototype, x, z, -1.0f, 2.0f) ? 1 : 0;
}

int CAutoKillLogicMng::AutoKill_PauseTest(int testID)
{
    SAutoKillLogic* test = FindTest(testID);
    if (!test) return 0;
    test->bEnable = 0;
    return 1;
}

int CAutoKillLogicMng::AutoKill_StartTest(int testID)
{
    SAutoKillLogic* test = FindTest(testID);
    if (!test) return 0;
    test->bEnable = 1;
    return 1;
}

int CAutoKillLogicMng::AutoKill_StopTest(int testID)
{
    for (size_t pos = 0; pos < m_Tests.size(); ++pos)
    {
        if (m_Tests[pos].nID != testID) continue;
        RemoveAt(static_cast<int>(pos));
        return 1;
    }
    return 0;
}

int CAutoKillLogicMng::AutoKill_ClearTests()
{
    m_Tests.clear();
    return 1;
}

void CAutoKillLogicMng::AutoKill_AppendText(char* buffer, int& length, const char* text, CKVPlayer* player,
                                            int addLineEnd, int sendNow)
{
    if (!buffer || !player || !text || !text[0]) return;
    if (length < 0 || length >= REPORT_BUFFER_SIZE) length = 0;  // a length the buffer cannot have

    const size_t tail = addLineEnd ? 2 : 0;
    const size_t room = REPORT_BUFFER_SIZE - 1 - tail;  // text bytes that fit an empty buffer
    const size_t textLength = WholeCharPrefix(text, std::strlen(text), room);
    const size_t total = textLength + tail;

    if (static_cast<size_t>(length) + total + 1 > REPORT_BUFFER_SIZE) SendReportBuffer(buffer, length, player);
    std::memcpy(buffer + length, text, textLength);
    if (addLineEnd) std::memcpy(buffer + length + textLength, "\r\n", 2);
    length += static_cast<int>(total);
    buffer[length] = 0;
    if (sendNow) SendReportBuffer(buffer, length, player);
}

int AutoKill_TallyDrop(DWORD itemID, int starLevel, int count)
{
    if (!g_pAutoKillLogicMng || !g_pAutoKillLogicMng->IsCounting()) return 0;
    return g_pAutoKillLogicMng->AutoKill_AddDrop(itemID, starLevel, count);
}
