#include "client/hud/player/NUIPropPickUp.h"

#include <cstring>

#include "base/time/GameClock.h"
#include "brelix/KBManager.h"
#include "brelix/PointerArray.h"
#include "client/common/ClientAccessors.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "objects/battle/ItemObj.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Plane.h"

namespace
{
constexpr int kItemFlagColumn = 21;
constexpr DWORD kPickRefusedSound = 570;
constexpr uint32_t kPickRefusedText = 15349;
constexpr int kPickRefusedChannel = 9;
constexpr int kLabelPadding = 22;

float PickUpNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

int PickNameWidth(const char16_t* name)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    return driver && name ? driver->GetStringWidth(name, 2, 1) : 0;
}

// The item objects within 32 units of the player (at most 16); null without a player on a map.
CPointerArray* SearchGroundItems(CSceneObj*& player)
{
    player = GetLocalPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (!map) return nullptr;
    const D3DXVECTOR3& at = *player->GetPos();
    const float half = CNUIPropPickUp::kSearchHalf;
    const VANTORRECT2 square(at.x - half, at.z + half, at.x + half, at.z - half);
    SSearchUnitPara para;
    para.InitByMBRect(&square);
    para.m_dwContainJudge = 0;
    para.m_dwObjTypeMask = GetSearchUnitTypeBit(2012);
    para.m_dwMaxNumber = CNUIPropPickUp::kMaxFound;
    if (!map->SearchUnits(para)) return nullptr;
    return &map->GetSearchUnitResultList();
}

// The item's screen point, when it lies on the screen.
bool PickScreenPoint(const CSceneObj& obj, int width, int height, int& x, int& y)
{
    const CGameEye* eye = CGameEye::GetEye();
    D3DXVECTOR3 screen;
    if (!eye || !eye->Vec3TransToScreen(&screen, obj.GetPos())) return false;
    x = static_cast<int>(screen.x);
    y = static_cast<int>(screen.y);
    return x >= 0 && x <= width && y >= 0 && y <= height;
}
}  // namespace

int CanPickUpItem(uint32_t itemId, uint32_t word1, uint32_t word2)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return 0;
    const DWORD flags = GetItemExcelDataDWORD(static_cast<int32_t>(itemId), kItemFlagColumn, 0);
    const int mode = (flags & 7u) == 7u ? 1 : 0;
    return data->IsCanPickUpPDItem(itemId, mode, static_cast<int>(word1), static_cast<int>(word2));
}

int GetItemPickFlag(uint32_t itemId)
{
    const DWORD flags = GetItemExcelDataDWORD(static_cast<int32_t>(itemId), kItemFlagColumn, 0);
    return (flags & 3u) == 3u ? static_cast<int>(flags >> 2 & 1u) : 0;
}

uint32_t GetGroundItemColor(const CItemObj& item)
{
    return GetItemQualityColor(static_cast<int32_t>(item.GetItemID()), static_cast<int>(item.GetChildLevel()));
}

CNUIPropPickUp::CNUIPropPickUp()
{
    m_Line.SetWindowSize(100, 24);
}

CNUIPropPickUp::~CNUIPropPickUp()
{
    if (CUICore* core = CUICore::GetUICore(); core && core->GetPickItemWnd() == this) core->SetPickItemWnd(nullptr);
    if (CUIWndBase::GetScreenFocus() == this) CUIWndBase::SetScreenFocus(nullptr);
}

int CNUIPropPickUp::Open()
{
    if (CUICore* core = CUICore::GetUICore()) core->SetPickItemWnd(this);
    if (!m_bPicsBuilt)
    {
        DWORD pics[3] = {};
        if (CUIDriver* driver = CUIDriver::s_pDriver)
        {
            static constexpr int kLeft[3] = {146, 161, 178};
            for (int i = 0; i < 3; ++i)
                pics[i] = driver->BuildPic(20, g_SysGobals.pUITexMng, kLeft[i], 121, 24, 23, 256, 256);
        }
        m_Line.SetLinePic(pics[0], pics[1], pics[2]);
        m_Line.SetWindowSize(100, 24);
        m_bPicsBuilt = 1;
    }
    m_bOpen = 1;
    return 1;
}

