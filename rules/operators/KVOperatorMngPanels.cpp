// The operator manager's item panels: objects by panel position, the client's batches of
// moves (checked as a whole, then carried out), inlaying and the constant panels' refresh.

#include <algorithm>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/functions/forge/KVFunc_StarLevel.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kPanelsSource = "KVOperatorMng";
constexpr DWORD kPanelsErr = 0xE0010000u;
constexpr int kPanelMouse = 0;
constexpr int kPanelEquip = 3;
constexpr int kPanelSkill = 4;
constexpr int kPanelSingleShortcut = 8;
constexpr int kPanelStall = 10;
constexpr int kPanelTrade = 11;
constexpr int kPanelCompound = 12;
constexpr int kPanelHorseEquip = 13;
constexpr int kPanelHorseBag = 15;
constexpr int kPanelEducation = 23;
constexpr int kPanelRunes = 34;
constexpr int kPanelSoldierSoul = 37;
constexpr int kPanelNone = 57;
constexpr int kPanelRefreshLast = 83;
constexpr int kMoveWords = 6;
constexpr int kPanelCount = 52;
constexpr WORD kPackPanelNotice = 13372;
constexpr WORD kPackInlay = 13327;
constexpr WORD kPackCompoundPreviewMove = 13393;
constexpr WORD kPanelsMsgSaveCharacterFile = 1029;
constexpr int kSkillObjectType = 109;

bool IsPanelDepotPage(int panel)
{
    return panel == 9 || panel == 19 || panel == 20 || panel == 21 || panel == 33;
}

bool IsPanelShortcutBar(int panel)
{
    return panel >= 5 && panel <= 7;
}

bool IsStarPlate(int panel)
{
    return panel >= 40 && panel <= 46;
}

CKVObject* ListedObject(int id)
{
    return gpKVObjList && id >= 0 ? gpKVObjList->GetByID(id) : nullptr;
}

CKVPlayer* AsPanelPlayer(CKVPerson* person)
{
    return person && person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
}

// The first listed object of the panel that the predicate accepts.
template <class Accept>
CKVObject* FindInPanel(CKVPerson* person, int panel, Accept accept)
{
    const CAutoPanel handle = person->GetItemPanel(panel);
    const CKVChildren* children = handle.get();
    if (!children) return nullptr;
    for (POSITION pos = children->GetHeadPosChild(); pos;)
    {
        CKVObject* object = ListedObject(children->GetNextChild(pos));
        if (object && accept(object)) return object;
    }
    return nullptr;
}

int ShortcutSlotAttr(int panel)
{
    return panel == 6 ? 16 : panel == 7 ? 17 : 15;
}

// Moves the object's ID from one panel's children to another's.
void RelinkChild(CKVPerson* person, int from, int to, int id)
{
    if (CAutoPanel source = person->GetItemPanel(from); source.get()) source->RemoveChild(id);
    if (CAutoPanel target = person->GetItemPanel(to); target.get()) target->AddChild(id);
}

void LinkChild(CKVPerson* person, int to, int id)
{
    if (CAutoPanel target = person->GetItemPanel(to); target.get()) target->AddChild(id);
}
}  // namespace

int IsValidPanelPos(int panel, int x, int y)
{
    if (panel < 0 || panel >= kPanelCount) return 0;
    return x >= 0 && y >= 0 && x < static_cast<int>(GetUIPanelWidth(panel)) &&
                   y < static_cast<int>(GetUIPanelHeight(panel))
               ? 1
               : 0;
}

CKVNewSkill* CKVOperatorMng::GetSkillByPanelPos(CKVPerson* person, int panel, int slot)
{
    if (!AsPanelPlayer(person) || panel != kPanelSkill) return nullptr;
    CKVObject* object = FindInPanel(
        person, panel, [slot](CKVObject* o) { return o->GetType() == kSkillObjectType && o->GetInt(39) == slot; });
    return object ? GetNewSkillByID(object->ID()) : nullptr;
}

