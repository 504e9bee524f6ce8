#pragma once
// IWorldCreator: the host's world creator, which registers the object prototypes at start-up
// (KV_createPrepareObject). The library calls only its first operation.

class IWorldCreator
{
public:
    virtual void CreateWorld() = 0;

protected:
    ~IWorldCreator() = default;
};

// Null until a server host sets it.
extern IWorldCreator* gpKorvathWorldCreator;
