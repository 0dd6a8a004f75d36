// GameAnnouncements.h: what a screen reader hears of the game as the board and the main window
// report it: each move, a refused move, a move taken back, the clear look switched by the
// player, whose turn a new game or a built-in position starts with, and the window no longer
// active once it fades out.
#pragma once

class TmainFrm;

// Listens to `window`, its board and the board's clear look, and speaks through the
// notification of the window's player label, the status line.
void AnnounceGameOf(TmainFrm& window);