CKVObject* CKVOperatorMng::GetShortcutLinkObjByPanelPos(CKVPerson* person, int panel, int slot)
{
    if (!AsPanelPlayer(person) || panel < 5 || panel > kPanelSingleShortcut) return nullptr;
    const int attr = ShortcutSlotAttr(panel);
    return FindInPanel(person, panel, [slot, attr](CKVObject* o) { return o->GetInt(attr) == slot; });
}

int CKVOperatorMng::IsItemInPanel(int panel, CKVPerson* person, CKVItem* item)
{
    if (!item || item->GetType() != KV_TYPE_ITEM) return 0;
    return IsItemInPanel(panel, person, item->GetInt(3));
}

int CKVOperatorMng::IsItemInPanel(int panel, CKVPerson* person, int excelID)
{
    if (!AsPanelPlayer(person) || panel < 0 || panel >= kPanelCount) return 0;
    return FindInPanel(person, panel,
                       [excelID](CKVObject* o) { return o->GetType() == KV_TYPE_ITEM && o->GetInt(3) == excelID; })
               ? 1
               : 0;
}

int CKVOperatorMng::CheckItemPanelPos(CKVPerson* person, int panel, PanelGrid* grid, const int32_t* moves, int count)
{
    if (!person || !grid || !moves) return -1;
    CKVPlayer* player = AsPanelPlayer(person);
    int32_t(&cells)[GRID_SIZE][GRID_SIZE] = *grid;
    const int width = static_cast<int>(GetUIPanelWidth(panel));
    const int height = static_cast<int>(GetUIPanelHeight(panel));
    const auto inSlots = [](int x, int w) { return x >= 0 && x < w && x < GRID_SIZE; };
    for (int i = 0; i < count; ++i)
    {
        const int32_t* m = moves + kMoveWords * i;
        const int p1 = m[0], x1 = m[1], y1 = m[2], p2 = m[3], x = m[4], y = m[5];
        if (p2 != panel) continue;
        if (((p1 < 0 || p1 >= kPanelCount) || (p2 < 0 || p2 >= kPanelCount)) && p1 != kPanelNone && p2 != kPanelNone)
            return -33;
        CKVObject* object = nullptr;
        if (p2 >= 5 && p2 <= kPanelSingleShortcut)
        {
            object = GetShortcutLinkObjByPanelPos(person, p1, x1);
            if (!object) return -3;
        }
        else
        {
            if (p1 == kPanelSkill)
            {
                object =
                    FindInPanel(person, kPanelSkill,
                                [x1](CKVObject* o) { return o->GetType() == kSkillObjectType && o->GetInt(39) == x1; });
            }
            else
            {
                object = GetItemByPanelPos(person, p1, x1, y1);
            }
            if (!object) return -88;
            const int size = p2 == kPanelMouse || p2 == kPanelEquip || p2 == kPanelHorseEquip ? 0 : object->GetInt(27);
            switch (p2)
            {
                case kPanelNone:
                    break;
                case kPanelSkill:
                    if (!inSlots(x, width)) return -1005;
                    break;
                case kPanelMouse:
                    if (x != 0 || y != 0) return -1004;
                    if (cells[0][0]) return -4;
                    cells[0][0] = 1;
                    break;
                case kPanelEquip:
                {
                    if (!inSlots(x, width)) return -1005;
                    if (cells[0][x]) return -5;
                    cells[0][x] = 1;
                    if ((x == 5 || x == 12) && IsDoubleSlotEquipID(object->GetInt(3)))
                    {
                        if (cells[0][x - 1]) return -55;
                        cells[0][x - 1] = 1;
                    }
                    break;
                }
                case kPanelHorseEquip:
                    if (!inSlots(x, width)) return -1025;
                    if (cells[0][x]) return -25;
                    cells[0][x] = 1;
                    break;
                case kPanelSoldierSoul:
                    if (!inSlots(x, width)) return -1026;
                    if (cells[0][x]) return -26;
                    cells[0][x] = 1;
                    break;
                case 22:
                case 23:
                case 25:
                case 26:
                case 27:
                case 28:
                case 29:
                case 30:
                case 31:
                case 34:
                case 35:
                case 38:
                case 51:
                    if (!inSlots(x, width)) return -1014;
                    if (cells[0][x]) return -1015;
                    cells[0][x] = 1;
                    break;
                default:
                {
                    const auto [fw, fh] = GetItemCellSize(size);
                    if (x < 0 || y < 0 || x + fw > width || y + fh > height || x + fw > GRID_SIZE || y + fh > GRID_SIZE)
                        return -1006;
                    for (int r = y; r < y + fh; ++r)
                        for (int c = x; c < x + fw; ++c)
                            if (cells[r][c]) return -6;
                    for (int r = y; r < y + fh; ++r)
                        for (int c = x; c < x + fw; ++c) cells[r][c] = 1;
                    break;
                }
            }
        }
        if (player && player->GetRideState() != 0 && p1 == kPanelEquip &&
            (p2 == 0 || p2 == 1 || p2 == 16 || p2 == 17 || p2 == 2))
        {
            const int excelID = object->GetInt(3);
            if (excelID >= 450001 && excelID <= 450035) return -100;
        }
        const int result = TryPutPDItemTo(person, p1, x1, y1, p2, x, y);
        if (result != 1) return result;
    }
    return 1;
}

