#pragma once
// CMirvaneShortCut: the game's 180 keyboard shortcuts. Each shortcut has a name (its key in
// the section "SHORTCUT" of "GameOption.cfg"), a display text id, a key with a modifier
// combination (0 none, 1 Ctrl, 2 Alt, 3 Shift, 4 Ctrl+Alt; stored as key + 1000 x modifier),
// the bound game function and an enabled flag; the key table maps (key, modifier) back to the
// bound function. Shortcuts come in pairs: two keys for one game function.

#include <cstdint>

#include "win32/types.h"

struct SShortcutFunctionInfo
{
    using Func = void (*)();

    SShortcutFunctionInfo() { Reset(); }
    void Reset()
    {
        nTextID = -1;
        pFunc = nullptr;
        nKey = 0;
        nKeyFlags = 0;
        bOpen = 1;
    }
    void ResetKeyFlags()
    {
        nKey = 0;
        nKeyFlags = 0;
    }

    int32_t nTextID;
    Func pFunc;
    int32_t nKey;
    int32_t nKeyFlags;
    int32_t bOpen;
};

class CMirvaneShortCut
{
public:
    using ShortCutFunc = void (*)();
    static constexpr int kShortCutCount = 180;
    static constexpr int kKeyCount = 256;
    static constexpr int kFlagCount = 5;

    CMirvaneShortCut();
    ~CMirvaneShortCut();
    CMirvaneShortCut(const CMirvaneShortCut&) = delete;
    CMirvaneShortCut& operator=(const CMirvaneShortCut&) = delete;

    // Reads the bindings of "GameOption.cfg" (defaults from the system configuration).
    void LoadShotCutFromIni();
    // Writes every binding, in shortcut order.
    void SaveShotCurToIni();
    // Binds a game function to a shortcut and enters it in the key table.
    void SetFucntionList(ShortCutFunc func, int shortcut);
    void SetShortcutListKey(int shortcut, int key, int flags);
    void SetShortcutListKey(const char* name, int key, int flags);
    int GetShortcutListKey(int shortcut) const;
    int GetShortcutListKeyFlags(int shortcut) const;
    SShortcutFunctionInfo* GetFunctionList(int& count);
    void CloseOrOpenHotKeyFunc(int shortcut, int close);
    int IsOpenHotKeyFunc(int shortcut) const;
    // A key press: the modifier combination from the keyboard state, then DealShortcut.
    void CheckHotKeyDown(int key);
    void ReceiveMsg(int key, int) { CheckHotKeyDown(key); }
    void DealShortcut(int key, int flags);
    // Fires a shortcut while its key is held, without the checks of DealShortcut.
    void DirectLogicShortcut(int shortcut);
    ShortCutFunc SetShortCutFunction(int key, int flags, ShortCutFunc func, int shortcut);
    void SetShortcutListFunction(int shortcut, ShortCutFunc func);
    void BuildAll(ShortCutFunc* funcs, int count);
    void SetShortcutFromFunctionList();
    void Release();
    void ReleaseAll();
    int IsBuildAll() const { return m_bBuild; }
    int IsLoad() const { return m_bLoad; }
    void SetShortCutSwitch(int on) { m_bSwitch = on; }

    // The shortcut's name (null outside 0-179), the first shortcut of a name (-1 none), the
    // function bound to a name (null none).
    static const char* GetShortcutName(int shortcut);
    static int FindShortcut(const char* name);
    ShortCutFunc GetFunction(const char* name) const;
    // The key-table entry.
    ShortCutFunc GetKeyFunction(int key, int flags) const;
    int GetKeyShortcut(int key, int flags) const;
    // The modifier combination held now: Ctrl (with Alt: 4) 1, else Alt 2, else Shift 3, else 0.
    static int GetHeldFlags();

    static CMirvaneShortCut* s_pShortCutDlg;

private:
    struct SKeyEntry
    {
        ShortCutFunc pFunc[kFlagCount];
        int32_t nShortcut[kFlagCount];
    };
    void ClearKeyTable();

    int m_bSwitch = 1;
    SShortcutFunctionInfo m_Info[kShortCutCount];
    SKeyEntry m_Keys[kKeyCount];
    int m_bBuild = 0;
    int m_bLoad = 0;
    float m_fNextTime = 0.0f;
};
