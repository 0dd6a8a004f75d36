// EnginePositions.h: positions the computer player's tests and benchmarks both search. With
// gravity the game lasts, so its opening, middle game and crowded board come from games of
// the computer against itself; without it a game is decided within a few moves. Blue moves
// next in each; no side can complete a run at once.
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