int CKVOperatorMng::IsOpenStallSource(CKVPlayer* player, int sourcePanel)
{
    if (sourcePanel != kPanelStall) return 0;
    const int scene = GetPersonSceneID(player);
    if (scene == -1) return -1;
    const SOperatorPanelHooks& hooks = GetPanelHooks();
    const int state = hooks.pfnGetStallSiteState ? hooks.pfnGetStallSiteState(scene, player->GetInt(171)) : -1;
    return state == 2 && player->GetInt(98) == 7 ? 1 : 0;
}

bool CKVOperatorMng::RefreshMovePanels(CKVPlayer* player, const int32_t* moves, int count, bool stopAtMouse)
{
    std::vector<int> done;
    for (int i = 0; i < count; ++i)
    {
        const int32_t* m = moves + kMoveWords * i;
        if (stopAtMouse && m[0] == kPanelMouse) return false;
        for (int panel : {m[0], m[3]})
        {
            if (panel < 0 || panel > kPanelRefreshLast) continue;
            if (std::find(done.begin(), done.end(), panel) != done.end()) continue;
            done.push_back(panel);
            SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
        }
    }
    return true;
}

int CKVOperatorMng::DoCheckItemPos(CKVPerson* person, const int32_t* moves, int count)
{
    CKVPlayer* player = AsPanelPlayer(person);
    if (!player || !moves || count <= 0) return 0;

    // An open stall keeps its goods: every record is looked at, not only the first.
    for (int i = 0; i < count; ++i)
    {
        const int open = IsOpenStallSource(player, moves[kMoveWords * i]);
        if (open < 0) return 0;
        if (open == 0) continue;
        if (!RefreshMovePanels(player, moves, count, true)) return 0;
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackPanelNotice, 28, 0, 0xFFFF, nullptr,
                                           0);
        return 0;
    }

    std::vector<int> panels;
    for (int i = 0; i < count; ++i)
    {
        for (int panel : {moves[kMoveWords * i], moves[kMoveWords * i + 3]})
            if (std::find(panels.begin(), panels.end(), panel) == panels.end()) panels.push_back(panel);
    }
    bool ok = true;
    std::vector<PanelGrid> grids(panels.size());
    for (size_t i = 0; i < panels.size(); ++i)
    {
        for (auto& row : grids[i])
            for (int32_t& cell : row) cell = 0;
        if (panels[i] >= 0 && panels[i] < kPanelCount) FillExistItemPos(person, panels[i], &grids[i], moves, count);
    }
    for (size_t i = 0; ok && i < panels.size(); ++i)
    {
        if (panels[i] < 0 || panels[i] >= kPanelCount)
            ok = false;
        else
            ok = CheckItemPanelPos(person, panels[i], &grids[i], moves, count) == 1;
    }
    if (!ok)
    {
        RefreshMovePanels(player, moves, count, false);
        return 0;
    }
    for (int i = 0; i < count; ++i)
    {
        const int32_t* m = moves + kMoveWords * i;
        MoveItemInPanel(person, m[0], m[1], m[2], m[3], m[4], m[5]);
    }

    const size_t looked = std::min<size_t>(panels.size(), 2);
    const auto either = [&](int panel)
    {
        return std::find(panels.begin(), panels.begin() + static_cast<long>(looked), panel) !=
               panels.begin() + static_cast<long>(looked);
    };
    if (either(kPanelEquip) || either(kPanelSoldierSoul)) CalcAllEquipCanUse(person, 0, nullptr, -1);
    if (either(kPanelRunes)) CalcAllFuWenCanUse(person, 0, nullptr, -1);
    for (int plate = 40; plate <= 46; ++plate)
        if (either(plate)) CalcAllEquipCanUse(person, 0, nullptr, -1);
    person->SendEquipNeedAttChange();
    return 1;
}

