#pragma once
// The free-fire builder: the game-object library derives the one that makes its working
// free-fire manager; the client scene creates and destroys its manager through it.

class CFreeFireMngBase;

class CFreeFireMngBuilderBase
{
public:
    // Registers this builder as the only one (a later one replaces it).
    CFreeFireMngBuilderBase();
    virtual ~CFreeFireMngBuilderBase();
    CFreeFireMngBuilderBase(const CFreeFireMngBuilderBase&) = delete;
    CFreeFireMngBuilderBase& operator=(const CFreeFireMngBuilderBase&) = delete;

    // A new manager; null here.
    virtual CFreeFireMngBase* CreateFreeFireMng() { return nullptr; }
    // Destroys a manager made by CreateFreeFireMng; null is ignored.
    virtual void DestoryFreeFireMng(CFreeFireMngBase* mng);

    static CFreeFireMngBuilderBase* GetFFMBuilder() { return m_pOnlyOne; }
    static CFreeFireMngBuilderBase* m_pOnlyOne;
};
