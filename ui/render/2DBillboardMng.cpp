#include "ui/render/2DBillboardMng.h"

#include <cstring>
#include <list>

#include "brelix/BXSafeStr.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/libs/IconLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "ui/core/UICore.h"
#include "ui/render/FontRender.h"
#include "ui/render/TextRenderAttrib.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIIconMng.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kNone = 0xFFFFFFFFu;
// Longest text a plate keeps from a caller, terminator included.
constexpr uint32_t kBillboardTextCapacity = 1024;

DWORD SConfigUI::*const kPlateColors[kBillboardColorCount] = {
    &SConfigUI::ui_BBNameColor_Monster,
    &SConfigUI::ui_BBNameColor_FuncNPC,
    &SConfigUI::ui_BBNameColor_Player,
    &SConfigUI::ui_BBNameColor_Stall,
    &SConfigUI::ui_BBNameColor_Friend,
    &SConfigUI::ui_BBNameColor_Enemy,
    &SConfigUI::ui_BBNameColor_Consort,
    &SConfigUI::ui_BBNameColor_Nature,
    &SConfigUI::ui_BBNameColor_Teammate,
    &SConfigUI::ui_BBNameColor_RedName,
    &SConfigUI::ui_BBNameColor_BlueName,
    &SConfigUI::ui_BBNameFrameColor_Monster,
    &SConfigUI::ui_BBNameFrameColor_FuncNPC,
    &SConfigUI::ui_BBNameFrameColor_Player,
    &SConfigUI::ui_BBNameFrameColor_Stall,
    &SConfigUI::ui_BBNameFrameColor_Friend,
    &SConfigUI::ui_BBNameFrameColor_Enemy,
    &SConfigUI::ui_BBNameFrameColor_Consort,
    &SConfigUI::ui_BBNameFrameColor_Nature,
    &SConfigUI::ui_BBNameFrameColor_Teammate,
    &SConfigUI::ui_BBNameFrameColor_RedName,
    &SConfigUI::ui_BBNameFrameColor_BlueName,
    &SConfigUI::ui_BBNameBkColor_Monster,
    &SConfigUI::ui_BBNameBkColor_FuncNPC,
    &SConfigUI::ui_BBNameBkColor_Player,
    &SConfigUI::ui_BBNameBkColor_Stall,
    &SConfigUI::ui_BBNameBkColor_Friend,
    &SConfigUI::ui_BBNameBkColor_Enemy,
    &SConfigUI::ui_BBNameBkColor_Consort,
    &SConfigUI::ui_BBNameBkColor_Nature,
    &SConfigUI::ui_BBNameBkColor_Teammate,
    &SConfigUI::ui_BBNameBkColor_RedName,
    &SConfigUI::ui_BBNameBkColor_BlueName,
    &SConfigUI::ui_BBColorDesignation,
    &SConfigUI::ui_BBColorDesigUser,
    &SConfigUI::ui_BBColorDesFaction,
    &SConfigUI::ui_BBColorStall,
    &SConfigUI::ui_BBColorTeammate,
    &SConfigUI::ui_BBColorNPCTalk,
    &SConfigUI::ui_BBColorPlayerTalk,
    &SConfigUI::ui_BBBkColorDesignation,
    &SConfigUI::ui_BBBkColorDesigUser,
    &SConfigUI::ui_BBBkColorDesFaction,
    &SConfigUI::ui_BBBkColorStall,
    &SConfigUI::ui_BBBkColorTeammate,
    &SConfigUI::ui_BBBkColorNPCTalk,
    &SConfigUI::ui_BBBkColorPlayerTalk,
};

enum : int
{
    kColorName = 0,
    kColorFrame = 11,
    kColorNameBk = 22,
    kColorDesignation = 33,
    kColorDesigUser = 34,
    kColorDesFaction = 35,
    kColorStall = 36,
    kColorTeammate = 37,
    kColorNPCTalk = 38,
    kColorPlayerTalk = 39,
    kColorBkDesignation = 40,
    kColorBkDesigUser = 41,
    kColorBkDesFaction = 42,
    kColorBkStall = 43,
    kColorBkNPCTalk = 45,
    kColorBkPlayerTalk = 46,
};