void CNUIPropPickUp::Close()
{
    if (CUICore* core = CUICore::GetUICore(); core && core->GetPickItemWnd() == this) core->SetPickItemWnd(nullptr);
    if (m_bHooked || GetPool()) Unhook();
    m_bOpen = 0;
    m_bPickFlag = 0;
    m_bHooked = 0;
    m_bLeftDown = 0;
    m_dwHoveredCRID = 0xFFFFFFFFu;
}

int CNUIPropPickUp::ReceiveMsg(UINT msg, int param1, int param2)
{
    if (msg == 512) m_bLeftDown = param1 & 1;
    if (msg == 513) m_bLeftDown = 1;
    if (msg == 514) m_bLeftDown = 0;
    return CMsgHooker::ReceiveMsg(msg, param1, param2);
}

int CNUIPropPickUp::CanPickUp(CSceneObj* obj)
{
    auto* item = dynamic_cast<CItemObj*>(obj);
    if (!item || !item->IsItemObj()) return 0;
    if (item->IsMoney()) return 1;
    return CanPickUpItem(item->GetItemID(), item->GetGridWCount(), item->GetGridHCount()) == 1 ? 1 : 0;
}

int CNUIPropPickUp::IsPickUpReady() const
{
    return PickUpNow() - m_fLastPickUp > kPickUpPacing ? 1 : 0;
}

void CNUIPropPickUp::PickUpNearest()
{
    CSceneObj* player = nullptr;
    CPointerArray* found = SearchGroundItems(player);
    if (!found) return;
    const D3DXVECTOR3& at = *player->GetPos();
    CItemObj* nearest = nullptr;
    float best = kNearestSquared;
    for (DWORD i = 0; i < found->GetLength(); ++i)
    {
        auto* item = dynamic_cast<CItemObj*>(static_cast<CSceneObj*>(found->GetPointer(i)));
        if (!item || !item->IsItemObj()) continue;
        const float dx = item->GetPos()->x - at.x;
        const float dz = item->GetPos()->z - at.z;
        const float d = dx * dx + dz * dz;
        if (d < best)
        {
            best = d;
            nearest = item;
        }
    }
    if (const CNUIItem* bag = CNUIItem::GetInstance(); bag && bag->IsInUseDelay()) return;
    if (!nearest || !CanPickUp(nearest))
    {
        PlaySoundInUI(kPickRefusedSound, 0, SORREL_PLAYMODE_ONCE);
        ShowMsgBall(Quillet_GetStringW(kPickRefusedText), 0, 0xFFFFFFFFu, nullptr, -1);
        return;
    }
    m_fLastPickUp = PickUpNow();
    if (auto* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker())) checker->PickUpItem(nearest->GetCRID());
}

SGroundItemLabel* CNUIPropPickUp::AddLabel()
{
    m_bLabelsBuilt = false;
    if (m_nLabelCount >= kMaxLabels) return nullptr;
    SGroundItemLabel& label = m_Labels[m_nLabelCount++];
    label = SGroundItemLabel{};
    return &label;
}

bool CNUIPropPickUp::CurrentLabelKey(SLabelKey& key, int labelHeight)
{
    const CGameEye* eye = CGameEye::GetEye();
    CSceneObj* player = GetLocalPlayer();
    CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (!eye || !map) return false;
    key.map = map;
    key.player = player;
    key.x = player->GetPos()->x;
    key.z = player->GetPos()->z;
    key.objectChanges = map->GetObjectChanges();
    key.itemChanges = CItemObj::GetLabelChanges();
    std::memcpy(key.eye, &eye->GetToScreenMatrix(), sizeof key.eye);
    key.width = GetAppWinCx();
    key.height = GetAppWinCy();
    key.labelHeight = labelHeight;
    return true;
}