int CKVOperatorMng::MoveItemInPanel(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2)
{
    if (p2 == kPanelEducation) return 0;
    CKVPlayer* player = AsPanelPlayer(person);
    if (!player) return 0;
    if ((p1 == kPanelHorseBag || p2 == kPanelHorseBag) && !player->IsPlayerHaveHorse())
    {
        OutputError(kPanelsErr, kPanelsSource, __LINE__, "没有马，竟然也操作马的面板");
        return 0;
    }
    // Every depot page needs the depot open, not only the first.
    if (IsPanelDepotPage(p1) && player->IfCanOptDepot(true) != 0)
    {
        OutputError(kPanelsErr, kPanelsSource, __LINE__, "当前不能操作仓库");
        return 0;
    }
    if (p1 < 0 || p1 > kPanelRefreshLast || p2 < 0 || p2 > kPanelRefreshLast) return 0;
    if (!IsValidPanelPos(p1, x1, y1) || !IsValidPanelPos(p2, x2, y2))
    {
        OutputError(kPanelsErr, kPanelsSource, __LINE__, "MoveItemInPanel放不下P1<%d>x<%d>y<%d>,P2<%d>x<%d>y<%d>！", p1,
                    x1, y1, p2, x2, y2);
        return 0;
    }
    if (!person->GetItemPanel(p1).get() || !person->GetItemPanel(p2).get()) return 0;

    if (p2 == kPanelSingleShortcut)
    {
        CKVObject* linked = nullptr;
        if (p1 == kPanelSkill)
            linked =
                FindInPanel(person, kPanelSkill,
                            [x1](CKVObject* o) { return o->GetType() == kSkillObjectType && o->GetInt(39) == x1; });
        else if (IsPanelShortcutBar(p1))
        {
            CKVObject* object = GetShortcutLinkObjByPanelPos(person, p1, x1);
            if (object && object->GetType() == kSkillObjectType) linked = object;
        }
        if (!linked) return 0;
        LinkChild(person, kPanelSingleShortcut, linked->ID());
    }

    CKVItem* item = nullptr;
    int slot = -1;
    if (!IsPanelShortcutBar(p2))
    {
        item = GetItemByPanelPos(person, p1, x1, y1);
        if (!item) return 0;
        if (IsPanelDepotPage(p1) && p1 != p2)
            OutputOperaLog(OPERA_LOG_OUT_OF_DEPOT, person, item, kPanelsSource, __LINE__, 0);
        else if (!IsPanelDepotPage(p1) && IsPanelDepotPage(p2))
            OutputOperaLog(OPERA_LOG_INTO_DEPOT, person, item, kPanelsSource, __LINE__, 0);
        if (p1 == kPanelEquip) slot = item->GetInt(39);
        RelinkChild(person, p1, p2, item->ID());
        item->SetInt(108, p2);
        item->SetInt(39, x2);
        item->SetInt(40, y2);
        if (p2 == kPanelEquip) slot = x2;
    }
    else
    {
        switch (p1)
        {
            case 0:
            case 1:
            case 2:
            case 15:
            case 16:
            case 17:
            case 18:
            case 32:
                item = GetItemByPanelPos(person, p1, x1, y1);
                if (!item) return 0;
                RelinkChild(person, p1, p2, item->ID());
                item->SetInt(39, x2);
                item->SetInt(40, y2);
                break;
            case kPanelSkill:
            {
                CKVObject* skill =
                    FindInPanel(person, kPanelSkill,
                                [x1](CKVObject* o) { return o->GetType() == kSkillObjectType && o->GetInt(39) == x1; });
                if (!skill) return 0;
                LinkChild(person, p2, skill->ID());
                break;
            }
            case 5:
            case 6:
            case 7:
            case 8:
            {
                CKVObject* object = GetShortcutLinkObjByPanelPos(person, p1, x1);
                if (!object) return 0;
                RelinkChild(person, p1, p2, object->ID());
                if (object->GetType() != kSkillObjectType)
                {
                    object->SetInt(39, x2);
                    object->SetInt(40, y2);
                }
                break;
            }
            default:
                break;
        }
    }

    if (item && p1 != p2)
    {
        if (p1 == kPanelEquip || p1 == kPanelRunes)
            DoEquipEffect(person, item, slot, 0, nullptr, 3);
        else if (p1 == kPanelHorseEquip)
            DoEquipEffect(person, item, slot, 0, nullptr, 13);
        else if (p1 == kPanelSoldierSoul)
        {
            DoEquipEffect(person, item, slot, 0, nullptr, 37);
            person->DelSoldierSoulSuitEffect(item);
            person->DelJewelrySetSuitEffect(item);
        }
        else if (IsStarPlate(p1))
        {
            DoEquipEffect(person, item, slot, 0, nullptr, 3);
            UninstallXingPanEffect(person, item, p1);
        }
        if (item->IsTalismanItem() && p2 != kPanelMouse)
        {
            const bool carried = p2 == 1 || p2 == 2 || p2 == 12 || p2 == 16 || p2 == 17 || p2 == 18 || p2 == 32;
            if (!carried)
                player->SetTalismanActive(p2, item->ID(), 0, 1);
            else if (item->GetTalismanItemType() == -2)
                player->SetTalismanActive(p1, item->ID(), 1, 1);
        }
        if (IsPanelDepotPage(p1) || IsPanelDepotPage(p2))
            player->MsgInfoMissionGetItem(static_cast<DWORD>(item->GetInt(3)));
        if (p1 == kPanelTrade)
        {
            player->DealP2PTradeAction(11, item->ID(), static_cast<WORD>(x1), static_cast<WORD>(y1));
        }
        else if (p2 == kPanelTrade &&
                 player->DealP2PTradeAction(10, item->ID(), static_cast<WORD>(x2), static_cast<WORD>(y2)) == 0)
        {
            RelinkChild(person, p2, p1, item->ID());
            item->SetInt(108, p1);
            item->SetInt(39, x1);
            item->SetInt(40, y1);
            SendUpdateItemInfoMsg(player, p1, x1, y1, 1);
            SendUpdateItemInfoMsg(player, kPanelTrade, x2, y2, 1);
        }
    }
    if (p1 != p2 && (p1 == kPanelCompound || p2 == kPanelCompound))
    {
        int result = 0;
        if (DoCompound(player, result, 1) == 1)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackCompoundPreviewMove, 70,
                                               static_cast<WORD>(result), 0xFFFF, nullptr, 0);
    }
    if (item && p2 != kPanelMouse && IsNeedSaveFile(static_cast<DWORD>(item->GetInt(3))) && gpKVCmdCentral)
    {
        int words[2] = {0, 0};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kPanelsMsgSaveCharacterFile, words, 2, nullptr, player->IDNet());
    }
    return 1;
}

