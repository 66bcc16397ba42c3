/*
 * Passes the command line on and exits with the resulting status.
 */
#include "quietlpt/quietlpt.h"

int main(int argc, char** argv) { return kvx::RunQuietLpt(argc, argv); }
