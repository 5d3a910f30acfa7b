#pragma once
// The process's input panel.

namespace shell {

// Lowers the panel again without telling anyone, for a fresh start.
void resetInputPanel();

} // namespace shell
