// The program's entry: start-up, the screen loop and the way out.
#pragma once

namespace kvx {

int RunProgram(int argc, char** argv);

}  // namespace kvx
