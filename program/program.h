// program.h: the program's start: the application, the main window and the event loop.
#pragma once

int RunPelvar(int argc, char** argv);
