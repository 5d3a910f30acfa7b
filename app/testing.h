#pragma once
// For tests only: puts every global of the application shell back to its state
// at process start, so that several runs can share one test process. The
// device itself is reset by its own device::reset functions, first.

void resetApplicationForTesting();