bool CNUIPropPickUp::SameLabelKey(const SLabelKey& a, const SLabelKey& b)
{
    return a.map == b.map && a.player == b.player && a.x == b.x && a.z == b.z && a.objectChanges == b.objectChanges &&
           a.itemChanges == b.itemChanges && std::memcmp(a.eye, b.eye, sizeof a.eye) == 0 && a.width == b.width &&
           a.height == b.height && a.labelHeight == b.labelHeight;
}

bool CNUIPropPickUp::KeepBuiltLabels()
{
    if (!m_bLabelsBuilt) return false;
    SLabelKey key;
    if (!CurrentLabelKey(key, GetLabelHeight()) || !SameLabelKey(key, m_LabelKey)) return false;
    if (m_nLitLabel >= 0 && m_nLitLabel < m_nLabelCount)
    {
        m_Labels[m_nLitLabel].textColor = m_dwLitText;
        m_Labels[m_nLitLabel].backColor = m_dwLitBack;
    }
    m_nLitLabel = -1;
    return true;
}

void CNUIPropPickUp::BuildLabels()
{
    m_nLabelCount = 0;
    m_bLabelsBuilt = false;
    m_nLitLabel = -1;
    const int labelHeight = GetLabelHeight();
    SLabelKey key;
    if (!CurrentLabelKey(key, labelHeight)) return;
    CSceneObj* player = nullptr;
    CPointerArray* found = SearchGroundItems(player);
    const int width = key.width;
    const int height = key.height;
    for (DWORD i = 0; found && i < found->GetLength() && m_nLabelCount < kMaxLabels; ++i)
    {
        auto* item = dynamic_cast<CItemObj*>(static_cast<CSceneObj*>(found->GetPointer(i)));
        int x = 0, y = 0;
        if (!item || !item->IsItemObj() || !PickScreenPoint(*item, width, height, x, y)) continue;
        SGroundItemLabel* label = AddLabel();
        label->name = item->GetTooltips();
        label->width = PickNameWidth(label->name) + kLabelPadding;
        label->height = labelHeight;
        label->crid = item->GetCRID();
        label->x = x - label->width / 2 < 0 ? 0 : x - label->width / 2;
        label->y = y - labelHeight < 0 ? 0 : y - labelHeight;
        label->itemId = item->GetItemID();
        label->word1 = item->GetGridWCount();
        label->word2 = item->GetGridHCount();
        label->alwaysPickable = item->IsMoney();
        label->textColor = GetGroundItemColor(*item);
        label->backColor = kBackColor;
    }
    ArrangeLabels(width, height);
    m_LabelKey = key;
    m_bLabelsBuilt = true;
}

void CNUIPropPickUp::ArrangeLabels(int screenWidth, int screenHeight)
{
    for (int r = 0; r < kRows; ++r) m_bRowUsed[r] = 0;
    for (int i = 0; i < m_nLabelCount; ++i)
    {
        SGroundItemLabel& label = m_Labels[i];
        const int rowHeight = label.height + 2;
        if (rowHeight <= 0) return;
        const int startY = label.y;
        const bool upwards = startY * 2 < screenHeight;
        int y = startY - 8;
        for (;;)
        {
            const int row = y / rowHeight;
            if (row >= kRows) return;  // this and all later labels keep their places
            if (row >= 0 && !m_bRowUsed[row])
            {
                m_nRowStart[row] = label.x - 3;
                m_nRowEnd[row] = label.x + label.width;
                m_bRowUsed[row] = 1;
                label.y = row * rowHeight;
                break;
            }
            if (row >= 0)
            {
                const int s = m_nRowStart[row];
                const int e = m_nRowEnd[row];
                if (s < screenWidth - e)
                {
                    if (e + label.width < screenWidth)
                    {
                        label.x = e + 3;
                        m_nRowEnd[row] = label.x + label.width;
                        label.y = row * rowHeight;
                        break;
                    }
                }
                else if (s > label.width)
                {
                    label.x = s - label.width;
                    m_nRowStart[row] = label.x - 3;
                    label.y = row * rowHeight;
                    break;
                }
            }
            y += upwards ? -rowHeight : rowHeight;
            if (y < 0 || y > screenHeight) break;  // no room: the label keeps its place
        }
    }
}

