#include <cstdio>
#include <string>

#include "base/time/ProfileManager.h"
#include "client/app/GameApp.h"
#include "client/common/ClientAccessors.h"
#include "client/console/ConsoleArgs.h"
#include "client/console/HotKeys.h"
#include "client/data/GlbData.h"
#include "client/hud/player/UIStimulate.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/MBGroupMng.h"
#include "ui/core/CursorManager.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/render/FontRender.h"
#include "ui/render/UIDriver_DX8.h"

namespace
{
constexpr float kDegToRad = 0.0174533f;
constexpr float kRadToDeg = 57.2958f;
constexpr WORD kMsgVisibleRange = 18135;
constexpr int kBillboardInfoLines = 15;
constexpr int kChatTypeCount = 14;
constexpr int kChatShout = 3;
constexpr int kChatScene = 12;

uint32_t UIColorByte(int32_t v)
{
    return static_cast<uint32_t>(v) & 0xFFu;
}

// Four words from `first` on as A, R, G, B; words that are missing or no number count as 0.
DWORD UIColorArg(const CConsoleParms* parms, int first)
{
    uint32_t color = 0;
    for (int i = 0; i < 4; ++i)
    {
        int32_t part = 0;
        ConsoleIntArg(parms, first + i, &part);
        color = (color << 8) | UIColorByte(part);
    }
    return color;
}

int ColorA(DWORD c)
{
    return static_cast<int>((c >> 24) & 0xFFu);
}
int ColorR(DWORD c)
{
    return static_cast<int>((c >> 16) & 0xFFu);
}
int ColorG(DWORD c)
{
    return static_cast<int>((c >> 8) & 0xFFu);
}
int ColorB(DWORD c)
{
    return static_cast<int>(c & 0xFFu);
}

C2DBillboardMng* BillboardMng()
{
    return dynamic_cast<C2DBillboardMng*>(C2DBillboardMngBase::GetInstance());
}

CClientSceneMng* UISceneMng()
{
    return dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
}

// The camera's frustum, screen matrix and change, the scene's fog and the visible state.
void RefreshView(CGameEye* eye)
{
    eye->ApplyViewingFrustumSettings();
    eye->UpdateToScreenMatrix();
    eye->CEye::ApplyChange();
    if (auto* scene = dynamic_cast<CClientScene*>(GetActiveScene())) scene->ApplyFog();
    if (CClientSceneMng* mng = UISceneMng()) mng->UpdateVisibleState(1);
}

void PitchCommand(CConsoleParms* parms, float* setting, const char16_t* format)
{
    float degrees = 0.0f;
    if (ConsoleFloatArg(parms, 1, &degrees)) *setting = degrees * kDegToRad;
    ComPrintf(format, static_cast<double>(*setting * kRadToDeg));
    if (CGameEye* eye = CGameEye::GetEye()) eye->PitchEx(0.0f);
}

void VisibleRangeCommand(CConsoleParms* parms)
{
    CGameEye* eye = CGameEye::GetEye();
    if (!eye) return;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    float range = 0.0f;
    if (ConsoleFloatArg(parms, 1, &range))
    {
        if (range <= 1.0f)
            ComPrintf(u"ui_VisibleRange must > 1.0f");
        else
        {
            ui.ui_VisibleRange = range;
            eye->ApplyViewingFrustumSettings();
            if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetDynamicVisibleRange(range);
            eye->UpdateToScreenMatrix();
            eye->CEye::ApplyChange();
            auto* scene = dynamic_cast<CClientScene*>(GetActiveScene());
            if (scene) scene->ApplyFog();
            if (CClientSceneMng* mng = UISceneMng()) mng->UpdateVisibleState(1);
            g_CfgMirvane.m_Graphic.UpdateVisibleDistSq(range);
            if (scene && scene->GetMBGroupMng()) scene->GetMBGroupMng()->OnVisibleRangeChanged();
            // The range is whole map units, cut to 16 bits.
            SYS_Message(kMsgVisibleRange, static_cast<WORD>(static_cast<int64_t>(range) & 0xFFFF), 0xFFFF, 0xFFFF,
                        nullptr, 0);
        }
    }
    ComPrintf(u"ui_VisibleRange = %f", static_cast<double>(ui.ui_VisibleRange));
}

void WidenRateCommand(CConsoleParms* parms)
{
    CGameEye* eye = CGameEye::GetEye();
    if (!eye) return;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    float rate = 0.0f;
    if (ConsoleFloatArg(parms, 1, &rate))
    {
        if (rate < 1.0f)
            ComPrintf(u"ui_WidenRate must >= 1.0f");
        else
        {
            ui.ui_WidenRate = rate;
            RefreshView(eye);
        }
    }
    ComPrintf(u"ui_WidenRate = %f", static_cast<double>(ui.ui_WidenRate));
}

std::u16string UIUpperWideWord(const CConsoleParms* parms, int index)
{
    char16_t word[256] = {};
    if (!parms->StringTok(index, word, 256, u' ')) return {};
    std::u16string text(word);
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

void ProfileCommand(CConsoleParms* parms)
{
    const int tokens = parms->NumTokens(u' ');
    if (tokens < 2)
    {
        ComPrintf(
            u"参数不对， 参数 = go [索引号](展开指定节点) 或　Save(保存数据) 或 Reset(重置统计) 或 "
            u"FontTex(保存文字纹理)");
        return;
    }
    const std::u16string word = UIUpperWideWord(parms, 1);
    if (word.find(u"GO") != std::u16string::npos)
    {
        int32_t index = 0;
        if (tokens != 3 || !ConsoleIntArg(parms, 2, &index))
        {
            ComPrintf(u"参数不对， 参数 = Save [路径及文件名]");
            return;
        }
        CProfileNode* node = gpGameApp ? gpGameApp->GetProfileNode() : nullptr;
        if (!node) return;
        if (index == -1)
        {
            if (CProfileNode* parent = node->GetParent())
                gpGameApp->SetProfileNode(parent);
            else
                ComPrintf(u"已经到了顶层节点，没有父节点了");
        }
        else if (CProfileNode* child = node->GetSubNode(static_cast<int>(index)))
            gpGameApp->SetProfileNode(child);
        else
            ComPrintf(u"已经到了底层节点，没有子节点了");
    }
    else if (word.find(u"SAVE") != std::u16string::npos)
        ComPrintf(CProfileManager::SaveData(nullptr) ? u"性能数据保存到了 c:\\MirvaneProfile.txt 中"
                                                     : u"保存性能数据失败");
    else if (word.find(u"RESET") != std::u16string::npos)
        CProfileManager::Reset();
    else if (word.find(u"FONTTEX") != std::u16string::npos)
    {
        if (CUIDriver* driver = CUIDriver::s_pDriver)
            for (int font = 0; font < 4; ++font)
                if (CFontRender* render = driver->GetFontRender(font))
                {
                    char tag[16];
                    std::snprintf(tag, sizeof tag, "%d", font);
                    render->SaveFontTexture("c:", tag);
                }
        ComPrintf(u"文字纹理数据保存到了 c:\\ 中");
    }
}

void FpsCommand(CConsoleParms* parms)
{
    int32_t on = 0;
    if (ConsoleIntArg(parms, 1, &on))
    {
        ExecuteConsoleLine(on != 0 ? u"ui_showdisplayfps 1" : u"ui_showdisplayfps 0");
        ExecuteConsoleLine(on != 0 ? u"ui_showping 1" : u"ui_showping 0");
    }
    else
    {
        ExecuteConsoleLine(u"ui_showdisplayfps");
        ExecuteConsoleLine(u"ui_showping");
    }
    ExecuteConsoleLine(u"ui_visiblerange");
}

struct SNamePlateColors
{
    DWORD* fore;
    DWORD* frame;
    DWORD* back;
};

// Console number → name-plate kind: 0 Monster, 1 Nature, 2 FuncNPC, 3 Enemy, 4 Player,
// 5 Friend, 6 Teammate, 7 RedName, 8 Consort, 9 Stall.
bool NamePlateColors(int k, SNamePlateColors* out)
{
    SConfigUI& u = g_CfgMirvane.m_UI;
    const SNamePlateColors kinds[] = {
        {&u.ui_BBNameColor_Monster, &u.ui_BBNameFrameColor_Monster, &u.ui_BBNameBkColor_Monster},
        {&u.ui_BBNameColor_Nature, &u.ui_BBNameFrameColor_Nature, &u.ui_BBNameBkColor_Nature},
        {&u.ui_BBNameColor_FuncNPC, &u.ui_BBNameFrameColor_FuncNPC, &u.ui_BBNameBkColor_FuncNPC},
        {&u.ui_BBNameColor_Enemy, &u.ui_BBNameFrameColor_Enemy, &u.ui_BBNameBkColor_Enemy},
        {&u.ui_BBNameColor_Player, &u.ui_BBNameFrameColor_Player, &u.ui_BBNameBkColor_Player},
        {&u.ui_BBNameColor_Friend, &u.ui_BBNameFrameColor_Friend, &u.ui_BBNameBkColor_Friend},
        {&u.ui_BBNameColor_Teammate, &u.ui_BBNameFrameColor_Teammate, &u.ui_BBNameBkColor_Teammate},
        {&u.ui_BBNameColor_RedName, &u.ui_BBNameFrameColor_RedName, &u.ui_BBNameBkColor_RedName},
        {&u.ui_BBNameColor_Consort, &u.ui_BBNameFrameColor_Consort, &u.ui_BBNameBkColor_Consort},
        {&u.ui_BBNameColor_Stall, &u.ui_BBNameFrameColor_Stall, &u.ui_BBNameBkColor_Stall},
    };
    if (k < 0 || k > 9) return false;
    *out = kinds[k];
    return true;
}

void NameColorCommand(CConsoleParms* parms)
{
    const int tokens = parms->NumTokens(u' ');
    int32_t k = -1;
    SNamePlateColors plate{};
    const bool valid = tokens > 1 && ConsoleIntArg(parms, 1, &k) && NamePlateColors(k, &plate);
    if (valid && tokens > 5)
    {
        *plate.fore = UIColorArg(parms, 2);
        *plate.back = 0;
        if (tokens > 9) *plate.frame = UIColorArg(parms, 6);
        if (tokens > 13) *plate.back = UIColorArg(parms, 10);
        if (C2DBillboardMng* mng = BillboardMng()) mng->UpdateAllBillboardColor();
    }
    if (valid)
    {
        const DWORD f = *plate.fore, o = *plate.frame, b = *plate.back;
        ComPrintf(u"ui_VisibleRange %d 前景色(%d,%d,%d,%d) 描边色(%d,%d,%d,%d) 背景色(%d,%d,%d,%d)", k, ColorA(f),
                  ColorR(f), ColorG(f), ColorB(f), ColorA(o), ColorR(o), ColorG(o), ColorB(o), ColorA(b), ColorR(b),
                  ColorG(b), ColorB(b));
        return;
    }
    ComPrintf(u"ui_BBNameColor 类型  前景色A  R  G  B 描边色A  R  G  B 背景色 A  R  G  B ");
    ComPrintf(u"0：敌对NPC；1：中立NPC；2：友好NPC； 3：敌对玩家；4：中立玩家；5：友好玩家；");
    ComPrintf(u"            6：组队玩家；7：红名；8：夫妻；9：摊位；");
}

void ChatColorCommand(CConsoleParms* parms)
{
    const int tokens = parms->NumTokens(u' ');
    int32_t t = -1, level = 0;
    DWORD fore = 0, back = 0, frame = 0;
    if (tokens < 5)
    {
        if (tokens >= 2 && !ConsoleIntArg(parms, 1, &t)) t = -1;
        if (tokens >= 3 && !ConsoleIntArg(parms, 2, &level)) level = 0;
        ComPrintf(u"ui_ChatColor 类型  声望等级  前景色A  R  G  B      背景色A  R  G  B      描边色A  R  G   B");
        ComPrintf(u"0 :无; 1:当前; 2:队伍; 3:大喊; 4:国家; 5:私聊; 6:离线信息;");
        ComPrintf(u"       7:事件信息; 8:游戏信息; 9: 警告消息球; 10: GM消息; 11: NPC; 12:场景; 13:军团;");
    }
    else if (tokens < 7)
        return;
    else
    {
        if (!ConsoleIntArg(parms, 1, &t)) t = -1;
        if (!ConsoleIntArg(parms, 2, &level)) level = 0;
        fore = UIColorArg(parms, 3);
        if (tokens > 10) back = UIColorArg(parms, 7);
        if (tokens > 14) frame = UIColorArg(parms, 11);
    }
    if (t < 0 || t >= kChatTypeCount) return;
    SConfigUI& u = g_CfgMirvane.m_UI;
    if (t == kChatShout || t == kChatScene)
    {
        const int l = level < 0 ? 0 : (level > 7 ? 7 : level);
        DWORD* fores = t == kChatShout ? u.ui_ChatColorDaHan : u.ui_ChatColorScene;
        DWORD* backs = t == kChatShout ? u.ui_ChatColorBkDaHan : u.ui_ChatColorBkScene;
        DWORD* frames = t == kChatShout ? u.ui_ChatFrameDaHan : u.ui_ChatFrameScene;
        if (fore != 0)
        {
            fores[l] = fore;
            backs[l] = back;
            frames[l] = frame;
        }
        const DWORD f = fores[l], b = backs[l], o = frames[l];
        ComPrintf(u"ui_ChatColor %d  %d   %d %d %d %d    %d  %d %d %d    %d  %d  %d  %d", t, l, ColorA(f), ColorR(f),
                  ColorG(f), ColorB(f), ColorA(b), ColorR(b), ColorG(b), ColorB(b), ColorA(o), ColorR(o), ColorG(o),
                  ColorB(o));
        return;
    }
    if (fore != 0)
    {
        u.ui_ChatColor[t] = fore;
        u.ui_ChatBkColor[t] = back;
    }
    const DWORD f = u.ui_ChatColor[t], b = u.ui_ChatBkColor[t];
    ComPrintf(u"ui_ChatColor %d  %d   %d %d %d %d    %d  %d %d %d", t, 0, ColorA(f), ColorR(f), ColorG(f), ColorB(f),
              ColorA(b), ColorR(b), ColorG(b), ColorB(b));
}

void BillboardColorCommand(CConsoleParms* parms)
{
    SConfigUI& u = g_CfgMirvane.m_UI;
    struct SBillboardColors
    {
        DWORD* fore;
        DWORD* back;
    };
    const SBillboardColors kinds[] = {
        {&u.ui_BBColorDesignation, &u.ui_BBBkColorDesignation},
        {&u.ui_BBColorDesigUser, &u.ui_BBBkColorDesigUser},
        {&u.ui_BBColorStall, &u.ui_BBBkColorStall},
        {&u.ui_BBColorTeammate, &u.ui_BBBkColorTeammate},
        {&u.ui_BBColorNPCTalk, &u.ui_BBBkColorNPCTalk},
        {&u.ui_BBColorPlayerTalk, &u.ui_BBBkColorPlayerTalk},
    };
    const int tokens = parms->NumTokens(u' ');
    int32_t k = -1;
    if (tokens >= 2 && !ConsoleIntArg(parms, 1, &k)) k = -1;
    const bool valid = k >= 0 && k <= 5;
    if (tokens > 5)
    {
        if (valid)
        {
            *kinds[k].fore = UIColorArg(parms, 2);
            *kinds[k].back = tokens > 9 ? UIColorArg(parms, 6) : 0;
        }
        if (C2DBillboardMng* mng = BillboardMng()) mng->UpdateAllBillboardColor();
    }
    if (valid)
    {
        const DWORD f = *kinds[k].fore, b = *kinds[k].back;
        ComPrintf(u"ui_BBColor %d  %d  %d %d %d     %d  %d %d %d", k, ColorA(f), ColorR(f), ColorG(f), ColorB(f),
                  ColorA(b), ColorR(b), ColorG(b), ColorB(b));
        return;
    }
    ComPrintf(u"ui_BBColor 类型  前景色 A  R  G  B      背景色 A  R  G  B ");
    ComPrintf(u"0 :系统称号; 1:自定义称号; 2:摊名; 3:队名; 4:NPC对话; 5:玩家间对话");
}

void StimulateInfoCommand()
{
    CUIStimulate* dlg = CUIStimulate::GetInstance();
    if (!dlg) return;
    if (dlg->IsActive())
    {
        ComPrintf(u"注意，Tuvik斩状态下不能统计信息！\n");
        return;
    }
    const float reward = dlg->GetRewardTime();
    if (reward < 0.0f)
    {
        ComPrintf(u"没有记录，是否还没有成功激活过Tuvik斩？\n");
        return;
    }
    const int32_t kills = dlg->GetKillCount();
    ComPrintf(u"===========================================\n");
    ComPrintf(u"上一次Tuvik斩记录如下\n");
    ComPrintf(u"-------------------------------------------\n");
    ComPrintf(u"额外奖励总时间：%f 秒\n", static_cast<double>(reward));
    ComPrintf(u"杀怪数：%d 个\n", kills);
    ComPrintf(u"平均每次杀怪获得的时间：%f 秒\n", kills > 0 ? static_cast<double>(reward) / kills : 0.0);
    ComPrintf(u"===========================================\n");
}
}  // namespace

int32_t CGlbData::HandleUICmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    int32_t value = 0;
    float number = 0.0f;
    switch (id)
    {
        case 85:
            PitchCommand(parms, &ui.ui_MaxPitch, u"ui_MaxPitch = %f");
            break;
        case 86:
            PitchCommand(parms, &ui.ui_MinPitch, u"ui_MinPitch = %f");
            break;
        case 87:
            if (CGameEye* eye = CGameEye::GetEye())
            {
                if (ConsoleFloatArg(parms, 1, &number))
                {
                    ui.ui_VisibleAngle = number * kDegToRad;
                    RefreshView(eye);
                }
                ComPrintf(u"ui_VisibleAngle = %f", static_cast<double>(ui.ui_VisibleAngle * kRadToDeg));
            }
            break;
        case 88:
            VisibleRangeCommand(parms);
            break;
        case 89:
            WidenRateCommand(parms);
            break;
        case 93:
            if (ConsoleIntArg(parms, 1, &value))
                ui.ui_ShowGeoInfo = value != 0 ? 1 : 0;
            else
                ComPrintf(ui.ui_ShowGeoInfo ? u"r_GeoInfo = 1" : u"r_GeoInfo = 0");
            break;
        case 94:
            ProfileCommand(parms);
            break;
        case 95:
            FpsCommand(parms);
            break;
        case 96:
            NameColorCommand(parms);
            break;
        case 97:
            ChatColorCommand(parms);
            break;
        case 98:
            BillboardColorCommand(parms);
            break;
        case 99:
            if (ConsoleIntArg(parms, 1, &value))
            {
                C2DBillboardMng* mng = BillboardMng();
                ComPrintf(u"找到第%d个消息板", mng ? mng->FindBillboardByGlobleID(static_cast<DWORD>(value)) : -1);
            }
            else
                ComPrintf(u"ui_FindBillboard 玩家ID ");
            break;
        case 100:
            if (ConsoleIntArg(parms, 1, &value))
            {
                if (C2DBillboardMng* mng = BillboardMng())
                    for (int i = 0; i < kBillboardInfoLines; ++i)
                    {
                        const CUIEditString text = mng->GetBillboardInfo(value, i);
                        if (text.IsEmpty()) break;
                        // Player speech may hold percent signs: the text is never a format.
                        ComPrintf(u"%s", text.GetString());
                    }
            }
            else
                ComPrintf(u"ui_ShowBillboard 消息板ID ");
            break;
        case 101:
            if (ConsoleIntArg(parms, 1, &value))
            {
                std::u16string text = u"Test  message ball ";
                for (const char c : std::to_string(value)) text.push_back(static_cast<char16_t>(c));
                ShowMsgBall(text.c_str(), static_cast<uint32_t>(value), static_cast<uint32_t>(-1), nullptr, -1);
            }
            else
                ComPrintf(u"ui_TestMsgBall 消息等级(0~9) ");
            break;
        case 102:
            if (CCursorManager* cursor = CCursorManager::GetCursorManager(); cursor && ConsoleIntArg(parms, 1, &value))
                cursor->ShowErro(value != 0 ? 1 : 0);
            break;
        case 103:
            StimulateInfoCommand();
            break;
        default:
            break;
    }
    return 0;
}
