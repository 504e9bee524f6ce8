#include "client/hud/player/NUIKeenMouse.h"

#include <cstdio>
#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/TableLookups.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sceneobj/SceneObjRecords.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/core/UICore.h"
#include "vantor/VantorConfig.h"
#include "win32/profile.h"

namespace
{
constexpr int kNpcObjType = 1152;

std::u16string KeenNumber(long long n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}
}  // namespace

const SLevelBand CNUIKeenMouse::kDefaultBands[kBandCount] = {
    {-2048, -15, 0xFF6CFBF9u}, {-14, -5, 0xFF9CFF00u},  {-4, 5, 0xFFFFFFFFu},
    {6, 15, 0xFFF6FF00u},      {16, 2048, 0xFFC37DFEu},
};

CNUIKeenMouse::~CNUIKeenMouse()
{
    if (CUICore* core = CUICore::GetUICore(); core && m_bAdded) core->DelTask(this);
}

int CNUIKeenMouse::Create()
{
    CUICore* core = CUICore::GetUICore();
    if (m_bCreated)
    {
        if (core) core->AddTask(this);
        SetWindowPosition(UI_WNDPOS_CENTER);
        SetWindowPosition(Left(), 88);
        return 1;
    }
    if (!InitUIWindow("KeenBloodBoss")) return 0;
    m_bBossLayout = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetWindowPosition(Left(), 88);
    for (int i = 8; i <= 12; ++i) SetChildWndRenderState(i, 0);
    for (int i = 1; i <= 4; ++i) GetStaticPic(static_cast<DWORD>(i)).ShowWindow(0);
    m_Abnormity.SetOwner(this, 0, static_cast<int>(GetWindowHeight()));
    // Moved by the player, at least 80 pixels stay on the screen across; down it keeps
    // between 30 - height and the screen height - 80.
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const LONG width = static_cast<LONG>(GetWindowWidth());
    LockX(80 - width, Vantor_GetWinCxByRes(res) - 80);
    LockY(30 - static_cast<LONG>(GetWindowHeight()), Vantor_GetWinCyByRes(res) - 80);
    if (m_nBandCount == 0)
    {
        const std::string file = std::string(g_PathMng.GetDataPath()) + "System.cfg";
        LoadBands(file.c_str());
    }
    m_bCreated = 1;
    if (core) core->AddTask(this);
    return 1;
}

void CNUIKeenMouse::Close()
{
    Hide();
    if (CUICore* core = CUICore::GetUICore(); core && m_bAdded) core->DelTask(this);
    if (CChecker* checker = CChecker::GetChecker()) checker->SetBeSelectUnitCRID(0xFFFFFFFFu);
    m_Abnormity.Clear();
}

void CNUIKeenMouse::LoadBands(const char* file)
{
    m_nBandCount = kBandCount;
    for (int k = 0; k < kBandCount; ++k)
    {
        char key[32];
        auto read = [&](const char* suffix, int def)
        {
            std::snprintf(key, sizeof key, "Level%02d_%s", k + 1, suffix);
            return static_cast<int>(GetPrivateProfileIntA("LevelColor", key, def, file));
        };
        SLevelBand band;
        band.left = read("Left", -1);
        band.right = read("Right", -1);
        band.color = 0xFF000000u + (static_cast<uint32_t>(read("Color_R", 0)) & 0xFF) * 65536 +
                     (static_cast<uint32_t>(read("Color_G", 0)) & 0xFF) * 256 +
                     (static_cast<uint32_t>(read("Color_B", 0)) & 0xFF);
        const bool valid =
            band.left < band.right && band.color != 0xFF000000u && (k == 0 || m_Bands[k - 1].right < band.left);
        if (!valid)
        {
            for (int i = 0; i < kBandCount; ++i) m_Bands[i] = kDefaultBands[i];
            return;
        }
        m_Bands[k] = band;
    }
}

int CNUIKeenMouse::GetLevelBand(int playerLevel, int targetLevel, int isNpc) const
{
    if (isNpc) return 2;
    const int d = targetLevel - playerLevel;
    if (d <= m_Bands[0].right) return 0;
    if (d <= m_Bands[1].right) return 1;
    if (d <= m_Bands[2].right) return 2;
    if (d > m_Bands[3].right) return 4;
    return 3;
}

uint32_t CNUIKeenMouse::GetLevelColor(int playerLevel, int targetLevel, int isNpc) const
{
    if (isNpc) return 0xFFFFFFFFu;
    return m_Bands[GetLevelBand(playerLevel, targetLevel, 0)].color;
}

