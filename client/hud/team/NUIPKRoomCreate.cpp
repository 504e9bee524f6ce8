#include "client/hud/team/NUIPKRoomCreate.h"

#include <algorithm>

#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/HudCaptionTexts.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CompetitionData.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/crt.h"

namespace
{
constexpr int32_t kRoomLevelCap = 200;

const char16_t* RoomText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

bool IsRoomBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
}
}  // namespace

SPKRoomSettings MakePKRoomSettings(uint32_t sceneID, uint32_t maxLevel, uint32_t minLevel, uint32_t modeCode,
                                   uint32_t teams, uint32_t modeIndex, const std::u16string& name)
{
    SPKRoomSettings record;
    const auto length = static_cast<uint32_t>(std::min<size_t>(name.size(), SPKRoomSettings::kMaxNameLength));
    record.dwRoom = (sceneID & 0xFF) | ((maxLevel & 0xFF) << 8) | ((minLevel & 0xFF) << 16) | ((modeCode & 0xFF) << 24);
    record.dwTeams = (teams & 0xF) | ((length & 0x1F) << 4) | ((modeIndex & 0x7) << 9);
    for (uint32_t i = 0; i < length; ++i) record.szName[i] = name[i];
    return record;
}

bool CheckPKRoomInput(SPKRoomInput& input, const SCompetitionScene& scene, uint32_t mode)
{
    if (input.name.empty())
    {
        ShowPlainMsgBall(CaptionText(kHudCaptionRoomName, u"请输入房间名"));
        return false;
    }
    const int32_t least = scene.ModeMinTeams(mode);
    const int32_t most = scene.ModeMaxTeams(mode);
    if (input.teams < least || input.teams > most)
    {
        ShowPlainMsgBall(FormatCheckedW(CaptionText(kHudCaptionTeamRange, u"此模式下该地图要求队伍数范围: [%d - %d]"),
                                        {FmtInt(least), FmtInt(most)})
                             .c_str());
        return false;
    }
    CSceneObj* player = GetLocalPlayer();
    if (!player) return false;
    const auto own = static_cast<int32_t>(player->GetLevel());
    if (input.minLevel == 0) input.minLevel = 1;
    if (input.minLevel > own)
    {
        ShowPlainMsgBall(CaptionText(kHudCaptionLowAboveYou, u"房间最低等级不能高于您自己的等级！"));
        return false;
    }
    input.maxLevel = std::min(input.maxLevel, kRoomLevelCap);
    if (input.maxLevel < own)
    {
        ShowPlainMsgBall(CaptionText(kHudCaptionHighBelowYou, u"房间最高等级不能低于您自己的等级！"));
        return false;
    }
    return true;
}

