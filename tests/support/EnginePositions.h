// EnginePositions.h: positions the computer player's tests and benchmarks both search. With
// gravity, or with runs of five, the game lasts, so its middle game and crowded board come
// from games of the computer against itself; with the default rules a game is decided within
// a few moves. Blue moves next in each; no side can complete a run at once.
#pragma once

inline constexpr const char* FreeOpeningPicture = "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "....B...."
                                                  "...R....."
                                                  "........."
                                                  "........."
                                                  ".........";

inline constexpr const char* GravityOpeningPicture = "........."
                                                     "........."
                                                     "........."
                                                     "........."
                                                     "........."
                                                     "........."
                                                     "........."
                                                     "...BR...."
                                                     "..RBBBRR.";

inline constexpr const char* GravityMiddleGamePicture = "........."
                                                        "........."
                                                        "........."
                                                        "........."
                                                        "....B.R.."
                                                        ".RB.B.B.."
                                                        ".BR.R.B.."
                                                        "BRRRB.RB."
                                                        "RRBRB.BR.";

inline constexpr const char* GravityCrowdedPicture = ".B......."
                                                     ".R..B...."
                                                     ".RR.R...."
                                                     ".RB.B.R.."
                                                     ".BBRB.RB."
                                                     ".RBBB.BR."
                                                     ".BRRR.BB."
                                                     "BRRRB.RB."
                                                     "RRBRB.BR.";

// Runs of five without gravity, from a game of the computer against itself.
inline constexpr const char* FiveMiddleGamePicture = ".....B..."
                                                     "...RRBR.."
                                                     "..BRRRB.."
                                                     "....BRB.B"
                                                     "....BBBR."
                                                     "....R.R.."
                                                     "........."
                                                     "........."
                                                     ".........";

inline constexpr const char* FiveCrowdedPicture = "BRB.RB..."
                                                  "BR.RRBR.."
                                                  "..BRRRBBR"
                                                  "RBRBBRBBB"
                                                  ".R.RBBBRB"
                                                  "B..BRRR.B"
                                                  "..RBRB.RR"
                                                  ".BBR....."
                                                  "......R..";
