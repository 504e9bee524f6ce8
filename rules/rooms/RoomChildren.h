#pragma once
// The children of a room that are players, or persons (players too), in child order. The IDs
// are collected first, so the callers may move the children they get.

#include <vector>

class CKVObject;
class CKVPerson;
class CKVPlayer;

std::vector<CKVPlayer*> RoomPlayerChildren(const CKVObject& room);
std::vector<CKVPerson*> RoomPersonChildren(const CKVObject& room);
