// MainShortcuts.h: keys for the main window's buttons, which stay out of the Tab chain.
#pragma once

class TmainFrm;

// Ctrl+N "Nytt spel", Ctrl+O "Alternativ", Ctrl+R "Scenario", F1 "Om...", Ctrl+Q "Avsluta".
// Each runs its button's click, questions included, and only when the button could be clicked.
void InstallMainShortcuts(TmainFrm& window);
