#include "ui/core/MirvaneShortCut.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "brelix/WinIniFile.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "ui/core/UIWndBase.h"
#include "win32ui/pointer.h"

CMirvaneShortCut* CMirvaneShortCut::s_pShortCutDlg = nullptr;

namespace
{
constexpr const char* kShortCutSource = "MirvaneShortCut";
constexpr const char* kShortCutSection = "SHORTCUT";

// One pair of shortcuts: the base of both names and their display text id.
struct SShortCutPair
{
    const char* base;
    int textID;
};

constexpr SShortCutPair kShortCutPairs[] = {
    {"MOVE_UP", 7091},
    {"MOVE_DOWN", 7095},
    {"MOVE_LEFT", 7092},
    {"MOVE_RIGHT", 7094},
    {"QUICK1", 5226},
    {"QUICK2", 5227},
    {"QUICK3", 5228},
    {"QUICK4", 5229},
    {"QUICK5", 5230},
    {"QUICK6", 5231},
    {"QUICK7", 5232},
    {"QUICK8", 5233},
    {"QUICK9", 18605},
    {"QUICK10", 18606},
    {"RIGHT_SKILL", 2233},
    {"HELP", 5234},
    {"OPEN_QUICK", 5235},
    {"QUICK_BAR1_", 5236},
    {"QUICK_BAR2_", 5270},
    {"QUICK_BAR3_", 5271},
    {"MAKE_FRIEND", 5237},
    {"MAKE_FRIEND_MENU", 5238},
    {"GAMESHOP_MENU", 5238},
    {"REFUSE_MAKE_FRIEND", 5239},
    {"MAKE_TEAM", 2301},
    {"TEAM_MENU", 5240},
    {"REFUSE_MAKE_TEAM", 5241},
    {"TRADE", 2302},
    {"REFUSE_TRADE", 5242},
    {"INTERCHANGE", 15478},
    {"OPEN_QUERY_LIST", 5244},
    {"RECEIVE_ALL_QUERY", 5245},
    {"LOOK_OTHER_PLAYER", 19859},
    {"ATTRIBUTE", 4952},
    {"EQUIP", 4953},
    {"ITEM", 5246},
    {"SKILL", 4955},
    {"MISSION", 4956},
    {"COUNTRY", 2155},
    {"SYSTEM", 2157},
    {"RADAR_NAME_POS", 8302},
    {"RADAR_RATE", 5249},
    {"WALK_RUN", 5250},
    {"PEACE_KILL", 5251},
    {"STAND_SIT", 5252},
    {"SHOW_SWITCH", 5253},
    {"OPEN_CHAT", 5254},
    {"CHAT_RIVET_SWITCH", 5255},
    {"CLEAR_CHAT", 2304},
    {"CHANGE_TAB", 35567},
    {"CHANGE_LAST_TAB", 35599},
    {"EXTEND_VIDICON", 5263},
    {"CUT_VIDICON", 5262},
    {"CHANGE_EQUIP", 5259},
    {"VIDICON_TURN_LEFT", 5261},
    {"VIDICON_TURN_RIGHT", 5260},
    {"VIDICON_TURN_UP", 5258},
    {"VIDICON_TURN_DOWN", 5257},
    {"EYE_TYPE_FREE", 8912},
    {"EYE_TYPE_CUSTOM_FIX", 8914},
    {"EYE_TYPE_FOLLOW", 10265},
    {"EYE_FIND_NORTH", 8980},
    {"EYE_CATCH_CUSTOM", 8981},
    {"CLEAR_SCREEN", 5264},
    {"CHANGE_VIDICON_POS", 5265},
    {"HERO_REST", 5266},
    {"HERO_ATTACK", 5267},
    {"SUMMONER_REST", 5268},
    {"SUMMONER_ATTACK", 5269},
    {"CORPS", 18447},
    {"QUICKBAR_EX", 28055},
    {"MSGBALL", 28056},
    {"AUTO_PICKUP_ITEM", 33017},
    {"SWITCH_HOUSECARL_CMD", 45395},
    {"SWITCH_HOUSECARL_MENU", 45396},
    {"SWITCH_HCEDUCATE_MENU", 45397},
    {"SWITCH_REFINE_DECOMPOSE", 45398},
    {"SWITCH_REFINE_FUWEN", 54888},
    {"SWITCH_REFINE_SAOMA", 54465},
    {"SHORTCUT_RELIVE", 0},
    {"SHORTCUT_RELIVE", 0},
    {"SHORTCUT_RELIVE", 0},
    {"SHORTCUT_RELIVE", 0},
    {"SHORTCUT_RELIVE", 0},
    {"SWITCH_REFINE_BINGHUN", 0},
    {"SWITCH_REFINE_SOLD_INHERIT", 0},
    {"SWITCH_REFINE_XING_PAN_A", 0},
    {"SWITCH_REFINE_TONGBAO", 0},
    {"SWITCH_REFINE_AUTOFIGHT", 0},
    {"SHORTCUT_UPDATEJIANGHUNSTATE", 54465},
};
static_assert(sizeof(kShortCutPairs) / sizeof(kShortCutPairs[0]) * 2 == CMirvaneShortCut::kShortCutCount);

// The first pairs (up to the right-button skill) name their keys "_1" and "_2".
constexpr int kUnderscorePairs = 15;
constexpr int kRelivePair = 79;
constexpr int kTongbaoPair = 87;

const std::vector<std::string>& ShortCutNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> v;
        for (int p = 0; p < CMirvaneShortCut::kShortCutCount / 2; ++p)
        {
            const std::string base = kShortCutPairs[p].base;
            if (p >= kRelivePair && p < kRelivePair + 5)
            {
                const int n = (p - kRelivePair) * 2;
                v.push_back(base + std::to_string(n + 1));
                v.push_back(base + std::to_string(n + 2));
            }
            else if (p < kUnderscorePairs)
            {
                v.push_back(base + "_1");
                v.push_back(base + "_2");
            }
            else
            {
                v.push_back(base + "1");
                // Stored files know both of this pair under the first name.
                v.push_back(base + (p == kTongbaoPair ? "1" : "2"));
            }
        }
        return v;
    }();
    return names;
}

