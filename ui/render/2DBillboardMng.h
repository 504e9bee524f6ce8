#pragma once
// C2DBillboardMng: the name plates drawn over the characters of the world. A fixed table of
// 512 slots, each with its texts, colours, talk gfx and mouse callback, plus the pool of
// floating numbers. The battle units reach it through C2DBillboardMngBase::m_pInstance.
// Main thread only.

#include "objects/battle/2DBillboardMngBase.h"
#include "ui/core/MouseInfo.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIEditString.h"
#include "win32/rect.h"
#include "win32/types.h"

inline constexpr int kBillboardCount = 512;
inline constexpr int kBillboardGfxCount = 32;
inline constexpr int kBillboardTextPicCount = 256;
inline constexpr int kBillboardBloodRows = 7;
inline constexpr int kBillboardColorCount = 47;

// Pictures of the plates (driver handles).
struct S2DBillboardPicInfo
{
    DWORD dwDigit[12][10];
    DWORD dwZero[4];
    DWORD dwPlus;
    DWORD dwMinus;
    DWORD dwKind4Prefix;
};
static_assert(sizeof(S2DBillboardPicInfo) == 127 * sizeof(DWORD));

// One plate slot; zeroed by the manager.
struct S2DBillboard
{
    int nTalkWidth;
    int nTalkSeconds;
    DWORD dwContentTime;
    int bRender;
    int bUsed;
    int bExit;
    int bFlickOn;
    int nFlickAlpha;
    DWORD dwFlickStamp;
    int nPanelWidth;
    int nPanelHeight;
    int nNameWidth;
    int nLineCount;
    int nDesignationWidth;
    int nBlood;
    int nBloodMax;
    int nRelation;  // 0 neutral, 1 friendly, 2 hostile
    int nType;
    float x, y, z;
    DWORD dwPosExtra;
    DWORD dwSceneID;
    DWORD dwCountry;
    DWORD dwNameColor;
    DWORD dwTitleColor;
    DWORD dwNameBkColor;
    DWORD dwTitleBkColor;
    DWORD dwDesColor;
    DWORD dwDesBkColor;
    DWORD dwTalkColor;
    DWORD dwTalkBkColor;
    DWORD dwFrameColor;
    C2DBillboardMsg* pMsg;
    DWORD dwCRID;
    DWORD dwGlobalID;
    ENUM_BB_DES_TYPE eDesType;
    int bTalkAsText;
    DWORD dwPraiseIcon;
    int nLevel;
    int nProfession;
};

// The talk gfx of one plate.
struct S2DBillboardGfx
{
    UIGfxInstance gfx[kBillboardGfxCount];
    int nCount;
};

// The texts of one plate.
struct S2DBillboardText
{
    enum
    {
        Talk,
        Name,
        Shown,  // the designation line as shown
        Team,
        Stall,
        Designation,
        Count
    };
    CUIEditString str[Count];
};

struct SConfigUI;
struct S2DBillboardFrame;

// The plate colours of the configuration, by their place in its table (0 past it).
DWORD GetBBColor(int index);
// The configuration key of a plate colour; null past the table.
DWORD SConfigUI::*GetBBColorKey(int index);
// The type index of a flag word, or -1.
int GetBBTypeIndex(int type);
DWORD GetBBNameColorByType(int type);
DWORD GetBBNameFrameColorByType(int type);
DWORD GetBBNameBkColorByType(int type);

class C2DBillboardMng : public C2DBillboardMngBase
{
public:
    C2DBillboardMng();
    C2DBillboardMng(const C2DBillboardMng& other);
    C2DBillboardMng& operator=(const C2DBillboardMng& other);
    ~C2DBillboardMng();

