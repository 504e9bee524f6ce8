#include "client/modules/OuterCreateCharacterEditNameDlg.h"

#include "client/modules/CharacterCreate.h"
#include "client/modules/CreateNameFilter.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr int kNameFilterBytes = 44;
constexpr int kNamePartChars = 9;
constexpr int kSecondNameChars = 4;
}  // namespace

int COuterCreateCharacterEditNameDlg::Init()
{
    if (m_nBuilt) return 1;
    const int built = InitUIWindow("OuterCreateNameDlg", 200, 200);
    if (!built) return 0;
    m_nBuilt = built;
    const int w = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    const int h = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    SetWindowPosition((w - static_cast<int>(GetWindowWidth())) / 2, h - static_cast<int>(GetWindowHeight()));
    for (int id = kFirstPart; id <= kSecondName; ++id)
        if (CUICtrlEditBox* box = Box(id))
        {
            box->SetInputType(5);
            box->SetInputRange(0, id == kSecondName ? 8 : 16, 0);
            box->SetTextColor(0xFFFFFFFF, 0);
            box->AttachEditBoxEvent(this);
        }
    const uint32_t captions[3] = {32962, 32963, 32964};
    const uint32_t tips[3] = {34117, 34118, 34119};
    for (int i = 0; i < 3; ++i)
    {
        CUIWndBase* child = GetChild(3 + i);
        if (!child || !child->IsLabel()) continue;
        CUICtrlLabel& label = GetLabel(static_cast<DWORD>(3 + i));
        label.SetCaption(Quillet_GetStringW(captions[i]));
        label.RegistryWindow();
        label.SetWindowActive(1);
        UI_ITEM_TOOTIPS_DESC tip;
        tip.AddString(Quillet_GetStringW(tips[i]), 0xFFE7CD7Eu, 0, 1, 0, 0);
        label.SetItemTips(&tip, static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
        label.SetItemIipsRect(0, 0, static_cast<int>(GetWindowWidth()) - 4, static_cast<int>(label.GetWindowHeight()),
                              static_cast<ENUM_TOOTIPS_POS_TYPE>(4));
    }
    return built;
}

CUICtrlEditBox* COuterCreateCharacterEditNameDlg::Box(int id)
{
    CUIWndBase* child = GetChild(id);
    return child && child->IsEditBox() ? static_cast<CUICtrlEditBox*>(child) : nullptr;
}

std::u16string COuterCreateCharacterEditNameDlg::BoxText(int id)
{
    if (id < kFirstPart || id > kSecondName) return u"";
    if (CUICtrlEditBox* box = Box(id))
    {
        const char16_t* text = box->GetText().GetString();
        return text ? text : u"";
    }
    return m_strBox[id - kFirstPart];
}

void COuterCreateCharacterEditNameDlg::SetBoxText(int id, const std::u16string& text)
{
    if (id < kFirstPart || id > kSecondName) return;
    m_strBox[id - kFirstPart] = text;
    if (CUICtrlEditBox* box = Box(id))
    {
        const int saved = m_bInChange;
        m_bInChange = 1;  // the box reports its own change: not a typed one
        box->SetText(text.c_str(), static_cast<int>(text.size()));
        m_bInChange = saved;
    }
}

int COuterCreateCharacterEditNameDlg::FocusedBox()
{
    CUIWndBase* focused = CUIWndBase::GetCurEditBox();
    for (int id = kFirstPart; id <= kSecondName; ++id)
        if (CUICtrlEditBox* box = Box(id); box && box == focused) return id;
    if (Box(kFirstPart)) return -1;
    return m_nFocus;
}

void COuterCreateCharacterEditNameDlg::FocusBox(int id)
{
    m_nFocus = id;
    if (CUICtrlEditBox* box = Box(id)) CUIWndBase::SetCurEditBox(box);
}

int COuterCreateCharacterEditNameDlg::CursorOf(int id)
{
    CUICtrlEditBox* box = Box(id);
    return box ? box->GetCursorInsertPos() : static_cast<int>(BoxText(id).size());
}

void COuterCreateCharacterEditNameDlg::PutCursor(int id, int pos)
{
    CUICtrlEditBox* box = Box(id);
    if (!box) return;
    const int len = static_cast<int>(BoxText(id).size());
    box->SetCursorInsertPos(pos < len ? pos : len, 0);
}

void COuterCreateCharacterEditNameDlg::TypeText(int id, const std::u16string& text)
{
    FocusBox(id);
    SetBoxText(id, text);
    ChangeData();
}

void COuterCreateCharacterEditNameDlg::Reset()
{
    m_strName.clear();
    for (int id = kFirstPart; id <= kSecondName; ++id) SetBoxText(id, u"");
}

void COuterCreateCharacterEditNameDlg::GetTextLengths(uint8_t& first, uint8_t& second, uint8_t& secondName)
{
    first = static_cast<uint8_t>(BoxText(kFirstPart).size());
    second = static_cast<uint8_t>(BoxText(kSecondPart).size());
    secondName = static_cast<uint8_t>(BoxText(kSecondName).size());
}

void COuterCreateCharacterEditNameDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    // The caret starts in the name's first box, the first a person reads and types into.
    if (m_pOwner && m_pOwner->IsPasswordStepHidden() && FocusedBox() < 0) FocusBox(kFirstPart);
}

void COuterCreateCharacterEditNameDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    CheckCreateNetReady();
}

void COuterCreateCharacterEditNameDlg::KeyDownAfter(int key)
{
    if (key != 9) return;
    const int focus = FocusedBox();
    if (focus == kFirstPart)
        FocusBox(kSecondPart);
    else if (focus == kSecondPart)
        FocusBox(kSecondName);
    else if (focus == kSecondName)
        FocusBox(kFirstPart);
}

void COuterCreateCharacterEditNameDlg::ChangeData()
{
    if (m_bInChange) return;
    m_bInChange = 1;
    const int focus = FocusedBox();
    char16_t work[kNameFilterBytes / 2] = {};
    std::u16string refused;
    if (focus != kSecondName)
    {
        const std::u16string first = BoxText(kFirstPart), second = BoxText(kSecondPart);
        const std::u16string both = first + second;
        if (CheckWordFilter(work, kNameFilterBytes, both.c_str(), refused))
        {
            m_strName.clear();
            SetBoxText(kFirstPart, u"");
            SetBoxText(kSecondPart, u"");
            ShowWordRefusal(both.c_str(), refused);
        }
        else
        {
            const std::u16string joined = first + u"&" + second;
            if (joined.size() > static_cast<size_t>(kNamePartChars))
            {
                const int cursor = CursorOf(focus);
                const std::u16string cut = TruncateToByteLimit(joined.c_str(), kNamePartChars);
                const size_t amp = cut.find(u'&');
                std::u16string a = cut, b;
                if (amp != std::u16string::npos)
                {
                    a = cut.substr(0, amp);
                    const size_t next = cut.find(u'&', amp + 1);
                    b = cut.substr(amp + 1, next == std::u16string::npos ? std::u16string::npos : next - amp - 1);
                }
                m_strName = a + b;
                SetBoxText(kFirstPart, a);
                SetBoxText(kSecondPart, b);
                if (focus >= 0) PutCursor(focus, cursor);
            }
            else
                m_strName = first + second;
        }
    }
    else
    {
        const std::u16string text = BoxText(kSecondName);
        if (CheckWordFilter(work, kNameFilterBytes, text.c_str(), refused))
        {
            SetBoxText(kSecondName, u"");
            ShowWordRefusal(text.c_str(), refused);
        }
        else
        {
            const int cursor = CursorOf(kSecondName);
            SetBoxText(kSecondName, TruncateToByteLimit(text.c_str(), kSecondNameChars));
            PutCursor(kSecondName, cursor);
        }
    }
    m_bInChange = 0;
}
