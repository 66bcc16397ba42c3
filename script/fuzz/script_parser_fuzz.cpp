// Any bytes as a script file: the parser logs what it finds and never reads past a line,
// a table or a buffer, whatever the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "script/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto program = std::make_unique<kvx::ScriptProgram>();
  kvx::ScriptLog log;
  kvx::ParseScriptText(std::string_view(reinterpret_cast<const char*>(data), size), *program, log);
  return 0;
}