    int Build();
    // Draws every plate over the scene, then the floating numbers; hit-tests the names.
    void Render();
    // Draws and ages the floating numbers.
    void RenderTextPic();
    // The plates' logic once every window is drawn.
    void LogicAfterRenderAllWnd();
    // Takes (and gives back) the textures of every plate picture.
    void QueryPic();
    void ReleasePic();
    int IsPicQueried() const { return m_bPicQueried; }
    // The name colours of a player plate by its relation to the current player, refreshed
    // about every 0.2 seconds.
    DWORD GetTitleNameColor(int slot);
    DWORD GetTitleNameBkColor(int slot);

    // The interface of the battle units.
    int AddBillboard(DWORD sceneID, const char16_t* text, int talkSeconds, int talkWidth, DWORD type) override;
    int SetBillboardContent(int slot, const char16_t* text) override;
    int SetBillboardPos(int slot, D3DXVECTOR3& pos, DWORD extra) override;
    int SetBilloard(int slot, const char16_t* name, const char16_t* second, int profession, int level) override;
    void SetBillboardExitFlag(int slot, int value) override;
    int DeleteBillboard(int slot) override;
    void SetBillboardRenderState(int slot, int show) override;
    void SetBillboardColor(int slot, int part, DWORD color, DWORD bkColor) override;
    void SetBillboardDesignationType(int slot, ENUM_BB_DES_TYPE type) override;
    void SetOwnBillboard(int slot) override;
    void ChangeBillboardType(int slot, int type) override;
    int GetBillboardType(int slot) override;
    void SetBillboardStallName(int slot, const char16_t* text) override;
    void SetBillboardTeamName(int slot, const char16_t* text) override;
    void SetBillboardDesignation(int slot, const char16_t* text, ENUM_BB_DES_TYPE type) override;
    void SetBillboardPraiseIcon(int slot, DWORD icon, ENUM_BB_DES_TYPE type) override;
    void DeleteBillboardPraiseIcon(int slot) override;
    void SetBillboardGlobleID(int slot, DWORD globalID) override;
    void SetBillboardCRID(int slot, DWORD crid) override;
    void SetBillboardCountry(int slot, DWORD country) override;
    void SetBillboardBlood(int slot, int blood, int maximum) override;
    void SetMouseCallBackFunc(int slot, C2DBillboardMsg* msg) override;
    SBillboardTextPic& NewBillboardTextPic() override;
    void SetBillbarodTxtPicRender(DWORD, int) override {}
    int IsNeedRenderBillboard(int slot, int flag) override;
    int FindBillboardByGlobleID(DWORD globalID) override;

    void SetBillboardFrameColor(int slot, int part, DWORD color);
    void UpdateBillboardDesignation(int slot);
    void UpdateAllBillboardColor();

    // Type queries.
    int IsHaveFlag(int slot, int bits) const;
    int IsMonster(int slot) const { return IsHaveFlag(slot, BB_TYPE_MONSTER); }
    int IsFuncNPC(int slot) const { return IsHaveFlag(slot, BB_TYPE_FUNC_NPC); }
    int IsPlayerObj(int slot) const { return IsHaveFlag(slot, BB_TYPE_PLAYER); }
    int IsStall(int slot) const { return IsHaveFlag(slot, BB_TYPE_STALL); }
    int IsFriend(int slot) const { return IsHaveFlag(slot, BB_TYPE_FRIEND); }
    int IsEnemy(int slot) const { return IsHaveFlag(slot, BB_TYPE_ENEMY); }
    int IsConsort(int slot) const { return IsHaveFlag(slot, BB_TYPE_CONSORT); }
    int IsNature(int slot) const { return IsHaveFlag(slot, BB_TYPE_NATURE); }
    int IsTeammate(int slot) const { return IsHaveFlag(slot, BB_TYPE_TEAMMATE); }
    int IsRedName(int slot) const { return IsHaveFlag(slot, BB_TYPE_RED_NAME); }
    int IsBlueName(int slot) const { return IsHaveFlag(slot, BB_TYPE_BLUE_NAME); }
    int IsBoss(int slot) const { return IsHaveFlag(slot, BB_TYPE_BOSS); }
    int IsTeamLeader(int slot) const { return IsHaveFlag(slot, BB_TYPE_TEAM_LEADER); }
    int IsGM(int slot) const { return IsHaveFlag(slot, BB_TYPE_GM); }
    int IsOpenPK(int slot) const { return IsHaveFlag(slot, BB_TYPE_PK); }
    int IsFlicker(int slot) const { return IsHaveFlag(slot, BB_TYPE_FLICKER); }
    int IsHideBlood(int slot) const { return IsHaveFlag(slot, BB_TYPE_HIDE_BLOOD); }
    int IsProLevel(int slot) const { return IsHaveFlag(slot, BB_TYPE_PROLEVEL); }
    int IsVIP(int slot) const { return IsHaveFlag(slot, BB_TYPE_VIP); }

