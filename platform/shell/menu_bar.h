#pragma once
// The menu bars the shell has made, as the input panel sees them.

namespace shell {

// Has every menu bar draw its input-panel button again.
void repaintMenuBars();
// Forgets every menu bar.
void forgetMenuBars();

} // namespace shell
