// The notice that reading starts over in the document: Home, a line a link lands on,
// a reading state put back. The window raises it; the search, in a layer above, handles
// it by starting over from the document's first line.
#pragma once

namespace lumo {

using restart_handler = void (*)();

// Names the one handler of the notice, in place of any before it. Returns true, so that
// a handler can name itself as its file is initialised.
bool handle_reading_restart(restart_handler handler);

// Raises the notice: the handler runs, when one is named.
void reading_restarted();

}  // namespace lumo