const char16_t* const kProfessionSuffix[5] = {
    u"&2228005254『刺客』&199",   u"&2228005254『豪侠』&199",   u"&2228005254『神射手』&199",
    u"&2228005254『狙杀者』&199", u"&2228005254『五行师』&199",
};
constexpr const char16_t* kUnknownProfession = u"&2228005254『unknow』&199";
constexpr DWORD kProfessionPrefixText[5] = {56441, 56442, 56443, 56445, 56444};
constexpr DWORD kProfessionSuffixText[5] = {56446, 56447, 56448, 56450, 56449};

constexpr DWORD kBloodColor[kBillboardBloodRows] = {0xFF630000u, 0xFF940000u, 0xFFA50000u, 0xFFD60000u,
                                                    0xFFEF0000u, 0xFFBD0000u, 0xFF6B0000u};
constexpr DWORD kBloodBkColor[kBillboardBloodRows] = {0xFF320000u, 0xFF4B0000u, 0xFF520000u, 0xFF6B0000u,
                                                      0xFF780000u, 0xFF5F0000u, 0xFF350000u};

// Width of a plate text: no character gap with the font renderers, else the default one.
int PlateTextWidth(const char16_t* text)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv || !text) return 0;
    const int gap = drv->IsTrueTypeFontEnable() ? 0 : CUIDriver::GetDefCharGap();
    return drv->GetStringWidth(text, gap, 1);
}

void MeasurePlateText(CUIEditString& s)
{
    s.SetStringWidth(PlateTextWidth(s.GetString()));
}

// Talk texts are laid out with wrapping, markup and gaps of 2.
void SetTalkTextAttributes()
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    if (SGfxTextAttri3D* attrib = drv->GetFontInfo())
    {
        attrib->dwFormat = 0x208;
        attrib->nCharGap = 2;
        attrib->nLineGap = 2;
    }
}

int FontHeight()
{
    return CUIDriver::s_pDriver ? CUIDriver::s_pDriver->GetFontHeight() : 0;
}
}  // namespace

DWORD GetBBColor(int index)
{
    if (index < 0 || index >= kBillboardColorCount) return 0;
    return g_CfgMirvane.m_UI.*kPlateColors[index];
}

DWORD SConfigUI::*GetBBColorKey(int index)
{
    return index < 0 || index >= kBillboardColorCount ? nullptr : kPlateColors[index];
}

int GetBBTypeIndex(int type)
{
    struct Match
    {
        int bit;
        int index;
    };
    static constexpr Match kOrder[] = {
        {BB_TYPE_RED_NAME, 9}, {BB_TYPE_MONSTER, 0}, {BB_TYPE_FUNC_NPC, 1}, {BB_TYPE_STALL, 3},  {BB_TYPE_TEAMMATE, 8},
        {BB_TYPE_FRIEND, 4},   {BB_TYPE_ENEMY, 5},   {BB_TYPE_CONSORT, 6},  {BB_TYPE_PLAYER, 2},
    };
    for (const Match& m : kOrder)
        if (type & m.bit) return m.index;
    return -1;
}

DWORD GetBBNameColorByType(int type)
{
    const int i = GetBBTypeIndex(type);
    return i < 0 ? kNone : GetBBColor(kColorName + i);
}

DWORD GetBBNameFrameColorByType(int type)
{
    const int i = GetBBTypeIndex(type);
    return i < 0 ? 0 : GetBBColor(kColorFrame + i);
}

DWORD GetBBNameBkColorByType(int type)
{
    const int i = GetBBTypeIndex(type);
    return i < 0 ? 0 : GetBBColor(kColorNameBk + i);
}

C2DBillboardMng::C2DBillboardMng()
    : m_PicInfo{},
      m_Billboard{},
      m_Gfx{},
      m_nHint(0),
      m_nHighWater(0),
      m_nState(0),
      m_dwFlagPic{},
      m_dwChatPic{},
      m_nCurOnName(-1),
      m_nCurOnChat(-1),
      m_nChatPressed(-1),
      m_pPlaceName(nullptr),
      m_pPlacePos(nullptr),
      m_dwBloodColor{},
      m_dwBloodBkColor{},
      m_TextPic{},
      m_nTextPicCount(0),
      m_bPicQueried(0),
      m_dwKeenObj(kNone),
      m_dwSelectObj(kNone),
      m_bShowCountry(0),
      m_nOwn(-1),
      m_nKeyFlags(0),
      m_fColorTimer(1.0f),
      m_nCount(0),
      m_bFillBk(1)
{
    m_TeamLeader.dwGfxID = 94;
    m_TeamLeader.bLoop = 0;
}

C2DBillboardMng::C2DBillboardMng(const C2DBillboardMng& other) : C2DBillboardMngBase()
{
    CopyFrom(other);
}