void CNUIKeenMouse::SelectBossFrame(int frame)
{
    if (frame < 0 || frame > 4)
    {
        m_nBossFrame = -1;
        return;
    }
    for (int i = 0; i < 5; ++i) GetStaticPic(static_cast<DWORD>(i)).ShowWindow(i == frame ? 1 : 0);
    m_nBossFrame = frame;
}

void CNUIKeenMouse::SetBossLayout(int isBoss, int frame)
{
    if (!isBoss)
    {
        if (m_bBossLayout == 1 && ReloadUI("KeenBlood")) m_bBossLayout = 0;
        return;
    }
    if (m_bBossLayout == 0 && ReloadUI("KeenBloodBoss")) m_bBossLayout = 1;
    SelectBossFrame(frame);
}

void CNUIKeenMouse::Hide()
{
    if (m_bShown) ShowWindow(0);
}

void CNUIKeenMouse::uicore_task()
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player)
    {
        Hide();
        return;
    }
    CSceneObj* unit = checker->GetBeSelectedUnit();
    if (C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance())
    {
        plates->m_dwTargetCRID[0] = 0xFFFFFFFFu;
        plates->m_dwTargetCRID[0] = checker->GetBeSelectUnitCRID();
        plates->m_dwTargetCRID[1] = checker->GetBeActiveUnitCRID();
    }
    if (!unit || unit->IsInDeadLogic() || unit->IsMineNPC())
    {
        Hide();
        return;
    }
    const bool isNpc = unit->GetObjType() == kNpcObjType;
    if (isNpc || unit->IsPlayerObj())
    {
        if (m_bBossLayout == 1 && ReloadUI("KeenBlood")) m_bBossLayout = 0;
    }
    else
    {
        m_nUnitDataId = static_cast<int>(unit->GetExcelID());
        const int frame = GetExcelTable10Column94(unit->GetExcelID());
        SetBossLayout(frame != -1, frame);
    }
    if (const SSceneObjAttrib* attrib = unit->GetObjAttrib())
        m_Abnormity.SyncMasks(attrib->m_qwInnerState[0], attrib->m_qwInnerState[1]);
    else
        m_Abnormity.SyncMasks(0, 0);

    const int playerLevel = static_cast<int>(player->GetLevel());
    const int unitLevel = static_cast<int>(unit->GetLevel());
    const uint32_t color = GetLevelColor(playerLevel, unitLevel, isNpc ? 1 : 0);
    const int band = GetLevelBand(playerLevel, unitLevel, isNpc ? 1 : 0);
    const char16_t* name = unit->GetNameText();
    const CScene* scene = player->GetScene();
    if (!scene) return;
    const int forbidNames = scene->IsForbidPlayerName();
    if (name != m_pLastName || band != m_nLastBand)
    {
        m_pLastName = name;
        m_strName = name ? name : u"";
        if (unit->IsPlayerObj())
        {
            if (forbidNames)
            {
                m_strName.clear();
                m_pLastName = u"";
            }
            else
            {
                // The level as a monster's reads (the ring text 1876 names a task's ring).
                m_strName += u"(" + KeenNumber(unitLevel) + CaptionText(kCaptionLevelMark, u"级") + u")";
            }
        }
        else if (unit->GetGameSide() != 1 && !isNpc)
        {
            m_strName += u"(" + KeenNumber(unitLevel) + CaptionText(kCaptionLevelMark, u"级") + u")";
        }
        m_nLastBand = band;
        CUICtrlLabel& label = GetLabel(7);
        label.SetCaption(m_strName.c_str());
        label.SetTextColor(color);
    }
    // A zero maximum leaves the bars as they are.
    CUICtrlProgressBar& health = GetProgressBar(5);
    const int maxHP = static_cast<int>(unit->GetMaxHP() + unit->GetMaxHP0());
    if (maxHP > 0)
    {
        health.SetRange(0, maxHP);
        health.SetPos(static_cast<int>(unit->GetHP()));
    }
    CUICtrlProgressBar& mana = GetProgressBar(6);
    const int maxMana = static_cast<int>(unit->GetMaxMana() + unit->GetMaxMana0());
    if (maxMana > 0)
    {
        mana.SetRange(0, maxMana);
        mana.SetPos(maxMana == 2 ? 2 : static_cast<int>(unit->GetMana()));
    }
    if (!m_bShown) ShowWindow(1);
}

void CNUIKeenMouse::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIKeenMouse::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    m_Abnormity.Draw();
}

void CNUIKeenMouse::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    m_Abnormity.UpdateHover(x, y);
}

void CNUIKeenMouse::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_Abnormity.ClearHover();
}
