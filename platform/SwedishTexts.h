// SwedishTexts.h: Qt's own texts (the edit menu of every text field) in Swedish.
#pragma once

// Installs Qt's Swedish catalogue, carried in the program's resources, into the application;
// false when the program carries none.
bool InstallSwedishTexts();
