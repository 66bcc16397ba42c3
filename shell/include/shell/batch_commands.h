// Kalvix without the screen: the batch commands load saved worksheets, calculate them with
// the screens' own calculations, and write the solved worksheet or its table to a file or
// to standard output; no terminal, TERM or locale is needed and SETTINGS.% is never
// written. The screens run on a headless console, so the figures are the screens' figures.
// A calculation script runs there too, its answers read from standard input.
#pragma once
#include <string>
#include <vector>

#include "shell/batch_arguments.h"

namespace kvx {

inline constexpr int kBatchFailed = 1;
inline constexpr int kBatchBadWords = 2;

// `args`: the words after the program name, the verb first; `programPath`: argv[0]. The
// exit status: 0 when every file was done, 1 when one failed, 2 for words that make no
// command.
int RunBatchCommand(const std::vector<std::string>& args, const std::string& programPath);

}  // namespace kvx
