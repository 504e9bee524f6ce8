#pragma once
// The interface part of the system configuration: camera, visible range, interface switches,
// name-plate and chat colours, fonts and tooltip colours. Colours are packed ARGB.

#include "brelix/KVString.h"
#include "win32/types.h"

inline constexpr int kChatColorCount = 18;
inline constexpr int kChatChannelColorCount = 8;
inline constexpr int kUIFontCount = 4;

class IConsole;

struct SConfigUI
{
    int32_t ui_EyeMode = 0;
    BOOL ui_LimitView = 1;
    BOOL ui_AutoYaw = 0;
    float ui_LeanAngle = 1.0471976f;
    float ui_ScrollSpeed = 2.0f;
    float ui_HighScrollSpeed = 60.0f;
    float ui_TurnSpeedYaw = 3.1415927f;
    float ui_TurnSpeedPitch = 2.0943952f;
    float ui_ZoomSpeed = 20.0f;
    float ui_ZoomSpeedM = 0.005f;
    float ui_TurnSpeedPitchM = 0.007f;
    float ui_TurnSpeedYawM = 0.007f;
    float ui_MinEyeZoom = 6.0f;
    float ui_MaxEyeZoom = 18.0f;
    float ui_MinPitch = -1.4137167f;
    float ui_MaxPitch = 1.4137167f;
    int32_t ui_EyeType = 0;
    float ui_EyeFixPitch = 0.26f;
    float ui_EyeFixYaw = 0.0f;
    float ui_EyeFixZoom = 15.0f;
    float ui_EyeCustomPitch = 0.26f;
    float ui_EyeCustomYaw = 0.0f;
    float ui_EyeCustomZoom = 15.0f;
    BOOL ui_IsEyeCustomLimitPitch = 1;
    BOOL ui_IsEyeCustomLimitYaw = 1;
    BOOL ui_IsEyeCustomLimitZoom = 1;
    float EyeCurrentPitch = 0.26f;
    float EyeCurrentYaw = 0.0f;
    float EyeCurrentZoom = 15.0f;
    float ui_VisibleAngle = 0.7853982f;
    float ui_VisibleRange = 120.0f;
    float ui_WidenRate = 1.2f;
    float ui_VisibleRangeMax = 200.0f;
    float ui_VisibleRangeMin = 50.0f;
    float ui_LogFpsPingInterval = 10.0f;
    BOOL ui_LogFpsPing = 0;
    BOOL ui_ShowLogicFps = 0;
    BOOL ui_ShowDisplayFps = 1;
    BOOL ui_ShowNetFps = 0;
    BOOL ui_ShowEyeStatus = 0;
    BOOL ui_ShowGeoInfo = 0;
    BOOL ui_ShowVersion = 1;
    BOOL ui_ShowPing = 0;
    BOOL ui_ShowChaFrameTimeOff = 0;
    BOOL ui_ShowProfileInfo = 0;
    BOOL ui_ShowDynamicVisibleRange = 0;
    BOOL ui_HideControlPanel = 0;
    BOOL d_AutoScreenShot = 0;
    float d_SaveScreenShotInterval = 0.0667f;
    BOOL d_ScreenShotJpeg = 0;
    float ui_LoadingScreenDelay = 3.0f;
    float ui_FirstLoadingScreenDelay = 6.0f;
    BOOL ui_HideAttrHPData = 0;
    BOOL ui_HideAttrMPData = 0;
    BOOL ui_HideAttrStrData = 0;
    BOOL ui_HideExpDetailData = 0;
    BOOL ui_HideBBInfoAll = 0;
    BOOL ui_HidePlayerName = 0;
    BOOL ui_HideFriendCountryPlayerName = 0;
    BOOL ui_HideNatureCountryPlayerName = 0;
    BOOL ui_HideEnemyCountryPlayerName = 0;
    BOOL ui_HideMonsterName = 0;
    BOOL ui_HideRadarMark = 0;
    BOOL ui_HidePlayerRadarMark = 0;
    BOOL ui_HideMonsterRadarMark = 0;
    BOOL ui_HideNPCRadarMark = 0;
    BOOL ui_HidePushpinMark = 0;
    BOOL ui_ShowMapFuncNPC = 1;
    BOOL ui_ShowMapTaskNPC = 0;
    BOOL ui_HideChaHeadInfo_PlayerName = 1;
    BOOL ui_HideChaHeadInfo_Soliloquy = 1;
    BOOL ui_HideChaHeadInfo_Speak = 1;
    BOOL ui_HideChatPic = 0;
    BOOL ui_HideCharFrame = 1;
    float ui_TalkBillboardVisibleRange = 12.0f;
    float ui_RadarMoveDis = 48.0f;
    DWORD ui_ChatColor[kChatColorCount] = {
        0xFF000000u, 0xFFFFFFFFu, 0xFF8EC43Au, 0xFFFFB400u, 0xFFAF6750u, 0xFFFFFF00u,
        0xFFFFFFFFu, 0xFFFFFF00u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFFFF00u, 0xFFFFFFFFu,
        0xFF00CEFFu, 0xFF42BD97u, 0xFFFFB400u, 0xFFFFB400u, 0xFFFFB400u, 0xFF00FF80u,
    };
    DWORD ui_ChatBkColor[kChatColorCount] = {
        0, 0,           0, 0xFF3A00EAu, 0, 0,           0,           0xFF3A00EAu, 0,
        0, 0xFF3500EBu, 0, 0,           0, 0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu, 0,
    };
    DWORD ui_ChatColorDaHan[kChatChannelColorCount] = {
        0xFFFFFFFFu, 0xFFFF0BFFu, 0xFFFF8080u, 0xFFFF8080u, 0xFFFF8080u, 0xFFFF8080u, 0xFFFF8080u, 0xFFFF8080u,
    };
    DWORD ui_ChatColorBkDaHan[kChatChannelColorCount] = {
        0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu, 0xFF3A00EAu,
    };
    DWORD ui_ChatColorScene[kChatChannelColorCount] = {
        0xFFFFFFFFu, 0xFFFF0BFFu, 0xFFFF8080u, 0xFFFF0000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
    };
    DWORD ui_ChatColorBkScene[kChatChannelColorCount] = {
        0xFF8C8C8Cu, 0xFF8C8C8Cu, 0xFF8C8C8Cu, 0xFF8C8C8Cu, 0xFF8C8C8Cu, 0xFF8C8C8Cu, 0xFF8C8C8Cu, 0xFF8C8C8Cu,
    };
    DWORD ui_ChatFrameDaHan[kChatChannelColorCount] = {
        0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
    };
    DWORD ui_ChatFrameScene[kChatChannelColorCount] = {
        0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
    };
    DWORD ui_BBNameColor_Monster = 0xFF000000u;
    DWORD ui_BBNameColor_FuncNPC = 0xFF000000u;
    DWORD ui_BBNameColor_Player = 0xFF000000u;
    DWORD ui_BBNameColor_Stall = 0xFF000000u;
    DWORD ui_BBNameColor_Friend = 0xFF000000u;
    DWORD ui_BBNameColor_Enemy = 0xFF000000u;
    DWORD ui_BBNameColor_Consort = 0xFF000000u;
    DWORD ui_BBNameColor_Nature = 0xFF000000u;
    DWORD ui_BBNameColor_Teammate = 0xFF000000u;
    DWORD ui_BBNameColor_RedName = 0xFF000000u;
    DWORD ui_BBNameColor_BlueName = 0xFF000000u;
    DWORD ui_BBNameFrameColor_Monster = 0xFFDB1BFCu;
    DWORD ui_BBNameFrameColor_FuncNPC = 0xFFFCF11Bu;
    DWORD ui_BBNameFrameColor_Player = 0xFFFFFFFFu;
    DWORD ui_BBNameFrameColor_Stall = 0xFFDAC6ACu;
    DWORD ui_BBNameFrameColor_Friend = 0xFF75A5FFu;
    DWORD ui_BBNameFrameColor_Enemy = 0xFFFF184Cu;
    DWORD ui_BBNameFrameColor_Consort = 0xFFFFB6B6u;
    DWORD ui_BBNameFrameColor_Nature = 0xFFFCF11Bu;
    DWORD ui_BBNameFrameColor_Teammate = 0xFF9CCFFFu;
    DWORD ui_BBNameFrameColor_RedName = 0xFFFF0000u;
    DWORD ui_BBNameFrameColor_BlueName = 0xFF0000FFu;
    DWORD ui_BBNameBkColor_Monster = 0;
    DWORD ui_BBNameBkColor_FuncNPC = 0;
    DWORD ui_BBNameBkColor_Player = 0;
    DWORD ui_BBNameBkColor_Stall = 0;
    DWORD ui_BBNameBkColor_Friend = 0;
    DWORD ui_BBNameBkColor_Enemy = 0;
    DWORD ui_BBNameBkColor_Consort = 0;
    DWORD ui_BBNameBkColor_Nature = 0;
    DWORD ui_BBNameBkColor_Teammate = 0;
    DWORD ui_BBNameBkColor_RedName = 0;
    DWORD ui_BBNameBkColor_BlueName = 0;
    DWORD ui_BBColorDesignation = 0xFFE7CD7Eu;
    DWORD ui_BBColorDesigUser = 0xFF808080u;
    DWORD ui_BBColorDesFaction = 0xFFFF8400u;
    DWORD ui_BBColorStall = 0xFFDAC6ACu;
    DWORD ui_BBColorTeammate = 0xFF9CCFFFu;
    DWORD ui_BBColorNPCTalk = 0xFFF8DDF8u;
    DWORD ui_BBColorPlayerTalk = 0xFFFFFFFFu;
    DWORD ui_BBBkColorDesignation = 0;
    DWORD ui_BBBkColorDesigUser = 0;
    DWORD ui_BBBkColorDesFaction = 0;
    DWORD ui_BBBkColorStall = 0;
    DWORD ui_BBBkColorTeammate = 0;
    DWORD ui_BBBkColorNPCTalk = 0;
    DWORD ui_BBBkColorPlayerTalk = 0;
    DWORD dwBBColorCountryEnemy = 0xFFD7B708u;
    DWORD dwBBColorCountryNature = 0xFFFFFFFFu;
    DWORD dwBBColorCountryFriend = 0xFFFFFFFFu;
    DWORD dwBBBkColorCountryEnemy = 0x4C38854Fu;
    DWORD dwBBBkColorCountryNature = 0x4C38854Fu;
    DWORD dwBBBkColorCountryFriend = 0x4C38854Fu;
    DWORD dwBBFrameCountryEnemy = 0xFFA03929u;
    DWORD dwBBFrameCountryNature = 0xFFA766C2u;
    DWORD dwBBFrameCountryFriend = 0xFFA766C2u;
    DWORD dwBBkColorOwnTeam = 0x4C38854Fu;
    BOOL ui_AllwaysDisplayItemInfo = 0;
    BOOL ui_HideInfo = 0;
    BOOL ui_HidePlayerAbnormityFlag = 0;
    BOOL ui_HideDamageNumber = 0;
    BOOL bHeaderSpaceNPCTalk = 1;
    BOOL ui_ChgHourShow = 1;
    BOOL ui_NoTimeShow = 0;
    BOOL ui_HideDeadBlood = 0;
    BOOL ui_HideSysMsgChannel = 0;
    BOOL ui_HideShortcut = 0;
    int32_t ui_MouseButtonMode = 0;
    int32_t ui_InfoWndClearMode = 0;
    int32_t ui_SkillUseMode = 0;
    BOOL ui_HideTooltips = 0;
    BOOL ui_SaveChat = 0;
    int32_t ui_NetState0 = 400;
    int32_t ui_NetState1 = 800;
    int32_t ui_NetState2 = 1200;
    int32_t ui_NetState3 = 1800;
    int32_t ui_FPSLevel1 = 15;
    int32_t ui_FPSLevel2 = 22;
    int32_t ui_FPSLevel3 = 30;
    int32_t ui_SenseTime = 20;
    float ui_SenseRateFPS = 0.5f;
    float ui_SenseRateNetPing = 0.5f;
    float ui_SenseRateLogicPing = 0.5f;
    CKVString UI_FontName[kUIFontCount];
    CKVString UI_FontFileName[kUIFontCount];
    int32_t UI_FontHeight[kUIFontCount] = {};
    int32_t UI_FontRenderHeight[kUIFontCount] = {};
    DWORD Suit_Color = 0xFFFF3E00u;
    DWORD Level00_Color = 0;
    DWORD Level01_Color = 0;
    DWORD Level02_Color = 0;
    DWORD Level03_Color = 0;
    DWORD Normal = 0;
    DWORD Subordinate = 0;
    DWORD Useless = 0;
    DWORD Price = 0;
    DWORD Lasting = 0;
    DWORD EffectPlus = 0;
    DWORD EffectBeset = 0;
    DWORD EffectSuit = 0;
    DWORD SuitUsing = 0;
    DWORD SuitHold = 0;
    DWORD SuitLack = 0;
    DWORD WearMaxLessA = 0;
    DWORD WearMaxLessB = 0;
    DWORD WearMaxInvalid = 0;
    DWORD EffectFMS = 0;
    DWORD EffectEX = 0;
    DWORD EffectXTian = 0;
    DWORD EffectXTian_b = 0;
    DWORD EffectXTian_E = 0;
    DWORD JianHunEffect = 0;
    BOOL ui_TestAltPickUpItem = 0;
    int32_t CurrentRole = 0;