// Held in the frame's keyboard state, or already now: a modifier pressed within the frame of
// the key it goes with counts (Ctrl+Alt and the key pressed at once).
bool IsHeld(DWORD key)
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && (mng->GetKBMng()->GetKeyState(key) >= 16 || (GetAsyncKeyState(static_cast<int>(key)) & 0x8000) != 0);
}

bool IsConsoleOpen()
{
    const CConsoleUI* console = CConsoleUI::GetConsoleUI();
    return console && console->m_bActive;
}

std::string OptionFilePath()
{
    return std::string(g_PathMng.GetDataPath()) + "GameOption.cfg";
}

bool ValidKey(int key, int flags)
{
    return key >= 0 && key < CMirvaneShortCut::kKeyCount && flags >= 0 && flags < CMirvaneShortCut::kFlagCount;
}
}  // namespace

CMirvaneShortCut::CMirvaneShortCut()
{
    ClearKeyTable();
    s_pShortCutDlg = this;
}

CMirvaneShortCut::~CMirvaneShortCut()
{
    Release();
    if (s_pShortCutDlg == this) s_pShortCutDlg = nullptr;
}

void CMirvaneShortCut::ClearKeyTable()
{
    for (SKeyEntry& e : m_Keys)
        for (int f = 0; f < kFlagCount; ++f)
        {
            e.pFunc[f] = nullptr;
            e.nShortcut[f] = -1;
        }
}

const char* CMirvaneShortCut::GetShortcutName(int shortcut)
{
    if (shortcut < 0 || shortcut >= kShortCutCount) return nullptr;
    return ShortCutNames()[static_cast<size_t>(shortcut)].c_str();
}

