// Feeds any bytes to the template reader and the strict record walker: neither may read
// outside the bytes, and a template they accept must continue into a well-formed file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "wk1/wk1_records.h"
#include "wk1/wk1_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  kvx::WalkWk1(file, kvx::Wk1Strictness::kOutput);
  std::optional<kvx::Wk1Template> t = kvx::Wk1TemplateHead(file);
  if (t) {
    kvx::AppendWk1Number(t->head, kvx::kWk1FixedNoDecimals, 0, static_cast<uint16_t>(t->nextRow), 1.0);
    kvx::AppendWk1Eof(t->head);
    if (!kvx::WalkWk1(t->head, kvx::Wk1Strictness::kTemplate).ok) std::abort();
  }
  return 0;
}