void CNUIPropPickUp::HitTestLabels()
{
    m_dwHoveredCRID = 0xFFFFFFFFu;
    m_bPickFlag = 0;
    const int mx = CUICore::s_info.x;
    const int my = CUICore::s_info.y;
    const bool cursor = CCursorManager::GetCursorManager() != nullptr;
    for (int i = 0; i < m_nLabelCount; ++i)
    {
        SGroundItemLabel& label = m_Labels[i];
        if (!(mx > label.x - 8 && mx < label.x + label.width + 8 && my > label.y - 8 &&
              my < label.y + label.height + 8))
            continue;
        m_bPickFlag = 1;
        m_dwHoveredCRID = label.crid;
        if (!cursor) continue;
        if (m_nLitLabel < 0)
        {
            m_nLitLabel = i;
            m_dwLitText = label.textColor;
            m_dwLitBack = label.backColor;
        }
        label.backColor = kHoverBackColor;
        label.textColor = 0xFFFFFFFFu;
        CUIWndBase::SetMouseOnWindow(1);
        if (m_bLeftDown)
        {
            if (!label.alwaysPickable && !CanPickUpItem(label.itemId, label.word1, label.word2))
            {
                PlaySoundInUI(kPickRefusedSound, 0, SORREL_PLAYMODE_ONCE);
                ShowChatSysText(kPickRefusedText, kPickRefusedChannel);
            }
            else if (auto* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker()))
                checker->PickUpItem(label.crid);
            m_bLeftDown = 0;
        }
        return;
    }
}

void CNUIPropPickUp::DrawLabel(int x, int y, int width, const char16_t* name, uint32_t textColor, uint32_t backColor)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver) return;
    const int height = GetLabelHeight();
    driver->FillScreen(x + 1, y + 1, width - 3, height - 3, backColor, 0.0f);
    m_Line.SetLineLength(static_cast<DWORD>(width));
    m_Line.DrawHLine(x, y);
    if (name) driver->ShowString(name, -1, x + 11, y + 4, textColor, 0, CUIDriver::GetDefCharGap(), -1);
}

void CNUIPropPickUp::DrawHoveredLabel()
{
    const CChecker* checker = CChecker::GetChecker();
    auto* item = dynamic_cast<CItemObj*>(checker ? checker->GetLivingBeActiveUnit() : nullptr);
    int x = 0, y = 0;
    if (!item || !item->IsItemObj() || !PickScreenPoint(*item, GetAppWinCx(), GetAppWinCy(), x, y)) return;
    const char16_t* name = item->GetTooltips();
    const int width = PickNameWidth(name) + kLabelPadding;
    // The label stands 42 pixels above the item's point.
    DrawLabel(x - width / 2, y - 42, width, name, GetGroundItemColor(*item), kBackColor);
}

void CNUIPropPickUp::DrawLabels()
{
    for (int i = 0; i < m_nLabelCount; ++i)
    {
        const SGroundItemLabel& label = m_Labels[i];
        DrawLabel(label.x, label.y, label.width, label.name, label.textColor, label.backColor);
    }
}

void CNUIPropPickUp::Render(LONG, LONG)
{
    m_bPickFlag = 0;
    CModuleMng* mng = CModuleMng::GetModuleMng();
    if (!mng) return;
    if (!m_bHooked)
    {
        Valid();
        m_bHooked = 1;
    }
    if (!g_CfgMirvane.m_UI.ui_AllwaysDisplayItemInfo && !mng->GetKBMng()->IsKeyDown(18))
    {
        DrawHoveredLabel();
        return;
    }
    if (!KeepBuiltLabels()) BuildLabels();
    HitTestLabels();
    DrawLabels();
}

void CNUIPropPickUp::LogicChild(const SMOUSEINFO&)
{
    if (!m_bPickFlag)
    {
        // Kept after the hover, the focus would hold every other window off the mouse.
        if (CUIWndBase::GetScreenFocus() == this) CUIWndBase::SetScreenFocus(nullptr);
        return;
    }
    CUIWndBase::SetScreenFocus(this);
    CUIWndBase::SetMouseOnWindow(1);
}