int CKVOperatorMng::IsNeedSaveFile(DWORD excelID) const
{
    return std::find(m_CheckItemsList.begin(), m_CheckItemsList.end(), excelID) != m_CheckItemsList.end() ? 1 : 0;
}

int CKVOperatorMng::DoBesetItem(CKVPerson* person, int pA, int xA, int yA, int pB, int xB, int yB)
{
    if (!person) return -1;
    CKVItem* target = GetItemByPanelPos(person, pA, xA, yA);
    CKVItem* gem = GetItemByPanelPos(person, pB, xB, yB);
    if (!target || !gem) return -2;
    CKVPlayer* player = AsPanelPlayer(person);
    if (player)
    {
        CKVPlayer* players[1] = {player};
        CheckCopyItemOfPlayers(players, 1);
    }
    const int worn = pA == kPanelEquip || pA == kPanelHorseEquip || pA == kPanelSoldierSoul ? 1 : 0;
    const int result = person->BesetItem(target, gem, worn, 0);
    if (result != 1) return result;
    if (player)
    {
        const int32_t body[6] = {pB, xB, yB, pA, xA, yA};
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackInlay, 2, 0xFFFF, 0xFFFF, body,
                                           sizeof(body));
        SendUpdateItemInfoMsg(player, pA, xA, yA, 0);
    }
    return 1;
}

