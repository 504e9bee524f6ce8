#include "client/hud/quickbar/OpenSystemButtons.h"

#include "brelix/BXSafeStr.h"
#include "client/common/CaptionTexts.h"
#include "client/hud/system/NUIControl.h"
#include "client/social/chat/NUICharDlg.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UICtrlItemTootips.h"

COpenSystemButtons* g_pOpenSystemButtons = nullptr;
COpenSystemButtons g_OpenSystemButtons;

namespace
{
// A slot's text: a text id, or a literal of the program (with the caption id that can stand for it).
struct SSlotText
{
    uint32_t id;
    const char16_t* literal;
};

struct SSlotRow
{
    SSlotText open;
    SSlotText close;
    uint32_t extra[3];
    uint32_t key1;
    uint32_t key2;
    int plain;
};

constexpr SSlotText SlotId(uint32_t id)
{
    return {id, nullptr};
}
constexpr SSlotText SlotLiteral(uint32_t caption, const char16_t* text)
{
    return {caption, text};
}
constexpr int kPlainTip = 1;
constexpr int kRichTip = 0;

const SSlotRow kSlotRows[COpenSystemButtons::kSlotCount] = {
    {SlotId(18262), SlotId(18263), {}, 66, 67, kPlainTip},  // 0 attribute window
    {SlotId(18302), SlotId(18303), {}, 68, 69, kPlainTip},  // 1 equipment window
    {SlotId(18292), SlotId(18293), {}, 70, 71, kPlainTip},  // 2 bag
    {SlotId(18324), SlotId(18325), {}, 72, 73, kPlainTip},  // 3 skill window
    {SlotId(18328), SlotId(18329), {}, 74, 75, kPlainTip},  // 4 task list
    {SlotId(1918), SlotId(1919), {}, 76, 77, kPlainTip},    // 5 no function
    {SlotId(1920), SlotId(1921), {}, 138, 139, kPlainTip},  // 6 corps
    {SlotId(1922), SlotId(1923), {}, 88, 89, kPlainTip},    // 7 lie down / stand up
    {SlotId(1924), SlotId(1925), {}, 86, 87, kPlainTip},    // 8 PK switch
    {SlotLiteral(kCaptionRun, u"跑步"), SlotLiteral(kCaptionRun, u"跑步"), {}, 84, 85, kPlainTip},  // 9 run
    {SlotId(18320), SlotId(18321), {}, 58, 59, kPlainTip},                  // 10 mount / dismount
    {SlotId(18337), SlotId(18337), {0, 18336, 0}, 54, 55, kRichTip},        // 11 pick a trade partner
    {SlotId(18332), SlotId(18332), {0, 18331, 0}, 48, 49, kRichTip},        // 12 pick a team member
    {SlotId(18287), SlotId(18287), {0, 18336, 0}, 40, 41, kRichTip},        // 13 pick a friend
    {SlotId(7123), SlotId(7124), {}, 0, 0, kRichTip},                       // 14 trade requests accepted
    {SlotId(7119), SlotId(7120), {}, 52, 53, kRichTip},                     // 15 team requests accepted
    {SlotId(7121), SlotId(7122), {}, 46, 47, kRichTip},                     // 16 friend requests accepted
    {SlotId(18260), SlotId(18261), {}, 60, 61, kPlainTip},                  // 17 team-request dialog
    {SlotId(30736), SlotId(1928), {}, 42, 43, kPlainTip},                   // 18 friends
    {SlotId(7134), SlotId(7133), {}, 50, 51, kPlainTip},                    // 19 teammate panel expanded
    {SlotId(35232), SlotId(35233), {}, 44, 45, kPlainTip},                  // 20 game shop
    {SlotId(1929), SlotId(1930), {}, 140, 141, kPlainTip},                  // 21 command bar
    {SlotId(30708), SlotId(18327), {}, 78, 79, kPlainTip},                  // 22 system menu
    {SlotId(18290), SlotId(18291), {}, 30, 31, kPlainTip},                  // 23 help
    {SlotId(30744), SlotId(18301), {}, 32, 33, kPlainTip},                  // 24 expanded quick bar
    {SlotId(30744), SlotId(18301), {}, 32, 33, kPlainTip},                  // 25
    {SlotId(30744), SlotId(18301), {}, 32, 33, kPlainTip},                  // 26
    {SlotId(19757), SlotId(19756), {0, 18269, 0}, 94, 95, kRichTip},        // 27 chat input kept open
    {SlotId(18271), SlotId(18272), {0, 18269, 0}, 90, 91, kRichTip},        // 28 chat list
    {SlotId(18267), SlotId(18267), {}, 96, 97, kPlainTip},                  // 29 clear the chat list
    {SlotId(1258), SlotId(1257), {}, 106, 107, kPlainTip},                  // 30 weapon set
    {SlotId(18317), SlotId(18317), {35388, 0, 0}, 82, 83, kRichTip},        // 31 radar zoom
    {SlotId(18305), SlotId(18305), {35389, 0, 0}, 80, 81, kRichTip},        // 32 big map
    {SlotId(18319), SlotId(18319), {35386, 0, 0}, 124, 125, kRichTip},      // 33 save camera
    {SlotId(18284), SlotId(18284), {35385, 0, 0}, 116, 117, kRichTip},      // 34 camera free mode
    {SlotId(18276), SlotId(18276), {35385, 0, 0}, 118, 119, kRichTip},      // 35 camera custom-fix mode
    {SlotId(18311), SlotId(18311), {35385, 0, 0}, 120, 121, kRichTip},      // 36 camera follow mode
    {SlotId(18280), SlotId(18280), {35387, 0, 0}, 122, 123, kRichTip},      // 37 find north
    {SlotId(9326), SlotId(9326), {18312, 18315, 0}, 116, 117, kRichTip},    // 38 camera type 0
    {SlotId(9327), SlotId(9327), {18314, 18315, 0}, 0, 0, kRichTip},        // 39 camera type 1
    {SlotId(9328), SlotId(9328), {18306, 18315, 0}, 118, 119, kRichTip},    // 40 camera type 2
    {SlotId(18311), SlotId(18311), {18309, 18315, 0}, 120, 121, kRichTip},  // 41 camera type 3
    {SlotId(45396), SlotId(45396), {}, 148, 149, kPlainTip},                // 42 housecarl
    {SlotId(45398), SlotId(45398), {}, 152, 153, kPlainTip},                // 43 forge group
    {SlotId(54888), SlotId(54888), {}, 154, 155, kPlainTip},                // 44 rune group
    {SlotId(55212), SlotId(55212), {}, 156, 157, kPlainTip},                // 45 scan-code tab
    {SlotId(55224), SlotId(55224), {}, 168, 169, kPlainTip},                // 46 soldier intensify
    {SlotId(55233), SlotId(55233), {}, 170, 171, kPlainTip},                // 47 soldier-effect inheritance
    {SlotId(30708), SlotId(18327), {}, 174, 175, kPlainTip},                // 48 recharge activity
    {SlotLiteral(kCaptionStarPlate, u"打开/关闭星盘窗口"),
     SlotLiteral(kCaptionStarPlate, u"打开/关闭星盘窗口"),
     {},
     172,
     173,
     kPlainTip},  // 49 star plate
};

const char16_t* SlotText(const SSlotText& text)
{
    return text.literal ? CaptionText(text.id, text.literal) : Quillet_GetStringW(text.id);
}

SShortcutFunctionInfo* ShortcutFunctionList(int& count)
{
    count = 0;
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    return mouse ? mouse->GetShortCut().GetFunctionList(count) : nullptr;
}

// The modifier text, then the key name, of one binding.
void AppendKeyName(CUIEditString& out, const SShortcutFunctionInfo& info)
{
    switch (info.nKeyFlags)
    {
        case 1:
            out += Quillet_GetStringW(5106);
            break;
        case 2:
            out += Quillet_GetStringW(5107);
            break;
        case 3:
            out += Quillet_GetStringW(5108);
            break;
        case 4:
            out += Quillet_GetStringW(5106);
            out += Quillet_GetStringW(5107);
            break;
        default:
            break;
    }
    out += CNUIControl::GetKeyName(info.nKey);
}

// "(", "&101" key, "&199" "," "&101" key, "&199" ")": the names of the keys bound to two
// shortcut functions; empty when neither has a key.
void BuildShortcutKeyText(CUIEditString& out, uint32_t functionA, uint32_t functionB, int parenthesise)
{
    out.Empty();
    int count = 0;
    const SShortcutFunctionInfo* list = ShortcutFunctionList(count);
    if (!list) return;
    const SShortcutFunctionInfo* a = functionA < static_cast<uint32_t>(count) ? &list[functionA] : nullptr;
    const SShortcutFunctionInfo* b = functionB < static_cast<uint32_t>(count) ? &list[functionB] : nullptr;
    bool added = false;
    if (a && a->nKey)
    {
        if (parenthesise) out += u"(";
        out += u"&101";
        AppendKeyName(out, *a);
        added = true;
    }
    if (b && b->nKey)
    {
        if (added)
        {
            out += u"&199";
            out += u",";
        }
        else if (parenthesise)
        {
            out += u"(";
        }
        out += u"&101";
        AppendKeyName(out, *b);
        added = true;
    }
    if (added)
    {
        out += u"&199";
        if (parenthesise) out += u")";
    }
}

void FollowTooltip(const SSystemButtonSlot& slot, CUIWndBase* button)
{
    CUIWndBase* shown = CUIWndBase::GetTooltipsWnd();
    if (shown && (shown == slot.closedButton || shown == slot.openButton)) CUIWndBase::SetTooltipsWnd(button);
}
}  // namespace

