#pragma once
// Decoding a "JPG" resource into the one current picture.

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"

#include <cstdint>

// The one decoded picture; none when no picture is loaded. Whoever finishes
// with it deletes it and sets it back to none.
extern gdi::Bitmap currentPicture;

// Decodes the "JPG" resource `id` into currentPicture, deleting a picture still
// held. Leaves currentPicture as it was when there is no such resource.
void loadPictureResource(std::int32_t id);

// The same, from the resources of `module`; the one above reads the
// executable's own (base::kModuleInstance).
void loadPictureResource(base::Instance module, std::int32_t id);
