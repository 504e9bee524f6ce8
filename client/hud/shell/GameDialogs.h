#pragma once
// CGameDialogs: the owner of every in-game dialog object. Constructing it builds each dialog
// that does not exist yet (each sets its own instance pointer); destroying it destroys what
// it built, newest first, and leaves dialogs made by others alone. Creating a dialog from its
// layout is the shell's separate step on the first entry into the game.

#include <cstddef>
#include <vector>

class CGameDialogs
{
public:
    CGameDialogs();
    ~CGameDialogs();
    CGameDialogs(const CGameDialogs&) = delete;
    CGameDialogs& operator=(const CGameDialogs&) = delete;

    // How many dialogs this owner built.
    size_t GetBuiltCount() const { return m_Built.size(); }

private:
    struct SBuilt
    {
        void* object;
        void (*destroy)(void*);
    };

    // Builds a T unless `existing` is set.
    template <class T>
    void Build(const void* existing);

    std::vector<SBuilt> m_Built;
};
