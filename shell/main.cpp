/*
 * Hands the command line to RunProgram and returns its result as the exit status.
 */
#include "shell/program.h"

int main(int argc, char** argv) { return kvx::RunProgram(argc, argv); }
