// The commit the executable was built from, as `git describe --always --dirty` named it
// when it was built ("unknown" for a build outside a git checkout). The definition is
// generated on every build (cmake/BuildCommit.cmake), so it is never stale.
#pragma once

namespace app {

const char* BuildCommit();

}  // namespace app
