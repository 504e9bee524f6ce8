#pragma once
// The prototype tree: prototypes registered under '/'-separated path names, one node per path
// component below an unnamed root. An intermediate node made by a registration carries
// that registration's prototype, and a path registered again gets a second node.

#include "brelix/DMList.h"
#include "rules/front/PrepareObject.h"

// Builds a prototype from the values and adds it with PT_Add; returns PT_Add's result.
int KV_createPrepareObject(PFN_CREATE_KVOBJECT create, PFN_RELEASE_KVOBJECT release, const char* path, int first,
                           int second);

// Adds the prototype at its path: 1, or 0 for an empty path component.
int PT_Add(const CPrepareObject& prototype);
// The prototype at the path, searched only in the subtree of the root's first child; null
// when absent (also for an empty tree or an empty path).
CPrepareObject* PT_Find(const char* path);
// Walk the root's direct children: with a name, only prototypes whose name matches it
// without regard to ASCII case. Null at the end.
CPrepareObject* PT_First(const char* name, POSITION& pos);
CPrepareObject* PT_Next(const char* name, POSITION& pos);
// Both delete every node below the root.
void PT_Begin();
void PT_End();