    // Pictures and options of the client program.
    void SetPicInfo(const S2DBillboardPicInfo& info) { m_PicInfo = info; }
    const S2DBillboardPicInfo& GetPicInfo() const { return m_PicInfo; }
    // Flag picture 0 (PK) to 5 and NPC chat picture 0 to 2; 0 outside.
    DWORD GetFlagPic(int i) const { return i >= 0 && i < 6 ? m_dwFlagPic[i] : 0; }
    DWORD GetNPCChatPic(int i) const { return i >= 0 && i < 3 ? m_dwChatPic[i] : 0; }
    void SetPKFlagPic(DWORD pic) { m_dwFlagPic[0] = pic; }
    void SetCiKe240LevelFlagPic(DWORD pic) { m_dwFlagPic[1] = pic; }
    void SetTouZhiShou240LevelFlagPic(DWORD pic) { m_dwFlagPic[2] = pic; }
    void SetGongJianShou240LevelFlagPic(DWORD pic) { m_dwFlagPic[3] = pic; }
    void SetFaShi240LevelFlagPic(DWORD pic) { m_dwFlagPic[4] = pic; }
    void SetWuJiang240LevelFlagPic(DWORD pic) { m_dwFlagPic[5] = pic; }
    void SetNPCChatPic(DWORD normal, DWORD pressed, DWORD hover, DWORD)
    {
        m_dwChatPic[0] = normal;
        m_dwChatPic[1] = pressed;
        m_dwChatPic[2] = hover;
    }
    void SetProLevelName(int profession);
    void SetKeenObjCRID(DWORD id) { m_dwKeenObj = id; }
    DWORD GetKeenObjCRID() const { return m_dwKeenObj; }
    void SetNoKeenObjFlag() { m_dwKeenObj = 0xFFFFFFFFu; }
    void SetSelectObjCRID(DWORD id) { m_dwSelectObj = id; }
    DWORD GetSelectObjCRID() const { return m_dwSelectObj; }
    void ShowCountryInHeader(int on) { m_bShowCountry = on; }
    int IsShowCountryInHeader() const { return m_bShowCountry; }
    void SetBillboardMngState(int state) { m_nState = state; }
    int GetBillboardMngState() const { return m_nState; }
    void SetPlacename(const char16_t* text, D3DXVECTOR3* pos)
    {
        m_pPlaceName = text;
        m_pPlacePos = pos;
    }
    // The place name drawn by the next render (null when none).
    const char16_t* GetPlacename() const { return m_pPlaceName; }
    int GetCurBillboardOnName() const { return m_nCurOnName; }
    int GetCurBillboardOnChat() const { return m_nCurOnChat; }
    int IsMouseOnBillboard() const { return m_nCurOnName != -1 || m_nCurOnChat != -1; }
    const DWORD* GetBloodColorArray() const { return m_dwBloodColor; }
    const DWORD* GetBloodBkColorArray() const { return m_dwBloodBkColor; }
    const CUIEditString& GetCountryName(int index) const;
    const CUIEditString& GetCountryNameByIndex(int slot) const;
    void Logic(const SMOUSEINFO& mouse);
    const SMOUSEINFO& GetMouseInfo() const { return m_MouseForMsg; }

