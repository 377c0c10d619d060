// The desktop's device figures: the host's (processor model and clock, from /proc), with
// memory, core count and battery as SDL reports them, and the graphics device of the window's
// OpenGL context. The world boots before the window opens, so the context's figures are taken
// once it exists (CaptureGraphics, called by RunDesktop) and the device profile, which first
// runs on the first frame, reads them then.
#pragma once

#include <string>

#include "engine/services/DeviceInfo.h"
#include "engine/services/HostDeviceInfo.h"

namespace app {

class SdlDeviceInfo final : public engine::DeviceInfo {
 public:
  engine::DeviceFigures Read() override;

  // Reads GL_RENDERER, GL_VERSION and (where the driver tells) the video memory of the
  // current context. Needs a current GL context.
  void CaptureGraphics();
  bool HasGraphics() const { return _hasGraphics; }

 private:
  engine::HostDeviceInfo _host;
  bool _hasGraphics = false;
  std::string _renderer;
  std::string _version;
  int _videoMemoryMB = 0;
};

}  // namespace app