C2DBillboardMng& C2DBillboardMng::operator=(const C2DBillboardMng& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void C2DBillboardMng::CopyFrom(const C2DBillboardMng& other)
{
    m_PicInfo = other.m_PicInfo;
    std::memcpy(static_cast<void*>(m_Billboard), other.m_Billboard, sizeof(m_Billboard));
    // A callback belongs to one plate: the copy's plates have none.
    for (S2DBillboard& b : m_Billboard) b.pMsg = nullptr;
    std::memcpy(static_cast<void*>(m_Gfx), other.m_Gfx, sizeof(m_Gfx));
    for (int i = 0; i < kBillboardCount; ++i)
        for (int j = 0; j < S2DBillboardText::Count; ++j) m_Text[i].str[j] = other.m_Text[i].str[j];
    m_nHint = other.m_nHint;
    m_nHighWater = other.m_nHighWater;
    m_nState = other.m_nState;
    std::memcpy(m_dwFlagPic, other.m_dwFlagPic, sizeof(m_dwFlagPic));
    std::memcpy(m_dwChatPic, other.m_dwChatPic, sizeof(m_dwChatPic));
    m_nCurOnName = other.m_nCurOnName;
    m_nCurOnChat = other.m_nCurOnChat;
    m_nChatPressed = other.m_nChatPressed;
    m_MouseForMsg = other.m_MouseForMsg;
    m_MouseForChat = other.m_MouseForChat;
    m_pPlaceName = other.m_pPlaceName;
    m_pPlacePos = other.m_pPlacePos;
    std::memcpy(m_dwBloodColor, other.m_dwBloodColor, sizeof(m_dwBloodColor));
    std::memcpy(m_dwBloodBkColor, other.m_dwBloodBkColor, sizeof(m_dwBloodBkColor));
    std::memcpy(static_cast<void*>(m_TextPic), other.m_TextPic, sizeof(m_TextPic));
    m_nTextPicCount = other.m_nTextPicCount;
    m_TeamLeader = other.m_TeamLeader;
    m_bPicQueried = other.m_bPicQueried;
    m_dwKeenObj = other.m_dwKeenObj;
    m_dwSelectObj = other.m_dwSelectObj;
    m_bShowCountry = other.m_bShowCountry;
    m_nOwn = other.m_nOwn;
    m_nKeyFlags = other.m_nKeyFlags;
    for (int i = 0; i < 4; ++i) m_strCountry[i] = other.m_strCountry[i];
    m_strGM = other.m_strGM;
    m_fColorTimer = other.m_fColorTimer;
    m_strProName = other.m_strProName;
    m_strVIP = other.m_strVIP;
    m_nCount = other.m_nCount;
    m_bFillBk = other.m_bFillBk;
}

C2DBillboardMng::~C2DBillboardMng()
{
    for (S2DBillboard& b : m_Billboard)
    {
        delete b.pMsg;
        b.pMsg = nullptr;
    }
    if (GetInstance() == this) SetInstance(nullptr);
}

int C2DBillboardMng::Build()
{
    SetInstance(this);
    std::memcpy(m_dwBloodColor, kBloodColor, sizeof(m_dwBloodColor));
    std::memcpy(m_dwBloodBkColor, kBloodBkColor, sizeof(m_dwBloodBkColor));
    for (int i = 0; i < 3; ++i)
    {
        m_strCountry[i] = Quillet_GetStringW(15573u + static_cast<uint32_t>(i));
        m_strCountry[i] += u"-";
        MeasurePlateText(m_strCountry[i]);
    }
    m_strGM = u"&2255255000『GM』 &199";
    m_strVIP = u"&2255255000『VIP』 &199";
    MeasurePlateText(m_strGM);
    MeasurePlateText(m_strVIP);
    return 1;
}

void C2DBillboardMng::StoreText(int slot, int which, const char16_t* text)
{
    char16_t buffer[kBillboardTextCapacity];
    BX_SafeStrCpyW(buffer, kBillboardTextCapacity, text ? text : u"");
    m_Text[slot].str[which] = buffer;
}

int C2DBillboardMng::FindEmptyBillboard()
{
    if (m_nHint >= 0 && m_nHint < kBillboardCount && !m_Billboard[m_nHint].bUsed) return m_nHint;
    for (int i = 0; i < kBillboardCount; ++i)
        if (!m_Billboard[i].bUsed)
        {
            m_nHint = i;
            return i;
        }
    return -1;
}

void C2DBillboardMng::SetTypeColors(int slot, int type)
{
    S2DBillboard& b = m_Billboard[slot];
    b.dwNameColor = GetBBNameColorByType(type);
    b.dwNameBkColor = GetBBNameBkColorByType(type);
    b.dwFrameColor = GetBBNameFrameColorByType(type);
    if (type & (BB_TYPE_MONSTER | BB_TYPE_FUNC_NPC))
        SetBillboardColor(slot, 4, GetBBColor(kColorNPCTalk), GetBBColor(kColorBkNPCTalk));
    else
        SetBillboardColor(slot, 4, GetBBColor(kColorPlayerTalk), GetBBColor(kColorBkPlayerTalk));
}

int C2DBillboardMng::AddBillboard(DWORD sceneID, const char16_t* text, int talkSeconds, int talkWidth, DWORD type)
{
    const int slot = FindEmptyBillboard();
    if (slot < 0) return -1;
    S2DBillboard& b = m_Billboard[slot];
    b.nTalkWidth = talkWidth;
    b.nType = static_cast<int>(type);
    b.bRender = 0;
    b.bUsed = 1;
    b.bFlickOn = 0;
    b.nFlickAlpha = 255;
    b.dwSceneID = sceneID;
    b.dwContentTime = GetTickCount();
    b.dwGlobalID = kNone;
    b.dwCRID = kNone;
    b.dwCountry = kNone;
    b.nTalkSeconds = talkSeconds;
    b.bExit = 0;
    b.nBloodMax = 0;
    b.nRelation = 1;
    b.nLineCount = 0;
    b.nPanelWidth = 0;
    b.nPanelHeight = 0;
    b.eDesType = BB_DES_USER;
    b.bTalkAsText = 0;
    for (int which : {S2DBillboardText::Name, S2DBillboardText::Designation, S2DBillboardText::Stall,
                      S2DBillboardText::Team, S2DBillboardText::Shown})
        m_Text[slot].str[which].Empty();
    m_nHint = slot + 1;
    if (m_nHighWater < slot + 1) m_nHighWater = slot + 1;
    SetBillboardContent(slot, text);
    SetTypeColors(slot, static_cast<int>(type));
    // A reused slot does not show its last plate's title colours until the next refresh.
    b.dwTitleColor = b.dwNameColor;
    b.dwTitleBkColor = b.dwNameBkColor;
    ++m_nCount;
    return slot;
}

int C2DBillboardMng::SetBillboardContent(int slot, const char16_t* text)
{
    if (!IsValidSlot(slot)) return 0;
    S2DBillboard& b = m_Billboard[slot];
    b.dwContentTime = GetTickCount();
    b.bRender = 0;
    b.bUsed = 1;
    b.bTalkAsText = 1;
    StoreText(slot, S2DBillboardText::Talk, text);
    m_Gfx[slot].nCount = 0;
    CUIEditString& talk = m_Text[slot].str[S2DBillboardText::Talk];
    if (talk.IsEmpty())
    {
        b.nLineCount = 0;
        b.nPanelWidth = 0;
        b.nPanelHeight = 0;
        talk.SetStringWidth(0);
        return 1;
    }
    if (b.nType & BB_TYPE_PLAYER)
        UpdateGfx(slot);
    else
    {
        b.bTalkAsText = 0;
        SetTalkTextAttributes();
        b.nPanelWidth = b.nTalkWidth;
        DWORD lines = 0;
        if (CUIDriver* drv = CUIDriver::s_pDriver)
            drv->GetLines(talk.GetString(), -1, static_cast<DWORD>(b.nTalkWidth > 0 ? b.nTalkWidth : 0), lines,
                          CUIDriver::GetDefCharGap(), CUIDriver::GetDefLineGap());
        b.nLineCount = static_cast<int>(lines);
        b.nPanelHeight = (FontHeight() + 2) * b.nLineCount;
    }
    if (b.nLineCount == 1) b.nPanelWidth = PlateTextWidth(talk.GetString()) + 2;
    talk.SetStringWidth(b.nPanelWidth);
    return 1;
}

void C2DBillboardMng::UpdateGfx(int slot)
{
    S2DBillboard& b = m_Billboard[slot];
    S2DBillboardGfx& gfx = m_Gfx[slot];
    gfx.nCount = 0;
    SetTalkTextAttributes();
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    const char16_t* text = m_Text[slot].str[S2DBillboardText::Talk].GetString();
    const int width = b.nTalkWidth > 0 ? b.nTalkWidth : 0;
    std::list<SGfxTextSpaceInfo> spaces;
    int lines = 0;
    int height = 0;
    CFontRender* font = drv->IsTrueTypeFontEnable() ? drv->GetFontRender(-1) : nullptr;
    if (font)
    {
        CTextRenderAttrib attrib;
        attrib.m_dwFlags = kTextMarkup | kTextWrap;
        attrib.m_rcRect = {0, 0, width, 0x7FFF};
        attrib.m_nLineSpacing = 2;
        SIZE size{};
        font->GetTextInfo(text, &attrib, &lines, nullptr, &spaces, &size);
        height = size.cy;
    }
    else if (CGfxTextDevice3D* device = drv->GetTextDevice())
    {
        DWORD count = 0;
        device->CalcAllInfo_Lines(text, -1, 0, 0, width, &count, nullptr, &spaces, &height);
        lines = static_cast<int>(count);
    }
    b.nPanelWidth = b.nTalkWidth;
    b.nPanelHeight = height;
    b.nLineCount = lines;
    const CUIGfxMng* mng = CUIGfxMng::s_pUIGfxMng;
    int rowHeight = FontHeight() + 2;
    int bottom = 0;
    for (const SGfxTextSpaceInfo& space : spaces)
    {
        if (gfx.nCount >= kBillboardGfxCount) break;
        UIGfxInstance& inst = gfx.gfx[gfx.nCount++];
        inst.ClearUp();
        inst.nTextPosX = space.left;
        inst.nTextPosY = space.top;
        inst.dwGfxID = space.dwGfxID;
        const int w = mng ? static_cast<int>(mng->GetGfxWidth(space.dwGfxID)) : 0;
        const int h = mng ? static_cast<int>(mng->GetGfxHeight(space.dwGfxID)) : 0;
        if (inst.nTextPosX + w > b.nTalkWidth)
        {
            inst.nTextPosX = 0;
            inst.nTextPosY = bottom + rowHeight + 2;
            bottom = inst.nTextPosY;
            rowHeight = 0;
        }
        if (inst.nTextPosY > bottom) bottom = inst.nTextPosY;
        if (h + 2 > rowHeight) rowHeight = h + 2;
        if (mng) mng->InitGfxInstanceByGfxID(inst, space.dwGfxID);
        inst.bLoop = 1;
    }
}

int C2DBillboardMng::SetBillboardPos(int slot, D3DXVECTOR3& pos, DWORD extra)
{
    if (!IsValidSlot(slot)) return 0;
    S2DBillboard& b = m_Billboard[slot];
    b.x = pos.x;
    b.y = pos.y;
    b.z = pos.z;
    b.dwPosExtra = extra;
    return 1;
}

int C2DBillboardMng::SetBilloard(int slot, const char16_t* name, const char16_t* second, int profession, int level)
{
    if (!IsValidSlot(slot)) return 0;
    S2DBillboard& b = m_Billboard[slot];
    CUIEditString& shownName = m_Text[slot].str[S2DBillboardText::Name];
    const bool known = profession >= 0 && profession < 5;
    if (profession == -1)
        StoreText(slot, S2DBillboardText::Name, name);
    else if (level < gFormulaParaSet.ShowLevelPic.ShowLevel)
    {
        StoreText(slot, S2DBillboardText::Name, name);
        shownName += known ? kProfessionSuffix[profession] : kUnknownProfession;
    }
    else if (known)
    {
        char16_t buffer[128];
        BX_SafeStrCpyW(buffer, 128, Quillet_GetStringW(kProfessionPrefixText[profession]));
        Quillet_CombineStringW(buffer, name ? name : u"", 1);
        StoreText(slot, S2DBillboardText::Name, buffer);
        shownName += Quillet_GetStringW(kProfessionSuffixText[profession]);
    }
    else
    {
        StoreText(slot, S2DBillboardText::Name, name);
        shownName += kUnknownProfession;
    }
    StoreText(slot, S2DBillboardText::Stall, second);
    MeasurePlateText(shownName);
    MeasurePlateText(m_Text[slot].str[S2DBillboardText::Stall]);
    b.nProfession = profession;
    b.nNameWidth = shownName.GetStringWidth();
    b.nLevel = level;
    UpdateBillboardDesignation(slot);
    return 1;
}

void C2DBillboardMng::SetBillboardExitFlag(int slot, int value)
{
    if (!IsValidSlot(slot)) return;
    S2DBillboard& b = m_Billboard[slot];
    b.bExit = value;
    b.bRender = 1;
    b.nTalkSeconds = 4;
    b.dwContentTime = GetTickCount();
}

void C2DBillboardMng::FreeSlot(int slot)
{
    S2DBillboard& b = m_Billboard[slot];
    for (CUIEditString& s : m_Text[slot].str) s.Empty();
    if (b.pMsg)
    {
        if (slot == m_nCurOnName) b.pMsg->Click(1);
        delete b.pMsg;
        b.pMsg = nullptr;
    }
    if (b.dwPraiseIcon != 0 && b.dwPraiseIcon != kNone && CUIIconMng::s_pIconMng)
        CUIIconMng::s_pIconMng->DeletePic(this, b.dwPraiseIcon);
    b.dwPraiseIcon = 0;
    if (m_nCurOnName == slot) m_nCurOnName = -1;
    if (m_nCurOnChat == slot) m_nCurOnChat = -1;
    if (m_nChatPressed == slot) m_nChatPressed = -1;
    if (m_nOwn == slot) m_nOwn = -1;
    if (b.bUsed) --m_nCount;
    b.bUsed = 0;
}

int C2DBillboardMng::DeleteBillboard(int slot)
{
    if (IsValidSlot(slot))
    {
        FreeSlot(slot);
        m_nHint = slot;
        if (slot == m_nHighWater - 1) --m_nHighWater;
        return 1;
    }
    for (int i = 0; i < m_nHighWater; ++i) FreeSlot(i);
    m_nHint = 0;
    m_nHighWater = 0;
    m_nCurOnName = -1;
    m_nCurOnChat = -1;
    m_nChatPressed = -1;
    return 1;
}

void C2DBillboardMng::SetBillboardRenderState(int slot, int show)
{
    if (IsValidSlot(slot)) m_Billboard[slot].bRender = show;
}

void C2DBillboardMng::SetBillboardColor(int slot, int part, DWORD color, DWORD bkColor)
{
    if (!IsValidSlot(slot)) return;
    S2DBillboard& b = m_Billboard[slot];
    switch (part)
    {
        case 0:
            b.dwNameColor = color;
            b.dwNameBkColor = bkColor;
            break;
        case 1:
            b.dwDesColor = color;
            b.dwDesBkColor = bkColor;
            break;
        case 4:
            b.dwTalkColor = color;
            b.dwTalkBkColor = bkColor;
            break;
        default:
            break;
    }
}

void C2DBillboardMng::SetBillboardFrameColor(int slot, int part, DWORD color)
{
    if (IsValidSlot(slot) && part == 0) m_Billboard[slot].dwFrameColor = color;
}

void C2DBillboardMng::SetBillboardDesignationType(int slot, ENUM_BB_DES_TYPE type)
{
    if (IsValidSlot(slot)) m_Billboard[slot].eDesType = type;
}

void C2DBillboardMng::SetOwnBillboard(int slot)
{
    m_nOwn = IsValidSlot(slot) ? slot : -1;
}

void C2DBillboardMng::ChangeBillboardType(int slot, int type)
{
    if (!IsValidSlot(slot)) return;
    SetTypeColors(slot, type);
    m_Billboard[slot].nType = type;
    UpdateBillboardDesignation(slot);
}

int C2DBillboardMng::GetBillboardType(int slot)
{
    return IsValidSlot(slot) ? m_Billboard[slot].nType : 0;
}

int C2DBillboardMng::IsHaveFlag(int slot, int bits) const
{
    return IsValidSlot(slot) && (m_Billboard[slot].nType & bits) == bits ? 1 : 0;
}

void C2DBillboardMng::SetBillboardStallName(int slot, const char16_t* text)
{
    if (!IsValidSlot(slot)) return;
    StoreText(slot, S2DBillboardText::Stall, text);
    MeasurePlateText(m_Text[slot].str[S2DBillboardText::Stall]);
    UpdateBillboardDesignation(slot);
}

void C2DBillboardMng::SetBillboardTeamName(int slot, const char16_t* text)
{
    if (!IsValidSlot(slot)) return;
    StoreText(slot, S2DBillboardText::Team, text);
    MeasurePlateText(m_Text[slot].str[S2DBillboardText::Team]);
    UpdateBillboardDesignation(slot);
}

void C2DBillboardMng::SetBillboardDesignation(int slot, const char16_t* text, ENUM_BB_DES_TYPE type)
{
    if (!IsValidSlot(slot)) return;
    DeleteBillboardPraiseIcon(slot);
    StoreText(slot, S2DBillboardText::Designation, text);
    MeasurePlateText(m_Text[slot].str[S2DBillboardText::Designation]);
    m_Billboard[slot].eDesType = type;
    UpdateBillboardDesignation(slot);
}

void C2DBillboardMng::UpdateBillboardDesignation(int slot)
{
    if (!IsValidSlot(slot)) return;
    S2DBillboard& b = m_Billboard[slot];
    S2DBillboardText& t = m_Text[slot];
    const CUIEditString* chosen = &t.str[S2DBillboardText::Designation];
    if (!t.str[S2DBillboardText::Stall].IsEmpty())
    {
        chosen = &t.str[S2DBillboardText::Stall];
        b.dwDesColor = GetBBColor(kColorStall);
        b.dwDesBkColor = GetBBColor(kColorBkStall);
    }
    else if (!t.str[S2DBillboardText::Team].IsEmpty())
    {
        chosen = &t.str[S2DBillboardText::Team];
        b.dwDesColor = GetBBColor(kColorTeammate);
        b.dwDesBkColor = 0;
    }
    else if (b.eDesType == BB_DES_DESIGNATION)
    {
        b.dwDesColor = GetBBColor(kColorDesignation);
        b.dwDesBkColor = GetBBColor(kColorBkDesignation);
    }
    else if (b.eDesType == BB_DES_FACTION)
    {
        b.dwDesColor = GetBBColor(kColorDesFaction);
        b.dwDesBkColor = GetBBColor(kColorBkDesFaction);
    }
    else
    {
        b.dwDesColor = GetBBColor(kColorDesigUser);
        b.dwDesBkColor = GetBBColor(kColorBkDesigUser);
    }
    CUIEditString& shown = t.str[S2DBillboardText::Shown];
    shown = *chosen;
    shown.SetStringWidth(chosen->GetStringWidth());
    b.nDesignationWidth = chosen->GetStringWidth();
}

int C2DBillboardMng::GetUIIconInfo(DWORD icon, DWORD& texID, RECT& rect, DWORD fallback)
{
    texID = kNone;
    rect = {0, 0, 0, 0};
    CIconLib* lib = CIconLib::GetIconLib();
    if (!lib) return 0;
    SIcon* found = lib->GetSafeIcon(icon);
    if (!found) found = lib->GetSafeIcon(fallback);
    if (!found) return 0;
    texID = found->GetTextureID();
    rect.left = static_cast<LONG>(found->GetU());
    rect.top = static_cast<LONG>(found->GetV());
    rect.right = static_cast<LONG>(found->GetU() + found->GetW());
    rect.bottom = static_cast<LONG>(found->GetV() + found->GetH());
    return 1;
}

void C2DBillboardMng::SetBillboardPraiseIcon(int slot, DWORD icon, ENUM_BB_DES_TYPE)
{
    if (!IsValidSlot(slot)) return;
    DWORD& handle = m_Billboard[slot].dwPraiseIcon;
    CUIIconMng* icons = CUIIconMng::s_pIconMng;
    if (handle != kNone && handle != 0 && icons) icons->DeletePic(this, handle);
    handle = 0;
    if (icon == kNone)
    {
        handle = kNone;
        return;
    }
    DWORD texID = kNone;
    RECT rect{};
    if (!icons || !GetUIIconInfo(icon, texID, rect, kNone)) return;
    handle = icons->CreatePic(this, texID, g_SysGobals.pUITexMng, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, -1, -1, 1);
}

void C2DBillboardMng::DeleteBillboardPraiseIcon(int slot)
{
    if (!IsValidSlot(slot)) return;
    DWORD& handle = m_Billboard[slot].dwPraiseIcon;
    if (handle != kNone && handle != 0 && CUIIconMng::s_pIconMng) CUIIconMng::s_pIconMng->DeletePic(this, handle);
    handle = 0;
}

void C2DBillboardMng::SetBillboardGlobleID(int slot, DWORD globalID)
{
    if (IsValidSlot(slot)) m_Billboard[slot].dwGlobalID = globalID;
}

void C2DBillboardMng::SetBillboardCRID(int slot, DWORD crid)
{
    if (IsValidSlot(slot)) m_Billboard[slot].dwCRID = crid;
}

void C2DBillboardMng::SetBillboardCountry(int slot, DWORD country)
{
    if (IsValidSlot(slot)) m_Billboard[slot].dwCountry = country;
}

void C2DBillboardMng::SetBillboardBlood(int slot, int blood, int maximum)
{
    if (!IsValidSlot(slot)) return;
    m_Billboard[slot].nBlood = blood;
    m_Billboard[slot].nBloodMax = maximum;
}

void C2DBillboardMng::SetMouseCallBackFunc(int slot, C2DBillboardMsg* msg)
{
    if (!IsValidSlot(slot))
    {
        delete msg;
        return;
    }
    C2DBillboardMsg*& stored = m_Billboard[slot].pMsg;
    if (stored == msg) return;
    delete stored;
    stored = msg;
}

SBillboardTextPic& C2DBillboardMng::NewBillboardTextPic()
{
    if (m_nTextPicCount + 2 > kBillboardTextPicCount) return m_TextPic[0];
    SBillboardTextPic& pic = m_TextPic[++m_nTextPicCount];
    pic = SBillboardTextPic{};
    pic.fAge = 0.0f;
    pic.nKind = 0;
    pic.nAlpha = 256;
    pic.nSpare[2] = 1;
    pic.nSpare[3] = 0;
    CUICore* core = CUICore::GetUICore();
    pic.dwStartTime = core ? core->GetCurFrameTick() : GetTickCount();
    return pic;
}

int C2DBillboardMng::IsNeedRenderBillboard(int slot, int flag)
{
    if (slot != m_nOwn && flag) return m_nKeyFlags;
    return 1;
}

int C2DBillboardMng::FindBillboardByGlobleID(DWORD globalID)
{
    if (globalID == kNone) return -1;
    for (int i = 0; i < m_nHighWater; ++i)
        if (m_Billboard[i].bUsed && m_Billboard[i].dwGlobalID == globalID) return i;
    return -1;
}

void C2DBillboardMng::UpdateAllBillboardColor()
{
    for (int i = 0; i < m_nHighWater; ++i)
        if (m_Billboard[i].bUsed) ChangeBillboardType(i, m_Billboard[i].nType);
}

void C2DBillboardMng::SetProLevelName(int profession)
{
    if (profession < 0 || profession >= 5) return;
    m_strProName = kProfessionSuffix[profession];
    m_strProName.SetStringWidth(PlateTextWidth(m_strProName.GetString()) + 2);
}

const CUIEditString& C2DBillboardMng::GetCountryName(int index) const
{
    return index >= 0 && index < 3 ? m_strCountry[index] : m_strCountry[3];
}

const CUIEditString& C2DBillboardMng::GetCountryNameByIndex(int slot) const
{
    if (!IsValidSlot(slot)) return m_strCountry[3];
    return GetCountryName(static_cast<int>(m_Billboard[slot].dwCountry));
}

void C2DBillboardMng::Logic(const SMOUSEINFO& mouse)
{
    m_MouseForMsg = mouse;
    m_MouseForChat = mouse;
}

CUIEditString C2DBillboardMng::GetBillboardInfo(int slot, int kind) const
{
    CUIEditString out;
    if (!IsValidSlot(slot)) return out;
    const S2DBillboard& b = m_Billboard[slot];
    const S2DBillboardText& t = m_Text[slot];
    struct Number
    {
        const char16_t* label;
        int64_t value;
    };
    const Number numbers[] = {
        {u"面板宽度", b.nPanelWidth},    {u"面板高度", b.nPanelHeight},    {u"对话内容的行数", b.nLineCount},
        {u"标题前景色", b.dwNameColor},  {u"标题背景色", b.dwNameBkColor}, {u"称号前景色", b.dwDesColor},
        {u"称号背景色", b.dwDesBkColor}, {u"对话前景色", b.dwTalkColor},   {u"对话背景色", b.dwTalkBkColor},
    };
    struct Text
    {
        const char16_t* label;
        const CUIEditString* text;
    };
    const Text texts[] = {
        {u"标题:", &t.str[S2DBillboardText::Name]},
        {u"称号:", &t.str[S2DBillboardText::Shown]},
        {u"队名:", &t.str[S2DBillboardText::Team]},
        {u"摊名:", &t.str[S2DBillboardText::Stall]},
    };
    if (kind >= 0 && kind < 9)
    {
        out = numbers[kind].label;
        CUIEditString n;
        n.SetNumb64(numbers[kind].value);
        out += n;
    }
    else if (kind >= 9 && kind < 13)
    {
        out = texts[kind - 9].label;
        out += *texts[kind - 9].text;
    }
    return out;
}
