// Connects the key loop's cell operations to the cell layer: the key loop knows where the
// cursor stands and what a key means; the cell layer changes the model and draws it.
#pragma once

namespace kvx {

void WireCellOps();

}  // namespace kvx
