#pragma once
// CUICoreTask: an object the UI core runs every frame.

class CUICoreTask
{
public:
    virtual ~CUICoreTask() = default;
};
