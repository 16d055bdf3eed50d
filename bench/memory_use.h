// The process's private memory (not counting shared libraries), read from the host.
#pragma once

namespace bench {

// Private clean + private dirty pages in KiB, or -1 when the host does not say.
long private_kib();

// Notes the private memory once the reader has started, for the growth figures.
void note_private_kib_at_start();
long private_kib_at_start();

}  // namespace bench