    // Angles in degrees, stored in radians.
    void SetVisibleAngleByDegree(float degrees);
    void SetMinPitchByDegree(float degrees);
    void SetMaxPitchByDegree(float degrees);
    float GetMaxVisibleAngleDegree() const;
    float GetMinPitchDegree() const;
    float GetMaxPitchDegree() const;

    // Publishes the members on the console (names and types fixed); a null console does nothing.
    void RegisterConsole(IConsole* console);
};

// Degrees to radians and back, as the interface part converts its angles.
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.295776f;

inline void SConfigUI::SetVisibleAngleByDegree(float degrees)
{
    ui_VisibleAngle = degrees * kDegreesToRadians;
}
inline void SConfigUI::SetMinPitchByDegree(float degrees)
{
    ui_MinPitch = degrees * kDegreesToRadians;
}
inline void SConfigUI::SetMaxPitchByDegree(float degrees)
{
    ui_MaxPitch = degrees * kDegreesToRadians;
}
inline float SConfigUI::GetMaxVisibleAngleDegree() const
{
    return ui_VisibleAngle * kRadiansToDegrees;
}
inline float SConfigUI::GetMinPitchDegree() const
{
    return ui_MinPitch * kRadiansToDegrees;
}
inline float SConfigUI::GetMaxPitchDegree() const
{
    return ui_MaxPitch * kRadiansToDegrees;
}
