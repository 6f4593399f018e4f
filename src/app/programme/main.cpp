// The client program: the start-ups, the application object and its run.
#include "app/Demarrage.h"

int main(int argc, char** argv) { return grd::ExecuterProgramme(argc, argv); }