    // The icon's texture and its rectangle there (the fallback when the first is missing); 0
    // when neither exists.
    static int GetUIIconInfo(DWORD icon, DWORD& texID, RECT& rect, DWORD fallback);
    // A diagnostic text of a slot.
    CUIEditString GetBillboardInfo(int slot, int kind) const;

    // Reading, for the drawing and tests.
    static int IsValidSlot(int slot) { return slot >= 0 && slot < kBillboardCount; }
    const S2DBillboard& GetBillboard(int slot) const { return m_Billboard[slot]; }
    const S2DBillboardGfx& GetBillboardGfx(int slot) const { return m_Gfx[slot]; }
    const CUIEditString& GetText(int slot, int which) const { return m_Text[slot].str[which]; }
    int GetHint() const { return m_nHint; }
    int GetHighWater() const { return m_nHighWater; }
    int GetBillboardNumb() const { return m_nCount; }
    int GetTextPicNumb() const { return m_nTextPicCount; }
    const SBillboardTextPic& GetTextPic(int i) const { return m_TextPic[i]; }
    int GetOwnBillboard() const { return m_nOwn; }
    const CUIEditString& GetGMName() const { return m_strGM; }
    const CUIEditString& GetVIPName() const { return m_strVIP; }
    const CUIEditString& GetProLevelName() const { return m_strProName; }
    const UIGfxInstance& GetTeamLeaderGfx() const { return m_TeamLeader; }

private:
    int FindEmptyBillboard();
    void FreeSlot(int slot);
    void SetTypeColors(int slot, int type);
    void UpdateGfx(int slot);
    void StoreText(int slot, int which, const char16_t* text);
    void CopyFrom(const C2DBillboardMng& other);
    DWORD TitleColor(int slot, bool background);
    void RenderPlate(int slot, S2DBillboardFrame& frame);
    // One name line from its left edge; returns where the name itself starts.
    int DrawNameLine(int slot, int x, int y, S2DBillboardFrame& frame, bool onTop);
    // A background fill of the plates, skipped for the rest of the frame after a slow one.
    void FillPlateBk(int x, int y, int width, int height, DWORD color, float depth);
    void DrawTextPic(const SBillboardTextPic& pic, int x, int y);

    S2DBillboardPicInfo m_PicInfo;
    S2DBillboard m_Billboard[kBillboardCount];
    S2DBillboardGfx m_Gfx[kBillboardCount];
    S2DBillboardText m_Text[kBillboardCount];
    int m_nHint;
    int m_nHighWater;
    int m_nState;
    DWORD m_dwFlagPic[6];
    DWORD m_dwChatPic[3];
    int m_nCurOnName;
    int m_nCurOnChat;
    int m_nChatPressed;
    SMOUSEINFO m_MouseForMsg;
    SMOUSEINFO m_MouseForChat;
    const char16_t* m_pPlaceName;
    D3DXVECTOR3* m_pPlacePos;
    DWORD m_dwBloodColor[kBillboardBloodRows];
    DWORD m_dwBloodBkColor[kBillboardBloodRows];
    SBillboardTextPic m_TextPic[kBillboardTextPicCount];
    int m_nTextPicCount;
    UIGfxInstance m_TeamLeader;
    int m_bPicQueried;
    DWORD m_dwKeenObj;
    DWORD m_dwSelectObj;
    int m_bShowCountry;
    int m_nOwn;
    int m_nKeyFlags;
    CUIEditString m_strCountry[4];
    CUIEditString m_strGM;
    float m_fColorTimer;
    CUIEditString m_strProName;
    CUIEditString m_strVIP;
    int m_nCount;
    int m_bFillBk;
};
