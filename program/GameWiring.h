// GameWiring.h: the one place where the layers meet: a game session beneath the main window's
// board, the board's keys that act on it, and what a screen reader hears.
#pragma once

class TGameSession;
class TmainFrm;

// Puts a game session beneath `window`, owned by it, and connects the board, the window, the
// session and the announcements. Call once, before the window's first new game.
TGameSession& WireGame(TmainFrm& window);
