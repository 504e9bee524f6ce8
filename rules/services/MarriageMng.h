#pragma once
// CMarriageMng: the marriage manager: opens the proposal dialog on a player's client and
// finds an online player by name. One instance, made on first use.

class CKVPlayer;

class CMarriageMng
{
public:
    static constexpr unsigned short PROPOSE_PACK = 13766;

    // The one manager, made on first use.
    static CMarriageMng& Get();

    // Pack 13766 {5, 65535, 65535} without data to the player's client; nothing for null.
    void OpenProposeDlg(CKVPlayer* player);
    // The first player of the player list whose name is exactly `name` (case-sensitive);
    // null for none or a null name.
    CKVPlayer* FindPlayerByName(const char16_t* name) const;
};

// Opens the proposal dialog on the player's client through the one marriage manager.
void OpenProposeDlg(CKVPlayer* player);
