#include "client/hud/UILayoutSections.h"

#include <cstring>
#include <iterator>

#include "client/common/WindowIni.h"
#include "ui/core/UIWndBase.h"

namespace
{
CUIWndBase* NoLayoutWindow()
{
    return nullptr;
}

// The dialogs join this table as they are built.
const SUILayoutSection kUILayoutSections[] = {
    {"TeamAsk", &NoLayoutWindow},
    {"TeamCtrl", &NoLayoutWindow},
    {"TeamMate", &NoLayoutWindow},
    {"LeaveWord", &NoLayoutWindow},
    {"SysMenu", &NoLayoutWindow},
    {"Item", &NoLayoutWindow},
    {"Skill_FaceTab", &NoLayoutWindow},
    {"Skill_SkillTab", &NoLayoutWindow},
    {"SkillEx", &NoLayoutWindow},
    {"Equipment_EquipTab", &NoLayoutWindow},
    {"Equipment_HorseTab", &NoLayoutWindow},
    {"Attribute_AttributeTab", &NoLayoutWindow},
    {"Attribute_StateTab", &NoLayoutWindow},
    {"PlayerState", &NoLayoutWindow},
    {"ChatList", &NoLayoutWindow},
    {"TaskList", &NoLayoutWindow},
    {"MakeFriend", &NoLayoutWindow},
    {"Relive", &NoLayoutWindow},
    {"BigRadarMap", &NoLayoutWindow},
    {"QuickBar", &NoLayoutWindow},
    {"InlayDlg", &NoLayoutWindow},
    {"LookChat", &NoLayoutWindow},
    {"PlayerAbnormity", &NoLayoutWindow},
    {"Compound", &NoLayoutWindow},
    {"HuangBang", &NoLayoutWindow},
    {"NpcChat", &NoLayoutWindow},
    {"PlayerChat", &NoLayoutWindow},
    {"NpcTrade", &NoLayoutWindow},
    {"NpcTradeBlacksmith", &NoLayoutWindow},
    {"Depot", &NoLayoutWindow},
    {"StallPrepare", &NoLayoutWindow},
    {"MsgBox", &NoLayoutWindow},
    {"StallBuyItems", &NoLayoutWindow},
    {"PlayerTrade", &NoLayoutWindow},
    {"StallInfo", &NoLayoutWindow},
    {"Callboard", &NoLayoutWindow},
    {"RewardTask", &NoLayoutWindow},
    {"FactionPasswd", &NoLayoutWindow},
    {"CreateFaction", &NoLayoutWindow},
    {"ListFaction", &NoLayoutWindow},
    {"TaskCue", &NoLayoutWindow},
    {"TxtLook", &NoLayoutWindow},
};

bool IsChatListSection(const char* name)
{
    return std::strcmp(name, "ChatList") == 0;
}
}  // namespace

const SUILayoutSection* GetUILayoutSections(size_t& count)
{
    count = std::size(kUILayoutSections);
    return kUILayoutSections;
}

void LoadUILayoutSections(CWindowIni& ini, const SUILayoutSection* sections, size_t count)
{
    for (size_t i = 0; sections && i < count; ++i)
    {
        CUIWndBase* window = sections[i].window ? sections[i].window() : nullptr;
        const SWindowIniRecord* record = ini.LoadWindow(sections[i].name, window);
        if (record && window && IsChatListSection(sections[i].name) && record->extra[0] > 0 && record->extra[1] > 0)
            window->SetWindowSize(static_cast<DWORD>(record->extra[0]), static_cast<DWORD>(record->extra[1]));
    }
}

void SaveUILayoutSections(CWindowIni& ini, const SUILayoutSection* sections, size_t count)
{
    for (size_t i = 0; sections && i < count; ++i)
    {
        CUIWndBase* window = sections[i].window ? sections[i].window() : nullptr;
        if (!window) continue;
        if (IsChatListSection(sections[i].name))
            ini.SaveWindow(sections[i].name, window, static_cast<int>(window->GetWindowWidth()),
                           static_cast<int>(window->GetWindowHeight()), 0, 0);
        else
            ini.SaveWindow(sections[i].name, window, 0, 0, 0, 0);
    }
}