void CKVOperatorMng::UpdateConstPanelItem(CKVPlayer* player)
{
    if (!player) return;
    for (int panel : {1, 16, 17, 18, 3, 0, 32, 37}) SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
}

int CKVOperatorMng::DoEquipEffect(CKVPerson* person, CKVItem* item, int position, int on, int* changed, int panel)
{
    if (!person || !item) return -1;
    const int applied = item->GetInt(99);
    if ((on && applied == 1) || (!on && applied == 0)) return 1;
    item->SetInt(99, on ? 1 : 0);
    const DWORD excelID = static_cast<DWORD>(item->GetInt(3));
    CKVPlayer* player = AsPanelPlayer(person);

    if (panel == kPanelEquip)
    {
        const int profession = person->GetInt(137);
        if ((position == 5 || position == 12) && !IsSoldierJewerlySet(excelID) && profession >= 0 &&
            profession < CKVPerson::BASE_ATTR_COUNT)
        {
            if (on)
            {
                person->SetInt(10, item->GetInt(20));
            }
            else
            {
                const int speed = person->GetInt(10);
                const int base = CKVPerson::m_BaseAttr[profession].nWord10;
                if (speed != 0 && base < speed) person->SetInt(10, base);
            }
            CKVSubEffectNewMng::SendPropChangeMsg(44, person->ID());
            CKVSubEffectNewMng::SendPropChangeMsg(45, person->ID());
        }
        if (position == 0 && player) player->SetPlayerPortraitID();
    }

    const bool scroll = IsScrollItem(excelID) != 0;
    const bool generalSoul = IsJiangHun(excelID) != 0;
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    for (int slot = 0; slot < 32; ++slot)
    {
        const SKVSubEffect* held = item->IsHaveSubEffectFlags(slot) ? item->GetItemEffect(slot) : nullptr;
        if (!held) continue;
        SKVSubEffect effect = *held;
        if (slot >= 16 && scroll) effect.fValue = item->GetRealValue(static_cast<DWORD>(slot - 16));
        if (on)
        {
            if (generalSoul && slot >= 16 && !(player && player->IsJiangHunOn() == 1)) continue;
            SKVPersonSubEffect record;
            record.nSource = 5;
            record.nCasterID = item->ID();
            record.cSlot = static_cast<int8_t>(slot);
            record.fRemainTime = -1.0f;
            record.byApplied = 0;
            record.byItemPlace[0] = static_cast<uint8_t>(item->GetInt(108));
            record.byItemPlace[1] = static_cast<uint8_t>(item->GetInt(39));
            record.byItemPlace[2] = static_cast<uint8_t>(item->GetInt(40));
            record.nMode = 1;
            record.sEffect = effect;
            person->AddPersonSubEffect(&record);
        }
        else
        {
            SKVPersonSubEffect* record =
                person->GetPersonSubEffect(item->ID(), effect.nEffectID, effect.nParam, slot, -1, -1, 0, -1, -1, 0);
            if (!record) continue;
            const int full = slot >= 16 && effect.nEffectType >= 40 && effect.nEffectType <= 43 ? 0 : 1;
            if (effects) effects->UnDoEffect(person, person, record, full);
            person->DelPersonSubEffect(record, 0xFFFFFFFFu);
        }
    }

    if (on)
    {
        AddEffectToPlayer(player, item);
        person->AddPersonEquipBesetEffect(item);
        person->DoPersonSubEffect(0.0f, -1.0f, -1.0f, item->GetHeroStar());
    }
    else
    {
        SubEffectToPlayer(player, item);
        person->DelPersonEquipBesetEffect(item);
    }
    if (changed) *changed = 1;

    if (scroll && player)
    {
        player->SetScrollEffectPos(on ? item->GetScrollEffectPos() : 0);
        player->SetScrollEffectID(on ? item->GetScrollEffectID() : 0);
        CKVSubEffectNewMng::SendPropChangeMsg(174, person->GetActorCRID());
    }
    if (IsChiBang_Item(excelID) && player)
    {
        player->SetChiBangEffectPos(on ? item->GetChiBangEffectPos() : 0);
        player->SetChiBangEffectID(on ? item->GetChiBangEffectID() : 0);
        CKVSubEffectNewMng::SendPropChangeMsg(175, person->GetActorCRID());
    }
    person->CalculateAttr();
    return 1;
}

