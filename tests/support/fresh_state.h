#pragma once
// Every layer of the process as at its start, for tests that run the system or
// the device several times in one process: the system's globals (application
// shell, show, effects, pictures) first, releasing what they hold while the
// device still knows it, then the device's layers (windows, shell, graphics).

namespace fresh_state {

// The system's globals and then the device's layers.
void resetAll();

// Only the system's globals, for a test that checks the device for leftovers
// before resetAll.
void resetSystem();

} // namespace fresh_state
