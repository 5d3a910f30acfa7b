#pragma once
// The saver in this process on the headless device in virtual time, watched
// frame by frame.

#include <cstdint>
#include <functional>

namespace saver_test {

// Called after every frame of the canvas with the scene number as the frame
// ends; false ends the run (a close request).
using FrameWatcher = std::function<bool(std::int32_t scene)>;

// Starts the device and runs the entry function with "/s" until `watcher`
// ends it. The entry function's result.
std::int32_t runSaver(const FrameWatcher& watcher);

} // namespace saver_test
