#pragma once
// Whether the world's messages (the map messages and the notices of the player's data, shell,
// items and social windows) are taken now: while loading and in the game, and at character
// select once the client asked to enter the game. Without a module manager (the library used
// alone) they always are.

bool WorldMessagesTaken();