int CMirvaneShortCut::FindShortcut(const char* name)
{
    if (!name) return -1;
    for (int i = 0; i < kShortCutCount; ++i)
        if (ShortCutNames()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

CMirvaneShortCut::ShortCutFunc CMirvaneShortCut::GetFunction(const char* name) const
{
    const int i = FindShortcut(name);
    return i < 0 ? nullptr : m_Info[i].pFunc;
}

CMirvaneShortCut::ShortCutFunc CMirvaneShortCut::GetKeyFunction(int key, int flags) const
{
    return ValidKey(key, flags) ? m_Keys[key].pFunc[flags] : nullptr;
}

int CMirvaneShortCut::GetKeyShortcut(int key, int flags) const
{
    return ValidKey(key, flags) ? m_Keys[key].nShortcut[flags] : -1;
}

// --- the option file ---

void CMirvaneShortCut::LoadShotCutFromIni()
{
    if (m_bLoad)
    {
        for (SShortcutFunctionInfo& info : m_Info) info.ResetKeyFlags();
        ClearKeyTable();
    }
    for (int i = 0; i < kShortCutCount; ++i) m_Info[i].nTextID = kShortCutPairs[i / 2].textID;
    CWinIniFile ini;
    ini.Init(OptionFilePath().c_str());
    std::vector<int> taken;  // key * 5 + modifier, sorted
    for (int i = 0; i < kShortCutCount; ++i)
    {
        int value = ini.LoadProfileInt(kShortCutSection, GetShortcutName(i), -1);
        if (value == -1) value = g_CfgMirvane.m_DefaultOpt.m_HotKeys[i];
        if (value < 0) continue;
        const int key = value % 1000;
        const int flags = (value / 1000) % 5;
        if (key == 0 && flags == 0)
        {
            m_Info[i].ResetKeyFlags();
            continue;
        }
        const int pair = key * kFlagCount + flags;
        const auto at = std::lower_bound(taken.begin(), taken.end(), pair);
        if (at != taken.end() && *at == pair)
            m_Info[i].ResetKeyFlags();
        else
        {
            taken.insert(at, pair);
            m_Info[i].nKey = key;
            m_Info[i].nKeyFlags = flags;
        }
    }
    m_bLoad = 1;
}

void CMirvaneShortCut::SaveShotCurToIni()
{
    CWinIniFile ini;
    ini.Init(OptionFilePath().c_str());
    ini.HoldWrites();  // the file written once, for all the keys
    for (int i = 0; i < kShortCutCount; ++i)
        ini.SaveProfileInt(kShortCutSection, GetShortcutName(i), m_Info[i].nKey + 1000 * m_Info[i].nKeyFlags);
    ini.Flush();
}

// --- binding ---

void CMirvaneShortCut::SetFucntionList(ShortCutFunc func, int shortcut)
{
    if (shortcut < 0 || shortcut >= kShortCutCount)
    {
        MirvaneSaveLog("code pass %s, %i\n", kShortCutSource, 492);
        return;
    }
    if (!m_bLoad) LoadShotCutFromIni();
    if (!func)
    {
        MirvaneSaveLog("code pass %s, %i\n", kShortCutSource, 504);
        return;
    }
    SShortcutFunctionInfo& info = m_Info[shortcut];
    info.pFunc = func;
    if (info.nKey == 0 && info.nKeyFlags == 0) return;
    if (info.nKey < 0 || info.nKey >= kKeyCount)
    {
        MirvaneSaveLog("code pass %s, %i\n", kShortCutSource, 519);
        return;
    }
    if (info.nKeyFlags < 0 || info.nKeyFlags >= kFlagCount)
    {
        MirvaneSaveLog("code pass %s, %i\n", kShortCutSource, 525);
        return;
    }
    m_Keys[info.nKey].pFunc[info.nKeyFlags] = func;
    m_Keys[info.nKey].nShortcut[info.nKeyFlags] = shortcut;
}

void CMirvaneShortCut::SetShortcutListKey(int shortcut, int key, int flags)
{
    if (shortcut < 0 || shortcut >= kShortCutCount || !ValidKey(key, flags)) return;
    m_Info[shortcut].nKey = key;
    m_Info[shortcut].nKeyFlags = flags;
    SetShortCutFunction(key, flags, m_Info[shortcut].pFunc, shortcut);
}

void CMirvaneShortCut::SetShortcutListKey(const char* name, int key, int flags)
{
    if (!ValidKey(key, flags)) return;
    const int i = FindShortcut(name);
    if (i >= 0) SetShortcutListKey(i, key, flags);
}

int CMirvaneShortCut::GetShortcutListKey(int shortcut) const
{
    return shortcut >= 0 && shortcut < kShortCutCount ? m_Info[shortcut].nKey : -1;
}

int CMirvaneShortCut::GetShortcutListKeyFlags(int shortcut) const
{
    return shortcut >= 0 && shortcut < kShortCutCount ? m_Info[shortcut].nKeyFlags : 0;
}

SShortcutFunctionInfo* CMirvaneShortCut::GetFunctionList(int& count)
{
    count = kShortCutCount;
    return m_Info;
}

void CMirvaneShortCut::CloseOrOpenHotKeyFunc(int shortcut, int close)
{
    if (shortcut >= 0 && shortcut < kShortCutCount) m_Info[shortcut].bOpen = close == 0 ? 1 : 0;
}

int CMirvaneShortCut::IsOpenHotKeyFunc(int shortcut) const
{
    return shortcut >= 0 && shortcut < kShortCutCount ? m_Info[shortcut].bOpen : 0;
}

CMirvaneShortCut::ShortCutFunc CMirvaneShortCut::SetShortCutFunction(int key, int flags, ShortCutFunc func,
                                                                     int shortcut)
{
    if (!ValidKey(key, flags)) return nullptr;
    SKeyEntry& e = m_Keys[key];
    const ShortCutFunc old = e.pFunc[flags];
    e.pFunc[flags] = func;
    e.nShortcut[flags] = shortcut;
    return old == func ? nullptr : old;
}

void CMirvaneShortCut::SetShortcutListFunction(int shortcut, ShortCutFunc func)
{
    if (shortcut >= 0 && shortcut < kShortCutCount) m_Info[shortcut].pFunc = func;
}

void CMirvaneShortCut::BuildAll(ShortCutFunc* funcs, int count)
{
    if (m_bBuild) Release();
    for (int i = 0; i < count && i < kShortCutCount && funcs; ++i) m_Info[i].pFunc = funcs[i];
    if (!m_bLoad) LoadShotCutFromIni();
    SetShortcutFromFunctionList();
    m_bBuild = 1;
}

void CMirvaneShortCut::SetShortcutFromFunctionList()
{
    for (int i = 0; i < kShortCutCount; ++i)
    {
        SShortcutFunctionInfo& info = m_Info[i];
        if (!info.pFunc || !ValidKey(info.nKey, info.nKeyFlags)) continue;
        const ShortCutFunc replaced = SetShortCutFunction(info.nKey, info.nKeyFlags, info.pFunc, i);
        if (!replaced) continue;
        for (SShortcutFunctionInfo& other : m_Info)
            if (other.pFunc == replaced) other.ResetKeyFlags();
    }
}

void CMirvaneShortCut::Release()
{
    for (SShortcutFunctionInfo& info : m_Info) info.Reset();
    ClearKeyTable();
    m_bBuild = 0;
    m_bLoad = 0;
}

void CMirvaneShortCut::ReleaseAll()
{
    ClearKeyTable();
}

// --- firing ---

int CMirvaneShortCut::GetHeldFlags()
{
    if (IsHeld(17)) return IsHeld(18) ? 4 : 1;
    if (IsHeld(18)) return 2;
    if (IsHeld(16)) return 3;
    return 0;
}

void CMirvaneShortCut::CheckHotKeyDown(int key)
{
    if (!m_bSwitch) return;
    DealShortcut(key, GetHeldFlags());
}

void CMirvaneShortCut::DealShortcut(int key, int flags)
{
    if (!m_bSwitch || !ValidKey(key, flags)) return;
    const SKeyEntry& e = m_Keys[key];
    const ShortCutFunc func = e.pFunc[flags];
    if (!func || IsConsoleOpen()) return;
    const bool fKeyEscEnter = (key >= 112 && key <= 135) || key == 27 || key == 13;
    if (CUIWndBase::s_pEditBox && flags == 0 && !fKeyEscEnter) return;
    if (CUIWndBase::IsHaveModelWnd()) return;
    if (CModuleMng* mng = CModuleMng::GetModuleMng(); mng && mng->GetModuleState() != MODULE_GAME) return;
    const int shortcut = e.nShortcut[flags];
    if (shortcut >= 0 && shortcut < kShortCutCount && !m_Info[shortcut].bOpen) return;
    const CGameClock* clock = CGameClock::GetClock();
    const float now = clock ? clock->GetAppTime() : 0.0f;
    if (now < m_fNextTime) return;
    m_fNextTime = now + 0.01f;
    func();
}

void CMirvaneShortCut::DirectLogicShortcut(int shortcut)
{
    if (shortcut < 0 || shortcut >= kShortCutCount) return;
    const SShortcutFunctionInfo& info = m_Info[shortcut];
    int flags = info.nKeyFlags;
    switch (flags)
    {
        case 1:
            if (!IsHeld(17)) return;
            break;
        case 2:
            if (!IsHeld(18)) return;
            break;
        case 3:
            if (!IsHeld(16)) return;
            break;
        case 4:
            if (!IsHeld(17) && !IsHeld(18)) return;
            break;
        default:
            flags = 0;
            break;
    }
    if (info.nKey < 0 || info.nKey >= kKeyCount) return;
    const ShortCutFunc func = m_Keys[info.nKey].pFunc[flags];
    if (!func || IsConsoleOpen() || !IsHeld(static_cast<DWORD>(info.nKey))) return;
    func();
}