COpenSystemButtons::COpenSystemButtons()
{
    g_pOpenSystemButtons = this;
}

COpenSystemButtons::~COpenSystemButtons()
{
    if (g_pOpenSystemButtons == this) g_pOpenSystemButtons = nullptr;
}

void COpenSystemButtons::SetDialogHidden(int slot, int hidden)
{
    if (slot < 0 || slot >= kSlotCount) return;
    m_Slots[slot].dialogHidden = hidden;
    RefreshTooltip(slot);
}

void COpenSystemButtons::SetSlotButtons(int slot, CUIWndBase* closedButton, CUIWndBase* openButton)
{
    if (slot < 0 || slot >= kSlotCount) return;
    m_Slots[slot].closedButton = closedButton;
    m_Slots[slot].openButton = openButton;
}

void COpenSystemButtons::BuildSlots()
{
    for (int i = 0; i < kSlotCount; ++i)
    {
        const SSlotRow& row = kSlotRows[i];
        SSystemButtonSlot& slot = m_Slots[i];
        slot.openText = SlotText(row.open);
        slot.closeText = SlotText(row.close);
        for (int k = 0; k < 3; ++k)
        {
            if (row.extra[k])
                slot.extraLine[k] = Quillet_GetStringW(row.extra[k]);
            else
                slot.extraLine[k].Empty();
        }
        slot.keyFunction1 = row.key1;
        slot.keyFunction2 = row.key2;
        slot.plainTooltip = row.plain;
    }
}

