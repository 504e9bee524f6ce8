#pragma once
// CNationBattleMng: the nation battle manager; its logic operations do nothing.
// Kept for the game server that shares the rules library: nothing in the client or its tests
// calls it.

class CNationBattleMng
{
public:
    // Becomes the instance.
    CNationBattleMng();
    virtual ~CNationBattleMng() = default;
    CNationBattleMng(const CNationBattleMng&) = delete;
    CNationBattleMng& operator=(const CNationBattleMng&) = delete;

    static CNationBattleMng* GetNationBattleMng() { return gm_pNationBattleMng; }
    // Stores the manager; the previous one.
    static CNationBattleMng* SetNewNationBattleMng(CNationBattleMng* mng);

    void OnLogic() {}
    void PlayStateLogic() {}
    void NPCStateLogic() {}

    static CNationBattleMng* gm_pNationBattleMng;
};
