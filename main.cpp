// main.cpp: the program is the main window's; this only hands over to it.
#include "program.h"

int main(int argc, char** argv)
{
    return RunPelvar(argc, argv);
}
