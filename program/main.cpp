// main.cpp: the program's start is RunPelvar's; this only hands over to it.
#include "program.h"

int main(int argc, char** argv)
{
    return RunPelvar(argc, argv);
}