void COpenSystemButtons::BuildKeyText(int slot)
{
    if (slot < 0 || slot >= kSlotCount) return;
    SSystemButtonSlot& s = m_Slots[slot];
    // Slots without shortcuts of their own (0 and 0) name no key: function 0 is moving up.
    if (!s.keyFunction1 && !s.keyFunction2)
    {
        s.keyText.Empty();
        return;
    }
    BuildShortcutKeyText(s.keyText, s.keyFunction1, s.keyFunction2, 1);
}

void COpenSystemButtons::RefreshAllKeyTexts()
{
    for (int i = 0; i < kSlotCount; ++i)
    {
        BuildKeyText(i);
        RefreshTooltip(i);
    }
}

void COpenSystemButtons::BuildRichTooltip(int slot, UI_ITEM_TOOTIPS_DESC& desc) const
{
    if (slot < 0 || slot >= kSlotCount) return;
    const SSystemButtonSlot& s = m_Slots[slot];
    desc.ClearString();
    bool any = false;
    for (const CUIEditString& line : s.extraLine)
    {
        if (line.IsEmpty()) continue;
        desc.AddSingleString(line.GetString(), -1, kTipsColor, 0, 0, 0, 0);
        any = true;
    }
    if (any) desc.AddLine(10);
    CUIEditString state;
    state = s.dialogHidden ? s.openText : s.closeText;
    state += u"   ";
    state += s.keyText;
    desc.AddSingleString(state.GetString(), -1, kTipsColor, 0, 0, 0, 0);
}

void COpenSystemButtons::RefreshTooltip(int slot)
{
    if (slot < 0 || slot >= kSlotCount) return;
    SSystemButtonSlot& s = m_Slots[slot];
    CUIWndBase* button = s.dialogHidden ? s.closedButton : s.openButton;
    if (!button) return;
    if (s.plainTooltip)
    {
        if (s.closedButton != s.openButton && s.closedButton && s.openButton)
        {
            CUIEditString text;
            text = s.openText;
            text += s.keyText;
            s.closedButton->SetTootips(text);
            text = s.closeText;
            text += s.keyText;
            s.openButton->SetTootips(text);
        }
        else
        {
            CUIEditString text;
            text = s.dialogHidden ? s.openText : s.closeText;
            text += s.keyText;
            button->SetTootips(text);
        }
        FollowTooltip(s, button);
        return;
    }
    if (UI_ITEM_TOOTIPS_DESC* own = button->GetItemTips())
    {
        BuildRichTooltip(slot, *own);
        return;
    }
    UI_ITEM_TOOTIPS_DESC desc(0, nullptr);
    BuildRichTooltip(slot, desc);
    button->SetItemTips(&desc, UI_TIPSPOS_5);
}

void AppendShortcutKeyText(char16_t* buffer, uint32_t capacity, uint32_t functionA, uint32_t functionB,
                           int parenthesise)
{
    if (!buffer) return;
    int count = 0;
    if (!ShortcutFunctionList(count)) return;
    CUIEditString text;
    BuildShortcutKeyText(text, functionA, functionB, parenthesise);
    if (!text.IsEmpty()) BX_SafeStrCatW(buffer, capacity, text.GetString());
}

void RefreshSystemKeyTexts()
{
    if (!g_pOpenSystemButtons) return;
    g_pOpenSystemButtons->RefreshAllKeyTexts();
    // The chat window's menu shows the keys of slots 28 and 29.
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
    {
        if (const SSystemButtonSlot* slot = g_pOpenSystemButtons->GetSlot(28))
            chat->SetMenuShortKeyTips(slot->keyText.GetString(), 90);
        if (const SSystemButtonSlot* slot = g_pOpenSystemButtons->GetSlot(29))
            chat->SetMenuShortKeyTips(slot->keyText.GetString(), 96);
    }
}

DWORD GetExcelTable18DWORD(DWORD id, int col, int* found)
{
    return GetExcelTextTableDataDWORD(ETT_EXPRESSION_ICON, id, col, found);
}