int CKVOperatorMng::UninstallXingPanEffect(CKVPerson* person, CKVItem* soul, int panel)
{
    if (!person || !soul) return -1;
    if (panel < 40 || panel > 46) return -3;
    int smallest = GetXingHunLevel(static_cast<DWORD>(soul->GetInt(3)));
    if (smallest < 0) return 0;
    int remaining = 0;
    const CAutoPanel plate = person->GetItemPanel(panel);
    const CKVChildren* list = plate.get();
    for (POSITION pos = list ? list->GetHeadPosChild() : nullptr; pos;)
    {
        const CKVItem* other = GetItemByID(list->GetNextChild(pos));
        if (!other || other == soul) continue;
        const int level = GetXingHunLevel(static_cast<DWORD>(other->GetInt(3)));
        if (level < 0) return 0;
        smallest = std::min(smallest, level);
        ++remaining;
    }
    // Only a plate of five souls had a bonus.
    if (remaining != 4) return 1;
    const int key = GetXingPanEffectEcxleID(panel - 39, smallest);
    if (key == -1) return 1;
    if (!g_XingPanDataTable.IsLoaded()) return -1;
    const int row = g_XingPanDataTable.FindLn(0, key);
    if (row < 0) return 0;
    for (int pair = 0; pair < 8; ++pair)
    {
        int effectID = -1;
        int level = 0;
        g_XingPanDataTable.Get(row, 3 + 2 * pair, effectID, -1);
        g_XingPanDataTable.Get(row, 4 + 2 * pair, level, 0);
        if (effectID == -1 && level != 0) break;
        SetMonsterSubEffect(person, effectID, level, 1, 0, 1, -1.0f, 1);
    }
    return 1;
}

SOperatorPanelHooks CKVOperatorMng::s_PanelHooks;
