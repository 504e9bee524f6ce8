#pragma once
// CNUIPKRoomCreate: the arena room creation dialog of the competition hall ("PKCreateRoom"): one
// of the competition maps with its preview, one of the map's modes, the team count, the level
// range and the room name, sent as request 4541. SPKRoomSettings is the request's 24-byte body,
// which the room preparation dialog sends too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/PicTileInfo.h"

class CUICtrlEditBox;
struct SCompetitionScene;

#pragma pack(push, 1)
struct SPKRoomSettings
{
    static constexpr int kNameUnits = 8;
    static constexpr uint32_t kMaxNameLength = 7;

    // bits 0-7 scene id (low byte), 8-15 maximum level, 16-23 minimum level, 24-31 mode code
    uint32_t dwRoom = 0;
    // bits 0-3 team count, 4-8 name length, 9-11 mode index
    uint32_t dwTeams = 0;
    char16_t szName[kNameUnits] = {};
};
static_assert(sizeof(SPKRoomSettings) == 24);
static_assert(offsetof(SPKRoomSettings, dwTeams) == 4 && offsetof(SPKRoomSettings, szName) == 8);
#pragma pack(pop)

// The record of the settings; the name is cut to 7 characters, the rest of it zero.
SPKRoomSettings MakePKRoomSettings(uint32_t sceneID, uint32_t maxLevel, uint32_t minLevel, uint32_t modeCode,
                                   uint32_t teams, uint32_t modeIndex, const std::u16string& name);

// The settings as typed, checked as both room dialogs check them: the trimmed name, the team
// count against the mode's range, the levels against the local player's (minimum 0 counts as 1,
// the maximum capped at 200). A refusal shows its message ball and gives false.
struct SPKRoomInput
{
    std::u16string name;
    int32_t teams = 0;
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
};
bool CheckPKRoomInput(SPKRoomInput& input, const SCompetitionScene& scene, uint32_t mode);

// Reads a whole number typed into an edit box (0 without digits); the text with blanks trimmed.
int32_t PKEditNumber(CUICtrlEditBox& edit);
std::u16string PKEditTrimmed(CUICtrlEditBox& edit);
void PKSetEditNumber(CUICtrlEditBox& edit, int32_t value);
// Moves the box's number by delta when the result stays within least..most.
void PKStepEditNumber(CUICtrlEditBox& edit, int delta, int least, int most);

class CNUIPKRoomCreate : public TDlgSingleton<CNUIPKRoomCreate, CUIWndDialog, EDlgInstance::Latest>,
                         public ctrlScrollBarEvent
{
public:
    static constexpr int kSceneRows = 7;
    static constexpr DWORD kFirstSceneRow = 71;
    static constexpr DWORD kPreview = 70;
    static constexpr DWORD kSceneScroll = 80;
    static constexpr DWORD kTeamsEdit = 63;
    static constexpr DWORD kMinLevelEdit = 64;
    static constexpr DWORD kMaxLevelEdit = 65;
    static constexpr DWORD kNameEdit = 67;
    static constexpr DWORD kCreate = 83;
    static constexpr DWORD kSelectedBack = 0x4C00FF80;

    CNUIPKRoomCreate() = default;
    CNUIPKRoomCreate(const CNUIPKRoomCreate&) = delete;
    CNUIPKRoomCreate& operator=(const CNUIPKRoomCreate&) = delete;

    // Builds the layout; 0 when it cannot be loaded.
    int InitDialog();
    int IsBuilt() const { return m_bBuilt; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    // A double click acts twice (the dialog's base clicks twice).
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void ChangeScrollBar(DWORD) override { RefreshSceneList(); }

    // Notice 13581: the server's answer to the create request.
    void OnCreateRoomResult(int success);
    // A click on a child by its layout id.
    void OnChildClick(DWORD id);

    int GetSelectedScene() const { return m_nSelectedScene; }
    int GetModeIndex() const { return m_nModeIndex; }
    int HasPreview(int scene) const;

private:
    const SCompetitionScene* SelectedScene() const;
    void SelectScene(int scene);
    void RefreshSceneInfo();
    void RefreshModeTexts();
    void RefreshSceneList();
    void StepEdit(DWORD edit, int delta, int least, int most);
    void CreateRoom();

    int m_bBuilt = 0;
    std::vector<__PICTILE_INFO> m_Previews;  // one per scene, bValid 0 where the texture is missing
    CUICtrlScrollBar* m_pScrollBar = nullptr;
    int m_nModeIndex = 0;
    int m_nSelectedScene = -1;
};
