#pragma once
// CKVPKMng: the PK manager that the game server host derives; the library keeps its one
// instance and answers that no point is a safe zone.
// Kept for the game server that shares the rules library: nothing in the client or its tests
// calls it.

class CKVPKMng
{
public:
    // Becomes the instance when there is none.
    CKVPKMng();
    // Clears the instance.
    virtual ~CKVPKMng();
    CKVPKMng(const CKVPKMng&) = delete;
    CKVPKMng& operator=(const CKVPKMng&) = delete;

    // The host's own operation.
    virtual void OnPKLogic() = 0;
    // Always 0.
    int IsInSafeZone(int) const { return 0; }

    static CKVPKMng* m_pKVPKMng;
};

// The PK manager's instance, or null.
CKVPKMng* GetKVPKMng();
