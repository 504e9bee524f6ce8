#pragma once
// Everything of the Win32-shaped layer.

#include "win32/clock.h"
#include "win32/crt.h"
#include "win32/ctime.h"
#include "win32/file.h"
#include "win32/handle.h"
#include "win32/host_path.h"
#include "win32/keyboard.h"
#include "win32/last_error.h"
#include "win32/profile.h"
#include "win32/rect.h"
#include "win32/registry.h"
#include "win32/sync.h"
#include "win32/system.h"
#include "win32/thread.h"
#include "win32/types.h"