int32_t PKEditNumber(CUICtrlEditBox& edit)
{
    const std::u16string text = PKEditTrimmed(edit);
    int64_t value = 0;
    for (char16_t c : text)
    {
        if (c < u'0' || c > u'9') break;
        value = std::min<int64_t>(value * 10 + (c - u'0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

std::u16string PKEditTrimmed(CUICtrlEditBox& edit)
{
    const char16_t* raw = edit.GetText().GetString();
    std::u16string text = raw ? raw : u"";
    while (!text.empty() && IsRoomBlank(text.back())) text.pop_back();
    size_t first = 0;
    while (first < text.size() && IsRoomBlank(text[first])) ++first;
    return text.substr(first);
}

void PKSetEditNumber(CUICtrlEditBox& edit, int32_t value)
{
    const std::u16string text = FormatCheckedW(u"%d", {FmtInt(value)});
    edit.SetText(text.c_str(), -1);
}

int CNUIPKRoomCreate::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("PKCreateRoom")) return 0;
    const struct
    {
        DWORD id;
        uint32_t text;
    } labels[] = {{50, 7273}, {51, 7274}, {52, 7275}, {53, 7277}, {57, 7278},
                  {58, 7279}, {59, 7280}, {60, 7282}, {61, 7281}, {62, 7224}};
    for (const auto& l : labels) GetLabel(l.id).SetCaption(RoomText(l.text));
    for (DWORD id : {kTeamsEdit, kMinLevelEdit, kMaxLevelEdit}) GetEditBox(id).SetInputType(EDIT_INPUT_NUMBER);
    GetButton(kCreate).SetCaption(RoomText(18588));
    GetButton(82).SetCaption(RoomText(18589));
    GetButton(81).SetCaption(RoomText(7283));
    for (DWORD id : {54u, 55u, 56u, 68u, 69u, kPreview, kNameEdit}) SetChildWndBackColor(id, 0xFF000000);
    GetButton(11).SetTootips(RoomText(7284));
    GetButton(12).SetTootips(RoomText(7284));
    GetButton(9).SetTootips(RoomText(7285));
    GetButton(10).SetTootips(RoomText(7285));
    for (DWORD id = kFirstSceneRow; id < kFirstSceneRow + kSceneRows; ++id)
    {
        CUICtrlLabel& row = GetLabel(id);
        row.RegistryWindow();
        row.SetWindowActive(1);
    }
    m_pScrollBar = &GetScrollBar(kSceneScroll);
    m_pScrollBar->AttachScrollBarEvent(this);
    GetEditBox(kNameEdit).SetInputRange(0, SPKRoomSettings::kMaxNameLength, 0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetDialogModel(1);
    SetScreenMoveRange();

    const std::vector<SCompetitionScene>& scenes = GetCompetitionData().GetScenes();
    if (!scenes.empty()) m_nSelectedScene = 0;
    CTextureMng* textures = g_SysGobals.pRadarTexMng;
    m_Previews.assign(scenes.size(), __PICTILE_INFO{});
    for (size_t i = 0; i < scenes.size() && textures; ++i)
    {
        CTexture* texture =
            textures->QueryTexture(scenes[i].PreviewTexture(), 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
        if (!texture) continue;
        __PICTILE_INFO& tile = m_Previews[i];
        const auto w = static_cast<int>(texture->GetWidth());
        const auto h = static_cast<int>(texture->GetHeight());
        tile.bValid = 1;
        tile.dwTexID = scenes[i].PreviewTexture();
        tile.pTexture = texture;
        tile.pTextureMng = textures;
        tile.dwWidth = tile.dwTexWidth = static_cast<uint32_t>(w);
        tile.dwHeight = tile.dwTexHeight = static_cast<uint32_t>(h);
        CUIDriver::TransformUV(tile, 0, 0, w, h, w, h);
    }
    m_bBuilt = 1;
    return 1;
}

int CNUIPKRoomCreate::HasPreview(int scene) const
{
    return scene >= 0 && scene < static_cast<int>(m_Previews.size()) && m_Previews[static_cast<size_t>(scene)].bValid;
}

const SCompetitionScene* CNUIPKRoomCreate::SelectedScene() const
{
    const std::vector<SCompetitionScene>& scenes = GetCompetitionData().GetScenes();
    if (m_nSelectedScene < 0 || m_nSelectedScene >= static_cast<int>(scenes.size())) return nullptr;
    return &scenes[static_cast<size_t>(m_nSelectedScene)];
}

void CNUIPKRoomCreate::ShowWindow(int show)
{
    if (!m_bBuilt) return;
    if (CSceneObj* player = GetLocalPlayer())
    {
        const auto level = static_cast<int32_t>(player->GetLevel());
        PKSetEditNumber(GetEditBox(kMinLevelEdit), level);
        PKSetEditNumber(GetEditBox(kMaxLevelEdit), level);
    }
    const SCompetitionScene* scene = SelectedScene();
    if (!scene) return;
    PKSetEditNumber(GetEditBox(kTeamsEdit), scene->ModeMinTeams(static_cast<uint32_t>(m_nModeIndex)));
    RefreshSceneInfo();
    RefreshSceneList();
    CUIWndDialog::ShowWindow(show);
}

void CNUIPKRoomCreate::RefreshSceneInfo()
{
    const SCompetitionScene* scene = SelectedScene();
    if (!scene) return;
    GetLabel(54).SetCaption(RoomText(scene->dwNameTextID));
    GetLabel(55).SetCaption(FormatCheckedW(CaptionText(kHudCaptionMapSize, u"宽:%d, 高:%d"),
                                           {FmtInt(scene->MapWidth()), FmtInt(scene->MapHeight())})
                                .c_str());
    GetLabel(56).SetCaption(RoomText(scene->RemarkTextID()));
    GetLabel(68).SetCaption(RoomText(scene->TypeTextID()));
    const int modes = static_cast<int>(scene->ModeCount());
    if (m_nModeIndex > modes - 1) m_nModeIndex = std::max(modes - 1, 0);
    RefreshModeTexts();
}

void CNUIPKRoomCreate::RefreshModeTexts()
{
    const SCompetitionScene* scene = SelectedScene();
    if (!scene) return;
    const auto mode = static_cast<uint32_t>(m_nModeIndex);
    GetLabel(66).SetCaption(RoomText(scene->ModeNameTextID(mode)));
    GetLabel(69).SetCaption(RoomText(scene->ModeDescTextID(mode)));
}

void CNUIPKRoomCreate::RefreshSceneList()
{
    if (!m_bBuilt || !m_pScrollBar) return;
    const std::vector<SCompetitionScene>& scenes = GetCompetitionData().GetScenes();
    const long extra = static_cast<long>(scenes.size()) - kSceneRows;
    if (extra > 0 && extra != m_pScrollBar->GetMaxVal()) m_pScrollBar->SetRange(0, extra);
    const long from = m_pScrollBar->GetPos();
    for (int r = 0; r < kSceneRows; ++r)
    {
        const long index = from + r;
        CUICtrlLabel& row = GetLabel(kFirstSceneRow + static_cast<DWORD>(r));
        const bool valid = index >= 0 && index < static_cast<long>(scenes.size());
        row.SetWndBackColor(valid && index == m_nSelectedScene ? kSelectedBack : 0);
        row.SetCaption(valid ? RoomText(scenes[static_cast<size_t>(index)].dwNameTextID) : u"");
    }
}

void CNUIPKRoomCreate::SelectScene(int scene)
{
    const int count = static_cast<int>(GetCompetitionData().GetScenes().size());
    if (scene < 0 || scene >= count) return;
    m_nSelectedScene = scene;
    RefreshSceneInfo();
    RefreshSceneList();
}

void CNUIPKRoomCreate::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver || !HasPreview(m_nSelectedScene)) return;
    CUIWndBase* frame = GetChild(static_cast<int>(kPreview));
    if (!frame) return;
    const LONG left = x + GetX() + frame->GetX();
    const LONG top = y + GetY() + frame->GetY();
    const RECT saved = driver->m_rcClip;
    driver->m_rcClip =
        RECT{left, top, left + static_cast<LONG>(frame->Width()), top + static_cast<LONG>(frame->GetWindowHeight())};
    driver->ExtendPicClip(m_Previews[static_cast<size_t>(m_nSelectedScene)], left, top, frame->Width(),
                          frame->GetWindowHeight());
    driver->m_rcClip = saved;
}

void CNUIPKRoomCreate::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIPKRoomCreate::KeyDown(DWORD key)
{
    if (key == 27) ShowWindow(0);
    CUIWndDialog::KeyDown(key);
}

void PKStepEditNumber(CUICtrlEditBox& edit, int delta, int least, int most)
{
    const int32_t value = PKEditNumber(edit) + delta;
    if (value < least || value > most) return;
    PKSetEditNumber(edit, value);
}

void CNUIPKRoomCreate::StepEdit(DWORD edit, int delta, int least, int most)
{
    PKStepEditNumber(GetEditBox(edit), delta, least, most);
}

void CNUIPKRoomCreate::OnChildClick(DWORD id)
{
    if (!m_bBuilt) return;
    const int count = static_cast<int>(GetCompetitionData().GetScenes().size());
    const SCompetitionScene* scene = SelectedScene();
    const auto mode = static_cast<uint32_t>(m_nModeIndex);
    switch (id)
    {
        case 71:
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
        case 77:
        case 78:
            SelectScene(static_cast<int>(m_pScrollBar ? m_pScrollBar->GetPos() : 0) + static_cast<int>(id) - 71);
            break;
        case 11:
        case 12:
            SelectScene(std::max(m_nSelectedScene - 1, 0));
            break;
        case 9:
        case 10:
            SelectScene(std::min(m_nSelectedScene + 1, count - 1));
            break;
        case 81:
            if (count > 0) SelectScene(msvc_rand() % count);
            break;
        case 28:
            if (scene) StepEdit(kTeamsEdit, -1, scene->ModeMinTeams(mode), INT32_MAX);
            break;
        case 32:
            if (scene) StepEdit(kTeamsEdit, 1, INT32_MIN, scene->ModeMaxTeams(mode));
            break;
        case 29:
        case 33:
            StepEdit(kMinLevelEdit, id == 29 ? -1 : 1, 1, kRoomLevelCap);
            break;
        case 30:
        case 34:
            StepEdit(kMaxLevelEdit, id == 30 ? -1 : 1, 1, kRoomLevelCap);
            break;
        case 31:
            if (m_nModeIndex > 0) --m_nModeIndex;
            RefreshModeTexts();
            break;
        case 35:
            if (scene && m_nModeIndex < static_cast<int>(scene->ModeCount()) - 1) ++m_nModeIndex;
            RefreshModeTexts();
            break;
        case 82:
        case 85:
            ShowWindow(0);
            break;
        case kCreate:
            CreateRoom();
            break;
        default:
            break;
    }
}

void CNUIPKRoomCreate::CreateRoom()
{
    const SCompetitionScene* scene = SelectedScene();
    if (!scene) return;
    const auto mode = static_cast<uint32_t>(m_nModeIndex);
    SPKRoomInput input;
    input.name = PKEditTrimmed(GetEditBox(kNameEdit));
    input.teams = PKEditNumber(GetEditBox(kTeamsEdit));
    input.minLevel = PKEditNumber(GetEditBox(kMinLevelEdit));
    input.maxLevel = PKEditNumber(GetEditBox(kMaxLevelEdit));
    if (!CheckPKRoomInput(input, *scene, mode)) return;
    const SPKRoomSettings record = MakePKRoomSettings(scene->dwSceneID, static_cast<uint32_t>(input.maxLevel),
                                                      static_cast<uint32_t>(input.minLevel), scene->ModeCode(mode),
                                                      static_cast<uint32_t>(input.teams), mode, input.name);
    SYS_Message(4541, 0, 0xFFFF, 0xFFFF, &record, sizeof(record));
    GetButton(kCreate).DisableWindow(1);
}

void CNUIPKRoomCreate::OnCreateRoomResult(int success)
{
    if (success)
    {
        ShowPlainMsgBall(CaptionText(kHudCaptionRoomMade, u"创建房间成功!"));
        CUIWndDialog::ShowWindow(0);
    }
    else
        ShowPlainMsgBall(CaptionText(kHudCaptionRoomNotMade, u"创建房间失败!"));
    if (m_bBuilt) GetButton(kCreate).DisableWindow(0);
}
