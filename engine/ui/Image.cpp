/*
 * Limits an image's fill share.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

// Passing 1.3 stores 1, and -0.2 stores 0.
void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
